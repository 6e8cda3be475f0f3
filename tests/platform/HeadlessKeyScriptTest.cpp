/*
 * Checks how the text of a key script becomes queued steps and where the parser refuses it. The
 * script goes to plat::ParseKeyScript together with a deque: an accepted script has its steps
 * appended at the end, a refused one leaves the deque as it was and names the offending line,
 * counted from 1. The cases stand on both sides of the limits for counts, waits, text length,
 * times of day and the total number of steps.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/HeadlessKeyScript.h"

namespace {

using plat::ScriptStep;

// Each line follows "key B" and a step already queued; a refused line appends nothing.
TEST(HeadlessKeyScriptTest, CountsWaitsAndTextsAreReadWholeAndBounded) {
  // Exactly at the limit, so the row that adds a single x is the shortest text refused for its
  // length.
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
      {"start 12:00:02.250", -1},  // only before every other step
  };
  for (const Case& c : cases) {
    // The trace is cut because the longest text line would flood a failure's output.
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

// A start comes first, comments aside, with a whole time of day to the millisecond.
TEST(HeadlessKeyScriptTest, AStartIsTheFirstStepAndAWholeTimeOfDay) {
  struct Case {
    const char* script;
    int hour, minute, second, millisecond;  // -1: refused
  } cases[] = {
      {"start 12:00:02.250\nkey A", 12, 0, 2, 250},
      {"# the dice\n\nstart 23:59:59.999", 23, 59, 59, 999},
      {"start 00:00:00.000", 0, 0, 0, 0},
      {"start 24:00:00.000", -1, 0, 0, 0},
      {"start 12:60:00.000", -1, 0, 0, 0},
      {"start 12:00:60.000", -1, 0, 0, 0},
      {"start 12:00:02", -1, 0, 0, 0},
      {"start 12:00:02.2500", -1, 0, 0, 0},
      {"start 1:00:02.250", -1, 0, 0, 0},
      {"start 12:00:-2.250", -1, 0, 0, 0},
      {"start", -1, 0, 0, 0},
      {"start 12:00:02.250\nstart 12:00:02.250", -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Empty for each case, as a start is refused once another step is queued.
    std::deque<ScriptStep> steps;
    std::string error;
    const bool parsed = plat::ParseKeyScript(c.script, &steps, &error);
    EXPECT_EQ(parsed, c.hour >= 0) << error;
    if (!parsed) {
      EXPECT_TRUE(steps.empty());
      continue;
    }
    ASSERT_FALSE(steps.empty());
    const ScriptStep& start = steps.front();
    EXPECT_EQ(start.kind, ScriptStep::Start);
    // The script gives only the time of day; the date is fixed at 1 January 2026.
    EXPECT_EQ((std::vector<int>{start.start.year, start.start.month, start.start.day,
                                start.start.hour, start.start.minute, start.start.second,
                                start.start.millisecond}),
              (std::vector<int>{2026, 1, 1, c.hour, c.minute, c.second, c.millisecond}));
  }
}

// Short lines of long counts must not fill the memory.
TEST(HeadlessKeyScriptTest, AScriptHoldsAtMostAMillionSteps) {
  // Ten lines of 100000 steps reach the limit of 1000000 exactly.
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
