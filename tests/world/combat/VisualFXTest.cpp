// Visual effects as the window shows them: the FX kinds over one cell or the whole view, the
// negative of the first-person picture, tile overlay effects and ring effects, each held for
// FXDELAY or its sound on the virtual clock and gone afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTimeline.h"
#include "SightGame.h"
#include "display/FXParams.h"
#include "display/MDisplay.h"
#include "framework/ImageColors.h"
#include "platform/Headless.h"
#include "world/combat/VisualFX.h"

namespace {

using namespace worldtest;
using Frame = plat::headless::Frame;
using Picture = SightGame::Picture;
using Changes = std::vector<std::pair<uint64_t, std::string>>;
using Lines = std::vector<std::string>;

// The fixture's party stands on map cell 10,5 and the view is 11 cells wide, so this is 5: the
// party shows in view cell 5,5, and map column x is view column x - 5 while rows keep their
// number.
constexpr int kCentre = kViewCells / 2;
constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00,
                   kBlue = 0x0000FF;
// Longer than the 50 ms sampling step, so an effect held this long is sampled several times before
// it is undone.
constexpr int32_t kDelay = 300;

// The index runs row by row, so a pixel's column is i % kCell and its row i / kCell. Pictures read
// beside the source must be at least as large as it.
Picture Each(const Picture& source, const std::function<uint32_t(size_t)>& pixel) {
  Picture out(source.size());
  for (size_t i = 0; i < source.size(); ++i) out[i] = pixel(i);
  return out;
}
// Black becomes white, every other pixel black.
Picture Negative(const Picture& p) {
  // Not a photographic inverse: every colour turns black, so applying it twice does not give a
  // coloured picture back.
  return Each(p, [&](size_t i) { return p[i] == kBlack ? kWhite : kBlack; });
}
// The source's shapes (its pixels that are not black) over the ground.
Picture ShapesOn(const Picture& ground, const Picture& source) {
  // Black counts as transparent here and in CutOut, so a black pixel inside a figure lets the
  // ground through as well.
  return Each(source, [&](size_t i) { return source[i] != kBlack ? source[i] : ground[i]; });
}
// The source's shapes cut out of the ground in black.
Picture CutOut(const Picture& ground, const Picture& source) {
  return Each(source, [&](size_t i) { return source[i] != kBlack ? kBlack : ground[i]; });
}
Picture Plain(uint32_t color) { return Picture(kCell * kCell, color); }
// The source with its outermost pixels in the colour.
Picture Edged(const Picture& source, uint32_t color) {
  // The colour replaces the border even where the source has a shape; everything inside keeps the
  // source's pixels.
  return Each(source, [&](size_t i) {
    const size_t x = i % kCell, y = i / kCell;
    return x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1 ? color : source[i];
  });
}
// The white disc of a frame-sized image.
Picture Disc() {
  // The expected disc comes from the game's own circle routine. The grid is zeroed first because
  // pixels outside the circle must read as black.
  CBArray grid;
  EXPECT_EQ(grid.Init(kCell, kCell, 4), 1);
  grid.FillBytes(0);
  CBAFillWhiteCircle(&grid);
  return Each(Plain(0), [&](size_t i) {
    uint8_t p[4];
    // The grid's rows run from the bottom up and a picture's from the top down, so picture row 0
    // reads grid row kCell - 1. The bytes lie blue, green, red and are put together as 0xRRGGBB.
    grid.GetCell(p, int(i % kCell), int(kCell - 1 - i / kCell));
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  });
}
std::string Hex(const Picture& p) {
  std::string text;
  for (uint32_t pixel : p) {
    // Six hex digits, a space and the terminator fill the eight bytes exactly, which holds for
    // pixels up to 0xFFFFFF.
    char word[8];
    std::snprintf(word, sizeof word, "%06x ", pixel);
    text += word;
  }
  return text;
}

class VisualFXTest : public ::testing::Test, public SightGame {
 protected:
  VisualFXTest() { game.FXDELAY = kDelay; }

  // "negative" while the whole view shows the negative of what it showed before; else the
  // cells changed and the picture of the party's cell, or nothing.
  std::string Overhead(const Frame& before) const {
    // The negative is tested first because it alters cells all over the view, which would
    // otherwise come back as a long list of cells. One cell that does not match is enough to fall
    // through to that list.
    const Frame now = Now();
    bool negative = true;
    for (int row = 0; row < kViewCells; ++row)
      for (int column = 0; column < kViewCells; ++column)
        negative = negative && Screen(now, column, row) == Negative(Screen(before, column, row));
    if (negative) return "negative";
    const std::string cells = ChangedCells(before, now);
    // Only the party's cell is given as pixels; a change elsewhere still shows, because its
    // coordinates lengthen the list in front.
    return cells.empty() ? "" : cells + " " + Hex(Screen(now, kCentre, kCentre));
  }

  // What the effect shows, sampled every 50 ms, and the time it holds the game.
  std::pair<Changes, uint64_t> Run(const std::function<int()>& effect,
                                   const std::function<std::string()>& sample, int result = 1) {
    // The clock is virtual, so the difference at the end is exactly the time the effect let pass,
    // whatever the real run time. The timeline must exist before the effect starts, as it samples
    // while the effect holds the game.
    const uint64_t start = plat::headless::Clock();
    ScreenTimeline timeline(50, sample);
    EXPECT_EQ(effect(), result);
    return {timeline.changes, plat::headless::Clock() - start};
  }
  std::pair<Changes, uint64_t> RunOverhead(const std::function<int()>& effect) {
    // The picture is taken before the effect and serves both the samples and the last check. That
    // check is needed because the effect is undone after its final wait, when no further sample
    // follows to record it.
    const Frame before = Now();
    auto shown = Run(effect, [&] { return Overhead(before); });
    EXPECT_EQ(Overhead(before), "");  // undone
    return shown;
  }

  // The view cells of a 5 x 5 square around a view cell that show the spark tile: '*', other
  // cells '.', outside the view ' '.
  Lines Sparks(int column, int row) const {
    // This reads the tile numbers the view holds and not its pixels, so it tells where sparks were
    // put whatever frame they show. The bounds are tested before GetCell, and squares near the rim
    // give blanks for the cells outside.
    Lines lines;
    for (int r = row - 2; r <= row + 2; ++r) {
      std::string line;
      for (int c = column - 2; c <= column + 2; ++c) {
        uint16_t id = 0;
        const bool inView = c >= 0 && r >= 0 && c < kViewCells && r < kViewCells;
        if (inView) overhead.GetSTMap()->GetCell(&id, c, r);
        line += !inView ? ' ' : id == kSpark ? '*' : '.';
      }
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(VisualFXTest, TheKindsOnTheOverheadView) {
  // Taken before any effect runs, as each expected picture in the table is built from it.
  const Picture hero = Shown(kHero);
  const auto cell = [](const Picture& p) { return "5,5 " + Hex(p); };
  // Kinds 1, 9 and 300 turn the whole view negative, while 2 to 8 touch the party's cell alone.
  // The CellFX rows set the same drawing off directly: with pass 3 the hero's shapes are cut out
  // in black afterwards, so a red edge survives only where the hero is black, and the disc ignores
  // the colour 1, 2, 3. With pass 1 the hero does not come back and the cell is plain green.
  const struct {
    const char* what;
    std::function<int(CGame&)> effect;
    std::string shown;
  } cases[] = {
      {"kind 1", [](CGame& g) { return g.DoFXAtPC(1, 0); }, "negative"},
      {"kind 2", [](CGame& g) { return g.DoFXAtPC(2, 0); }, cell(CutOut(Disc(), hero))},
      {"kind 3", [](CGame& g) { return g.DoFXAtPC(3, 0); }, cell(ShapesOn(Plain(kWhite), hero))},
      {"kind 4", [](CGame& g) { return g.DoFXAtPC(4, 0); }, cell(ShapesOn(Plain(kRed), hero))},
      {"kind 5", [](CGame& g) { return g.DoFXAtPC(5, 0); }, cell(ShapesOn(Plain(kGreen), hero))},
      {"kind 6", [](CGame& g) { return g.DoFXAtPC(6, 0); }, cell(ShapesOn(Plain(kBlue), hero))},
      {"kind 7", [](CGame& g) { return g.DoFXAtPC(7, 0); }, cell(CutOut(Plain(kWhite), hero))},
      {"kind 8", [](CGame& g) { return g.DoFXAtPC(8, 0); }, cell(Edged(hero, kWhite))},
      {"kind 9", [](CGame& g) { return g.DoFXAtPC(9, 0); }, "negative"},
      {"kind 300", [](CGame& g) { return g.DoFXAtPC(300, 0); }, "negative"},
      {"a disc, pass 3", [](CGame& g) { return g.CellFX(1, 0, 10, 5, 3, 1, 2, 3); },
       cell(CutOut(Disc(), hero))},
      {"an edge in red, pass 3", [](CGame& g) { return g.CellFX(4, 0, 10, 5, 3, 255, 0, 0); },
       cell(CutOut(Edged(hero, kRed), hero))},
      {"green without a pass", [](CGame& g) { return g.CellFX(3, 0, 10, 5, 1, 0, 255, 0); },
       cell(Plain(kGreen))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [changes, length] = RunOverhead([&] { return c.effect(game); });
    // A single entry at 50 means the effect stood complete at the first sample and did not change
    // until it ended.
    EXPECT_EQ(changes, (Changes{{50, c.shown}}));
    EXPECT_EQ(length, uint64_t(kDelay));
    // Tile animation has to be on again after each effect.
    EXPECT_EQ(overhead.GetAnimate(), 1);
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, WhatHoldsAnEffect) {
  // The sound lasts 250 ms and FXDELAY becomes 1000, so each length in the table names its cause:
  // 250 is the sound, 1000 the delay, 0 neither.
  UseSound();
  game.FXDELAY = 1000;
  // A sound holds the game without letting the timeline look, so only the length tells.
  const struct {
    // An x of 2 is view column 2 - 5 = -3, left of the view. There the picture and its delay are
    // dropped but a sound still plays, just as with the displays off.
    const char* what;
    uint8_t displaysOn, soundOn;
    uint16_t kind, sound;
    int x;
    uint64_t length;
  } cases[] = {
      {"kind 0 without a sound: nothing at all", 1, 1, 0, 0, 10, 0},
      {"kind 0: the sound alone", 1, 1, 0, kSightSound, 10, 250},
      {"its sound", 1, 1, 4, kSightSound, 10, 250},
      {"FXDELAY while sound is off", 1, 0, 4, kSightSound, 10, 1000},
      {"the sound alone while the displays are off", 0, 1, 4, kSightSound, 10, 250},
      {"nothing while the displays and sound are off", 0, 0, 4, kSightSound, 10, 0},
      {"nothing while the displays are off", 0, 1, 9, 0, 10, 0},
      {"the sound alone out of view", 1, 1, 4, kSightSound, 2, 250},
      {"nothing out of view while sound is off", 1, 0, 4, kSightSound, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.soundOn = c.soundOn;
    ASSERT_EQ(game.SetDisplaysOn(c.displaysOn), 1);
    // RunOverhead also checks that the view is as before, which covers the cases that show
    // nothing.
    EXPECT_EQ(RunOverhead([&] { return game.DoFX(c.kind, c.sound, c.x, 5); }).second, c.length);
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, InFirstPersonTheNegativePicture) {
  game.displayMode = kDisplayFirstPerson;
  game.soundOn = 0;  // held for FXDELAY
  // The first-person picture must be drawn before it is taken as the reference for the samples.
  ASSERT_EQ(game.RedrawAll(), 1);
  const Picture picture = FPScreen(Now());
  const auto sample = [&] {
    const Picture now = FPScreen(Now());
    // Any partly drawn or tinted picture becomes "other", so it would appear as an extra entry in
    // the changes.
    return now == Negative(picture) ? "negative" : now == picture ? "" : "other";
  };
  // These kinds look different on the overhead view, but here each gives the same negative.
  for (uint16_t kind : {1, 2, 4, 8, 9}) {
    SCOPED_TRACE(kind);
    const auto [changes, length] = Run([&] { return game.DoFXAtPC(kind, kSightSound); }, sample);
    EXPECT_EQ(changes, (Changes{{50, "negative"}}));
    EXPECT_EQ(length, uint64_t(kDelay));
    EXPECT_EQ(sample(), "");
  }
  // Without a sound nothing is shown.
  for (uint16_t kind : {0, 4}) {
    // Kind 4 without a sound does show on the overhead view, where it is held for FXDELAY; in
    // first person it returns at once.
    const auto [changes, length] = Run([&] { return game.DoFXAtPC(kind, 0); }, sample);
    EXPECT_EQ(changes, Changes{});
    EXPECT_EQ(length, 0u);
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, ATileEffectBlendsItsFramesOverTheCell) {
  const Frame before = Now();
  // Map cell 11,5 is view cell 6,5. Three passes over the spark's four frames give 12 pictures.
  const auto [changes, length] =
      Run([&] { return TileOLFX(game, 11, 5, kSpark, 3, 0, nullptr); },
          [&] { return ChangedCells(before, Now()) + " " + Hex(Screen(Now(), 6, 5)); });
  // Twelve frames 100 ms apart, the first of each pass the spark's first frame over the floor.
  ASSERT_EQ(changes.size(), 12u);
  // Each frame is first seen by the sample 50 ms after it is put up: 50, 150 and so on to 1150.
  // Twelve entries also require neighbouring frames to differ, since an unchanged sample adds
  // none.
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].first, 50 + 100 * i);
  EXPECT_EQ(changes[0].second, "6,5 " + Hex(ShapesOn(Shown(kFloor), Shown(kSparkFrame))));
  // Entry 4 is the first frame of the second pass, so the frames start over after four.
  EXPECT_EQ(changes[4].second, changes[0].second);
  EXPECT_NE(changes[1].second, changes[0].second);
  EXPECT_EQ(length, 1200u);
  // Run does not check that the effect was undone, so the test does it here.
  EXPECT_EQ(ChangedCells(before, Now()), "");
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, HowLongATileEffectLasts) {
  UseSound();
  // keepDelay stays as constructed and must last as long as no options at all.
  CTileFXOptions keepDelay, noDelay, quick;
  noDelay.delay = 0;
  quick.delay = 30;
  // A pass is four frames, so a length is passes x 4 x delay: a count of 200 is cut to 99 passes,
  // 0 is raised to one, and 30 ms gives 120. With the 250 ms sound, passes end at 120, 240 and
  // 360; the third is the first to end after the sound, so the count of 1 is exceeded.
  const struct {
    const char* what;
    uint16_t count, sound;
    const CTileFXOptions* options;
    uint64_t length;
  } cases[] = {
      {"99 passes at most", 200, 0, nullptr, 99 * 400},
      {"one pass at least", 0, 0, nullptr, 400},
      {"a delay of -1 keeps 100 ms", 1, 0, &keepDelay, 400},
      {"no delay", 2, 0, &noDelay, 0},
      {"the options' delay", 1, 0, &quick, 120},
      {"passes until the sound has ended", 1, kSightSound, &quick, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame before = Now();
    const uint64_t start = plat::headless::Clock();
    EXPECT_EQ(TileOLFX(game, 10, 5, kSpark, c.count, c.sound, c.options), 1);
    EXPECT_EQ(plat::headless::Clock() - start, c.length);
    EXPECT_EQ(ChangedCells(before, Now()), "");
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, TileEffectsThatShowNothing) {
  // With sound on, a sound played by mistake would move the clock and fail the comparison below.
  UseSound();
  const Frame before = Now();
  const uint64_t start = plat::headless::Clock();
  // Out of view, and with the displays off, nothing is shown and nothing played.
  EXPECT_EQ(TileOLFX(game, 2, 5, kSpark, 3, kSightSound, nullptr), 1);
  // The displays are off just for these two calls and go back on before the failing ones, which
  // would otherwise return 1 without looking up the tile.
  ASSERT_EQ(game.SetDisplaysOn(0), 1);
  EXPECT_EQ(TileOLFX(game, 10, 5, kSpark, 3, kSightSound, nullptr), 1);
  EXPECT_EQ(TileOLFXMulti(game, kSpark, 3, kSightSound, nullptr), 1);
  ASSERT_EQ(game.SetDisplaysOn(1), 1);
  EXPECT_EQ(plat::headless::Clock(), start);
  EXPECT_EQ(cap.Lines(), Lines{});

  // A tile or sound the sets lack: the message, and no overlay left on the display.
  EXPECT_EQ(TileOLFX(game, 10, 5, kMissing, 1, 0, nullptr), 0);
  EXPECT_EQ(TileOLFX(game, 10, 5, kSpark, 1, kMissing, nullptr), 0);
  EXPECT_EQ(TileOLFXMulti(game, kMissing, 1, 0, nullptr), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (TileOLFX)", "ERROR (TileOLFX)", "ERROR (TileOLFXMulti)"}));
  // The refresh draws whatever overlay is still set, so one left behind by a failed call would
  // show up in the comparison.
  ASSERT_EQ(overhead.Refresh(), 1);
  EXPECT_EQ(ChangedCells(before, Now()), "");
}

TEST_F(VisualFXTest, ATileEffectOverTheWholeView) {
  // Row 10 of the view lies beyond the map and shows no tile: the flag leaves it alone.
  CTileFXOptions skipEmpty;
  skipEmpty.flag = 1;
  // The view has 11 x 11 = 121 cells; without the 11 of its last row 110 remain.
  for (const auto& [options, cells] : {std::pair<const CTileFXOptions*, int>{nullptr, 121},
                                       std::pair<const CTileFXOptions*, int>{&skipEmpty, 110}}) {
    SCOPED_TRACE(cells);
    const Frame before = Now();
    const auto count = [&] {
      const std::string changed = ChangedCells(before, Now());
      // Cells are separated by single spaces, so "4,4 5,4" has one space and counts as two.
      return std::to_string(changed.empty() ? 0
                                            : std::count(changed.begin(), changed.end(), ' ') + 1);
    };
    const auto [changes, length] =
        Run([&, options = options] { return TileOLFXMulti(game, kSpark, 1, 0, options); }, count);
    // The sample is only a number of cells, so the four frames of the pass give one entry, not
    // four.
    EXPECT_EQ(changes, (Changes{{50, std::to_string(cells)}}));
    EXPECT_EQ(length, 400u);
    EXPECT_EQ(ChangedCells(before, Now()), "");
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

// In first person the closing redraw goes to the first-person display, so the overhead view
// keeps what the rings put on it.
class RingFXTest : public VisualFXTest {
 protected:
  RingFXTest() { game.displayMode = kDisplayFirstPerson; }

  // The overhead view drawn anew, as in overhead mode.
  void DrawOverhead() {
    // Wipes the sparks of an earlier ring. The mode must be back at first person before the next
    // ring runs, or its closing redraw would remove what the test wants to read.
    game.displayMode = 1;
    ASSERT_EQ(game.RedrawAll(), 1);
    game.displayMode = kDisplayFirstPerson;
  }
};

TEST_F(RingFXTest, TheRingsOfATile) {
  // In the second-ring case the wall at 11,5 takes a spark itself, being in the first ring, but
  // hides 12,5 and 12,4 while 12,6 stays in sight; the square's corners get none. In the last case
  // view row 10 is inside the view but beyond the ten map rows, hence dots, and row 11 is outside
  // the view, hence blanks.
  const struct {
    const char* what;
    int x, y;
    uint8_t radius, centreToo;
    std::vector<std::pair<int, int>> walls;
    Lines sparks;  // around the centre's view cell
  } cases[] = {
      {"the eight neighbours", 10, 5, 1, 0, {}, {".....", ".***.", ".*.*.", ".***.", "....."}},
      {"and the centre", 10, 5, 1, 1, {}, {".....", ".***.", ".***.", ".***.", "....."}},
      {"the neighbours though a wall blocks",
       10,
       5,
       1,
       0,
       {{11, 4}, {11, 5}, {11, 6}},
       {".....", ".***.", ".*.*.", ".***.", "....."}},
      {"the second ring where the centre sees",
       10,
       5,
       2,
       0,
       {{11, 5}},
       {".***.", "****.", "**.*.", "*****", ".***."}},
      {"nothing beyond the map", 10, 9, 1, 0, {}, {".....", ".***.", ".*.*.", ".....", "     "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the map is set up, then the walls, then the view is drawn, so that the
    // ring starts from a view without sparks.
    UseMap(20, 10, 0, 10, 5);
    for (const auto& [x, y] : c.walls) SetTile(x, y, kWall);
    DrawOverhead();
    EXPECT_EQ(FXCircleIterator(game, int16_t(c.x), int16_t(c.y), c.radius, c.centreToo, kSpark, 0),
              1);
    EXPECT_EQ(Sparks(c.x - 5, c.y), c.sparks);
  }
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(RingFXTest, AnFXDefinitionOfTypeZeroIsATileRing) {
  UseSound();
  SetTile(11, 5, kWall);
  CFXDef definition;
  definition.tile = kSpark;
  definition.sound = kSightSound;
  // Both calls ask for the same ring, one by tile and sound, the other by a definition whose
  // fxType is left as constructed.
  const std::function<int()> rings[] = {
      [&] { return FXCircleIterator(game, 10, 5, 2, 1, kSpark, kSightSound); },
      [&] { return FXCircleIteratorEx(game, 10, 5, 2, 1, &definition); }};
  std::vector<Lines> sparks;
  for (const auto& ring : rings) {
    DrawOverhead();
    const uint64_t start = plat::headless::Clock();
    EXPECT_EQ(ring(), 1);
    EXPECT_EQ(plat::headless::Clock() - start, 250u);  // the sound
    sparks.push_back(Sparks(5, 5));
  }
  // The pattern of the wall case above with the centre filled in.
  EXPECT_EQ(sparks[0], (Lines{".***.", "****.", "****.", "*****", ".***."}));
  EXPECT_EQ(sparks[1], sparks[0]);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(RingFXTest, TheStandardFXPicture) {
  CFXDef definition;
  definition.fxType = 1;
  definition.type = 3;  // the colour under the frame's shapes
  definition.red = 255;
  definition.green = definition.blue = 0;
  // Both frames are of the overhead view, which the ring draws on even though the game is in first
  // person.
  const Frame before = Now();
  EXPECT_EQ(FXCircleIteratorEx(game, 10, 5, 1, 0, &definition), 1);
  const Frame after = Now();
  // The eight neighbours of view cell 5,5, row by row; 5,5 is missing because the centre was not
  // asked for.
  EXPECT_EQ(ChangedCells(before, after), "4,4 5,4 6,4 4,5 6,5 4,6 5,6 6,6");
  EXPECT_EQ(Screen(after, 4, 4), ShapesOn(Plain(kRed), Shown(kFloor)));
  EXPECT_EQ(overhead.GetAnimate(), 1);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(VisualFXTest, RingsAreUndoneByTheRedraw) {
  const Frame before = Now();
  EXPECT_EQ(FXCircleIterator(game, 10, 5, 2, 1, kSpark, 0), 1);
  // In overhead mode the closing redraw covers the view itself, so neither the tile numbers nor
  // the pixels keep a trace of the ring.
  EXPECT_EQ(Sparks(5, 5), Lines(5, "....."));
  EXPECT_EQ(ChangedCells(before, Now()), "");
  // A null definition is refused before anything is drawn, with a message that carries the name
  // without Ex.
  EXPECT_EQ(FXCircleIteratorEx(game, 10, 5, 2, 1, nullptr), 0);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (FXCircleIterator): FX definition param missing"});
}

}  // namespace
