// PICMD through a stand-in for the plug-in service: the plug-ins in slot order, the first reply
// printed as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptCommandGame.h"
#include "world/PlugInService.h"

// The manager as this program's service makes it: the replies of its plug-ins by slot.
class CPlugInManager {
 public:
  std::vector<const char*> replies;
  std::vector<std::string> offered;
};

namespace {

using commandtest::Lines;

const char* Send(CPlugInManager& manager, const char* command) {
  manager.offered.push_back(command);
  for (const char* reply : manager.replies)
    if (reply) return reply;
  return nullptr;
}

const PlugInService kService = {nullptr, nullptr, Send, nullptr};

class PlugInCommandsTest : public commandtest::ScriptCommandGame {
 protected:
  PlugInCommandsTest() { SetPlugInService(&kService); }
  ~PlugInCommandsTest() override {
    game.plugInManager = nullptr;  // the game never frees what this test made
    SetPlugInService(nullptr);
  }
  CPlugInManager manager;
};

TEST_F(PlugInCommandsTest, TheFirstReplyIsPrintedAsItIs) {
  game.plugInManager = &manager;
  const struct {
    std::vector<const char*> replies;
    Lines lines;
  } cases[] = {
      {{nullptr, "the bell rings"}, {"the bell rings", "after"}},
      {{"100% %s"}, {"100% %s", "after"}},
      {{nullptr, nullptr}, {"after"}},
      {{}, {"after"}},
  };
  for (const auto& c : cases) {
    manager.replies = c.replies;
    EXPECT_EQ(Run("1 PICMD \"RING twice\"\n2 Message \"after\"\n"), c.lines);
  }
  EXPECT_EQ(manager.offered, std::vector<std::string>(4, "RING twice"));
}

TEST_F(PlugInCommandsTest, WithoutAManagerOrAnArgument) {
  EXPECT_EQ(Run("1 PICMD BELL\n2 Message \"after\"\n", 0),
            (Lines{"SCRIPT ERROR (PICMD): Plugin manager not created", "SCRIPT ERROR: Line 0"}));
  game.plugInManager = &manager;
  EXPECT_EQ(Run("1 PICMD\n", 0),
            (Lines{"SCRIPT ERROR (PICMD): Argument underrun", "SCRIPT ERROR: Line 0"}));
  EXPECT_TRUE(manager.offered.empty());
}

}  // namespace
