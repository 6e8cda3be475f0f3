// The library the neighbour plug-in needs beside it.
#pragma once

__attribute__((visibility("default"))) const char* NeighbourWord();
