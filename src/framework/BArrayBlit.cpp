// Copies between grids: scaled blits with a transparent value, rectangles.
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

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

// Any scale, and a grid drawn into itself: each source cell becomes a block
// of trunc(scale) cells (at least one) at its truncated corner, drawn in
// source order and read as it stands at that moment, so that fractional
// scales overlap or leave gaps where the corners fall. At whole scales
// without a transparent value the later rows of a block copy its first.
// kCell fixes the cell size so that each cell copy is one move; 0 is any size.
template <size_t kCell>
void BlitCells(const BlitJob& job, size_t cellSize, bool whole) {
  const size_t cs = kCell ? kCell : cellSize;
  const int64_t bw = std::max<int64_t>(1, int64_t(job.xScale));
  const int64_t bh = std::max<int64_t>(1, int64_t(job.yScale));
  // Target columns [first, last) of the source columns that show, from
  // column `shown` on; the corners move one way only, so those columns are
  // one run.
  struct Span {
    int64_t first, last;
  };
  std::vector<Span> spans;
  int64_t shown = 0;
  for (int64_t j = 0; j < job.srcWidth; ++j) {
    const int64_t cx = job.x + int64_t(job.xScale * double(j));
    const int64_t first = std::max<int64_t>(cx, 0), last = std::min<int64_t>(cx + bw, job.dstWidth);
    if (first >= last) {
      if (!spans.empty()) break;
      shown = j + 1;
      continue;
    }
    spans.push_back({first, last});
  }
  if (spans.empty()) return;
  const ptrdiff_t step = job.flip ? -ptrdiff_t(cs) : ptrdiff_t(cs);
  const size_t start = size_t(job.flip ? job.srcWidth - 1 - shown : shown);
  const int64_t c0 = spans.front().first, c1 = spans.back().last;
  const bool copyRows = whole && !job.key;
  for (int i = 0; i < job.srcHeight; ++i) {
    const int64_t cy = job.y + int64_t(job.yScale * double(i));
    const int64_t r0 = std::max<int64_t>(cy, 0), r1 = std::min<int64_t>(cy + bh, job.dstHeight);
    const uint8_t* srow = job.src + size_t(i) * size_t(job.srcWidth) * cs + start * cs;
    for (int64_t r = r0; r < r1; ++r) {
      uint8_t* drow = job.dst + size_t(r) * size_t(job.dstWidth) * cs;
      if (copyRows && r > r0) {
        const uint8_t* first = job.dst + size_t(r0) * size_t(job.dstWidth) * cs;
        std::memcpy(drow + size_t(c0) * cs, first + size_t(c0) * cs, size_t(c1 - c0) * cs);
        continue;
      }
      const uint8_t* s = srow;
      for (const Span& span : spans) {
        if (!job.key || std::memcmp(s, job.key, cs) != 0)
          for (int64_t c = span.first; c < span.last; ++c) std::memcpy(drow + size_t(c) * cs, s, cs);
        s += step;
      }
    }
  }
}

template <class T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

template <class T>
void Store(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

template <class T>
void Fill(uint8_t* t, T v, int64_t count) {
  for (int64_t n = 0; n < count; ++n) Store<T>(t + n * int64_t(sizeof(T)), v);
}

// count source cells from s, kStep cells apart, each written as a block of
// kBlock cells (block when kBlock is 0).
template <class T, int kStep, int kBlock>
void Widen(uint8_t* __restrict t, const uint8_t* __restrict s, int64_t count, int64_t block) {
  const int64_t b = kBlock ? kBlock : block;
#pragma GCC unroll 4
  for (int64_t n = 0; n < count; ++n) {
    const T v = Load<T>(s + n * kStep * int64_t(sizeof(T)));
    for (int64_t k = 0; k < b; ++k) Store<T>(t + (n * b + k) * int64_t(sizeof(T)), v);
  }
}

template <class T, int kStep>
void WidenBlocks(uint8_t* t, const uint8_t* s, int64_t count, int64_t block) {
  if (block == 1)
    Widen<T, kStep, 1>(t, s, count, 1);
  else if (block == 2)
    Widen<T, kStep, 2>(t, s, count, 2);
  else
    Widen<T, kStep, 0>(t, s, count, block);
}

// A transparent cell writes back what the target held: a select rather than
// a branch, so that the loop vectorises.
template <class T>
void DrawKeyed(uint8_t* __restrict d, const uint8_t* __restrict s, int64_t count, T key) {
#pragma GCC unroll 4
  for (int64_t n = 0; n < count; ++n) {
    uint8_t* at = d + n * int64_t(sizeof(T));
    const T v = Load<T>(s + n * int64_t(sizeof(T)));
    Store<T>(at, v == key ? Load<T>(at) : v);
  }
}

// Whole-number scales between two grids, the displays' case: the blocks tile
// the target without overlap, so the target columns [c0, c1) are found once,
// each source row is widened once into a row of target cells (read in place
// when it is neither scaled across nor mirrored), and every target row of its
// block takes that row whole or, with a transparent value, by a select.
template <class T>
class WholeBlit {
 public:
  explicit WholeBlit(const BlitJob& job)
      : job_(job),
        bw_(int64_t(job.xScale)),
        bh_(int64_t(job.yScale)),
        srcStride_(size_t(job.srcWidth) * kCs),
        dstStride_(size_t(job.dstWidth) * kCs) {}

  void Run() const {
    const int64_t x = job_.x, y = job_.y;
    const int64_t c0 = std::max<int64_t>(x, 0);
    const int64_t c1 = std::min<int64_t>(x + job_.srcWidth * bw_, job_.dstWidth);
    const int64_t r0 = std::max<int64_t>(y, 0);
    const int64_t r1 = std::min<int64_t>(y + job_.srcHeight * bh_, job_.dstHeight);
    if (c0 >= c1 || r0 >= r1) return;
    const int64_t count = c1 - c0, i0 = (r0 - y) / bh_;
    const uint8_t* srow = job_.src + size_t(i0) * srcStride_;
    uint8_t* d = job_.dst + size_t(r0) * dstStride_ + size_t(c0) * kCs;
    const bool widened = bw_ > 1 || job_.flip;
    // Tiles and other unscaled pictures: every row read in place.
    if (!widened && bh_ == 1) {
      DrawRows(d, srow + size_t(c0 - x) * kCs, srcStride_, r1 - r0, count);
      return;
    }
    std::vector<uint8_t> row(widened ? size_t(count) * kCs : 0);
    for (int64_t i = i0, r = r0; r < r1; ++i, srow += srcStride_) {
      const uint8_t* from = srow + size_t(c0 - x) * kCs;
      if (widened) {
        WidenRow(row.data(), srow, c0, c1);
        from = row.data();
      }
      const int64_t rows = std::min(y + (i + 1) * bh_, r1) - r;
      DrawRows(d, from, 0, rows, count);
      r += rows;
      d += size_t(rows) * dstStride_;
    }
  }

 private:
  static constexpr size_t kCs = sizeof(T);
  const BlitJob& job_;
  const int64_t bw_, bh_;
  const size_t srcStride_, dstStride_;

  // rows target rows from d, each taking count cells from `from`, which moves
  // on fromStride bytes a row.
  void DrawRows(uint8_t* d, const uint8_t* from, size_t fromStride, int64_t rows,
                int64_t count) const {
    if (!job_.key) {
      for (; rows > 0; --rows, d += dstStride_, from += fromStride)
        std::memcpy(d, from, size_t(count) * kCs);
      return;
    }
    const T key = Load<T>(job_.key);
    for (; rows > 0; --rows, d += dstStride_, from += fromStride) DrawKeyed<T>(d, from, count, key);
  }

  const uint8_t* Source(const uint8_t* srow, int64_t j) const {
    return srow + size_t(job_.flip ? job_.srcWidth - 1 - j : j) * kCs;
  }

  // Target columns [c0, c1) of one source row: the blocks of source columns
  // j0 and jl may be cut by the edges, those between are whole.
  void WidenRow(uint8_t* t, const uint8_t* srow, int64_t c0, int64_t c1) const {
    const int64_t x = job_.x;
    const int64_t j0 = (c0 - x) / bw_, jl = (c1 - 1 - x) / bw_;
    if (j0 == jl) {
      Fill<T>(t, Load<T>(Source(srow, j0)), c1 - c0);
      return;
    }
    const int64_t head = x + (j0 + 1) * bw_ - c0, blocks = jl - j0 - 1;
    Fill<T>(t, Load<T>(Source(srow, j0)), head);
    t += size_t(head) * kCs;
    if (job_.flip)
      WidenBlocks<T, -1>(t, Source(srow, j0 + 1), blocks, bw_);
    else
      WidenBlocks<T, 1>(t, Source(srow, j0 + 1), blocks, bw_);
    t += size_t(blocks * bw_) * kCs;
    Fill<T>(t, Load<T>(Source(srow, jl)), c1 - (x + jl * bw_));
  }
};

template <size_t kCell, class T>
void Blit(const BlitJob& job, size_t cellSize) {
  const bool whole = job.xScale >= 1 && job.yScale >= 1 &&
                     double(int64_t(job.xScale)) == job.xScale &&
                     double(int64_t(job.yScale)) == job.yScale;
  if constexpr (!std::is_void_v<T>) {
    if (whole && job.src != job.dst) {
      WholeBlit<T>(job).Run();
      return;
    }
  }
  BlitCells<kCell>(job, cellSize, whole);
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
      Blit<1, uint8_t>(job, 1);
      break;
    case 2:
      Blit<2, uint16_t>(job, 2);
      break;
    case 4:
      Blit<4, uint32_t>(job, 4);
      break;
    default:
      Blit<0, void>(job, size_t(cellSize_));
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
