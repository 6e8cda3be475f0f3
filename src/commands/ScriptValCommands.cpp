/*
 * Runs a ScriptVal line as a small register machine: an object and a number are copied from the
 * game when the line starts, the options then work on those copies in turn, and a value reaches
 * the game again only when an option stores it. The order of the options is therefore part of the
 * script's meaning, and a register that is not stored is lost when the line ends. The handlers
 * return 1 to go on to the next option and 0 once the error exit has been taken. Def values hold
 * both registers as text, so those options convert on the way in and out.
 */
#include "commands/ScriptValCommands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "commands/ScriptObjectText.h"
#include "data/characters/PCRecord.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

// A null pointer given to a %s format is undefined, so arguments that may be null pass through
// here on their way into a message.
const char* Shown(const char* text) { return text ? text : ""; }

// Takes a 64-bit value so that the caller's sum cannot overflow before it is held: 2147483648
// comes in and 2147483647 goes out.
int32_t Saturated(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// "%d-%d" as formatted input reads it, each number held to the int range; a high value that is
// missing or below the low one becomes the low one.
void ReadRange(const char* text, int* low, int* high) {
  // Examples: "5-9" gives 5 and 9, "5" gives 5 and 5, and "9-5" gives 9 and 9.
  CLineScan scan(text, CLineScan::kFormatted);
  *low = 0;
  scan.Int(low);
  // The order of the tests matters: high is compared with low only after it has been read, since
  // the caller's variable holds no result until then.
  if (!(scan.Literal('-') && scan.Int(high)) || *high < *low) *high = *low;
}

// One ScriptVal line: its registers live as long as the line, and each option is a member run
// with the argument index on the option.
class ScriptValLine {
 public:
  // The registers start as copies of the script target object and the script number, so a line can
  // use them without a -GET option first.
  ScriptValLine(CGame& game, CScriptEngine& engine, const CScriptLine& line)
      : game_(game),
        engine_(engine),
        reader_("ScriptVal", engine, line, 0),
        args_(reader_.Args()),
        index_(reader_.Index()),
        object_(game.scriptObject),
        number_(game.scriptNumber) {}

  int Run();

  // The rows stand after the class, because they name its members. The size must follow their
  // number: a row too many does not compile, and a row too few leaves an empty entry at the end.
  static const OptionRule<ScriptValLine> kOptions[24];

 private:
  int Error() { return ScriptErrorExit(engine_); }
  // Null when there is no active character and also when that character has no flags; the flag
  // options report both cases as the same failure.
  CBList* Flags() const { return game_.activeChar ? game_.activeChar->gameFlags.get() : nullptr; }
  // The two values of a Def option: the Def line's tag and the value's index.
  int DefPlace(const char* option, int* tag, int* index);

  // The register already starts with this value, so the option matters only after an earlier one
  // on the line has changed the register or the target object.
  int GetTargetVal() {
    object_ = game_.scriptObject;
    return 1;
  }
  int SetTargetVal() {
    game_.scriptObject = object_;
    return 1;
  }
  int GetCreatureVal() {
    object_.SetCreature(game_.scriptCreature);
    return 1;
  }
  int SetCreatureVal();
  // The register gets a plain pointer; the game keeps ownership of the character.
  int GetAChar() {
    object_.SetCharacter(game_.activeChar.get());
    return 1;
  }
  int SetAChar();
  int SetDefO();
  int GetDefO();
  int GetArrayVal();
  int CreatureToPos();
  int PosToCreature();
  int SetN();
  // Brings back the script number after an earlier option has overwritten the register.
  int GetNumberVal() {
    number_ = game_.scriptNumber;
    return 1;
  }
  int SetNumberVal() {
    game_.scriptNumber = number_;
    return 1;
  }
  int GetAmountVal() {
    number_ = game_.scriptAmount;
    return 1;
  }
  int SetAmountVal() {
    game_.scriptAmount = number_;
    return 1;
  }
  int SetDefN();
  int GetDefN();
  int GetFlag();
  int SetFlag();
  int GetKeyword();
  int SetKeyword();
  int CheckN();
  // The number is printed without a line end, so later output continues on the same text line.
  int DisplayN() {
    PrintNoNewLine("%d", number_);
    return 1;
  }

  CGame& game_;
  CScriptEngine& engine_;
  // Must stay declared above args_ and index_: members are initialised in declaration order, and
  // those two are references obtained from the reader.
  OptionReader reader_;
  CScriptArgs& args_;
  int& index_;
  CScriptObject object_;
  int32_t number_;
};

// The number in a row is how many values the option takes and must agree with what its handler
// reads, as -CHECKN does with 3. The command entry below takes its option words from this same
// table, so a new option is added here only.
constexpr OptionRule<ScriptValLine> ScriptValLine::kOptions[] = {
    Method<&ScriptValLine::GetTargetVal>("-GETTARGETVAL", 0),
    Method<&ScriptValLine::SetTargetVal>("-SETTARGETVAL", 0),
    Method<&ScriptValLine::GetCreatureVal>("-GETCREATUREVAL", 0),
    Method<&ScriptValLine::SetCreatureVal>("-SETCREATUREVAL", 0),
    Method<&ScriptValLine::GetAChar>("-GETACHAR", 0),
    Method<&ScriptValLine::SetAChar>("-SETACHAR", 0),
    Method<&ScriptValLine::SetDefO>("-SETDEFO", 2),
    Method<&ScriptValLine::GetDefO>("-GETDEFO", 2),
    Method<&ScriptValLine::GetArrayVal>("-GETARRAYVAL", 1),
    Method<&ScriptValLine::CreatureToPos>("-CREATURETOPOS", 0),
    Method<&ScriptValLine::PosToCreature>("-POSTOCREATURE", 0),
    Method<&ScriptValLine::SetN>("-SETN", 1),
    Method<&ScriptValLine::GetNumberVal>("-GETNUMBERVAL", 0),
    Method<&ScriptValLine::SetNumberVal>("-SETNUMBERVAL", 0),
    Method<&ScriptValLine::GetAmountVal>("-GETAMOUNTVAL", 0),
    Method<&ScriptValLine::SetAmountVal>("-SETAMOUNTVAL", 0),
    Method<&ScriptValLine::SetDefN>("-SETDEFN", 2),
    Method<&ScriptValLine::GetDefN>("-GETDEFN", 2),
    Method<&ScriptValLine::GetFlag>("-GETFLAG", 1),
    Method<&ScriptValLine::SetFlag>("-SETFLAG", 1),
    Method<&ScriptValLine::GetKeyword>("-GETKEYWORD", 1),
    Method<&ScriptValLine::SetKeyword>("-SETKEYWORD", 1),
    Method<&ScriptValLine::CheckN>("-CHECKN", 3),
    Method<&ScriptValLine::DisplayN>("-DISPLAYN", 0),
};

int ScriptValLine::Run() { return reader_.Read(kOptions, *this, OtherOptions::kRefused); }

// Reads the tag first and then the index. On a shortage it has already taken the error exit, so
// the callers just return 0.
int ScriptValLine::DefPlace(const char* option, int* tag, int* index) {
  // The two unchecked reads below rely on this count.
  if (!args_.CheckCount(option, 2)) return Error();
  *tag = args_.NextIntUnchecked();
  *index = args_.NextIntUnchecked();
  return 1;
}

// Only a placed creature, or nothing, may become the target creature.
int ScriptValLine::SetCreatureVal() {
  if (!object_.IsEmpty() && !object_.Creature())
    return ScriptCommandError(
        engine_, "%s", "SCRIPT ERROR (ScriptVal -SETCREATUREVAL): Object value is not a creature");
  game_.scriptCreature = object_.Creature();
  return 1;
}

// Only a character record of this game: the active character or a member of its party.
int ScriptValLine::SetAChar() {
  CPCRecord* pc = object_.Character();
  // The active character is compared on its own, so it is accepted without having to be found in
  // the party.
  if (!pc || (pc != game_.activeChar.get() && !GetPartyMemberSlot(game_.party, pc)))
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (ScriptVal -SETACHAR): Object value is not a character");
  game_.SetActiveChar(pc);
  return 1;
}

int ScriptValLine::SetDefO() {
  int tag = 0, index = 0;
  if (!DefPlace("-SETDEFO", &tag, &index)) return 0;
  // The object is stored as text, which -GETDEFO turns back into an object. The string is kept in
  // a local because the error message prints it as well.
  std::string text = ScriptObjectText(game_, object_);
  if (!engine_.SetDefValue(uint16_t(tag), index, text.data(), 1))
    return ScriptCommandError(
        engine_,
        "SCRIPT ERROR (ScriptVal -SETDEFO): Failed to set def command line %d arg %d to %s", tag,
        index, text.c_str());
  return 1;
}

int ScriptValLine::GetDefO() {
  int tag = 0, index = 0;
  if (!DefPlace("-GETDEFO", &tag, &index)) return 0;
  // The tag is cut to 16 bits for the lookup, while the message below prints it as the script gave
  // it.
  const char* value = engine_.GetDefValue(uint16_t(tag), index);
  if (!value)
    return ScriptCommandError(
        engine_,
        "SCRIPT ERROR (ScriptVal -GETDEFO): Failed to get value from def command line %d arg %d",
        tag, index);
  object_ = ScriptObjectOfText(game_, value);
  return 1;
}

// None of the kinds the register can hold is a list of references, so there is no entry to
// take; the index is still read, so that a missing one is reported as such.
// The one array the register can hold is a SCRIPT power's pair: entry 0 the target, 1 the
// source.
int ScriptValLine::GetArrayVal() {
  int entry = 0;
  if (!args_.NextInt("-GETARRAYVAL", &entry)) return Error();
  const CPowerScriptObject* pair = object_.PowerTarget();
  if (!pair)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Object value is not an array");
  if (entry != 0 && entry != 1)
    return ScriptCommandError(engine_, "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Invalid index %d",
                              entry);
  // This replaces the pair in the register by one of its creatures, so a line that wants both must
  // load the pair again, for example with -GETTARGETVAL, before the second -GETARRAYVAL.
  object_.SetCreature(entry == 0 ? pair->target : pair->source);
  return 1;
}

int ScriptValLine::CreatureToPos() {
  // Works on the script creature and not on the object register: a creature held only in the
  // register must first be stored with -SETCREATUREVAL.
  const CCreatureObj* creature = game_.scriptCreature;
  if (!creature)
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (ScriptVal -CREATURETOPOS): Creature value undefined");
  game_.scriptX = creature->x;
  game_.scriptY = creature->y;
  return 1;
}

// The recorded position only: the map's cells keep the creature where they had it.
int ScriptValLine::PosToCreature() {
  // Like -CREATURETOPOS, this takes the script creature and ignores the object register.
  CCreatureObj* creature = game_.scriptCreature;
  if (!creature)
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (ScriptVal -POSTOCREATURE): Creature value undefined");
  creature->x = game_.scriptX;
  creature->y = game_.scriptY;
  return 1;
}

// A signed value adds to the register; the sum is held to the int range.
int ScriptValLine::SetN() {
  const char* text = nullptr;
  if (!args_.NextString("-SETN", &text)) return Error();
  const int value = ParseDecimal(text);
  // With 10 in the register, "+5" makes 15, "-3" makes 7 and "3" makes 3. A negative number is
  // thus reached by setting 0 first and then adding "-3".
  const bool relative = text && (text[0] == '+' || text[0] == '-');
  number_ = relative ? Saturated(int64_t(number_) + value) : value;
  return 1;
}

int ScriptValLine::SetDefN() {
  int tag = 0, index = 0;
  if (!DefPlace("-SETDEFN", &tag, &index)) return 0;
  // Decimal text, the form that -GETDEFN can scan back into the register.
  std::string text = std::to_string(number_);
  if (!engine_.SetDefValue(uint16_t(tag), index, text.data(), 1))
    return ScriptCommandError(
        engine_,
        "SCRIPT ERROR (ScriptVal -SETDEFN): Failed to set def command line %d arg %d to %s", tag,
        index, text.c_str());
  return 1;
}

// A value that holds no number leaves the register as it was.
int ScriptValLine::GetDefN() {
  int tag = 0, index = 0;
  if (!DefPlace("-GETDEFN", &tag, &index)) return 0;
  const char* value = engine_.GetDefValue(uint16_t(tag), index);
  if (!value)
    return ScriptCommandError(
        engine_,
        "SCRIPT ERROR (ScriptVal -GETDEFN): Failed to get value from def command line %d arg %d",
        tag, index);
  int number = 0;
  // The scan goes into a local, and the register is assigned only on success.
  if (CLineScan(value, CLineScan::kFormatted).Int(&number)) number_ = number;
  return 1;
}

int ScriptValLine::GetFlag() {
  int flag = 0;
  if (!args_.NextInt("-GETFLAG", &flag)) return Error();
  const CBList* flags = Flags();
  uint8_t value = 0;
  if (!flags || !flags->Get(flag, &value))
    return ScriptCommandError(engine_, "SCRIPT ERROR (ScriptVal -GETFLAG): Could not get value");
  // A flag is one byte, so the register ends up between 0 and 255.
  number_ = value;
  return 1;
}

int ScriptValLine::SetFlag() {
  int flag = 0;
  if (!args_.NextInt("-SETFLAG", &flag)) return Error();
  CBList* flags = Flags();
  // Only the low byte of the register is stored: 256 sets the flag to 0, and -1 sets it to 255.
  if (!flags || !flags->Set(flag, uint8_t(number_)))
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (ScriptVal -SETFLAG): Could not set new value for flag %d", flag);
  return 1;
}

int ScriptValLine::GetKeyword() {
  const char* word = nullptr;
  if (!args_.NextString("-GETKEYWORD", &word)) return Error();
  // The result goes into the register whatever it is; no outcome of the lookup is an error here,
  // so a script that cares has to test the number with -CHECKN.
  number_ = engine_.FindKeyWord(word);
  return 1;
}

int ScriptValLine::SetKeyword() {
  const char* word = nullptr;
  if (!args_.NextString("-SETKEYWORD", &word)) return Error();
  // The keyword's number has 16 bits: 65536 is stored as 0, and -1 as 65535.
  if (!AddKeyWord(&engine_, word, uint16_t(number_)))
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (ScriptVal -SETKEYWORD): Could not add keyword \"%s\"", Shown(word));
  return 1;
}

// A comparison that holds chooses the next line; the options after it still run.
int ScriptValLine::CheckN() {
  // Counting the three values once here is why the results of the reads below are not tested.
  if (!args_.CheckCount("-CHECKN", 3)) return Error();
  const char *op = nullptr, *range = nullptr, *tag = nullptr;
  args_.NextString("-CHECKN", &op);
  args_.NextString("-CHECKN", &range);
  args_.NextString("-CHECKN", &tag);
  int low = 0, high = 0;
  ReadRange(range, &low, &high);
  // Three outcomes: negative for an operator that is not known, 0 when the comparison fails, and
  // anything else when it holds.
  const int holds = CompareByOp(number_, Shown(op), low, high);
  if (holds < 0)
    return ScriptCommandError(engine_, "SCRIPT ERROR (ScriptVal -CHECKN): Unknown condition: %s",
                              Shown(op));
  // The tag is looked up only when the comparison holds, so a wrong tag is reported only then.
  if (holds && !engine_.GotoTag(tag))
    return ScriptCommandError(engine_, "SCRIPT ERROR (ScriptVal -CHECKN): Invalid tag %s",
                              Shown(tag));
  return 1;
}

int ScriptVal(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "ScriptVal");
  // The object is a temporary that lives until Run has returned, which gives each line fresh
  // registers.
  return ScriptValLine(GameOf(host), engine, line).Run();
}

constexpr ScriptCommandEntry kScriptValCommands[] = {
    {98, ScriptVal, kOptionWordsOf<ScriptValLine::kOptions>}};

}  // namespace

// The span points at a table with static storage, so it stays valid after the call.
std::span<const ScriptCommandEntry> ScriptValCommands() { return kScriptValCommands; }
