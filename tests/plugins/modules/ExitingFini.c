/* Its fini code ends the process that closes it. */
#include <stddef.h>
#include <unistd.h>

#include "PlugInAPI.h"

__attribute__((destructor)) static void ExitAtEnd(void) { _exit(0); }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
