// CTileSet: tiles in slots under 16-bit IDs, with a default tile for IDs
// that are not in the set and a one-entry lookup cache. The set owns every
// tile stored in it; a tile taken out without being destroyed goes back to
// the caller.
#pragma once

#include <cstdint>

#include "display/Tile.h"
#include "framework/OwnedList.h"

class CTileSet {
 public:
  CTileSet() = default;
  CTileSet(const CTileSet&) = delete;
  CTileSet& operator=(const CTileSet&) = delete;

  // Once; 0 without a message unless 0 <= start < capacity. Allocation
  // failures go to the last-error text.
  int Init(int capacity, int start, uint16_t defaultTileID);
  // The stores take the tile over on success only.
  // At the add cursor, whatever is there; never wraps.
  int Append(uint16_t id, CTile* tile);
  // The first empty slot from the add cursor, going round from the wrap start.
  int AddToFreeSlot(uint16_t id, CTile* tile);
  // Destroys what the slot held.
  int SetAt(int slot, uint16_t id, CTile* tile);
  // The tile with the ID, else the default tile; null for ID 0.
  CTile* GetByID(uint16_t id);
  // The first slot with the ID; 1 also when there is none.
  int RemoveByID(uint16_t id, uint8_t destroy);
  CTile* GetAt(int slot) const { return slots_.GetAt(slot); }
  // The first slot with the ID; 0 when there is none.
  int FindIDSlot(uint16_t id, int* outSlot) const { return id && slots_.GetPos(id, outSlot); }
  int ClearAt(int slot, uint8_t destroy);

  int GetCapacity() const { return slots_.GetCapacity(); }
  uint16_t GetHighestID() const { return highestID_; }
  uint16_t GetDefaultTileID() const { return defaultTileID_; }

 private:
  void Stored(uint16_t id);
  void DropCache();

  OwnedVPIList<CTile> slots_;
  uint16_t highestID_ = 0;
  uint16_t defaultTileID_ = 0;
  // The cache may hold the default tile under another ID, so every slot
  // change drops it.
  CTile* cachedTile_ = nullptr;
  uint16_t cachedID_ = 0;
};
