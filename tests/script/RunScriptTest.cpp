/*
 * Runs whole scripts through each of the RunScript entry points and checks what the host looks
 * like afterwards. A run takes a nesting level, steps the engine, gives executor lines to the
 * host's handlers and redraws between lines when asked to. The tests follow the state that runs
 * share through the host: depth, script type, redraw switch, last result and the level-zero
 * engine. Handlers that need more than recording are set with Override, and some of them start a
 * further run or free the script that is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "PrintCapture.h"
#include "framework/Window.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"

namespace {

using scripttest::FakeHost;
using scripttest::ScenarioDir;
using Lines = std::vector<std::string>;

// The three overrides act on the host itself, so scripts in these tests can switch redrawing, ask
// for a redraw and note the script type they run under. As overrides they are not added to
// host.given.
class RunScriptTest : public ::testing::Test {
 protected:
  RunScriptTest() {
    // SetRedraw n, NeedRedraw and CheckScriptType as the game gives them.
    host.Override(scmd::kSetRedraw, [this](CScriptEngine&, CScriptLine& line) {
      host.scriptAutoRedraw = uint8_t(ArgInt(line, 0));
      return 1;
    });
    host.Override(scmd::kNeedRedraw, [this](CScriptEngine&, CScriptLine&) {
      host.redrawPending = 1;
      return 1;
    });
    host.Override(scmd::kCheckScriptType, [this](CScriptEngine&, CScriptLine&) {
      types.push_back(host.scriptType);
      return 1;
    });
  }

  // Counts printed lines that match in full, which shows how often a message came and not just
  // that it did.
  int Count(const std::string& line) {
    Lines lines = cap.Lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }

  testsupport::PrintCapture cap;
  ScenarioDir dir;
  FakeHost host;
  std::vector<int> types;
};

TEST_F(RunScriptTest, NestingStopsAtEightAndTheFailureTravelsUp) {
  host.Override(scmd::kScript, [this](CScriptEngine& e, CScriptLine& line) {
    host.given.push_back(scripttest::Describe(line));
    // The inner run's result becomes this command's result; that is how a failure deep down
    // reaches the outermost run.
    if (RunScriptByID(host, uint16_t(ArgInt(line, 0)), stype::NONE)) return 1;
    return ScriptCommandError(e, "SCRIPT ERROR (Script): Failed");
  });
  // The script runs itself. Eight levels start and each records its Script line; the ninth call is
  // refused, which fails the eighth level's command, that fails its run, and so on up. So there
  // are 8 command errors but 9 "Could not run script" lines, one for the refused call and one for
  // each of the eight runs.
  dir.WriteScript(7, "1 Script 7\n2 Sound after\n");
  EXPECT_EQ(RunScriptByID(host, 7, stype::NONE), 0);
  EXPECT_EQ(Count("ERROR (RunScript): Too many script engine instances nested (8)"), 1);
  EXPECT_EQ(Count("SCRIPT ERROR (Script): Failed"), 8);
  EXPECT_EQ(Count("ERROR (RunScript): Could not run script"), 9);
  EXPECT_EQ(host.given, Lines(8, "Script 7"));  // each level's Script line, no Sound
  // Every level has to give its depth back on the failure path as well, or later runs would meet
  // the limit too early.
  EXPECT_EQ(host.scriptDepth, 0);
  EXPECT_EQ(host.scriptAutoRedraw, 1);
}

TEST_F(RunScriptTest, TheLevelZeroInstanceKeepsTheStateOfANormalEnd) {
  ScriptPtr aborting = dir.Load("1 NOOP\n2 BREAK ABORT\n");
  // BREAK ABORT is a normal end, so the run returns 1; the state can still be read from the host's
  // engine, although the script is already detached from it.
  EXPECT_EQ(RunScript(host, aborting.get()), 1);
  EXPECT_EQ(host.scriptResult, sstate::ABORT);
  EXPECT_EQ(host.scriptEngine.GetState(), sstate::ABORT);
  EXPECT_EQ(host.scriptEngine.GetScript(), nullptr);

  host.failID = scmd::kSound;
  ScriptPtr failing = dir.Load("1 BREAK TRM\n");
  EXPECT_EQ(RunScript(host, failing.get()), 1);
  EXPECT_EQ(host.scriptResult, sstate::TRM);
  // The run before left TRM as the result. This one fails at slot 2, which resets the engine's
  // state to NORM but does not touch scriptResult.
  failing = dir.Load("1 NOOP\n2 NOOP\n3 Sound\n4 BREAK END\n");
  EXPECT_EQ(RunScript(host, failing.get()), 0);
  EXPECT_EQ(host.scriptResult, sstate::TRM);  // unchanged by the failure
  EXPECT_EQ(host.scriptEngine.GetState(), sstate::NORM);
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR: Line 2"));

  EXPECT_EQ(RunScript(host, nullptr), 0);
  EXPECT_EQ(host.scriptDepth, 0);
}

TEST_F(RunScriptTest, EachLoaderSetsAndRestoresTheScriptType) {
  // The script notes the type it runs under, so the list at the end shows in call order what each
  // entry point had set.
  dir.WriteScript(5, "1 CheckScriptType\n");
  host.scriptType = stype::CONV;
  EXPECT_EQ(RunScriptFP(host, "DATA1\\script5.dat", stype::USE, 0), 1);
  EXPECT_EQ(host.scriptType, stype::CONV);
  // FPData puts the scenario folder before the name; FPNamed also adds "script" and ".dat", so "5"
  // reaches the same file.
  EXPECT_EQ(RunScriptFPData(host, "script5.dat", stype::LOOK, 0), 1);
  EXPECT_EQ(RunScriptFPNamed(host, "5", stype::RENC, 0), 1);
  EXPECT_EQ(host.scriptType, stype::CONV);
  // This entry point takes no type, so the script sees the CONV that was already set.
  EXPECT_EQ(RunScriptByFileName(host, "script5.dat", 0), 1);
  // Unlike the FP loaders, RunScriptByID does not put the earlier type back: CONV before the call,
  // NONE after it. RunScriptWithType does the same with START below.
  EXPECT_EQ(RunScriptByID(host, 5, stype::TRIGGER), 1);
  EXPECT_EQ(host.scriptType, stype::NONE);
  host.scriptType = stype::START;
  ScriptPtr script(LoadScript(host, 5));
  EXPECT_EQ(RunScriptWithType(host, script.get(), stype::POWER, 0), 1);
  EXPECT_EQ(host.scriptType, stype::NONE);
  // A last argument of 1 hands the script over to be freed, so the pointer must be released first
  // or it would be freed twice.
  EXPECT_EQ(RunScriptWithType(host, script.release(), stype::EXIT, 1), 1);  // frees it
  EXPECT_EQ(types, (std::vector<int>{stype::USE, stype::LOOK, stype::RENC, stype::CONV,
                                     stype::TRIGGER, stype::POWER, stype::EXIT}));
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(RunScriptTest, MissingScripts) {
  // A last argument of 1 makes a missing file count as success, without a message.
  EXPECT_EQ(RunScriptFP(host, "DATA1\\none.dat", stype::USE, 1), 1);
  EXPECT_EQ(RunScriptByFileName(host, "none.dat", 1), 1);
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_EQ(RunScriptFP(host, "DATA1\\none.dat", stype::USE, 0), 0);
  EXPECT_EQ(RunScriptFPNamed(host, "none", stype::USE, 0), 0);
  EXPECT_EQ(RunScriptByFileName(host, "none.dat", 0), 0);
  EXPECT_EQ(RunScriptByID(host, 44, stype::USE), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (RunScriptFP): Could not load script DATA1\\none.dat",
                                "ERROR (RunScriptFP): Could not load script DATA1\\scriptnone.dat",
                                "ERROR (RunScript): Could not load script DATA1\\none.dat",
                                "ERROR (RunScript): Could not load script 44"}));

  host.failID = scmd::kSound;
  dir.WriteScript(6, "1 Sound\n");
  EXPECT_EQ(RunScriptFP(host, "DATA1\\script6.dat", stype::USE, 0), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (RunScriptFP): Could not run script"));
  // The flag forgives a missing file but not a script that was found and then failed.
  EXPECT_EQ(RunScriptByFileName(host, "script6.dat", 1), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (RunScript): Could not run script"));
}

TEST_F(RunScriptTest, NamesMustStayInsideTheScenarioFolder) {
  // Each of these would reach a real script outside DATA1 if it were followed.
  dir.Write("../x.dat", "SCRIPT: 1\n1 Sound escaped\n");
  // The names climb out with either slash, start at the root, name a drive, or go down one folder
  // and up two. An empty name is refused too.
  const char* names[] = {"..\\x.dat", "../x.dat",           "\\x.dat", "/x.dat",
                         "C:x.dat",   "sub\\..\\..\\x.dat", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string path = std::string("DATA1\\") + name;
    // The flag is 1, which would turn a missing file into a silent success. The 0 and the message
    // show that the name itself was refused.
    EXPECT_EQ(RunScriptByFileName(host, name, 1), 0);
    EXPECT_TRUE(cap.HasLine("ERROR (RunScript): Could not load script " + path));
    EXPECT_EQ(RunScriptFPData(host, name, stype::USE, 1), 0);
    EXPECT_TRUE(cap.HasLine("ERROR (RunScriptFP): Could not load script " + path));
    EXPECT_EQ(RunScriptFPNamed(host, name, stype::USE, 1), 0);
    EXPECT_TRUE(cap.HasLine("ERROR (RunScriptFP): Could not load script DATA1\\script" +
                            std::string(name) + ".dat"));
  }
  EXPECT_EQ(RunScriptByFileName(host, nullptr, 1), 0);
  EXPECT_TRUE(host.given.empty());

  // Includes are names from a script too.
  ScriptPtr script = dir.Load("1 NOOP\nINCLUDE: ..\\x.dat\n");
  EXPECT_FALSE(script);
  EXPECT_TRUE(cap.HasLine("ERROR (SCRIPT LOADER): Could not open include file DATA1\\..\\x.dat"));
}

TEST_F(RunScriptTest, RedrawsNeedTheSwitchAndTheFlag) {
  ScriptPtr script =
      dir.Load("1 NeedRedraw\n2 SetRedraw 0\n3 NeedRedraw\n4 Sound\n5 SetRedraw 1\n6 Sound\n");
  EXPECT_EQ(RunScript(host, script.get()), 1);
  EXPECT_EQ(host.redraws, 2);  // after lines 1 and 5
  EXPECT_EQ(host.redrawPending, 0);

  // A script that leaves the switch off must not affect later runs; it is back on after a normal
  // end and after a failure.
  script = dir.Load("1 SetRedraw 0\n");
  EXPECT_EQ(RunScript(host, script.get()), 1);
  EXPECT_EQ(host.scriptAutoRedraw, 1);
  host.failID = scmd::kSound;
  script = dir.Load("1 SetRedraw 0\n2 Sound\n");
  EXPECT_EQ(RunScript(host, script.get()), 0);
  EXPECT_EQ(host.scriptAutoRedraw, 1);

  // A redraw that fails is reported but does not end the run.
  host.redrawWorks = 0;
  script = dir.Load("1 NeedRedraw\n2 PING\n3 CheckScriptType\n");
  EXPECT_EQ(RunScript(host, script.get()), 1);
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (Redraw): failed"));
  EXPECT_EQ(types.size(), 1u);  // the run went on
}

TEST_F(RunScriptTest, OneCommandRunsRedrawOnlyWhenAsked) {
  ScriptPtr script = dir.Load("1 NeedRedraw\n2 PING\n3 Sound\n");
  CScriptLine* need = script->GetAt(0);
  host.scriptAutoRedraw = 0;  // ignored here
  EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, need, 1), 1);
  EXPECT_EQ(host.redraws, 1);
  EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, need, 0), 1);
  EXPECT_EQ(host.redraws, 1);
  EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, script->GetAt(1), 1), 1);
  EXPECT_TRUE(cap.HasLine("Script running"));
  host.failID = scmd::kSound;
  EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, script->GetAt(2), 1), 0);
  EXPECT_EQ(host.scriptEngine.GetState(), sstate::ERROR);  // left for the one who asked
  // A missing engine or line is a failure here, whereas DoScriptCommand returns 1 for a null line.
  EXPECT_EQ(RunScriptCommand(host, nullptr, need, 1), 0);
  EXPECT_EQ(RunScriptCommand(host, &host.scriptEngine, nullptr, 1), 0);
  EXPECT_EQ(TestRoutine(host), 1);
}

TEST_F(RunScriptTest, QuittingEndsARunAsIfTheScriptHadEnded) {
  host.Override(scmd::kWin, [this](CScriptEngine&, CScriptLine& line) {
    host.given.push_back(scripttest::Describe(line));
    QuitApp();
    return 1;
  });
  ScriptPtr script = dir.Load("1 CheckState NORM 3\n3 Win\n4 Sound\n");
  // Win succeeds and asks the program to quit. The run stops before Sound, yet returns 1 and gives
  // back its level.
  EXPECT_EQ(RunScript(host, script.get()), 1);
  EXPECT_EQ(host.given, Lines{"Win"});
  EXPECT_EQ(host.scriptDepth, 0);
}

TEST_F(RunScriptTest, AScriptFreedByItsOwnCommandLivesUntilItsRunEnds) {
  // A map change frees the trigger list whose script is running.
  CScript* owned = dir.Load("1 Teleport 9 9\n2 Sound after\n").release();
  host.Override(scmd::kTeleport, [&owned, this](CScriptEngine&, CScriptLine& line) {
    // The running script has to outlast this call: the handler still reads its line afterwards,
    // and the run goes on to the next line.
    DeleteScript(owned);
    owned = nullptr;
    host.given.push_back(scripttest::Describe(line));  // the line is still there
    return 1;
  });
  EXPECT_EQ(RunScript(host, owned), 1);
  EXPECT_EQ(host.given, (Lines{"Teleport 9 9", "Sound after"}));
}

}  // namespace
