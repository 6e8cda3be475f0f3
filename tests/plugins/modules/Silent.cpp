// Loads and answers nothing.
#include "PlugInAPI.h"

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char*) { return nullptr; }
