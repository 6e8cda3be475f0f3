// CBArray life cycle, cell access, box fills, patterns and mirroring.
#include "framework/BArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "framework/Print.h"

// Keeps a grid's buffer and its dimensions in step, and writes cells into it as raw bytes of the
// cell size. Dimensions pass through the size check here before a buffer is allocated, so later
// offsets stay within the size limit. Memory comes either from Alloc or from a caller through
// AttachData, and the destructor frees whichever is still held. The drawing methods check their
// coordinates or clip them first and then write through Put, which checks nothing.
uint64_t GridByteSize(int64_t width, int64_t height, int64_t cellSize) {
  if (width <= 0 || height <= 0 || cellSize <= 0) return 0;
  // Bounding each factor first keeps the products from wrapping: 65536 x 65536 gives 2^32 cells in
  // 64 bits, which the next test refuses.
  if (width > int64_t(kMaxGridBytes) || height > int64_t(kMaxGridBytes) ||
      cellSize > int64_t(kMaxGridBytes))
    return 0;
  uint64_t cells = uint64_t(width) * uint64_t(height);  // below 2^62
  if (cells > kMaxGridBytes) return 0;
  uint64_t bytes = cells * uint64_t(cellSize);
  return bytes > kMaxGridBytes ? 0 : bytes;
}

uint8_t* AllocGridBuffer(size_t bytes, bool zeroed) {
  return zeroed ? new (std::nothrow) uint8_t[bytes]() : new (std::nothrow) uint8_t[bytes];
}

void FreeGridBuffer(uint8_t* buffer) { delete[] buffer; }

CBArray::~CBArray() { FreeGridBuffer(data_); }

int CBArray::SetDims(int width, int height, int cellSize) {
  uint64_t bytes = GridByteSize(width, height, cellSize);
  // A buffer that would no longer match its dimensions invites overruns.
  if (bytes == 0 || (data_ && bytes != ByteSize())) return 0;
  width_ = width;
  height_ = height;
  cellSize_ = cellSize;
  return 1;
}

int CBArray::Init(int width, int height, int cellSize) {
  return SetDims(width, height, cellSize) && Alloc();
}

int CBArray::Alloc() {
  if (data_ || GridByteSize(width_, height_, cellSize_) == 0) return 0;
  data_ = AllocGridBuffer(ByteSize(), false);
  return data_ ? 1 : 0;
}

int CBArray::GetDims(int* width, int* height, int* cellSize) const {
  if (width) *width = width_;
  if (height) *height = height_;
  if (cellSize) *cellSize = cellSize_;
  return 1;
}

int CBArray::GetData(uint8_t** out) const {
  if (!out) return 0;
  *out = data_;
  return data_ ? 1 : 0;
}

// The dimensions must already be set and the buffer must span ByteSize() bytes. It must come from
// AllocGridBuffer unless it is detached again, because the destructor frees it.
int CBArray::AttachData(uint8_t* buffer) {
  if (data_ || !buffer) return 0;
  data_ = buffer;
  return 1;
}

// Lets go of the buffer without freeing it, so its owner must hold the pointer elsewhere. The cell
// size stays, but the zero width and height make Alloc fail until SetDims is called.
int CBArray::DetachData() {
  if (!data_) return 0;
  data_ = nullptr;
  width_ = height_ = 0;
  return 1;
}

int CBArray::CopyFromBuffer(const void* buffer) {
  if (!buffer || (!data_ && !Alloc())) return 0;
  std::memcpy(data_, buffer, ByteSize());
  return 1;
}

// Unlike CopyFromBuffer this does not allocate: skipped cells keep their old content, and a fresh
// buffer would have none defined.
int CBArray::CopyFromBufferTransparent(const void* buffer, const void* transparent) {
  if (!buffer || !transparent || !data_) return 0;
  const uint8_t* src = static_cast<const uint8_t*>(buffer);
  const size_t n = ByteSize();
  for (size_t at = 0; at < n; at += size_t(cellSize_))
    if (std::memcmp(src + at, transparent, size_t(cellSize_)) != 0)
      std::memcpy(data_ + at, src + at, size_t(cellSize_));
  return 1;
}

int CBArray::InitCopy(const CBArray* other) {
  if (!other || !other->data_ || data_) return 0;
  if (!Init(other->width_, other->height_, other->cellSize_)) return 0;
  std::memcpy(data_, other->data_, ByteSize());
  return 1;
}

// Refuses NaN and infinity as well; 65536 times any int stays below 2^48, so the casts to int64_t
// are defined.
bool CBArray::SaneScale(float scale) { return std::isfinite(scale) && std::fabs(scale) <= 65536; }

void CBArray::Put(const void* value, int x, int y) {
  std::memcpy(Cell(x, y), value, size_t(cellSize_));
}

bool CBArray::Equals(int x, int y, const void* value) const {
  return std::memcmp(Cell(x, y), value, size_t(cellSize_)) == 0;
}

int CBArray::FillBytes(uint8_t byte) {
  if (!data_) return 0;
  std::memset(data_, byte, ByteSize());
  return 1;
}

int CBArray::FillPattern(const void* pattern, int length) {
  if (!pattern || length <= 0 || !data_) return 0;
  const size_t n = ByteSize();
  size_t done = std::min(n, size_t(length));
  std::memcpy(data_, pattern, done);
  // The length counts bytes, not cells. With 10 bytes and a pattern of 3 the filled part grows 3,
  // 6, 10; each copy starts at a multiple of the pattern, so the phase holds, and the two ranges
  // do not overlap.
  while (done < n) {  // double the filled part each round
    size_t chunk = std::min(done, n - done);
    std::memcpy(data_ + done, data_, chunk);
    done += chunk;
  }
  return 1;
}

int CBArray::SetCell(const void* value, int x, int y) {
  if (!value || !Inside(x, y)) return 0;
  Put(value, x, y);
  return 1;
}

int CBArray::GetCell(void* out, int x, int y) const {
  if (!out || !Inside(x, y)) return 0;
  std::memcpy(out, Cell(x, y), size_t(cellSize_));
  return 1;
}

int CBArray::ReplaceValue(const void* oldValue, const void* newValue) {
  if (!oldValue || !newValue) return 0;
  if (!data_) return 1;
  const size_t n = ByteSize();
  for (size_t at = 0; at < n; at += size_t(cellSize_))
    if (std::memcmp(data_ + at, oldValue, size_t(cellSize_)) == 0)
      std::memcpy(data_ + at, newValue, size_t(cellSize_));
  return 1;
}

// The ends are not exchanged as in FillBox: with x1 above x2 nothing is drawn and the result is
// still 1.
int CBArray::DrawHLine(const void* value, int x1, int x2, int y) {
  if (!value || !Inside(x1, y) || !Inside(x2, y)) return 0;
  for (int x = x1; x <= x2; ++x) Put(value, x, y);
  return 1;
}

int CBArray::DrawVLine(const void* value, int x, int y1, int y2) {
  if (!value || !Inside(x, y1) || !Inside(x, y2)) return 0;
  for (int y = y1; y <= y2; ++y) Put(value, x, y);
  return 1;
}

int CBArray::FillBox(const void* value, int x1, int y1, int x2, int y2) {
  if (!value || !Inside(x1, y1) || !Inside(x2, y2)) return 0;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Put(value, x, y);
  return 1;
}

int CBArray::PatternBox(int x, int y, int w, int h, const void* value, uint8_t xGap, uint8_t yGap,
                        uint8_t xOffset, uint8_t yOffset) {
  // The sums are made in 64 bits, so a large w or h cannot wrap past the test.
  if (!value || !data_ || x < 0 || y < 0 || w < 0 || h < 0 || int64_t(x) + w > width_ ||
      int64_t(y) + h > height_)
    return 0;
  // A gap counts the cells skipped: xGap 1 with xOffset 0 in a box 5 wide draws columns 0, 2 and
  // 4, and gap 0 leaves none out.
  for (int j = yOffset; j < h; j += yGap + 1)
    for (int l = xOffset; l < w; l += xGap + 1) Put(value, x + l, y + j);
  return 1;
}

int CBArray::PatternBoxScaled(int x, int y, int w, int h, const void* value, uint8_t xGap,
                              uint8_t yGap, uint8_t xOffset, uint8_t yOffset, float xScale,
                              float yScale) {
  if (!value || !data_ || x < 0 || y < 0 || w < 0 || h < 0) return 0;
  if (!SaneScale(xScale) || !SaneScale(yScale)) return 0;
  if (!(x + double(w) * xScale - 1 < width_) || !(y + double(h) * yScale - 1 < height_)) return 0;
  const int64_t bw = std::max<int64_t>(1, int64_t(xScale)),
                bh = std::max<int64_t>(1, int64_t(yScale));
  for (int j = yOffset; j < h; j += yGap + 1)
    for (int l = xOffset; l < w; l += xGap + 1) {
      // Corners and block sizes are truncated separately: at x 0 and xScale 2.5 the blocks are 2
      // wide with corners 0, 2 and 5, so column 4 stays untouched.
      const int64_t cx = x + int64_t(xScale * l), cy = y + int64_t(yScale * j);
      // Truncated block corners can still reach one cell past the checked edge.
      for (int64_t by = std::max<int64_t>(cy, 0); by < std::min<int64_t>(cy + bh, height_); ++by)
        for (int64_t bx = std::max<int64_t>(cx, 0); bx < std::min<int64_t>(cx + bw, width_); ++bx)
          Put(value, int(bx), int(by));
    }
  return 1;
}

int CBArray::Mirror(int type) {
  if (type < 1 || type > 7) {
    PrintLine("ERROR (CBArray::Load): Invalid type %d", type);
    return 0;
  }
  if (!data_) return 0;
  // The cells are gathered in a second buffer because writing in place would overwrite sources
  // still to be read.
  std::unique_ptr<uint8_t[]> temp(AllocGridBuffer(ByteSize(), true));
  if (!temp) {
    PrintLine("ERROR (CBArray::Mirror): Could not allocate temp array");
    return 0;
  }
  const int w = width_, h = height_;
  const size_t cs = size_t(cellSize_);
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k) {
      // Bit 0 exchanges rows and columns, bit 1 reverses columns, bit 2 rows.
      int sx = type & 1 ? i : k, sy = type & 1 ? k : i;
      // Here k and i are the target column and row. For type 3 on a 3 x 3 grid, target (0, 0)
      // exchanges to (0, 0) and then reverses to source column 2, row 0.
      if (type & 2) sx = w - 1 - sx;
      if (type & 4) sy = h - 1 - sy;
      // The transposing types on a grid that is not square leave the cells
      // without a source at 0.
      if (Inside(sx, sy)) std::memcpy(temp.get() + (size_t(i) * w + k) * cs, Cell(sx, sy), cs);
    }
  std::memcpy(data_, temp.get(), ByteSize());
  return 1;
}

// The buffer needs room for 4 bytes; returning it lets the call stand directly as a cell value
// argument.
uint8_t* PackRGB(uint8_t* buffer, uint8_t red, uint8_t green, uint8_t blue) {
  buffer[0] = blue;
  buffer[1] = green;
  buffer[2] = red;
  buffer[3] = 0;
  return buffer;
}

void UnpackRGB(const uint8_t* cell, uint8_t* red, uint8_t* green, uint8_t* blue) {
  if (red) *red = cell[2];
  if (green) *green = cell[1];
  if (blue) *blue = cell[0];
}

int IsGridCellEqual(int x, int y, const void* value, const uint8_t* data, int width, int height,
                    int cellSize) {
  // The caller vouches that data spans the whole grid; only the coordinates and cell size are
  // tested.
  if (!value || !data || cellSize <= 0 || x < 0 || x >= width || y < 0 || y >= height) return 0;
  const uint8_t* cell = data + (size_t(y) * size_t(width) + size_t(x)) * size_t(cellSize);
  return std::memcmp(cell, value, size_t(cellSize)) == 0 ? 1 : 0;
}
