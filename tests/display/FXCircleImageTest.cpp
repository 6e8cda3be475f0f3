/*
 * Compares ComposeFXCircleImage with Expected, a plain model of the same rules that works on Frame
 * copies. One test runs each type with each post-pass and two colours through both. Another states
 * single pixels by hand, which does not depend on the model, and the last checks the calls that
 * must return 0.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "display/FXCircleImage.h"
#include "framework/ImageColors.h"

namespace {

using namespace fxtest;

constexpr Pixel kRed = {0, 0, 255, 0};

// Row 3 crosses the figure's block, so it matters which frame lies on top. The pixel (3, 5)
// separates the two tests for emptiness: types 6 and 7 compare all four bytes and take it as
// content, while type 8 asks IsBlack, which ignores the spare byte, and skips it.
Frame Second() {
  Frame f(6, 6);
  for (int x = 0; x < 6; ++x) f.Set(x, 3, {50, 60, 70, 0});
  f.Set(1, 1, {1, 0, 0, 0});
  f.Set(3, 5, {0, 0, 0, 5});  // black, yet not all four bytes 0
  return f;
}

// The picture each type builds, then the post-pass, worked out pixel by pixel.
Frame Expected(uint8_t type, uint8_t fType, const Frame& src, const Frame& second, Pixel color) {
  const int w = src.w, h = src.h;
  Frame out(w, h);
  // The post-pass that belongs to the type itself; types 4 to 8 keep 0, which means none.
  uint8_t pass = 0;
  auto over = [&](const Frame& top) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (top.At(x, y) != Pixel{0, 0, 0, 0}) out.Set(x, y, top.At(x, y));
  };
  switch (type) {
    case 1:
      pass = 2;
      break;
    case 2: {
      CBArray disc;
      disc.Init(w, h, 4);
      // Gives the pixels outside the disc a known value, as the whole array is copied into the
      // picture.
      disc.FillBytes(0);
      CBAFillWhiteCircle(&disc);
      out = FromArray(disc);
      pass = 3;
      break;
    }
    case 3:
      out = Frame(w, h, color);
      pass = 4;
      break;
    case 4:  // square frames: the diagonals are exact
      out = src;
      for (int i = 0; i < w; ++i) {
        out.Set(i, i, color);
        out.Set(i, w - 1 - i, color);
      }
      break;
    // Colours the pixels whose x and y are both odd, which is 9 of the 36 in a 6 x 6 frame.
    case 5:
      out = src;
      for (int y = 1; y < h; y += 2)
        for (int x = 1; x < w; x += 2) out.Set(x, y, color);
      break;
    case 6:
      out = src;
      over(second);
      break;
    case 7:
      out = second;
      over(src);
      break;
    case 8:
      out = src;
      for (int y = 1; y < h; y += 2)
        for (int x = 1; x < w; x += 2)
          if (!IsBlack(second.At(x, y))) out.Set(x, y, second.At(x, y));
      break;
  }
  // A non-zero fType replaces the type's own pass and is not added to it. The value 5 matches no
  // branch below, so it switches the pass off: type 3 with 5 is the plain colour.
  if (fType) pass = fType;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The passes look at the source frame, not at the picture built so far. The figure's pixel
      // (0, 5) has only a spare byte set and so counts as black: pass 2 turns it white.
      const bool black = IsBlack(src.At(x, y));
      if (pass == 2) out.Set(x, y, black ? kWhite : kBlack);
      if (pass == 3 && !black) out.Set(x, y, kBlack);
      if (pass == 4 && !black) out.Set(x, y, src.At(x, y));
    }
  return out;
}

TEST(FXCircleImageTest, EveryTypeWithEveryPostPassGivesThePixelsOfItsRules) {
  const Frame src = Figure(), second = Second();
  const Pixel colors[] = {kRed, {30, 40, 50, 0}};
  for (uint8_t type = 1; type <= 8; ++type)
    for (uint8_t fType : {0, 2, 3, 4, 5})
      for (const Pixel& color : colors) {
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " ftype " << int(fType));
        CBArray work;
        ASSERT_TRUE(work.Init(6, 6, 4));
        work.FillBytes(0xAB);  // what an earlier draw or fresh memory left
        ASSERT_EQ(ComposeFXCircleImage(&work, src.data(), second.data(), type, fType, color.data()),
                  1);
        EXPECT_EQ(FromArray(work), Expected(type, fType, src, second, color));
      }
}

TEST(FXCircleImageTest, OwnPassesShowTheShape) {
  const Frame src = Figure();
  CBArray work;
  ASSERT_TRUE(work.Init(6, 6, 4));
  // Type 1: the figure in black on white.
  ASSERT_TRUE(ComposeFXCircleImage(&work, src.data(), nullptr, 1, 0, kRed.data()));
  Frame out = FromArray(work);
  EXPECT_EQ(out.At(2, 1), kBlack);
  EXPECT_EQ(out.At(3, 2), kWhite);  // the hole in the figure
  EXPECT_EQ(out.At(0, 5), kWhite);
  // Type 2: the figure cut out of a white disc; the corners are cleared.
  work.FillBytes(0xAB);
  ASSERT_TRUE(ComposeFXCircleImage(&work, src.data(), nullptr, 2, 0, kRed.data()));
  out = FromArray(work);
  EXPECT_EQ(out.At(0, 0), kBlack);
  EXPECT_EQ(out.At(3, 2), kWhite);
  EXPECT_EQ(out.At(2, 2), kBlack);
  // Type 3 in red with frame on top: the figure on red.
  ASSERT_TRUE(ComposeFXCircleImage(&work, src.data(), nullptr, 3, 4, kRed.data()));
  // Pass 4 is also the one type 3 has by itself, so naming it here gives the same picture.
  out = FromArray(work);
  EXPECT_EQ(out.At(0, 0), kRed);
  EXPECT_EQ(out.At(2, 1), src.At(2, 1));
}

TEST(FXCircleImageTest, RefusesMissingSecondFrameUnknownTypesAndOtherImages) {
  const Frame src = Figure();
  CBArray work;
  ASSERT_TRUE(work.Init(6, 6, 4));
  work.FillBytes(7);
  for (uint8_t type : {6, 7, 8})
    EXPECT_EQ(ComposeFXCircleImage(&work, src.data(), nullptr, type, 0, kRed.data()), 0);
  // A second frame is supplied, so the type alone can cause the refusal.
  for (uint8_t type : {0, 9})
    EXPECT_EQ(ComposeFXCircleImage(&work, src.data(), src.data(), type, 0, kRed.data()), 0);
  EXPECT_EQ(FromArray(work), Frame(6, 6, {7, 7, 7, 7}));  // untouched
  // Type 3 needs no second frame, so these two refusals come from the image: one byte per pixel
  // here, no dimensions at all below.
  CBArray bytes;
  ASSERT_TRUE(bytes.Init(6, 6, 1));
  EXPECT_EQ(ComposeFXCircleImage(&bytes, src.data(), nullptr, 3, 0, kRed.data()), 0);
  CBArray empty;
  EXPECT_EQ(ComposeFXCircleImage(&empty, src.data(), nullptr, 3, 0, kRed.data()), 0);
}

}  // namespace
