// Map start options of arbitrary bytes (a map's BSTART: text), the first byte the side the
// party arrived by, applied to a small map of creatures, one under an item, and triggers:
// whatever the words, every node of the grid names an object of its lists and every creature
// left on the map has its own node.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWork.h"
#include "SmallMapGame.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "world/Game.h"

namespace {

struct Fixture : SmallMapGame {
  // Creatures in slots 1, 2 and 4, the second under an item; triggers 1 and 5.
  void Reset() {
    game.CreateQMap();
    game.creatures = std::make_unique<CCreatureObjList>();
    game.items = std::make_unique<CItemObjList>();
    game.creatures->Init(4);
    game.items->Init(1);
    for (uint16_t slot : {1, 2, 4}) {
      auto* creature = new CCreatureObj;
      creature->x = int16_t(slot - 1);
      creature->y = 1;
      game.creatures->Set(slot, creature);
      game.ApplyCreature(creature, game.creatureDefs->Get(1), slot);
    }
    auto* item = new CItemObj;
    item->x = 1;
    item->y = 1;
    item->Bind(1, game.itemDefs->Get(1));
    game.items->Set(1, item);
    game.PushItemToMap(item);
    game.triggers = std::make_unique<CTriggerList>();
    game.triggers->Init(2, 0);
    for (uint16_t id : {1, 5}) game.triggers->Add(id, new CTrigger);
  }

  // Every node names a listed object on its cell; every creature on the map has a node.
  bool Consistent() {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        for (const CQNode* node : game.qmap->GetStack(x, y)) {
          const CMapObject* object =
              node->kind == kObjectCreature
                  ? static_cast<const CMapObject*>(game.creatures->Get(node->objectId))
                  : game.items->Get(node->objectId);
          if (!object || object->x != x || object->y != y) return false;
        }
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = game.creatures->Get(slot);
      if (!creature) continue;
      bool found = false;
      for (const CQNode* node : game.qmap->GetStack(creature->x, creature->y))
        found = found || (node->kind == kObjectCreature && node->objectId == slot);
      if (!found) return false;
    }
    return true;
  }

};

Fixture* g_fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  g_fixture = new Fixture;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t side = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  g_fixture->Reset();
  ProcessMapStartString(g_fixture->game, text.c_str(), side);
  if (!g_fixture->Consistent()) std::abort();
  return 0;
}
