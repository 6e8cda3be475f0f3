#include "shell/commands/ViewCommands.h"

#include "data/items/Inventory.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// The cheat console's look at the view map.
constexpr uint8_t kCheatViewMap = 2;

// The held VIEW item to look through; null when the command ended there, the prompt printed.
CItemObj* ChooseViewItem(CGame& game) {
  const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  int ambiguous = 0;
  CItemObj* entry = nullptr;
  if (inventory) inventory->Find(&ambiguous, &entry, kItemTypeView);
  if (!entry) {
    RefuseCommand(game, "VIEW WHAT?");
    return nullptr;
  }
  if (!ambiguous) return entry;
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("VIEW:");
  game.ListInvItems(4, kItemTypeView);
  PrintNoNewLine("? ");
  game.RestoreAutoPause();
  int number = 0;
  if (!AskNumber(game, &number)) return nullptr;
  entry = game.GetListedInvItem(kItemTypeView, number);
  if (!entry) RefuseCommand(game, "Aborted!");
  return entry;
}

}  // namespace

int ViewCommand(CGame& game) {
  if (!game.CanShowViewMap() || !game.inPlay) return 1;
  CItemObj* entry = ChooseViewItem(game);
  if (!entry) return 1;
  const char* name = entry->def->name.Get();
  PrintLine("VIEW WITH %s", name ? name : "");
  const uint8_t level = game.curMapData ? game.curMapData->NOVM : 0;
  if (level && entry->def->power < level) return RefuseCommand(game, "NOT HERE!");
  game.UseCharge(entry);
  return game.ShowViewMap();
}

int CloseViewMap(CGame& game) {
  if (!game.HideViewMap()) return 0;
  // Cheat mode takes no turn; the console's own look ends with the map closed.
  if (game.cheatMode) {
    if (game.cheatMode == kCheatViewMap) game.cheatMode = 0;
    if (!game.RedrawAll()) return 0;
    return Reprompt(game);
  }
  game.redrawPending = 1;
  return game.EndPlayerTurn();
}
