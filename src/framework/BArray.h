// CBArray: the engine's raster, a width x height grid of fixed-size cells
// stored row after row (row 0 first; for images the bottom row on screen).
// 4-byte cells are image pixels (blue, green, red, 0), 2-byte cells tile
// numbers, 1-byte cells masks. Values are passed as pointers to cell-size bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Largest buffer a grid may hold; keeps every byte offset in range.
constexpr uint64_t kMaxGridBytes = 0x7FFFFFFF;

// Byte size of a grid of these dimensions; 0 when one is not above 0 or the
// size is above kMaxGridBytes.
uint64_t GridByteSize(int64_t width, int64_t height, int64_t cellSize);
// The longest file CBArray::Save writes for a grid of cells of that size (above 0): the
// largest grid there can be, under the longest header its sizes can give.
uint64_t MaxGridFileBytes(int cellSize);
// The length of the file CBArray::Save writes for a grid of these sizes; 0 when there can be no
// such grid.
uint64_t GridFileBytes(int64_t width, int64_t height, int64_t cellSize);
// The sizes a grid file's header gives, read without its cells; 0 when it has no header a load
// would take.
int ReadGridFileSizes(const char* path, uint64_t* width, uint64_t* height, uint64_t* cellSize);

// Grid buffers are allocated and freed only through these two, so that a
// buffer handed from a grid to a grid set is freed the same way.
uint8_t* AllocGridBuffer(size_t bytes, bool zeroed);
void FreeGridBuffer(uint8_t* buffer);

class CBArray {
 public:
  CBArray() = default;
  // Frees an owned buffer. A buffer lent by a grid set must be detached first.
  ~CBArray();
  CBArray(const CBArray&) = delete;
  CBArray& operator=(const CBArray&) = delete;

  // ---- life cycle and data
  // Refused while the grid holds a buffer of another byte size.
  int SetDims(int width, int height, int cellSize);
  int Init(int width, int height, int cellSize);
  int Alloc();  // not cleared; 0 when a buffer exists
  int GetDims(int* width, int* height, int* cellSize) const;
  int GetData(uint8_t** out) const;
  uint8_t* GetFirstField() const { return data_; }
  int AttachData(uint8_t* buffer);
  int DetachData();
  int CopyFromBuffer(const void* buffer);
  int CopyFromBufferTransparent(const void* buffer, const void* transparent);
  int InitCopy(const CBArray* other);
  int Save(const char* path) const;
  int Load(const char* path);

  // ---- cells and fills
  int FillBytes(uint8_t byte);
  int FillPattern(const void* pattern, int length);
  int SetCell(const void* value, int x, int y);
  int GetCell(void* out, int x, int y) const;
  int ReplaceValue(const void* oldValue, const void* newValue);
  int DrawHLine(const void* value, int x1, int x2, int y);
  int DrawVLine(const void* value, int x, int y1, int y2);
  int FillBox(const void* value, int x1, int y1, int x2, int y2);
  int DrawLine(const void* value, int x1, int y1, int x2, int y2);
  // Rounding flag 1 truncates the minor coordinate, any other value rounds.
  int DrawLineRounding(const void* value, int x1, int y1, int x2, int y2, int rounding);
  int DrawLineOffset(const void* value, int x1, int y1, int x2, int y2, int rounding, float offset);
  int VFillFromLine(const void* value, const void* stop, int x1, int y1, int x2, int y2, int up,
                    int rounding);
  int HFillFromLine(const void* value, const void* stop, int x1, int y1, int x2, int y2, int left,
                    int rounding);
  // Mode 0 right, 1 left, 2 right and then left.
  int HFillFromVLine(const void* value, const void* stop, int x, int y1, int y2, int mode);
  int PatternBox(int x, int y, int w, int h, const void* value, uint8_t xGap, uint8_t yGap,
                 uint8_t xOffset, uint8_t yOffset);
  int PatternBoxScaled(int x, int y, int w, int h, const void* value, uint8_t xGap, uint8_t yGap,
                       uint8_t xOffset, uint8_t yOffset, float xScale, float yScale);

  // ---- copies between grids of one cell size
  int BlitScaled(const CBArray* source, int x, int y, float xScale, float yScale,
                 const void* transparent);
  // Mirror flag 1 reads each source row from right to left.
  int BlitScaledFlip(const CBArray* source, int x, int y, float xScale, float yScale,
                     const void* transparent, int mirror);
  int CopyRect(const CBArray* source, int x, int y, int x1, int y1, int x2, int y2);
  int Mirror(int type);

 private:
  uint8_t* data_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int cellSize_ = 0;

  size_t ByteSize() const { return size_t(width_) * size_t(height_) * size_t(cellSize_); }
  bool Inside(int x, int y) const { return data_ && x >= 0 && x < width_ && y >= 0 && y < height_; }
  uint8_t* Cell(int x, int y) const {
    return data_ + (size_t(y) * size_t(width_) + size_t(x)) * size_t(cellSize_);
  }
  // Finite and small enough that scaled offsets stay in 64-bit range.
  static bool SaneScale(float scale);
  void Put(const void* value, int x, int y);
  bool Equals(int x, int y, const void* value) const;
  void Sweep(const void* value, const void* stop, int x, int y, int dx, int dy);
};

// Colour cells: blue, green, red, 0.
uint8_t* PackRGB(uint8_t* buffer, uint8_t red, uint8_t green, uint8_t blue);
void UnpackRGB(const uint8_t* cell, uint8_t* red, uint8_t* green, uint8_t* blue);

// 1 when cell (x, y) of a raw grid buffer equals the value; 0 outside or different.
int IsGridCellEqual(int x, int y, const void* value, const uint8_t* data, int width, int height,
                    int cellSize);
