// scenario1.dat on arbitrary bytes, read into a fresh game each time.
#include <cstdint>

#include "FuzzWork.h"
#include "world/Game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("scenario1.dat", data, size);
  CGame game;
  ReadConfigFile(game);
  return 0;
}
