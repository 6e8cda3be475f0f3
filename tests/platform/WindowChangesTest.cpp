// Moving a rectangle of the back buffer, the record of what changed where, and
// drawing a drawer holds back until the window needs it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Headless.h"

namespace {

// Each test starts from plat::headless::Reset, makes its windows with this do-nothing procedure
// and draws into them through the plat calls. The results are judged by the pixels ReadFrame
// returns, by what ChangedSince answers for a mark taken earlier from LastChange, or by how often
// a Holder's callback has run. Window contents, the change record and held drawing live in the
// platform and outlast a single call, so a missing reset would carry one case into the next.
intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

constexpr int kWidth = 20, kHeight = 16;

// Every pixel different.
plat::WindowId Patterned() {
  plat::WindowId w = plat::CreateWindow("t", kWidth, kHeight, false, false, NullProc);
  // The value is unique because x stays below 256: pixel (3, 2) holds 2 * 256 + 3 = 515. A line
  // copied from the wrong place therefore cannot pass for the right one.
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
    // Starting from a copy states the rule for lines without a source: they keep their old pixels
    // and are not cleared.
    std::vector<uint32_t> want = before;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // A positive dy moves lines down. In the first case, rows 3 to 10 with dy -3, row 3 takes
        // row 6, while row 8 would need row 11, outside the rectangle, and so stays.
        const int from = y - c.dy;
        auto inside = [&](int py) { return py >= c.y && py < c.y + c.height; };
        // A rectangle may reach past the window, as the one starting at row -2 does, so being
        // inside it is not enough: the source row must also exist in the frame before it is used
        // as an index.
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
  // Taken after both windows exist, so that their creation does not count as a later change.
  const uint64_t start = plat::LastChange();
  EXPECT_FALSE(plat::ChangedSince(w, start, 0, 0, kWidth, kHeight));
  plat::FillRect(other, 0, 0, kWidth, kHeight, 1);  // another window's change
  plat::FillRect(w, 4, 4, 3, 3, 2);
  plat::FillRect(w, 30, 4, 3, 3, 2);  // outside the window: no change
  // The fill covers columns and rows 4 to 6, so this rectangle shares just pixel (6, 6) with it.
  // The next one starts at column 7 and misses it by one column, though their rows overlap.
  EXPECT_TRUE(plat::ChangedSince(w, start, 6, 6, 5, 5));
  EXPECT_FALSE(plat::ChangedSince(w, start, 7, 0, 5, 5));
  EXPECT_FALSE(plat::ChangedSince(w, plat::LastChange(), 0, 0, kWidth, kHeight));

  // Far changes push the near one out of the record: then nothing is known.
  const uint64_t mark = plat::LastChange();
  // These 15 fills and the one after them are still told apart by place. The 17th exceeds the
  // record, and the answer turns to true for a corner nobody touched: when in doubt, a drawer must
  // draw again.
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
  // If this were false, a drawer holding a mark from before the reset would take the new window's
  // pixels for its own earlier drawing.
  EXPECT_TRUE(plat::ChangedSince(w, seen, 0, 0, 1, 1));
  EXPECT_TRUE(plat::ChangedSince(w + 5, plat::LastChange(), 0, 0, 1, 1));  // no such window
}

// Held drawing that paints the top left pixel red and counts its calls.
struct Holder {
  plat::WindowId window = 0;
  int calls = 0;
  static void CatchUp(void* holder) {
    auto* h = static_cast<Holder*>(holder);
    ++h->calls;
    // This fill draws into the very window whose drawing was held. It must not start the catch-up
    // again, which the call counts below confirm.
    plat::FillRect(h->window, 0, 0, 1, 1, 0xFF0000);
  }
  // The platform is handed this object's address, so a Holder must stay in place and alive until
  // its drawing is done or a reset has dropped it.
  bool Hold() { return plat::HoldDrawing(window, &Holder::CatchUp, this); }
};

TEST(WindowChangesTest, HeldDrawingIsDoneOnceBeforeTheWindowIsDrawnIntoOrRead) {
  const uint8_t green[4] = {0, 255, 0, 0};
  // Declared outside the loop because one case registers its address, and the reset ending that
  // round must still find it alive.
  Holder other;
  struct Case {
    const char* what;
    std::function<void(plat::WindowId)> act;
    // Calls expected right after the act, before the test asks for the catch-up itself.
    int calls;
  } cases[] = {
      {"a fill", [](plat::WindowId w) { plat::FillRect(w, 5, 5, 1, 1, 0); }, 1},
      {"a blit", [&](plat::WindowId w) { plat::BlitScaled(w, green, 1, 1, 9, 9, 1, 1); }, 1},
      {"text",
       [](plat::WindowId w) { plat::DrawText(w, plat::GetStockFont(16), 4, 4, "a", 1, 0, 0); }, 1},
      {"a scroll", [](plat::WindowId w) { plat::ScrollRect(w, 0, 4, 8, 8, 2); }, 1},
      {"the erase",
       [](plat::WindowId w) {
         plat::InvalidateWindow(w, true);
         plat::ValidateWindow(w);
       },
       1},
      {"a read", [](plat::WindowId w) { plat::headless::ReadFrame(w); }, 1},
      {"a present", [](plat::WindowId w) { plat::Present(w); }, 1},
      {"the changes asked about",
       [](plat::WindowId w) { plat::ChangedSince(w, plat::LastChange(), 0, 0, 1, 1); }, 1},
      {"the latest change asked for", [](plat::WindowId) { plat::LastChange(); }, 1},
      {"a reset", [](plat::WindowId) { plat::headless::Reset(); }, 1},
      {"another holder",
       [&](plat::WindowId w) {
         // One window has one holder at a time, so the newcomer's hold first makes the earlier
         // holder draw.
         other.window = w;
         other.Hold();
       },
       1},
      {"its size asked for", [](plat::WindowId w) { plat::GetClientSize(w, nullptr, nullptr); }, 0},
      {"an invalidation", [](plat::WindowId w) { plat::InvalidateWindow(w, false); }, 0},
      {"another window drawn into",
       [](plat::WindowId w) { plat::FillRect(w + 1, 0, 0, 4, 4, 0); }, 0},
      {"the caret moved",
       [](plat::WindowId w) {
         plat::CreateCaret(w, 2, 2);
         plat::SetCaretPos(3, 3);
         plat::ShowCaret();
       },
       0},
      {"another holder's catch-up",
       [&](plat::WindowId w) { plat::CatchUpDrawing(w, &other); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::Reset();
    Holder h{plat::CreateWindow("t", kWidth, kHeight, false, false, NullProc)};
    // The case that draws into w + 1 means this window, so ids are expected to follow one another.
    plat::CreateWindow("u", kWidth, kHeight, false, false, NullProc);
    ASSERT_TRUE(h.Hold());
    ASSERT_TRUE(h.Hold());  // held again by the same holder: still one drawing owed
    c.act(h.window);
    EXPECT_EQ(h.calls, c.calls);
    // If the act did not bring the drawing about, the first of these calls does; the second finds
    // nothing owed. The total is 1 either way.
    plat::CatchUpDrawing(h.window, &h);
    plat::CatchUpDrawing(h.window, &h);
    EXPECT_EQ(h.calls, 1);
    plat::headless::Reset();  // no holder left behind
  }
  Holder none{99};
  EXPECT_FALSE(none.Hold());  // no such window
}

TEST(WindowChangesTest, HeldDrawingComesBeforeTheDrawingThatCaughtItUp) {
  plat::headless::Reset();
  Holder h{Patterned()};
  h.Hold();
  // The catch-up paints (0, 0) red, then row 1 takes row 0 and row 2 takes row 1, whose pattern
  // value is 256. Scrolling first would leave the pattern's 0 at (0, 1).
  plat::ScrollRect(h.window, 0, 0, 1, 3, 1);
  const plat::headless::Frame f = plat::headless::ReadFrame(h.window);
  EXPECT_EQ(f.At(0, 1), 0xFF0000u);  // painted, then moved down
  EXPECT_EQ(f.At(0, 2), uint32_t(1 * 256));
  // The scroll used up the first hold, so a new one is needed. Both drawings hit the same pixel,
  // and green survives only if the held red came first.
  h.Hold();
  plat::FillRect(h.window, 0, 0, 1, 1, 0x00FF00);
  EXPECT_EQ(plat::headless::ReadFrame(h.window).At(0, 0), 0x00FF00u);
  EXPECT_EQ(h.calls, 2);
}

}  // namespace
