#include <gtest/gtest.h>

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

}  // namespace
