/*
 * Runs the script commands that move goods and money between the active character, the map and a
 * merchant, test what is held, and keep numbers in the character's flag list. A command checks its
 * argument count, reads its options in line order, works out a quantity or price and then changes
 * the stacks. TakeItem and TakeItemEx meet in TakeOrJump, and the price and product helpers hold
 * their results within 32 bits. The game object carries state from one command to the next: the
 * script amount, the script's item slot and the merchant's credit. Being short of goods or money
 * leads to a script tag, not to an error.
 */
#include "commands/ItemCommands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "commands/CellArgs.h"
#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "framework/DataFormat.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TypedArrays.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// The merchant's paid amount is a signed 16-bit field.
constexpr int kMaxCredit = 32767;

int32_t ToInt32(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

CGInventory* Inventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

CItemObj* HeldEntry(const CGame& game, uint16_t id) {
  const CGInventory* inventory = Inventory(game);
  return inventory ? inventory->GetItemObj(id) : nullptr;
}

CItemObj* Currency(const CGame& game) {
  const CGInventory* inventory = Inventory(game);
  return inventory ? inventory->FindType(kItemTypeCurrency) : nullptr;
}

const char* ItemName(const CItemObj& entry) {
  return entry.def ? TextArg(entry.def->name.Get()) : "";
}

// A typed number, no prompt of its own.
int32_t TypedNumber() { return ParseDecimal(GetString(kInputLimit)); }

// Units leave an inventory stack only through the inventory, which keeps the carried weight; a
// stack on the map was never carried. The top unit's charges come back full.
void TakeUnits(CGame& game, CItemObj* entry, int32_t n) {
  // The slot's item may be lying on the map, and then its count is lowered directly; comparing the
  // pointers tells the two cases apart.
  if (game.scriptObject.MapItem() == entry)
    entry->count -= n;
  else
    game.ApplyDecInvItem(entry, n);
  entry->charges = entry->def ? entry->def->maxCharges : entry->charges;
}

// The stored value at a 1-based flag position; 0 when its four bytes are not all in the list.
int GetStoredValue(const CGame& game, int position, int32_t* value) {
  const CBList* flags = game.activeChar ? game.activeChar->gameFlags.get() : nullptr;
  uint32_t bits = 0;
  if (!flags || !flags->GetDWord(position, &bits)) return 0;
  *value = int32_t(bits);
  return 1;
}

int SetStoredValue(CGame& game, int position, int32_t value) {
  CBList* flags = game.activeChar ? game.activeChar->gameFlags.get() : nullptr;
  return flags && flags->SetDWord(position, uint32_t(value));
}

// Adds to the stored value, holding at the 32-bit limits; an error exit when it cannot be read
// or written.
int AddToStoredValue(CGame& game, CScriptEngine& engine, const char* command, int position,
                     int64_t amount) {
  int32_t value = 0;
  if (!GetStoredValue(game, position, &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get flag", command);
  // The sum is made in 64 bits before it is cut: 2147483000 plus 1000 is stored as 2147483647.
  if (!SetStoredValue(game, position, ToInt32(value + amount)))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not set flag", command);
  return 1;
}

// The six comparison words, exactly: -1 for another word.
int Holds(int32_t actual, const char* condition, int32_t value) {
  return CompareByOp(actual, TextArg(condition), value, value);
}

// ---- GiveItem

// The item argument: a number, or the REFID of the item in the script's slot.
uint16_t GiveItemID(const CGame& game, const char* arg) {
  if (IsWord(arg, "-REFID")) {
    const CItemObj* item = game.scriptObject.Item();
    return item && item->def ? item->def->refId : 0;
  }
  // Another argument that starts with a hyphen is taken for a misspelt option, so negative numbers
  // are refused here as well.
  if (arg && *arg == '-') {
    PrintLine("SCRIPT ERROR (GiveItem): Invalid ID %s", arg);
    return 0;
  }
  return uint16_t(ParseDecimal(arg));
}

// The quantity argument; a misspelt option gives nothing rather than goods.
int32_t GiveItemQuantity(const CGame& game, const CScriptLine& line) {
  if (line.GetArgCount() < 2) return 1;
  if (IsWord(line.GetArg(1), "-QSA")) return game.scriptAmount;
  if (IsOptionWord(line, 1)) {
    PrintLine("SCRIPT ERROR (GiveItem): Invalid quantity %s", line.GetArg(1));
    return 0;
  }
  return ArgInt(line, 1);
}

// A quantity and what the options do to it.
struct Quantity {
  CGame& game;
  int32_t quantity = 1;
  int tag = 0;
  bool total = false, show = false;
};

// Multiplies by the factor, where SellingPrice divides by it. With 10 and a factor of 1.25 this
// gives 13, and SellingPrice gives 8.
int BuyingPrice(OptionReader&, Quantity& q) {
  q.quantity = ApplyPriceFactor(q.quantity, q.game.GetPriceFactor(0), true);
  return kOptionGoOn;
}

int SellingPrice(OptionReader&, Quantity& q) {
  q.quantity = ApplyPriceFactor(q.quantity, q.game.GetPriceFactor(0), false);
  return kOptionGoOn;
}

int TimesAmount(OptionReader&, Quantity& q) {
  q.quantity = CappedProduct(q.quantity, q.game.scriptAmount);
  return kOptionGoOn;
}

// MODPRICE and -QMULT act as they are read, so their order matters: 3 at factor 1.5 and amount 10
// gives 5 and then 50, but 30 and then 45 the other way round. -TOTAL and -SHOW only set flags
// that are used once all options are read.
constexpr OptionRule<Quantity> kGiveItemRules[] = {
    Call("MODPRICE", BuyingPrice, 0),
    Call("-QMULT", TimesAmount, 0),
    Flag<&Quantity::total>("-TOTAL"),
    Flag<&Quantity::show>("-SHOW"),
};

int GiveItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "GiveItem");
  CGame& game = GameOf(host);
  const uint16_t id = GiveItemID(game, line.GetArg(0));
  Quantity given{game, GiveItemQuantity(game, line)};
  OptionReader reader("GiveItem", engine, line, 2);
  if (!reader.Read(kGiveItemRules, given, OtherOptions::kRefused)) return 0;
  int32_t quantity = given.quantity;
  const bool total = given.total, show = given.show;
  CItemObj* entry = game.GetInvItemObj(id);
  if (!entry)
    return ScriptCommandError(engine, "SCRIPT ERROR (GiveItem): Could not get item object %d", id);
  // -TOTAL turns the quantity into a target: with 7 held and 10 asked for, 3 are given; with 12
  // held the result is -2 and nothing happens.
  if (total) quantity = ToInt32(int64_t(quantity) - entry->count);
  if (quantity < 1) return 1;
  const int32_t over = game.OverMaxInvItem(entry, quantity);
  if (over > 0) {
    // What does not fit goes to the ground first, so a failure here comes before the inventory is
    // increased. Of 10 with 4 over, 4 are put down and 6 are carried.
    if (!game.CreateGroundItem(id, over))
      return ScriptCommandError(engine, "SCRIPT ERROR (GiveItem): Could not create ground item %s",
                                ItemName(*entry));
    quantity -= over;
  }
  if (quantity < 1) return 1;
  if (!game.ApplyIncInvItem(entry, quantity, 0, nullptr)) return 1;
  if (show) PrintLine("You gain: %s: %d", ItemName(*entry), quantity);
  return 1;
}

// ---- TakeItem and TakeItemEx

// The units taken when the stack holds them all; else short, and the jump when a tag is
// given. A quantity of 0 takes nothing and refills nothing; one below 0 is always short.
int TakeOrJump(CGame& game, CScriptEngine& engine, const char* command, CItemObj* entry,
               int32_t quantity, int tag, bool show) {
  if (quantity == 0 && entry) return 1;
  // All or nothing: with 4 held and 5 asked for, none are taken.
  if (quantity > 0 && entry && entry->count >= quantity) {
    TakeUnits(game, entry, quantity);
    if (show) PrintLine("You lose: %s: %d", ItemName(*entry), quantity);
    return 1;
  }
  // Without a tag, being short is no error: nothing is taken and the script goes on.
  return tag ? JumpToTagOrFail(engine, tag, command) : 1;
}

// Read by hand: one of them may follow the tag.
constexpr OptionWord kTakeItemWords[] = {{"OFFER", 0}, {"MODPRICE", 0}, {"-QMULT", 0}};

int TakeItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "TakeItem");
  CGame& game = GameOf(host);
  const auto id = uint16_t(ArgInt(line, 0));
  int32_t quantity = count > 1 ? ArgInt(line, 1) : 1;
  const int tag = ArgInt(line, 2);
  if (count > 3) {
    const char* option = line.GetArg(3);
    if (IsWord(option, "OFFER")) {
      const int32_t offered = TypedNumber();
      // A short offer jumps to the tag, but the command goes on: with 10 asked for and 4 offered,
      // the script continues at the tag and the 4 are still taken if held.
      if (offered < quantity && tag && !JumpToTagOrFail(engine, tag, "TakeItem")) return 0;
      quantity = offered;
    } else if (IsWord(option, "MODPRICE")) {
      // The same word works the other way in GiveItem: here the factor divides, there it
      // multiplies.
      quantity = ApplyPriceFactor(quantity, game.GetPriceFactor(0), false);
    } else if (IsWord(option, "-QMULT")) {
      quantity = CappedProduct(quantity, game.scriptAmount);
    } else {
      return ScriptInvalidOption(engine, "TakeItem", option);
    }
  }
  return TakeOrJump(game, engine, "TakeItem", HeldEntry(game, id), quantity, tag, false);
}

// The item of TakeItemEx: the slot's map item or inventory stack, or the character's stack.
CItemObj* TakeItemExEntry(const CGame& game, const char* arg) {
  if (IsWord(arg, "TARGET")) return game.scriptObject.Item();
  return HeldEntry(game, uint16_t(ParseDecimal(arg)));
}

// The stack TakeItemEx takes from, with its quantity.
struct Taken : Quantity {
  // May be null; -QMAX then leaves the quantity alone, and TakeOrJump treats the stack as short.
  CItemObj* entry;
};

// These act as they are read, so -QMAX -QSETSA stores the whole stack's count as the script
// amount, while -QSETSA -QMAX stores the quantity from before. Several handlers end in 1 after a
// comma, so that the assigned value, which may be 0, is not taken for the handler's result.
constexpr OptionRule<Taken> kTakeItemExRules[] = {
    Call<Taken>(
        "-Q", [](OptionReader& r, Taken& t) { return r.ReadNumber(&t.quantity); }, 1),
    Call<Taken>(
        "-TAG", [](OptionReader& r, Taken& t) { return r.ReadNumber(&t.tag); }, 1),
    Call<Taken>(
        "-SHOW", [](OptionReader&, Taken& t) { return t.show = true, 1; }, 0),
    Call<Taken>(
        "-MODPRICE", [](OptionReader& r, Taken& t) { return SellingPrice(r, t); }, 0),
    Call<Taken>(
        "-QMAX",
        [](OptionReader&, Taken& t) {
          if (t.entry) t.quantity = t.entry->count;
          return 1;
        },
        0),
    Call<Taken>(
        "-QSA", [](OptionReader&, Taken& t) { return t.quantity = t.game.scriptAmount, 1; }, 0),
    Call<Taken>(
        "-QSETSA", [](OptionReader&, Taken& t) { return t.game.scriptAmount = t.quantity, 1; }, 0),
    Call<Taken>(
        "-QMULTSA", [](OptionReader& r, Taken& t) { return TimesAmount(r, t); }, 0),
};

int TakeItemEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "TakeItemEx");
  CGame& game = GameOf(host);
  Taken taken{{game}, TakeItemExEntry(game, line.GetArg(0))};
  OptionReader reader("TakeItemEx", engine, line, 1);
  if (!reader.Read(kTakeItemExRules, taken, OtherOptions::kRefused)) return 0;
  return TakeOrJump(game, engine, "TakeItemEx", taken.entry, taken.quantity, taken.tag, taken.show);
}

// ---- Pay and PMessage

struct PayTexts {
  // A null text switches its message off. For partial this also drops the offer to pay a part,
  // since Pay then skips PayPartly.
  const char* credit = "You have already paid %d of %d.";
  const char* low = "You don't have that much (costs %d, you have %d).";
  const char* partial = "Pay %d now? ";
};

struct PayOptions {
  PayTexts texts;
  bool exact = false, multiply = false, checkOnly = false;
  int percent = 0;
};

// The text of an option: "NONE" switches it off, "$n" is a Def variable's value.
template <const char* PayTexts::*Text>
int PayText(OptionReader& r, PayOptions& o) {
  if (!r.Args().CheckCount(r.Word(), 1)) return ScriptErrorExit(r.Engine());
  const char* value = r.Engine().ResolveArg(r.Line(), ++r.Index());
  o.texts.*Text = IsWord(value, "NONE") ? nullptr : TextArg(value);
  return kOptionGoOn;
}

// A percentage of the low byte of its number.
template <class Options>
int ReadPercent(OptionReader& r, Options& o) {
  int percent = 0;
  if (!r.ReadNumber(&percent)) return kOptionFailed;
  // The cast wraps: 300 becomes 44 and -1 becomes 255.
  o.percent = uint8_t(percent);
  return kOptionGoOn;
}

// -BASIC clears all three texts when it is read, so a text option must come after it to survive.
// The flags and the percentage are used only after the last option, so their place does not
// matter.
constexpr OptionRule<PayOptions> kPayRules[] = {
    Call<PayOptions>(
        "-BASIC",
        [](OptionReader&, PayOptions& o) {
          o.texts = {nullptr, nullptr, nullptr};
          return int(kOptionGoOn);
        },
        0),
    Flag<&PayOptions::exact>("-EXACT"),
    Flag<&PayOptions::multiply>("-QMULT"),
    Call("-PMP", ReadPercent<PayOptions>, 1),
    Call("-MCREDIT", PayText<&PayTexts::credit>, 1),
    Call("-MLOW", PayText<&PayTexts::low>, 1),
    Call("-MPARTIAL", PayText<&PayTexts::partial>, 1),
    Flag<&PayOptions::checkOnly>("-CHECKONLY"),
};

// What the credit can still take of the money, moved onto it after the player agrees.
void PayPartly(CGame& game, const char* question, CItemObj* currency) {
  CCreatureObj* merchant = game.scriptCreature;
  PrintNoNewLine("%s", FormatDataText(question, {currency->count}).c_str());
  if (!GetYesNo()) return;
  // Pay comes here only when money and credit together fall short, so moving all the money cannot
  // exceed the price, and the credit field is the one other limit. With a credit of 32000 and 1000
  // held, 767 are moved.
  const int32_t moved = std::min<int32_t>(currency->count, kMaxCredit - merchant->credit);
  if (moved <= 0) return;
  merchant->credit = int16_t(merchant->credit + moved);
  game.ApplyDecInvItem(currency, moved);
}

int Pay(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Pay");
  CGame& game = GameOf(host);
  int64_t cost = ArgInt(line, 0);
  const char* tag = count > 1 ? line.GetArg(1) : nullptr;
  PayOptions options;
  OptionReader reader("Pay", engine, line, 2);
  if (!reader.Read(kPayRules, options, OtherOptions::kRefused)) return 0;
  const PayTexts& texts = options.texts;
  const bool exact = options.exact, multiply = options.multiply, checkOnly = options.checkOnly;
  const int percent = options.percent;
  CItemObj* currency = Currency(game);
  const int32_t money = currency ? currency->count : 0;
  CCreatureObj* merchant = game.scriptCreature;
  const int32_t credit = merchant && merchant->credit > 0 ? merchant->credit : 0;
  // The price is rounded for one piece and multiplied afterwards, wherever -QMULT stands. A cost
  // of 5 at factor 2 rounds to 3, so an amount of 3 costs 9, not the 8 that rounding the total
  // would give.
  if (!exact) cost = ApplyPriceFactor(cost, game.GetPriceFactor(percent), false);
  if (multiply) cost = CappedProduct(cost, game.scriptAmount);
  // A price below nothing would pay the party.
  cost = std::max<int64_t>(cost, 0);
  if (texts.credit && credit)
    PrintLine("%s", FormatDataText(texts.credit, {credit, int(cost)}).c_str());
  if (int64_t(money) + credit < cost) {
    if (texts.low)
      PrintLine("%s",
                FormatDataText(texts.low, {int(cost), ToInt32(int64_t(money) + credit)}).c_str());
    if (texts.partial && merchant && money > 0) PayPartly(game, texts.partial, currency);
    // The jump is taken whether or not a part was paid, since the full price is still open.
    if (tag && !engine.GotoTag(tag))
      return ScriptCommandError(engine, "SCRIPT ERROR (Pay): Invalid tag %s", tag);
    return 1;
  }
  if (checkOnly || cost == 0) return 1;
  // The credit pays first and keeps what is left: 50 against a cost of 30 leaves 20. The cost is
  // above 0 here, so a credit that covers it also means that the merchant exists.
  if (credit >= cost) {
    merchant->credit = int16_t(credit - cost);
    return 1;
  }
  if (merchant && merchant->credit > 0) merchant->credit = 0;
  // A credit of 20 against a cost of 50 leaves 30 to take. The credit alone fell short and the two
  // together suffice, so there is money here and currency is not null.
  game.ApplyDecInvItem(currency, int32_t(cost - credit));
  return 1;
}

// PMessage's texts are printed as they come; its prices follow the options before them.
struct PriceText {
  CGame& game;
  bool sell = false, exact = false, multiply = false;
  int percent = 0;
};

int PrintPrice(OptionReader& r, PriceText& p) {
  int cost = 0;
  if (!r.ReadNumber(&cost)) return kOptionFailed;
  if (cost < 1)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (PMessage -PRICE): Invalid cost %d", cost);
  // Uses the options read so far, so one line can print several prices: without -EXACT, a price
  // before -SELL is multiplied by the factor and one after it is divided.
  int32_t price = p.exact ? cost : ApplyPriceFactor(cost, p.game.GetPriceFactor(p.percent), p.sell);
  if (p.multiply) price = CappedProduct(price, p.game.scriptAmount);
  PrintNoNewLine("%d", price);
  return kOptionGoOn;
}

// Output appears while the arguments are read, so text before a faulty option is already printed
// when the command fails.
constexpr OptionRule<PriceText> kPMessageRules[] = {
    Call<PriceText>(
        "-NL", [](OptionReader&, PriceText&) { return PrintNewLine(), 1; }, 0),
    Call("-PRICE", PrintPrice, 1),
    Flag<&PriceText::sell>("-SELL"),
    Flag<&PriceText::exact>("-EXACT"),
    Flag<&PriceText::multiply>("-QMULT"),
    Call("-PMP", ReadPercent<PriceText>, 1),
    Plain<PriceText>([](OptionReader& r, PriceText&) {
      // Passed through %s, so a percent sign in the script's text prints as itself.
      PrintNoNewLine("%s", TextArg(r.Word()));
      return int(kOptionGoOn);
    }),
};

int PMessage(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "PMessage");
  PriceText text{GameOf(host)};
  OptionReader reader("PMessage", engine, line, 0);
  return reader.Read(kPMessageRules, text, OtherOptions::kRefused);
}

// ---- the checks

int CheckItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckItem");
  const CGame& game = GameOf(host);
  const CItemObj* entry = HeldEntry(game, uint16_t(ArgInt(line, 0)));
  if (!entry || entry->count < ArgInt(line, 1)) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 2), "CheckItem");
}

// Read by hand: one of them may come first.
constexpr OptionWord kCCheckItemWords[] = {{"-QUANTITY", 0}, {"-CHARGES", 0}};

int CCheckItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CCheckItem");
  const CGame& game = GameOf(host);
  int i = 0;
  bool charges = false;
  if (IsWord(line.GetArg(0), "-QUANTITY") || IsWord(line.GetArg(0), "-CHARGES")) {
    charges = IsWord(line.GetArg(0), "-CHARGES");
    if (count < 4) return ScriptUnderrun(engine, "CCheckItem");
    i = 1;
  }
  const char* itemArg = TextArg(line.GetArg(i));
  const CItemObj* entry = nullptr;
  // An argument that begins with the digit 0 selects the item in the script's slot, so an ID must
  // not be written with leading zeros.
  if (*itemArg == '0') {
    entry = game.scriptObject.Item();
  } else {
    const int id = ParseDecimal(itemArg);
    if (!id)
      return ScriptCommandError(engine, "SCRIPT ERROR (CCheckItem): Invalid argument %s", itemArg);
    entry = HeldEntry(game, uint16_t(id));
  }
  // No stack counts as 0, so a condition such as < 1 holds and the jump is taken when the item is
  // missing.
  const int32_t actual = entry ? (charges ? entry->charges : entry->count) : 0;
  // Four arguments from the item on mean that a condition is given; three mean >=. For -CHARGES 12
  // < 5 30 the count is 5 and i is 1, so the condition is argument 2, the value 3 and the tag 4,
  // counted from 0.
  const char* condition = count >= 4 + i ? line.GetArg(++i) : ">=";
  const int32_t value = ArgInt(line, ++i);
  const int holds = Holds(actual, condition, value);
  if (holds < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (CCheckItem): Unknown condition: %s",
                              condition);
  return holds ? JumpToTagOrFail(engine, ArgInt(line, ++i), "CCheckItem") : 1;
}

// ---- stored values

int AccumOfferItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "AccumOfferItem");
  CGame& game = GameOf(host);
  const int32_t offered = TypedNumber();
  CItemObj* entry = HeldEntry(game, uint16_t(ArgInt(line, 0)));
  // An offer below 1, or above what is held, takes nothing and jumps.
  if (offered < 1 || !entry || entry->count < offered)
    return JumpToTagOrFail(engine, ArgInt(line, 2), "AccumOfferItem");
  // The flag is read first, so that a bad position keeps the goods.
  int32_t value = 0;
  if (!GetStoredValue(game, ArgInt(line, 1), &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (AccumOfferItem): Could not get flag");
  TakeUnits(game, entry, offered);
  return AddToStoredValue(game, engine, "AccumOfferItem", ArgInt(line, 1), offered);
}

int CheckStoredValue(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckStoredValue");
  const CGame& game = GameOf(host);
  int32_t value = 0;
  if (!GetStoredValue(game, ArgInt(line, 0), &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckStoredValue): Could not get flag");
  const char* condition = TextArg(line.GetArg(1));
  const int holds = Holds(value, condition, ArgInt(line, 2));
  // The negative result must be caught first, because the return below would take it for true.
  if (holds < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckStoredValue): Unknown condition: %s",
                              condition);
  return holds ? JumpToTagOrFail(engine, ArgInt(line, 3), "CheckStoredValue") : 1;
}

int AdjustStoredValue(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "AdjustStoredValue");
  // A negative amount subtracts, and the result stops at the lowest 32-bit value.
  return AddToStoredValue(GameOf(host), engine, "AdjustStoredValue", ArgInt(line, 0),
                          ArgInt(line, 1));
}

int Treasure(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Treasure");
  CGame& game = GameOf(host);
  game.GiveTreasure(uint16_t(ArgInt(line, 0)), nullptr, 0, nullptr);
  game.DisplaySideBar();
  return 1;
}

// Word lists built from the rules follow them by themselves. TakeItem and CCheckItem read their
// options by hand, so a new word there must be added both to the list and to the function.
constexpr ScriptCommandEntry kItemCommands[] = {
    {111, GiveItem, kOptionWordsOf<kGiveItemRules>},
    {112, TakeItem, kTakeItemWords},
    {113, TakeItemEx, kOptionWordsOf<kTakeItemExRules>},
    {114, Pay, kOptionWordsOf<kPayRules>},
    {115, PMessage, kOptionWordsOf<kPMessageRules>},
    {116, CheckItem},
    {117, CCheckItem, kCCheckItemWords},
    {118, AccumOfferItem},
    {119, CheckStoredValue},
    {120, AdjustStoredValue},
    {121, Treasure},
};

}  // namespace

std::span<const ScriptCommandEntry> ItemCommands() { return kItemCommands; }

int32_t ApplyPriceFactor(int64_t value, float factor, bool divide) {
  // Adding 0.5 before the cut rounds to the nearest: 15 divided by 2 gives 7.5, then 8.
  const double modified = (divide ? double(value) / factor : double(value) * factor) + 0.5;
  // 0 divided by a factor of 0 is not a number. It must be caught here, since clamp would let it
  // through and the cast would be undefined. Another value divided by 0 is infinite and is held at
  // the int limits.
  if (std::isnan(modified)) return 0;
  return int32_t(std::trunc(std::clamp(modified, double(INT_MIN), double(INT_MAX))));
}

// 100000 times 100000 gives 2147483647 instead of wrapping. Callers must keep both factors within
// 32 bits, or the product itself could overflow before it is clamped.
int32_t CappedProduct(int64_t a, int64_t b) {
  // Within 64 bits: both factors come from 32-bit values.
  return ToInt32(a * b);
}
