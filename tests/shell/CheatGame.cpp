/*
 * Plays one visit to the cheat console on a key script and returns what it printed after the two
 * opening lines.
 */
#include "CheatGame.h"

#include <algorithm>

#include "PrintCapture.h"
#include "platform/Headless.h"
#include "shell/cheat/CheatConsole.h"

namespace {
constexpr uint16_t kMarshRat = 1;
}

CheatGameTest::Lines CheatGameTest::Console(const std::string& keys) {
  EXPECT_TRUE(plat::headless::SetKeyScript(keys));
  testsupport::PrintCapture cap;
  EXPECT_EQ(CheatConsole(*ui), 1);
  Lines lines = cap.Lines();
  const Lines opening = {"CHEAT", "Press F1 for cheat help/menu"};
  EXPECT_GE(lines.size(), opening.size());
  // EXPECT_GE does not leave the function, so this return keeps the slices below from running past
  // the end of a short output.
  if (lines.size() < opening.size()) return lines;
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), opening);
  return Lines(lines.begin() + 2, lines.end());
}

CCreatureObj* CheatGameTest::RatEast() {
  CCreatureObj* rat = game().CreateApplyCreature(kMarshRat, game().pcX + 1, game().pcY, 0);
  EXPECT_NE(rat, nullptr);
  return rat;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
