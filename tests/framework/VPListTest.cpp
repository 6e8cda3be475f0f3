/*
 * Checks a resizable list of pointers, where Get and Set count positions from 1 and GetAt counts
 * from 0. Unused positions hold null, and growing or shrinking keeps the items that still fit. The
 * list deletes its items only when DeleteAll is called, and they must then be deleted as the type
 * they were created with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "framework/VPList.h"

namespace {

// Shared by the deletion tests, so each sets it to 0 before it starts.
int g_deleted = 0;

struct Counted {
  std::string name;  // a member with its own clean-up
  explicit Counted(const char* n) : name(n) {}
  ~Counted() { ++g_deleted; }
};

int a = 1, b = 2, c = 3;

TEST(VPListTest, PositionsAreOneBased) {
  CVPList list;
  ASSERT_EQ(list.Init(5), 1);
  EXPECT_EQ(list.GetSize(), 5);
  EXPECT_EQ(list.Set(1, &a), 1);
  EXPECT_EQ(list.Set(5, &b), 1);
  EXPECT_EQ(list.Set(0, &c), 0);
  EXPECT_EQ(list.Set(6, &c), 0);
  EXPECT_EQ(list.Get(1), &a);
  EXPECT_EQ(list.Get(5), &b);
  EXPECT_EQ(list.GetAt(0), &a);
  EXPECT_EQ(list.GetAt(4), &b);

  testsupport::PrintCapture cap;
  EXPECT_EQ(list.GetAt(5), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.Get(0), nullptr);
  EXPECT_EQ(list.Get(6), nullptr);
  // GetAt fails silently, while Get prints the position after turning it into an index: 0 is shown
  // as -1 and 6 as 5.
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (CVPList::Get): Position out of range: -1",
                                      "ERROR (CVPList::Get): Position out of range: 5"}));
}

TEST(VPListTest, AddToFreeSlotAndGrow) {
  CVPList list;
  ASSERT_EQ(list.Init(2), 1);
  list.Set(2, &b);
  int position = 0;
  EXPECT_EQ(list.AddToFreeSlot(&position, &a), 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(list.AddToFreeSlot(&position, &c), 0);
  // A full list that may grow by 0 has nowhere to put the item and stays at 2.
  EXPECT_EQ(list.AddGrow(&position, &c, 0), 0);
  EXPECT_EQ(list.GetSize(), 2);

  EXPECT_EQ(list.AddGrow(&position, &c, 3), 1);
  // Growing by 3 gives 5 positions, and the item takes the first new one.
  EXPECT_EQ(position, 3);
  EXPECT_EQ(list.GetSize(), 5);
  EXPECT_EQ(list.Get(1), &a);
  EXPECT_EQ(list.Get(2), &b);
  EXPECT_EQ(list.Get(3), &c);
  EXPECT_EQ(list.Get(4), nullptr);
  EXPECT_EQ(list.CountUsed(), 3);
  // Room left: no growth.
  EXPECT_EQ(list.AddGrow(nullptr, &a, 10), 1);
  EXPECT_EQ(list.GetSize(), 5);
  EXPECT_EQ(list.Get(4), &a);
}

TEST(VPListTest, ResizeKeepsTheFirstItems) {
  CVPList list;
  ASSERT_EQ(list.Init(3), 1);
  list.Set(1, &a);
  list.Set(3, &c);
  EXPECT_EQ(list.Resize(2), 1);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.CountUsed(), 1);
  EXPECT_EQ(list.Resize(4), 1);
  EXPECT_EQ(list.Get(1), &a);
  // The pointer dropped by shrinking does not come back; the regained positions are null.
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.Resize(-1), 0);
  EXPECT_EQ(list.GetSize(), 4);
}

TEST(VPListTest, DeleteAllDeletesThroughTheRealType) {
  g_deleted = 0;
  CVPListOf<Counted> list;
  ASSERT_EQ(list.Init(4), 1);
  list.Set(1, new Counted("first"));
  // The name is long enough to need its own heap memory, which is released only if the destructor
  // of Counted runs.
  list.Set(3, new Counted("a name long enough to live on the heap"));
  EXPECT_EQ(list.Get(3)->name.size(), 38u);
  list.DeleteAll();
  EXPECT_EQ(g_deleted, 2);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(list.GetAt(0), nullptr);
  EXPECT_EQ(list.CountUsed(), 0);
  // The first call emptied the list, so nothing is deleted twice.
  list.DeleteAll();
  EXPECT_EQ(g_deleted, 2);
}

TEST(VPListTest, UntypedDeleteAllTakesTheOwnersDeleter) {
  g_deleted = 0;
  CVPList list;
  ASSERT_EQ(list.Init(2), 1);
  list.Set(2, new Counted("x"));
  // This list knows only untyped pointers, so the caller supplies the function that deletes them
  // as Counted.
  list.DeleteAll(DeleteAs<Counted>);
  EXPECT_EQ(g_deleted, 1);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(VPListTest, FailedInitLeavesAnEmptyList) {
  CVPList list;
  EXPECT_EQ(list.Init(-1), 0);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(list.Set(1, &a), 0);
  EXPECT_EQ(list.AddToFreeSlot(nullptr, &a), 0);
  EXPECT_EQ(list.CountUsed(), 0);
  EXPECT_EQ(list.GetAt(0), nullptr);
}

}  // namespace
