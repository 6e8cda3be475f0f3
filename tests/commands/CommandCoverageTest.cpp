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

// The families built alongside this one, which land with it: the harm, heal and player action
// commands and the target and area commands. Emptied when they are merged.
const std::set<uint16_t> kFamiliesLandingAlongside = {
    66,  67, 68, 69, 70, 86, 87, 88, 109, 110, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
    132, 89, 90, 91, 92, 93, 94, 95, 96,  97,  100, 101, 102, 103, 104, 105, 106, 107, 108};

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
    const bool pending = kFamiliesLandingAlongside.count(id) != 0;
    EXPECT_EQ(host.commands.Find(id) != nullptr, !pending) << id;
  }
}

}  // namespace
