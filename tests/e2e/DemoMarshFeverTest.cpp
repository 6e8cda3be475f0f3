// The marsh fever on the demo end to end, headless, as ExeMain runs at a fixed local time on the
// key script tests/e2e/keys/marsh-fever.txt: the hero beats the marsh rat pack that comes at it
// on a zoom map, steps onto a stagnant pool beside the causeway and back until the fever takes
// hold, then stands in the pool while turns pass; the fever strikes again only at the rate of its
// FREQUENCY and TURNRATE, and the poison wears the hit points down in the status panel. A shot
// after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/Entry.h"
#include "world/Game.h"

namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using plat::headless::Frame;

constexpr const char* kTakesHold = "The marsh fever takes hold!";
constexpr const char* kEvaded = "Marsh fever evaded!";
// Standing in the pool the fever comes back every tenth turn.
constexpr int kFeverTurns = 10;

// The rows the step's command printed: those after its "CMD: " line.
Lines Printed(const Shot& shot) {
  const Lines& rows = shot.main;
  for (size_t i = rows.size(); i-- > 0;)
    if (rows[i].rfind("CMD: ", 0) == 0) return Lines(rows.begin() + long(i) + 1, rows.end());
  return {};
}

// What the fever did on a step: the line it printed, or "" when it did not come.
std::string Fever(const Shot& shot) {
  for (const std::string& row : Printed(shot))
    if (row == kTakesHold || row == kEvaded) return row;
  return "";
}

// The hit points of the status panel's first line.
int HitPoints(const Shot& shot) {
  const std::string& row = shot.side.at(0);
  EXPECT_EQ(row.rfind("H.P.=", 0), 0u) << row;
  return std::stoi(row.substr(5));
}

class DemoMarshFeverTest : public e2e::DemoPlayFixture {
 protected:
};

TEST_F(DemoMarshFeverTest, APoolRaisesTheFeverAtItsRateAndThePoisonWearsTheHeroDown) {
  std::vector<Shot> shots;
  ASSERT_EQ(Run("marsh-fever.txt", &shots), 1);
  // The fight's blows end with the direction of the last "key A"; the pool's steps come after.
  const auto lastBlow = std::find_if(shots.rbegin(), shots.rend(),
                                     [](const Shot& shot) { return shot.step == "key A"; });
  ASSERT_NE(lastBlow, shots.rend());
  const Shot* fought = &*lastBlow + 1;
  std::vector<const Shot*> steps, stand;  // into the pool and back; the turns in it
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.step);
    if (&shot == &shots.back()) break;  // the answer that ends the run
    ASSERT_TRUE(shot.taken);
    e2e::ExpectNoErrorRows(shot);
    if (&shot <= fought) continue;
    if (shot.step == "key DOWN" || shot.step == "key UP") steps.push_back(&shot);
    if (shot.step == "key SPACE") stand.push_back(&shot);
  }
  // The rat pack is beaten before the first step in, with no meeting with the fever on the way.
  bool won = false;
  for (const Shot* shot = &e2e::After(shots, "key SPACE 4"); shot <= fought; ++shot) {
    won = won || std::find(shot->main.begin(), shot->main.end(), "Victory!") != shot->main.end();
    EXPECT_EQ(Fever(*shot), "") << shot->step;
  }
  EXPECT_TRUE(won);
  ASSERT_EQ(steps.size(), 13u);
  ASSERT_EQ(stand.size(), 20u);

  // In and out: the fever comes on every step in, as each step restarts its counters, and never
  // on a step out; evaded twice, it takes hold on the third.
  std::vector<std::string> met;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string fever = Fever(*steps[i]);
    EXPECT_EQ(!fever.empty(), steps[i]->step == "key DOWN");
    if (!fever.empty()) met.push_back(fever);
  }
  ASSERT_EQ(met.size(), 7u);
  EXPECT_EQ(Lines(met.begin(), met.begin() + 3), (Lines{kEvaded, kEvaded, kTakesHold}));
  const Shot& caught = *steps[4];
  EXPECT_EQ(Tail(caught.main, 3), (Lines{"CMD: SOUTH", kTakesHold, "CMD:"}));

  // Standing in the pool since the last step in, which met the fever: it comes again on the
  // tenth and the twentieth turn after.
  for (size_t turn = 1; turn <= stand.size(); ++turn) {
    SCOPED_TRACE(turn);
    EXPECT_EQ(!Fever(*stand[turn - 1]).empty(), turn % kFeverTurns == 0);
  }

  // The poison has taken hit points by the end, and the panel shows them.
  const int before = HitPoints(caught), after = HitPoints(*stand.back());
  EXPECT_EQ(before, 12);
  EXPECT_LT(after, before);
  EXPECT_GT(after, 0);
  const auto struck = std::count_if(stand.begin(), stand.end(), [](const Shot* shot) {
    const Lines printed = Printed(*shot);
    return std::any_of(printed.begin(), printed.end(),
                       [](const std::string& row) { return row.rfind("Poison damage: ", 0) == 0; });
  });
  EXPECT_EQ(struck, 2);  // it strikes every tenth turn too
}

}  // namespace
