// Moving a rectangle of the back buffer, and the record of what changed where.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Headless.h"

namespace {

intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

constexpr int kWidth = 20, kHeight = 16;

// Every pixel different.
plat::WindowId Patterned() {
  plat::WindowId w = plat::CreateWindow("t", kWidth, kHeight, false, false, NullProc);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) plat::FillRect(w, x, y, 1, 1, uint32_t(y * 256 + x));
  return w;
}

TEST(WindowChangesTest, ScrollRectMovesTheLinesThatHaveASourceInside) {
  struct Case {
    int x, y, width, height, dy;
  } cases[] = {
      {2, 3, 10, 8, -3},
      {2, 3, 10, 8, 2},
      {-4, -2, 12, 9, -1},
      {15, 10, 9, 9, 2},
      {0, 0, kWidth, kHeight, -15},
      {0, 0, kWidth, kHeight, 16},
      {3, 3, 5, 5, 0},
      {3, 3, 5, 5, -5},
  };
  for (const Case& c : cases) {
    plat::headless::Reset();
    plat::WindowId w = Patterned();
    const std::vector<uint32_t> before = plat::headless::ReadFrame(w).pixels;
    std::vector<uint32_t> want = before;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int from = y - c.dy;
        auto inside = [&](int py) { return py >= c.y && py < c.y + c.height; };
        if (x >= c.x && x < c.x + c.width && inside(y) && inside(from) && from >= 0 &&
            from < kHeight)
          want[size_t(y * kWidth + x)] = before[size_t(from * kWidth + x)];
      }
    plat::ScrollRect(w, c.x, c.y, c.width, c.height, c.dy);
    EXPECT_EQ(plat::headless::ReadFrame(w).pixels, want)
        << c.x << "," << c.y << " " << c.width << "x" << c.height << " by " << c.dy;
  }
}

TEST(WindowChangesTest, ChangesAreKnownByPlaceUntilTooManyFollow) {
  plat::headless::Reset();
  plat::WindowId w = plat::CreateWindow("t", kWidth, kHeight, false, false, NullProc);
  plat::WindowId other = plat::CreateWindow("u", kWidth, kHeight, false, false, NullProc);
  const uint64_t start = plat::LastChange();
  EXPECT_FALSE(plat::ChangedSince(w, start, 0, 0, kWidth, kHeight));
  plat::FillRect(other, 0, 0, kWidth, kHeight, 1);  // another window's change
  plat::FillRect(w, 4, 4, 3, 3, 2);
  plat::FillRect(w, 30, 4, 3, 3, 2);  // outside the window: no change
  EXPECT_TRUE(plat::ChangedSince(w, start, 6, 6, 5, 5));
  EXPECT_FALSE(plat::ChangedSince(w, start, 7, 0, 5, 5));
  EXPECT_FALSE(plat::ChangedSince(w, plat::LastChange(), 0, 0, kWidth, kHeight));

  // Far changes push the near one out of the record: then nothing is known.
  const uint64_t mark = plat::LastChange();
  for (int i = 0; i < 15; ++i) plat::FillRect(w, 15, 15, 1, 1, uint32_t(i));
  EXPECT_FALSE(plat::ChangedSince(w, mark, 0, 0, 10, 10));
  plat::FillRect(w, 15, 15, 1, 1, 0);
  EXPECT_FALSE(plat::ChangedSince(w, mark, 0, 0, 10, 10));
  plat::FillRect(w, 15, 15, 1, 1, 0);
  EXPECT_TRUE(plat::ChangedSince(w, mark, 0, 0, 10, 10));

  // A window made anew after a reset is news to an earlier drawer.
  const uint64_t seen = plat::LastChange();
  plat::headless::Reset();
  w = plat::CreateWindow("t", kWidth, kHeight, false, false, NullProc);
  EXPECT_TRUE(plat::ChangedSince(w, seen, 0, 0, 1, 1));
  EXPECT_TRUE(plat::ChangedSince(w + 5, plat::LastChange(), 0, 0, 1, 1));  // no such window
}

}  // namespace
