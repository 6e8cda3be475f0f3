// The demo's creatures at work end to end, headless, as ExeMain runs at a fixed local time on the
// key script tests/e2e/keys/creatures.txt: the villager wanders about the well while turns pass,
// a marsh rat closes in on the party and takes it onto a zoom map, where its pack bites until
// the rats fall, and the pack's marsh wisp puts the hero to sleep with its light until the hero
// wakes. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::Shot;
using e2e::TileCell;

constexpr uint16_t kVillagerTile = 33;
// The villager's place from the party's at 9 10: 12 11, and the cells she may wander to.
constexpr int kVillagerDX = 3, kVillagerDY = 1, kWander = 2;

// Every row the main display showed after the shots from the first up to the last one before
// `to` (to the end without it), each once, in the order they first came.
Lines Log(const std::vector<Shot>& shots, const Shot& from, const Shot* to = nullptr) {
  Lines log;
  for (const Shot* shot = &from; shot != (to ? to : shots.data() + shots.size()); ++shot)
    for (const std::string& row : shot->main)
      if (!row.empty() && std::find(log.begin(), log.end(), row) == log.end()) log.push_back(row);
  return log;
}

bool Has(const Lines& log, const std::string& row) {
  return std::find(log.begin(), log.end(), row) != log.end();
}

class DemoCreaturesTest : public e2e::DemoPlayFixture {
 protected:
  DemoCreaturesTest() {
    const e2e::DemoScreen shown(
        [this](CGameUI& ui) { villagerCell_ = TileCell(ui, kVillagerTile); });
  }

  uint64_t villagerCell_ = 0;
};

TEST_F(DemoCreaturesTest, TheVillagerWandersTheRatsBiteAndFallAndTheWispLullsTheHero) {
  std::vector<Shot> shots;
  ASSERT_EQ(Run("creatures.txt", &shots), 1);
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.step);
    if (&shot == &shots.back()) break;  // the answer that ends the run
    ASSERT_TRUE(shot.taken);
    for (const std::string& row : shot.main) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
      EXPECT_EQ(row.find(" is dead!"), std::string::npos) << row;
    }
  }

  // Ten turns take the villager off her place, to another within two cells of it that did not
  // look like her before.
  const Shot& before = e2e::After(shots, "key DOWN 3");
  const Shot& after = e2e::After(shots, "key SPACE 10");
  EXPECT_EQ(CellAt(before, kVillagerDX, kVillagerDY), villagerCell_);
  EXPECT_NE(CellAt(after, kVillagerDX, kVillagerDY), villagerCell_);
  int elsewhere = 0;
  for (int dy = kVillagerDY - kWander; dy <= kVillagerDY + kWander; ++dy)
    for (int dx = kVillagerDX - kWander; dx <= kVillagerDX + kWander; ++dx)
      elsewhere +=
          CellAt(after, dx, dy) == villagerCell_ && CellAt(before, dx, dy) != villagerCell_;
  EXPECT_EQ(elsewhere, 1);

  // In the marsh the rat that closes in takes the party onto the zoom map, where its pack bites
  // and falls: the experience of both rats is on the panel once the second falls.
  const Lines fight = Log(shots, e2e::After(shots, "key SPACE 5"));
  EXPECT_TRUE(Has(fight, "Marsh rat ATTACKS")) << testing::PrintToString(fight);
  EXPECT_TRUE(Has(fight, "The reeds close in around you."));
  EXPECT_TRUE(std::any_of(fight.begin(), fight.end(), [](const std::string& row) {
    return row.rfind("Marsh rat ATTACKS--", 0) == 0;
  })) << testing::PrintToString(fight);
  EXPECT_TRUE(Has(fight, "Marsh rat KILLED!"));
  const Shot& killed = e2e::After(shots, "key UP", 1);
  ASSERT_GE(killed.side.size(), 4u);
  EXPECT_EQ(killed.side[2], "EXP.=0030");

  // The pack's wisp: its light, the sleep, and the waking, in that order; then it falls too,
  // which wins the fight.
  const auto used = std::find(fight.begin(), fight.end(), "Marsh wisp uses a power!");
  const auto asleep = std::find(used, fight.end(), "You are asleep!");
  const auto awake = std::find(asleep, fight.end(), "You wake up!");
  EXPECT_NE(awake, fight.end()) << testing::PrintToString(fight);
  EXPECT_TRUE(Has(fight, "Victory!"));
}

}  // namespace
