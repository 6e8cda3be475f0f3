#include <gtest/gtest.h>

#include "FXDisplayFixture.h"
#include "display/FXCircle.h"

namespace {

using namespace fxtest;

constexpr Pixel kRed = {0, 0, 255, 0};

TEST(FXCircleTest, InitStopsTheAnimationUntilRestored) {
  FXScene s;
  CFXCircle fx;
  EXPECT_EQ(fx.Init(nullptr), 0);
  CMDisplay bare;
  EXPECT_EQ(fx.Init(&bare), 0);  // no frame set
  ASSERT_EQ(fx.Init(&s.display), 1);
  EXPECT_EQ(s.display.GetAnimate(), 0);
  ASSERT_EQ(fx.Init(&s.display), 1);  // again: the saved flag is still the display's own
  fx.RestoreAnimation();
  EXPECT_EQ(s.display.GetAnimate(), 1);

  s.display.SetAnimate(0);
  CFXCircle still;
  ASSERT_EQ(still.Init(&s.display), 1);
  still.RestoreAnimation();
  EXPECT_EQ(s.display.GetAnimate(), 0);
}

TEST(FXCircleTest, DrawsOverTheCellsFrameOnScreenOnly) {
  FXScene s;
  CFXCircle fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  const Frame figure = FrameOf(40);

  fx.SetType(1);  // the figure black on white
  ASSERT_EQ(fx.Draw(0, 1), 1);
  Frame shown = s.Screen(0, 1);
  EXPECT_EQ(shown.At(2, 1), kBlack);
  EXPECT_EQ(shown.At(0, 0), kWhite);
  EXPECT_EQ(s.View(0, 1), figure);  // the display's frames are not changed
  EXPECT_EQ(s.Screen(1, 1), AsShown(figure));

  fx.SetType(3);  // the figure on red
  fx.SetFType(4);
  fx.SetColor(255, 0, 0);
  ASSERT_EQ(fx.Draw(1, 1), 1);
  shown = s.Screen(1, 1);
  EXPECT_EQ(shown.At(0, 0), kRed);
  EXPECT_EQ(shown.At(2, 1), figure.At(2, 1));

  fx.SetType(2);  // the disc's corners are black, not stale memory
  fx.SetFType(0);
  ASSERT_EQ(fx.Draw(0, 0), 1);
  EXPECT_EQ(s.Screen(0, 0).At(0, 0), kBlack);
  EXPECT_EQ(s.Screen(0, 0).At(3, 2), kWhite);
}

TEST(FXCircleTest, SecondFrameTypesNeedTheFrame) {
  FXScene s;
  CFXCircle fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  for (uint8_t type : {6, 7, 8}) {
    fx.SetType(type);
    fx.SetFrameID(0);
    EXPECT_EQ(fx.Draw(0, 0), 0);
    fx.SetFrameID(99);  // not in the frame set
    EXPECT_EQ(fx.Draw(0, 0), 0);
    fx.SetFrameID(kSecondFrame);
    EXPECT_EQ(fx.Draw(0, 0), 1);
  }
  fx.SetType(6);
  ASSERT_EQ(fx.Draw(2, 2), 1);
  EXPECT_EQ(s.Screen(2, 2), AsShown(FrameOf(kSecondFrame)));  // the figures share their shape
}

TEST(FXCircleTest, OutsideTheViewOrWithoutTypeNothingIsDrawn) {
  FXScene s(0, 0);  // the view at the map corner
  CFXCircle fx;
  EXPECT_EQ(fx.Draw(0, 0), 0);  // not bound
  ASSERT_EQ(fx.Init(&s.display), 1);
  const plat::headless::Frame before = plat::headless::ReadFrame(GetMainWindow());
  for (uint8_t type : {0, 9}) {
    fx.SetType(type);
    EXPECT_EQ(fx.Draw(1, 1), 1);
  }
  EXPECT_EQ(plat::headless::ReadFrame(GetMainWindow()).pixels, before.pixels);
  fx.SetType(4);
  for (auto [c, r] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 3}})
    EXPECT_EQ(fx.Draw(int16_t(c), int16_t(r)), 0);
  fx.SetFrameID(kSecondFrame);
  for (uint8_t type = 1; type <= 8; ++type)
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) {
        fx.SetType(type);
        EXPECT_EQ(fx.Draw(int16_t(column), int16_t(row)), 1);
      }
}

}  // namespace
