// save.dat of arbitrary bytes read into a game with a few item definitions, then written back
// and read again: an inventory order always has a position for each item definition.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzWork.h"
#include "world/Game.h"
#include "world/saves/GameDat.h"

namespace {

constexpr int kItems = 6;

void CheckOrder(const CGame& game) {
  if (game.userInvOrder && game.userInvOrder->GetCount() != kItems) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Default1");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("save/Default1/save.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  for (int pass = 0; pass < 2; ++pass) {
    CGame game;
    game.itemDefs = std::make_unique<CItemDefList>();
    if (!game.itemDefs->Init(kItems) || !LoadGameDat(game)) std::abort();
    CheckOrder(game);
    if (!SaveGameDat(game)) std::abort();
  }
  return 0;
}
