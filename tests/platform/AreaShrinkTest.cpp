// A picture shrunk by averaging, to what a window down to seven tenths of the game's size shows:
// thin strokes of text leave their trace where dropping rows and columns would lose them, the
// holes of a glyph stay open, and a flat colour stays that colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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

std::vector<uint32_t> Shrink(const std::vector<uint32_t>& pixels, int width, int height,
                             int toWidth, int toHeight) {
  std::vector<uint32_t> shrunk;
  plat::AreaShrink().Shrink(pixels, width, height, toWidth, toHeight, &shrunk);
  return shrunk;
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
    const Shrunk s{Shrink(eights, kWidth, kHeight, toWidth, toHeight), toWidth, toHeight,
                   double(toWidth) / kWidth, double(toHeight) / kHeight};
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
  EXPECT_EQ(Shrink(flat, 12, 10, 7, 3), std::vector<uint32_t>(7 * 3, 0x123456));
  EXPECT_EQ(Shrink(flat, 12, 10, 12, 10), flat);
  const struct {
    int width, height, toWidth, toHeight;
  } refused[] = {
      {12, 10, 13, 10}, {12, 10, 12, 11}, {12, 10, 0, 5}, {12, 10, 6, 0}, {11, 10, 5, 5}};
  for (const auto& r : refused)
    EXPECT_TRUE(Shrink(flat, r.width, r.height, r.toWidth, r.toHeight).empty())
        << r.width << "x" << r.height << " to " << r.toWidth << "x" << r.toHeight;
}

// One shrink kept from size to size, as a window shows frame after frame: each shown channel is
// the mean of the area it covers, to within one step of its 8 bits.
TEST(AreaShrinkTest, EachShownPixelIsTheMeanOfTheAreaItCovers) {
  constexpr int width = 37, height = 23;
  std::mt19937 random(7);
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (uint32_t& p : pixels) p = random() & 0xFFFFFF;
  // The share of source pixel p that target pixel t of a side covers.
  const auto cover = [](int from, int to, int t, int p) {
    const double step = double(from) / to, begin = t * step, end = begin + step;
    return std::max(0.0, std::min(end, p + 1.0) - std::max(begin, double(p))) / step;
  };
  plat::AreaShrink shrink;
  std::vector<uint32_t> shrunk;
  for (const auto& [toWidth, toHeight] :
       {std::pair{36, 22}, std::pair{5, 3}, std::pair{1, 1}, std::pair{37, 11}, std::pair{36, 22},
        std::pair{19, 23}}) {
    SCOPED_TRACE(testing::Message() << toWidth << "x" << toHeight);
    shrink.Shrink(pixels, width, height, toWidth, toHeight, &shrunk);
    ASSERT_EQ(shrunk.size(), size_t(toWidth) * toHeight);
    int wrong = 0;
    for (int ty = 0; ty < toHeight; ++ty)
      for (int tx = 0; tx < toWidth; ++tx)
        for (int c = 0; c < 3; ++c) {
          double mean = 0;
          for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
              mean += cover(width, toWidth, tx, x) * cover(height, toHeight, ty, y) *
                      double((pixels[size_t(y) * width + size_t(x)] >> (8 * c)) & 0xFF);
          const int got = int((shrunk[size_t(ty) * toWidth + size_t(tx)] >> (8 * c)) & 0xFF);
          wrong += std::abs(got - mean) > 1;
        }
    EXPECT_EQ(wrong, 0);
  }
  // Sizes out of range empty what an earlier shrink left.
  shrink.Shrink(pixels, width, height, width + 1, height, &shrunk);
  EXPECT_TRUE(shrunk.empty());
}

}  // namespace
