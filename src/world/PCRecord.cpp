/*
 * Deletes a character record through an out-of-line function; null does nothing.
 */
#include "world/PCRecord.h"

void DeletePCRecord(CPCRecord* record) { delete record; }
