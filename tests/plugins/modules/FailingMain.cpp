// Refuses to start.
#include "PlugInAPI.h"

int APIPlugInMain(void) { return 0; }

const char* APIPlugInCommand(const char*) { return "never offered"; }
