/*
 * Handlers that load, choose and sell the cargo of a vehicle at the party's position. SelectCargo
 * lets the player pick an entry and leaves the vehicle in scriptObject, with the position, item
 * and amount in game fields; SellSelectedCargo depends on those, checks them against the hold as
 * it is now, then takes payment before removing units. GiveCargo stands apart and uses no
 * selection. Refusals by the player lead to a script tag, while bad arguments end in the error
 * exit.
 */
#include "commands/CargoCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "commands/CellArgs.h"
#include "commands/CommandArgs.h"
#include "commands/ItemCommands.h"
#include "commands/OptionTable.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/IContainer.h"
#include "data/maps/MapObjects.h"
#include "framework/DataFormat.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/items/Containers.h"
#include "world/vehicles/VehicleLists.h"

namespace {

// Vehicles with a cargo hold.
constexpr int kCargoVehicles = 2;

// The result may be null. GiveCargo then jumps to its tag, while SelectCargo simply lets the
// script go on.
CVehicleObj* ChooseVehicle(CGame& game) {
  return SelectMapVehicle(game.vehicles.get(), kCargoVehicles, game.pcX, game.pcY);
}

int32_t CargoCapacity(const CVehicleObj& vehicle) {
  return vehicle.def ? vehicle.def->cargoCapacity : 0;
}

struct CargoGift {
  const CGame& game;
  int32_t quantity;
};

// Each -QMULT multiplies by the script's amount once more.
constexpr OptionRule<CargoGift> kGiveCargoRules[] = {
    Call<CargoGift>(
        "-QMULT",
        [](OptionReader&, CargoGift& g) {
          // A quantity of 5 with a script amount of 3 becomes 15 after one -QMULT and 45 after
          // two, as long as the product stays under the cap.
          g.quantity = CappedProduct(g.quantity, g.game.scriptAmount);
          return int(kOptionGoOn);
        },
        0),
};

int GiveCargo(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "GiveCargo");
  CGame& game = GameOf(host);
  const auto id = uint16_t(ArgInt(line, 0));
  CargoGift given{game, ArgInt(line, 1)};
  const int tag = ArgInt(line, 2);
  OptionReader reader("GiveCargo", engine, line, 3);
  if (!reader.Read(kGiveCargoRules, given, OtherOptions::kRefused)) return 0;
  const int32_t quantity = given.quantity;
  CVehicleObj* vehicle = ChooseVehicle(game);
  if (!vehicle) return JumpToTagOrFail(engine, tag, "GiveCargo");
  // The leading colons reach the global function; without them the name would find this handler
  // first. Answer 1 means done, 2 takes the script's tag, and anything else is an error.
  switch (::GiveCargo(game, vehicle, id, quantity)) {
    case 1:
      return 1;
    case 2:
      return JumpToTagOrFail(engine, tag, "GiveCargo");
  }
  return ScriptErrorExit(engine);
}

// The cargo entry typed after the list; null for none.
CItemObj* ChooseCargoEntry(CGame& game, const CIContainer& cargo, int* position) {
  // Auto pause is off while the list and the question are printed, and must be restored before
  // returning to the script.
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("0: None");
  cargo.List();
  PrintNoNewLine("Which? ");
  game.RestoreAutoPause();
  *position = 0;
  // The player types positions from 1 while the list counts from 0, so 3 fetches index 2. Typing
  // 0, a failed read or a hold without contents means no choice.
  if (!GetInt(position) || *position < 1 || !cargo.contents) return nullptr;
  return cargo.contents->GetAt(*position - 1);
}

int SelectCargo(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "SelectCargo");
  CGame& game = GameOf(host);
  CVehicleObj* vehicle = ChooseVehicle(game);
  if (!vehicle || !vehicle->cargo) return 1;
  int position = 0;
  const CItemObj* entry = ChooseCargoEntry(game, *vehicle->cargo, &position);
  if (!entry) return 1;
  // The arguments are pairs of item and tag, tried in order, and item 0 matches any entry. With
  // 12, 1, 0, 2 an entry of item 12 jumps to tag 1 and every other entry to tag 2. A last argument
  // without a partner is ignored.
  for (int i = 0; i + 1 < count; i += 2) {
    const int item = ArgInt(line, i);
    if (item && item != entry->defId) continue;
    // These four values form the selection that SellSelectedCargo reads, so they are set together,
    // and only when a pair matches; otherwise an earlier selection stays.
    game.scriptAmount = entry->count;
    game.scriptObject.SetVehicle(vehicle);
    game.scriptNumber = position;
    game.scriptCargoItem = entry->defId;
    return JumpToTagOrFail(engine, ArgInt(line, i + 1), "SelectCargo");
  }
  return 1;
}

struct SaleTerms {
  bool exact = false;
  int percent = 0;
  // A prompt is filled with unit price, quantity and total in that order, and text given by
  // -MPROMPT receives the same three values.
  const char* prompt = "One of those is worth %d, so for %d that is %d.  Sell? ";
};

constexpr OptionRule<SaleTerms> kSaleRules[] = {
    Flag<&SaleTerms::exact>("-EXACT"),
    Call<SaleTerms>(
        "-PMP",
        [](OptionReader& r, SaleTerms& t) {
          int percent = 0;
          if (!r.ReadNumber(&percent)) return int(kOptionFailed);
          t.percent = uint8_t(percent);
          return int(kOptionGoOn);
        },
        1),
    // The prompt may be a Def variable's value.
    Call<SaleTerms>(
        "-MPROMPT",
        [](OptionReader& r, SaleTerms& t) {
          if (!r.Args().CheckCount("-MPROMPT", 1)) return ScriptErrorExit(r.Engine());
          // The index moves on to the option's argument before it is resolved, so the reader does
          // not take the prompt for another option.
          t.prompt = TextArg(r.Engine().ResolveArg(r.Line(), ++r.Index()));
          return int(kOptionGoOn);
        },
        1),
};

// The options from argument 3 on; 0 after the error exit.
int ReadSaleTerms(CScriptEngine& engine, const CScriptLine& line, SaleTerms* terms) {
  OptionReader reader("SellSelectedCargo", engine, line, 2);
  return reader.Read(kSaleRules, *terms, OtherOptions::kRefused);
}

// The units to sell: all of them when there is one, else as many as typed; 0 for none.
int32_t AskQuantity(int32_t held) {
  // One unit is sold without asking how many.
  if (held <= 1) return held;
  PrintNoNewLine("How many (you have %d)? ", held);
  const char* answer = GetString(kInputLimit);
  // An empty answer counts as 0, which the caller treats as declining the sale.
  const int32_t n = answer && *answer ? ParseDecimal(answer) : 0;
  if (n < 1) return 0;
  if (n > held) {
    PrintLine("You don't have that many!");
    return 0;
  }
  return n;
}

// The sold units out of the hold, after the payment.
void TakeSoldUnits(CGame& game, CIContainer& cargo, const CVehicleObj& vehicle, CItemObj* entry,
                   int position, int32_t quantity) {
  const int32_t capacity = CargoCapacity(vehicle);
  // Selling part of an entry lowers its count and keeps it in the hold; selling all of it takes
  // the entry out.
  if (quantity < entry->count) {
    if (!cargo.DecItem(entry, quantity, capacity))
      PrintLine("SCRIPT ERROR (SellSelectedCargo): Could not decrement quantity of item %d",
                position);
    return;
  }
  // Remove hands the entry over and it is destroyed when this function returns, so the script's
  // references to it must be dropped before then.
  std::unique_ptr<CItemObj> sold(cargo.Remove(position - 1, capacity));
  if (!sold) {
    PrintLine("SCRIPT ERROR (SellSelectedCargo): Could not remove item %d", position);
    return;
  }
  game.DropScriptReferences(sold.get());
}

// Argument 0 is the price, argument 1 the tag for a declined sale, and the options follow.
// Declining leaves the selection in place, so the script may offer the sale again.
int SellSelectedCargo(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "SellSelectedCargo");
  CGame& game = GameOf(host);
  static constexpr const char* kNoSelection =
      "SCRIPT ERROR (SellSelectedCargo): SelectCargo has not been run";
  // The slot holds one thing at a time, so a walk started after SelectCargo replaces the vehicle
  // and the command is refused.
  CVehicleObj* vehicle = game.scriptObject.Vehicle();
  const int position = game.scriptNumber;
  if (!vehicle || position < 1) return ScriptCommandError(engine, "%s", kNoSelection);
  SaleTerms terms;
  if (!ReadSaleTerms(engine, line, &terms)) return 0;
  // The selection may have gone stale: the entry must still hold the item chosen, and no more
  // units are sold than it holds now.
  CIContainer* cargo = vehicle->cargo.get();
  CItemObj* entry = cargo && cargo->contents ? cargo->contents->GetAt(position - 1) : nullptr;
  if (cargo && (!entry || entry->defId != game.scriptCargoItem))
    return ScriptCommandError(engine, "%s", kNoSelection);
  // If 10 units were selected and the entry now holds 6, at most 6 are offered.
  const int32_t held = entry ? std::min(game.scriptAmount, entry->count) : game.scriptAmount;
  if (held < 1) return ScriptCommandError(engine, "%s", kNoSelection);
  const int tag = ArgInt(line, 1);
  const int32_t quantity = AskQuantity(held);
  if (!quantity) return JumpToTagOrFail(engine, tag, "SellSelectedCargo");
  // With -EXACT the price argument is used as it stands; otherwise it is adjusted by the game's
  // price factor for the -PMP percentage, which is 0 when not given.
  const int32_t unitPrice =
      terms.exact ? ArgInt(line, 0)
                  : ApplyPriceFactor(ArgInt(line, 0), game.GetPriceFactor(terms.percent), true);
  const int32_t total = CappedProduct(quantity, unitPrice);
  PrintNoNewLine("%s", FormatDataText(terms.prompt, {unitPrice, quantity, total}).c_str());
  if (!GetYesNo()) return JumpToTagOrFail(engine, tag, "SellSelectedCargo");
  if (!cargo) {
    PrintLine("SCRIPT ERROR (SellSelectedCargo): Invalid container object");
    return 1;
  }
  // Payment comes first, so if it fails the cargo is still whole and the selection is kept.
  if (!game.GiveItemByGID(kItemTypeCurrency, total)) {
    PrintLine("SCRIPT ERROR (SellSelectedCargo): Could not give payment");
    return 1;
  }
  TakeSoldUnits(game, *cargo, *vehicle, entry, position, quantity);
  // Clearing the selection makes a second sale need a new SelectCargo.
  game.scriptObject.Clear();
  game.scriptNumber = 0;
  return 1;
}

constexpr ScriptCommandEntry kCargoCommands[] = {
    {133, GiveCargo, kOptionWordsOf<kGiveCargoRules>},
    {134, SelectCargo},
    {135, SellSelectedCargo, kOptionWordsOf<kSaleRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> CargoCommands() { return kCargoCommands; }
