// treasureex.dat: tables of treasure read and written.
#pragma once

#include <cstdio>

#include "data/TreasureTable.h"

class CDataFileReader;

// "DATA<scenario>\treasureex.dat"; null on failure.
CTreasureExList* LoadTreasureExDat(int scenario);
CTreasureExList* LoadTreasureExFile(const char* path);
// Reads TABLE: blocks into the list, or entries into the current table, up to END or the end
// of the input. On failure (1 on success) the list, when one was given, has been freed.
int LoadTreasureExDefs(CDataFileReader* reader, CTreasureExList* list, CTreasureTable* current);
// A table standing in another file, the reader just after its block keyword; null on failure.
CTreasureTable* LoadTreasureExTable(CDataFileReader* reader);
// Writes the table as a block that LoadTreasureExTable reads back; keyword null is "TABLE".
int SaveTreasureExTable(FILE* file, const CTreasureTable* table, const char* keyword);
