#include <gtest/gtest.h>

#include "framework/BArraySet.h"
#include "framework/System.h"

namespace {

// A 2 x 2 grid of 1-byte cells all holding the byte.
void Frame(CBArray* g, uint8_t byte, int width = 2) {
  ASSERT_TRUE(g->Init(width, 2, 1));
  g->FillBytes(byte);
}

int Dims(const CBArray& g) {
  int w, h, cs;
  g.GetDims(&w, &h, &cs);
  return w * 100 + h * 10 + cs;
}

TEST(BArraySetTest, InitChecksItsArguments) {
  const int bad[][5] = {
      {0, 2, 1, 3, 0}, {2, 2, 0, 3, 0}, {2, 2, 1, 0, 0}, {2, 2, 1, 3, 3}, {2, 2, 1, 3, -1}};
  for (const auto& a : bad) {
    CBArraySet set;
    SetLastErrorText("none");
    EXPECT_FALSE(set.Init(a[0], a[1], a[2], a[3], a[4]));
    EXPECT_STREQ(GetLastErrorText(), "none");
  }
  CBArraySet set;
  EXPECT_TRUE(set.Init(2, 3, 4, 5, 0));
  EXPECT_FALSE(set.Init(2, 3, 4, 5, 0));  // once only: the buffers would be lost
  int w, h, cs;
  set.GetDims(&w, &h, &cs);
  EXPECT_EQ(w * 100 + h * 10 + cs, 234);
}

TEST(BArraySetTest, AppendsFromTheFirstAddSlot) {
  CBArraySet set;
  ASSERT_TRUE(set.Init(2, 2, 1, 3, 1));
  CBArray a, b, c, zero;
  Frame(&a, 'a');
  Frame(&b, 'b');
  Frame(&c, 'c');
  Frame(&zero, '0');
  uint8_t* bufferA = a.GetFirstField();
  EXPECT_TRUE(set.AddFromArray(7, &a, 1));
  EXPECT_EQ(a.GetFirstField(), nullptr);
  EXPECT_EQ(Dims(a), 1);  // width and height zeroed
  EXPECT_TRUE(set.AddFromArray(8, &b, 1));
  EXPECT_EQ(set.GetByID(7), bufferA);
  int slot = -1;
  EXPECT_TRUE(set.FindIDSlot(8, &slot));
  EXPECT_EQ(slot, 2);

  // No room: the grid keeps its buffer (and frees it itself).
  EXPECT_FALSE(set.AddFromArray(9, &c, 1));
  EXPECT_FALSE(set.AddFromArray(9, &c, 0));
  EXPECT_EQ(Dims(c), 221);
  EXPECT_EQ(c.GetFirstField()[0], 'c');
  EXPECT_FALSE(set.AppendIDSlot(9, nullptr));

  EXPECT_TRUE(set.SetAtFromArray(0, 5, &zero));  // slot 0 only by position
  EXPECT_EQ(set.GetAt(0)[0], '0');
  EXPECT_FALSE(set.SetAtFromArray(3, 5, &c));

  uint8_t* found = nullptr;
  EXPECT_TRUE(set.FindByID(5, &found));
  EXPECT_EQ(found[0], '0');
  EXPECT_FALSE(set.FindByID(6, &found));
  EXPECT_FALSE(set.FindByID(5, nullptr));
}

TEST(BArraySetTest, RefusesGridsOfOtherDimensions) {
  CBArraySet set;
  ASSERT_TRUE(set.Init(2, 2, 1, 3, 0));
  CBArray wide, empty;
  Frame(&wide, 'w', 3);
  EXPECT_FALSE(set.AddFromArray(1, &wide, 1));
  EXPECT_FALSE(set.SetAtFromArray(0, 1, &wide));
  EXPECT_EQ(Dims(wide), 321);
  EXPECT_FALSE(set.AddFromArray(1, &empty, 1));
  EXPECT_FALSE(set.AddFromArray(1, nullptr, 0));
}

TEST(BArraySetTest, RemovesAndReplaces) {
  CBArraySet set;
  ASSERT_TRUE(set.Init(2, 2, 1, 4, 0));
  CBArray a, b, c;
  Frame(&a, 'a');
  Frame(&b, 'b');
  Frame(&c, 'c');
  ASSERT_TRUE(set.AddFromArray(1, &a, 0));
  ASSERT_TRUE(set.AddFromArray(2, &b, 0));
  EXPECT_TRUE(set.RemoveByID(3, 1));  // absent: nothing changes
  EXPECT_NE(set.GetByID(1), nullptr);
  EXPECT_NE(set.GetByID(2), nullptr);

  EXPECT_TRUE(set.RemoveByID(1, 1));
  EXPECT_EQ(set.GetByID(1), nullptr);
  uint8_t* kept = set.GetByID(2);
  EXPECT_TRUE(set.RemoveAt(1, 0));  // not freed: the caller keeps it
  EXPECT_TRUE(set.RemoveAt(1, 1));  // already empty
  EXPECT_FALSE(set.RemoveAt(4, 1));
  EXPECT_TRUE(set.SetAt(3, 9, kept));
  EXPECT_TRUE(set.SetAtFromArray(3, 10, &c));  // frees the buffer it replaces
  EXPECT_EQ(set.GetByID(9), nullptr);
  EXPECT_EQ(set.GetByID(10)[0], 'c');
  EXPECT_FALSE(set.SetAt(-1, 1, nullptr));
}

TEST(BArraySetTest, LendingSharesTheBuffer) {
  CBArraySet set;
  ASSERT_TRUE(set.Init(2, 2, 1, 2, 0));
  CBArray a;
  Frame(&a, 'a');
  ASSERT_TRUE(set.AddFromArray(4, &a, 1));

  CBArray view;
  EXPECT_TRUE(set.LendToArray(0, &view));
  EXPECT_EQ(Dims(view), 221);
  const uint8_t x = 'x';
  view.SetCell(&x, 1, 1);
  EXPECT_EQ(set.GetByID(4)[3], 'x');
  view.DetachData();

  EXPECT_FALSE(set.LendToArray(1, &view));  // empty slot
  EXPECT_FALSE(set.LendToArray(2, &view));  // outside
  EXPECT_FALSE(set.LendToArray(0, nullptr));

  // A grid that has data is refused and left entirely as it was.
  CBArray full;
  ASSERT_TRUE(full.Init(1, 1, 1));
  EXPECT_FALSE(set.LendToArray(0, &full));
  EXPECT_EQ(Dims(full), 111);
  EXPECT_TRUE(full.FillBytes(0));  // still only its own one byte
}

}  // namespace
