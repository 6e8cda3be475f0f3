/*
 * Checks a single tile: its frame list, its copying, and the parsing of the words and numbers that
 * give its view and terrain. The frame list is allocated once by InitFrames or InitByCopy and then
 * filled by index, while reading takes an animation step that may run past the end.
 */
#include <gtest/gtest.h>

#include "display/Tile.h"

namespace {

TEST(TileTest, FramesAreSetOnceAndIndexedByStep) {
  CTile tile;
  uint16_t frame = 99;
  EXPECT_EQ(tile.GetFrame(0, &frame), 0);  // no frames yet
  EXPECT_EQ(tile.InitFrames(0), 0);
  ASSERT_EQ(tile.InitFrames(3), 1);
  EXPECT_EQ(tile.InitFrames(2), 0);
  EXPECT_EQ(tile.GetFrameCount(), 3);
  // Writing does not wrap as reading does: index 3 of 3 frames is refused.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tile.SetFrame(i, uint16_t(40 + i)), 1);
  EXPECT_EQ(tile.SetFrame(3, 1), 0);
  EXPECT_EQ(tile.SetFrame(-1, 1), 0);

  // Steps wrap by the frame count: 23 % 3 is 2, which holds 42, and 4 % 3 is 1, which holds 41.
  EXPECT_EQ(tile.GetFrame(23, &frame), 1);
  EXPECT_EQ(frame, 42);
  EXPECT_EQ(tile.GetFrame(4, &frame), 1);
  EXPECT_EQ(frame, 41);
  // A refused read must leave the output untouched, which the 99 shows.
  frame = 99;
  EXPECT_EQ(tile.GetFrame(-1, &frame), 0);
  EXPECT_EQ(frame, 99);
  EXPECT_EQ(tile.GetFrame(0, nullptr), 0);
}

TEST(TileTest, CopyTakesFramesNameAndClassesIntoAnEmptyTile) {
  CTile source;
  ASSERT_EQ(source.InitFrames(2), 1);
  source.SetFrame(0, 7);
  source.SetFrame(1, 8);
  ASSERT_EQ(source.SetName("Water"), 1);
  source.view = kViewBlocked;
  source.terrain = kTerrainWater;
  source.value = 3;

  CTile copy;
  ASSERT_EQ(copy.InitByCopy(&source), 1);
  uint16_t frame;
  copy.GetFrame(1, &frame);
  EXPECT_EQ(frame, 8);
  EXPECT_STREQ(copy.GetName(), "Water");
  // Different pointers prove that the copy has its own name buffer.
  EXPECT_NE(copy.GetName(), source.GetName());
  EXPECT_EQ(copy.view, kViewBlocked);
  EXPECT_EQ(copy.terrain, kTerrainWater);
  EXPECT_EQ(copy.value, 3);
  EXPECT_EQ(copy.InitByCopy(&source), 0);  // has frames already

  EXPECT_EQ(copy.SetName(nullptr), 1);
  EXPECT_EQ(copy.GetName(), nullptr);
}

TEST(TileTest, ClassWordsAndNumbers) {
  // View and terrain number the same words differently, and a word of the other kind gives 0.
  // Numbers are read up to the first non-digit. The view keeps 8 bits, so 300 becomes 300 - 256 =
  // 44.
  const struct {
    const char* word;
    int view, terrain;
  } cases[] = {
      {"UNBLOCKED", 1, 2}, {"BLOCKED", 2, 1}, {"CLEAR", 3, 0}, {"ALL", 0, 3},
      {"EMPTY", 0, 4},     {"LAND", 0, 5},    {"WATER", 0, 6}, {"blocked", 0, 0},
      {"12", 12, 12},      {"300", 44, 300},  {"7x", 7, 7},    {nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseViewType(c.word), c.view) << (c.word ? c.word : "null");
    EXPECT_EQ(ParseTerrainType(c.word), c.terrain) << (c.word ? c.word : "null");
  }
}

}  // namespace
