// Starts, but takes no commands.
#include "PlugInAPI.h"

int APIPlugInMain(void) { return 1; }
