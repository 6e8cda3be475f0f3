// The stack order file of arbitrary bytes applied to a small fixed grid of a game: whatever it
// says, every cell keeps its own objects. A stack that does not match its cell is passed over
// and the others apply, so a failing file may still reorder; but the file sets an order rather
// than moving objects by steps, so loading it a second time changes nothing and fails or
// succeeds as the first load did.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "FuzzWork.h"
#include "SmallMapGame.h"
#include "world/Game.h"
#include "world/maps/StackOrder.h"

namespace {

constexpr int kSize = SmallMapGame::kSize;

using Cells = std::map<std::pair<int, int>, std::vector<std::vector<int>>>;

// Each cell's nodes from the top down.
Cells Stacks(const CQMap& qmap) {
  Cells cells;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      for (const CQNode* node : qmap.GetStack(x, y))
        cells[{x, y}].push_back({node->kind, node->objectId, node->mark});
  return cells;
}

// The same objects in each cell, whatever their order and marks.
bool SameObjects(Cells a, Cells b) {
  for (Cells* cells : {&a, &b})
    for (auto& [cell, nodes] : *cells) {
      for (auto& node : nodes) node[2] = 0;
      std::sort(nodes.begin(), nodes.end());
    }
  return a == b;
}

struct Fixture : SmallMapGame {
  Fixture() {
    game.creatures = std::make_unique<CCreatureObjList>();
    game.items = std::make_unique<CItemObjList>();
    game.creatures->Init(2);
    game.items->Init(4);
    for (uint16_t slot = 1; slot <= 2; ++slot) {
      auto* creature = new CCreatureObj;
      creature->Bind(slot, game.creatureDefs->Get(1));
      game.creatures->Set(slot, creature);
    }
    for (uint16_t slot = 1; slot <= 4; ++slot) {
      auto* item = new CItemObj;
      item->Bind(slot, game.itemDefs->Get(1));
      game.items->Set(slot, item);
    }
  }

  // Three objects at (1, 1), two at (2, 2), one at (3, 0); item 4 stands for a stale object.
  void Reset() {
    game.CreateQMap();
    const struct {
      int x, y;
      uint16_t kind, id;
    } nodes[] = {{1, 1, kObjectItem, 1}, {1, 1, kObjectItem, 2},     {1, 1, kObjectCreature, 1},
                 {2, 2, kObjectItem, 3}, {2, 2, kObjectCreature, 2}, {3, 0, kObjectItem, 4}};
    for (const auto& n : nodes) game.qmap->AddObject(n.x, n.y, n.kind, n.id);
  }
};

Fixture* g_fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Default1");
  g_fixture = new Fixture;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("save/Default1/qmstack1.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  g_fixture->Reset();
  const Cells before = Stacks(*g_fixture->game.qmap);
  const int result = LoadQMapStackOrder(g_fixture->game);
  const Cells after = Stacks(*g_fixture->game.qmap);
  if (!SameObjects(before, after)) std::abort();
  const int again = LoadQMapStackOrder(g_fixture->game);
  if (again != result || Stacks(*g_fixture->game.qmap) != after) std::abort();
  return 0;
}
