/*
 * Runs one script command that shows the player a numbered menu of records and acts on the one
 * picked. A record is a run of arguments on the command's own line; -FIELDS says how long it is
 * and which places hold the item, price, quantity and tag. Options take effect in line order, so
 * -FIELDS and -BUYPRICE must stand before the -MENU they shape, and the options that use the
 * choice after it. These share chosen_, which -MENU sets. When the options end without a failure
 * and chosen_ is still -1, Run jumps to the -ITAG tag if one was given.
 */
#include "commands/InventorySelectCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "commands/CellArgs.h"
#include "commands/CommandArgs.h"
#include "commands/OptionLine.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

constexpr int kChoiceLimit = 8;

// Where each meaningful field lies within a record; -1 where "-FIELDS" named none. Without
// "-FIELDS" a record is one argument with no meaningful field.
struct Fields {
  int id = -1, price = -1, quantity = -1, tag = -1;
  // Arguments per record. Menu divides by this, so it must not be 0.
  int count = 1;
};

// An option's outcome: go on, the error exit taken, or the option processing over (the end
// step runs); Refused ends the command with failure and no error line.
namespace Step {
constexpr int Next = kOptionGoOn, Failed = kOptionFailed, Stop = kOptionStop,
              Refused = kOptionFailed;
}

class Selection : OptionLine {
 public:
  Selection(CGame& game, CScriptEngine& engine, CScriptLine& line)
      : OptionLine("InventorySelect", game, engine, line) {}

  int Run();

  // The size must follow the table below when a rule is added. The table is a static member so
  // that its handlers can reach the private members.
  static const OptionRule<Selection> kRules[7];

 private:
  int NameFields();
  int Menu();
  int Sell();
  int SetArgCommand();
  int GotoTag();

  int Field(int record, int field) const { return ArgInt(line_, record + field); }
  // A record's units: its QUANTITY when 1 or more, else 1.
  int Quantity(int record) const {
    return fields_.quantity < 0 ? 1 : std::max(1, Field(record, fields_.quantity));
  }
  bool Listed(int record) const;
  // A record's price for one unit as the menu shows it and the sale pays it.
  int Price(int record, bool buying) const;
  std::string MenuLine(int number, const char* format, int record) const;
  int Error(const char* option, const char* message);

  Fields fields_;
  // Changes only the price the menu shows; Sell asks for the selling price whatever this says.
  bool buyPrice_ = false;
  bool hasEndTag_ = false;
  int endTag_ = 0;
  int chosen_ = -1;  // the chosen record's first argument
};

CGInventory* Inventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

// With an ID field, the active character must hold at least one full unit: 4 held are too few for
// a record with a quantity of 5. With no active character such a record stays off the menu.
bool Selection::Listed(int record) const {
  if (fields_.id < 0) return true;
  const CGInventory* inventory = Inventory(game_);
  const CItemObj* entry =
      inventory ? inventory->GetItemObj(uint16_t(Field(record, fields_.id))) : nullptr;
  return entry && entry->count >= Quantity(record);
}

int Selection::Price(int record, bool buying) const {
  const double factor = game_.GetPriceFactor(0);
  const double price = double(Field(record, fields_.price));
  // Buying multiplies by the factor and selling divides by it; the added 0.5 makes the cut to int
  // round to the nearest. A price of 10 at factor 1.25 is 13 to buy (12.5 + 0.5) and 8 to sell (8
  // + 0.5, cut).
  const double shown = (buying ? price * factor : price / factor) + 0.5;
  // A zero factor gives no finite price; the int range holds every other.
  if (std::isnan(shown) || shown < 1) return 1;
  if (shown >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(shown);
}

// The format with its "$" words replaced; a "$" word that names no defined field is dropped.
// The line grows as long as it needs, and nothing of the script's text is a format.
std::string Selection::MenuLine(int number, const char* format, int record) const {
  std::string text = std::to_string(number) + ": ";
  for (const char* p = format; *p;) {
    if (*p != '$') {
      text += *p++;
      continue;
    }
    // A word runs over letters, digits and underscores, so $ITEMS is dropped as unknown, not read
    // as ITEM followed by an S. A lone $ gives an empty word and vanishes too.
    const char* word = ++p;
    while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
    const std::string name(word, p);
    if (name == "ITEM" && fields_.id >= 0) {
      const CGInventory* inventory = Inventory(game_);
      const CItemObj* entry =
          inventory ? inventory->GetItemObj(uint16_t(Field(record, fields_.id))) : nullptr;
      if (entry && entry->def && entry->def->name.Get()) text += entry->def->name.Get();
    } else if (name == "PRICE" && fields_.price >= 0) {
      text += std::to_string(Price(record, buyPrice_));
    } else if (name == "QUANTITY") {
      text += std::to_string(Quantity(record));
    }
  }
  return text;
}

int Selection::Error(const char* option, const char* message) {
  if (option)
    ScriptCommandError(engine_, "SCRIPT ERROR (InventorySelect %s): %s", option, message);
  else
    ScriptCommandError(engine_, "SCRIPT ERROR (InventorySelect): %s", message);
  return Step::Failed;
}

int Selection::NameFields() {
  fields_ = Fields();
  fields_.count = 0;
  while (i_ + 1 < count_ && !IsOptionArg(line_, i_ + 1)) {
    const char* name = line_.GetArg(++i_);
    // Unknown names count as well, because they still take up a place in the record: ID NOTE PRICE
    // gives id 0, price 2 and a count of 3.
    const int at = fields_.count++;
    if (IsWord(name, "ID"))
      fields_.id = at;
    else if (IsWord(name, "PRICE"))
      fields_.price = at;
    else if (IsWord(name, "QUANTITY"))
      fields_.quantity = at;
    else if (IsWord(name, "TAG"))
      fields_.tag = at;
  }
  if (!fields_.count) {
    fields_ = Fields();
    return Error("-FIELDS", "Argument underrun");
  }
  return Step::Next;
}

int Selection::Menu() {
  if (i_ + 3 >= count_) return Error("-MENU", "Argument underrun");
  const char* format = TextArg(line_.GetArg(++i_));
  const char* prompt = TextArg(line_.GetArg(++i_));
  const int first = i_ + 1;
  int end = first;
  while (end < count_ && !IsOptionArg(line_, end)) ++end;
  // Records must be whole: with 3 fields, 7 arguments leave 1 over and are refused before anything
  // is printed.
  if ((end - first) % fields_.count) return Error("-MENU", "Missing fields");
  i_ = end - 1;
  int listed = 0;
  for (int record = first; record < end; record += fields_.count) {
    if (Listed(record)) PrintStringLine(MenuLine(++listed, format, record).c_str());
  }
  if (!listed) {
    PrintLine("(none)");
    return Step::Stop;
  }
  PrintNoNewLine("%s", prompt);
  const int choice = ParseDecimal(GetString(kChoiceLimit));
  if (choice < 1 || choice > listed) return Step::Stop;
  int seen = 0;
  for (int record = first; record < end; record += fields_.count) {
    // The same filter is counted again to turn the menu number into a record. With records at 5, 8
    // and 11 and the middle one unlisted, choice 2 gives 11.
    if (Listed(record) && ++seen == choice) chosen_ = record;
  }
  return Step::Next;
}

int Selection::Sell() {
  if (chosen_ < 0) return Error("-SELL", "Result arg not set");
  if (fields_.id < 0) return Error("-SELL", "ID field not set");
  if (fields_.price < 0) return Error("-SELL", "Price field not set");
  const int unit = Quantity(chosen_);
  const int id = Field(chosen_, fields_.id);
  const CGInventory* inventory = Inventory(game_);
  CItemObj* entry = inventory ? inventory->GetItemObj(uint16_t(id)) : nullptr;
  if (!entry) {
    ScriptCommandError(
        engine_, "SCRIPT ERROR (InventorySelect -SELL): Failed to get item object for ID %d", id);
    return Step::Failed;
  }
  if (entry->count < unit) {
    ScriptCommandError(
        engine_,
        "SCRIPT ERROR (InventorySelect -SELL): Low quantity (%d of %d) for item with ID %d",
        entry->count, unit, id);
    return Step::Failed;
  }
  // Pieces that do not fill a unit are not for sale: 17 held at 5 to the unit make 3 batches, and
  // 2 stay. With a single batch the player is not asked how many.
  const int batches = entry->count / unit;
  int sold = 1;
  if (batches >= 2) {
    PrintNoNewLine("How many (you have %d)? ", batches);
    int16_t answer = 0;
    if (!GetShort(&answer) || answer < 1 || answer > batches) {
      // Forgetting the choice makes Run treat a bad answer like no choice, so the -ITAG jump is
      // taken.
      chosen_ = -1;
      return Step::Stop;
    }
    sold = answer;
  }
  // Checked only when all batches go; a smaller sale leaves at least one full batch in the stack.
  if (sold == batches && IsInvItemInUse(entry, game_.activeChar.get())) {
    PrintLine("In use!  You may not sell this item.");
    return Step::Refused;
  }
  if (!game_.ApplyDecInvItem(entry, int32_t(int64_t(unit) * sold))) return Step::Stop;
  // The price is for one batch, not for one piece: 3 batches at 8 pay 24. The total is capped at
  // the largest 32-bit value.
  const int64_t payment =
      std::min<int64_t>(int64_t(Price(chosen_, false)) * sold, std::numeric_limits<int32_t>::max());
  return game_.GiveItemByGID(kItemTypeCurrency, int32_t(payment)) ? Step::Next : Step::Stop;
}

int Selection::SetArgCommand() {
  if (chosen_ < 0) return Error("-SETARGCOMMAND", "Result arg not set");
  // Held only while this run lasts: its end clears the slot.
  game_.scriptObject.SetScriptLine(&line_);
  // The slot holds a pointer to this line, and the number is the index where the record begins, so
  // both are needed to find its fields.
  game_.scriptNumber = chosen_;
  return Step::Next;
}

int Selection::GotoTag() {
  if (chosen_ < 0) return Error("-GOTOTAG", "Result arg not set");
  if (fields_.tag < 0) return Error("-GOTOTAG", "Tag field not set");
  // A jump made here stands: chosen_ is set, so Run does not follow it with the -ITAG jump.
  return JumpToTagOrFail(engine_, Field(chosen_, fields_.tag), "InventorySelect -GOTOTAG")
             ? Step::Next
             : Step::Failed;
}

constexpr OptionRule<Selection> Selection::kRules[] = {
    Call<Selection>("-FIELDS", [](OptionReader&, Selection& s) { return s.NameFields(); }),
    Call<Selection>(
        "-ITAG",
        [](OptionReader& r, Selection& s) {
          if (!r.ReadNumber(&s.endTag_)) return Step::Failed;
          s.hasEndTag_ = true;
          return Step::Next;
        },
        1),
    Flag<&Selection::buyPrice_>("-BUYPRICE"),
    Call<Selection>("-MENU", [](OptionReader&, Selection& s) { return s.Menu(); }),
    Call<Selection>(
        "-SELL", [](OptionReader&, Selection& s) { return s.Sell(); }, 0),
    Call<Selection>(
        "-SETARGCOMMAND", [](OptionReader&, Selection& s) { return s.SetArgCommand(); }, 0),
    Call<Selection>(
        "-GOTOTAG", [](OptionReader&, Selection& s) { return s.GotoTag(); }, 0),
};

int Selection::Run() {
  if (count_ < 1) return ScriptUnderrun(engine_, "InventorySelect");
  // A failed option ends the command before the end step, so the -ITAG jump is not taken after an
  // error.
  if (!reader_.Read(kRules, *this, OtherOptions::kRefused)) return 0;
  if (hasEndTag_ && chosen_ < 0) return JumpToTagOrFail(engine_, endTag_, "InventorySelect");
  return 1;
}

int InventorySelect(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  return Selection(GameOf(host), engine, line).Run();
}

constexpr ScriptCommandEntry kInventorySelectCommands[] = {
    {scmd::kInventorySelect, InventorySelect, kOptionWordsOf<Selection::kRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> InventorySelectCommands() { return kInventorySelectCommands; }
