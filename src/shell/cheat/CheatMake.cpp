/*
 * Each command asks for a definition number and has the game or the map place it at pcX, pcY. An
 * unanswered question returns 1 before anything is made, so 1 covers both done and left alone,
 * while a failed creation gives 0. The creature, item and vehicle commands set redrawPending only
 * after success.
 */
#include "shell/cheat/CheatMake.h"

#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Game.h"

namespace {

int AskDefinition(uint16_t* id) {
  PrintNoNewLine("Definition ID? ");
  int value = 0;
  if (!GetInt(&value)) return 0;
  *id = uint16_t(value);
  return 1;
}

// Both container kinds skip the quantity question, so a container keeps a count of 1.
bool HoldsNothing(const CItemDef& def) {
  return def.kind != kItemTypeContainer && def.kind != kItemTypeIContainer;
}

}  // namespace

int CheatMakeCreature(CGame& game) {
  uint16_t id = 0;
  if (!AskDefinition(&id)) return 1;
  if (!game.CreateApplyCreature(id, game.pcX, game.pcY, 0)) return 0;
  game.redrawPending = 1;
  return 1;
}

int CheatMakeItem(CGame& game) {
  uint16_t id = 0;
  if (!AskDefinition(&id)) {
    PrintLine("None (aborted)");
    return 1;
  }
  CItemObj* item = game.CreateApplyItem(id, game.pcX, game.pcY);
  if (!item) return 0;
  item->count = 1;
  if (item->def && (item->def->itemFlags & kItemGettable) && HoldsNothing(*item->def)) {
    // A stack of none or less could never be taken: asked again.
    int quantity = 0;
    bool answered = false;
    do {
      PrintNoNewLine("Quantity? ");
      answered = GetInt(&quantity);
    } while (answered && quantity <= 0);
    // Without an answer the count stays at the 1 set above. Typing -3, 0 and 5 asks three times
    // and stores 5.
    if (answered)
      item->count = quantity;
    else
      PrintLine("Using default of 1");
  }
  game.redrawPending = 1;
  return 1;
}

int CheatMakeVehicle(CGame& game) {
  uint16_t id = 0;
  if (!AskDefinition(&id)) return 1;
  if (!game.CreateApplyVehicle(id, game.pcX, game.pcY)) return 0;
  game.redrawPending = 1;
  return 1;
}

int CheatMakeTrigger(CGame& game) {
  uint16_t id = 0;
  if (!AskDefinition(&id)) return 1;
  return game.qmap && game.qmap->SetTriggerID(id, game.pcX, game.pcY, -1, -1);
}
