// treasureex.dat: tables of treasure read and written.
#pragma once

#include <cstdio>
#include <memory>

#include "data/treasure/TreasureTable.h"

class CDataFileReader;

// "DATA<scenario>\treasureex.dat"; null on failure.
std::unique_ptr<CTreasureExList> LoadTreasureExDat(int scenario);
std::unique_ptr<CTreasureExList> LoadTreasureExFile(const char* path);
// Reads TABLE: blocks into the list, or entries into the current table, up to END or the end
// of the input. On failure (1 on success) the list, when one was given, has been freed.
int LoadTreasureExDefs(CDataFileReader* reader, std::unique_ptr<CTreasureExList>* list,
                       CTreasureTable* current);
// A table standing in another file, the reader just after its block keyword; null on failure.
std::unique_ptr<CTreasureTable> LoadTreasureExTable(CDataFileReader* reader);
// Writes the table as a block that LoadTreasureExTable reads back; keyword null is "TABLE".
int SaveTreasureExTable(FILE* file, const CTreasureTable* table, const char* keyword);
