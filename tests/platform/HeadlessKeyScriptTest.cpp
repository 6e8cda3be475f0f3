#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/HeadlessKeyScript.h"

namespace {

using plat::ScriptStep;

// Each line follows "key B" and a step already queued; a refused line appends nothing.
TEST(HeadlessKeyScriptTest, CountsWaitsAndTextsAreReadWholeAndBounded) {
  const std::string longest(plat::kMaxTextLength, 'x');
  struct Case {
    std::string line;
    int stepsAdded;  // -1: refused
  } cases[] = {
      {"key A 3", 4},
      {"key A 0", -1},
      {"key A -5", -1},
      {"key A 1x", -1},
      {"key A 100000", 100001},
      {"key A 100001", -1},
      {"key A 99999999999", -1},
      {"text " + longest, 1 + int(longest.size())},
      {"text " + longest + "x", -1},
      {"wait 4294967295", 2},
      {"wait -1", -1},
      {"wait 4294967296", -1},
      {"wait 10ms", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    std::deque<ScriptStep> steps(1);
    std::string error;
    bool parsed = plat::ParseKeyScript("key B\n" + c.line, &steps, &error);
    EXPECT_EQ(parsed, c.stepsAdded >= 0) << error;
    EXPECT_EQ(steps.size(), size_t(1 + std::max(c.stepsAdded, 0)));
    if (parsed) continue;
    EXPECT_EQ(error.rfind("key script line 2: ", 0), 0u) << error;
    EXPECT_LT(error.size(), 200u);  // a long line is not quoted whole
  }
  std::deque<ScriptStep> steps;
  ASSERT_TRUE(plat::ParseKeyScript("wait 4294967295", &steps, nullptr));
  EXPECT_EQ(steps.back().ms, 4294967295u);
}

// Short lines of long counts must not fill the memory.
TEST(HeadlessKeyScriptTest, AScriptHoldsAtMostAMillionSteps) {
  std::string script;
  for (int line = 0; line < 10; ++line) script += "key A 100000\n";
  std::deque<ScriptStep> steps;
  ASSERT_TRUE(plat::ParseKeyScript(script, &steps, nullptr));
  EXPECT_EQ(steps.size(), 1000000u);
  steps.clear();
  std::string error;
  EXPECT_FALSE(plat::ParseKeyScript(script + "# one more\nwait 0\n", &steps, &error));
  EXPECT_EQ(error, "key script line 12: more than 1000000 steps: wait 0");
  EXPECT_TRUE(steps.empty());
}

}  // namespace
