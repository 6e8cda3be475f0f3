// Needs a library beside it, found through its RUNPATH $ORIGIN; "NEIGHBOUR" replies its word.
#include <string>

#include "NeighbourWord.h"
#include "PlugInAPI.h"

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  return std::string(command) == "NEIGHBOUR" ? NeighbourWord() : nullptr;
}
