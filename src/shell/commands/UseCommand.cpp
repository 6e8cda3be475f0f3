/*
 * Turns one key or a fixed mode into an object to use, then acts by the object's type. A square
 * leads to its stack of objects, or to the tile's effect when the stack is empty; the inventory
 * list leads straight to UseItem. Scripts, containers and stored craft follow the same steps: a
 * StackRef is taken, the action runs, SpendUse charges the stack and angers its owner, and
 * Conclude ends the turn or only prompts. A script can cut this short by its result. The order
 * matters because the action may remove the item, so its pointer is not used afterwards.
 */
#include "shell/commands/UseCommand.h"

#include <cstdint>
#include <vector>

#include "data/items/Inventory.h"
#include "data/maps/QMap.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "platform/KeyCodes.h"
#include "script/RunScript.h"
#include "shell/commands/CommandFrame.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/game/NameTables.h"

namespace {

constexpr int kNameLimit = 64;
constexpr uint16_t kNoEffectText = 1;

const char* NameOf(const CItemDef* def) {
  const char* name = def ? def->name.Get() : nullptr;
  return name ? name : "";
}

// Keeps a list or menu from pausing halfway; the callers restore the setting before they wait for
// an answer.
void AutoPauseOff(CGame& game) {
  if (game.mainText) game.mainText->SetAutoPause(0);
}

// The refusals of an item by its type: lying on the map, and in hand. Types not listed are
// used (ICONTAINER, SCRIPT; VEHICLE in hand) or take the table's last text.
struct Refusal {
  uint16_t type;
  const char* text;
};

constexpr const char* kPickUp = "You must pick this item up before it may be used";
constexpr Refusal kOnMap[] = {
    {kItemTypeDoor, "You must unlock this (use the \"Unlock\" command)"},
    {kItemTypeContainer, "You must pick up the items this contains (use the \"Get\" command)"},
    {kItemTypeKey, kPickUp},
    {kCategoryWeapons, kPickUp},
    {kCategoryArmor, kPickUp},
    {kItemTypeShield, kPickUp},
    {kItemTypeAmmo, kPickUp},
    {kItemTypeSpell, kPickUp},
    {kItemTypeLight, kPickUp},
    {kItemTypeNegate, kPickUp},
    {kItemTypeView, kPickUp},
    {kItemTypeVehicle, kPickUp},
};
constexpr const char* kNotUsableOnMap = "Not directly usable";

constexpr Refusal kInHand[] = {
    {kItemTypeKey, "Not directly usable (Use Unlock command)"},
    {kCategoryWeapons, "Not directly usable (Use Ready command)"},
    {kItemTypeShield, "Not directly usable (Use Ready command)"},
    {kItemTypeAmmo, "Not directly usable (Use Ready command)"},
    {kCategoryArmor, "Not directly usable (Use Wear command)"},
    {kItemTypeSpell, "Not directly usable (Use Cast command)"},
    {kItemTypeLight, "Not directly usable (Use Ignite command)"},
    {kItemTypeNegate, "Not directly usable (Use Negate command)"},
    {kItemTypeView, "Not directly usable (Use View command)"},
};
constexpr const char* kNotUsableInHand = "Not directly usable ";

// The first matching row wins: a door on the map gets the Unlock text, while a type in no row gets
// otherwise.
template <size_t n>
const char* RefusalOf(const Refusal (&table)[n], int type, const char* otherwise) {
  for (const Refusal& refusal : table)
    if (refusal.type == type) return refusal.text;
  return otherwise;
}

// A stored craft is not among them: on the map kOnMap refuses it before UseItem could place it.
bool UsedInPlace(int type) { return type == kItemTypeIContainer || type == kItemTypeScript; }

// A stack as it was before its script ran, to find it again afterwards: the script may have
// taken it away, and a map stack's slot may hold another one since.
struct StackRef {
  bool held;
  uint16_t id, defId;
  int16_t x, y;
  uint8_t owner;
};

// Null when the stack is gone or, on the map, when its slot now holds another type or an item on
// another cell. In hand the type alone decides.
CItemObj* FindAgain(const CGame& game, const StackRef& ref) {
  if (ref.held) {
    const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
    return inventory ? inventory->GetItemObj(ref.defId) : nullptr;
  }
  CItemObj* item = AtPosition(game.items.get(), ref.id);
  return item && item->defId == ref.defId && item->x == ref.x && item->y == ref.y ? item : nullptr;
}

// The end of every use that acted: the turn, unless a script concluded the command already or
// the use is free (a failed or aborted script; any use but placing a craft on a zoom-combat
// map), which redraws, checks the character's death and prompts instead.
int Conclude(CGame& game, bool free, bool placed = false) {
  // Cleared here, so the mark serves one command only and the next use ends normally.
  if (game.scriptConcluded) {
    game.scriptConcluded = 0;
    return 1;
  }
  // With zoomAttack set, opening a container takes no turn, but a craft just placed does.
  if (placed || (!free && !game.zoomAttack)) return game.EndPlayerTurn();
  if (game.redrawPending && !game.RedrawAll()) return 0;
  game.CheckPCDeath();
  // Read after the death check, so no prompt follows once play has ended.
  if (game.inPlay) Reprompt(game);
  return 1;
}

// The SCRIPT item's script for where it is; 0 when the command ended there, its result in
// result (0 after an internal failure).
int ScriptOf(CGame& game, const CItemObj& item, bool held, int* result) {
  // The item must have a definition; it is read unchecked.
  const CItemDef& def = *item.def;
  *result = 1;
  if (held) {
    // In hand the use script counts; an item with only a get script has to lie on the map.
    if (def.useScript) return def.useScript;
    if (def.getScript) {
      RefuseCommand(game, "You must set this item down before it may be used");
      return 0;
    }
    PrintLine("ERROR (Use): No script defined for script item");
    *result = 0;
    return 0;
  }
  // On the map the item's own script reference comes first, then the definition's get script; a
  // use script alone means the item must be in hand. With a script reference of 12 and a getScript
  // of 5, script 12 runs.
  if (item.refType == kItemRefScript && item.refId2) return item.refId2;
  if (def.getScript) return def.getScript;
  if (def.useScript) {
    RefuseCommand(game, kPickUp);
    return 0;
  }
  PrintLine("%s", GetSHMsgText(kNoEffectText));
  *result = Conclude(game, false);
  return 0;
}

// Using what belongs to a group is theft.
void AngerOwner(CGame& game, uint8_t group) {
  if (!group) return;
  game.AngerGroup(group, 0);
  game.ChangeReputation(group, -1);
}

// Copied before the action runs. In hand the owner is 0, so using carried goods angers nobody.
StackRef RefOf(const CItemObj& item, bool held) {
  return {held, item.id, item.defId, item.x, item.y, held ? uint8_t(0) : item.defenderGroup};
}

// After a use: one charge of the stack, when it is still there, and the owner's anger.
int SpendUse(CGame& game, const StackRef& ref) {
  // Done before the search, so the theft counts even when the action took the stack away; a
  // missing stack is no failure.
  AngerOwner(game, ref.owner);
  CItemObj* item = FindAgain(game, ref);
  if (!item) return 1;
  if (!ref.held) return game.UseMapItemCharge(item);
  game.UseCharge(item);
  return 1;
}

int UseScriptItem(CGame& game, CItemObj* item, bool held) {
  const CItemDef& def = *item->def;
  if ((def.itemFlags & kItemNoDark) && game.dark) return RefuseCommand(game, "It is too dark!");
  int result = 1;
  const int script = ScriptOf(game, *item, held, &result);
  if (!script) return result;
  // Taken before the script, after which item may no longer exist.
  const StackRef ref = RefOf(*item, held);
  if (held)
    game.scriptObject.SetInventoryItem(item);
  else
    game.scriptObject.SetMapItem(item);
  // A script works from the party's cell for an item in hand, else from the item's own.
  game.scriptX = int16_t(held ? game.pcX : item->x);
  game.scriptY = int16_t(held ? game.pcY : item->y);
  // The item's own parameter wins unless it is 0: 5 over a default of 2 gives 5, and 0 gives 2.
  game.scriptParam = item->param ? item->param : def.param;
  const int ran = RunScriptByID(game, uint16_t(script), stype::USE);
  // Reset before the failure test, so the value does not outlast the run on either way out.
  game.scriptParam = 0;
  if (!ran) return 0;
  const uint8_t state = game.scriptResult;
  // ERROR and ABORT cost neither charge nor turn. NORM marks the stack as used and goes on to
  // SpendUse; TRM ends as a normal use but spends no charge and angers no owner.
  if (state == sstate::ERROR || state == sstate::ABORT) return Conclude(game, true);
  if (state == sstate::NORM) {
    if (CItemObj* used = FindAgain(game, ref)) used->itemFlags |= kItemObjUsed;
  }
  if (state == sstate::TRM) return Conclude(game, false);
  if (!SpendUse(game, ref)) return 0;
  return Conclude(game, false);
}

// A stored craft put down on a square beside the party that its move class may take.
int PlaceStoredCraft(CGame& game, CItemObj* item, bool held) {
  if (game.displayMode == kDisplayFirstPerson) return RefuseCommand(game, "NOT HERE!");
  PrintNoNewLine("USE %s WHERE", NameOf(item->def));
  // The item only stands for the craft, which it must carry with it; without one there is nothing
  // to put down.
  if (!item->vehicle) {
    PrintNewLine();
    PrintLine("ERROR (Use): Item not applied to inventory");
    return 0;
  }
  int x = 0, y = 0;
  if (!game.PromptTargetSquare(&x, &y)) return Reprompt(game);
  PrintNewLine();
  const uint16_t moveClass = item->vehicle->def ? item->vehicle->def->moveClass : 0;
  if (game.IsCellBlocked(moveClass, x, y)) return RefuseCommand(game, "NOT HERE!");
  const StackRef ref = RefOf(*item, held);
  if (!game.AddVehicleToMap(&item->vehicle, x, y)) {
    PrintLine("ERROR (Use): Could not place vehicle");
    return 0;
  }
  game.redrawPending = 1;
  if (!SpendUse(game, ref)) return 0;
  return Conclude(game, false, true);
}

// The stack is noted first and looked up again after the container was used, so a use that took it
// away spends nothing more.
int UseContainerItem(CGame& game, CItemObj* item, bool held) {
  const StackRef ref = RefOf(*item, held);
  if (!game.UseItemContainer(item, nullptr)) return 0;
  if (!SpendUse(game, ref)) return 0;
  return Conclude(game, false);
}

// ---- the vehicle aboard

int RenameVehicle(CGame& game, CVehicleObj& vehicle) {
  PrintLine("RENAME");
  if (vehicle.name.Get()) PrintLine("Current: %s", vehicle.name.Get());
  PrintLine("Default: %s", vehicle.def && vehicle.def->name.Get() ? vehicle.def->name.Get() : "");
  PrintNoNewLine("New (N), default (D), or cancel (other)? ");
  const int key = GetKey();
  if (key == 'D') {
    PrintLine("DEFAULT");
    // Drops the craft's own name, so the Current line is not printed next time.
    vehicle.name.Replace(nullptr);
  } else if (key == 'N') {
    PrintLine("NEW");
    PrintNoNewLine("Name? ");
    const char* name = GetString(kNameLimit);
    // An empty answer keeps the old name and, like the other choices, still goes through
    // EndCommand.
    if (!name || !*name)
      PrintLine("Cancelled");
    else if (!vehicle.name.Replace(name))
      return 0;
  } else {
    PrintLine("NONE");
  }
  return EndCommand(game, false);
}

int VehicleMenu(CGame& game) {
  CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  if (!vehicle) return RefuseCommand(game, "-WHAT?");
  AutoPauseOff(game);
  PrintLine("VEHICLE: %s", vehicle->GetName() ? vehicle->GetName() : "");
  PrintLine("B: Board secondary craft");
  PrintLine("C: Manage cargo");
  PrintLine("R: Ready ammo");
  PrintLine("N: Rename");
  PrintNoNewLine("WHICH? ");
  game.RestoreAutoPause();
  switch (GetKey()) {
    case 'B':
      PrintLine("BOARD");
      // 1 boarded a craft, 2 ends in a new prompt, 3 found none to board, and anything else is a
      // failure.
      switch (game.BoardSecondaryCraft(2)) {
        case 1:
          PrintLine("BOARDED");
          return EndCommand(game, false);
        case 2:
          return Reprompt(game);
        case 3:
          return RefuseCommand(game, "BOARD NONE");
        default:
          return 0;
      }
    case 'C':
      PrintLine("CARGO");
      if (!game.UseVehicleContainer(vehicle)) return 0;
      return EndCommand(game, false);
    case 'R':
      PrintLine("READY AMMO");
      if (!game.ReadyVehicleAmmo()) return 0;
      return EndCommand(game, false);
    case 'N':
      return RenameVehicle(game, *vehicle);
    default:
      return RefuseCommand(game, nullptr);
  }
}

// ---- what lies on a square

int UseInventory(CGame& game) {
  AutoPauseOff(game);
  PrintLine("INVENTORY:");
  PrintLine("(lists any quantity > 1, charges)");
  CItemObj* entry = nullptr;
  // Listed and looked up with the same category, or the number typed could pick another entry.
  if (game.ListInvItems(4, kCategoryVehicles)) {
    PrintNoNewLine("WHICH? ");
    game.RestoreAutoPause();
    int number = 0;
    if (GetInt(&number) && number > 0) entry = game.GetListedInvItem(kCategoryVehicles, number);
  }
  // Covers the empty list, which skips the restore above. A number of 0 or less, or one that finds
  // no entry, leaves entry null.
  game.RestoreAutoPause();
  if (!entry) return RefuseCommand(game, "None!");
  return UseItem(game, entry, true);
}

// An empty square's USE effect: its message and script, which count as a use.
int UseSquareEffect(CGame& game, int x, int y) {
  const CGEffect* effect = game.GetCellEffect(x, y);
  const char* message = effect && effect->type == kEffectUSE ? effect->message.Get() : nullptr;
  // An effect of another type, or a USE effect with neither message nor script, is refused.
  if (!effect || effect->type != kEffectUSE || (!message && !effect->hasScript))
    return RefuseCommand(game, "-WHAT?");
  if (message) {
    PrintNewLine();
    PrintLine("%s", message);
  }
  // A message alone is a full use; only a script that ended in ERROR or ABORT makes it free.
  bool free = false;
  if (effect->hasScript) {
    game.scriptX = int16_t(x);
    game.scriptY = int16_t(y);
    if (!RunScriptByID(game, effect->reference, stype::USE)) return 0;
    free = game.scriptResult == sstate::ERROR || game.scriptResult == sstate::ABORT;
  }
  return Conclude(game, free);
}

// What USE can take of a square: a vehicle, or a stack that holds units.
bool Usable(const CGame& game, const CQNode* node) {
  if (node->kind == kObjectVehicle) return game.GetNodeVehicle(node) != nullptr;
  const CItemObj* item = node->kind == kObjectItem ? game.GetNodeItem(node) : nullptr;
  return item && item->def && item->count > 0;
}

// Call only for a node that Usable accepted: the vehicle and the item are read unchecked here.
const char* NodeName(const CGame& game, const CQNode* node) {
  if (node->kind == kObjectVehicle) {
    const char* name = game.GetNodeVehicle(node)->GetName();
    return name ? name : "";
  }
  return NameOf(game.GetNodeItem(node)->def);
}

// The count is not asked, so an empty covering stack stays off the list yet still hides what lies
// beneath.
bool Covers(const CGame& game, const CQNode* node) {
  const CItemObj* item = node->kind == kObjectItem ? game.GetNodeItem(node) : nullptr;
  return item && item->def && (item->def->itemFlags2 & kItemCoverUse);
}

// The object of the square that USE takes: the only one, else one of a list numbered over the
// listed objects only, from the top down to an item that covers what lies beneath. Null when
// the command ended there, the prompt printed.
const CQNode* ChooseSquareObject(CGame& game, const std::vector<CQNode*>& stack) {
  if (stack.size() == 1) {
    if (Usable(game, stack[0])) return stack[0];
    RefuseCommand(game, "-WHAT?");
    return nullptr;
  }
  PrintNewLine();
  AutoPauseOff(game);
  std::vector<const CQNode*> listed;
  // With three objects of which the second is unusable, the first and third are numbered 1 and 2.
  // The cover test comes after the listing, so the covering item can itself be chosen.
  for (const CQNode* node : stack) {
    if (Usable(game, node)) {
      listed.push_back(node);
      PrintLine("%d: %s", int(listed.size()), NodeName(game, node));
    }
    if (Covers(game, node)) break;
  }
  const CQNode* chosen = listed.size() == 1 ? listed[0] : nullptr;
  if (listed.size() > 1) {
    PrintNoNewLine("Which? ");
    game.RestoreAutoPause();
    int number = 0;
    if (GetInt(&number) && number >= 1 && number <= int(listed.size()))
      chosen = listed[size_t(number - 1)];
  }
  game.RestoreAutoPause();
  if (!chosen) {
    RefuseCommand(game, listed.empty() ? "-WHAT?" : "None!");
    return nullptr;
  }
  // The list has broken the command's line, so USE is printed again for the name to follow.
  PrintNoNewLine("USE");
  return chosen;
}

int UseVehicleObject(CGame& game, CVehicleObj* vehicle) {
  PrintLine("-%s", vehicle->GetName() ? vehicle->GetName() : "");
  PrintLine("CARGO");
  if (!game.UseVehicleContainer(vehicle)) return 0;
  AngerOwner(game, vehicle->defenderGroup);
  return EndCommand(game, false);
}

int UseMapItem(CGame& game, CItemObj* item) {
  PrintLine("-%s", NameOf(item->def));
  const int type = GetItemCategory(item);
  // UseItem's own refusals speak of items in hand, so the map's are chosen here first.
  if (UsedInPlace(type)) return UseItem(game, item, false);
  return RefuseCommand(game, RefusalOf(kOnMap, type, kNotUsableOnMap));
}

int UseSquare(CGame& game, int x, int y) {
  // Wraps x and y in place, so the stack and the tile effect are read at the same cell.
  const bool onMap = !game.WrapPos(&x, &y, nullptr);
  const std::vector<CQNode*> stack =
      onMap && game.qmap ? game.qmap->GetStack(x, y) : std::vector<CQNode*>();
  if (stack.empty()) return UseSquareEffect(game, x, y);
  const CQNode* node = ChooseSquareObject(game, stack);
  if (!node) return 1;
  if (node->kind == kObjectVehicle) return UseVehicleObject(game, game.GetNodeVehicle(node));
  return UseMapItem(game, game.GetNodeItem(node));
}

// The square the key names: overhead any arrow or Space, in first person only ahead or here.
bool AskSquare(CGame& game, int key, int* x, int* y) {
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  if (game.displayMode == kDisplayFirstPerson) {
    // Keys other than Up and Space go in as 0, so the side arrows cannot name a square here.
    KeyToRelativeDir(dx, dy, cancelled, key == vk::Up || key == vk::Space ? key : 0, game.facing);
  } else {
    KeyToCompassDir(dx, dy, cancelled, key);
  }
  if (cancelled) {
    Reprompt(game);
    return false;
  }
  *x = game.pcX + dx;
  *y = game.pcY + dy;
  return true;
}

}  // namespace

int Use(CGame& game, int mode) {
  if (!StartCommand(game, "USE-")) return 1;
  switch (mode) {
    case usemode::ASK: {
      const int key = GetKey();
      if (key == 'I') return UseInventory(game);
      if (key == 'V') return VehicleMenu(game);
      int x = 0, y = 0;
      if (!AskSquare(game, key, &x, &y)) return 1;
      return UseSquare(game, x, y);
    }
    case usemode::INVENTORY:
      return UseInventory(game);
    case usemode::VEHICLE:
      return VehicleMenu(game);
    default:
      PrintNewLine();
      PrintLine("ERROR (Use): Invalid mode %d", mode);
      return 0;
  }
}

int UseItem(CGame& game, CItemObj* item, bool held) {
  const int type = GetItemCategory(item);
  switch (type) {
    case kItemTypeVehicle:
      return PlaceStoredCraft(game, item, held);
    case kItemTypeIContainer:
      return UseContainerItem(game, item, held);
    case kItemTypeScript:
      return UseScriptItem(game, item, held);
    default:
      return RefuseCommand(game, RefusalOf(kInHand, type, kNotUsableInHand));
  }
}
