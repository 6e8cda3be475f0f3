/*
 * Checks MarkOLFXFrame on single frames, without a display. Load copies a test frame into a
 * CBArray of four-byte pixels, the call draws the mark of the given type into it, and the result
 * is compared with a frame on which WithCross or WithBorder drew the same mark. The grey flag
 * belongs to the caller and carries over from one call to the next.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "display/OLFXMark.h"

namespace {

using namespace fxtest;

constexpr Pixel kGrey = {127, 127, 127, 0};

// Returns its argument so that the call can sit inside that of MarkOLFXFrame.
CBArray* Load(CBArray* g, const Frame& f) {
  g->Init(f.w, f.h, 4);
  g->CopyFromBuffer(f.data());
  return g;
}

// Takes red first while Pixel has blue first, so Colored(0, 128, 128) is the pixel {128, 128, 0,
// 0}.
CTileOLFXParams Colored(uint8_t red, uint8_t green, uint8_t blue) {
  CTileOLFXParams p;
  p.red = red;
  p.green = green;
  p.blue = blue;
  return p;
}

// Row h / 2 from column w / 2 - 1 to w / 2 + 1, and column w / 2 from row
// h / 2 - 1 to h / 2 + 1.
Frame WithCross(Frame f, Pixel c) {
  // In a 6 by 6 frame this covers columns 2 to 4 of row 3 and rows 2 to 4 of column 3.
  for (int d = -1; d <= 1; ++d) {
    f.Set(f.w / 2 + d, f.h / 2, c);
    f.Set(f.w / 2, f.h / 2 + d, c);
  }
  return f;
}

Frame WithBorder(Frame f, Pixel c, bool diagonals) {
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if (x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1 ||
          (diagonals && (x == y || x == f.w - 1 - y)))
        f.Set(x, y, c);
  return f;
}

TEST(OLFXMarkTest, CrossesTakeTheirTypesColours) {
  const Frame src = Figure();
  const CTileOLFXParams teal = Colored(0, 128, 128);
  struct Case {
    uint16_t type;
    const CTileOLFXParams* params;
    Pixel color;
  };
  // Type 3 takes the parameter colour and is white without one; types 4 and 9 keep their own
  // colour although teal is passed.
  const Case cases[] = {
      {3, nullptr, kWhite},         {3, &teal, {128, 128, 0, 0}}, {4, &teal, {0, 0, 255, 0}},
      {5, nullptr, {0, 255, 0, 0}}, {6, nullptr, {255, 0, 0, 0}}, {8, nullptr, kGrey},
      {9, &teal, {63, 63, 63, 0}},  {10, nullptr, {1, 1, 1, 0}},  {11, nullptr, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CBArray g;
    bool grey = false;
    ASSERT_EQ(MarkOLFXFrame(Load(&g, src), c.type, c.params, nullptr, &grey), 1);
    EXPECT_EQ(FromArray(g), WithCross(src, c.color));
  }
  // Types with no mark still succeed and leave the pixels alone.
  for (uint16_t type : {0, 12, 300}) {
    CBArray g;
    bool grey = false;
    ASSERT_EQ(MarkOLFXFrame(Load(&g, src), type, nullptr, nullptr, &grey), 1);
    EXPECT_EQ(FromArray(g), src);
  }
}

TEST(OLFXMarkTest, BordersAndDiagonalsInWhiteOrTheParameterColour) {
  const Frame src = Figure();
  const CTileOLFXParams teal = Colored(0, 128, 128);
  bool grey = false;
  CBArray a, b, c;
  ASSERT_EQ(MarkOLFXFrame(Load(&a, src), 1, nullptr, nullptr, &grey), 1);
  EXPECT_EQ(FromArray(a), WithBorder(src, kWhite, false));
  ASSERT_EQ(MarkOLFXFrame(Load(&b, src), 2, &teal, nullptr, &grey), 1);
  EXPECT_EQ(FromArray(b), WithBorder(src, {128, 128, 0, 0}, true));
  // The parameter colour is used as it is, white test pixels or not.
  Frame white(6, 6, kWhite);
  ASSERT_EQ(MarkOLFXFrame(Load(&c, white), 1, &teal, nullptr, &grey), 1);
  EXPECT_EQ(FromArray(c), WithBorder(white, {128, 128, 0, 0}, false));
  EXPECT_FALSE(grey);
}

TEST(OLFXMarkTest, ContrastTurnsGreyOverWhiteAndStaysGreyForTheTile) {
  // With contrast set the colour 10, 20, 30 is not used: the border is white or grey.
  CTileOLFXParams contrast = Colored(10, 20, 30);
  contrast.contrast = 1;
  Frame plain = Figure();
  Frame whiteTest = plain;
  whiteTest.Set(1, 4, kWhite);  // (1, h - 2)
  whiteTest.Set(4, 1, kWhite);  // (w - 2, 1)
  Frame oneWhite = plain;
  oneWhite.Set(1, 4, kWhite);

  bool grey = false;
  CBArray a, b, c;
  // Both test pixels must be white for grey, so one is not enough. This call has to come first,
  // because once the flag is true it stays so and the plain frame below is marked grey too.
  ASSERT_EQ(MarkOLFXFrame(Load(&a, oneWhite), 1, &contrast, nullptr, &grey), 1);
  EXPECT_EQ(FromArray(a), WithBorder(oneWhite, kWhite, false));
  ASSERT_EQ(MarkOLFXFrame(Load(&b, whiteTest), 1, &contrast, nullptr, &grey), 1);
  EXPECT_EQ(FromArray(b), WithBorder(whiteTest, kGrey, false));
  EXPECT_TRUE(grey);
  ASSERT_EQ(MarkOLFXFrame(Load(&c, plain), 2, &contrast, nullptr, &grey), 1);  // a later frame
  EXPECT_EQ(FromArray(c), WithBorder(plain, kGrey, true));
}

TEST(OLFXMarkTest, BlendLaysTheFrameOverLeavingOutTheParameterColour) {
  const Frame src = Figure();
  Frame blend(6, 6, {5, 6, 7, 0});
  blend.Set(2, 2, {40, 50, 60, 0});
  blend.Set(4, 4, {40, 50, 61, 0});
  // Red 7, green 6, blue 5 is the pixel {5, 6, 7, 0} that fills the blend frame, so only its two
  // other pixels reach the result.
  const CTileOLFXParams key = Colored(7, 6, 5);
  CBArray g;
  bool grey = false;
  ASSERT_EQ(MarkOLFXFrame(Load(&g, src), 7, &key, blend.data(), &grey), 1);
  Frame expected = src;
  expected.Set(2, 2, {40, 50, 60, 0});
  expected.Set(4, 4, {40, 50, 61, 0});
  EXPECT_EQ(FromArray(g), expected);

  CBArray h;
  // Type 7 needs both the parameters and a blend frame, and fails when either is null.
  EXPECT_EQ(MarkOLFXFrame(Load(&h, src), 7, nullptr, blend.data(), &grey), 0);
  EXPECT_EQ(MarkOLFXFrame(Load(&h, src), 7, &key, nullptr, &grey), 0);
}

}  // namespace
