// A character's resistances: entries that let it resist powers and effects of a resistance id,
// through an item it carries (with charges) or through points of its own or of a shared pool.
#pragma once

#include <cstdint>
#include <memory>

#include "data/rules/Resistances.h"

class CItemObj;

// Kinds of entry, the PCRES keywords.
constexpr uint8_t kPCResItem = 1, kPCResPointDef = 2, kPCResPointPool = 3;

// Three fields serve each kind under its own name: the accessors give those names.
struct CPCResEntry {
  uint16_t RI = 0;  // resistance id
  uint8_t kind = 0;
  uint8_t CH = 0;               // percent chance that it works
  uint16_t I = 0;               // ITEM: the item id; PPOOL: UC
  uint16_t REP = 0;             // ITEM: replacement item id; PDEF and PPOOL: TR
  int16_t CRG = 0;              // ITEM: charges per resist; PDEF with a pool: UPT; else PT
  CPCResEntry* pool = nullptr;  // PDEF: the pool it draws from
  CPCResEntry* next = nullptr;

  // PPOOL: the point definitions that draw from it.
  uint16_t& UC() { return I; }
  uint16_t UC() const { return I; }
  // PDEF and PPOOL: the id by which scripts group and find entries.
  uint16_t& TR() { return REP; }
  uint16_t TR() const { return REP; }
  // PDEF with a pool: points taken from the pool per resist.
  int16_t& UPT() { return CRG; }
  int16_t UPT() const { return CRG; }
  // PDEF without a pool and PPOOL: points left.
  int16_t& PT() { return CRG; }
  int16_t PT() const { return CRG; }
};

// The operations take the list first and accept a null list, as the record holds none until a
// resistance is given.
class CPCResList {
 public:
  CPCResList() = default;
  ~CPCResList();
  CPCResList(const CPCResList&) = delete;
  CPCResList& operator=(const CPCResList&) = delete;

  // A zeroed entry linked first, or after the entry (first for null); null on failure.
  static CPCResEntry* InsertHead(CPCResList* list);
  static CPCResEntry* InsertAfter(CPCResList* list, CPCResEntry* entry);
  // An ITEM entry, linked first.
  static CPCResEntry* AddItemRes(CPCResList* list, uint16_t RI, uint8_t CH, uint16_t itemId,
                                 int16_t CRG, uint16_t REP);
  // A PDEF entry, linked first, in place of the first one of the RI unless that has the
  // higher chance (null then). It draws from the pool when one is given.
  static CPCResEntry* AddPointDef(CPCResList* list, uint16_t RI, uint8_t CH, int16_t points,
                                  uint16_t TR, CPCResEntry* pool);
  // A PPOOL entry with the points, linked first.
  static CPCResEntry* AddPointPool(CPCResList* list, int16_t points);
  // The first entry of the resistance id, of any kind.
  static CPCResEntry* Find(const CPCResList* list, uint16_t RI);
  // Unlinks and frees the entry; 0 when it is not in the list.
  static int Remove(CPCResList* list, CPCResEntry* entry);
  // The pool and its point definitions go once the pool has no points left.
  static void RemoveIfEmpty(CPCResList* list, CPCResEntry* pool);
  // Every ITEM entry of the item; 1 when any went.
  static int RemoveItemRes(CPCResList* list, uint16_t itemId);
  // Every PDEF and PPOOL entry; 1 when any went.
  static int RemovePointEntries(CPCResList* list);
  // The points of the pools and of the point definitions without one, five to a displayed
  // point; entries of the excluded TR are left out (0 leaves out none).
  static int SumPoints(const CPCResList* list, uint16_t excludedTR);
  // TR of a PDEF or PPOOL entry; other kinds have none (0).
  static void SetTRID(CPCResEntry* entry, uint16_t TR);
  static uint16_t GetTRID(const CPCResEntry* entry);
  // 1-based positions, which the character file stores for a point definition's pool; 0 and
  // null when absent.
  static int GetPos(const CPCResList* list, const CPCResEntry* entry);
  static CPCResEntry* GetAtPos(const CPCResList* list, int position);
  static void FreeAll(CPCResList* list);
  // The full statistics list's lines for the point definitions.
  static void Display(const CPCResList* list);
  // The cheat console's line for every entry.
  static void DebugDisplay(const CPCResList* list);

  CPCResEntry* first = nullptr;
};

// Removes the entry; a point definition's pool loses a user first and goes when none is left.
void RemoveDecRefUsage(CPCResList* list, CPCResEntry* entry);
// Removes the pool and every point definition that draws from it.
void RemovePPoolAndRefs(CPCResList* list, CPCResEntry* pool);
// How many points may still be added to current (in units of 5) under the maximum.
int CapPCResPoints(int current, int wanted, int maximum);
// An empty list in the record's place when it has none; 0 on failure.
int CheckCreatePCResList(std::unique_ptr<CPCResList>* list);
// The item's resistances as ITEM entries when its first units arrive at the inventory entry:
// one from its own resistance, or one per entry of the resistance group it names. 1 when done
// or nothing was due, 0 with a message on failure.
int CheckAddItemPCRes(std::unique_ptr<CPCResList>* list, const CItemObj* entry,
                      const CResistanceList* table);
// The item's ITEM entries go once the inventory entry holds no units.
void DropItemPCRes(CPCResList* list, const CItemObj* entry);
