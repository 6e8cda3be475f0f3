// CBArraySet: same-size cell buffers (the frames of a frame set) in ID slots,
// without a grid header for each. Buffers come in by taking over a loaded
// grid's buffer and go out by being lent to a grid for drawing; the set owns
// and frees every buffer stored in it.
#pragma once

#include <cstdint>

#include "framework/BArray.h"
#include "framework/VPIList.h"

class CBArraySet {
 public:
  CBArraySet() = default;
  ~CBArraySet();
  CBArraySet(const CBArraySet&) = delete;
  CBArraySet& operator=(const CBArraySet&) = delete;

  // Slots below the first add slot are filled only by position. Once only.
  int Init(int width, int height, int cellSize, int capacity, int firstAddSlot);
  int GetDims(int* width, int* height, int* cellSize) const;
  int FindIDSlot(uint16_t id, int* outSlot) const;
  int AppendIDSlot(uint16_t id, uint8_t* buffer);
  // Frees what the slot held.
  int SetAt(int slot, uint16_t id, uint8_t* buffer);
  uint8_t* GetAt(int slot) const;
  uint8_t* GetByID(uint16_t id);
  int FindByID(uint16_t id, uint8_t** outBuffer);
  int RemoveByID(uint16_t id, int freeBuffer);
  int RemoveAt(int slot, int freeBuffer);
  // Take over the buffer of a grid of the set's dimensions and detach the
  // grid; a grid that finds no room keeps its buffer.
  int AddFromArray(uint16_t id, CBArray* grid, int append);
  int SetAtFromArray(int slot, uint16_t id, CBArray* grid);
  // Gives an empty grid the slot's buffer without copying; the grid must be
  // detached again before it is discarded.
  int LendToArray(int slot, CBArray* grid);

 private:
  bool Fits(const CBArray* grid) const;

  CVPIListOf<uint8_t> slots_;
  int width_ = 0;
  int height_ = 0;
  int cellSize_ = 0;
};
