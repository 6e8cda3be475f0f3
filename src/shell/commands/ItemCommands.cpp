#include "shell/commands/ItemCommands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/items/Inventory.h"
#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/rules/ClassDef.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/combat/TreasureRewards.h"
#include "world/items/Containers.h"

namespace {

const char* NameOf(const CItemDef* def) {
  const char* name = def ? def->name.Get() : nullptr;
  return name ? name : "";
}

// A list follows that scrolls freely; RestoreAutoPause comes before the answer.
void AutoPauseOff(CGame& game) {
  if (game.mainText) game.mainText->SetAutoPause(0);
}

CGInventory* Inventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

// The map's SAVE and SECURITY (0 counts as 25) tell what becomes of what is left here.
void PrintAreaLine(const CGame& game) {
  const CMapGameData* data = game.curMapData.get();
  if (!data || !data->SAVE) {
    PrintLine("Beware!  Anything dropped here will be lost if you leave!");
    return;
  }
  const int security = data->SECURITY ? data->SECURITY : 25;
  const char* word = security < 25                 ? "Extremely unsafe"
                     : security < 75               ? "Unsafe"
                     : security <= 100             ? "Somewhat safe"
                     : security == kSecuritySafe   ? "Completely safe"
                     : security == kSecurityUnsafe ? "Completely unsafe"
                                                   : "";
  PrintLine("Area security: %s", word);
}

// A refusal that ends a question of the command.
bool Refuse(CGame& game, const char* message) {
  RefuseCommand(game, message);
  return false;
}

// What READY and WEAR choose: nothing (to take off), or a held item and its definition.
struct Choice {
  CItemObj* entry = nullptr;
  const CItemDef* def = nullptr;
};

// The choice among the held items of the category listed under the line of 0, or among the
// item definitions of the category by number when the scenario gives the list as text. False
// when the command ended there, the prompt printed.
bool ChooseEquipment(CGame& game, const char* text, int category, const char* zeroLine,
                     const char* refusal, Choice* choice) {
  if (text) {
    PrintMultiLine(text);
  } else {
    PrintLine("%s", zeroLine);
    game.ListInvItems(1, category);
    PrintNoNewLine("? ");
  }
  game.RestoreAutoPause();
  int number = 0;
  if (!AskNumber(game, &number)) return false;
  if (number == 0) return true;
  if (text) {
    choice->def = game.GetNthItemDef(category, number);
    if (!choice->def) return Refuse(game, "None!");
    const CGInventory* inventory = Inventory(game);
    choice->entry = inventory ? inventory->GetItemObj(choice->def->id) : nullptr;
    if (!choice->entry || choice->entry->count <= 0) return Refuse(game, "None owned!");
  } else {
    choice->entry = game.GetListedInvItem(category, number);
    if (!choice->entry) return Refuse(game, "Aborted!");
    choice->def = choice->entry->def;
  }
  const CClassDef* cls = game.activeChar->classDef;
  if (cls && !cls->IsItemTypeAllowed(choice->def->useClass)) return Refuse(game, refusal);
  return true;
}

// What READY 0 takes off: the one slot in use, the weapon when none is, else the slot asked
// for by key. False when no slot in use was named, the prompt printed.
bool ChooseSlotToEmpty(CGame& game, int* kind) {
  const CPCRecord& pc = *game.activeChar;
  const struct {
    uint16_t id;
    int kind;
    int key;
    const char* line;
    const char* word;
  } slots[] = {{pc.weapon, kCategoryWeapons, 'W', "W: Weapon", "WEAPON"},
               {pc.shield, kItemTypeShield, 'S', "S: Shield", "SHIELD"},
               {pc.ammo, kItemTypeAmmo, 'A', "A: Ammo", "AMMO"}};
  const auto used = std::count_if(std::begin(slots), std::end(slots),
                                  [](const auto& slot) { return slot.id != 0; });
  *kind = kCategoryWeapons;
  if (used < 2) {
    for (const auto& slot : slots)
      if (slot.id) *kind = slot.kind;
    return true;
  }
  AutoPauseOff(game);
  PrintLine("Unready:");
  for (const auto& slot : slots)
    if (slot.id) PrintLine("%s", slot.line);
  PrintNoNewLine("Which? ");
  game.RestoreAutoPause();
  const int key = GetKey();
  for (const auto& slot : slots)
    if (slot.id && key == slot.key) {
      PrintLine("%s", slot.word);
      *kind = slot.kind;
      return true;
    }
  return Refuse(game, "NONE!");
}

const char* EmptySlotName(int kind) {
  return kind == kItemTypeShield ? "No shield" : kind == kItemTypeAmmo ? "No ammo" : "Hands";
}

// GET on a cell without objects: the message of the cell's GET effect, which takes a turn.
int GetCellEffectMessage(CGame& game) {
  const CGEffect* effect = game.GetCellEffect(game.pcX, game.pcY);
  const char* message = effect && effect->type == kEffectGET ? effect->message.Get() : nullptr;
  if (!message || !*message) return RefuseCommand(game, "WHAT?");
  PrintNewLine();
  PrintLine("%s", message);
  return EndCommand(game, false);
}

// What GET can take of a cell: a vehicle, or a stack that holds units.
bool Takeable(const CGame& game, const CQNode* node) {
  if (node->kind == kObjectVehicle) return game.GetNodeVehicle(node) != nullptr;
  const CItemObj* item = node->kind == kObjectItem ? game.GetNodeItem(node) : nullptr;
  return item && item->def && item->count > 0;
}

void PrintTakeable(const CGame& game, int position, const CQNode* node) {
  if (node->kind == kObjectVehicle) {
    PrintLine("%d: %s", position, game.GetNodeVehicle(node)->GetName());
    return;
  }
  const CItemObj& item = *game.GetNodeItem(node);
  if (item.count == 1)
    PrintLine("%d: %s", position, NameOf(item.def));
  else
    PrintLine("%d: %d %s", position, item.count, NameOf(item.def));
}

// The object of the cell that GET takes: the only one, else one of the list numbered by the
// places in the stack, top first, which the objects not listed keep. Null when the command
// ended there, the prompt printed.
const CQNode* ChooseCellObject(CGame& game, const std::vector<CQNode*>& stack) {
  if (stack.size() == 1) {
    if (Takeable(game, stack[0])) return stack[0];
    RefuseCommand(game, "WHAT?");
    return nullptr;
  }
  PrintNewLine();
  AutoPauseOff(game);
  std::vector<int> listed;
  for (size_t i = 0; i < stack.size(); ++i) {
    if (!Takeable(game, stack[i])) continue;
    listed.push_back(int(i) + 1);
    PrintTakeable(game, listed.back(), stack[i]);
  }
  int position = listed.empty() ? 0 : listed[0];
  if (listed.size() > 1) {
    PrintNoNewLine("Which? ");
    game.RestoreAutoPause();
    if (!GetInt(&position) || std::find(listed.begin(), listed.end(), position) == listed.end())
      position = 0;
  }
  game.RestoreAutoPause();
  if (!position) {
    RefuseCommand(game, listed.empty() ? "WHAT?" : "None!");
    return nullptr;
  }
  PrintNoNewLine("GET ");
  return stack[size_t(position - 1)];
}

// Taking what belongs to a group is theft.
void AngerOwners(CGame& game, const CItemObj& item) {
  if (!item.defenderGroup) return;
  game.AngerGroup(item.defenderGroup, 0);
  game.ChangeReputation(item.defenderGroup, -1);
}

// A container used in place opens where it lies and stays there, unless its script took it.
int OpenContainerItem(CGame& game, CItemObj* item) {
  PrintLine("from %s", NameOf(item->def));
  const MapItemWatch watch(game, item);
  if (!game.UseItemContainer(item, nullptr)) return 0;
  if (!watch.Gone()) AngerOwners(game, *item);
  return EndCommand(game, false);
}

// A stack that is all gone off the map, freed; the map is drawn again.
int RemoveTakenStack(CGame& game, const CItemObj& item) {
  if (!game.RemoveMapObject(kObjectItem, item.id, true)) return 0;
  game.redrawPending = 1;
  return 1;
}

// A chest opened after its script, lock and trap gives its treasure, its own table before the
// one its id or its definition names, and is gone. A chest kept shut angers its owners all the
// same.
int OpenTreasureChest(CGame& game, CItemObj* item) {
  PrintLine("%s%s", NameOf(item->def), game.VERBOSITY == 1 ? "!" : "");
  switch (game.PreprocessGetContainer(item)) {
    case 0:
      return 0;
    case 1:
    case 5:
      AngerOwners(game, *item);
      return EndCommand(game, false);
    case 4:
      return Reprompt(game);
    case 6:
      return EndCommand(game, false);
  }
  const uint16_t table = item->refId ? item->refId : item->def->treasureTable;
  // What a failing table gave stays given, and the chest is emptied all the same.
  game.GiveTreasure(table, item->treasure.get(), kTreasureContainer, nullptr);
  AngerOwners(game, *item);
  if (!RemoveTakenStack(game, *item)) return 0;
  return EndCommand(game, false);
}

// As many units of the stack as the hand holds, with the charges of its top unit when they
// all go; what is left stays on the cell.
int TakeStack(CGame& game, CItemObj* item) {
  const CItemDef& def = *item->def;
  if (def.kind == kItemTypeIContainer) return OpenContainerItem(game, item);
  if (def.kind == kItemTypeContainer) return OpenTreasureChest(game, item);
  if (!(def.itemFlags & kItemGettable)) return RefuseCommand(game, "WHAT?");
  PrintLine("%d %s", item->count, NameOf(&def));
  CItemObj* entry = game.GetInvItemObj(item->defId);
  if (!entry) return Reprompt(game);
  const int32_t left = game.OverMaxInvItem(entry, item->count);
  if (left >= item->count) return EndCommand(game, false);
  const int charges = left ? 0 : item->charges;
  if (!game.ApplyIncInvItem(entry, item->count - left, charges, &item->vehicle))
    return Reprompt(game);
  item->count = left;
  AngerOwners(game, *item);
  if (!left && !RemoveTakenStack(game, *item)) return 0;
  return EndCommand(game, false);
}

}  // namespace

int GetCommand(CGame& game) {
  if (!StartCommand(game, "GET ")) return 1;
  const std::vector<CQNode*> stack =
      game.qmap ? game.qmap->GetStack(game.pcX, game.pcY) : std::vector<CQNode*>();
  if (stack.empty()) return GetCellEffectMessage(game);
  const CQNode* node = ChooseCellObject(game, stack);
  if (!node) return 1;
  if (node->kind == kObjectVehicle) return game.GetVehicleAsItem(game.GetNodeVehicle(node));
  return TakeStack(game, game.GetNodeItem(node));
}

int DropCommand(CGame& game) {
  if (!StartCommandLine(game, "DROP")) return 1;
  if (game.IsDropBlocked(game.pcX, game.pcY)) return RefuseCommand(game, "Not here!");
  AutoPauseOff(game);
  PrintLine("0: None");
  game.ListInvItems(3, kCategoryAll);
  PrintAreaLine(game);
  PrintNoNewLine("WHICH? ");
  game.RestoreAutoPause();
  int number = 0;
  CItemObj* entry =
      GetInt(&number) && number > 0 ? game.GetListedInvItem(kCategoryAll, number) : nullptr;
  if (!entry) return RefuseCommand(game, "None!");
  int32_t units = 1;
  if (entry->count > 1) {
    PrintNoNewLine("You own %d; drop how many? ", entry->count);
    int answer = 0;
    if (!GetInt(&answer) || answer <= 0) return RefuseCommand(game, "None!");
    units = std::min(int32_t(answer), entry->count);
  }
  if (units == entry->count && IsInvItemInUse(entry, game.activeChar.get()))
    return RefuseCommand(game, "In use!  You may not drop this item.");
  CItemObj* dropped = game.CreateApplyItem(entry->defId, game.pcX, game.pcY);
  if (!dropped) return 0;
  dropped->count = units;
  game.TransferItemCharges(entry, dropped);
  dropped->itemFlags |= kItemObjSecCheck;
  game.ApplyDecInvItem(entry, units);
  game.redrawPending = 1;
  return EndCommand(game, false);
}

int Ready(CGame& game) {
  if (!game.inPlay || !game.activeChar) return 1;
  AutoPauseOff(game);
  const bool unready = game.EQUIPTYPE == 1;
  PrintLine(unready ? "READY:" : "READY WEAPON:");
  Choice choice;
  if (!ChooseEquipment(game, game.STRREADY.get(), kCategoryAttack,
                       unready ? "0: Unready" : "0: Hands", "You may not ready that item", &choice))
    return 1;
  int kind = GetItemCategory(choice.entry);
  const char* text = NameOf(choice.def);
  if (!choice.def) {
    if (!ChooseSlotToEmpty(game, &kind)) return 1;
    text = EmptySlotName(kind);
  } else if (kind != kCategoryWeapons && kind != kItemTypeShield && kind != kItemTypeAmmo) {
    PrintLine("ERROR (Ready): Invalid type for item def %d", choice.def->id);
    return 0;
  }
  if (!game.DoReady(choice.def, kind)) return 0;
  PrintLine("%s ready.", text);
  return EndCommand(game, true);
}

int WearCommand(CGame& game) {
  if (!game.inPlay || !game.activeChar) return 1;
  AutoPauseOff(game);
  PrintLine("WEAR ARMOR:");
  Choice choice;
  if (!ChooseEquipment(game, game.STRWEAR.get(), kCategoryArmor, "0: Skin",
                       "You may not wear that item", &choice))
    return 1;
  if (!game.DoWear(choice.def)) return 0;
  PrintLine("%s worn.", choice.def ? NameOf(choice.def) : "Skin");
  return EndCommand(game, false);
}

int IgniteCommand(CGame& game) {
  if (!game.inPlay) return 1;
  const bool lit = game.lightPoints > 0;
  if (lit) {
    PrintLine("IGNITE");
    PrintNoNewLine(
        "You already have an active light source (remaining: %d).  Are you sure you want to "
        "activate another? ",
        game.lightPoints);
    if (!GetYesNo()) return Reprompt(game);
  }
  int ambiguous = 0;
  CItemObj* entry = nullptr;
  if (const CGInventory* inventory = Inventory(game))
    inventory->Find(&ambiguous, &entry, kItemTypeLight);
  if (ambiguous) {
    AutoPauseOff(game);
    PrintLine("IGNITE:");
    game.ListInvItems(3, kItemTypeLight);
    PrintNoNewLine("? ");
    game.RestoreAutoPause();
    int number = 0;
    if (!AskNumber(game, &number)) return 1;
    entry = game.GetListedInvItem(kItemTypeLight, number);
    if (!entry) return RefuseCommand(game, "Aborted!");
  } else if (!entry) {
    return RefuseCommand(game, "NONE OWNED!");
  }
  const CItemDef& def = *entry->def;
  const uint8_t darkness = game.GetMapDarkness();
  if (darkness > 1 && def.power < darkness) return RefuseCommand(game, "NO EFFECT!");
  game.lightPower = int16_t(def.power);
  game.DecInvItem(entry);
  if (darkness && !lit) {
    game.SetDarkness(0);
    game.redrawPending = 1;
  }
  game.lightTimer = 0;
  game.lightPoints = def.maxCharges;
  PrintLine("IGNITE A %s", NameOf(&def));
  return EndCommand(game, true);
}
