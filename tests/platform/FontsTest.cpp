#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "MemoryLimit.h"
#include "platform/Headless.h"

namespace {

intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

TEST(FontsTest, EngineFacesResolveToFixedPitchFonts) {
  plat::headless::Reset();
  struct Case {
    const char* face;
    int height;
  } cases[] = {{"Fixedsys", 15}, {"Courier New", 30}, {"Courier", 13}};
  for (const Case& c : cases) {
    plat::FontId f = plat::OpenFont(c.face, c.height, 0);
    ASSERT_NE(f, 0) << c.face;
    plat::FontMetrics m;
    ASSERT_TRUE(plat::GetFontMetrics(f, &m));
    EXPECT_TRUE(m.fixedPitch) << c.face;
    EXPECT_EQ(m.height, c.height) << c.face;
    EXPECT_GT(m.blankWidth, 0);
    EXPECT_EQ(m.maxCharWidth, m.blankWidth) << c.face;
    EXPECT_EQ(m.cellAdvance, m.blankWidth) << c.face;
    plat::CloseFont(f);
  }
  plat::FontMetrics stock;
  ASSERT_TRUE(plat::GetFontMetrics(plat::GetStockFont(16), &stock));
  EXPECT_TRUE(stock.fixedPitch);
  EXPECT_EQ(plat::GetStockFont(16), plat::GetStockFont(16));
  EXPECT_EQ(plat::GetStockFont(3), 0);
}

TEST(FontsTest, ProportionalFaceIsReportedAsSuch) {
  plat::headless::Reset();
  plat::FontMetrics m;
  ASSERT_TRUE(plat::GetFontMetrics(plat::OpenFont("DejaVu Sans", 15, 0), &m));
  EXPECT_FALSE(m.fixedPitch);
  EXPECT_EQ(m.cellAdvance, 0);
}

TEST(FontsTest, TextIsDrawnInOpaqueCells) {
  plat::headless::Reset();
  plat::WindowId w = plat::CreateWindow("t", 100, 40, false, false, NullProc);
  plat::FontId f = plat::GetStockFont(16);
  plat::FontMetrics m;
  ASSERT_TRUE(plat::GetFontMetrics(f, &m));
  ASSERT_TRUE(plat::DrawText(w, f, 2, 3, "I ", 2, 0xFFFFFF, 0x0000A0));
  plat::headless::Frame frame = plat::headless::ReadFrame(w);
  // The cells are filled with the background; the glyph has some text colour.
  EXPECT_EQ(frame.At(2, 3), 0x0000A0u);
  EXPECT_EQ(frame.At(2 + 2 * m.blankWidth - 1, 3 + m.height - 1), 0x0000A0u);
  EXPECT_EQ(frame.At(2 + 2 * m.blankWidth, 3), 0u);  // nothing beyond the two cells
  int lit = 0;
  for (int y = 3; y < 3 + m.height; ++y)
    for (int x = 2; x < 2 + m.blankWidth; ++x) lit += (frame.At(x, y) & 0xFF00) > 0x8000;
  EXPECT_GT(lit, 3);
  for (int x = 2 + m.blankWidth; x < 2 + 2 * m.blankWidth; ++x)
    EXPECT_EQ(frame.At(x, 3 + m.height / 2), 0x0000A0u);  // the blank
}

// White on black shows each pixel's coverage; text in any other colours must
// be that coverage blending the two, cut at the window's edges, however many
// colour pairs were used before. So it is for the fonts whose cells are kept and
// for the large ones blended straight into the window: the line between them lies
// where a font's cells in every kept pair would take 32 MB, between 89 and 90
// pixels of the default face.
TEST(FontsTest, TextBlendsEachGlyphOverItsBackground) {
  plat::headless::Reset();
  constexpr uint32_t kUntouched = 0x5A5A5A;
  const std::string text = "Ag|~ \xE9\x80\x01W";
  const int n = int(text.size());
  const plat::FontId fonts[] = {plat::GetStockFont(16), plat::OpenFont("Courier New", 22, 700),
                                plat::OpenFont("Fixedsys", 89, 0),
                                plat::OpenFont("Fixedsys", 90, 0)};
  for (plat::FontId f : fonts) {
    plat::FontMetrics m;
    ASSERT_TRUE(plat::GetFontMetrics(f, &m));
    ASSERT_GT(m.cellAdvance, 0);
    SCOPED_TRACE(m.height);
    const int width = n * m.cellAdvance + 20, height = m.height + 10;
    plat::WindowId w = plat::CreateWindow("t", width, height, false, false, NullProc);
    ASSERT_TRUE(plat::DrawText(w, f, 0, 0, text.data(), n, 0xFFFFFF, 0));
    const plat::headless::Frame coverage = plat::headless::ReadFrame(w);
    struct Place {
      int x, y;
    } places[] = {{3, 4},
                  {-5, 1},
                  {2, -4},
                  {width - 3 * m.cellAdvance - 2, height - m.height + 5},
                  // The cells' ends past the range of int.
                  {INT_MAX - 2, 3},
                  {INT_MIN + 1, INT_MIN + 1},
                  {3, INT_MAX - 1}};
    for (uint32_t pair = 0; pair < 11; ++pair) {
      // The eleventh pair is the first again.
      const uint32_t fore = pair % 10 * 0x1A2B3C & 0xFFFFFF,
                     back = (pair % 10 * 0x3D1F07 + 9) & 0xFFFFFF;
      for (const Place& at : places) {
        plat::FillRect(w, 0, 0, width, height, kUntouched);
        ASSERT_TRUE(plat::DrawText(w, f, at.x, at.y, text.data(), n, fore, back));
        const plat::headless::Frame got = plat::headless::ReadFrame(w);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            const long long gx = (long long)x - at.x, gy = (long long)y - at.y;
            uint32_t want = kUntouched;
            if (gx >= 0 && gx < n * m.cellAdvance && gy >= 0 && gy < m.height) {
              const unsigned a = coverage.At(int(gx), int(gy)) & 0xFF;
              want = 0;
              for (int shift = 0; shift < 24; shift += 8) {
                const unsigned b = back >> shift & 0xFF, t = fore >> shift & 0xFF;
                want |= (b * (255 - a) + t * a + 127) / 255 << shift;
              }
            }
            ASSERT_EQ(got.At(x, y), want)
                << "pair " << pair << " at " << at.x << "," << at.y << " pixel " << x << "," << y;
          }
      }
    }
  }
}

// What a font keeps stays within its bounds however much it draws: the cells of a font just
// under the 32 MB line in eight colour pairs at most, the glyph images of a large one, which
// keeps no cells, about 32 MB. Each character is made whole, however little of it the window
// shows.
TEST(FontsTest, WhatAFontKeepsStaysWithinItsBounds) {
  const struct {
    int height, pairs;
    size_t limit;
  } cases[] = {{89, 16, size_t(48) << 20}, {1000, 1, size_t(96) << 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    testsupport::RunWithinMemory(c.limit, [&] {
      plat::headless::Reset();
      const plat::FontId f = plat::OpenFont("Fixedsys", c.height, 0);
      ASSERT_NE(f, 0);
      plat::WindowId w = plat::CreateWindow("t", 8, 8, false, false, NullProc);
      for (int pair = 0; pair < c.pairs; ++pair)
        for (int ch = 1; ch < 256; ++ch) {
          const char one = char(ch);
          const uint32_t back = uint32_t(pair), fore = 0xFFFFFFu - back;
          ASSERT_TRUE(plat::DrawText(w, f, 0, 0, &one, 1, fore, back));
        }
    });
  }
}

}  // namespace
