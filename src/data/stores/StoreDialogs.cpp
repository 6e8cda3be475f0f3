// The buy and sell dialogs of a store.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "data/stores/Stores.h"
#include "framework/DataFormat.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"

namespace {

// The merchant's credit is a signed 16-bit field.
constexpr int kMaxCredit = 32767;

// A store text of several lines, then the line end; nothing when unset.
void PrintStoreText(const CStringObject& text) {
  // An unset text prints neither itself nor the line end, so a store without the message leaves no
  // blank line.
  if (!text.Get()) return;
  PrintMultiLine(text.Get());
  PrintNewLine();
}

// Turns an unset name into an empty string, since the result goes to a %s.
const char* NameOf(const CStringObject& text) { return text.Get() ? text.Get() : ""; }

// Totals are worked out in 64 bits but shown with %d, so 3,000,000,000 appears as 2147483647. Only
// the upper end is capped.
int32_t CapToInt(int64_t value) { return int32_t(std::min<int64_t>(value, INT_MAX)); }

// The slot typed after the list, or the first without a menu; 0 after the exit message.
int ChooseSlot(const CGStore& store, bool typed, int itemCount) {
  // Without a menu no input is read and slot 1 is returned even when itemCount is 0. The caller
  // still has to check GetItem for null.
  if (!typed) return 1;
  const char* line = GetString(kInputLimit);
  // An empty line counts as 0 and so leaves the store just like a number off the list.
  const int slot = line && *line ? ParseDecimal(line) : 0;
  if (slot < 1 || slot > itemCount) {
    PrintStoreText(store.exitMessage);
    return 0;
  }
  return slot;
}

}  // namespace

int CGStore::ListItems(float modifier, int mode) const {
  int listed = 0;
  for (int slot = 1; slot <= itemCount; ++slot) {
    const CStoreItem* item = GetItem(slot);
    // Skipped goods keep their slot number, so the number shown is the one GetItem expects. With a
    // flag in slot 1 and an item in slot 2, the selling list starts at 2.
    if (!item || (mode == 1 && item->giveType != kGiveItem)) continue;
    PrintLine("%d: %d %s for %d", slot, item->quantity, NameOf(item->displayName),
              GetPrice(item->basePrice, modifier, mode));
    ++listed;
  }
  return listed;
}

int CGStore::CheckCustomer(uint16_t customerClass, uint16_t customerRace) const {
  // An id of 0 lets everyone in. Class is tested before race, so a customer who fails both sees
  // only the class message.
  if (classId && classId != customerClass) {
    PrintStoreText(classMessage);
    return 0;
  }
  if (raceId && raceId != customerRace) {
    PrintStoreText(raceMessage);
    return 0;
  }
  return 1;
}

int CGStore::AskBuyOrSell() const {
  if (!sellPercent) return 0;
  PrintNoNewLine("Buy or sell? ");
  const int key = GetKey();
  // Every key other than 'S' counts as buying.
  const bool sell = key == 'S';
  PrintLine(sell ? "SELL" : "BUY");
  return sell;
}

// Runs through choice, quantity, confirmation and payment, and fills result only at the end. A
// return of 0 leaves result untouched, but currency and the merchant's credit may still have
// changed through the part payment.
int CGStore::Buy(CStoreItem* result, int32_t* currency, float modifier,
                 CCreatureObj* merchant) const {
  if (!result || !currency) {
    PrintLine("ERROR (CGStore::Buy): Missing parameter");
    return 0;
  }
  if (modifier <= 0) {
    PrintLine("ERROR (CGStore::Buy): Price modifer out of range");
    return 0;
  }
  const bool credited = useCredit && merchant;
  const int credit = credited ? merchant->credit : 0;
  if (showMenu) {
    if (menuPrompt.Get()) {
      PrintMultiLine(menuPrompt.Get());
    } else {
      PrintStoreText(listHeader);
      ListItems(modifier, 0);
      if (credit) PrintLine("Credit: %d", credit);
      PrintNoNewLine("? ");
    }
  }
  const int slot = ChooseSlot(*this, showMenu, itemCount);
  // ChooseSlot has already printed the exit message.
  if (!slot) return 0;
  const CStoreItem* item = GetItem(slot);
  if (!item) {
    PrintStoreText(exitMessage);
    return 0;
  }
  // Totals in 64 bits: a huge quantity must not wrap to a small price.
  int64_t q = 1;
  int64_t price = GetPrice(item->basePrice, modifier, 0);
  if (askQuantity) {
    PrintNoNewLine("How many? ");
    int typed = 0;
    if (!GetInt(&typed) || typed < 1) {
      PrintStoreText(exitMessage);
      return 0;
    }
    q = typed;
    price *= q;
  }
  // One purchase holds item->quantity units, so 3 purchases of a batch of 20 give 60. The range
  // check below keeps the later cast to int32_t exact.
  const int64_t units = q * item->quantity;
  if (units > INT_MAX || units < INT_MIN) {
    PrintStoreText(exitMessage);
    return 0;
  }
  // With verify set but no prompt text, the purchase goes ahead unasked.
  if (verify && verifyPrompt.Get()) {
    PrintNoNewLine("%s", FormatDataText(verifyPrompt.Get(), {NameOf(item->displayName),
                                                             CapToInt(price), item->quantity})
                             .c_str());
    if (!GetYesNo()) {
      PrintStoreText(noMessage);
      return 0;
    }
  }
  // Only a good with a base price of 0 skips payment, because GetPrice raises any other to at
  // least 1.
  if (price != 0) {
    if (credit) PrintLine("You have already paid %d of %d", credit, CapToInt(price));
    // Purse and credit are added in 64 bits, as a purse near INT_MAX plus credit would overflow an
    // int.
    const int64_t funds = int64_t(*currency) + credit;
    if (funds < price) {
      PrintLine("You don't have that much! (costs %d, you have %d)", CapToInt(price),
                CapToInt(funds));
      // The customer can leave a deposit towards a later purchase. At price 100 with 30 in the
      // purse and 20 credit, agreeing leaves 0 in the purse and 50 credit. Nothing is bought yet,
      // so the result is still 0.
      if (credited && *currency > 0) {
        PrintNoNewLine("Would you like to pay for some of that now? ");
        if (GetYesNo()) {
          // What the credit cannot hold stays with the customer.
          const int32_t moved = std::min<int32_t>(*currency, kMaxCredit - merchant->credit);
          merchant->credit = int16_t(merchant->credit + moved);
          *currency -= moved;
        }
      }
      return 0;
    }
    if (credit) {
      // Credit is spent before the purse: at price 100 with 30 credit, 70 comes from currency. The
      // funds check above keeps currency from going below zero.
      const int64_t used = std::min<int64_t>(credit, price);
      merchant->credit = int16_t(credit - used);
      price -= used;
    }
    *currency = int32_t(*currency - price);
  }
  if (item->message.Get()) PrintStringLine(item->message.Get());
  PrintStoreText(yesMessage);
  result->giveType = item->giveType;
  result->id = item->id;
  result->quantity = int32_t(units);
  return 1;
}

// Only works out the sale: pc is const, and result and payment are written after the last possible
// refusal, so on 0 the caller must not use them.
int CGStore::Sell(CStoreItem* result, int32_t* payment, float modifier, const CPCRecord* pc) const {
  if (!result || !payment || !pc) {
    PrintLine("ERROR (CGStore::Sell): Missing parameter");
    return 0;
  }
  if (modifier <= 0) {
    PrintLine("ERROR (CGStore::Sell): Price modifer out of range");
    return 0;
  }
  if (!pc->inventory) {
    PrintLine("ERROR (CGStore::Sell): Missing inventory");
    return 0;
  }
  // A store that does not buy has no price to pay.
  if (!sellPercent) {
    PrintStoreText(exitMessage);
    return 0;
  }
  if (showMenu) {
    if (menuPrompt.Get()) {
      PrintMultiLine(menuPrompt.Get());
    } else {
      PrintStoreText(sellHeader);
      // A store that lists no item goods ends the dialog here. With a menuPrompt of its own
      // nothing is counted.
      if (!ListItems(modifier, 1)) {
        PrintStoreText(exitMessage);
        return 0;
      }
      PrintNoNewLine("? ");
    }
  }
  int slot = 1;
  // Without a menu the sale is always about slot 1.
  if (showMenu) {
    if (!GetInt(&slot) || slot < 1 || slot > itemCount) {
      PrintStoreText(exitMessage);
      return 0;
    }
  }
  const CStoreItem* item = GetItem(slot);
  if (!item) {
    PrintStoreText(exitMessage);
    return 0;
  }
  const CItemObj* entry = pc->inventory->GetItemObj(item->id);
  if (!entry || entry->count <= 0) {
    PrintLine("You don't have any!");
    return 0;
  }
  // A batch of no units is nothing the store can buy.
  const int64_t batches = item->quantity > 0 ? entry->count / item->quantity : 0;
  // Only whole batches count: 25 units in batches of 10 make 2, while 7 units make 0 and are
  // refused.
  if (batches == 0) {
    PrintLine("You don't have enough!");
    return 0;
  }
  int64_t sold = 1;
  // A single batch is sold without asking for a number.
  if (batches >= 2) {
    PrintNoNewLine("How many (you have %d)? ", int(batches));
    int typed = 0;
    if (!GetInt(&typed) || typed < 1) {
      PrintStoreText(exitMessage);
      return 0;
    }
    sold = typed;
  }
  const int64_t units = sold * item->quantity;
  // The number typed is checked here against the units held. With 25 units in batches of 10,
  // typing 3 asks for 30 and is refused.
  if (units > entry->count) {
    PrintLine("You don't have that many!");
    return 0;
  }
  // An item in use blocks the sale only when no unit would remain. Selling 20 of 25 passes without
  // this test.
  if (units == entry->count && IsInvItemInUse(entry, pc)) {
    PrintLine("In use!  You may not sell this item.");
    return 0;
  }
  // The price is rounded per batch and then multiplied, so two batches worth 7.5 each bring 16,
  // not 15.
  const int64_t gold = int64_t(GetPrice(item->basePrice, modifier, 1)) * sold;
  // The name comes from the item's own definition, not from the store's displayName.
  const char* name = entry->def ? entry->def->name.Get() : nullptr;
  PrintLine("You sell %d %s for %d", int(units), name ? name : "", CapToInt(gold));
  *payment = CapToInt(gold);
  result->giveType = item->giveType;
  result->id = item->id;
  result->quantity = int32_t(units);
  return 1;
}
