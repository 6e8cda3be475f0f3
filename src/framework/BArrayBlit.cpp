// Copies between grids: scaled blits with a transparent value, rectangles.
#include <algorithm>
#include <cstring>

#include "framework/BArray.h"

namespace {

struct BlitJob {
  const uint8_t* src;
  int srcWidth, srcHeight;
  uint8_t* dst;
  int dstWidth, dstHeight;
  int x, y;
  double xScale, yScale;
  const uint8_t* key;
  bool flip;
};

// Any scale: each source cell becomes a block at its truncated corner; the
// blocks of fractional scales may overlap or leave gaps. kCell fixes the
// cell size so that each cell copy is one move; 0 is any size.
template <size_t kCell>
void BlitCells(const BlitJob& job, size_t cellSize) {
  const size_t cs = kCell ? kCell : cellSize;
  const int64_t bw = std::max<int64_t>(1, int64_t(job.xScale));
  const int64_t bh = std::max<int64_t>(1, int64_t(job.yScale));
  for (int i = 0; i < job.srcHeight; ++i) {
    const int64_t cy = job.y + int64_t(job.yScale * i);
    const int64_t r0 = std::max<int64_t>(cy, 0), r1 = std::min<int64_t>(cy + bh, job.dstHeight);
    const uint8_t* srow = job.src + size_t(i) * size_t(job.srcWidth) * cs;
    for (int64_t r = r0; r < r1; ++r) {
      uint8_t* drow = job.dst + size_t(r) * size_t(job.dstWidth) * cs;
      for (int j = 0; j < job.srcWidth; ++j) {
        const uint8_t* s = srow + size_t(job.flip ? job.srcWidth - 1 - j : j) * cs;
        if (job.key && std::memcmp(s, job.key, cs) == 0) continue;
        const int64_t cx = job.x + int64_t(job.xScale * j);
        const int64_t c0 = std::max<int64_t>(cx, 0), c1 = std::min<int64_t>(cx + bw, job.dstWidth);
        for (int64_t c = c0; c < c1; ++c) std::memcpy(drow + size_t(c) * cs, s, cs);
      }
    }
  }
}

uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Four-byte cells as words, in loops without a branch the compiler can
// vectorise: a transparent cell writes back what the target held.
template <int kBlock, int kStep, bool kKeyed>
void DrawWords(uint8_t* __restrict d, const uint8_t* __restrict s, int64_t count, uint32_t key) {
  for (int64_t n = 0; n < count; ++n) {
    const uint32_t v = Word(s + n * kStep * 4);
    for (int k = 0; k < kBlock; ++k) {
      uint8_t* at = d + (n * kBlock + k) * 4;
      const uint32_t w = kKeyed && v == key ? Word(at) : v;
      std::memcpy(at, &w, 4);
    }
  }
}

template <int kBlock, int kStep>
void DrawWordSpan(uint8_t* d, const uint8_t* s, int64_t count, const uint8_t* key) {
  if (key)
    DrawWords<kBlock, kStep, true>(d, s, count, Word(key));
  else
    DrawWords<kBlock, kStep, false>(d, s, count, 0);
}

// Blocks that lie wholly inside the row: count source cells from s, each
// stepping sourceStep bytes, each drawn as block cells from d.
template <size_t kCell, int kBlock>
void DrawSpan(uint8_t* d, const uint8_t* s, ptrdiff_t sourceStep, int64_t count, int64_t block,
              const uint8_t* key, size_t cellSize, bool distinct) {
  // A grid drawn into itself keeps to the cell by cell order below.
  if constexpr (kCell == 4 && kBlock != 0) {
    if (distinct) {
      if (sourceStep > 0)
        DrawWordSpan<kBlock, 1>(d, s, count, key);
      else
        DrawWordSpan<kBlock, -1>(d, s, count, key);
      return;
    }
  }
  const size_t cs = kCell ? kCell : cellSize;
  const int64_t b = kBlock ? kBlock : block;
  for (int64_t n = 0; n < count; ++n, s += sourceStep, d += size_t(b) * cs) {
    if (key && std::memcmp(s, key, cs) == 0) continue;
    for (int64_t k = 0; k < b; ++k) std::memcpy(d + size_t(k) * cs, s, cs);
  }
}

// Whole-number scales, the displays' case: blocks tile the target without
// overlap, so the visible source columns are found once, the blocks cut by
// the edges are drawn apart from the rest and, without a transparent value,
// the first row of a block is copied to the others.
template <size_t kCell>
void BlitCellsWhole(const BlitJob& job, size_t cellSize) {
  const size_t cs = kCell ? kCell : cellSize;
  const int64_t bw = int64_t(job.xScale), bh = int64_t(job.yScale);
  const int64_t x = job.x, dw = job.dstWidth;
  if (x >= dw) return;
  // Source columns [j0, j1) are visible, [ja, jb) of them as whole blocks.
  const int64_t j0 = x < 0 ? -x / bw : 0;
  const int64_t j1 = std::min<int64_t>(job.srcWidth, (dw - x + bw - 1) / bw);
  const int64_t ja = std::min(j1, x < 0 ? (-x + bw - 1) / bw : 0);
  const int64_t jb = std::max(ja, std::min<int64_t>(j1, (dw - x) / bw));
  if (j0 >= j1) return;
  const int64_t c0 = std::max<int64_t>(x + j0 * bw, 0), c1 = std::min(x + j1 * bw, dw);
  const ptrdiff_t step = job.flip ? -ptrdiff_t(cs) : ptrdiff_t(cs);
  const bool distinct = job.src != job.dst;
  auto source = [&](const uint8_t* srow, int64_t j) {
    return srow + size_t(job.flip ? job.srcWidth - 1 - j : j) * cs;
  };
  auto edge = [&](const uint8_t* srow, uint8_t* drow, int64_t j) {
    const uint8_t* s = source(srow, j);
    if (job.key && std::memcmp(s, job.key, cs) == 0) return;
    const int64_t e0 = std::max<int64_t>(x + j * bw, 0), e1 = std::min(x + j * bw + bw, dw);
    for (int64_t c = e0; c < e1; ++c) std::memcpy(drow + size_t(c) * cs, s, cs);
  };
  for (int i = 0; i < job.srcHeight; ++i) {
    const int64_t cy = job.y + bh * i;
    const int64_t r0 = std::max<int64_t>(cy, 0), r1 = std::min<int64_t>(cy + bh, job.dstHeight);
    const uint8_t* srow = job.src + size_t(i) * size_t(job.srcWidth) * cs;
    for (int64_t r = r0; r < r1; ++r) {
      uint8_t* drow = job.dst + size_t(r) * size_t(dw) * cs;
      if (!job.key && r > r0) {
        const uint8_t* first = job.dst + size_t(r0) * size_t(dw) * cs;
        std::memcpy(drow + size_t(c0) * cs, first + size_t(c0) * cs, size_t(c1 - c0) * cs);
        continue;
      }
      for (int64_t j = j0; j < ja; ++j) edge(srow, drow, j);
      if (jb > ja) {
        uint8_t* d = drow + size_t(x + ja * bw) * cs;
        const uint8_t* s = source(srow, ja);
        if (bw == 1)
          DrawSpan<kCell, 1>(d, s, step, jb - ja, bw, job.key, cs, distinct);
        else if (bw == 2)
          DrawSpan<kCell, 2>(d, s, step, jb - ja, bw, job.key, cs, distinct);
        else
          DrawSpan<kCell, 0>(d, s, step, jb - ja, bw, job.key, cs, distinct);
      }
      for (int64_t j = jb; j < j1; ++j) edge(srow, drow, j);
    }
  }
}

template <size_t kCell>
void Blit(const BlitJob& job, size_t cellSize) {
  const bool whole = job.xScale >= 1 && job.yScale >= 1 &&
                     double(int64_t(job.xScale)) == job.xScale &&
                     double(int64_t(job.yScale)) == job.yScale;
  if (whole)
    BlitCellsWhole<kCell>(job, cellSize);
  else
    BlitCells<kCell>(job, cellSize);
}

}  // namespace

int CBArray::BlitScaled(const CBArray* source, int x, int y, float xScale, float yScale,
                        const void* transparent) {
  return BlitScaledFlip(source, x, y, xScale, yScale, transparent, 0);
}

int CBArray::BlitScaledFlip(const CBArray* source, int x, int y, float xScale, float yScale,
                            const void* transparent, int mirror) {
  if (!source || !source->data_ || !data_ || source->cellSize_ != cellSize_) return 0;
  if (!SaneScale(xScale) || !SaneScale(yScale)) return 0;
  const BlitJob job{.src = source->data_,
                    .srcWidth = source->width_,
                    .srcHeight = source->height_,
                    .dst = data_,
                    .dstWidth = width_,
                    .dstHeight = height_,
                    .x = x,
                    .y = y,
                    .xScale = xScale,
                    .yScale = yScale,
                    .key = static_cast<const uint8_t*>(transparent),
                    .flip = mirror == 1};
  switch (cellSize_) {
    case 1:
      Blit<1>(job, 1);
      break;
    case 2:
      Blit<2>(job, 2);
      break;
    case 4:
      Blit<4>(job, 4);
      break;
    default:
      Blit<0>(job, size_t(cellSize_));
      break;
  }
  return 1;
}

int CBArray::CopyRect(const CBArray* source, int x, int y, int x1, int y1, int x2, int y2) {
  if (!source || source->cellSize_ != cellSize_ || !source->Inside(x1, y1) ||
      !source->Inside(x2, y2) || !Inside(x, y))
    return 0;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int rows = std::min(y2 - y1 + 1, height_ - y);
  const size_t bytes = size_t(std::min(x2 - x1 + 1, width_ - x)) * size_t(cellSize_);
  // Within one grid, rows moving up in memory are copied from the last one.
  const bool backwards = source == this && y > y1;
  for (int n = 0; n < rows; ++n) {
    const int r = backwards ? rows - 1 - n : n;
    std::memmove(Cell(x, y + r), source->Cell(x1, y1 + r), bytes);
  }
  return 1;
}
