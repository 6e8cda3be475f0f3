/*
 * Drives CScriptEngine directly, without a host. Attach gives it a script, and each Step runs one
 * line or passes one waiting turn; Step returns a line if an executor has to run it and null if
 * the engine dealt with it itself. Jumps look for a tag in the attached script, and a limit on the
 * lines run stops endless loops. Reset brings an instance back to its defaults for the next use.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "PrintCapture.h"
#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

using scripttest::ScenarioDir;

// Steps until the instance finishes; the lines handed back, as "Word args".
std::vector<std::string> RunOut(CScriptEngine& e, int maxSteps = 100000) {
  std::vector<std::string> back;
  for (int i = 0; i < maxSteps && !e.IsFinished(); ++i) {
    if (CScriptLine* line = e.Step()) back.push_back(scripttest::Describe(*line));
  }
  return back;
}

std::string Numbered(int lines, const std::string& command) {
  std::string body;
  for (int i = 1; i <= lines; ++i) body += std::to_string(i) + " " + command + "\n";
  return body;
}

class ScriptEngineTest : public ::testing::Test {
 protected:
  testsupport::PrintCapture cap;
  ScenarioDir dir;
  CScriptEngine e;
};

TEST_F(ScriptEngineTest, AttachRaisesTheSafetyLimitSoAScriptRunsThroughOnce) {
  // 121 lines give a capacity of 122, and Attach raises the limit of 100 to that. Otherwise the
  // engine would stop among the NOOPs and "Sound end" would not come back.
  ScriptPtr script = dir.Load(Numbered(120, "NOOP") + "121 Sound end\n");
  e.Attach(script.get());
  EXPECT_EQ(e.GetSafety(), 122);
  EXPECT_EQ(RunOut(e), std::vector<std::string>{"Sound end"});
  EXPECT_EQ(e.GetState(), sstate::NORM);
  EXPECT_EQ(cap.Text().find("Safety"), std::string::npos);
}

TEST_F(ScriptEngineTest, ALoopStopsAtTheSafetyLimit) {
  // The capacity here is 3, below the default limit, so 100 stays. Reaching it finishes the
  // instance with a message, but the state stays NORM and not ERROR.
  ScriptPtr script = dir.Load("10 GOTO 20\n20 GOTO 10\n");
  e.Attach(script.get());
  RunOut(e);
  EXPECT_TRUE(e.IsFinished());
  EXPECT_EQ(e.GetLinesRun(), 100);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "SCRIPT ERROR (Safety Mechanism): Reached safety value of 100"});
  EXPECT_EQ(e.GetState(), sstate::NORM);
}

TEST_F(ScriptEngineTest, ScriptsLongerThanTheSixteenBitLimitStillRun) {
  // A capacity past 32767 used to turn the limit negative and stop the script at once.
  ScriptPtr script = dir.Load("1 NOOP\n2 Sound end\n", 40000);
  e.Attach(script.get());
  // The limit is held in 16 bits, so 40000 is cut to 32767.
  EXPECT_EQ(e.GetSafety(), INT16_MAX);
  EXPECT_EQ(RunOut(e), std::vector<std::string>{"Sound end"});
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ScriptEngineTest, JumpFormsChooseAmongEqualTags) {
  ScriptPtr script = dir.Load("5 Sound a\n9 Sound b\n5 Sound c\n");
  // Tag 5 is in slots 0 and 2, and the jump is made from slot 1. N looks forward and finds "Sound
  // c", P looks back and finds "Sound a", and a bare number takes the first from the top. All
  // three forms find tag 9, the current line itself. An unknown tag gives 0 and the script goes on
  // with slot 2; tag 0 finishes it and counts as success.
  struct Case {
    const char* text;
    int result;
    const char* next;  // the line the next step runs; null when finished
  } cases[] = {
      {"N5", 1, "Sound c"}, {"P5", 1, "Sound a"}, {"5", 1, "Sound a"},  {"N9", 1, "Sound b"},
      {"P9", 1, "Sound b"}, {"9", 1, "Sound b"},  {"N7", 0, "Sound c"}, {"7", 0, "Sound c"},
      {"0", 1, nullptr},    {"N0", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CScriptEngine j;
    j.Attach(script.get());
    j.NextLine();
    j.NextLine();  // the current line is slot 1
    EXPECT_EQ(j.GotoTag(c.text), c.result);
    CScriptLine* next = j.NextLine();
    if (c.next) {
      ASSERT_TRUE(next);
      EXPECT_EQ(scripttest::Describe(*next), c.next);
    } else {
      EXPECT_FALSE(next);
      EXPECT_TRUE(j.IsFinished());
    }
  }
}

TEST_F(ScriptEngineTest, WaitTurnsGivesOneIdleStepFewerThanItsCount) {
  for (int w : {-3, 0, 1, 2, 3, 7}) {
    SCOPED_TRACE(w);
    ScriptPtr script = dir.Load("1 WaitTurns " + std::to_string(w) + "\n2 Sound next\n");
    CScriptEngine t;
    t.Attach(script.get());
    EXPECT_EQ(t.Step(), nullptr);  // the WaitTurns line
    // The step that runs WaitTurns counts as the first turn: a count of 3 gives two more empty
    // steps before Sound. Counts of 1 or less give none.
    int idle = 0;
    while (!t.Step()) ++idle;
    EXPECT_EQ(idle, w > 0 ? w - 1 : 0);
    EXPECT_FALSE(t.IsWaiting());
  }
}

TEST_F(ScriptEngineTest, WithoutAScriptAJumpOnlyRecordsItsTag) {
  // With no lines to search, the tag is stored for the caller to act on, without its N or P
  // letter. Tag 0 still finishes the instance.
  EXPECT_EQ(e.JumpToTag(12), 1);
  EXPECT_EQ(e.GetPendingTag(), 12);
  EXPECT_EQ(e.GotoTag("P7"), 1);
  EXPECT_EQ(e.GetPendingTag(), 7);
  EXPECT_FALSE(e.IsFinished());

  // A conditional command run on its own, as the script console does.
  CScriptLine line;
  ASSERT_TRUE(line.Init(2));
  // With 100 as its first argument Random is sure to jump, so the tag in the second can be
  // checked.
  line.SetArgCopy(0, "100");
  line.SetArgCopy(1, "31");
  line.commandID = scmd::kRandom;
  EXPECT_EQ(e.DoCoreCommand(&line), nullptr);
  EXPECT_EQ(e.GetPendingTag(), 31);
  EXPECT_EQ(e.GetState(), sstate::NORM);

  EXPECT_EQ(e.GotoTag("0"), 1);
  EXPECT_TRUE(e.IsFinished());
}

TEST_F(ScriptEngineTest, BreakSetsTheNamedOrNumberedState) {
  struct Case {
    const char* line;
    // State names must match in case: "Abort" gives NORM, as does no argument. A number is taken
    // as the state itself. In each case the line after BREAK is not reached.
    int state;
  } cases[] = {{"BREAK ABORT", sstate::ABORT},
               {"BREAK", sstate::NORM},
               {"BREAK 7", 7},
               {"BREAK Abort", sstate::NORM},
               {"BREAK TRM", sstate::TRM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptPtr script = dir.Load(std::string("1 ") + c.line + "\n2 Sound after\n");
    CScriptEngine b;
    b.Attach(script.get());
    EXPECT_TRUE(RunOut(b).empty());
    EXPECT_EQ(b.GetState(), c.state);
  }
}

TEST_F(ScriptEngineTest, DefLinesHoldVariables) {
  ScriptPtr script = dir.Load("5 Def a b\n6 Sound $5 $0 $7 $6 plain\n");
  e.Attach(script.get());
  // The first argument is the tag of a Def line and the second an index into its values.
  // SetDefValue replaces a value that exists but adds none, so index 2 of two values is refused.
  EXPECT_STREQ(e.GetDefValue(5, 1), "b");
  EXPECT_EQ(e.GetDefValue(5, 2), nullptr);
  EXPECT_EQ(e.GetDefValue(6, 0), nullptr);  // not a Def line
  EXPECT_EQ(e.GetDefValue(8, 0), nullptr);
  EXPECT_EQ(e.SetDefValue(5, 0, const_cast<char*>("z"), 1), 1);
  EXPECT_EQ(e.SetDefValue(5, 2, const_cast<char*>("z"), 1), 0);
  EXPECT_STREQ(e.GetDefValue(5, 0), "z");

  const CScriptLine& use = *e.GetLineByTag(6);
  // "$5" becomes the first value of the Def line tagged 5, already changed to "z". A tag with no
  // line, or one whose line is not a Def, leaves the text as written.
  const char* resolved[] = {"z", "$0", "$7", "$6", "plain"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(e.ResolveArg(use, i), resolved[i]) << i;
  // Step hands the line back with its raw arguments; they are resolved when ResolveArg is called.
  EXPECT_EQ(RunOut(e), std::vector<std::string>{"Sound $5 $0 $7 $6 plain"});
}

TEST_F(ScriptEngineTest, ResetRestoresTheDefaults) {
  ScriptPtr script = dir.Load("1 AddKeyWords hi 1\n2 DoConvInput Go!\n");
  e.Attach(script.get());
  e.Step();
  // Each setting is moved off its default first, or the checks after Reset would prove nothing.
  e.SetSafety(3);
  e.SetState(sstate::TRM);
  e.SetPendingTag(4);
  e.SetReply("Go!");
  e.Reset();
  EXPECT_EQ(e.GetScript(), nullptr);
  EXPECT_EQ(e.GetSafety(), 100);
  EXPECT_EQ(e.GetLinesRun(), 0);
  EXPECT_EQ(e.GetState(), sstate::NORM);
  EXPECT_EQ(e.GetPendingTag(), 0);
  EXPECT_STREQ(e.GetReply(), "Huh?");
  EXPECT_EQ(e.FindKeyWord("hi"), 0);
  EXPECT_FALSE(e.IsFinished());
}

}  // namespace
