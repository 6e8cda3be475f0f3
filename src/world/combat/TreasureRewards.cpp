// Treasure: items from a table into the active character's inventory or a vehicle's hold, what
// does not fit spilled over, and the messages of each message mode.
#include "world/combat/TreasureRewards.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "data/items/IContainer.h"
#include "data/items/Inventory.h"
#include "data/treasure/Treasure.h"
#include "data/treasure/TreasureTable.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/items/ItemOverflow.h"

namespace {

// Gives an empty string when the definition or its name is missing, so callers can pass the result
// straight to %s or LowerCase.
const char* NameOf(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  return name ? name : "";
}

std::string LowerCase(const char* text) {
  std::string lower(text);
  // The cast matters: tolower is undefined for negative values, which a plain char may hold for
  // letters beyond ASCII.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsCurrency(const CItemObj& entry) { return entry.def && entry.def->kind == kItemTypeCurrency; }

// The terse messages build one line at VERBOSITY 1, which an error ends first.
void EndTerseLine(const CGame& game) {
  // At the other levels each message already ends its own line.
  if (game.VERBOSITY == 1) PrintNewLine();
}

// Nothing to give: a kill says nothing, the other modes say so.
int GiveNothing(const CGame& game, int mode) {
  // An empty reward counts as success, so the result is 1 in every mode.
  if (mode == kTreasureKill) return 1;
  if (game.VERBOSITY == 1)
    PrintNewLine();
  else
    PrintLine("You gain: Nothing!");
  return 1;
}

// The message of the units added to the inventory entry; plain tables (detailed false) show
// less of the item in a container's words.
void PrintGained(const CGame& game, const CItemObj& entry, int32_t amount, int mode, bool detailed,
                 int32_t* gold) {
  const char* name = NameOf(entry);
  if (game.VERBOSITY != 1) {
    // A detailed single item shows its name alone, while a plain table prints the count even when
    // it is 1.
    if (detailed && amount <= 1)
      PrintLine("You gain: %s", name);
    else
      PrintLine("You gain: %s: %d", name, amount);
    return;
  }
  // A kill's currency is only summed here; the caller prints the total once, after the whole
  // table. Entries of 5 and 12 end up as one "--GOLD+17", while 2 units of another item print at
  // once as "--name+02", %.2d padding to two digits.
  if (mode == kTreasureKill) {
    if (IsCurrency(entry))
      *gold += amount;
    else
      PrintNoNewLine("--%s+%.2d", name, amount);
    return;
  }
  if (mode != kTreasureContainer) {
    PrintLine("You gain: %s", name);
    return;
  }
  const char* what = nullptr;
  // Currency returns from its own case because its sentence names the item itself; the other
  // categories only choose the words for the shared sentence below.
  switch (GetItemCategory(&entry)) {
    case kItemTypeCurrency:
      if (detailed)
        PrintLine("It contains %s! (%d)", LowerCase(name).c_str(), amount);
      else
        PrintLine("It contains %s!", LowerCase(name).c_str());
      return;
    case kCategoryWeapons:
      what = "a weapon";
      break;
    case kCategoryArmor:
      what = "armour";
      break;
    default:
      what = amount > 1 ? "items" : "an item";
  }
  if (detailed)
    PrintLine("It contains %s (%s)", what, name);
  else
    PrintLine("It contains %s", what);
}

// The units over the limits placed where they fit, which counts as a gain.
int PlaceExcess(CGame& game, const CItemDef* def, int32_t over, uint8_t* nothing) {
  // Zero or less means everything fits: success, and the nothing flag is left alone.
  if (over <= 0) return 1;
  if (!PlaceOverflowItem(game, def, over)) {
    EndTerseLine(game);
    PrintLine("ERROR (ApplyTreasureTableEx): Could not place overflow item %s",
              def && def->name.Get() ? def->name.Get() : "");
    return 0;
  }
  *nothing = 0;
  // Returning here with the flag cleared keeps "You gain: Nothing!" away even if no unit enters
  // the inventory or hold.
  return 1;
}

// Units of an extended table's item entry into the active character's inventory.
int GiveTableItem(CGame& game, uint16_t itemId, int32_t amount, int mode, int32_t* gold,
                  uint8_t* nothing) {
  CItemObj* entry = game.GetInvItemObj(itemId);
  if (!entry) {
    EndTerseLine(game);
    PrintLine("ERROR (ApplyTreasureTableEx): Could not get item %d", itemId);
    return 0;
  }
  // With 10 units rolled and 3 over the limit, 3 are placed elsewhere and 7 go into the inventory.
  // The excess goes first, and if it cannot be placed the inventory is left untouched.
  const int32_t over = game.OverMaxInvItem(entry, amount);
  if (!PlaceExcess(game, entry->def, over, nothing)) return 0;
  const int32_t rest = amount - over;
  // An increase that is refused is no error: the message is skipped and the table goes on.
  if (rest > 0 && game.ApplyIncInvItem(entry, rest, 0, nullptr)) {
    *nothing = 0;
    PrintGained(game, *entry, rest, mode, true, gold);
  }
  return 1;
}

// Units of an extended table's item entry as a new stack in the vehicle's cargo, as many as its
// capacity takes.
int PutTableItem(CGame& game, CVehicleObj& hold, uint16_t itemId, int32_t amount, int mode,
                 int32_t* gold, uint8_t* nothing) {
  std::unique_ptr<CItemObj> item = game.CreateItem(itemId);
  if (!item) {
    EndTerseLine(game);
    PrintLine("ERROR (ApplyTreasureTableEx): Could not create item %d", itemId);
    return 0;
  }
  // A vehicle without a definition has a capacity of 0.
  const int32_t capacity = hold.def ? hold.def->cargoCapacity : 0;
  // A hold already past its capacity takes nothing, and gives out no more than was rolled.
  const int32_t over = std::clamp(hold.cargo->OverMaxItem(item->def, amount, capacity), 0, amount);
  if (!PlaceExcess(game, item->def, over, nothing)) return 0;
  // With 5 rolled and OverMaxItem reporting 8, the clamp gives 5 over and a count of 0, so no
  // stack is added.
  item->count = amount - over;
  // The unique_ptr still owns the item during Add, so an empty or refused stack is freed on
  // return, which counts as success.
  if (item->count <= 0 || !hold.cargo->Add(item.get(), capacity)) return 1;
  // Once added, the stack belongs to the cargo, so ownership is released here; freeing it as well
  // would leave the cargo with a dangling pointer.
  const CItemObj& added = *item.release();
  *nothing = 0;
  PrintGained(game, added, added.count, mode, true, gold);
  return 1;
}

// One entry of an extended table, its amount rolled.
int ApplyTableEntry(CGame& game, int depth, const CTreasureExEntry& entry, int mode, int32_t* gold,
                    uint8_t* nothing, CVehicleObj* hold) {
  const int amount = entry.RollAmount();
  // A roll of zero or less is an ordinary outcome, not a failure.
  if (amount <= 0) return 1;
  if (entry.type == kTreasureSubTable) {
    // The amount of a sub-table entry is how many times that table is applied, each with fresh
    // rolls. Every pass gets the same depth, so repeats do not count as nesting.
    for (int i = 0; i < amount; ++i)
      if (!ApplyTreasureTableEx(game, depth, entry.id, nullptr, mode, gold, nothing, hold))
        return 0;
    return 1;
  }
  // An item entry with id 0 yields nothing and is no error.
  if (!entry.id) return 1;
  if (hold) return PutTableItem(game, *hold, entry.id, amount, mode, gold, nothing);
  return GiveTableItem(game, entry.id, amount, mode, gold, nothing);
}

}  // namespace

// Gives a plain table's items to the active character. An entry that fails sets the result to 0
// but the loop goes on, so the others are still given; an extended table stops at its first
// failure instead.
int ApplyTreasure(CGame& game, uint16_t id, int mode) {
  if (!id) return GiveNothing(game, mode);
  if (!game.treasure) {
    EndTerseLine(game);
    PrintLine("ERROR (ApplyTreasure): Missing treasure definitions");
    return 0;
  }
  const CSimpleTreasureTable* table = AtPosition(game.treasure.get(), id);
  if (!table) {
    PrintLine("ERROR (ApplyTreasure): Missing treasure table %d", id);
    return 0;
  }
  int result = 1;
  int32_t gold = 0;
  bool gained = false;
  for (int index = 0; index < table->GetCount(); ++index) {
    const CTreasureEntry* item = table->GetEntry(index);
    const int amount = item ? item->Roll() : 0;
    if (amount <= 0) continue;
    CItemObj* entry = game.GetInvItemObj(item->itemId);
    if (!entry) {
      EndTerseLine(game);
      PrintLine("ERROR (ApplyTreasure): Could not get item %d", item->itemId);
      result = 0;
      continue;
    }
    // What exceeds the limit goes to the ground before the inventory is touched; if that fails,
    // the continue gives up the entry's remaining units too.
    const int32_t over = game.OverMaxInvItem(entry, amount);
    if (over > 0) {
      if (!game.CreateGroundItem(item->itemId, over)) {
        EndTerseLine(game);
        PrintLine("ERROR (ApplyTreasure): Could not create ground item %s", NameOf(*entry));
        result = 0;
        continue;
      }
      // Units left on the ground print no message of their own but still count as a gain.
      gained = true;
    }
    const int32_t rest = amount - over;
    if (rest > 0 && game.ApplyIncInvItem(entry, rest, 0, nullptr)) {
      gained = true;
      PrintGained(game, *entry, rest, mode, false, &gold);
    }
  }
  // The total is printed even when no currency came up, as "--GOLD+00".
  if (game.VERBOSITY == 1 && mode == kTreasureKill)
    PrintNoNewLine("--GOLD+%.2d", gold);
  else if (game.VERBOSITY != 1 && !gained && mode != kTreasureKill)
    PrintLine("You gain: Nothing!");
  return result;
}

int CGame::GiveTreasure(uint16_t id, CTreasureTable* table, int mode, CVehicleObj* hold) {
  // Without extended definitions only id and mode are used: the table and the hold are ignored,
  // and everything goes to the character.
  if (!treasureEx) return ApplyTreasure(*this, id, mode);
  if (!id && !table) return GiveNothing(*this, mode);
  int32_t gold = 0;
  uint8_t nothing = 1;
  // A failure skips the closing messages, but items given before it are not taken back.
  if (!ApplyTreasureTableEx(*this, 0, id, table, mode, &gold, &nothing, hold)) return 0;
  if (VERBOSITY == 1) {
    if (mode == kTreasureKill)
      PrintNoNewLine("--GOLD+%.2d", gold);
    else if (mode == kTreasureContainer && nothing)
      PrintNoNewLine("It is empty! ");
  } else if (nothing && mode != kTreasureKill) {
    PrintLine("You gain: Nothing!");
  }
  return 1;
}

// Calls itself through ApplyTableEntry for nested tables, sharing gold and nothing across all
// levels so that GiveTreasure can sum up once at the end.
int ApplyTreasureTableEx(CGame& game, int depth, uint16_t id, CTreasureTable* table, int mode,
                         int32_t* gold, uint8_t* nothing, CVehicleObj* hold) {
  // Stops tables that lead back to themselves: one listing itself ends here with an error instead
  // of recursing without end.
  if (depth >= kMaxTreasureDepth) {
    PrintLine("ERROR (ApplyTreasureTableEx): Too many recursive calls");
    return 0;
  }
  ++depth;
  if (!id && !table) {
    PrintLine("ERROR (ApplyTreasureTableEx): Invalid table");
    return 0;
  }
  if (!gold || !nothing) {
    PrintLine("ERROR (ApplyTreasureTableEx): Missing parameter(s)");
    return 0;
  }
  // A table passed in takes precedence over the id, which then serves only in messages. Nested
  // tables come with a null table and are looked up by id.
  if (!table) table = AtPosition(game.treasureEx.get(), id);
  if (!table) {
    PrintLine("ERROR (ApplyTreasureTableEx): Missing treasure table %d", id);
    return 0;
  }
  // A vehicle without a hold takes nothing itself: the items go to the character.
  if (hold && !hold->cargo) hold = nullptr;
  // A SELECT table gives the one entry PickSelect chooses, without a RollChance test. In other
  // tables each entry rolls its own chance, so several may come up, or none.
  if (table->type == kTreasureSELECT) {
    const CTreasureExEntry* picked = table->PickSelect();
    if (!picked) {
      PrintLine("ERROR (ApplyTreasureTableEx): Could not get entry for SELECT table %d", id);
      return 0;
    }
    return ApplyTableEntry(game, depth, *picked, mode, gold, nothing, hold);
  }
  for (int slot = 0; slot < table->GetCount(); ++slot) {
    const CTreasureExEntry* entry = table->GetEntry(slot);
    if (entry && entry->RollChance() &&
        !ApplyTableEntry(game, depth, *entry, mode, gold, nothing, hold))
      return 0;
  }
  return 1;
}
