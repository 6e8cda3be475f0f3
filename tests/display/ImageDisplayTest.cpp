/*
 * Checks on a headless window where CImageDisplay puts a scaled image and which way up, and that
 * DisplayCBArray returns 0 for arrays that are not four-byte pixel grids.
 */
#include <gtest/gtest.h>

#include "display/ImageDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

class ImageDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_TRUE(CreateMainWindow(0, 0, 64, 48));
  }
  uint32_t Pixel(int x, int y) { return plat::headless::ReadFrame(GetMainWindow()).At(x, y); }
};

TEST_F(ImageDisplayTest, ScaledPositionAndUpsideDownRows) {
  CBArray image;
  ASSERT_TRUE(image.Init(2, 2, 4));
  image.FillBytes(0);
  uint8_t red[4];
  image.SetCell(PackRGB(red, 255, 0, 0), 0, 0);  // row 0 is the bottom line
  CImageDisplay pane;
  ASSERT_EQ(pane.Init(0, 0, 2), 1);
  EXPECT_EQ(pane.Display(), 0);  // nothing attached
  pane.SetScaledPos(10, 5);
  pane.SetImage(&image);
  ASSERT_EQ(pane.Display(), 1);
  // 2 x 2 pixels scaled by 2 at (20, 10): the red cell is the bottom-left block.
  const uint32_t kRed = 0xFF0000;
  EXPECT_EQ(Pixel(20, 12) & 0xFFFFFF, kRed);
  EXPECT_EQ(Pixel(21, 13) & 0xFFFFFF, kRed);
  EXPECT_NE(Pixel(20, 11) & 0xFFFFFF, kRed);
  EXPECT_NE(Pixel(22, 12) & 0xFFFFFF, kRed);
}

TEST_F(ImageDisplayTest, OnlyPixelGridsAreDrawn) {
  CBArray words, empty;
  ASSERT_TRUE(words.Init(2, 2, 2));
  EXPECT_EQ(DisplayCBArray(&words, 0, 0, 1), 0);
  EXPECT_EQ(DisplayCBArray(&empty, 0, 0, 1), 0);
  EXPECT_EQ(DisplayCBArray(nullptr, 0, 0, 1), 0);
}

}  // namespace
