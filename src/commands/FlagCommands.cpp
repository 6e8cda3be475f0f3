/*
 * Reads, tests and changes one-byte flags and jumps to script tags on the outcome. The numbered
 * flags belong to the active character and cannot be read or set without one, while SFLAG is a
 * single byte in the game object. The simple commands each do one step, with a test that does not
 * hold counting as success without a jump. Flag instead loads the value once into a FlagLine and
 * runs its options from left to right on that working copy, so their order decides the result.
 */
#include "commands/FlagCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "framework/BitFlags.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// Turns null into an empty text, for message formatting and for strcmp, neither of which may be
// given null.
const char* Shown(const char* text) { return text ? text : ""; }

// A leading sign makes a value relative, so "-5" means five less and cannot stand for an absolute
// number.
bool IsRelative(const char* text) { return text && (text[0] == '+' || text[0] == '-'); }

// Keeps the low byte, the width of a flag: 257 reads as 1.
uint8_t ByteArg(const CScriptLine& line, int i) { return uint8_t(ArgInt(line, i)); }

// Null when there is no active character. The two accessors below turn that into 0, which their
// callers report as a failed read or write.
CBList* GameFlags(CGame& game) {
  return game.activeChar ? game.activeChar->gameFlags.get() : nullptr;
}

// On failure without a list, value is left untouched, so callers give it a starting value.
int GetGameFlag(CGame& game, int n, uint8_t* value) {
  CBList* flags = GameFlags(game);
  return flags && flags->Get(n, value);
}

int SetGameFlag(CGame& game, int n, uint8_t value) {
  CBList* flags = GameFlags(game);
  return flags && flags->Set(n, value);
}

// A flag argument: the word SFLAG or a game flag number.
struct FlagRef {
  // The word must match exactly, in capitals. The number is kept in either case but plays no part
  // in reading or writing SFLAG.
  FlagRef(CGame& game, const char* arg, int number)
      : game(game), script(arg && std::strcmp(arg, "SFLAG") == 0), number(number) {}

  int Get(uint8_t* value) const {
    // The script flag needs no character, so reading it always succeeds.
    if (!script) return GetGameFlag(game, number, value);
    *value = game.SFLAG;
    return 1;
  }
  int Set(uint8_t value) const {
    if (!script) return SetGameFlag(game, number, value);
    game.SFLAG = value;
    return 1;
  }

  CGame& game;
  bool script;
  int number;
};

// "%hu-%hu": a missing part reads as 0, and a high end below the low one becomes the low one.
void ReadRange(const char* text, int* low, int* high) {
  // "5-9" gives 5 to 9. "5" leaves hi at 0, which is raised to give 5 to 5, so a single number
  // works as a range of one. "9-5" gives 9 to 9.
  CLineScan scan(text, CLineScan::kFormatted);
  uint16_t lo = 0, hi = 0;
  scan.Short(&lo);
  if (scan.Literal('-')) scan.Short(&hi);
  *low = lo;
  *high = std::max(lo, hi);
}

// The jump of a conditional: the tag in its text form.
int JumpOrFail(CScriptEngine& engine, const char* tag, const char* command) {
  // An unknown tag is an error, while a successful jump lets the command end normally.
  if (engine.GotoTag(tag)) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %s", command, Shown(tag));
}

int SetFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetFlag");
  CGame& game = GameOf(host);
  const int n = ArgInt(line, 0);
  // With no second argument the flag is set to 1.
  uint8_t value = 1;
  if (line.GetArgCount() >= 2) {
    const int number = ArgInt(line, 1);
    if (IsRelative(line.GetArg(1))) {
      uint8_t old = 0;
      if (!GetGameFlag(game, n, &old))
        return ScriptCommandError(engine, "SCRIPT ERROR (SetFlag): Could not get value of flag %d",
                                  n);
      // Relative changes stop at the ends of a byte: 250 with "+10" gives 255, and 3 with "-5"
      // gives 0. The sum is made in 64 bits so that a huge number cannot overflow it.
      value = uint8_t(std::clamp<int64_t>(int64_t(old) + number, 0, 255));
    } else {
      // An absolute number is cut to its low byte instead of being limited, so 256 stores 0.
      value = uint8_t(number);
    }
  }
  if (!SetGameFlag(game, n, value))
    return ScriptCommandError(engine, "SCRIPT ERROR (SetFlag): Could not set new value for flag %d",
                              n);
  return 1;
}

int SetSFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetSFlag");
  GameOf(host).SFLAG = ByteArg(line, 0);
  return 1;
}

int CheckFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckFlag");
  const int n = ArgInt(line, 0);
  uint8_t value = 0;
  if (!GetGameFlag(GameOf(host), n, &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckFlag): Could not get value of flag %d",
                              n);
  // The wanted value is compared as a byte too. On a difference the script simply goes on with no
  // jump.
  if (value != ByteArg(line, 1)) return 1;
  return JumpOrFail(engine, line.GetArg(2), "CheckFlag");
}

int CCheckFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CCheckFlag");
  const FlagRef flag(GameOf(host), line.GetArg(0), ArgInt(line, 0));
  uint8_t value = 0;
  if (!flag.Get(&value))
    return ScriptCommandError(engine, "SCRIPT ERROR (CCheckFlag): Could not get value");
  // Three arguments are flag, range and tag. A fourth puts an operator after the flag, which moves
  // the range from 1 to 2 and the tag from 2 to 3.
  const int at = count == 3 ? 1 : 2;  // the range's argument
  const char* op = count == 3 ? nullptr : line.GetArg(1);
  int low = 0, high = 0;
  ReadRange(line.GetArg(at), &low, &high);
  // A negative result means the operator was not recognised, 0 that the test fails, and a positive
  // one that it holds.
  const int holds = CompareByOp(value, op, low, high);
  if (holds < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (CCheckFlag): Unknown condition: %s",
                              Shown(op));
  return holds ? JumpOrFail(engine, line.GetArg(at + 1), "CCheckFlag") : 1;
}

int CheckFlagSwitch(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CheckFlagSwitch");
  const FlagRef flag(GameOf(host), line.GetArg(0), ArgInt(line, 0));
  uint8_t value = 0;
  if (!flag.Get(&value))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckFlagSwitch): Could not get value");
  // Values and tags alternate from argument 1 and the first match wins. In "CheckFlagSwitch 4 1 A
  // 2 B" with flag 4 at 2, argument 1 does not match, argument 3 does, and the jump goes to B.
  for (int i = 1; i < count; i += 2) {
    if (ByteArg(line, i) != value) continue;
    // A last value without a tag is an error only when it is the one that matches.
    if (i + 1 >= count) return ScriptUnderrun(engine, "CheckFlagSwitch");
    return JumpOrFail(engine, line.GetArg(i + 1), "CheckFlagSwitch");
  }
  return 1;
}

// The mask of bit 1-8, or 0 after "Bit %d out of range".
uint8_t BitMask(CScriptEngine& engine, const CScriptLine& line, const char* command) {
  const uint8_t bit = ByteArg(line, 1);
  // Bits count from 1: bit 1 gives mask 1 and bit 8 gives 128. No valid mask is 0, so 0 can signal
  // the failure.
  if (bit >= 1 && bit <= 8) return uint8_t(1u << (bit - 1));
  ScriptCommandError(engine, "SCRIPT ERROR (%s): Bit %d out of range", command, bit);
  return 0;
}

int SetBFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "SetBFlag");
  CGame& game = GameOf(host);
  const uint8_t mask = BitMask(engine, line, "SetBFlag");
  // BitMask has already reported the error, so only the failing result is passed on.
  if (!mask) return 0;
  const int n = ArgInt(line, 0);
  uint8_t value = 0;
  if (!GetGameFlag(game, n, &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (SetBFlag): Could not get value of flag %d", n);
  // Two arguments set the bit, a third starting with '!' flips it, and any other third sets it for
  // a nonzero byte and clears it for 0. With the flag at 5, flipping bit 2 gives 7.
  if (line.GetArgCount() < 3)
    SetFlagBits(value, mask, 1);
  else if (line.GetArg(2)[0] == '!')
    value ^= mask;
  else
    SetFlagBits(value, mask, ByteArg(line, 2) != 0);
  if (!SetGameFlag(game, n, value))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetBFlag): Could not set new value for flag %d", n);
  return 1;
}

int CheckBFlag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckBFlag");
  const uint8_t mask = BitMask(engine, line, "CheckBFlag");
  if (!mask) return 0;
  const int n = ArgInt(line, 0);
  uint8_t value = 0;
  if (!GetGameFlag(GameOf(host), n, &value))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckBFlag): Could not get value of flag %d",
                              n);
  // Argument 2 is the wanted outcome of the bit test. Any other outcome ends the command without a
  // jump.
  if (TestFlagBits(value, mask) != ByteArg(line, 2)) return 1;
  return JumpOrFail(engine, line.GetArg(3), "CheckBFlag");
}

// One Flag line: a working value, a condition and maybe a bit range, changed option by option.
class FlagLine {
 public:
  FlagLine(CGame& game, CScriptEngine& engine, const CScriptLine& line)
      : engine_(engine), line_(line), flag_(game, line.GetArg(0), uint16_t(ArgInt(line, 0))) {
    // args_ works on this object's index_, so each value it hands out also moves the loop in Run
    // forward. A copied object would still move the index of the first one.
    args_.Init("Flag", int16_t(line.GetArgCount()), &line, &index_);
  }

  int Run();

 private:
  using Option = int (FlagLine::*)();
  // Run looks only at word and run, and each handler checks its own number of values.
  struct OptionEntry {
    const char* word;
    int values;
    Option run;
  };

 public:
  // The options, for the command registry too.
  static const OptionEntry kOptions[8];

 private:
  int Error() { return ScriptErrorExit(engine_); }
  // The next two values as a bit 1-8 and a value 0-1, each as its low byte.
  int BitAndValue(const char* option, uint8_t* bit, uint8_t* value);
  int Store(const char* option, uint8_t value);

  int Check();
  int CheckBit();
  // Flips what the checks so far have built up, so "-CHECK", "-NOT", "-TAG" jumps where the check
  // did not hold. A later check can make the condition true again.
  int Not() {
    condition_ = !condition_;
    return 1;
  }
  int Tag();
  int BRange();
  int Set();
  int SetBit();
  int Display() {
    PrintNoNewLine("%d", work_);
    return 1;
  }

  CScriptEngine& engine_;
  const CScriptLine& line_;
  FlagRef flag_;
  CScriptArgs args_;
  int index_ = 0;
  // The flag's value as the options see it; after "-BRANGE" it is the chosen bits alone, moved
  // down to bit 1.
  uint8_t work_ = 0;
  // Starts false, so a "-TAG" with no check before it does not jump.
  bool condition_ = false;
  uint8_t rangeMask_ = 0;  // 0: no bit range
  int rangeShift_ = 0;
  // The bits outside the range, which "-SET" puts back around the new value.
  uint8_t savedBits_ = 0;
};

constexpr FlagLine::OptionEntry FlagLine::kOptions[] = {
    {"-CHECK", 2, &FlagLine::Check},   {"-CHECKBIT", 2, &FlagLine::CheckBit},
    {"-NOT", 0, &FlagLine::Not},       {"-TAG", 1, &FlagLine::Tag},
    {"-BRANGE", 2, &FlagLine::BRange}, {"-SET", 1, &FlagLine::Set},
    {"-SETBIT", 2, &FlagLine::SetBit}, {"-DISPLAY", 0, &FlagLine::Display},
};

int FlagLine::Run() {
  // The stored flag is read only here. Later options see changes through work_, so the options
  // that store must keep it up to date.
  if (!flag_.Get(&work_))
    return ScriptCommandError(engine_, "SCRIPT ERROR (Flag): Could not get value");
  // Handlers leave index_ on their last value, and the increment then reaches the next option
  // word.
  for (index_ = 1; index_ < line_.GetArgCount(); ++index_) {
    const char* arg = Shown(line_.GetArg(index_));
    const OptionEntry* option =
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [arg](const OptionEntry& entry) { return std::strcmp(arg, entry.word) == 0; });
    if (option == std::end(kOptions)) return ScriptInvalidOption(engine_, "Flag", arg);
    // A failing handler ends the line, and flag values stored by earlier options remain.
    if (!(this->*option->run)()) return 0;
  }
  return 1;
}

int FlagLine::BitAndValue(const char* option, uint8_t* bit, uint8_t* value) {
  int bitArg = 0, valueArg = 0;
  // The count is checked for both values at once, so the two reads below need no test of their
  // own.
  if (!args_.CheckCount(option, 2)) return Error();
  args_.NextInt(option, &bitArg);
  args_.NextInt(option, &valueArg);
  *bit = uint8_t(bitArg);
  *value = uint8_t(valueArg);
  // The range is tested on the low byte, so 257 passes as bit 1.
  if (*bit < 1 || *bit > 8)
    return ScriptCommandError(engine_, "SCRIPT ERROR (Flag %s): Invalid bit %d (must be 1-8)",
                              option, *bit);
  if (*value > 1)
    return ScriptCommandError(engine_, "SCRIPT ERROR (Flag %s): Invalid value %d (must be 0-1)",
                              option, *value);
  return 1;
}

int FlagLine::Store(const char* option, uint8_t value) {
  if (flag_.Set(value)) return 1;
  return ScriptCommandError(engine_, "SCRIPT ERROR (Flag %s): Could not set new value for flag %d",
                            option, flag_.number);
}

// A comparison once true stays true.
int FlagLine::Check() {
  if (!args_.CheckCount("-CHECK", 2)) return Error();
  const char *op = nullptr, *range = nullptr;
  args_.NextString("-CHECK", &op);
  args_.NextString("-CHECK", &range);
  int low = 0, high = 0;
  ReadRange(range, &low, &high);
  const int holds = CompareByOp(work_, Shown(op), low, high);
  if (holds < 0)
    return ScriptCommandError(engine_, "SCRIPT ERROR (Flag -CHECK): Unknown condition: %s",
                              Shown(op));
  // Several checks combine as "or": after one has held, a later one that fails does not clear the
  // condition.
  condition_ = condition_ || holds;
  return 1;
}

int FlagLine::CheckBit() {
  uint8_t bit = 0, value = 0;
  if (!BitAndValue("-CHECKBIT", &bit, &value)) return 0;
  // A match sets the condition and a mismatch leaves it alone. Bits count within work_, so after
  // "-BRANGE 5 8" bit 1 here is bit 5 of the flag.
  if (((work_ >> (bit - 1)) & 1) == value) condition_ = true;
  return 1;
}

// The jump leaves the line running: a later tag reached with the condition true jumps again.
int FlagLine::Tag() {
  const char* tag = nullptr;
  if (!args_.NextString("-TAG", &tag)) return Error();
  return condition_ ? JumpOrFail(engine_, tag, "Flag -TAG") : 1;
}

int FlagLine::BRange() {
  int lowArg = 0, highArg = 0;
  if (!args_.CheckCount("-BRANGE", 2)) return Error();
  args_.NextInt("-BRANGE", &lowArg);
  args_.NextInt("-BRANGE", &highArg);
  const uint8_t low = uint8_t(lowArg), high = uint8_t(highArg);
  if (low < 1 || low > 8)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (Flag -BRANGE): Invalid lower bit %d (must be 1-8)", low);
  if (high < 1 || high > 8)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (Flag -BRANGE): Invalid upper bit %d (must be 1-8)", high);
  if (low > high)
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (Flag -BRANGE): Invalid lower bit %d (may not be "
                              "greater than upper bit %d)",
                              low, high);
  // With work_ at 0xB6, "-BRANGE 3 5" gives mask 0x1C and shift 2. The bits outside it are saved
  // as 0xA2, and work_ becomes 0x14 shifted down by 2, which is 5.
  rangeMask_ = MakeBitMask(low - 1, high - 1);
  rangeShift_ = low - 1;
  // Must come before the next line, which overwrites work_ with the range's bits.
  savedBits_ = uint8_t(work_ & ~rangeMask_);
  work_ = uint8_t((work_ & rangeMask_) >> rangeShift_);
  return 1;
}

// Relative values wrap around in eight bits; the result goes back into the bit range.
int FlagLine::Set() {
  const char* text = nullptr;
  if (!args_.NextString("-SET", &text)) return Error();
  // NextString has left index_ on the value, so the same argument is read again as a number.
  const int number = ArgInt(line_, index_);
  // 250 with "+10" is 260 and is stored as 4, where the SetFlag command would stop at 255.
  uint8_t value = IsRelative(text) ? uint8_t(work_ + number) : uint8_t(number);
  // Bits that do not fit the range are cut off so that they cannot spill into their neighbours.
  // With range 3 to 5 and 0xA2 saved, 7 gives 0x1C and the flag becomes 0xBE.
  if (rangeMask_) value = uint8_t(((value << rangeShift_) & rangeMask_) | savedBits_);
  // work_ takes the new value only after the flag has been written.
  if (!Store("-SET", value)) return 0;
  work_ = value;
  return 1;
}

int FlagLine::SetBit() {
  uint8_t bit = 0, value = 0;
  if (!BitAndValue("-SETBIT", &bit, &value)) return 0;
  // The bit changes in work_ first, so checks further along the line see it as well.
  SetFlagBits(work_, uint8_t(1u << (bit - 1)), value);
  return Store("-SETBIT", work_);
}

int Flag(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Flag");
  // The FlagLine lives for this one command, so the condition and the bit range do not carry over
  // to the next line.
  return FlagLine(GameOf(host), engine, line).Run();
}

// Only Flag has option words, taken from the table that Run searches, so the registry and the
// handler agree.
constexpr ScriptCommandEntry kFlagCommands[] = {
    {71, SetFlag},         {72, SetSFlag},
    {73, CheckFlag},       {74, CCheckFlag},
    {75, CheckFlagSwitch}, {76, SetBFlag},
    {77, CheckBFlag},      {78, Flag, kHandWordsOf<FlagLine::kOptions>},
};

}  // namespace

std::span<const ScriptCommandEntry> FlagCommands() { return kFlagCommands; }
