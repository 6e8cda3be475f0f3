/*
 * Takes a CGame through its life: reading the scenario's configuration and version, setting up,
 * running single script commands, refusing a redraw and being torn down. GameTest works in an
 * empty temporary folder holding only what a test writes, while DemoGameTest works in the built
 * demo scenario. Both change the current directory, because the game opens its data by relative
 * paths such as DATA1. The plug-in service is global, so it is chosen before the configuration is
 * read and put back afterwards. Several ownership checks show a fault only when run under ASan.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakePlugIns.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/TileMap.h"
#include "framework/BArray.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

using worldtest::FakePlugIns;
using worldtest::kFakePlugIns;

class GameTest : public ::testing::Test {
 protected:
  GameTest() : cd_(dir_.path()) { FakePlugIns::current = &plugins; }
  ~GameTest() override {
    // Runs before the members are destroyed, so the global pointer never refers to a dead plugins
    // object. The service is set again because a test may have replaced it with null.
    FakePlugIns::current = FakePlugIns::Default();
    SetPlugInService(&kFakePlugIns);
  }

  // The order matters: cd_ is destroyed before dir_, so the process has left the folder by the
  // time it is removed.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
  FakePlugIns plugins;
};

TEST_F(GameTest, PlugInLinesReachOneManager) {
  SetPlugInService(&kFakePlugIns);
  // The first command comes before any PLUGIN line, when there is no manager to take it, so only
  // the second one is delivered.
  dir_.Write("DATA1/scenario1.dat",
             "PLUGINCMD: early\nPLUGIN: one.so\nPLUGIN: two.so\nPLUGINCMD: hello there\n");
  // A reply with a format specifier in it must be printed as it stands, not used as a format
  // string.
  plugins.reply = "100% %s";
  {
    // The inner scope ends the game's life early, so that the release of the manager can be
    // checked after it.
    CGame game;
    EXPECT_EQ(ReadConfigFile(game), 1);
    ASSERT_NE(game.plugInManager, nullptr);
    EXPECT_EQ(plugins.created, 1);
    EXPECT_EQ(plugins.context, &game);
    EXPECT_EQ(game.plugInManager->loaded, (std::vector<std::string>{"one.so", "two.so"}));
    EXPECT_EQ(plugins.commands, std::vector<std::string>{"hello there"});
    EXPECT_TRUE(cap.HasLine("100% %s"));

    // A reset reads the file again into the same manager: no library twice.
    EXPECT_EQ(ReadConfigFile(game), 1);
    EXPECT_EQ(plugins.created, 1);
    EXPECT_EQ(game.plugInManager->loaded.size(), 2u);
  }
  EXPECT_EQ(plugins.released, 1);
  EXPECT_EQ(plugins.context, nullptr);
}

TEST_F(GameTest, WithoutAPlugInServiceNoManagerIsMade) {
  SetPlugInService(nullptr);
  dir_.Write("DATA1/scenario1.dat", "PLUGINCMD: x\nPLUGIN: one.so\nPARTY: 2\n");
  CGame game;
  // A plug-in that cannot be had does not stop the reading: the PARTY line after it still takes
  // effect. The command line ahead of it is dropped without a message.
  EXPECT_EQ(ReadConfigFile(game), 1);
  EXPECT_EQ(game.plugInManager, nullptr);
  EXPECT_EQ(game.PARTY, 2);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "ERROR (ReadConfigFile PLUGIN): Could not create plugin manager"});
}

TEST_F(GameTest, TheSaveVersionIsTheLastSaveLine) {
  CGame game;
  // A missing version file counts as success and leaves the version null.
  EXPECT_EQ(LoadScenarioVersion(game), 1);
  EXPECT_EQ(game.saveVersion, nullptr);
  dir_.Write("DATA1/version.dat", "QUENDALIRAFILE DATA V1\n\nSAVE: 2 more\nSAVE: 3\n");
  EXPECT_EQ(LoadScenarioVersion(game), 1);
  EXPECT_STREQ(game.saveVersion.get(), "3");
  // Read again on a reset: the old copy is freed (ASan).
  EXPECT_EQ(LoadScenarioVersion(game), 1);
  EXPECT_STREQ(game.saveVersion.get(), "3");
}

TEST_F(GameTest, AnEmptyScenarioFolderSetsUpWithNothingLoaded) {
  CGame game;
  // Missing data files are no failure either, so a return of 1 does not promise that any
  // definitions are there. The map buffer is made regardless.
  EXPECT_EQ(game.Init(nullptr, nullptr, 1), 1);
  EXPECT_EQ(game.scenarioID, 1);
  EXPECT_NE(game.memBufferedMaps, nullptr);
  EXPECT_EQ(game.memBufferedMaps->GetCapacity(), 256);
  EXPECT_EQ(game.creatureDefs, nullptr);
  EXPECT_EQ(game.itemDefs, nullptr);
  EXPECT_EQ(game.effects, nullptr);
  EXPECT_EQ(game.classes, nullptr);
  EXPECT_EQ(game.soundSet, nullptr);
  EXPECT_EQ(game.saveVersion, nullptr);
}

TEST_F(GameTest, ScriptLinesRunOnTheLevelZeroEngine) {
  CGame game;
  CScriptLine line;
  line.Init(1);
  line.SetArgCopy(0, "NORM");
  line.commandID = scmd::kBREAK;
  // A tag other than 0 beforehand, so that the 0 read after BREAK is not simply a leftover
  // starting value.
  game.scriptEngine.SetPendingTag(7);
  EXPECT_EQ(game.ExecScriptCommand(&line), 1);
  EXPECT_EQ(game.GetScriptTag(), 0);
  EXPECT_EQ(game.GetScriptState(), 0);

  // A core command that fails leaves ERROR, and the run itself goes on.
  CScriptLine bad;
  bad.Init(0);
  bad.commandID = scmd::kGOTO;  // no tag: an underrun
  game.ExecScriptCommand(&bad);
  // The failure is read from the engine's state, which was 0 after the command that succeeded.
  EXPECT_EQ(game.GetScriptState(), 1);
  EXPECT_EQ(game.GetDataID(), 1);
}

TEST_F(GameTest, WithoutTheOverheadDisplayNothingIsRedrawn) {
  CGame game;
  game.redrawPending = 1;
  EXPECT_EQ(game.RedrawAll(), 0);
  // The flag survives a failed redraw, so the redraw is still owed.
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR: Could not redraw"});
}

// The demo scenario as the build makes it.
class DemoGameTest : public ::testing::Test {
 protected:
  testsupport::ChangeDir in{ORVEL_SCENARIO_DIR};
  testsupport::PrintCapture cap;
};

TEST_F(DemoGameTest, TheDemoSetsUpWithoutAMessage) {
  CGame game;
  EXPECT_EQ(game.Init(nullptr, nullptr, 1), 1);
  // Checked right after Init, since a file that fails to load could still leave the return value
  // at 1.
  EXPECT_EQ(cap.Text(), "");
  EXPECT_NE(game.creatureDefs, nullptr);
  EXPECT_NE(game.npcDefs, nullptr);
  EXPECT_NE(game.itemDefs, nullptr);
  EXPECT_NE(game.terrainGroups, nullptr);
  EXPECT_NE(game.effects, nullptr);
  EXPECT_NE(game.resistances, nullptr);
  EXPECT_NE(game.classes, nullptr);
  EXPECT_NE(game.races, nullptr);
  EXPECT_NE(game.genders, nullptr);
  EXPECT_NE(game.complexSpells, nullptr);
  EXPECT_STREQ(game.saveVersion.get(), "3");
  EXPECT_EQ(game.CCPOINTS, 54);
  EXPECT_EQ(game.CCMAXATTRIB, 18);
  // An exact comparison is fine, as 0.25 has an exact binary form.
  EXPECT_EQ(game.CCDDBMULT, 0.25f);
  EXPECT_EQ(game.VISIBILITY, 1);
  EXPECT_EQ(game.winKind, 2);
  EXPECT_EQ(game.winID, 1);
  EXPECT_EQ(game.weightOn, 1);
  EXPECT_EQ(game.VMCHARTILE, 6);
  EXPECT_EQ(game.FOOD, 20);
  EXPECT_EQ(game.NOFOODDAMAGE, 10);
}

TEST_F(DemoGameTest, TearDownFreesEverythingOnce) {
  CGame game;
  ASSERT_EQ(game.Init(nullptr, nullptr, 1), 1);
  game.FreeScenarioData();
  // The second call finds everything already freed, so the first must have left nothing behind
  // that could be freed again.
  game.FreeScenarioData();
  EXPECT_EQ(game.creatureDefs, nullptr);
  EXPECT_EQ(game.complexSpells, nullptr);

  // Every member of this stage set, then the destructor (ASan: nothing leaked or freed twice).
  ASSERT_EQ(game.LoadScenarioData(), 1);
  game.curMap = std::make_unique<CTileMap>();
  game.pictureImage = std::make_unique<CBArray>();
  ASSERT_EQ(game.pictureImage->Init(4, 4, 4), 1);
  game.STRREADY.reset(AllocString("Ready"));
  game.activeChar = std::make_unique<CPCRecord>();
  testsupport::TempDir scripts;
  {
    // Only the script is read from the temporary folder; the scope returns to the scenario's
    // folder before scripts is removed.
    testsupport::ChangeDir there(scripts.path());
    scripts.Write("DATA1/script5.dat", "SCRIPT: 2\n1 NOOP\nEND\n");
    ASSERT_EQ(SetTurnScript(game, 5), 1);
  }
  // Makes sure the destructor really has a turn script engine to free.
  ASSERT_NE(game.turnScriptEngine, nullptr);
}

}  // namespace
