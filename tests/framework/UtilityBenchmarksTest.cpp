/*
 * Runs the console benchmark on scripted input and checks what it leaves on the text display. Keys
 * queues every answer before UtilityBenchmarks is called, because that call asks, rolls and prints
 * before it returns. Shown then turns the display into lines to compare.
 */
#include "framework/UtilityBenchmarks.h"

#include <gtest/gtest.h>

#include "ConsoleSupport.h"
#include "framework/Print.h"

namespace {

using consoletest::Trimmed;
using UtilityBenchmarksTest = consoletest::InputTest;

// The console's lines from the first to the last one written.
std::vector<std::string> Shown(const TextDisplay& d) {
  // Blank lines at the end are dropped, so back() is the last line with text on it.
  std::vector<std::string> lines;
  for (int i = 0; i < d.GetLinesUsed(); ++i) lines.push_back(Trimmed(d, i));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST_F(UtilityBenchmarksTest, CountsEveryRollAndAsksAgain) {
  // The answers are choice 1, 300 iterations, lowest 2 and highest 4. Y rolls again with the same
  // numbers, as no new answers come before N.
  Keys("text 1\nkey ENTER\ntext 300\nkey ENTER\ntext 2\nkey ENTER\ntext 4\nkey ENTER\n"
       "key Y\nkey N\n");
  EXPECT_EQ(UtilityBenchmarks(), 1);
  std::vector<std::string> lines = Shown(d);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "*** Utility Benchmarks ***");
  EXPECT_EQ(lines[1], "1) Random number generator");
  EXPECT_EQ(lines[2], "Choice: 1");
  EXPECT_EQ(lines[5], "Max roll? 4");
  EXPECT_EQ(lines[6], "Results:");
  // Three values whose counts add up to the iterations.
  int a = 0, b = 0, c = 0;
  // The single counts are random, but their sum must be 300.
  ASSERT_EQ(std::sscanf(lines[7].c_str(), "2: %d  3: %d  4: %d", &a, &b, &c), 3) << lines[7];
  EXPECT_EQ(a + b + c, 300);
  EXPECT_EQ(lines[8], "Lowest: 2, Highest: 4");
  EXPECT_EQ(lines[9].rfind("Again? YES", 0), 0u) << lines[9];
  EXPECT_EQ(lines.back(), "Again? NO");
}

TEST_F(UtilityBenchmarksTest, RefusedAnswers) {
  struct Case {
    const char* keys;
    const char* lastLine;
  } cases[] = {
      {"text 2\nkey ENTER\n", "Choice: 2"},
      {"key ENTER\n", "Choice:"},
      {"text 1\nkey ENTER\ntext 0\nkey ENTER\n", "Out of range"},
      {"text 1\nkey ENTER\ntext 5\nkey ENTER\ntext -1\nkey ENTER\n", "Out of range"},
      {"text 1\nkey ENTER\ntext 5\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n",
       "Max must be greater than min"},
      {"text 1\nkey ENTER\ntext 5\nkey ENTER\ntext 0\nkey ENTER\ntext 2000000000\nkey ENTER\n",
       "Out of range"},
      {"text 1\nkey ENTER\ntext 5\nkey ENTER\nkey ENTER\n", "Min roll?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Without clearing, the last line could come from the case before.
    d.Clear();
    Keys(c.keys);
    // A refused answer ends the call with 1 too, so only the last line tells the cases apart.
    EXPECT_EQ(UtilityBenchmarks(), 1);
    EXPECT_EQ(Shown(d).back(), c.lastLine);
  }
}

}  // namespace
