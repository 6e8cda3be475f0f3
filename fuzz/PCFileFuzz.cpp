// Character files of arbitrary bytes, read into an initialised record with a least inventory
// size: what is read is written, and the written file reads back (with no least size, which
// would grow a smaller list) into a record that writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzWork.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"

namespace {

// The number of item definitions the game would give as the least inventory size.
constexpr uint16_t kItemDefinitions = 8;

std::string Contents(const char* path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("pc.dat", data, size);
  CPCRecord read;
  if (!read.Init()) std::abort();
  LoadPC(read, "DATA1\\pc.dat", kItemDefinitions);
  if (!SavePC(read, "once.dat")) std::abort();
  CPCRecord again;
  if (!again.Init() || !LoadPC(again, "once.dat", 0)) std::abort();
  if (!SavePC(again, "twice.dat") || Contents("once.dat") != Contents("twice.dat")) std::abort();
  return 0;
}
