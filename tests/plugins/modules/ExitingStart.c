/* Its start-up code ends the process that loads it, as a library that quits on a check of its own
   would. */
#include <stddef.h>
#include <unistd.h>

#include "PlugInAPI.h"

__attribute__((constructor)) static void ExitAtStart(void) { _exit(3); }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
