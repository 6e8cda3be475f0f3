/*
 * Runs four script commands that give, test and store single game values. Each handler first
 * checks how many arguments the line holds, then matches the first word against its known keywords
 * and works on the active character, the current map or the game object itself. A handler returns
 * 1 to let the script go on and 0 once an error exit has been taken, and helpers pass that 0
 * straight up. Check and CheckVehicle also move the script to a tag when a test succeeds. The
 * table at the end ties each handler to its command and to the option words it reads.
 */
#include "commands/GiveCheckSetCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/rules/CSpells.h"
#include "display/TileSet.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// Sums the fields hold in 16 bits stop at its ends instead of wrapping.
int16_t Saturated16(int64_t value) {
  // Clamping comes before the narrowing cast: 32760 + 100 becomes 32767, where a bare cast would
  // give -32676.
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The six conditions on signed values; -1 for another word.
int Holds(int32_t actual, const char* condition, int32_t value) {
  return CompareByOp(actual, condition, value, value);
}

// Each -SHOW prints the gain once more.
constexpr OptionRule<const int32_t> kGiveXPRules[] = {
    Call<const int32_t>(
        "-SHOW",
        [](OptionReader&, const int32_t& amount) {
          PrintLine("You gain %d XP", amount);
          return int(kOptionGoOn);
        },
        0),
};

// Options start at argument 2, after "XP" and the amount. They are read before the XP is applied,
// so a refused option returns 0 with nothing awarded.
int GiveXP(CGame& game, CScriptEngine& engine, const CScriptLine& line, const int32_t amount) {
  OptionReader reader("Give XP", engine, line, 2);
  if (!reader.Read(kGiveXPRules, amount, OtherOptions::kRefused)) return 0;
  game.ApplyPartyXP(amount);
  // Refreshed after the award so that the side bar shows the new total. The party may be without
  // an active character.
  if (game.activeChar) game.UpdateSBField(3, game.activeChar->xp);
  return 1;
}

int Give(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "Give");
  const char* type = line.GetArg(0);
  const int32_t amount = ArgInt(line, 1);
  if (IsWord(type, "XP")) return GiveXP(game, engine, line, amount);
  if (IsWord(type, "REP")) {
    // Without a current map the gain is dropped and the script goes on. The sum is made in 64 bits
    // so that it cannot overflow before it is clamped.
    if (game.curMapData)
      game.curMapData->PCREP = Saturated16(int64_t(game.curMapData->PCREP) + amount);
    return 1;
  }
  static const char* const kAttributes[] = {"STR", "AGI", "STA", "INT", "WIS", "CHA"};
  // The position in kAttributes is the code handed to AdjustAttrib, so the order of the words
  // matters: "STA" is code 2.
  for (int code = 0; code < 6; ++code) {
    if (!IsWord(type, kAttributes[code])) continue;
    return game.AdjustAttrib(code, amount) ? 1 : ScriptErrorExit(engine);
  }
  return ScriptCommandError(engine, "SCRIPT ERROR (Give): Unknown type: %s", type ? type : "");
}

// The value a Check type names; 0 and an error exit already taken when it cannot be read.
int CheckedValue(CGame& game, CScriptEngine& engine, const CScriptLine& line, int32_t* actual) {
  // A missing character, map or creature reads as 0 and is no error, so a test for equality with 0
  // holds then. NOWINDMAP is the exception in meaning: it gives 1 only when a map exists and its
  // WIND is 0, so no map reads as "not windless".
  const char* type = line.GetArg(0);
  const CPCRecord* pc = game.activeChar.get();
  const CMapGameData* map = game.curMapData.get();
  if (IsWord(type, "GENDER"))
    *actual = pc ? pc->genderID : 0;
  else if (IsWord(type, "RACE"))
    *actual = pc ? pc->raceID : 0;
  else if (IsWord(type, "CLASS"))
    *actual = pc ? pc->classID : 0;
  else if (IsWord(type, "XP"))
    *actual = pc ? pc->xp : 0;
  else if (IsWord(type, "LEVEL"))
    *actual = pc ? pc->level : 0;
  else if (IsWord(type, "REP"))
    *actual = map ? map->PCREP : 0;
  else if (IsWord(type, "CREDIT"))
    *actual = game.scriptCreature ? game.scriptCreature->credit : 0;
  else if (IsWord(type, "DIR"))
    *actual = game.facing;
  else if (IsWord(type, "ZMDIR"))
    *actual = game.zoomFacing;
  else if (IsWord(type, "FP"))
    *actual = game.displayMode == 2;
  else if (IsWord(type, "NOWINDMAP"))
    *actual = map && map->WIND == 0;
  else if (IsWord(type, "SAVE"))
    *actual = map ? map->SAVE : 0;
  else if (IsWord(type, "ENCTAB"))
    *actual = map ? map->ENCTABLE : 0;
  else if (IsWord(type, "TILEDEFINED")) {
    // The tile ID sits behind the tag, as argument 4: type, condition, value, tag, ID. Check
    // itself asks for four arguments only, so the fifth is tested here. The result is 0 or 1.
    if (line.GetArgCount() < 5) return ScriptUnderrun(engine, "Check -TILEDEFINED");
    // An id the set lacks counts when the set's default tile stands in for it.
    *actual = game.ohTileSet && game.ohTileSet->GetByID(uint16_t(ArgInt(line, 4)));
  } else if (IsWord(type, "FEATURE-PARTY"))
    *actual = 1;
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (Check): Unknown type: %s", type ? type : "");
  return 1;
}

// The line reads type, condition, value, tag. When the condition holds the script jumps to the
// tag; otherwise it simply goes on with the next line, and both count as success.
int Check(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "Check");
  int32_t actual = 0;
  if (!CheckedValue(game, engine, line, &actual)) return 0;
  const char* condition = line.GetArg(1);
  const int holds = Holds(actual, condition, ArgInt(line, 2));
  if (holds < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Check): Unknown condition: %s", condition);
  const char* tag = line.GetArg(3);
  // The tag is looked up only when the condition holds, so an unknown tag raises its error on the
  // first success and not before.
  if (holds && !engine.GotoTag(tag))
    return ScriptCommandError(engine, "SCRIPT ERROR (Check): Invalid tag %s", tag ? tag : "");
  return 1;
}

// One CheckVehicle line: the vehicle tested and the items read up to the tag.
class VehicleCheck {
 public:
  // The last argument is the tag, so end_ is both its index and the limit of the items. For "PC
  // NONE 20" end_ is 2 and the only item is at index 1.
  VehicleCheck(CGame& game, CScriptEngine& engine, const CScriptLine& line)
      : game_(game), engine_(engine), line_(line), end_(line.GetArgCount() - 1) {}

  int Run();

 private:
  // 1 with the outcome, 0 after the error exit.
  int Item(const char* word, int* index, bool* outcome);
  // Steps the caller's index onto the value, so that the loop in Run continues behind it. The
  // value must lie before the tag: in "PC HP 7" the 7 is the tag, and the item ends in an underrun
  // instead of taking it.
  int Value(const char* item, int* index, int* value) {
    if (*index + 1 >= end_) return ScriptUnderrun(engine_, item);
    *value = ArgInt(line_, ++*index);
    return 1;
  }

  CGame& game_;
  CScriptEngine& engine_;
  const CScriptLine& line_;
  const int end_;
  // Borrowed, not owned; null means no vehicle. Items can change it while the line is read, so
  // later items test another vehicle than earlier ones.
  CVehicleObj* vehicle_ = nullptr;
};

// Read by hand among the tests.
constexpr OptionWord kCheckVehicleWords[] = {{"-FORCEBOARD", 0}, {"-INCZM", 0}};

// Picks the vehicle, then takes the items from left to right. The first one that succeeds jumps to
// the tag and ends the command, so the items are alternatives and not conditions that must all
// hold.
int VehicleCheck::Run() {
  const char* which = line_.GetArg(0);
  if (IsWord(which, "PC")) {
    vehicle_ = game_.activeChar ? game_.activeChar->vehicle.get() : nullptr;
  } else if (IsWord(which, "CURRENT")) {
    // Anything but a placed vehicle in the target object is no vehicle.
    vehicle_ = game_.scriptObject.Vehicle();
  } else if (IsWord(which, "CPOS")) {
    vehicle_ = game_.GetVehicleAt(game_.pcX, game_.pcY, false);
  } else {
    return ScriptCommandError(engine_, "SCRIPT ERROR (CheckVehicle): Invalid vehicle: %s",
                              which ? which : "");
  }
  for (int i = 1; i < end_; ++i) {
    const char* word = line_.GetArg(i);
    const bool negated = word && word[0] == '!';
    bool outcome = false;
    if (!Item(negated ? word + 1 : word, &i, &outcome)) return 0;
    // A leading "!" turns the test round: "!NONE" with a vehicle gives outcome false and negated
    // true, which differ, so the script jumps. The action words leave outcome false and so do not
    // jump when written without "!".
    if (outcome == negated) continue;
    const int tag = ArgInt(line_, end_);
    // The tag is a number here and goes through JumpToTag, unlike Check, which hands the tag's
    // text to GotoTag.
    if (!engine_.JumpToTag(uint16_t(tag)))
      return ScriptCommandError(engine_, "SCRIPT ERROR (CheckVehicle): Invalid tag %d", tag);
    return 1;
  }
  return 1;
}

int VehicleCheck::Item(const char* word, int* index, bool* outcome) {
  // Looked up anew for each item, because an earlier -FORCEBOARD or -INCZM may have changed the
  // vehicle. A vehicle can lack a definition, and the tests that need one are then false.
  const CVehicleDef* def = vehicle_ ? vehicle_->def : nullptr;
  int value = 0;
  if (IsWord(word, "NONE")) {
    *outcome = !vehicle_;
  } else if (IsWord(word, "VTYPE")) {
    if (!Value("CheckVehicle -VTYPE", index, &value)) return 0;
    *outcome = def && def->vehicleType == uint8_t(value);
  } else if (IsWord(word, "HASHP")) {
    *outcome = def && def->maxHP != 0;
  } else if (IsWord(word, "HP")) {
    if (!Value("CheckVehicle -HP", index, &value)) return 0;
    const char* text = line_.GetArg(*index);
    // With "%" the number is a share of the definition's maxHP, otherwise it is plain hit points.
    // Without a definition the number is compared as it stands. With no vehicle the outcome stays
    // false, so "!HP" jumps.
    const bool percent = text && std::strchr(text, '%');
    if (vehicle_)
      *outcome =
          vehicle_->hp >= (percent && def ? PercentOfMin1(uint16_t(def->maxHP), value) : value);
  } else if (IsWord(word, "DEFID")) {
    if (!Value("CheckVehicle -DEFID", index, &value)) return 0;
    *outcome = vehicle_ && vehicle_->defId == uint16_t(value);
  } else if (IsWord(word, "-FORCEBOARD")) {
    const int boarded = game_.ForceBoard();
    // 0 ends the script with an error. A result of 2 makes the active character's vehicle the one
    // tested from here on, which relies on there being an active character; other results keep the
    // vehicle chosen before.
    if (!boarded) return ScriptErrorExit(engine_);
    if (boarded == 2) {
      vehicle_ = game_.activeChar->vehicle.get();
      game_.redrawPending = 1;
      game_.DisplaySideBar();
    }
  } else if (IsWord(word, "-INCZM")) {
    // Fills in zmVehicle only when no vehicle was found so far, so it has to stand before the
    // tests meant to see it: "CURRENT -INCZM NONE 9" jumps only when both are missing.
    if (!vehicle_) vehicle_ = game_.zmVehicle.get();
  } else {
    return ScriptInvalidOption(engine_, "CheckVehicle", word ? word : "");
  }
  return 1;
}

int CheckVehicle(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckVehicle");
  return VehicleCheck(GameOf(host), engine, line).Run();
}

// Each -MULT multiplies by the low byte of its number.
constexpr OptionRule<int64_t> kSpellPointRules[] = {
    Call<int64_t>(
        "-MULT",
        [](OptionReader& r, int64_t& amount) {
          int factor = 0;
          if (!r.ReadNumber(&factor)) return int(kOptionFailed);
          // Repeated options build up: 10 with "-MULT 2 -MULT 3" gives 60. A factor of 257 counts
          // as 1, and 256 as 0.
          amount *= uint8_t(factor);
          return int(kOptionGoOn);
        },
        1),
};

// The amount of Set PCSP: a number or "S" and a complex spell's cost, times each "-MULT".
int SpellPointAmount(CGame& game, CScriptEngine& engine, const CScriptLine& line, const char* text,
                     int64_t* amount) {
  // The caller has already taken off a sign and replaced a null text, so the first character can
  // be read directly. With a cost of 5, "S12 -MULT 2" gives 10.
  if (*text == 'S') {
    if (!game.complexSpells)
      return ScriptCommandError(engine, "%s", "SCRIPT ERROR (Set PCSP): No spell list");
    const int id = ParseDecimal(text + 1);
    const CCSpell* spell = game.complexSpells->spells.Get(id);
    if (!spell)
      return ScriptCommandError(engine, "SCRIPT ERROR (Set PCSP): Could not get spell %d", id);
    *amount = spell->cost;
  } else {
    *amount = ParseDecimal(text);
  }
  OptionReader reader("Set PCSP", engine, line, 2);
  return reader.Read(kSpellPointRules, *amount, OtherOptions::kRefused);
}

int SetSpellPoints(CGame& game, CScriptEngine& engine, const CScriptLine& line) {
  const char* text = line.GetArg(1);
  if (!text) text = "";
  // "+" adds, "-" subtracts and no sign sets the value. Taking the sign off here lets it stand
  // before a spell too, as in "-S4".
  const char sign = (*text == '+' || *text == '-') ? *text++ : 0;
  int64_t amount = 0;
  if (!SpellPointAmount(game, engine, line, text, &amount)) return 0;
  CPCRecord* pc = game.activeChar.get();
  // Tested after the amount is read, so a faulty line is reported even when there is no character
  // to change.
  if (!pc) return 1;
  // With 12 points, "-5 -MULT 3" takes 15 and stops at 0. An addition is held by the 16-bit limit,
  // not by spMax.
  const int64_t now = sign == '+'   ? pc->sp + amount
                      : sign == '-' ? std::max<int64_t>(0, pc->sp - amount)
                                    : amount;
  pc->sp = Saturated16(now);
  return 1;
}

// When the character or map a keyword needs is missing, nothing is stored and the command still
// succeeds. Only an unknown keyword or a failing PCSP line ends in an error.
int Set(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "Set");
  const char* type = line.GetArg(0);
  const int32_t value = ArgInt(line, 1);
  CPCRecord* pc = game.activeChar.get();
  CMapGameData* map = game.curMapData.get();
  if (IsWord(type, "PCDELAY")) {
    game.delayTurns = uint8_t(value);
  } else if (IsWord(type, "PCDELAY+")) {
    // Held to the byte's range rather than wrapped: 250 + 10 waits 255 turns, not 4, and a
    // delay shortened past 0 ends instead of growing long.
    game.delayTurns = uint8_t(std::clamp<int64_t>(int64_t(game.delayTurns) + value, 0, UINT8_MAX));
  } else if (IsWord(type, "PCDELAYMIN")) {
    // A minimum beyond the byte waits the longest delay; its low byte could shorten the wait.
    if (uint16_t(value) > game.delayTurns)
      game.delayTurns = uint8_t(std::min<int>(uint16_t(value), UINT8_MAX));
  } else if (IsWord(type, "SAVEBMAP")) {
    game.saveMapGrid = uint8_t(value);
  } else if (IsWord(type, "ZMENEMIESC+")) {
    // The low byte of the value, as scripts written for it expect.
    if (game.zoomProvoked)
      game.zoomProvoked = Saturated16(int64_t(game.zoomProvoked) + uint8_t(value));
  } else if (IsWord(type, "PCHP")) {
    if (pc && pc->creature) {
      // Hit points belong to the character's creature, not to the character record. They are held
      // to 0 through 32767 before the side bar is told.
      pc->creature->hp = Saturated16(std::max(0, value));
      game.UpdateSBField(1, pc->creature->hp);
    }
  } else if (IsWord(type, "PCSPM")) {
    if (pc) {
      const int16_t spMax = Saturated16(std::max(0, value));
      // Current points move by as much as the maximum does, so the points already spent stay
      // spent: 20 of 30 with a new maximum of 50 becomes 40 of 50, and with a new maximum of 5
      // becomes 0. This must come before spMax is overwritten.
      pc->sp = Saturated16(std::max<int64_t>(0, int64_t(pc->sp) - pc->spMax + spMax));
      pc->spMax = spMax;
      game.UpdateSBField(8, pc->sp);
    }
  } else if (IsWord(type, "ENCTAB")) {
    if (map) map->ENCTABLE = uint16_t(value);
  } else if (IsWord(type, "EGTABLE")) {
    if (map) map->EGTABLE = uint8_t(value);
  } else if (IsWord(type, "ZMSTARTSCRIPT")) {
    if (map) map->ZMSTARTSCRIPT = uint16_t(value);
  } else if (IsWord(type, "DRAWPC")) {
    game.showParty = uint8_t(value);
  } else if (IsWord(type, "PCSP")) {
    // The text is read again there, since the number parsed above cannot carry the sign's meaning
    // or a spell.
    return SetSpellPoints(game, engine, line);
  } else {
    return ScriptCommandError(engine, "SCRIPT ERROR (Set): Unknown type: %s", type ? type : "");
  }
  return 1;
}

const ScriptCommandEntry kCommands[] = {
    {scmd::kGive, Give, kOptionWordsOf<kGiveXPRules>},
    {scmd::kCheck, Check},
    {scmd::kCheckVehicle, CheckVehicle, kCheckVehicleWords},
    {scmd::kSet, Set, kOptionWordsOf<kSpellPointRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> GiveCheckSetCommands() { return kCommands; }
