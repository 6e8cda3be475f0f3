// A picture shrunk by averaging, to what a window down to seven tenths of the game's size shows:
// thin strokes of text leave their trace where dropping rows and columns would lose them, the
// holes of a glyph stay open, and a flat colour stays that colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/AreaShrink.h"

namespace {

// An eight of strokes one pixel thin: three bars and four upright strokes three pixels long.
constexpr const char* kEight[] = {" ### ", "#   #", "#   #", "#   #", " ### ",
                                  "#   #", "#   #", "#   #", " ### "};
constexpr int kGlyphWidth = 5, kGlyphHeight = 9;
// Copies on a pitch that no scale below meets in step, so the strokes fall at every phase of it.
constexpr int kPitchX = 7, kPitchY = 11, kCopies = 9;
constexpr int kWidth = kPitchX * kCopies, kHeight = kPitchY * kCopies;
constexpr uint32_t kInk = 0xFFFFFF;

std::vector<uint32_t> Eights() {
  std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0);
  for (int cy = 0; cy < kCopies; ++cy)
    for (int cx = 0; cx < kCopies; ++cx)
      for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x)
          if (kEight[y][x] == '#')
            pixels[size_t(cy * kPitchY + 1 + y) * kWidth + size_t(cx * kPitchX + 1 + x)] = kInk;
  return pixels;
}

struct Shrunk {
  std::vector<uint32_t> pixels;
  int width, height;
  double sx, sy;  // shown pixels per source pixel

  int Green(int x, int y) const { return int((pixels[size_t(y) * width + size_t(x)] >> 8) & 0xFF); }
  // The shown pixel that covers the source point.
  int At(double x, double y) const {
    return Green(std::min(int(x * sx), width - 1), std::min(int(y * sy), height - 1));
  }
  // The brightest shown pixel over the source column x (its middle) within rows from .. to.
  int BrightestDown(double x, int from, int to) const {
    int best = 0;
    for (int y = int(from * sy); y < height && y < std::ceil(to * sy); ++y)
      best = std::max(best, Green(std::min(int(x * sx), width - 1), y));
    return best;
  }
  int BrightestAcross(int from, int to, double y) const {
    int best = 0;
    for (int x = int(from * sx); x < width && x < std::ceil(to * sx); ++x)
      best = std::max(best, Green(x, std::min(int(y * sy), height - 1)));
    return best;
  }
};

TEST(AreaShrinkTest, EveryStrokeOfAGlyphShowsAndItsHolesStayOpen) {
  const std::vector<uint32_t> eights = Eights();
  for (const auto& [toWidth, toHeight] : {std::pair{53, 84}, std::pair{45, 70}}) {
    SCOPED_TRACE(testing::Message() << toWidth << "x" << toHeight);
    const Shrunk s{plat::ShrinkAveraged(eights, kWidth, kHeight, toWidth, toHeight), toWidth,
                   toHeight, double(toWidth) / kWidth, double(toHeight) / kHeight};
    ASSERT_EQ(s.pixels.size(), size_t(toWidth) * toHeight);
    for (int cy = 0; cy < kCopies; ++cy)
      for (int cx = 0; cx < kCopies; ++cx) {
        SCOPED_TRACE(testing::Message() << "copy " << cx << " " << cy);
        const int left = cx * kPitchX + 1, top = cy * kPitchY + 1;
        for (int bar : {0, 4, 8})  // the middle of each bar, one source row thin
          EXPECT_GE(s.BrightestDown(left + 2.5, top + bar, top + bar + 1), 80) << "bar " << bar;
        for (int side : {0, 4})
          for (int upright : {1, 5})
            EXPECT_GE(s.BrightestAcross(left + side, left + side + 1, top + upright + 1.5), 80)
                << "upright " << side << " " << upright;
        for (int hole : {2, 6})
          EXPECT_LE(s.At(left + 2.5, top + hole + 0.5), 40) << "hole " << hole;
      }
  }
}

TEST(AreaShrinkTest, AFlatColourStaysAndSizesOutOfRangeGiveNothing) {
  const std::vector<uint32_t> flat(12 * 10, 0x123456);
  EXPECT_EQ(plat::ShrinkAveraged(flat, 12, 10, 7, 3), std::vector<uint32_t>(7 * 3, 0x123456));
  EXPECT_EQ(plat::ShrinkAveraged(flat, 12, 10, 12, 10), flat);
  const struct {
    int width, height, toWidth, toHeight;
  } refused[] = {
      {12, 10, 13, 10}, {12, 10, 12, 11}, {12, 10, 0, 5}, {12, 10, 6, 0}, {11, 10, 5, 5}};
  for (const auto& r : refused)
    EXPECT_TRUE(plat::ShrinkAveraged(flat, r.width, r.height, r.toWidth, r.toHeight).empty())
        << r.width << "x" << r.height << " to " << r.toWidth << "x" << r.toHeight;
}

}  // namespace
