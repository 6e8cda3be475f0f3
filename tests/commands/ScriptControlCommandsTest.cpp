// The commands that call other script code: Script as a nested run, RunCommands and the
// templates of RunTemplateCommands, with their values lent from groups of arguments.
#include <gtest/gtest.h>

#include <string>

#include "ScriptCommandGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

using commandtest::Lines;

class ScriptControlTest : public commandtest::ScriptCommandGame {
 protected:
  ScriptControlTest() {
    WriteScript(12, "1 CMessage called -SFLAG -NL\n");
    WriteScript(13, "1 CMessage aborted -NL\n2 BREAK ABORT\n");
    dir.Write("DATA1/town.dat", "SCRIPT: 4\n1 CMessage town -SFLAG -NL\nEND\n");
    game.SFLAG = 9;
  }
};

TEST_F(ScriptControlTest, ScriptRunsAnotherScriptWithItsFlag) {
  const struct {
    const char* body;
    Lines lines;
  } cases[] = {
      {"1 Script 12\n2 CMessage after -SFLAG\n", {"called0", "after9"}},
      {"1 Script 12 -SFLAG C\n2 CMessage after -SFLAG\n", {"called9", "after9"}},
      {"1 Script 12 -SFLAG Cx\n", {"called9"}},
      {"1 Script 12 -SFLAG 300\n", {"called44"}},
      {"1 Script town.dat -FN\n", {"town0"}},
      {"1 Script 13 -GETSTATE\n2 CheckState ABORT 20\n3 CMessage \"went on\"\n4 BREAK\n"
       "20 CMessage jumped\n",
       {"aborted", "jumped"}},
      {"1 Script 13\n2 CheckState ABORT 20\n3 CMessage \"went on\"\n4 BREAK\n"
       "20 CMessage jumped\n",
       {"aborted", "went on"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body), c.lines) << c.body;
  EXPECT_EQ(game.SFLAG, 9);
}

TEST_F(ScriptControlTest, ScriptKeepsTheRedrawSwitchAndTheScriptType) {
  WriteScript(5, "1 Script 12\n");
  ScriptPtr script(LoadScriptByID(1, 5));
  game.scriptEngine.Attach(script.get());
  game.scriptAutoRedraw = 0;
  game.scriptType = stype::USE;
  EXPECT_EQ(RunScriptCommand(game, &game.scriptEngine, game.scriptEngine.Step(), 0), 1);
  EXPECT_EQ(game.scriptAutoRedraw, 0);  // the nested run left it at 1
  EXPECT_EQ(game.scriptType, stype::USE);
  game.scriptEngine.Attach(nullptr);
}

TEST_F(ScriptControlTest, ScriptErrors) {
  const struct {
    const char* body;
    Lines lines;
    uint8_t flag;  // SFLAG afterwards
  } cases[] = {
      {"1 Script\n", {"SCRIPT ERROR (Script): Argument underrun", "SCRIPT ERROR: Line 0"}, 9},
      {"1 Script 12 -SFLAG\n",
       {"SCRIPT ERROR (Script -SFLAG): Argument underrun", "SCRIPT ERROR: Line 0"},
       9},
      {"1 Script 12 -QUIET\n",
       {"SCRIPT ERROR (Script): Invalid option: -QUIET", "SCRIPT ERROR: Line 0"},
       9},
      // A failed run leaves the flag as it was given.
      {"1 Script 99 -SFLAG 3\n2 CMessage never\n",
       {"ERROR (RunScriptFP): Could not load script DATA1\\script99.dat",
        "SCRIPT ERROR (Script): Failed to run script 99", "SCRIPT ERROR: Line 0"},
       3},
      {"1 Script ..\\x -FN\n",
       {"ERROR (RunScriptFP): Could not load script DATA1\\..\\x",
        "SCRIPT ERROR (Script): Failed to run script ..\\x", "SCRIPT ERROR: Line 0"},
       0},
  };
  for (const auto& c : cases) {
    game.SFLAG = 9;
    EXPECT_EQ(Run(c.body, 0), c.lines) << c.body;
    EXPECT_EQ(game.SFLAG, c.flag) << c.body;
  }
}

TEST_F(ScriptControlTest, RunCommandsRunsTaggedLinesHere) {
  const struct {
    const char* body;
    Lines lines;
    int result;
  } cases[] = {
      {"1 RunCommands 60 50\n2 CMessage back -NL\n3 BREAK\n50 CMessage fifty -NL\n"
       "60 CMessage sixty -NL\n",
       {"sixty", "fifty", "back"},
       1},
      // A jump of a called line moves this script.
      {"1 RunCommands 50 60\n2 CMessage back -NL\n3 BREAK\n50 GOTO 70\n60 CMessage sixty -NL\n"
       "61 BREAK\n70 CMessage seventy -NL\n",
       {"sixty", "seventy"},
       1},
      {"1 RunCommands\n", {"SCRIPT ERROR (Command): Argument underrun", "SCRIPT ERROR: Line 0"}, 0},
      {"1 RunCommands 50 -X\n50 CMessage fifty -NL\n",
       {"fifty", "SCRIPT ERROR (Command): Invalid option: -X", "SCRIPT ERROR: Line 0"},
       0},
      {"1 RunCommands 77\n", {"SCRIPT ERROR (Command): Invalid tag 77", "SCRIPT ERROR: Line 0"}, 0},
      {"1 RunCommands 50\n50 CMessage -DEF 3\n",
       {"SCRIPT ERROR (CMessage -DEF): Invalid DEF tag 3", "SCRIPT ERROR: Line 0",
        "SCRIPT ERROR (Command): Called command failed", "SCRIPT ERROR: Line 0"},
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body, c.result), c.lines) << c.body;
}

TEST_F(ScriptControlTest, LinesThatCallThemselvesStopAtTheNestingLimit) {
  const Lines called = Run("10 RunCommands 10\n", 0);
  ASSERT_EQ(called.size(), 2u + 8 * 2);
  EXPECT_EQ(called[0], "SCRIPT ERROR (Command): Too many nested calls (8)");
  EXPECT_EQ(called[2], "SCRIPT ERROR (Command): Called command failed");
  EXPECT_EQ(called.back(), "SCRIPT ERROR: Line 0");

  const Lines templated = Run("10 RunTemplateCommands -COMMAND 10\n", 0);
  ASSERT_EQ(templated.size(), 2u + 8 * 2);
  EXPECT_EQ(templated[0], "SCRIPT ERROR (RunTemplateCommands): Too many nested calls (8)");
  EXPECT_EQ(templated[16], "SCRIPT ERROR (RunTemplateCommands): Called command failed");
}

// Template 90 prints its first two values and the group counter, 91 its first value; the
// script ends before them.
constexpr const char* kTemplates =
    "2 BREAK\n"
    "90 CMessage $ARG1 , $ARG2 , $COUNT -NL\n"
    "91 CMessage \"chose \" $ARG1 -NL\n"
    "92 CMessage $ARG5 -NL\n"
    "93 CMessage $ARG99999999999 -NL\n"
    "94 CMessage $ARG -NL\n";

TEST_F(ScriptControlTest, TemplatesRunOverGroupsOfArguments) {
  const struct {
    const char* line;
    const char* keys;
    Lines lines;
  } cases[] = {
      {"-SETCOMMAND 90 -ARGS 2 a 1 b 2", "", {"a,1,1", "b,2,2"}},
      {"-SETCOMMAND 90 -ARGS 2 a 1 b 2 -PROMPT \"Which? \" -COMMAND 91",
       "text 2\nkey ENTER\n",
       {"a,1,1", "b,2,2", "Which? 2", "chose b"}},
      {"-SETCOMMAND 90 -ARGS 2 a 1 b 2 -PROMPT \"Which? \" -COMMAND 91",
       "text 3\nkey ENTER\n",
       {"a,1,1", "b,2,2", "Which? 3"}},
      {"-SETCOMMAND 90 -ARGS 2 a 1 b 2 -PROMPT \"Which? \" -COMMAND 91",
       "text 0\nkey ENTER\n",
       {"a,1,1", "b,2,2", "Which? 0"}},
      // Groups of one by default; $ARG alone is the first value.
      {"-SETCOMMAND 94 x y", "", {"x", "y"}},
      // $ARG5 of the first group reaches past it into the line's later arguments.
      {"-SETCOMMAND 92 -ARGS 2 a 1 b 2 c",
       "",
       {"c",
        "SCRIPT ERRR (RunTemplateCommands): Arg 5 "
        "out of range",
        "SCRIPT ERROR: Line 0"}},
      // -COMMAND runs at once on the group start, here the command's first argument.
      {"-COMMAND 91", "", {"chose -COMMAND"}},
  };
  for (const auto& c : cases) {
    const std::string body = std::string("1 RunTemplateCommands ") + c.line + "\n" + kTemplates;
    const bool failed = c.lines.back() == "SCRIPT ERROR: Line 0";
    EXPECT_EQ(Run(body, failed ? 0 : 1, c.keys), c.lines) << c.line;
  }
}

TEST_F(ScriptControlTest, TemplateErrors) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"", "SCRIPT ERROR (RunTemplateCommands): Argument underrun"},
      {"a", "SCRIPT ERRR (RunTemplateCommands): Command undefined"},
      {"-SETCOMMAND", "SCRIPT ERROR (RunTemplateCommands -SETCOMMAND): Argument underrun"},
      {"-COMMAND", "SCRIPT ERROR (RunTemplateCommands -COMMAND): Argument underrun"},
      {"-SETCOMMAND 89", "SCRIPT ERROR (RunTemplateCommands): Invalid tag 89"},
      {"-SETCOMMAND 90 -ARGS 0 a",
       "SCRIPT ERROR (RunTemplateCommands -ARGS): Invalid number of "
       "args 0"},
      {"-SETCOMMAND 90 -ARGS 2", "SCRIPT ERROR (RunTemplateCommands -ARGS): Argument underrun"},
      {"-SETCOMMAND 90 -ARGS 2 a", "SCRIPT ERROR (RunTemplateCommands): Argument underrun"},
      {"-SETCOMMAND 90 -ARGS 2 a -X", "SCRIPT ERROR (RunTemplateCommands): Argument underrun"},
      // A huge group size is no more than the arguments left.
      {"-SETCOMMAND 90 -ARGS 2147483647 a",
       "SCRIPT ERROR (RunTemplateCommands): Argument "
       "underrun"},
      {"-SETCOMMAND 92 a", "SCRIPT ERRR (RunTemplateCommands): Arg 5 out of range"},
      {"-SETCOMMAND 93 a", "SCRIPT ERRR (RunTemplateCommands): Arg 2147483647 out of range"},
      {"-SETCOMMAND 90 -X", "SCRIPT ERROR (RunTemplateCommands): Invalid option: -X"},
      {"-SETCOMMAND 90 -PROMPT", "SCRIPT ERROR (RunTemplateCommands -PROMPT): Argument underrun"},
      {"-GETARGCOMMAND",
       "SCRIPT ERROR (RunTemplateCommands -GETARGCOMMAND): Script target "
       "object not set"},
  };
  for (const auto& c : cases) {
    const std::string body = std::string("1 RunTemplateCommands ") + c.line + "\n" + kTemplates;
    const Lines lines = Run(body, 0);
    ASSERT_FALSE(lines.empty()) << c.line;
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{c.error, "SCRIPT ERROR: Line 0"}))
        << c.line;
  }
  // A prompt without -ARGS before it: the groups were counted, but not where they stand.
  EXPECT_EQ(Run(std::string("1 RunTemplateCommands -SETCOMMAND 91 a b -PROMPT \"Which? \"\n") +
                    kTemplates,
                0, "text 1\nkey ENTER\n"),
            (Lines{"chose a", "chose b", "Which? 1",
                   "SCRIPT ERROR (RunTemplateCommands -PROMPT): Preceding -ARGS command not set",
                   "SCRIPT ERROR: Line 0"}));
  // The called command's own lines come first.
  EXPECT_EQ(
      Run("1 RunTemplateCommands -SETCOMMAND 95 a\n95 CMessage -DEF $ARG1\n", 0),
      (Lines{"SCRIPT ERROR (CMessage -DEF): Invalid DEF tag 0", "SCRIPT ERROR: Line 0",
             "SCRIPT ERROR (RunTemplateCommands): Called command failed", "SCRIPT ERROR: Line 0"}));
}

// Lines that InventorySelect leaves in the script target object, as the tests set them.
TEST_F(ScriptControlTest, TheArgumentsOfAScriptLineInTheTargetObject) {
  CScriptLine chosen;
  ASSERT_EQ(chosen.Init(4), 1);
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(chosen.SetArgCopy(i, std::string(1, char('p' + i)).c_str()), 1);
  const std::string body = std::string(
                               "1 RunTemplateCommands -SETCOMMAND 90 -GETARGCOMMAND "
                               "-COMMAND 90\n") +
                           kTemplates;
  game.scriptObject.SetScriptLine(&chosen);
  game.scriptNumber = 1;
  EXPECT_EQ(Run(body), (Lines{"q,r,0"}));

  // Anything else in the slot is no line.
  CPowerScriptObject about{game.activeChar->creature, nullptr};
  game.scriptObject.SetPowerTarget(&about);
  EXPECT_EQ(Run(body, 0).front(),
            "SCRIPT ERROR (RunTemplateCommands -GETARGCOMMAND): Script target object not set");
}

// The tests' own commands stand in for id 100.
constexpr uint16_t kStandIn = 100;
std::string StandInWord() { return GetScriptCommandWord(kStandIn); }

// A command that puts a script line of its own into the target slot and frees the one there.
CScriptLine* g_lineInSlot = nullptr;
int ReplaceTheTarget(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  delete g_lineInSlot;
  g_lineInSlot = new CScriptLine;
  static_cast<CGame&>(host).scriptObject.SetScriptLine(g_lineInSlot);
  return 1;
}

TEST_F(ScriptControlTest, TheTargetLinesValuesOutliveTheLineInTheSlot) {
  ASSERT_EQ(game.commands.Set(kStandIn, ReplaceTheTarget), 1);
  g_lineInSlot = new CScriptLine;
  ASSERT_EQ(g_lineInSlot->Init(2), 1);
  ASSERT_EQ(g_lineInSlot->SetArgCopy(0, "first"), 1);
  ASSERT_EQ(g_lineInSlot->SetArgCopy(1, "second"), 1);
  game.scriptObject.SetScriptLine(g_lineInSlot);
  game.scriptNumber = 0;
  // Template 96 replaces the slot's line, and frees it, between the two runs of template 90.
  EXPECT_EQ(Run("1 RunTemplateCommands -GETARGCOMMAND -COMMAND 90 -COMMAND 96 -COMMAND 90\n96 " +
                StandInWord() + "\n" + kTemplates),
            (Lines{"first,second,0", "first,second,0"}));
  delete g_lineInSlot;
  g_lineInSlot = nullptr;
}

// A command that attaches another script to the instance that runs it.
CScript* g_otherScript = nullptr;
int AttachOther(CScriptHost&, CScriptEngine& engine, CScriptLine&) {
  engine.Attach(g_otherScript);
  return 1;
}

TEST_F(ScriptControlTest, ACalledCommandThatAttachesAnotherScriptEndsTheTemplates) {
  ASSERT_EQ(game.commands.Set(kStandIn, AttachOther), 1);
  // The run goes on in the other script from the next slot.
  dir.Write("DATA1/script20.dat", "SCRIPT: 3\n1 NOOP\n2 CMessage other -NL\nEND\n");
  ScriptPtr other(LoadScriptByID(1, 20));
  g_otherScript = other.get();
  EXPECT_EQ(Run("1 RunTemplateCommands -SETCOMMAND 97 a b\n2 CMessage never -NL\n97 " +
                StandInWord() + "\n"),
            (Lines{"other"}));
  g_otherScript = nullptr;
}

}  // namespace
