// Saving asked for by the player: on quitting, into the current save folder, and under a name,
// as a copy of that folder or one combined file; and the names the save and load prompts offer.
#include "data/MapGameData.h"
#include "framework/HeapString.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Game.h"

namespace {

int UpdateText(HeapStringPtr* slot, const char* text) {
  char* owned = slot->release();
  const int updated = UpdateAllocString(&owned, text);
  slot->reset(owned);
  return updated;
}

}  // namespace

int CGame::PromptSaveGame() {
  if (curMapData && !curMapData->SAVE) {
    if (VERBOSITY == 1)
      PrintLine("SAVE: ONLY OUTDOORS!");
    else if (VERBOSITY >= 2)
      PrintLine("SAVE: NOT HERE!");
    return 1;
  }
  if (splitSlot) {
    PrintLine("SAVE: NOT WHEN PARTY SPLIT!");
    return 1;
  }
  if (attackClosest && IsDangerNearby(0) == 1) {
    PrintLine("SAVE: NOT WHEN DANGER NEARBY!");
    return 1;
  }
  PrintNoNewLine("Do you wish to save the game? ");
  if (!GetYesNo()) return 1;
  return SaveGame() ? 1 : 0;
}

void CGame::SetMapSaveAllowed(uint8_t allowed) {
  if (curMapData) curMapData->SAVE = allowed;
}

int CGame::SetLoadName(const char* name) { return UpdateText(&loadName, name); }

int CGame::SetSaveName(const char* name) { return UpdateText(&saveName, name); }

int CGame::GetSaveName(HeapStringPtr* slot) const {
  return slot ? UpdateText(slot, saveName.get()) : 0;
}
