/* Replies to "ECHO x" with "x". Written in C: the header is all a plug-in needs. */
#include <string.h>

#include "PlugInAPI.h"

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  return strncmp(command, "ECHO ", 5) == 0 ? command + 5 : NULL;
}
