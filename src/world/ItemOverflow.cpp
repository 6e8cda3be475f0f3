#include "world/ItemOverflow.h"

#include "data/PCRecord.h"
#include "framework/Print.h"
#include "world/Game.h"

int PlaceOverflowItem(CGame& game, const CItemDef* def, int32_t n) {
  if (!def) {
    PrintLine("ERROR (PlaceOverflowItem): Missing param(s)");
    return 0;
  }
  // A vehicle's cargo hold comes with the containers: until then the units go on to the ground.
  const CPCRecord* pc = game.activeChar.get();
  const char* name = def->name.Get() ? def->name.Get() : "";
  // On foot, whatever the character is aboard.
  if (game.IsCellBlocked(pc ? pc->baseMoveClass : 0, game.pcX, game.pcY)) {
    PrintLine("%d %s have been lost", n, name);
    return 1;
  }
  if (!game.CreateGroundItem(def->id, n)) {
    PrintLine("ERROR (PlaceOverflowItem): Could not create ground item %s", name);
    return 0;
  }
  PrintLine("%d %s placed on the ground", n, name);
  return 1;
}
