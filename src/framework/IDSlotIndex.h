// The lowest slot holding each ID of a slot list, kept as the slots change,
// so a lookup by ID costs the same whatever the number of slots. IDs are
// sparse in 16 bits: pages of 256 entries are made only for IDs in use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class CIDSlotIndex {
 public:
  void Clear();
  // The slot now holds the ID (never 0).
  void Insert(uint16_t id, int slot);
  // The slot no longer holds the ID; ids is the slot list's IDs after the
  // change, searched from the slot up when the lowest holder leaves.
  void Remove(uint16_t id, int slot, const uint16_t* ids, int capacity);
  // The lowest slot holding the ID, or -1.
  int Lowest(uint16_t id) const {
    const Page* page = pages_[id >> 8].get();
    if (!page) return -1;
    const Entry& entry = (*page)[id & 0xFF];
    return entry.count ? entry.lowest : -1;
  }

 private:
  struct Entry {
    int lowest = 0;
    int count = 0;
  };
  using Page = std::array<Entry, 256>;
  std::array<std::unique_ptr<Page>, 256> pages_;
};
