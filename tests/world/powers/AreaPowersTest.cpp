// The CIRCLE power: the referenced power on the centre and then ring by ring, sight tested from
// the second ring on, the sleep counted by the turn cycle, and the first failure ending it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ForcedRolls.h"
#include "PowersGame.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;
using Cell = std::pair<int, int>;

constexpr uint16_t kCircle = kFirstPower, kHeld = kFirstPower + 1;
// The centre three cells north of the party: the wall two cells north of the party stands on
// its first ring, between it and the cell north of the party on its second.
constexpr int kCentreX = kStart, kCentreY = kStart - 3;

class AreaPowersTest : public ::testing::Test, public PowersGame {
 protected:
  AreaPowersTest() {
    circle.param1 = kHeld;
    circle.param2 = 2;
    held.duration = 2;
    held.checkLOS = 1;
  }
  // A creature of the definition on every cell of the centre's rings 1 and 2, and the centre's.
  void Surround() {
    const uint16_t centre = AddCreatureDef("Centre", 10), near = AddCreatureDef("Near", 10),
                   far = AddCreatureDef("Far", 10);
    int slot = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int ring = std::max(std::abs(dx), std::abs(dy));
        if (ring == 2 && std::abs(dx) == 2 && std::abs(dy) == 2) continue;  // rounded corners
        const uint16_t def = ring == 0 ? centre : ring == 1 ? near : far;
        cells.push_back({kCentreX + dx, kCentreY + dy});
        figures.push_back(Creature(++slot, def, kCentreX + dx, kCentreY + dy));
      }
  }
  std::vector<Cell> Held() const {
    std::vector<Cell> held;
    for (size_t i = 0; i < figures.size(); ++i)
      if (figures[i]->legsParalysed) held.push_back(cells[i]);
    return held;
  }
  std::vector<Cell> AllBut(const std::vector<Cell>& hidden) const {
    std::vector<Cell> rest;
    for (const Cell& cell : cells)
      if (std::find(hidden.begin(), hidden.end(), cell) == hidden.end()) rest.push_back(cell);
    return rest;
  }

  CPowerDef& circle = AddPower(kCircle, powerkind::CIRCLE, "Circle");
  CPowerDef& held = AddPower(kHeld, powerkind::LPARALYZE, "Hold");
  std::vector<Cell> cells;
  std::vector<CCreatureObj*> figures;
};

TEST_F(AreaPowersTest, TheCentreFirstThenEachRingWithSightFromTheSecondOn) {
  Surround();
  EXPECT_EQ(game.DoPowerNPC(&circle, figures[10], nullptr, nullptr), 1);
  Lines expected{"Centre movement immobilized!"};
  expected.insert(expected.end(), 8, "Near movement immobilized!");
  // The wall hides two cells of the second ring: the one behind it and, as the line rounds,
  // the one to its west.
  expected.insert(expected.end(), 10, "Far movement immobilized!");
  EXPECT_EQ(cap.Lines(), expected);
  EXPECT_EQ(Held(), AllBut({{kStart, kStart - 1}, {kStart - 1, kStart - 1}}));
}

TEST_F(AreaPowersTest, APowerThatNeedsNoSightReachesEveryRing) {
  Surround();
  held.checkLOS = 0;
  EXPECT_EQ(game.DoPowerNPC(&circle, figures[10], nullptr, nullptr), 1);
  EXPECT_EQ(Held(), cells);
  EXPECT_EQ(cap.Lines().size(), 21u);
}

TEST_F(AreaPowersTest, OnThePartySideTheCharacterAndTheCreaturesAroundAreHit) {
  circle.param2 = 1;
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart + 1);
  EXPECT_EQ(game.DoPower(&circle, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(hero().legsParalysed, 2);
  EXPECT_EQ(rat->legsParalysed, 2);
  EXPECT_EQ(cap.Lines(), (Lines{"Legs paralyzed!", "Rat movement immobilized!"}));
}

TEST_F(AreaPowersTest, ACircleOfSleepIsCountedByTheTurnCycle) {
  held.powerType = powerkind::SLEEP;
  held.saveTarget = 50;
  circle.param2 = 1;
  ASSERT_TRUE(NextRollIs(20));
  EXPECT_EQ(game.DoPower(&circle, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(hero().asleep, kHeld);
  EXPECT_EQ(hero().sleepSaveTarget, 50);
  EXPECT_TRUE(pc().pcFlags & kPCAsleep);
  EXPECT_EQ(held.powerType, powerkind::SLEEP);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(AreaPowersTest, TheFirstTargetThatFailsEndsTheCircle) {
  Surround();
  held.powerType = powerkind::HEALSELF;  // none of a creature's
  EXPECT_EQ(game.DoPowerNPC(&circle, figures[10], nullptr, nullptr), 0);
  circle.param1 = kFirstPower + 5;
  EXPECT_EQ(game.DoPowerNPC(&circle, figures[10], nullptr, nullptr), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (DoPowerNPC): Undefined power 9",
                                "ERROR (DoAreaPowerCircle): Effect 12 failed for pos 10 7",
                                "ERROR (DoAreaPowerCircle): Undefined referenced power 16"}));
}

TEST_F(AreaPowersTest, WithFLAG1TheCircleSparesTheSourcesSide) {
  circle.param2 = 1;
  circle.optionFlags = kPowerFlag1;
  CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);    // hostile
  CCreatureObj* wisp = Creature(2, kWisp, kStart - 1, kStart);  // friendly
  ASSERT_FALSE(game.IsFriendly(*rat));
  ASSERT_TRUE(game.IsFriendly(*wisp));
  EXPECT_EQ(game.DoPower(&circle, wisp, nullptr, nullptr), 1);
  EXPECT_EQ(hero().legsParalysed, 0);
  EXPECT_EQ(wisp->legsParalysed, 0);
  EXPECT_EQ(rat->legsParalysed, 2);
  EXPECT_EQ(cap.Lines(), Lines{"Rat movement immobilized!"});

  rat->legsParalysed = 0;
  EXPECT_EQ(game.DoPower(&circle, rat, nullptr, nullptr), 1);
  EXPECT_EQ(hero().legsParalysed, 2);
  EXPECT_EQ(wisp->legsParalysed, 2);
  EXPECT_EQ(rat->legsParalysed, 0);
  EXPECT_EQ(cap.Lines(),
            (Lines{"Rat movement immobilized!", "Legs paralyzed!", "Wisp movement immobilized!"}));
}

}  // namespace
