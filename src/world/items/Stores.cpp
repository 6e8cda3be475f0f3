// Stores in play: the price factor, the dialogs settled in the active character's currency, and
// what a purchase, offer or gift gives.
#include "data/stores/Stores.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/vehicles/RepairYards.h"

namespace {

CGInventory* Inventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

// The purse that a sale pays into: the first CURRENCY stack, made from the first CURRENCY
// definition for a character who never held gold. Null when there is none.
CItemObj* Purse(CGame& game) {
  CGInventory* inventory = Inventory(game);
  if (!inventory) return nullptr;
  if (CItemObj* purse = inventory->FindType(kItemTypeCurrency)) return purse;
  const CItemDef* def = game.GetNthItemDef(kItemTypeCurrency, 1);
  return def ? game.GetInvItemObj(def->id) : nullptr;
}

}  // namespace

float CGame::GetPriceFactor(int n) {
  const int16_t* a = activeChar ? activeChar->attrib : nullptr;
  float x = (a ? float(a[3] + a[5]) : 0.0f) * 0.5f + float(PCATTRIBMOD);
  if (n) x = x * float(n) * 0.01f;
  return 1.0f - x * 0.005f;
}

int CGame::DoStore(uint16_t id, CCreatureObj* keeper, int mode) {
  if (!stores) {
    PrintLine("ERROR (DoStore): Missing store definitions");
    return 0;
  }
  CGStore* store = stores->GetStore(id);
  CGRepairStore* yard = stores->GetRepairStore(id);
  if ((!store && !yard) || !activeChar) {
    PrintLine("ERROR (DoStore): Store %d undefined", id);
    return 0;
  }
  CGInventory* inventory = Inventory(*this);
  CItemObj* currency = inventory ? inventory->FindType(kItemTypeCurrency) : nullptr;
  int32_t gold = currency ? currency->count : 0;
  const float factor = GetPriceFactor(0);
  if (yard) {
    RepairAtYard(*yard, currency ? &gold : nullptr, factor, vehicles.get(),
                 inventory ? inventory->entries.get() : nullptr, pcX, pcY);
  } else {
    if (!store->CheckCustomer(activeChar->classID, activeChar->raceID)) return 1;
    if (mode == 2 || (mode != 1 && store->AskBuyOrSell())) return Sell(*store, factor);
    CStoreItem result;
    if (store->Buy(&result, &gold, factor, keeper) && !GiveStoreItem(result)) {
      PrintLine("ERROR (DoStore): Could not give result");
      return 0;
    }
  }
  if (currency && gold < currency->count) ApplyDecInvItem(currency, currency->count - gold);
  return 1;
}

int CGame::Sell(const CGStore& store, float factor) {
  if (factor <= 0 || !activeChar) {
    PrintLine("ERROR (Sell): Failed");
    return 0;
  }
  CStoreItem result;
  int32_t gold = 0;
  if (!store.Sell(&result, &gold, factor, activeChar.get())) return 1;
  CItemObj* entry = Inventory(*this)->GetItemObj(result.id);
  if (!entry) {
    PrintLine("ERROR (Sell): Failed");
    return 0;
  }
  // Paid first: a payout that fails must not cost the character the goods.
  if (!Purse(*this) || !GiveItemByGID(kItemTypeCurrency, gold)) return 0;
  return ApplyDecInvItem(entry, result.quantity);
}

int CGame::GiveStoreItem(const CStoreItem& result) {
  switch (result.giveType) {
    case 0:
      return 1;
    case kGiveItem:
      return GiveInvItem(result.id, result.quantity);
    case kGiveXHP: {
      CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
      if (!figure) return 0;
      // Above the maximum is allowed; past the 16-bit field is not.
      figure->hp =
          int16_t(std::clamp<int64_t>(int64_t(figure->hp) + result.quantity, -32768, 32767));
      return 1;
    }
    case kGiveVehicle: {
      std::unique_ptr<CVehicleObj> vehicle = CreateVehicle(result.id);
      if (!vehicle || !BoardVehicle(&vehicle)) return 0;
      return RedrawAll();
    }
    case kGiveFlag: {
      CBList* flags = activeChar ? activeChar->gameFlags.get() : nullptr;
      return flags && flags->Set(result.id, 1);
    }
    case kGiveAttrib:
      return AdjustAttrib(result.id & 0xFF, result.quantity);
    default:
      PrintLine("ERROR: Item undefined");
      return 0;
  }
}
