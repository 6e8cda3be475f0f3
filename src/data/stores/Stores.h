// The merchants of a scenario (stores.dat): stores that sell and buy goods and repair yards
// that mend vehicles, with their prices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/StringObject.h"

class CCreatureObj;
class CPCRecord;
#include "framework/TypedArrays.h"
#include "framework/VPIArray.h"

// What a purchase, an offer or a gift gives.
constexpr uint16_t kGiveItem = 1, kGiveXHP = 2, kGiveVehicle = 3, kGiveFlag = 4, kGiveAttrib = 5;

// One good of a store, or the result of a purchase or sale (give type, id, quantity).
class CStoreItem {
 public:
  CStoreItem() = default;
  CStoreItem(const CStoreItem&) = delete;
  CStoreItem& operator=(const CStoreItem&) = delete;

  uint16_t giveType = 0;
  uint16_t id = 0;
  int32_t basePrice = 0;
  int32_t quantity = 0;  // units per purchase, and the batch the store buys in
  CStringObject displayName;
  CStringObject message;
};

class CGStore {
 public:
  CGStore() = default;
  CGStore(const CGStore&) = delete;
  CGStore& operator=(const CGStore&) = delete;

  // Every slot empty; 0 for a size outside 0..32767 or without memory.
  int InitItems(int slots);
  // An empty item in the next slot; null when every slot is used.
  CStoreItem* AddItem();
  // The item of slot 1..itemCount, null for an empty or missing one.
  CStoreItem* GetItem(int slot) const;
  // mode 1: what the store pays when it buys; any other: what it asks. A store that does not
  // buy pays 0.
  int GetPrice(int basePrice, float modifier, int mode) const;

  // The dialogs (StoreDialogs.cpp). Each good as "%d: %d %s for %d"; when selling only ITEM
  // goods. The number listed.
  int ListItems(float modifier, int mode) const;
  // 0, after the store's message, for a customer of another class or race.
  int CheckCustomer(uint16_t classId, uint16_t raceId) const;
  // 1 sell, 0 buy; only a store that buys asks.
  int AskBuyOrSell() const;
  // A purchase into result (give type, id, units) paid from currency and the merchant's credit
  // (merchant null: no credit); 1 bought, 0 not.
  int Buy(CStoreItem* result, int32_t* currency, float modifier, CCreatureObj* merchant) const;
  // A sale out of the character's inventory: result gets the units, payment the gold. The
  // caller takes the units and pays. 1 sold, 0 not.
  int Sell(CStoreItem* result, int32_t* payment, float modifier, const CPCRecord* pc) const;

  std::vector<std::unique_ptr<CStoreItem>> items;
  int16_t itemSlots = 0;
  int16_t itemCount = 0;
  uint8_t usePriceMod = 1;
  float priceFactor = 1.0f;
  uint8_t showMenu = 1;
  CStringObject menuPrompt;
  uint8_t verify = 1;
  CStringObject verifyPrompt;
  uint8_t askQuantity = 0;
  CStringObject exitMessage;
  CStringObject yesMessage;
  CStringObject noMessage;
  CStringObject listHeader;
  uint8_t useCredit = 0;
  uint16_t classId = 0;
  CStringObject classMessage;
  uint16_t raceId = 0;
  CStringObject raceMessage;
  uint8_t sellPercent = 0;  // 0: the store does not buy
  CStringObject sellHeader;
};

class CGRepairStore {
 public:
  CGRepairStore() { InitPricing(); }
  CGRepairStore(const CGRepairStore&) = delete;
  CGRepairStore& operator=(const CGRepairStore&) = delete;

  void InitPricing();
  int GetPrice(int baseCost, float modifier) const;

  uint8_t usePriceMod = 1;
  float priceFactor = 1.0f;
  uint16_t costPerPoint = 0;
  uint8_t minPercent = 0;           // 0: none
  uint16_t maxPercent = 0;          // 0: the full hull
  std::unique_ptr<CBListEx> types;  // null: every type
  CStringObject headerText;
  CStringObject promptText;
  CStringObject verifyText;
  CStringObject yesText;
  CStringObject noText;
  CStringObject noneText;
  CStringObject invalidText;
  CStringObject noDamageText;
  CStringObject partialText;
};

constexpr uint16_t kStoreTag = 0;
constexpr uint16_t kRepairStoreTag = 1;

// Positions 1..size keyed by store id; each entry's tag tells a store from a repair yard. The
// list owns its records and destroys each by its tag.
class CStoreList : public CVPIArray {
 public:
  CStoreList() = default;
  ~CStoreList();
  CStoreList(const CStoreList&) = delete;
  CStoreList& operator=(const CStoreList&) = delete;

  // Null for a position outside the list, an empty one or one of the other kind.
  CGStore* GetStore(int id) const;
  CGRepairStore* GetRepairStore(int id) const;
  // Frees what stands at the position, then keeps the record there; 0 for a position outside
  // the list (the record is freed).
  int Replace(int id, std::unique_ptr<CGStore> store);
  int Replace(int id, std::unique_ptr<CGRepairStore> store);

 private:
  void Free(int id);
};

// "DATA<scenario>\stores.dat"; 0 without a list.
int LoadCreateStoreList(std::unique_ptr<CStoreList>* outList, int scenario);
// 0 on failure, the list built so far freed.
int ReadStoresFile(std::unique_ptr<CStoreList>* outList, const char* path);
