/*
 * Keeps cell buffers of one shared size in ID slots and moves their ownership between the slot
 * list and CBArray grids. Init fixes the dimensions, and Fits holds a grid against them before
 * AddFromArray or SetAtFromArray takes its buffer. AppendIDSlot and SetAt take raw pointers
 * without measuring them, so their callers must bring buffers of the set's size.
 */
#include "framework/BArraySet.h"

CBArraySet::~CBArraySet() {
  // A buffer still lent to a grid is freed here too, so borrowers have to be detached before the
  // set goes.
  for (int slot = 0; slot < slots_.GetCapacity(); ++slot) FreeGridBuffer(slots_.GetAt(slot));
}

int CBArraySet::Init(int width, int height, int cellSize, int capacity, int firstAddSlot) {
  // A positive capacity means Init has already succeeded; changing the dimensions then would belie
  // the buffers stored. With capacity 10, firstAddSlot may be 0 to 9.
  if (slots_.GetCapacity() > 0 || GridByteSize(width, height, cellSize) == 0 || capacity <= 0 ||
      firstAddSlot < 0 || firstAddSlot >= capacity)
    return 0;
  if (!InitSlotsFor(&slots_, capacity, firstAddSlot, "CBArraySet")) return 0;
  width_ = width;
  height_ = height;
  cellSize_ = cellSize;
  return 1;
}

int CBArraySet::GetDims(int* width, int* height, int* cellSize) const {
  if (width) *width = width_;
  if (height) *height = height_;
  if (cellSize) *cellSize = cellSize_;
  return 1;
}

int CBArraySet::FindIDSlot(uint16_t id, int* outSlot) const { return slots_.GetPos(id, outSlot); }

int CBArraySet::AppendIDSlot(uint16_t id, uint8_t* buffer) {
  return slots_.AppendIDSlot(id, buffer);
}

int CBArraySet::SetAt(int slot, uint16_t id, uint8_t* buffer) {
  if (slot < 0 || slot >= slots_.GetCapacity()) return 0;
  uint8_t* old = slots_.GetAt(slot);
  slots_.SetAt(slot, id, buffer);
  // Storing the buffer the slot already holds, perhaps under a new ID, must not free it.
  if (old != buffer) FreeGridBuffer(old);
  return 1;
}

uint8_t* CBArraySet::GetAt(int slot) const { return slots_.GetAt(slot); }

uint8_t* CBArraySet::GetByID(uint16_t id) { return slots_.GetByID(id); }

int CBArraySet::FindByID(uint16_t id, uint8_t** outBuffer) {
  uint8_t* buffer = GetByID(id);
  if (!buffer || !outBuffer) return 0;
  *outBuffer = buffer;
  return 1;
}

int CBArraySet::RemoveByID(uint16_t id, int freeBuffer) {
  int slot;
  // An ID that is not in the set counts as removed, hence 1.
  if (!FindIDSlot(id, &slot)) return 1;
  return RemoveAt(slot, freeBuffer);
}

int CBArraySet::RemoveAt(int slot, int freeBuffer) {
  if (slot < 0 || slot >= slots_.GetCapacity()) return 0;
  uint8_t* buffer = slots_.GetAt(slot);
  slots_.ClearAt(slot);
  // With freeBuffer 0 the set merely forgets the pointer, and the caller must already have it to
  // free it later.
  if (freeBuffer) FreeGridBuffer(buffer);
  return 1;
}

// A buffer of other dimensions would be lent out as the set's size and
// overrun.
bool CBArraySet::Fits(const CBArray* grid) const {
  int w, h, cs;
  uint8_t* data = nullptr;
  if (!grid || !grid->GetData(&data)) return false;
  grid->GetDims(&w, &h, &cs);
  return w == width_ && h == height_ && cs == cellSize_;
}

int CBArraySet::AddFromArray(uint16_t id, CBArray* grid, int append) {
  if (!Fits(grid)) return 0;
  uint8_t* buffer = grid->GetFirstField();
  // The slot is filled before the grid is detached, so a failure leaves the grid as the one owner.
  if (!(append ? slots_.AppendIDSlot(id, buffer) : slots_.AddToFreeSlot(id, buffer))) return 0;
  grid->DetachData();
  return 1;
}

int CBArraySet::SetAtFromArray(int slot, uint16_t id, CBArray* grid) {
  if (!Fits(grid) || !SetAt(slot, id, grid->GetFirstField())) return 0;
  grid->DetachData();
  return 1;
}

int CBArraySet::LendToArray(int slot, CBArray* grid) {
  uint8_t* buffer = slots_.GetAt(slot);
  uint8_t* held = nullptr;
  // Everything is checked before the grid changes.
  if (!buffer || !grid || grid->GetData(&held)) return 0;
  // The slot keeps its pointer as well: grid and set share the memory until the grid is detached.
  return grid->SetDims(width_, height_, cellSize_) && grid->AttachData(buffer);
}
