/*
 * Supplies the fixed word that the neighbour plug-in hands back as its reply.
 */
#include "NeighbourWord.h"

const char* NeighbourWord() { return "next door"; }
