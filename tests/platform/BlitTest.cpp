// The blit, the fill and the caret over the back buffer against the plain per-pixel rule they
// implement: every window pixel inside the (scaled) rectangle takes the colour of
// the source pixel it falls in, and no other pixel changes.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Headless.h"

namespace {

intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

constexpr int kWindowWidth = 53, kWindowHeight = 41;
constexpr uint32_t kUntouched = 0x123456;

struct Case {
  int width, height, x, y, sx, sy;
};

// Bottom-up B, G, R, X pixels, each different, the unused byte set.
std::vector<uint8_t> Picture(int width, int height) {
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37 + 11);
  return pixels;
}

std::vector<uint32_t> Expected(const Case& c, const std::vector<uint8_t>& pixels) {
  std::vector<uint32_t> out(size_t(kWindowWidth) * kWindowHeight, kUntouched);
  for (int py = 0; py < kWindowHeight; ++py)
    for (int px = 0; px < kWindowWidth; ++px) {
      const long long dx = (long long)px - c.x, dy = (long long)py - c.y;
      if (dx < 0 || dy < 0 || dx >= (long long)c.width * c.sx || dy >= (long long)c.height * c.sy)
        continue;
      const long long column = dx / c.sx, row = c.height - 1 - dy / c.sy;
      const uint8_t* p = &pixels[size_t(row * c.width + column) * 4];
      out[size_t(py) * kWindowWidth + size_t(px)] =
          uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  return out;
}

TEST(BlitTest, ScaledAndClippedBlitsMatchThePlainRule) {
  const Case cases[] = {
      // inside, at scales 1 and above, equal and unequal
      {7, 5, 3, 4, 1, 1},
      {7, 5, 3, 4, 2, 2},
      {7, 5, 0, 0, 3, 1},
      {7, 5, 1, 2, 1, 4},
      {1, 1, 10, 10, 5, 5},
      {20, 13, 2, 1, 2, 3},
      // clipped at each edge, part of a scaled pixel cut off
      {7, 5, -3, 4, 2, 2},
      {7, 5, 3, -5, 3, 3},
      {7, 5, -4, -4, 3, 2},
      {30, 25, 40, 30, 2, 2},
      {60, 50, -4, -5, 1, 1},
      {60, 50, -7, -3, 1, 1},
      {10, 10, -31, -31, 3, 3},
      // larger than the window on every side
      {40, 30, -20, -15, 3, 3},
      // wholly outside
      {7, 5, -14, 0, 2, 2},
      {7, 5, kWindowWidth, 0, 1, 1},
      {7, 5, 0, kWindowHeight, 1, 1},
      {7, 5, 0, -10, 2, 2},
      {7, 5, INT_MAX - 3, INT_MAX - 3, 9, 9},
      {7, 5, INT_MIN + 3, INT_MIN + 3, 9, 9},
      // empty pictures
      {0, 5, 0, 0, 1, 1},
      {7, 0, 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    plat::headless::Reset();
    plat::WindowId w = plat::CreateWindow("t", kWindowWidth, kWindowHeight, false, false, NullProc);
    plat::FillRect(w, 0, 0, kWindowWidth, kWindowHeight, kUntouched);
    const std::vector<uint8_t> pixels = Picture(c.width, c.height);
    const uint8_t* data = pixels.empty() ? reinterpret_cast<const uint8_t*>("") : pixels.data();
    ASSERT_TRUE(plat::BlitScaled(w, data, c.width, c.height, c.x, c.y, c.sx, c.sy));
    EXPECT_EQ(plat::headless::ReadFrame(w).pixels, Expected(c, pixels))
        << c.width << "x" << c.height << " at " << c.x << "," << c.y << " scale " << c.sx << "x"
        << c.sy;
  }
}

// Rectangles whose ends lie past the range of int: only the pixels inside the window change.
TEST(BlitTest, FillsAndTheCaretAtTheEndsOfIntTouchOnlyWhatLiesInside) {
  struct Rect {
    int x, y, width, height;
  };
  const Rect cases[] = {
      {3, 4, 5, 6},
      {INT_MAX, 0, 784, 10},
      {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
      {-10, -10, INT_MAX, INT_MAX},
      {2, 3, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MIN, 0, INT_MAX, 5},
      {5, 5, INT_MIN, 3},
      {kWindowWidth + 3, 0, 5, 5},
      {0, kWindowHeight, 5, 5},
  };
  auto inside = [](const Rect& r, int px, int py) {
    return px >= r.x && py >= r.y && px < (long long)r.x + r.width &&
           py < (long long)r.y + r.height;
  };
  for (const Rect& r : cases) {
    SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << " at " << r.x << "," << r.y);
    plat::headless::Reset();
    plat::WindowId w = plat::CreateWindow("t", kWindowWidth, kWindowHeight, false, false, NullProc);
    plat::FillRect(w, 0, 0, kWindowWidth, kWindowHeight, kUntouched);
    std::vector<uint32_t> filled(size_t(kWindowWidth) * kWindowHeight, kUntouched);
    std::vector<uint32_t> inverted = filled;
    for (int py = 0; py < kWindowHeight; ++py)
      for (int px = 0; px < kWindowWidth; ++px)
        if (inside(r, px, py)) {
          filled[size_t(py) * kWindowWidth + size_t(px)] = 0xABCDEF;
          inverted[size_t(py) * kWindowWidth + size_t(px)] = kUntouched ^ 0xFFFFFF;
        }
    // The caret is drawn over the picture, which keeps its pixels.
    ASSERT_TRUE(plat::CreateCaret(w, r.width, r.height));
    ASSERT_TRUE(plat::SetCaretPos(r.x, r.y));
    ASSERT_TRUE(plat::ShowCaret());
    if (r.width > 0 && r.height > 0) {
      EXPECT_EQ(plat::headless::ReadFrame(w).pixels, inverted);
    }
    ASSERT_TRUE(plat::DestroyCaret());
    plat::FillRect(w, r.x, r.y, r.width, r.height, 0xABCDEF);
    EXPECT_EQ(plat::headless::ReadFrame(w).pixels, filled);
  }
}

TEST(BlitTest, RefusesWhatCannotBeDrawn) {
  plat::headless::Reset();
  plat::WindowId w = plat::CreateWindow("t", 8, 8, false, false, NullProc);
  const std::vector<uint8_t> pixels = Picture(2, 2);
  EXPECT_FALSE(plat::BlitScaled(w, nullptr, 2, 2, 0, 0, 1, 1));
  EXPECT_FALSE(plat::BlitScaled(w, pixels.data(), -1, 2, 0, 0, 1, 1));
  EXPECT_FALSE(plat::BlitScaled(w, pixels.data(), 2, 2, 0, 0, 0, 1));
  EXPECT_FALSE(plat::BlitScaled(w, pixels.data(), 2, 2, 0, 0, 1, -2));
  EXPECT_FALSE(plat::BlitScaled(w + 1, pixels.data(), 2, 2, 0, 0, 1, 1));
}

}  // namespace
