/*
 * Stores owned tiles in slots and finds them by ID, remembering the last answer. Storing a tile
 * raises the highest ID where needed, and removing one does not lower it.
 */
#include "display/TileSet.h"

int CTileSet::Init(int capacity, int start, uint16_t defaultTileID) {
  if (slots_.GetCapacity() > 0 || capacity <= 0 || start < 0 || start >= capacity) return 0;
  if (!InitSlotsFor(&slots_, capacity, start, "CTileSet")) return 0;
  highestID_ = 0;
  defaultTileID_ = defaultTileID;
  DropCache();
  return 1;
}

void CTileSet::DropCache() {
  cachedTile_ = nullptr;
  cachedID_ = 0;
}

void CTileSet::Stored(uint16_t id) {
  if (id > highestID_) highestID_ = id;
  DropCache();
}

int CTileSet::Append(uint16_t id, CTile* tile) {
  if (!slots_.AppendIDSlot(id, tile)) return 0;
  Stored(id);
  return 1;
}

int CTileSet::AddToFreeSlot(uint16_t id, CTile* tile) {
  if (!slots_.AddToFreeSlot(id, tile)) return 0;
  Stored(id);
  return 1;
}

int CTileSet::SetAt(int slot, uint16_t id, CTile* tile) {
  CTile* old = slots_.GetAt(slot);
  if (!slots_.SetAt(slot, id, tile)) return 0;
  // Storing the tile the slot already holds must not destroy it.
  if (old != tile) delete old;
  Stored(id);
  return 1;
}

CTile* CTileSet::GetByID(uint16_t id) {
  if (!id) return nullptr;
  // An empty cache has ID 0, which the line above has already turned away.
  if (id == cachedID_) return cachedTile_;
  int slot;
  if (!slots_.GetPos(id, &slot) && !(defaultTileID_ && slots_.GetPos(defaultTileID_, &slot)))
    return nullptr;
  cachedID_ = id;
  cachedTile_ = slots_.GetAt(slot);
  return cachedTile_;
}

int CTileSet::RemoveByID(uint16_t id, uint8_t destroy) {
  int slot;
  if (id && slots_.GetPos(id, &slot)) ClearAt(slot, destroy);
  return 1;
}

int CTileSet::ClearAt(int slot, uint8_t destroy) {
  // Fetched before the slot is cleared. Without destroy the pointer is not handed back, so the
  // caller must already have it.
  CTile* tile = slots_.GetAt(slot);
  if (!slots_.ClearAt(slot)) return 0;
  DropCache();
  if (destroy) delete tile;
  return 1;
}
