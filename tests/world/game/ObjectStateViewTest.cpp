// The object-state view on the displays' map: the wounded marked in checker dots by how badly,
// a creature on a HIDDEN tile never, nothing in the dark, and the map drawn again after the key.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "TurnGame.h"
#include "data/rules/Effects.h"
#include "framework/Window.h"

namespace worldtest {
namespace {

constexpr uint32_t kRed = 0xFF0000, kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kGreen = 0x00FF00,
                   kBlue = 0x0000FF, kGrey = 0x7F7F7F;
constexpr uint8_t kHPMode = 4;

class ObjectStateViewTest : public ::testing::Test, public TurnGame {
 protected:
  // Pixels of the colour in the view cell that shows the map cell.
  int Dots(const plat::headless::Frame& shot, int x, int y, uint32_t colour) {
    int column = 0, row = 0;
    EXPECT_EQ(overhead.MapToView(&column, &row, x, y), 1);
    int dots = 0;
    for (int py = 0; py < kFrameSize; ++py)
      for (int px = 0; px < kFrameSize; ++px)
        dots += (shot.At(column * kFrameSize + px, row * kFrameSize + py) & 0xFFFFFF) == colour;
    return dots;
  }
  static plat::headless::Frame Now() { return plat::headless::ReadFrame(GetMainWindow()); }
};

TEST_F(ObjectStateViewTest, TheWoundedAreMarkedByHowBadlyUntilAKey) {
  Creature(1, kRat, kStart + 1, kStart)->hp = 8;   // 40 %
  Creature(2, kRat, kStart - 1, kStart)->hp = 16;  // 80 %
  Creature(3, kRat, kStart, kStart + 1)->hp = kCreatureHP;
  // A wisp on a tile whose effect hides it: the wall's effect becomes HIDDEN.
  auto* hidden = new CGEffect;
  hidden->type = kEffectHIDDEN;
  delete game.effects->Get(kWallEffect);
  game.effects->Set(kWallEffect, hidden);
  game.creatureDefs->Get(kWisp)->tile = kWall;
  Creature(4, kWisp, kStart, kStart - 1)->hp = 1;
  ASSERT_EQ(game.RedrawAll(), 1);
  const plat::headless::Frame before = Now();

  Keys("shot marks.png\nkey SPACE\n");
  EXPECT_EQ(game.ShowGObjectState(kHPMode), 1);
  plat::headless::Frame marks;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("marks.png"), &marks));
  // The pixels of odd column and row of a cell.
  constexpr int kCheckerDots = (kFrameSize / 2) * (kFrameSize / 2);
  EXPECT_EQ(Dots(marks, kStart + 1, kStart, kRed), kCheckerDots);
  EXPECT_EQ(Dots(marks, kStart - 1, kStart, kYellow), kCheckerDots);
  EXPECT_EQ(Dots(marks, kStart, kStart + 1, kRed) + Dots(marks, kStart, kStart + 1, kYellow), 0);
  EXPECT_EQ(Dots(marks, kStart, kStart - 1, kRed) + Dots(marks, kStart, kStart - 1, kYellow), 0);
  EXPECT_EQ(Now().pixels, before.pixels);
  EXPECT_EQ(shell.keysPressed, 1);
}

// The colour of one creature's cell by mode and state; 0 for a cell left unmarked.
TEST_F(ObjectStateViewTest, EachModeHasItsColours) {
  const struct {
    const char* what;
    uint8_t mode;
    void (*state)(CCreatureObj&);
    uint32_t colour;
  } cases[] = {
      {"not met", 2, [](CCreatureObj& c) { c.stateFlags &= uint8_t(~kStateMet); }, kWhite},
      {"met", 2, [](CCreatureObj& c) { c.stateFlags |= kStateMet; }, 0},
      {"an ally, not attacking", 3, [](CCreatureObj& c) { c.attackTargets = kAttacksPCEnemies; },
       kBlue},
      {"delayed, not attacking", 3, [](CCreatureObj& c) { c.delay = 2; }, kWhite},
      {"retreating", 3, [](CCreatureObj& c) { c.aiState = aistate::RETREAT; }, kYellow},
      {"attacking", 3, [](CCreatureObj& c) { c.aiState = aistate::ATTACK; }, 0},
      {"delayed, disabled", 5, [](CCreatureObj& c) { c.delay = 2; }, kGreen},
      {"asleep", 5, [](CCreatureObj& c) { c.asleep = 1; }, kBlue},
      {"arms held", 5, [](CCreatureObj& c) { c.armsParalysed = 3; }, kRed},
      {"legs held", 5, [](CCreatureObj& c) { c.legsParalysed = 3; }, kGrey},
      {"delayed", 6, [](CCreatureObj& c) { c.delay = 1; }, kWhite},
      {"not delayed", 6, [](CCreatureObj&) {}, 0},
      {"an ally", 7, [](CCreatureObj& c) { c.attackTargets = kAttacksPCEnemies; }, kWhite},
      {"all creatures", 1, [](CCreatureObj&) {}, kWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCreatureObj* rat = Creature(1, kRat, kStart + 1, kStart);
    rat->aiState = aistate::ATTACK;
    c.state(*rat);
    ASSERT_EQ(game.RedrawAll(), 1);
    Keys("shot marks.png\nkey SPACE\n");
    ASSERT_EQ(game.ShowGObjectState(c.mode), 1);
    plat::headless::Frame marks;
    ASSERT_TRUE(testsupport::ReadPng(dir.File("marks.png"), &marks));
    for (uint32_t colour : {kWhite, kBlue, kGreen, kYellow, kRed, kGrey})
      EXPECT_EQ(Dots(marks, kStart + 1, kStart, colour) > 0, colour == c.colour) << colour;
    ASSERT_EQ(game.RemoveCreature(rat), 1);
  }
}

TEST_F(ObjectStateViewTest, InTheDarkNothingIsMarked) {
  Creature(1, kRat, kStart + 1, kStart)->hp = 8;
  ASSERT_EQ(game.RedrawAll(), 1);
  const plat::headless::Frame before = Now();
  game.dark = 1;
  EXPECT_EQ(game.ShowGObjectState(kHPMode), 1);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"IT IS TOO DARK!"}));
  EXPECT_EQ(Now().pixels, before.pixels);
  EXPECT_EQ(shell.keysPressed, 0);
}

}  // namespace
}  // namespace worldtest
