/*
 * Checks a tile's frame table, the conditions that choose a row in it, copying, the keyword
 * parsers and deletion from a set, on tiles built in memory. A lookup takes two steps: piece,
 * distance and facing choose the row through MatchCondition, then the animation frame chooses the
 * column. GetFrameFor joins the two, so the condition test compares its frame with the row that
 * MatchCondition reported.
 */
#include <gtest/gtest.h>

#include "display/VTile.h"

namespace {

// Rows 0..9 of one column, each row's frame ID 100 + row.
void MakeTable(CVTile* t) {
  // A failed ASSERT returns from this helper only, and needs a void function, which is why the
  // tile comes in by pointer.
  ASSERT_TRUE(t->Init(10, 1));
  for (int row = 0; row < 10; ++row) ASSERT_TRUE(t->SetFrame(row, 0, uint16_t(100 + row)));
}

TEST(VTileTest, ConditionsMatchOnPieceDistanceAndFacing) {
  CVTile t;
  MakeTable(&t);
  // Facing f is tested against bit 1 << f, so the mask 2 of the second condition admits facing 1
  // alone. The third names no distance test and matches at distance 9; the first names no facings
  // and matches at facing 0.
  ASSERT_TRUE(t.InitConditions(3));
  *t.GetCondition(0) = {.row = 7, .piece = 1, .distanceTest = kDistanceEqual, .low = 1};
  *t.GetCondition(1) = {
      .row = 8, .piece = 2, .distanceTest = kDistanceRange, .low = 2, .high = 4, .facings = 2};
  *t.GetCondition(2) = {.row = 9, .piece = 3, .facings = kFacingBitN | kFacingBitW};
  EXPECT_EQ(t.GetCondition(3), nullptr);
  struct Case {
    int piece, distance, facing;
    int result, row;
  } const cases[] = {
      {1, 1, 0, kMatchRow, 7},     {1, 2, 0, kMatchNothing, 0}, {2, 3, 1, kMatchRow, 8},
      {2, 2, 1, kMatchRow, 8},     {2, 4, 1, kMatchRow, 8},     {2, 3, 0, kMatchNothing, 0},
      {2, 5, 1, kMatchNothing, 0}, {3, 9, 3, kMatchRow, 9},     {3, 9, 0, kMatchRow, 9},
      {3, 9, 2, kMatchNothing, 0}, {3, 9, 4, kMatchNothing, 0}, {5, 0, 0, kMatchNothing, 0},
  };
  for (const Case& c : cases) {
    int row = -1;
    EXPECT_EQ(t.MatchCondition(&row, c.piece, c.distance, c.facing), c.result)
        << c.piece << " " << c.distance << " " << c.facing;
    if (c.result == kMatchRow) {
      EXPECT_EQ(row, c.row);
    }
    // Starts at 1 so that the 0 expected without a matching row must have been written by the
    // call, which still returns 1.
    uint16_t frame = 1;
    ASSERT_EQ(t.GetFrameFor(&frame, 0, c.piece, c.distance, c.facing), 1);
    EXPECT_EQ(frame, c.result == kMatchRow ? 100 + c.row : 0);
  }
  int row = -1;
  // With the POS default an unmatched piece takes the row of its own number, here 5.
  t.conditionDefault = kCondDefaultPos;
  EXPECT_EQ(t.MatchCondition(&row, 5, 0, 0), kMatchRow);
  EXPECT_EQ(row, 5);
  // 7 is neither default, and the lookup then fails outright instead of giving frame 0.
  t.conditionDefault = 7;
  uint16_t frame;
  EXPECT_EQ(t.GetFrameFor(&frame, 0, 5, 0, 0), 0);
  // A tile with no conditions reports kMatchNone, a different result from kMatchNothing, where
  // conditions exist but none fits.
  ASSERT_TRUE(t.ReinitConditions(0));
  EXPECT_EQ(t.MatchCondition(&row, 5, 0, 0), kMatchNone);
  EXPECT_EQ(row, 5);
}

TEST(VTileTest, FramesByAnimationColumn) {
  CVTile t;
  EXPECT_EQ(t.GetFrame(0, 0), 0);  // no table
  ASSERT_TRUE(t.Init(2, 3));
  for (int c = 0; c < 3; ++c) ASSERT_TRUE(t.SetFrame(1, c, uint16_t(10 + c)));
  // Reading wraps the animation frame over the 3 columns: 7 % 3 is 1, giving 11, and 23 % 3 is 2,
  // giving 12. Rows do not wrap, and SetFrame refuses column 3.
  EXPECT_EQ(t.GetFrame(1, 7), 11);
  EXPECT_EQ(t.GetFrame(1, 23), 12);
  EXPECT_EQ(t.GetFrame(2, 0), 0);
  EXPECT_EQ(t.GetFrame(-1, 0), 0);
  EXPECT_EQ(t.SetFrame(1, 3, 5), 0);
  EXPECT_EQ(t.SetFrame(2, 0, 5), 0);
  EXPECT_EQ(t.Init(-1, 3), 0);
  EXPECT_EQ(t.Init(65537, 1), 0);
}

TEST(VTileTest, CopyGrowsTheTableToTheMinimum) {
  CVTile source;
  ASSERT_TRUE(source.Init(7, 2));
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 2; ++c) ASSERT_TRUE(source.SetFrame(r, c, uint16_t(r * 10 + c + 1)));
  ASSERT_TRUE(source.SetName("Door"));
  ASSERT_TRUE(source.InitConditions(1));
  source.GetCondition(0)->row = 4;
  source.view = 2;
  source.terrain = 6;
  source.value = 9;
  source.conditionDefault = kCondDefaultPos;
  CVTile copy;
  // The arguments are minimums for rows and columns: 7 rows exceed 3 and stay, while 2 columns
  // grow to 4.
  ASSERT_EQ(copy.InitByCopy(&source, 3, 4), 1);
  ASSERT_EQ(copy.GetRows(), 7);
  ASSERT_EQ(copy.GetColumns(), 4);
  for (int r = 0; r < 7; ++r) {
    // Columns 2 and 3 are new: 0 there, whatever the animation frame asks.
    const uint16_t row[4] = {copy.GetFrame(r, 0), copy.GetFrame(r, 1), copy.GetFrame(r, 2),
                             copy.GetFrame(r, 3)};
    // For row 3 this is 31 * 1000 + 32 = 31032. Were the new columns left out of the wrap, column
    // 2 would repeat 31 and raise the sum.
    EXPECT_EQ(row[0] * 1000 + row[1] + row[2] + row[3], (r * 10 + 1) * 1000 + r * 10 + 2);
  }
  EXPECT_STREQ(copy.GetName(), "Door");
  // The name must be a separate string, equal in text but not in address.
  EXPECT_NE(copy.GetName(), source.GetName());
  EXPECT_EQ(copy.GetConditionCount(), 1);
  EXPECT_EQ(copy.GetCondition(0)->row, 4);
  EXPECT_EQ(copy.view * 10000 + copy.terrain * 100 + copy.value, 20609);
  EXPECT_EQ(copy.conditionDefault, kCondDefaultPos);
  EXPECT_EQ(copy.InitByCopy(nullptr, 1, 1), 0);
}

TEST(VTileTest, KeywordWords) {
  uint8_t facings = 0;
  // Each accepted word adds its bit to the mask and keeps those already there, so facings has to
  // start at 0.
  EXPECT_EQ(ParseVTileDir("N", &facings) + ParseVTileDir("W", &facings), 2);
  EXPECT_EQ(facings, kFacingBitN | kFacingBitW);
  EXPECT_EQ(ParseVTileDir("NE", &facings), 0);
  EXPECT_EQ(ParseVTileDir("E", nullptr), 0);
  uint8_t d = 9;
  EXPECT_EQ(ParseVTileCondDefault("POS", &d), 1);
  EXPECT_EQ(d, kCondDefaultPos);
  EXPECT_EQ(ParseVTileCondDefault("EMPTY", &d), 1);
  EXPECT_EQ(d, kCondDefaultEmpty);
  // Keywords are matched by case, so lower-case pos is refused.
  EXPECT_EQ(ParseVTileCondDefault("pos", &d), 0);
}

TEST(VTileTest, DeleteByIDDestroysTheTile) {
  CVTileSet set;
  ASSERT_TRUE(set.Init(2, 0));
  ASSERT_TRUE(set.AddToFreeSlot(4, new CVTile));
  // Tiles are looked up by ID: 0 and 5 belong to no tile here, so those calls return 0 and leave
  // tile 4 for the call that removes it.
  EXPECT_EQ(DeleteVTileByID(&set, 0), 0);
  EXPECT_EQ(DeleteVTileByID(&set, 5), 0);
  EXPECT_EQ(DeleteVTileByID(nullptr, 4), 0);
  EXPECT_EQ(DeleteVTileByID(&set, 4), 1);
  EXPECT_EQ(set.GetByID(4), nullptr);
}

}  // namespace
