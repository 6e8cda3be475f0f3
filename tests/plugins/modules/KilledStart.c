/* Its start-up code kills the process that loads it. */
#include <signal.h>
#include <stddef.h>

#include "PlugInAPI.h"

__attribute__((constructor)) static void KillAtStart(void) { raise(SIGKILL); }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
