// The plug-in console on the demo: its bell tower plug-in, test plug-ins in its place, and none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CommandGame.h"
#include "TestSupport.h"
#include "shell/consoles/PluginConsole.h"

namespace {

using Lines = std::vector<std::string>;

// Printed each time the console opens; Session checks it and strips it, so the tests list only
// what follows.
const Lines kHeading = {"*** Plugin Console ***", "(<Return> to exit)", ""};

// The demo's scenario1.dat with its plug-in lines in place of the bell tower's.
class PluginConsoleTest : public CommandGameTest {
 protected:
  // The default equals the demo's own lines, so the replacement leaves the scenario unchanged.
  // Derived fixtures pass other lines here, which sets them before EditScenario can run.
  explicit PluginConsoleTest(std::string lines = "PLUGIN: demoplug.so\nPLUGINCMD: BELL")
      : lines_(std::move(lines)) {}
  void EditScenario() override {
    const std::string path = dir.File("DATA1/scenario1.dat");
    std::string config = testsupport::ReadFile(path);
    const std::string demo = "PLUGIN: demoplug.so\nPLUGINCMD: BELL";
    // Without this stop, replace would be given npos as its position and throw.
    ASSERT_NE(config.find(demo), std::string::npos);
    config.replace(config.find(demo), demo.size(), lines_);
    dir.Write("DATA1/scenario1.dat", config);
  }
  // Returns what the console printed after its heading. A shorter output is handed back whole,
  // since slicing it would run past its end.
  Lines Session(const std::string& keys) {
    Lines lines = Run(PluginConsole, keys);
    EXPECT_GE(lines.size(), kHeading.size());
    if (lines.size() < kHeading.size()) return lines;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(kHeading.size())), kHeading);
    return Lines(lines.begin() + long(kHeading.size()), lines.end());
  }

 private:
  std::string lines_;
};

TEST_F(PluginConsoleTest, TheBellTowerAnswersItsCommand) {
  // Commands are case-sensitive: BELL is answered, bell is not and draws the warning. The last
  // Enter, on an empty line, leaves the console.
  EXPECT_EQ(Session("text BELL\nkey ENTER\ntext bell\nkey ENTER\nkey ENTER\n"),
            (Lines{"> BELL", "The bell of Brindlemoor rings.", "> bell",
                   "WARNING (PluginConsole): No plugin returned a value", ">"}));
}

class TestPlugInsConsoleTest : public PluginConsoleTest {
 protected:
  // The silent plug-in is listed first, so an answer from the echo shows that the console goes on
  // past one that returns nothing.
  TestPlugInsConsoleTest() : PluginConsoleTest("PLUGIN: silent.so\nPLUGIN: echo.so") {}
  void EditScenario() override {
    // The libraries are put beside the scenario file that names them; copy_file throws if a copy
    // fails.
    std::filesystem::copy_file(ORVEL_PLUGIN_SILENT, dir.File("DATA1/silent.so"));
    std::filesystem::copy_file(ORVEL_PLUGIN_ECHO, dir.File("DATA1/echo.so"));
    PluginConsoleTest::EditScenario();
  }
};

TEST_F(TestPlugInsConsoleTest, TheFirstAnswerIsPrintedAsPlainText) {
  // The percent signs must come back untouched, which would break if the answer were used as a
  // format string. Without the ECHO word neither plug-in answers, and the warning follows.
  EXPECT_EQ(Session("text ECHO 100%d %s\nkey ENTER\ntext 100%d %s\nkey ENTER\nkey ENTER\n"),
            (Lines{"> ECHO 100%d %s", "100%d %s", "> 100%d %s",
                   "WARNING (PluginConsole): No plugin returned a value", ">"}));
}

class NoPlugInConsoleTest : public PluginConsoleTest {
 protected:
  NoPlugInConsoleTest() : PluginConsoleTest("") {}
};

TEST_F(NoPlugInConsoleTest, WithoutAManagerTheConsoleDoesNotOpen) {
  // Calls Run rather than Session because the error comes in place of the heading, which Session
  // would insist on. The queued BELL is never echoed.
  EXPECT_EQ(Run(PluginConsole, "text BELL\nkey ENTER\n"),
            Lines{"ERROR (PluginConsole): Plugin manager not created"});
}

}  // namespace
