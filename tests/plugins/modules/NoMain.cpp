// Takes commands, but has no main.
#include "PlugInAPI.h"

const char* APIPlugInCommand(const char*) { return "never offered"; }
