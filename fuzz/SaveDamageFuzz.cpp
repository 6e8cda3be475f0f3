// Bytes changed in one file of a real save, which is then loaded: the load is refused, or the
// game it loads saves again exactly as the whole save's does (the change was in nothing read).
// The input's first byte picks the file; each three bytes after it are a position (two bytes,
// taken modulo the file's length) and the byte put there.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "FuzzWork.h"
#include "SmallMapGame.h"
#include "framework/BArray.h"
#include "world/Game.h"

namespace {

using Tree = std::map<std::string, std::string>;

Tree& Saved() {
  static Tree tree;
  return tree;
}

Tree& Resaved() {
  static Tree tree;
  return tree;
}

Tree ReadSave() {
  Tree tree;
  for (const auto& entry : std::filesystem::directory_iterator("save/Default1")) {
    std::ifstream in(entry.path(), std::ios::binary);
    tree[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return tree;
}

void PutSave(const Tree& tree) {
  std::filesystem::remove_all("save");
  std::filesystem::create_directories("save/Default1");
  for (const auto& [name, text] : tree)
    std::ofstream("save/Default1/" + name, std::ios::binary) << text;
}

// The game the save in save\Default1 loads, saved again; false when the load is refused.
bool LoadAndSave(Tree* resaved) {
  SmallMapGame small;
  CGame& game = small.game;
  if (!game.CreateMapBufferList()) std::abort();
  if (!LoadCurrentGame(game)) return false;
  if (!game.SaveGame()) std::abort();
  *resaved = ReadSave();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  CBArray grid;
  const uint16_t floor = 1, wall = 2;
  if (!grid.Init(SmallMapGame::kSize, SmallMapGame::kSize, 2)) std::abort();
  for (int y = 0; y < SmallMapGame::kSize; ++y)
    for (int x = 0; x < SmallMapGame::kSize; ++x) grid.SetCell(&floor, x, y);
  if (!grid.Save("DATA1\\1.map")) std::abort();
  std::filesystem::create_directories("save/Default1");
  std::ofstream("save/Default1/pc.dat")
      << "!GENERAL\nPOS: 1 1 2 0\n!CHARACTER\nNAME: Wren\nLVLXP: 2 150\nHP: 5 5\n"
         "!INVENTORY\nINV: 2\n";
  // A new game's folder, played a little and saved with its grid changed.
  {
    SmallMapGame small;
    CGame& game = small.game;
    if (!game.CreateMapBufferList() || !LoadCurrentGame(game)) std::abort();
    game.lightPoints = 40;
    game.saveMapGrid = 1;
    game.curMap->grid->SetCell(&wall, 3, 3);
    if (!game.SaveGame()) std::abort();
  }
  Saved() = ReadSave();
  if (!LoadAndSave(&Resaved())) std::abort();
  PutSave(Saved());
  Tree again;
  if (!LoadAndSave(&again) || again != Resaved()) std::abort();  // a save that drifts by itself
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Tree damaged = Saved();
  auto file = damaged.begin();
  std::advance(file, data[0] % damaged.size());
  std::string& text = file->second;
  for (size_t at = 1; at + 3 <= size && !text.empty(); at += 3)
    text[(size_t(data[at]) | size_t(data[at + 1]) << 8) % text.size()] = char(data[at + 2]);
  PutSave(damaged);
  Tree resaved;
  if (LoadAndSave(&resaved) && resaved != Resaved()) std::abort();
  return 0;
}
