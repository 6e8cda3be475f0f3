/*
 * Drives a turn script turn by turn through a fake host. SetTurnScript loads a script by its
 * number, a call of CheckRunTurnScript stands for one game turn, and host.given collects the
 * commands that turn gave. The engine stays in the host between turns, so a script goes on where
 * the last turn left it. The last tests let a command of the running script change the turn script
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "PrintCapture.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"

namespace {

using scripttest::FakeHost;
using scripttest::ScenarioDir;
using Lines = std::vector<std::string>;

class TurnScriptTest : public ::testing::Test {
 protected:
  // One turn: what the turn script gave the executors.
  Lines Turn(int expect = 1) {
    // Cleared first, so that the lines returned belong to this turn alone.
    host.given.clear();
    EXPECT_EQ(CheckRunTurnScript(host), expect);
    return host.given;
  }

  testsupport::PrintCapture cap;
  ScenarioDir dir;
  FakeHost host;
};

TEST_F(TurnScriptTest, WaitTurnsResumesInTheTurnAfterTheCount) {
  dir.WriteScript(10, "1 Sound one\n2 WaitTurns 3\n3 Sound three\n4 Sound four\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  EXPECT_EQ(Turn(), Lines{"Sound one"});
  EXPECT_EQ(Turn(), Lines{});
  EXPECT_EQ(Turn(), Lines{});
  EXPECT_EQ(Turn(), (Lines{"Sound three", "Sound four"}));
  EXPECT_EQ(Turn(), Lines{});  // finished until a script is set again
  EXPECT_TRUE(host.turnScriptEngine->IsFinished());
  EXPECT_EQ(host.scriptDepth, 0);
}

TEST_F(TurnScriptTest, AFailedCommandStopsOnlyThatTurn) {
  host.failID = scmd::kTeleport;
  host.scriptResult = sstate::RESTART;
  dir.WriteScript(10, "1 Sound a\n2 Teleport\n3 Sound c\n4 WaitTurns 1\n5 Sound d\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  // The failing Teleport is still recorded, and the next turn starts at the line after it instead
  // of trying it again. WaitTurns 1 then ends that second turn, which leaves Sound d for the
  // third.
  EXPECT_EQ(Turn(0), (Lines{"Sound a", "Teleport"}));
  EXPECT_TRUE(cap.HasLine("ERROR (CheckRunTurnScript): RunTurnScript failed"));
  EXPECT_EQ(Turn(), Lines{"Sound c"});
  EXPECT_EQ(Turn(), Lines{"Sound d"});
  EXPECT_EQ(host.scriptResult, sstate::RESTART);  // turn scripts leave it alone
}

TEST_F(TurnScriptTest, NothingRunsWhileExtraTurnsArePending) {
  dir.WriteScript(10, "1 Sound a\n2 Sound b\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  host.extraTurns = 2;
  // A held-back turn still returns 1 and does not move the script, so both lines run once the
  // count is back at 0.
  EXPECT_EQ(Turn(), Lines{});
  host.extraTurns = 0;
  EXPECT_EQ(Turn(), (Lines{"Sound a", "Sound b"}));
  EXPECT_EQ(CheckRunTurnScript(host), 1);
}

TEST_F(TurnScriptTest, SafetyCountsTheLinesOfOneTurn) {
  dir.WriteScript(10, "1 SetSafety 3\n2 WaitTurns 1\n3 Sound a\n4 GOTO 2\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  // The first turn runs two lines and each later one three (Sound, GOTO, WaitTurns), which just
  // fits the limit of 3. A count carried from turn to turn would reach 599 and trip it.
  for (int turn = 0; turn < 200; ++turn) Turn();
  EXPECT_EQ(cap.Text().find("Safety"), std::string::npos);
  EXPECT_FALSE(host.turnScriptEngine->IsFinished());
}

TEST_F(TurnScriptTest, SettingAndRemovingTheTurnScript) {
  EXPECT_EQ(SetTurnScript(host, 0), 1);   // none to remove
  EXPECT_EQ(SetTurnScript(host, 12), 0);  // no such file
  EXPECT_FALSE(host.turnScriptEngine);

  dir.WriteScript(10, "1 Sound ten\n2 WaitTurns 2\n");
  dir.WriteScript(11, "1 Sound eleven\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  EXPECT_EQ(Turn(), Lines{"Sound ten"});
  EXPECT_EQ(SetTurnScript(host, 12), 0);  // the old one stays
  // Script 10 is still inside its WaitTurns 2 here, so the empty turn shows that the failed load
  // did not disturb the wait.
  EXPECT_EQ(Turn(), Lines{});
  ASSERT_EQ(SetTurnScript(host, 11), 1);  // replaced, waiting or not
  EXPECT_EQ(Turn(), Lines{"Sound eleven"});

  EXPECT_EQ(SetTurnScript(host, 0), 1);
  ASSERT_TRUE(host.turnScriptEngine);  // only reset
  EXPECT_EQ(host.turnScriptEngine->GetScript(), nullptr);
  EXPECT_TRUE(host.turnScript);
  EXPECT_EQ(Turn(), Lines{});

  // With this flag, removal destroys the engine instead of resetting it, and setting a script
  // afterwards has to work without one.
  host.optionFlags = kOptionTurnScriptDelete;
  EXPECT_EQ(SetTurnScript(host, 0), 1);
  EXPECT_FALSE(host.turnScriptEngine);
  EXPECT_EQ(Turn(), Lines{});
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  EXPECT_EQ(Turn(), Lines{"Sound ten"});
}

// A turn-script command that changes the map, which sets the new map's turn script.
class TurnScriptChangeTest : public TurnScriptTest {
 protected:
  // Teleport sets the turn script its first argument names, with 0 removing it, and Pass starts a
  // nested run of the turn script. Both let SetTurnScript be called while the engine is still
  // running a line.
  TurnScriptChangeTest() {
    host.Override(scmd::kTeleport, [this](CScriptEngine&, CScriptLine& line) {
      if (!SetTurnScript(host, uint16_t(ArgInt(line, 0)))) return 0;
      host.given.push_back(scripttest::Describe(line));  // the line must still be there
      return 1;
    });
    host.Override(scmd::kPass, [this](CScriptEngine&, CScriptLine&) {
      RunTurnScript(host);  // the player's turn ends inside the command
      return 1;
    });
    dir.WriteScript(11, "1 Sound eleven\n");
  }
};

TEST_F(TurnScriptChangeTest, TheChangeWaitsForTheEndOfTheRun) {
  // Both ways of removal are tried, since with the delete flag the engine would vanish under its
  // own run if the change did not wait.
  for (uint8_t flags : {uint8_t(0), kOptionTurnScriptDelete}) {
    SCOPED_TRACE(int(flags));
    host.optionFlags = flags;
    for (const char* body :
         {"1 Teleport 0\n2 Sound after\n", "1 Pass\n2 Teleport 0\n3 Sound c\n"}) {
      SCOPED_TRACE(body);
      dir.WriteScript(10, body);
      ASSERT_EQ(SetTurnScript(host, 10), 1);
      // Teleport is given once and the line after it never, even when a nested run is under way.
      // Pass is missing from the list because its override records nothing.
      EXPECT_EQ(Turn(), Lines{"Teleport 0"});
      EXPECT_EQ(bool(host.turnScriptEngine), flags == 0);
      EXPECT_EQ(Turn(), Lines{});
    }

    dir.WriteScript(10, "1 Teleport 11\n2 Sound after\n");
    ASSERT_EQ(SetTurnScript(host, 10), 1);
    EXPECT_EQ(Turn(), Lines{"Teleport 11"});
    EXPECT_EQ(Turn(), Lines{"Sound eleven"});
  }
}

TEST_F(TurnScriptChangeTest, AFailedChangeLeavesTheTurnScriptRunning) {
  dir.WriteScript(10, "1 Teleport 13\n2 Sound after\n");
  ASSERT_EQ(SetTurnScript(host, 10), 1);
  EXPECT_EQ(Turn(0), Lines{});
  EXPECT_EQ(Turn(), Lines{"Sound after"});
}

}  // namespace
