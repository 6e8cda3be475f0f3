// The object-state view on the displays' map: the wounded marked in checker dots by how badly,
// a creature on a HIDDEN tile never, nothing in the dark, and the map drawn again after the key.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "TurnGame.h"
#include "data/Effects.h"
#include "framework/Window.h"

namespace worldtest {
namespace {

constexpr uint32_t kRed = 0xFF0000, kYellow = 0xFFFF00;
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
