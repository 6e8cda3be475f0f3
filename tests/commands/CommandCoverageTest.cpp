#include <gtest/gtest.h>

#include <set>

#include "commands/CommandFamilies.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"

namespace {

class BareHost : public CScriptHost {
 public:
  int RedrawAll() override { return 1; }
};

TEST(CommandCoverageTest, EveryFamilyEntryIsAnExecutorIdOwnedByOneFamily) {
  std::set<uint16_t> seen;
  for (auto family : GetCommandFamilies()) {
    for (const ScriptCommandEntry& entry : family) {
      SCOPED_TRACE(entry.id);
      EXPECT_TRUE(IsDoScriptCommandID(entry.id) || IsDoScriptCommandExID(entry.id));
      EXPECT_NE(entry.handler, nullptr);
      EXPECT_TRUE(seen.insert(entry.id).second) << "id in two families";
    }
  }
  BareHost host;
  EXPECT_EQ(RegisterScriptCommands(host), 1);
  for (uint16_t id : seen) EXPECT_NE(host.commands.Find(id), nullptr) << id;
}

// Every command word reaches an executor: a family dropped from the registration fails here.
// Only Test is an invalid command by design (the executor frame's tests show its message).
TEST(CommandCoverageTest, EveryCommandWordReachesAnExecutor) {
  BareHost host;
  ASSERT_EQ(RegisterScriptCommands(host), 1);
  for (uint16_t id = 1; id < 300; ++id) {
    const char* word = GetScriptCommandWord(id);
    if (!word || id < scmd::kCMessage || id == scmd::kTest) continue;
    SCOPED_TRACE(word);
    EXPECT_TRUE(IsDoScriptCommandID(id) || IsDoScriptCommandExID(id)) << id;
    EXPECT_NE(host.commands.Find(id), nullptr) << id;
  }
}

}  // namespace
