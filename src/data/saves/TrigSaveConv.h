// One trigger save of an old save rewritten for the scenario's present trigger list: the
// triggers a block of conversion commands inserts are added, and the ids and indexes after
// them move up.
#pragma once

#include <cstdint>

#include "data/saves/SaveConvList.h"

// <source>\trigsave<k>.dat into <destination>\trigsave<k>.dat with the block of commands that
// begins at *position; *position becomes the block's end (the next TYPE command, or one past
// the last command). 1 when converted, and when the source has no such file (nothing written);
// 2 when the save's trigger count is not the one the block converts, the file then copied
// unchanged from that line on; 0 on failure.
int ConvertTrigSave(const CSaveConvList& list, const char* source, const char* destination,
                    uint16_t listNumber, int* position);
