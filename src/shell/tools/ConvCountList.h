// The conversation-count results: how many placed creatures use each NPC definition, by the
// definition's id, and the result files that hold them ("LIST: <size>", then one "<id>: <count>"
// line per id, ascending).
#pragma once

#include <cstdint>
#include <memory>

struct CGConvCountEntry {
  uint16_t id = 0;  // 0: a free entry
  int16_t count = 0;
};

// A full list grows by this many entries; a result file's list has at least as many.
constexpr int kConvCountGrowth = 32;
// One entry for every id: a list never needs more.
constexpr int kMaxConvCountEntries = 65535;

// Entries in use first, the free ones after them.
class CGConvCountResultList {
 public:
  // size free entries, in place of what the list held (at most kMaxConvCountEntries); 0 after
  // its message for a size below 1 or when they cannot be made.
  int Init(int size);
  // The id's entry, else the first free entry given the id, a full list first growing by
  // kConvCountGrowth entries up to kMaxConvCountEntries. Null for id 0, and after its message
  // when the list cannot grow.
  CGConvCountEntry* FindOrAdd(uint16_t id);
  // Null when the id has no entry.
  const CGConvCountEntry* Find(uint16_t id) const;
  // Entries, free ones included.
  int GetSize() const { return size_; }

 private:
  // n entries, the used ones kept; false when they cannot be made.
  bool Reserve(int n);

  std::unique_ptr<CGConvCountEntry[]> entries_;
  int size_ = 0;
  int used_ = 0;
  // Each id's entry, 1-based; 0 for an id without one. Every result file is looked through
  // id by id, so a search of the entries for each would take as long as their square.
  std::unique_ptr<uint16_t[]> positions_;
};

// Raises the count, holding it at the largest 16-bit count instead of wrapping to a negative
// one that no result file could hold.
void AddToConvCount(CGConvCountEntry& entry, int n);

// Adds the counts of a result file into the list (sized by the file's "LIST:" count, at least
// kConvCountGrowth, when still empty), widening the id range [*smallest, *largest] (a smallest
// of 0 is none yet) by the ids read. 1, also for a file without "LIST:"; 0 after its message.
int TotalAccumConvCountFile(CGConvCountResultList* list, const char* path, uint16_t* smallest,
                            uint16_t* largest);
// The counts of the ids from..to, shown as lines when asked and written to the result file at
// the path (none for null). 1, or 0 after its message.
int OutputCGConvCountResultList(const CGConvCountResultList* list, const char* path, uint16_t from,
                                uint16_t to, int show);
