// The characters' inventories: units given and taken with the carried weight and the item
// resistances kept right for the character whose pack holds the stack, and the active
// character's side bar following its counts.
#include "data/items/Inventory.h"

#include <algorithm>
#include <cstdint>

#include "data/characters/PCResistances.h"
#include "data/items/InventoryListing.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

const char* NameOf(const CItemObj& entry) {
  const char* name = entry.def ? entry.def->name.Get() : nullptr;
  return name ? name : "";
}

// The most units one stack holds: its MAX, else what its count can hold.
int64_t MaxCount(const CItemObj& entry) {
  return entry.def && entry.def->maxCount > 0 ? entry.def->maxCount : INT32_MAX;
}

// The units of n that would pass it: a stack already past its MAX refuses all n units, not
// more than were offered.
int32_t OverMax(const CItemObj& entry, int32_t n) {
  return int32_t(std::clamp(int64_t(entry.count) + n - MaxCount(entry), int64_t(0), int64_t(n)));
}

void PrintOverMax(const CItemObj& entry, int32_t over) {
  PrintLine("Could not get %d %s (already have %d of %d)", over, NameOf(entry), entry.count,
            int(MaxCount(entry)));
}

int64_t UnitWeight(const CItemObj& entry) { return entry.def ? entry.def->weight : 0; }

bool IsVehicleItem(const CItemObj& entry) {
  return entry.def && entry.def->kind == kItemTypeVehicle;
}

bool HoldsStack(const CPCRecord* pc, const CItemObj& entry) {
  return pc && pc->inventory && pc->inventory->GetItemObj(entry.defId) == &entry;
}

// The character whose pack holds the stack: the active one or a party member; null for a stack
// nobody carries.
CPCRecord* PackOwner(const CGame& game, const CItemObj& entry) {
  CPCRecord* active = game.activeChar.get();
  if (HoldsStack(active, entry)) return active;
  for (int slot = 1; game.party && slot <= game.party->GetSize(); ++slot) {
    CPCRecord* member = GetPartyMember(game.party, slot);
    if (HoldsStack(member, entry)) return member;
  }
  return nullptr;
}

void AddWeight(CGame& game, CPCRecord* pc, const CItemObj& entry, int64_t units) {
  if (!game.weightOn || !pc) return;
  // A weight taken below 0 wraps to a negative 32-bit value, which VerifyWeight repairs.
  pc->weight = uint32_t(int64_t(pc->weight) + UnitWeight(entry) * units);
  if (units < 0) game.VerifyWeight(pc);
}

// Only the active character's counts are on the side bar.
void ShowCount(CGame& game, const CPCRecord* pc, const CItemObj& entry) {
  if (pc && pc == game.activeChar.get()) game.UpdateSBItemField(&entry);
}

void TakeUnits(CGame& game, CItemObj* entry, int32_t n, bool resistances) {
  if (!entry) return;
  CPCRecord* pc = PackOwner(game, *entry);
  entry->count -= n;
  AddWeight(game, pc, *entry, -int64_t(n));
  if (resistances && pc && entry->count <= 0) DropItemPCRes(pc->resists.get(), entry);
  ShowCount(game, pc, *entry);
}

}  // namespace

CItemObj* CGame::GetInvItemObj(uint16_t id, CPCRecord* pc) {
  if (!pc) pc = activeChar.get();
  CGInventory* inventory = pc ? pc->inventory.get() : nullptr;
  CItemObj* entry = inventory ? inventory->GetCreateItemObj(id) : nullptr;
  if (!entry) PrintLine("ERROR (GetInvItemObj): Could not get item: %d", id);
  return entry;
}

int32_t CGame::OverMaxInvItem(CItemObj* entry, int32_t n) {
  if (!entry) {
    PrintLine("ERROR (OverMaxInvItem): Missing item object parameter");
    return 0;
  }
  if (n < 1) {
    PrintLine("ERROR (OverMaxInvItem): Quantity parameter out of range (%d)", n);
    return 0;
  }
  int32_t over = OverMax(*entry, n);
  if (over > 0) PrintOverMax(*entry, over);
  const CPCRecord* pc = PackOwner(*this, *entry);
  const int64_t weight = UnitWeight(*entry);
  if (weightOn && pc && weight > 0) {
    // A character whose capacity fell below what it carries has no room at all.
    const int64_t room = int64_t(pc->maxWeight) - int64_t(pc->weight);
    const int64_t fit = room > 0 ? room / weight : 0;
    if (fit < n) {
      const auto heavy = int32_t(n - fit);
      PrintLine("Could not get %d %s (too heavy)", heavy, NameOf(*entry));
      over = std::max(over, heavy);
    }
  }
  return over;
}

CItemObj* CGame::ApplyIncInvItem(CItemObj* entry, int32_t n, int charges,
                                 std::unique_ptr<CVehicleObj>* vehicle) {
  if (!entry) {
    PrintLine("ERROR (ApplyIncInvItem): Item object param may not be empty");
    return nullptr;
  }
  if (n < 0) {
    PrintLine("ERROR (ApplyIncInvItem): Quantity parameter out of range (%d)", n);
    return nullptr;
  }
  if (n == 0) return entry;
  if (const int32_t over = OverMax(*entry, n)) {
    PrintOverMax(*entry, over);
    return nullptr;
  }
  CPCRecord* pc = PackOwner(*this, *entry);
  if (weightOn && pc && int64_t(pc->weight) + UnitWeight(*entry) * n > int64_t(pc->maxWeight)) {
    PrintLine("Too heavy!");
    return nullptr;
  }
  const bool given = IsVehicleItem(*entry) && vehicle && *vehicle;
  std::unique_ptr<CVehicleObj> made;
  if (IsVehicleItem(*entry) && !given && !entry->vehicle) {
    made = CreateVehicle(entry->def->refId);
    if (!made) {
      PrintLine("ERROR (Inventory): Could not create vehicle: %d", entry->def->refId);
      return nullptr;
    }
  }
  const bool empty = entry->count <= 0;
  // An empty stack may still carry the charges of the last unit that went; what arrives now
  // brings its own.
  if (empty && entry->def) entry->charges = entry->def->maxCharges;
  if (!CombineItemCharges(&n, entry, charges)) return nullptr;
  if (given)
    entry->vehicle = std::move(*vehicle);  // a vehicle held before goes
  else if (made)
    entry->vehicle = std::move(made);
  if (empty && pc) CheckAddItemPCRes(&pc->resists, entry, resistances.get());
  entry->count += n;
  AddWeight(*this, pc, *entry, n);
  ShowCount(*this, pc, *entry);
  return entry;
}

int CGame::ApplyDecInvItem(CItemObj* entry, int32_t n) {
  if (!entry) return 0;
  if (n < 0) {
    PrintLine("ERROR (ApplyDecInvItem): Quantity parameter out of range (%d)", n);
    return 0;
  }
  if (entry->count < n) return 0;
  TakeUnits(*this, entry, n, true);
  return 1;
}

void CGame::DecInvItem(CItemObj* entry) { TakeUnits(*this, entry, 1, true); }

void CGame::RemoveInvUnits(CItemObj* entry, int32_t n) { TakeUnits(*this, entry, n, true); }

void CGame::ConsumeInvUnit(CItemObj* entry) { TakeUnits(*this, entry, 1, false); }

void CGame::VerifyWeight(CPCRecord* pc) {
  if (!pc) return;
  const auto carried = int32_t(pc->weight);
  if (carried >= 0) return;
  PrintLine("ERROR (VerifyWeight): Inventory weight has attempted to drop to %d; recalculating",
            carried);
  const int64_t counted = pc->inventory ? pc->inventory->GetWeight() : 0;
  if (counted > int64_t(pc->maxWeight)) {
    PrintLine("ERROR (VerifyWeight): Inventory weight %d greater than maximum of %d; using 0",
              int(counted), int(pc->maxWeight));
    pc->weight = 0;
    return;
  }
  pc->weight = uint32_t(std::max(counted, int64_t(0)));
}

int CGame::GiveInvItem(uint16_t id, int32_t n, CPCRecord* pc) {
  if (n < 0) {
    PrintLine("ERROR (GiveInvItem): Quantity parameter out of range (%d)", n);
    return 0;
  }
  CItemObj* entry = GetInvItemObj(id, pc);
  if (!entry) return 0;
  const int32_t over = OverMaxInvItem(entry, n);
  if (over > 0 && !CreateGroundItem(id, over)) {
    PrintLine("ERROR (GiveInvItem): Could not create ground item %s", NameOf(*entry));
    return 0;
  }
  ApplyIncInvItem(entry, n - over, 0, nullptr);
  return 1;
}

int CGame::ListInvItems(int style, int category) {
  const CGInventory* inventory = activeChar ? activeChar->inventory.get() : nullptr;
  return ListInvEntries(inventory, style, category, userInvOrder.get());
}

CItemObj* CGame::GetListedInvItem(int category, int n) {
  const CGInventory* inventory = activeChar ? activeChar->inventory.get() : nullptr;
  return GetListedInvEntry(inventory, category, n, userInvOrder.get());
}
