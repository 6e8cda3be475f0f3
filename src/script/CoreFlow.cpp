// NOOP, BREAK, GOTO, the waits, Random, CRandom, CheckState and SetSafety.
#include <climits>
#include <cstdint>
#include <cstring>

#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "framework/Window.h"
#include "script/CoreCommands.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace corecmd {

void NOOP(CScriptEngine&, const CScriptLine&) {}
void Def(CScriptEngine&, const CScriptLine&) {}

// Without an argument the script ends with the state NORM that DoCoreCommand set before the call.
// With one, the named state becomes the result that RunScript hands to the host.
void BREAK(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() >= 1) engine.SetState(uint8_t(ParseScriptState(line.GetArg(0))));
  engine.Finish();
}

void GOTO(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "GOTO");
    return;
  }
  // The tag is passed on as text, while the random and state commands convert theirs to a number
  // and use JumpToTag.
  if (!engine.GotoTag(line.GetArg(0)))
    ScriptCommandError(engine, "SCRIPT ERROR (GOTO): Invalid tag %s", line.GetArg(0));
}

void WaitTurns(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "WaitTurns");
    return;
  }
  engine.SetWaitTurns(int16_t(ArgInt(line, 0)));
}

void WaitTime(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "WaitTime");
    return;
  }
  const int ms = ArgInt(line, 0);
  const auto wait = uint32_t(ms < 0 ? 0 : ms);  // a negative time waits not at all
  const char* type = line.GetArg(1);
  if (type && std::strcmp(type, "-ASYNC") == 0) {
    ASleep(wait);
    return;
  }
  // An unknown type is only reported: the result state stays as it is and the wait still happens,
  // as for -SYNC. The comparison is exact, so "-async" ends up here too. A missing type means
  // -SYNC without a message.
  if (type && std::strcmp(type, "-SYNC") != 0)
    PrintLine("SCRIPT ERROR (WaitTime): Ignoring invalid type: %s", type);
  SyncSleep(wait);
}

void Random(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 2) {
    ScriptUnderrun(engine, "Random");
    return;
  }
  const int chance = ArgInt(line, 0);
  const int roll = RandomInt(1, 100);
  DBGPrintLine("DBG (Random): Rolled %d (chance %d)", roll, chance);
  // The jump is taken when the roll does not exceed the chance: with chance 30, a roll of 30 jumps
  // and 31 goes on with the next line. A chance of 100 or more always jumps, and one of 0 or less
  // never does.
  if (roll > chance) return;
  const int tag = ArgInt(line, 1);
  if (!engine.JumpToTag(uint16_t(tag)))
    ScriptCommandError(engine, "SCRIPT ERROR (Random): Invalid tag %d", tag);
}

void CRandom(CScriptEngine& engine, const CScriptLine& line) {
  const int count = line.GetArgCount();
  // The arguments are pairs of weight and tag, and at least two pairs are needed for a choice.
  if (count < 4) {
    ScriptUnderrun(engine, "CRandom");
    return;
  }
  if (count % 2) {
    ScriptCommandError(engine, "SCRIPT ERROR (CRandom): Missing argument");
    return;
  }
  // Wide enough for any weights; a total below 1 has nothing to roll for.
  int64_t total = 0;
  for (int i = 0; i < count; i += 2) total += ArgInt(line, i);
  if (total < 1) {
    ScriptCommandError(engine, "SCRIPT ERROR (CRandom): Could not find tag");
    return;
  }
  // RandomInt takes int bounds, so a larger total is capped.
  const int chance = total > INT_MAX ? INT_MAX : int(total);
  const int roll = RandomInt(1, chance);
  DBGPrintLine("DBG (CRandom): Rolled %d (chance %d)", roll, chance);
  // The running total ends at the total, so some pair reaches the roll.
  int pick = 0;
  // The body moves pick before the loop adds that pair's weight. With weights 20, 30 and 50 and a
  // roll of 45, running goes from 20 to 50 and pick from 0 to 2, so the tag is argument 3.
  for (int64_t running = ArgInt(line, 0); running < roll; running += ArgInt(line, pick)) pick += 2;
  const char* tag = line.GetArg(pick + 1);
  // A tag of "-" is a choice that does nothing: the script goes on with the next line.
  if (std::strcmp(tag ? tag : "", "-") == 0) return;
  const int n = ArgInt(line, pick + 1);
  if (!engine.JumpToTag(uint16_t(n)))
    ScriptCommandError(engine, "SCRIPT ERROR (CRandom): Invalid tag %d", n);
}

void CheckState(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 2) {
    ScriptUnderrun(engine, "CheckState");
    return;
  }
  const char* state = line.GetArg(0) ? line.GetArg(0) : "";
  const bool differs = state[0] == '!';
  // GetPrevState is needed because DoCoreCommand has already reset the current state for this
  // command. A leading '!' is skipped before parsing and reverses the test: "!ABORT" jumps when
  // the previous state was anything but ABORT.
  const bool equal = engine.GetPrevState() == uint8_t(ParseScriptState(state + (differs ? 1 : 0)));
  if (equal == differs) return;
  const int tag = ArgInt(line, 1);
  if (!engine.JumpToTag(uint16_t(tag)))
    ScriptCommandError(engine, "SCRIPT ERROR (CheckState): Invalid tag %d", tag);
}

void SetSafety(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "SetSafety");
    return;
  }
  engine.SetSafety(int16_t(ArgInt(line, 0)));
}

}  // namespace corecmd
