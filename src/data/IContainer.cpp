#include "data/IContainer.h"

void DeleteIContainer(CIContainer* container) { delete container; }
