#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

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

// Information for the families still to come, not a target: the command words that no
// executor runs yet.
TEST(CommandCoverageTest, ListsTheWordsWithoutAnExecutor) {
  BareHost host;
  RegisterScriptCommands(host);
  std::string missing;
  int count = 0;
  for (uint16_t id = 1; id < 300; ++id) {
    const char* word = GetScriptCommandWord(id);
    if (!word || !(IsDoScriptCommandID(id) || IsDoScriptCommandExID(id))) continue;
    if (host.commands.Find(id)) continue;
    missing += " " + std::string(word);
    ++count;
  }
  std::cout << count << " command words without an executor:" << missing << "\n";
}

}  // namespace
