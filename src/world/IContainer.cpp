/*
 * Deletes a container through an out-of-line function; null does nothing.
 */
#include "world/IContainer.h"

void DeleteIContainer(CIContainer* container) { delete container; }
