/* Its start-up code sleeps far longer than the engine waits for a library to load. */
#include <stddef.h>
#include <unistd.h>

#include "PlugInAPI.h"

__attribute__((constructor)) static void SleepAtStart(void) { sleep(30); }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
