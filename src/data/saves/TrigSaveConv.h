// One trigger save of an old save rewritten for the scenario's present trigger list: the
// triggers a block of conversion commands inserts are added, and the ids and indexes after
// them move up.
#pragma once

#include <cstdint>

#include "data/saves/SaveConvList.h"

// What one conversion reads and writes: the save's folder, the converted save's, the scenario
// whose trigger lists give the cells of the triggers inserted, and the name the player knows
// the save by (null: the folder's).
struct SaveConvFolders {
  const char* source = nullptr;
  const char* destination = nullptr;
  int scenario = 0;
  const char* shown = nullptr;
};

// <source>\trigsave<k>.dat into <destination>\trigsave<k>.dat with the block of commands that
// begins at *position; *position becomes the block's end (the next TYPE command, or one past
// the last command). An inserted trigger gets the cells triglist<k>.dat of the scenario gives
// it. 1 when converted, and when the source has no such file (nothing written); 2 when the
// save's trigger count is not the one the block converts, the file then copied unchanged from
// that line on; 0 on failure.
int ConvertTrigSave(const CSaveConvList& list, const SaveConvFolders& folders,
                    uint16_t listNumber, int* position);
