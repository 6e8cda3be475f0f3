// The demo's scripts that commands start by name load from the built scenario folder without a
// message.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "script/ScriptFile.h"

namespace {

// Every script file of the scenario, those added later included, loads with at least one line.
TEST(DemoScriptsTest, EveryScriptOfTheScenarioLoadsWithoutAMessage) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator("DATA1")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("script", 0) != 0 || entry.path().extension() != ".dat") continue;
    SCOPED_TRACE(name);
    const std::string path = "DATA1\\" + name;
    ScriptPtr script{LoadScriptFile(path.c_str(), 1)};
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetAt(0), nullptr);
    ++loaded;
  }
  EXPECT_GT(loaded, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoScriptsTest, TheSpellYellRestWinAndTaleScriptsLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  // The crier's tales and the well's blessing are run by the Script command, the village's
  // greeting by the map; the kit, the improvement and the test script by the cheat console.
  for (const char* name : {"script-spell-1.dat", "script-spell-2.dat", "script-spell-3.dat",
                           "script-yell.dat", "script-rest.dat", "script-win.dat", "script43.dat",
                           "script45.dat", "script46.dat", "script68.dat", "script70.dat",
                           "script-chtinv.dat", "script-chtipcA.dat", "script-test.dat"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("DATA1\\") + name;
    ScriptPtr script{LoadScriptFile(path.c_str(), 1)};
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetAt(0), nullptr);
  }
  EXPECT_EQ(cap.Text(), "");
}

// Mara's word on the mine, her trade, the companion she finds and her toast, which her
// conversation runs by the Script command.
TEST(DemoScriptsTest, MarasMineTradeHelpAndToastScriptsLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  for (uint16_t id : {71, 72, 73, 74}) {
    SCOPED_TRACE(id);
    ScriptPtr script{LoadScriptByID(1, id)};
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetAt(0), nullptr);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST(DemoScriptsTest, TheTriggersScriptsLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  // The marsh's start, the guard's word, the mine's gold vein, the old mine's chamber and the
  // woodpile behind the smithy.
  for (uint16_t id : {2, 53, 54, 60, 61}) {
    SCOPED_TRACE(id);
    ScriptPtr script{LoadScriptByID(1, id)};
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetAt(0), nullptr);
  }
  EXPECT_EQ(cap.Text(), "");
}

// Mara's conversation, the marsh's start and turn scripts, the mine's, its rockfall, the inn's
// bed, the wisp's hollow's, the marsh patch's start script and Reedbind's walk of the reeds:
// every line is read.
TEST(DemoScriptsTest, TheMapAndConversationScriptsLoadWhole) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  const struct {
    const char* name;
    int lines;
  } cases[] = {{"script1.dat", 41},       {"script2.dat", 3},  {"script3.dat", 6},
               {"script56.dat", 6},       {"script57.dat", 3}, {"script63.dat", 5},
               {"script64.dat", 8},       {"script66.dat", 6}, {"script67.dat", 5},
               {"script-spell-2.dat", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("DATA1\\") + c.name;
    ScriptPtr script{LoadScriptFile(path.c_str(), 1)};
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetAt(c.lines - 1), nullptr);
  }
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
