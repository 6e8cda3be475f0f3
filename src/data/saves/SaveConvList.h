// DATA<n>\saveconv.dat: how saves of an older save version are converted. "DEF: <count> <from>
// <to>" starts the commands for saves of version from (a save without version is "0"); each
// TYPE line starts a block of the commands after it, VERLSIZE and INSERT.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/OwnedList.h"

// TYPE TRIG <k>: the block converts trigsave<k>.dat. VERLSIZE <n>: the size of the trigger list
// that the save's trigger save must have for the block's inserts to apply. INSERT <id>
// [<fired>]: a trigger with that id is inserted, the ones from that id on move up by one.
constexpr uint16_t kSaveConvType = 1, kSaveConvVerLSize = 2, kSaveConvInsert = 3;

struct CSaveConvCommand {
  uint16_t kind = 0;
  std::string text;  // the rest of its line
};

// The commands in file order, from position 1.
using CSaveConvList = OwnedVPList<CSaveConvCommand>;

// The commands for saves of the version; null when the file is missing, names no such version
// or gives it no commands, or is damaged.
std::unique_ptr<CSaveConvList> LoadSaveConvList(const char* version, int scenario);
