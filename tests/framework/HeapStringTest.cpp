/*
 * Checks the helpers that copy a text to the heap and replace the string a slot or an owning
 * pointer holds. Tests that get a string in a raw slot release it with std::free, while
 * HeapStringPtr frees its own. Where refusals are expected, PrintCapture is opened first so that
 * the printed errors can be compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PrintCapture.h"
#include "framework/HeapString.h"

namespace {

TEST(HeapStringTest, AllocStringCopies) {
  EXPECT_EQ(AllocString(nullptr), nullptr);
  const char text[] = "Sword of Ages";
  char* copy = AllocString(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, text);
  EXPECT_STREQ(copy, text);
  std::free(copy);
}

TEST(HeapStringTest, UpdateReusesABlockOfTheSameLength) {
  char* slot = AllocString("abc");
  char* block = slot;
  EXPECT_EQ(UpdateAllocString(&slot, "xyz"), 1);
  EXPECT_EQ(slot, block);
  EXPECT_STREQ(slot, "xyz");
  // The slot's own text has the same length, so source and destination are one address here.
  EXPECT_EQ(UpdateAllocString(&slot, slot), 1);
  EXPECT_STREQ(slot, "xyz");

  // Six characters do not fit the block for three, so the slot must now point to another one.
  EXPECT_EQ(UpdateAllocString(&slot, "longer"), 1);
  EXPECT_NE(slot, block);
  EXPECT_STREQ(slot, "longer");
  std::free(slot);
}

TEST(HeapStringTest, UpdateFillsAnEmptySlot) {
  char* slot = nullptr;
  EXPECT_EQ(UpdateAllocString(&slot, ""), 1);
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "");
  std::free(slot);
}

TEST(HeapStringTest, UpdateFromInsideTheOldString) {
  char* slot = AllocString("tail end");
  // The source "end" lies inside the block being replaced, so it has to be copied before that
  // block is released.
  EXPECT_EQ(UpdateAllocString(&slot, slot + 5), 1);
  EXPECT_STREQ(slot, "end");
  std::free(slot);
}

TEST(HeapStringTest, UpdateNeedsSlotAndText) {
  testsupport::PrintCapture cap;
  char* slot = nullptr;
  EXPECT_EQ(UpdateAllocString(nullptr, "a"), 0);
  EXPECT_EQ(UpdateAllocString(&slot, nullptr), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>(2, "ERROR (UpdateAllocString): Missing parameter(s)"));
}

TEST(HeapStringTest, AnOwnerKeepsTheUpdatedString) {
  HeapStringPtr owner(AllocString("tail end"));
  EXPECT_EQ(UpdateHeapString(&owner, owner.get() + 5), 1);
  EXPECT_STREQ(owner.get(), "end");
  HeapStringPtr empty;
  EXPECT_EQ(UpdateHeapString(&empty, "new"), 1);
  EXPECT_STREQ(empty.get(), "new");
  testsupport::PrintCapture cap;
  EXPECT_EQ(UpdateHeapString(nullptr, "a"), 0);
  // A refused update leaves the owner's string as it was.
  EXPECT_EQ(UpdateHeapString(&owner, nullptr), 0);
  EXPECT_STREQ(owner.get(), "end");
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>(2, "ERROR (UpdateAllocString): Missing parameter(s)"));
}

}  // namespace
