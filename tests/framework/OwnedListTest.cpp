/*
 * Checks that the owning lists destroy their elements exactly once, whether by destructor,
 * DeleteAll or DeleteByID. Counted keeps the number of living objects in g_live, which each test
 * sets to zero first; a leak leaves it above zero and a double delete takes it below.
 */
#include <gtest/gtest.h>

#include "framework/OwnedList.h"

namespace {

int g_live = 0;

struct Counted {
  Counted() { ++g_live; }
  ~Counted() { --g_live; }
};

TEST(OwnedListTest, AListFreesEachElementOnceAndPassesOverEmptyPositions) {
  g_live = 0;
  {
    OwnedVPList<Counted> list;
    ASSERT_EQ(list.Init(4), 1);
    // Positions 2 and 3 stay empty, and the destructor has to pass over them.
    list.Set(1, new Counted);
    list.Set(4, new Counted);
    ASSERT_EQ(g_live, 2);
  }
  EXPECT_EQ(g_live, 0);
  {
    OwnedVPList<Counted> emptied;
    ASSERT_EQ(emptied.Init(2), 1);
    emptied.Set(2, new Counted);
    // The list goes out of scope after this, and its destructor must find nothing left to free.
    emptied.DeleteAll();
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(emptied.GetSize(), 0);
  }
  EXPECT_EQ(g_live, 0);
  OwnedVPList<Counted> never;  // no array yet
}

TEST(OwnedListTest, AnIDListFreesEachElementOnce) {
  g_live = 0;
  {
    OwnedVPIList<Counted> list;
    ASSERT_EQ(list.Init(3, 0), 1);
    list.AppendIDSlot(7, new Counted);
    list.AppendIDSlot(9, new Counted);
    ASSERT_EQ(g_live, 2);
  }
  EXPECT_EQ(g_live, 0);
}

TEST(OwnedListTest, DeleteByIDDestroysOnlyWhatItFinds) {
  g_live = 0;
  OwnedVPIList<Counted> list;
  ASSERT_EQ(list.Init(3, 0), 1);
  list.AppendIDSlot(7, new Counted);
  list.AppendIDSlot(9, new Counted);
  // ID 0 marks a free slot, so it finds nothing even though one of the three slots is free.
  EXPECT_EQ(list.DeleteByID(0), 0);
  EXPECT_EQ(list.DeleteByID(8), 0);
  EXPECT_EQ(g_live, 2);
  ASSERT_NE(list.GetByID(7), nullptr);  // cached, and then gone with it
  EXPECT_EQ(list.DeleteByID(7), 1);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(list.GetByID(7), nullptr);
  EXPECT_EQ(list.GetIDAt(0), 0);  // the slot is free again
  EXPECT_EQ(list.DeleteByID(7), 0);
  EXPECT_EQ(g_live, 1);
}

}  // namespace
