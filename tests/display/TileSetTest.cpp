/*
 * Checks the slot table that owns tiles and finds them by ID. Tiles made on the heap pass to the
 * set when a call that stores them returns 1, and stay with the caller when it returns 0. Lookups
 * by ID may fall back to a default tile and cache that answer, so the tests change slots between
 * lookups to show that no outdated pointer is returned. Each test tile carries one frame number
 * that serves as its mark.
 */
#include <gtest/gtest.h>

#include "display/TileSet.h"
#include "framework/System.h"

namespace {

CTile* NewTile(uint16_t frame) {
  CTile* tile = new CTile;
  tile->InitFrames(1);
  tile->SetFrame(0, frame);
  return tile;
}

// A null tile reads as frame 0, so the marks in these tests are above 0.
uint16_t FrameOf(const CTile* tile) {
  uint16_t frame = 0;
  if (tile) tile->GetFrame(0, &frame);
  return frame;
}

TEST(TileSetTest, InitChecksItsArgumentsSilently) {
  // The pairs are capacity and wrap start. The wrap start must be a valid slot: with capacity 3 it
  // may be 0 to 2, so 3 and -1 fail.
  const int bad[][2] = {{0, 0}, {-1, 0}, {3, 3}, {3, -1}};
  for (const auto& a : bad) {
    CTileSet set;
    // The marker text shows that a refused Init leaves the last error as it was.
    SetLastErrorText("none");
    EXPECT_EQ(set.Init(a[0], a[1], 0), 0);
    EXPECT_STREQ(GetLastErrorText(), "none");
  }
  CTileSet set;
  EXPECT_EQ(set.Init(3, 1, 5), 1);
  EXPECT_EQ(set.Init(3, 1, 5), 0);  // the tiles of the first would be lost
  EXPECT_EQ(set.GetCapacity(), 3);
  EXPECT_EQ(set.GetDefaultTileID(), 5);
}

TEST(TileSetTest, AppendFillsOnceAndDuplicatesAnswerWithTheFirst) {
  CTileSet set;
  ASSERT_EQ(set.Init(2, 0, 0), 1);
  ASSERT_EQ(set.Append(9, NewTile(1)), 1);
  // A second tile under ID 9 is stored and uses up the last slot, though lookups stop at the
  // first.
  ASSERT_EQ(set.Append(9, NewTile(2)), 1);
  CTile* extra = NewTile(3);
  EXPECT_EQ(set.Append(4, extra), 0);  // full: the caller keeps the tile
  delete extra;
  EXPECT_EQ(FrameOf(set.GetByID(9)), 1);
  EXPECT_EQ(set.GetByID(4), nullptr);  // default 0: no fallback
  EXPECT_EQ(set.GetByID(0), nullptr);
  EXPECT_EQ(set.GetHighestID(), 9);
}

TEST(TileSetTest, DefaultTileIsCachedUnderTheAskedIDUntilASlotChanges) {
  CTileSet set;
  ASSERT_EQ(set.Init(4, 0, 5), 1);
  ASSERT_EQ(set.Append(5, NewTile(50)), 1);
  ASSERT_EQ(set.Append(6, NewTile(60)), 1);
  // This lookup puts the default tile in the cache under ID 9, which gives the changes below
  // something to invalidate.
  EXPECT_EQ(FrameOf(set.GetByID(9)), 50);

  // Replacing the default tile must not leave the old one in the cache.
  ASSERT_EQ(set.SetAt(0, 5, NewTile(51)), 1);
  EXPECT_EQ(FrameOf(set.GetByID(9)), 51);
  ASSERT_EQ(set.ClearAt(0, 1), 1);
  EXPECT_EQ(set.GetByID(9), nullptr);

  ASSERT_EQ(set.SetAt(0, 5, NewTile(52)), 1);
  EXPECT_EQ(FrameOf(set.GetByID(9)), 52);
  EXPECT_EQ(set.RemoveByID(5, 1), 1);
  EXPECT_EQ(set.GetByID(9), nullptr);

  // A tile added under an ID that fell back before is found from then on.
  ASSERT_EQ(set.SetAt(0, 5, NewTile(53)), 1);
  // ID 9 is cached as a fallback once more, so the tile appended next must win over that entry.
  EXPECT_EQ(FrameOf(set.GetByID(9)), 53);
  ASSERT_EQ(set.Append(9, NewTile(90)), 1);
  EXPECT_EQ(FrameOf(set.GetByID(9)), 90);
}

TEST(TileSetTest, TilesTakenOutWithoutDestroyGoBackToTheCaller) {
  CTileSet set;
  ASSERT_EQ(set.Init(3, 0, 0), 1);
  CTile* kept = NewTile(1);
  ASSERT_EQ(set.Append(1, kept), 1);
  ASSERT_EQ(set.Append(2, NewTile(2)), 1);
  // The lookup before ClearAt matters: a cached pointer would otherwise outlive the tile's place
  // in the set.
  EXPECT_EQ(set.GetByID(1), kept);
  EXPECT_EQ(set.ClearAt(0, 0), 1);
  EXPECT_EQ(set.GetByID(1), nullptr);
  EXPECT_EQ(set.GetAt(0), nullptr);
  delete kept;

  EXPECT_EQ(set.RemoveByID(77, 1), 1);  // absent: nothing changes
  EXPECT_EQ(FrameOf(set.GetByID(2)), 2);
  // Valid slots are 0 to 2; calls beyond them return 0 or null.
  EXPECT_EQ(set.ClearAt(3, 1), 0);
  EXPECT_EQ(set.SetAt(-1, 1, nullptr), 0);
  EXPECT_EQ(set.GetAt(3), nullptr);
}

TEST(TileSetTest, AddToFreeSlotWrapsToTheWrapStart) {
  CTileSet set;
  // With capacity 4 and wrap start 1 the search for a free slot runs through slots 1 to 3, leaving
  // slot 0 alone.
  ASSERT_EQ(set.Init(4, 1, 0), 1);
  for (uint16_t id = 1; id <= 3; ++id) ASSERT_EQ(set.AddToFreeSlot(id, NewTile(id)), 1);
  CTile* extra = NewTile(4);
  EXPECT_EQ(set.AddToFreeSlot(4, extra), 0);  // slots 1..3 taken, slot 0 below the ring
  delete extra;
  ASSERT_EQ(set.ClearAt(2, 1), 1);
  CTile* tile = NewTile(8);
  ASSERT_EQ(set.AddToFreeSlot(8, tile), 1);
  EXPECT_EQ(set.GetAt(2), tile);
  EXPECT_EQ(set.GetHighestID(), 8);
  ASSERT_EQ(set.RemoveByID(8, 1), 1);
  EXPECT_EQ(set.GetHighestID(), 8);  // never lowered
}

}  // namespace
