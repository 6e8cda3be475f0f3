/* Its start-up code gives up, as an uncaught exception would, inside the C library. */
#include <stddef.h>
#include <stdlib.h>

#include "PlugInAPI.h"

__attribute__((constructor)) static void AbortAtStart(void) { abort(); }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
