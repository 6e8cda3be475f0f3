// PICMD through the stand-in for the plug-in service: the reply printed as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlugIns.h"
#include "ScriptCommandGame.h"

namespace {

using commandtest::Lines;

// Runs PICMD scripts against a fake service whose reply is set per case and whose received
// commands are checked afterwards. Tests attach the manager themselves, since one case needs the
// game without it. The fake is reached through a static pointer, so the destructor must restore
// the default before plugIns goes.
class PlugInCommandsTest : public commandtest::ScriptCommandGame {
 protected:
  PlugInCommandsTest() { worldtest::FakePlugIns::current = &plugIns; }
  ~PlugInCommandsTest() override {
    game.plugInManager = nullptr;  // the game never frees what this test made
    worldtest::FakePlugIns::current = worldtest::FakePlugIns::Default();
  }
  worldtest::FakePlugIns plugIns;
  CPlugInManager manager;
};

TEST_F(PlugInCommandsTest, TheReplyIsPrintedAsItIs) {
  game.plugInManager = &manager;
  const struct {
    const char* reply;
    Lines lines;
  } cases[] = {
      {"the bell rings", {"the bell rings", "after"}},
      {"100% %s", {"100% %s", "after"}},
      {nullptr, {"after"}},
  };
  for (const auto& c : cases) {
    plugIns.reply = c.reply;
    EXPECT_EQ(Run("1 PICMD \"RING twice\"\n2 Message \"after\"\n"), c.lines);
  }
  // One command per run, the null reply included; the quoted words arrive as a single string.
  EXPECT_EQ(plugIns.commands, std::vector<std::string>(3, "RING twice"));
}

TEST_F(PlugInCommandsTest, WithoutAManagerOrAnArgument) {
  EXPECT_EQ(Run("1 PICMD BELL\n2 Message \"after\"\n", 0),
            (Lines{"SCRIPT ERROR (PICMD): Plugin manager not created", "SCRIPT ERROR: Line 0"}));
  game.plugInManager = &manager;
  EXPECT_EQ(Run("1 PICMD\n", 0),
            (Lines{"SCRIPT ERROR (PICMD): Argument underrun", "SCRIPT ERROR: Line 0"}));
  // Both errors stop the line before a command is sent.
  EXPECT_TRUE(plugIns.commands.empty());
}

}  // namespace
