/*
 * Runs small scripts through the engine and checks which lines reach the host's executors, what
 * gets printed and which state is left in the host. Sound lines serve as markers: they are handed
 * to the host and so show the path a script took, while jumps, keywords and random picks are
 * settled by the core commands. Each script line starts with a tag, and a jump names such a tag.
 * The waiting test has its own fixture and measures the headless clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "FakeHost.h"
#include "PrintCapture.h"
#include "framework/Debug.h"
#include "framework/Random.h"
#include "platform/Headless.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

using scripttest::FakeHost;
using scripttest::ScenarioDir;
using Lines = std::vector<std::string>;

class CoreCommandsTest : public ::testing::Test {
 protected:
  // Runs the script at level 0; the lines the executors got.
  Lines Run(const std::string& body, int expect = 1) {
    // The host lives for the whole test, so markers from an earlier Run must go first. The print
    // capture is not reset here: a later HasLine may also match what an earlier Run printed.
    host.given.clear();
    ScriptPtr script = dir.Load(body);
    EXPECT_EQ(RunScript(host, script.get()), expect);
    return host.given;
  }

  testsupport::PrintCapture cap;
  ScenarioDir dir;
  FakeHost host;
};

// Equal arguments give equal rolls, because the generator is seeded from the local time set just
// before. A test can so foresee a roll: seed, draw, seed again, run.
void SeedFromTime(int second, int millisecond) {
  plat::LocalTime t;
  t.second = second;
  t.millisecond = millisecond;
  plat::headless::SetLocalTime(t);
  SeedRandom();
}

TEST_F(CoreCommandsTest, KeywordsMatchWholeInputsAndStars) {
  CScriptEngine e;
  ASSERT_EQ(AddKeyWord(&e, "HELLO", 10), 1);
  ASSERT_EQ(AddKeyWord(&e, "HEL*", 20), 1);
  ASSERT_EQ(AddKeyWord(&e, "hel*", 21), 1);  // the same entry, new tag
  ASSERT_EQ(AddKeyWord(&e, "yes", 5), 1);
  ASSERT_EQ(AddKeyWord(&e, "YES", 6), 1);
  struct Case {
    const char* text;
    int tag;
  } cases[] = {{"hello", 10}, {"help", 21}, {"hello there", 21}, {"HEL", 21},
               {"he", 0},     {"Yes", 6},   {"yess", 0},         {"", 0}};
  // hello keeps its own tag 10 although HEL* fits it too. HEL matches HEL* with nothing left for
  // the star, he is too short, and yess fails because YES has no star. 0 means no match.
  for (const Case& c : cases) EXPECT_EQ(e.FindKeyWord(c.text), c.tag) << c.text;
  EXPECT_EQ(e.FindKeyWord(nullptr), 0);
  EXPECT_EQ(MatchKeyWord("anything", "*"), 1);
  EXPECT_EQ(MatchKeyWord("", "*"), 1);
  EXPECT_EQ(MatchKeyWord("ab", "abc"), 0);
}

TEST_F(CoreCommandsTest, AFullKeywordListRefusesMore) {
  std::string words;
  for (int i = 1; i <= 64; ++i) words += " w" + std::to_string(i) + " " + std::to_string(i);
  EXPECT_EQ(Run("1 AddKeyWords" + words +
                " extra 99 more 98\n2 CheckState ERROR 9\n3 BREAK\n"
                "9 DoKeyWord w64\n64 Sound last\n65 DoKeyWord more\n98 Sound more\n"),
            Lines{"Sound last"});
  EXPECT_TRUE(cap.HasLine("ERROR (AddKeyWord): List full, could not add keyword"));
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (AddKeyWords): Could not add keyword \"extra\""));
  // The pairs after the failed one are not added.
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (DoKeyWord): Invalid tag for \"more\""));

  // A list sized by InitKWList.
  Run("1 InitKWList 2\n2 AddKeyWords a 1 b 2 c 3\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (AddKeyWords): Could not add keyword \"c\""));
  Run("1 InitKWList 0\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (InitKWList): Keyword list size 0 out of range"));
}

TEST_F(CoreCommandsTest, AddKeyWordsRefusesEmptyAndUnpairedWords) {
  Run("1 AddKeyWords a 1 \"\" 2\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (AddKeyWords): Empty argument (argument 3)"));
  Run("1 AddKeyWords a\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (AddKeyWords): Argument underrun"));
  // The pair before the lone b has been stored, so A still finds tag 10.
  EXPECT_EQ(Run("1 AddKeyWords a 10 b\n2 DoKeyWord A\n10 Sound a\n"), Lines{"Sound a"});
}

TEST_F(CoreCommandsTest, DoKeyWordJumpsOrEndsTheScript) {
  EXPECT_EQ(Run("1 AddKeyWords go 10 bad 77\n2 DoKeyWord GO\n3 Sound no\n10 Sound go\n"),
            Lines{"Sound go"})
      << cap.Text();
  // Unlike a failed GOTO, a failed DoKeyWord ends the run: the marker below it is not reached,
  // whether the tag has no line or the word is unknown.
  EXPECT_TRUE(Run("1 AddKeyWords bad 77\n2 DoKeyWord bad\n3 Sound no\n").empty());
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (DoKeyWord): Invalid tag 77"));
  EXPECT_EQ(host.scriptResult, sstate::ERROR);
  EXPECT_TRUE(Run("1 DoKeyWord what\n2 Sound no\n").empty());
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (DoKeyWord): Invalid tag for \"what\""));
}

TEST_F(CoreCommandsTest, ACoreErrorDoesNotStopTheRunButCheckStateSeesIt) {
  EXPECT_EQ(Run("1 GOTO 77\n2 CheckState ERROR 40\n3 Sound no\n40 Sound forty\n"),
            Lines{"Sound forty"});
  EXPECT_EQ(cap.Lines(), (Lines{"SCRIPT ERROR (GOTO): Invalid tag 77", "SCRIPT ERROR: Line 0"}));
  EXPECT_EQ(Run("1 GOTO 77\n2 CheckState !ERROR 40\n3 Sound next\n40 Sound forty\n"),
            (Lines{"Sound next", "Sound forty"}));
  // The state is that of the line before: a NOOP between hides the error.
  EXPECT_EQ(Run("1 GOTO 77\n2 NOOP\n3 CheckState ERROR 40\n4 BREAK\n40 Sound forty\n"), Lines{});
  EXPECT_EQ(Run("1 CheckState NORM 99\n"), Lines{});
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (CheckState): Invalid tag 99"));
  EXPECT_EQ(host.scriptResult, sstate::ERROR);
}

TEST_F(CoreCommandsTest, UnderrunsAreErrors) {
  const char* commands[] = {"GOTO",        "WaitTurns", "WaitTime",  "Message",
                            "AddKeyWords", "DoKeyWord", "Verify",    "Random",
                            "CheckState",  "SetSafety", "InitKWList"};
  for (const char* c : commands) {
    SCOPED_TRACE(c);
    Run(std::string("1 ") + c + "\n");
    EXPECT_TRUE(cap.HasLine(std::string("SCRIPT ERROR (") + c + "): Argument underrun"));
    EXPECT_EQ(host.scriptResult, sstate::ERROR);
  }
  Run("1 DBG\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (Message): Argument underrun"));
  Run("1 CRandom 1 2 3\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (CRandom): Argument underrun"));
}

TEST_F(CoreCommandsTest, RandomJumpsWhenTheRollIsWithinTheChance) {
  // Chance 100 must jump on each roll and chance 0 on none; the repeats let different rolls come
  // up.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Run("1 Random 100 10\n2 Sound no\n10 Sound yes\n"), Lines{"Sound yes"});
    EXPECT_EQ(Run("1 Random 0 10\n2 BREAK\n10 Sound yes\n"), Lines{});
  }
  Run("1 Random 100 33\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (Random): Invalid tag 33"));
}

TEST_F(CoreCommandsTest, CRandomPicksByCumulativeWeight) {
  const std::string body =
      "1 CRandom 1 10 3 20\n2 Sound none\n10 Sound ten\n11 BREAK\n"
      "20 Sound twenty\n";
  for (int seed = 1; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    SeedFromTime(seed, 7);
    // The weights 1 and 3 sum to 4. A roll of 1 falls to the first pair, 2 to 4 to the second.
    // Drawing from the same range and then seeding again tells which roll the command will get,
    // which holds only while it draws once from 1 to the total.
    const int roll = RandomInt(1, 4);
    SeedFromTime(seed, 7);
    EXPECT_EQ(Run(body), Lines{roll == 1 ? "Sound ten" : "Sound twenty"});
  }
  ToggleDBG();
  SeedFromTime(3, 5);
  const int roll = RandomInt(1, 4);
  SeedFromTime(3, 5);
  Run(body);
  EXPECT_TRUE(cap.HasLine("DBG (CRandom): Rolled " + std::to_string(roll) + " (chance 4)"));
}

TEST_F(CoreCommandsTest, CRandomSumsWideAndRefusesAnEmptyTotal) {
  // 60000 does not fit 16 bits; the roll still lands on a pair.
  EXPECT_EQ(Run("1 CRandom 30000 - 30000 -\n2 Sound on\n"), Lines{"Sound on"});
  EXPECT_EQ(cap.Text().find("ERROR"), std::string::npos);

  // 0 and -5 sum to -5, which leaves nothing to roll. The error does not stop the run, and with no
  // BREAK it passes all three markers.
  EXPECT_EQ(Run("1 CRandom 0 10 -5 20\n2 Sound on\n10 Sound ten\n20 Sound twenty\n"),
            (Lines{"Sound on", "Sound ten", "Sound twenty"}));
  EXPECT_EQ(cap.Lines(),
            (Lines{"SCRIPT ERROR (CRandom): Could not find tag", "SCRIPT ERROR: Line 0"}));

  Run("1 CRandom 1 10 3\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (CRandom): Argument underrun"));
  Run("1 CRandom 1 10 3 20 5\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (CRandom): Missing argument"));
  // Both pairs name the missing tag, so the error comes whatever the roll.
  Run("1 CRandom 1 66 1 66\n");
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (CRandom): Invalid tag 66"));
}

TEST_F(CoreCommandsTest, MessagesPrintScriptTextAsItIs) {
  Run("1 Message \"100% %s done\"\n2 M short\n3 DBG hidden\n4 PING\n");
  EXPECT_EQ(cap.Lines(), (Lines{"100% %s done", "short", "Script running"}));
  ToggleDBG();
  Run("1 DBG \"%d shown\"\n2 Time\n");
  EXPECT_TRUE(cap.HasLine("%d shown"));
  EXPECT_EQ(cap.Lines().back().rfind("Time: H:", 0), 0u);
}

TEST_F(CoreCommandsTest, SetSafetyLimitsTheLinesRunFromItsOwnLine) {
  const struct {
    const char* body;
    Lines run;
  } cases[] = {
      {"1 SetSafety 2\n2 Sound a\n3 Sound b\n4 Sound c\n", {"Sound a", "Sound b"}},
      // The lines before it do not count against the new limit.
      {"1 Sound a\n2 Sound b\n3 SetSafety 2\n4 Sound c\n5 Sound d\n6 Sound e\n",
       {"Sound a", "Sound b", "Sound c", "Sound d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A capture for each case, so the message must come from this run and not from the one before.
    // With a limit of 2 the two lines after SetSafety run and the third is stopped; RunScript
    // still returns 1.
    testsupport::PrintCapture printed;
    EXPECT_EQ(Run(c.body), c.run);
    EXPECT_TRUE(printed.HasLine("SCRIPT ERROR (Safety Mechanism): Reached safety value of 2"));
  }
}

TEST_F(CoreCommandsTest, KeywordsOutliveTheScriptThatAddedThem) {
  // A one-command run: the line is freed as soon as it has run.
  {
    ScriptPtr script = dir.Load("1 AddKeyWords HELLO 10 \"good bye\" 20\n");
    // The words must be copied into the engine: the lookups below happen after the script has been
    // freed, and pointers into its text would dangle.
    EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, script->GetAt(0), 0), 1);
  }
  EXPECT_EQ(host.scriptEngine.FindKeyWord("hello"), 10);
  EXPECT_EQ(host.scriptEngine.FindKeyWord("good bye"), 20);

  // A level-0 run: the script is freed afterwards and the instance drops its keywords.
  {
    ScriptPtr script = dir.Load("1 AddKeyWords THERE 30\n2 DoConvInput \"Not now\"\n");
    EXPECT_EQ(RunScript(host, script.get()), 1);
  }
  EXPECT_EQ(host.scriptEngine.FindKeyWord("there"), 0);
  EXPECT_STREQ(host.scriptEngine.GetReply(), "Huh?");
}

class WaitTimeTest : public consoletest::ConsoleTest {
 protected:
  ScenarioDir dir;
  FakeHost host;
};

TEST_F(WaitTimeTest, WaitsOnTheClockAndNeverBackwards) {
  testsupport::PrintCapture cap;
  // The expected change is in milliseconds and unsigned, so a clock that ran backwards would show
  // up as a huge number. Negative waits pass no time, and the unknown type -FAST is reported but
  // its 20 still pass.
  struct Case {
    const char* line;
    uint64_t passes;
  } cases[] = {{"WaitTime 300", 300},      {"WaitTime -500", 0},      {"WaitTime 40 -SYNC", 40},
               {"WaitTime 50 -ASYNC", 50}, {"WaitTime -9 -ASYNC", 0}, {"WaitTime 20 -FAST", 20},
               {"WaitTurns -4", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptPtr script = dir.Load(std::string("1 ") + c.line + "\n2 Sound after\n");
    const uint64_t before = plat::headless::Clock();
    host.given.clear();
    EXPECT_EQ(RunScript(host, script.get()), 1);
    EXPECT_EQ(plat::headless::Clock() - before, c.passes);
    EXPECT_EQ(host.given, Lines{"Sound after"});
  }
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (WaitTime): Ignoring invalid type: -FAST"));
  EXPECT_EQ(host.scriptResult, sstate::NORM);
}

}  // namespace
