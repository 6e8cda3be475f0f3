/*
 * Checks a fixed-size array that keeps a pointer and an ID at each position, counted from 1, and
 * its typed form.
 */
#include <gtest/gtest.h>

#include "framework/VPIArray.h"

namespace {

int items[4];

TEST(VPIArrayTest, OneBasedItemsWithIDs) {
  CVPIArray array;
  ASSERT_EQ(array.Init(3), 1);
  EXPECT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array.Set(2, &items[2], 20), 1);
  EXPECT_EQ(array.Set(0, &items[0], 1), 0);
  EXPECT_EQ(array.Set(4, &items[0], 1), 0);
  EXPECT_EQ(array.Get(2), &items[2]);
  EXPECT_EQ(array.GetID(2), 20);
  EXPECT_EQ(array.Get(0), nullptr);
  EXPECT_EQ(array.GetID(4), 0);

  int position = 0;
  // Position 2 is taken, so the free ones come out as 1 and then 3, after which the array is full.
  EXPECT_EQ(array.AddToFreeSlot(&position, &items[1], 10), 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(array.AddToFreeSlot(&position, &items[3], 30), 1);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(array.GetID(3), 30);
  EXPECT_EQ(array.AddToFreeSlot(nullptr, &items[0], 5), 0);
}

TEST(VPIArrayTest, TypedArrayGivesTheElementType) {
  CVPIArrayOf<int> array;
  ASSERT_EQ(array.Init(1), 1);
  array.Set(1, &items[1], 3);
  EXPECT_EQ(array.Get(1), &items[1]);
  EXPECT_EQ(array.Init(-1), 0);
  // The refused Init leaves the earlier size in place.
  EXPECT_EQ(array.GetSize(), 1);
}

}  // namespace
