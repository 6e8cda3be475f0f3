/*
 * Checks CTileOLFX on a whole scene: marks are drawn on cells of a display's view, followed
 * through its animation and taken away again. Init ties an effect to the display, Draw marks one
 * cell, DrawAll marks the view, and Restore puts the plain frames back and ends the tie until the
 * next Init. Results are read as view frames, as screen pixels and as frame pointers, the last
 * telling reused frames from rebuilt ones.
 */
#include <gtest/gtest.h>

#include "FXDisplayFixture.h"
#include "display/TileOLFX.h"

namespace {

using namespace fxtest;

constexpr Pixel kRed = {0, 0, 255, 0};

// Takes the frame by value, so the caller's copy stays unmarked.
Frame WithCross(Frame f, Pixel c) {
  for (int d = -1; d <= 1; ++d) {
    f.Set(f.w / 2 + d, f.h / 2, c);
    f.Set(f.w / 2, f.h / 2 + d, c);
  }
  return f;
}

// The frame ID the tile shows at the display's step.
uint16_t StepFrame(const CMDisplay& d) {
  // A cycle of four steps over three frames, where the last step returns to 41. A sixth field of 5
  // gives 5 % 4 = 1 and so frame 41.
  const uint16_t frames[] = {40, 41, 42, 41};
  return frames[d.GetSixthField() % 4];
}

TEST(TileOLFXTest, TheMarkFollowsTheTilesAnimation) {
  FXScene s;
  // Declared after the scene, so it is destroyed first, while the display it works on still
  // exists.
  CTileOLFX fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  ASSERT_EQ(fx.Draw(0, 1, 4, nullptr), 1);
  for (int tick = 0; tick < 26; ++tick) {
    SCOPED_TRACE(s.display.GetSixthField());
    // Compared before Animate, so the first round checks the view as Draw left it.
    const Frame marked = WithCross(FrameOf(StepFrame(s.display)), kRed);
    EXPECT_EQ(s.View(0, 1), marked);
    EXPECT_EQ(s.Screen(0, 1), AsShown(marked));
    EXPECT_EQ(s.Screen(1, 1), AsShown(FrameOf(StepFrame(s.display))));  // same tile, not marked
    // Only the frames are exchanged; the cell still reports its real tile.
    EXPECT_EQ(s.display.GetViewTile(0, 1), s.tiles.GetByID(kAnimTile));
    ASSERT_EQ(s.display.Animate(tick), 1);
  }
}

TEST(TileOLFXTest, ReuseBuildsTheFramesOnceUnlessItsFlagIsZero) {
  FXScene s;
  CTileOLFX fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  ASSERT_EQ(fx.Draw(0, 0, 5, nullptr), 1);
  // Equal pixels would not show whether the frames were built again, so the pointer is kept for
  // comparison.
  const uint8_t* built = s.display.GetViewFrame(0, 0);
  ASSERT_EQ(fx.Draw(0, 0, 5, nullptr), 1);
  EXPECT_EQ(s.display.GetViewFrame(0, 0), built);
  CTileOLFXParams params;
  params.reuse = 1;
  ASSERT_EQ(fx.Draw(1, 2, 5, &params), 1);  // another cell of the same tile
  EXPECT_EQ(s.display.GetViewFrame(1, 2), built);
  EXPECT_EQ(s.display.GetViewFrame(0, 0), s.frames.GetByID(50));  // only one cell is marked

  // A flag of 0 forces new frames even for the same cell and type. Without parameters the frames
  // are reused, but only while the type stays the same.
  params.reuse = 0;
  ASSERT_EQ(fx.Draw(0, 0, 5, &params), 1);
  EXPECT_NE(s.display.GetViewFrame(0, 0), built);
  built = s.display.GetViewFrame(0, 0);
  ASSERT_EQ(fx.Draw(0, 0, 6, nullptr), 1);  // another type
  EXPECT_NE(s.display.GetViewFrame(0, 0), built);
  EXPECT_EQ(s.View(0, 0), WithCross(FrameOf(50), {255, 0, 0, 0}));
}

TEST(TileOLFXTest, AnEmptyCellMarksTheBlankFrameAndStaysWithoutTile) {
  FXScene s;
  CTileOLFX fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  ASSERT_EQ(fx.Draw(1, 0, 4, nullptr), 1);
  // An empty cell has no tile to copy from, so the cross goes onto a blank frame, which must not
  // make the cell look occupied.
  const Frame marked = WithCross(Frame(kSize, kSize), kRed);
  EXPECT_EQ(s.View(1, 0), marked);
  EXPECT_EQ(s.Screen(1, 0), AsShown(marked));
  EXPECT_EQ(s.display.GetViewTile(1, 0), nullptr);
  ASSERT_EQ(s.display.Animate(0), 1);
  EXPECT_EQ(s.Screen(1, 0), AsShown(marked));
  EXPECT_EQ(s.display.GetViewTile(1, 0), nullptr);
  ASSERT_EQ(fx.Draw(2, 1, 4, nullptr), 1);  // another empty cell: the same frames
  EXPECT_EQ(s.View(2, 1), marked);
  EXPECT_EQ(s.View(1, 0), Frame(kSize, kSize));
}

TEST(TileOLFXTest, RestoreGivesBackTheUnmarkedViewExactly) {
  for (bool fsb : {false, true}) {
    SCOPED_TRACE(fsb);
    FXScene s(2, 1, 3, 3, fsb);
    // Taken before Init, so the comparison after Restore covers all that the effect did to the
    // screen.
    const plat::headless::Frame before = plat::headless::ReadFrame(GetMainWindow());
    CTileOLFX fx;
    ASSERT_EQ(fx.Init(&s.display), 1);
    ASSERT_EQ(fx.Draw(0, 1, 1, nullptr), 1);
    EXPECT_NE(plat::headless::ReadFrame(GetMainWindow()).pixels, before.pixels);  // shown at once
    // Lays a second effect over the marked cell; a single Restore must undo both.
    ASSERT_EQ(fx.DrawAll(11, 0, nullptr), 1);
    ASSERT_EQ(fx.Restore(), 1);
    EXPECT_EQ(plat::headless::ReadFrame(GetMainWindow()).pixels, before.pixels);
    EXPECT_EQ(s.display.GetViewFrame(0, 1), s.frames.GetByID(40));
    EXPECT_EQ(s.display.GetViewTile(1, 1), s.tiles.GetByID(kAnimTile));
    // The animation goes on from the plain frames, from 40 to 41.
    ASSERT_EQ(s.display.Animate(0), 1);
    EXPECT_EQ(s.View(0, 1), FrameOf(41));
    EXPECT_EQ(fx.Draw(0, 1, 1, nullptr), 0);  // freed: Init first
    ASSERT_EQ(fx.Init(&s.display), 1);
    EXPECT_EQ(fx.Draw(0, 1, 1, nullptr), 1);
  }
}

TEST(TileOLFXTest, DrawAllMarksOnlyBlendAndBlackCross) {
  FXScene s;
  // The animated tile counts 4, one for each step although frame 41 comes twice; the other tile
  // and the blank frame count 1 each.
  EXPECT_EQ(CountViewFrames(&s.display), 4 + 1 + 1);  // two tiles and the empty cells
  CTileOLFX fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  ASSERT_EQ(fx.DrawAll(11, 0, nullptr), 1);
  EXPECT_EQ(s.View(0, 0), WithCross(FrameOf(50), kBlack));
  EXPECT_EQ(s.View(1, 1), WithCross(FrameOf(40), kBlack));
  EXPECT_EQ(s.Screen(1, 0), AsShown(WithCross(Frame(kSize, kSize), kBlack)));
  EXPECT_EQ(s.display.GetViewTile(1, 0), nullptr);
  ASSERT_EQ(s.display.Animate(0), 1);
  EXPECT_EQ(s.Screen(1, 1), AsShown(WithCross(FrameOf(41), kBlack)));

  ASSERT_EQ(fx.DrawAll(4, 0, nullptr), 1);  // copied unchanged
  EXPECT_EQ(s.Screen(1, 1), AsShown(FrameOf(41)));
  // The pixels are the same but the pointer differs, so the view shows a copy and not the stored
  // frame.
  EXPECT_NE(s.display.GetViewFrame(1, 1), s.frames.GetByID(41));

  // Blend with the second frame, leaving out its black; empty cells skipped.
  CTileOLFXParams params;
  params.blendFrameID = kSecondFrame;
  params.skipEmpty = 1;
  ASSERT_EQ(fx.DrawAll(7, 0, &params), 1);
  EXPECT_EQ(s.View(0, 0), FrameOf(kSecondFrame));  // the figures differ only where not black
  // With skipEmpty set, empty cells show the display's own blank frame and no copy.
  EXPECT_EQ(s.display.GetViewFrame(1, 0), s.display.GetBlankFrame());
  EXPECT_EQ(fx.DrawAll(7, 0, nullptr), 0);   // blend needs parameters
  // The second argument is 0 in the calls that succeed; 2 is too small for the six frames counted
  // above.
  EXPECT_EQ(fx.DrawAll(11, 2, nullptr), 0);  // no room for the frames
}

TEST(TileOLFXTest, StaysInsideTheViewAtTheMapCorner) {
  FXScene s(0, 0);
  EXPECT_EQ(CountViewFrames(&s.display), 4 + 1 + 1);
  CTileOLFX fx;
  ASSERT_EQ(fx.Init(&s.display), 1);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      for (uint16_t type = 0; type <= 12; ++type) {
        // Contrast makes the marking read test pixels as well, here for types 0 to 12 on all nine
        // cells.
        CTileOLFXParams params;
        params.contrast = 1;
        EXPECT_EQ(fx.Draw(int16_t(column), int16_t(row), type, &params), 1);
      }
  // The view has columns and rows 0 to 2, so -1 and 3 are the nearest positions outside on each
  // side.
  for (auto [c, r] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 3}})
    EXPECT_EQ(fx.Draw(int16_t(c), int16_t(r), 1, nullptr), 0);
  EXPECT_EQ(fx.DrawAll(11, 0, nullptr), 1);
  for (int tick = 0; tick < 5; ++tick) s.display.Animate(tick);
  EXPECT_EQ(fx.Restore(), 1);
}

TEST(TileOLFXTest, WithoutDisplayOrAfterDestructionNothingDangles) {
  CTileOLFX lone;
  EXPECT_EQ(lone.Init(nullptr), 0);
  EXPECT_EQ(lone.Draw(0, 0, 1, nullptr), 0);
  EXPECT_EQ(lone.DrawAll(1, 0, nullptr), 0);
  EXPECT_EQ(lone.Restore(), 0);
  EXPECT_EQ(CountViewFrames(nullptr), 0);
  CMDisplay bare;
  EXPECT_EQ(CountViewFrames(&bare), 0);

  FXScene s;
  {
    // Lives only in this block, so it is destroyed without Restore while the display goes on. The
    // next Animate must then show the plain frame 41.
    CTileOLFX fx;
    ASSERT_EQ(fx.Init(&s.display), 1);
    ASSERT_EQ(fx.Draw(0, 1, 4, nullptr), 1);
  }
  ASSERT_EQ(s.display.Animate(0), 1);  // the effect's frames are gone from the region
  EXPECT_EQ(s.View(0, 1), FrameOf(41));
}

}  // namespace
