#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "framework/BArray.h"

namespace {

// A byte grid drawn as text, row 0 first: 0 is '.', any other byte itself.
std::vector<std::string> Rows(const CBArray& g) {
  int w, h;
  g.GetDims(&w, &h, nullptr);
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      uint8_t b = 0;
      g.GetCell(&b, x, y);
      row += b ? char(b) : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// A byte grid made from text rows ('.' is 0), in place of what the grid held.
void Make(CBArray* g, const std::vector<std::string>& rows) {
  uint8_t* old = nullptr;
  if (g->GetData(&old)) {
    g->DetachData();
    FreeGridBuffer(old);
  }
  ASSERT_TRUE(g->Init(int(rows[0].size()), int(rows.size()), 1));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x) {
      uint8_t b = rows[y][x] == '.' ? 0 : uint8_t(rows[y][x]);
      g->SetCell(&b, x, y);
    }
}

const uint8_t kX = 'X';

TEST(BArrayTest, LifeCycleRefusesBadSizes) {
  CBArray g;
  EXPECT_FALSE(g.Init(0, 3, 1));
  EXPECT_FALSE(g.Init(65536, 65536, 65536));  // 2^48 bytes
  EXPECT_FALSE(g.Init(0x10000, 0x10000, 1));  // 2^32 bytes: past the limit
  ASSERT_TRUE(g.Init(4, 3, 2));
  EXPECT_FALSE(g.Alloc());
  // Dimensions never outgrow the buffer; the same byte size may be reshaped.
  EXPECT_FALSE(g.SetDims(5, 3, 2));
  EXPECT_TRUE(g.SetDims(3, 4, 2));
  int w, h, cs;
  g.GetDims(&w, &h, &cs);
  EXPECT_EQ(w * 100 + h * 10 + cs, 342);
  uint8_t* data = nullptr;
  EXPECT_TRUE(g.GetData(&data));
  EXPECT_TRUE(g.DetachData());
  g.GetDims(&w, &h, &cs);
  EXPECT_EQ(w * 100 + h * 10 + cs, 2);
  EXPECT_EQ(g.GetFirstField(), nullptr);
  FreeGridBuffer(data);
}

TEST(BArrayTest, CellsOutsideOrWithoutDataAreRefused) {
  CBArray g;
  ASSERT_TRUE(g.SetDims(2, 2, 1));
  EXPECT_FALSE(g.SetCell(&kX, 0, 0));  // dimensions but no buffer
  ASSERT_TRUE(g.Alloc());
  g.FillBytes(0);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}, {0, 2}})
    EXPECT_FALSE(g.SetCell(&kX, x, y)) << x << "," << y;
  EXPECT_FALSE(g.SetCell(nullptr, 0, 0));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"..", ".."}));
}

TEST(BArrayTest, LineStepsByRule) {
  struct Case {
    int x1, y1, x2, y2, rounding;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      // y = 0, 0.5, 1, 1.5, 2 rounded half up, then truncated
      {0, 0, 4, 2, 0, {"X....", ".XX..", "...XX"}}, {0, 0, 4, 2, 1, {"XX...", "..XX.", "....X"}},
      {4, 2, 0, 0, 0, {"X....", ".XX..", "...XX"}},  // ends in either order
      {0, 0, 1, 2, 0, {"X....", ".X...", ".X..."}},  // steep: one cell per row
      {2, 1, 2, 1, 0, {".....", "..X..", "....."}},  // a single point
  };
  for (const Case& c : cases) {
    CBArray g;
    Make(&g, {".....", ".....", "....."});
    EXPECT_TRUE(g.DrawLineRounding(&kX, c.x1, c.y1, c.x2, c.y2, c.rounding));
    EXPECT_EQ(Rows(g), c.rows) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  CBArray g;
  Make(&g, {"..", ".."});
  EXPECT_FALSE(g.DrawLine(&kX, 0, 0, 2, 1));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"..", ".."}));
}

TEST(BArrayTest, OffsetLineIsClippedCellByCell) {
  CBArray g;
  Make(&g, {".....", ".....", ".....", ".....", "....."});
  // Shifted three rows down, cells from column 2 on would be past the last row.
  EXPECT_TRUE(g.DrawLineOffset(&kX, 0, 0, 4, 4, 0, 3.0f));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{".....", ".....", ".....", "X....", ".X..."}));
  Make(&g, {".....", ".....", "....."});
  // Shifted up: -1 is past row 0; -0.5 is cut towards zero, so it is row 0.
  EXPECT_TRUE(g.DrawLineOffset(&kX, 0, 0, 4, 2, 0, -3.0f));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{".XXX.", "....X", "....."}));
}

TEST(BArrayTest, SweepFillsStopBeforeTheStopValue) {
  const uint8_t stop = 'S';
  CBArray g;
  Make(&g, {"...", "...", ".S.", "...", "...", "...", "...", "..."});
  EXPECT_TRUE(g.VFillFromLine(&kX, &stop, 0, 5, 2, 5, 1, 0));
  EXPECT_EQ(Rows(g),
            (std::vector<std::string>{"X.X", "X.X", "XSX", "XXX", "XXX", "XXX", "...", "..."}));
  // Downwards the fill runs to the last row.
  EXPECT_TRUE(g.VFillFromLine(&kX, &stop, 0, 6, 0, 6, 0, 0));
  EXPECT_EQ(Rows(g)[7], "X..");

  Make(&g, {"S...S", ".....", "S...."});
  EXPECT_TRUE(g.HFillFromVLine(&kX, &stop, 2, 2, 0, 2));  // rows in either order
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"SXXXS", "XXXXX", "SXXXX"}));

  Make(&g, {".....", ".....", "....."});
  EXPECT_TRUE(g.HFillFromLine(&kX, &stop, 2, 0, 3, 2, 1, 0));  // leftwards
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"XXX..", "XXXX.", "XXXX."}));
}

TEST(BArrayTest, BoxesAndPatterns) {
  CBArray g;
  Make(&g, {"....", "....", "...."});
  EXPECT_TRUE(g.FillBox(&kX, 2, 2, 1, 1));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"....", ".XX.", ".XX."}));
  EXPECT_FALSE(g.FillBox(&kX, 0, 0, 4, 1));
  EXPECT_TRUE(g.DrawHLine(&kX, 3, 0, 0));  // x2 < x1 draws nothing
  EXPECT_EQ(Rows(g)[0], "....");

  Make(&g, {"......", "......", "......", "......"});
  EXPECT_TRUE(g.PatternBox(0, 0, 6, 4, &kX, 1, 0, 1, 1));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"......", ".X.X.X", ".X.X.X", ".X.X.X"}));
  EXPECT_FALSE(g.PatternBox(1, 0, 6, 4, &kX, 0, 0, 0, 0));

  Make(&g, {"......", "......", "......", "......"});
  EXPECT_TRUE(g.PatternBoxScaled(0, 0, 3, 2, &kX, 1, 0, 0, 1, 2.0f, 2.0f));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"......", "......", "XX..XX", "XX..XX"}));
  EXPECT_FALSE(g.PatternBoxScaled(1, 0, 3, 2, &kX, 0, 0, 0, 0, 2.0f, 2.0f));
  // Truncated corners of a small scale reach one column past the check: clipped.
  Make(&g, {"..", ".."});
  EXPECT_TRUE(g.PatternBoxScaled(0, 0, 29, 1, &kX, 0, 0, 0, 0, 0.1f, 1.0f));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"XX", ".."}));

  const uint8_t ab[] = {'A', 'B'};
  Make(&g, {"...", "..."});
  EXPECT_TRUE(g.FillPattern(ab, 2));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"ABA", "BAB"}));
  const uint8_t c = 'C';
  EXPECT_TRUE(g.ReplaceValue(&ab[0], &c));
  EXPECT_EQ(Rows(g), (std::vector<std::string>{"CBC", "BCB"}));
}

TEST(BArrayTest, ScaledBlitSkipsTheTransparentValue) {
  CBArray src, dst;
  Make(&src, {"AB", "CD"});
  Make(&dst, {"....", "....", "....", "...."});
  EXPECT_TRUE(dst.BlitScaled(&src, 0, 0, 2.0f, 2.0f, nullptr));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"AABB", "AABB", "CCDD", "CCDD"}));

  const uint8_t key = 'B';
  Make(&dst, {"....", "....", "....", "...."});
  EXPECT_TRUE(dst.BlitScaled(&src, 0, 0, 2.0f, 2.0f, &key));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"AA..", "AA..", "CCDD", "CCDD"}));

  // Mirrored rows, drawn partly outside on every side.
  Make(&dst, {"...", "...", "..."});
  EXPECT_TRUE(dst.BlitScaledFlip(&src, -1, -1, 2.0f, 2.0f, nullptr, 1));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"BAA", "DCC", "DCC"}));
  Make(&dst, {"...", "...", "..."});
  EXPECT_TRUE(dst.BlitScaled(&src, 2, 2, 3.0f, 3.0f, nullptr));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"...", "...", "..A"}));

  Make(&dst, {"....", "...."});
  const uint8_t keyA = 'A';
  EXPECT_TRUE(dst.BlitScaledFlip(&src, 1, 0, 2.0f, 2.0f, &keyA, 1));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{".BB.", ".BB."}));

  // Fractional scales: blocks of trunc(scale) cells at truncated corners,
  // with gaps above 1 and overlaps below.
  CBArray row;
  Make(&row, {"ABC"});
  Make(&dst, {"....", "...."});
  EXPECT_TRUE(dst.BlitScaled(&row, 0, 0, 1.5f, 1.5f, nullptr));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"AB.C", "...."}));
  Make(&dst, {"....", "...."});
  EXPECT_TRUE(dst.BlitScaled(&row, 0, 1, 0.5f, 1.0f, nullptr));
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"....", "BC.."}));

  CBArray wide;
  ASSERT_TRUE(wide.Init(2, 2, 2));
  EXPECT_FALSE(dst.BlitScaled(&wide, 0, 0, 1.0f, 1.0f, nullptr));  // other cell size
}

// Every placement of a small picture, against the block rule cell by cell.
TEST(BArrayTest, WholeScaleBlitsMatchTheBlockRuleAtEveryEdge) {
  CBArray src;
  Make(&src, {"ABC", "DEF"});
  const uint8_t key = 'E';
  for (int scale = 1; scale <= 3; ++scale)
    for (int flip = 0; flip <= 1; ++flip)
      for (const uint8_t* k : {static_cast<const uint8_t*>(nullptr), &key})
        for (int y = -7; y <= 6; ++y)
          for (int x = -10; x <= 8; ++x) {
            std::vector<std::string> want(5, std::string(7, '.'));
            for (int i = 0; i < 2; ++i)
              for (int j = 0; j < 3; ++j) {
                char c = "ABCDEF"[i * 3 + (flip ? 2 - j : j)];
                if (k && c == char(key)) continue;
                for (int by = 0; by < scale; ++by)
                  for (int bx = 0; bx < scale; ++bx) {
                    int cx = x + scale * j + bx, cy = y + scale * i + by;
                    if (cx >= 0 && cx < 7 && cy >= 0 && cy < 5) want[cy][cx] = c;
                  }
              }
            CBArray dst;
            Make(&dst, std::vector<std::string>(5, std::string(7, '.')));
            ASSERT_TRUE(dst.BlitScaledFlip(&src, x, y, float(scale), float(scale), k, flip));
            ASSERT_EQ(Rows(dst), want) << "scale " << scale << " flip " << flip << " key "
                                       << (k != nullptr) << " at " << x << "," << y;
          }
}

// Cells of the given size, each different and none 0 except the transparent
// runs of three and the single transparent cells the pattern leaves 0.
void Pattern(CBArray* g, int width, int height, int cellSize, int seed) {
  ASSERT_TRUE(g->Init(width, height, cellSize));
  uint8_t* cell = g->GetFirstField();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, cell += cellSize) {
      const bool clear = (x / 3 + y) % 4 == 0 || x % 7 == 5;
      for (int k = 0; k < cellSize; ++k)
        cell[k] = clear ? 0 : uint8_t(1 + ((y * width + x) * 37 + k * 11 + seed) % 251);
    }
}

// "x,y" of the first cell where two grids of one size differ, "" if none.
std::string FirstDifference(const CBArray& a, const CBArray& b) {
  int w, h, cs;
  a.GetDims(&w, &h, &cs);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = (size_t(y) * w + x) * cs;
      if (std::memcmp(a.GetFirstField() + at, b.GetFirstField() + at, cs) != 0)
        return std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

// Whole scales between two grids take their own path; a scale a hair above
// takes the general scaler, which for sources this small puts every block in
// the same place. Both must draw the same cells.
TEST(BArrayTest, WholeScaleBlitsDrawWhatTheGeneralScalerDraws) {
  struct Case {
    int cellSize, width, height, x, y, xScale, yScale, mirror;
  };
  const Case cases[] = {
      // unscaled, as tiles: inside, cut left and below, cut right and above
      {4, 40, 9, 3, 2, 1, 1, 0},
      {4, 40, 9, -5, -3, 1, 1, 1},
      {4, 40, 9, 45, 18, 1, 1, 0},
      // twice the size and mirrored, blocks cut in half on every side
      {4, 33, 12, -7, -5, 2, 2, 1},
      {4, 33, 12, 11, 3, 2, 2, 1},
      {4, 33, 12, 39, 15, 2, 2, 0},
      // unequal scales, and one block over the whole width
      {4, 21, 7, -4, -2, 3, 2, 0},
      {4, 21, 7, 50, -2, 2, 3, 1},
      {4, 5, 4, -13, 2, 5, 3, 1},
      {4, 1, 3, -2, 17, 4, 4, 0},
      {4, 3, 3, 69, 1, 4, 1, 1},
      // the other cell sizes
      {2, 50, 6, -9, 1, 1, 1, 1},
      {2, 30, 6, -3, -1, 2, 3, 0},
      {1, 80, 5, -11, 20, 1, 1, 0},
      {1, 25, 5, 3, -4, 3, 1, 1},
  };
  constexpr int kWidth = 70, kHeight = 24;
  for (const Case& c : cases)
    for (const bool keyed : {false, true}) {
      CBArray src, whole, general, untouched;
      Pattern(&src, c.width, c.height, c.cellSize, 5);
      Pattern(&whole, kWidth, kHeight, c.cellSize, 101);
      Pattern(&general, kWidth, kHeight, c.cellSize, 101);
      Pattern(&untouched, kWidth, kHeight, c.cellSize, 101);
      const uint8_t clear[4] = {0, 0, 0, 0};
      const void* key = keyed ? clear : nullptr;
      const float xs = float(c.xScale), ys = float(c.yScale);
      ASSERT_TRUE(whole.BlitScaledFlip(&src, c.x, c.y, xs, ys, key, c.mirror));
      ASSERT_TRUE(general.BlitScaledFlip(&src, c.x, c.y, std::nextafter(xs, 2 * xs),
                                         std::nextafter(ys, 2 * ys), key, c.mirror));
      const std::string what = "cells of " + std::to_string(c.cellSize) + ", " +
                               std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                               std::to_string(c.x) + "," + std::to_string(c.y) + " scale " +
                               std::to_string(c.xScale) + " x " + std::to_string(c.yScale) +
                               " mirror " + std::to_string(c.mirror) + " keyed " +
                               std::to_string(keyed);
      EXPECT_NE(FirstDifference(whole, untouched), "") << what;  // something was drawn
      EXPECT_EQ(FirstDifference(whole, general), "") << what;
    }
}

TEST(BArrayTest, CopyRectIsCutAtTheEdges) {
  CBArray src, dst;
  Make(&src, {"ABC", "DEF", "GHI"});
  Make(&dst, {"....", "....", "...."});
  EXPECT_TRUE(dst.CopyRect(&src, 2, 1, 2, 2, 0, 0));  // corners in any order
  EXPECT_EQ(Rows(dst), (std::vector<std::string>{"....", "..AB", "..DE"}));
  EXPECT_FALSE(dst.CopyRect(&src, 0, 0, 0, 0, 3, 0));  // outside the source
  // Within one grid, overlapping rows.
  EXPECT_TRUE(src.CopyRect(&src, 0, 1, 0, 0, 2, 1));
  EXPECT_EQ(Rows(src), (std::vector<std::string>{"ABC", "ABC", "DEF"}));
}

TEST(BArrayTest, MirrorTypes) {
  const std::vector<std::string> start = {"ABC", "DEF", "GHI"};
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"ADG", "BEH", "CFI"}}, {2, {"CBA", "FED", "IHG"}}, {3, {"CFI", "BEH", "ADG"}},
      {4, {"GHI", "DEF", "ABC"}}, {5, {"GDA", "HEB", "IFC"}}, {6, {"IHG", "FED", "CBA"}},
      {7, {"IFC", "HEB", "GDA"}},
  };
  for (const auto& [type, rows] : cases) {
    CBArray g;
    Make(&g, start);
    EXPECT_TRUE(g.Mirror(type));
    EXPECT_EQ(Rows(g), rows) << type;
  }
  CBArray a, b;
  Make(&a, {"ABCD", "EFGH"});
  Make(&b, {"ABCD", "EFGH"});
  a.Mirror(6);
  b.Mirror(2);
  b.Mirror(4);
  EXPECT_EQ(Rows(a), Rows(b));
  a.Mirror(6);
  EXPECT_EQ(Rows(a), (std::vector<std::string>{"ABCD", "EFGH"}));

  // Transposing a grid that is not square: cells without a source become 0.
  CBArray r;
  Make(&r, {"ABC", "DEF"});
  EXPECT_TRUE(r.Mirror(1));
  EXPECT_EQ(Rows(r), (std::vector<std::string>{"AD.", "BE."}));

  testsupport::PrintCapture cap;
  EXPECT_FALSE(r.Mirror(8));
  EXPECT_TRUE(cap.HasLine("ERROR (CBArray::Load): Invalid type 8"));
}

TEST(BArrayTest, CopiesAndColourCells) {
  CBArray a, b;
  Make(&a, {"AB", "CD"});
  EXPECT_TRUE(b.InitCopy(&a));
  EXPECT_FALSE(b.InitCopy(&a));  // not empty any more
  EXPECT_EQ(Rows(b), Rows(a));
  const uint8_t raw[] = {'W', 'B', 'Y', 'Z'}, key = 'B';
  EXPECT_TRUE(b.CopyFromBufferTransparent(raw, &key));
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"WB", "YZ"}));
  CBArray c;
  ASSERT_TRUE(c.SetDims(2, 2, 1));
  EXPECT_TRUE(c.CopyFromBuffer(raw));  // allocates first
  EXPECT_EQ(Rows(c), (std::vector<std::string>{"WB", "YZ"}));

  uint8_t cell[4], r, g, bl;
  PackRGB(cell, 10, 20, 30);
  EXPECT_EQ(std::vector<uint8_t>(cell, cell + 4), (std::vector<uint8_t>{30, 20, 10, 0}));
  UnpackRGB(cell, &r, &g, &bl);
  EXPECT_EQ(r * 10000 + g * 100 + bl, 102030);

  EXPECT_TRUE(IsGridCellEqual(1, 1, "Z", raw, 2, 2, 1));
  EXPECT_FALSE(IsGridCellEqual(2, 0, "Z", raw, 2, 2, 1));
}

}  // namespace
