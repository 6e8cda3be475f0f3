// Point-counter modifiers: a character's grouped, signed bonuses for one roll type or for all,
// each spending at most a few points per roll.
#pragma once

#include <cstdint>
#include <memory>

// Modifier types, the MODTYPE keywords: the roll a modifier adds to.
constexpr uint8_t kModALL = 1, kModAC = 2, kModAB = 3, kModFORT = 4, kModREF = 5, kModWILL = 6;

struct CPointCounterMod {
  uint8_t MT = 0;   // modifier type
  uint16_t GR = 0;  // group; one modifier per group
  int16_t PTS = 0;  // points left; negative is a penalty
  uint8_t UM = 0;   // at most this many points are used per roll
  CPointCounterMod* next = nullptr;
};

// The operations take the list first and accept a null list, as the record holds none until a
// modifier is given.
class CPointCounterModList {
 public:
  CPointCounterModList() = default;
  ~CPointCounterModList();
  CPointCounterModList(const CPointCounterModList&) = delete;
  CPointCounterModList& operator=(const CPointCounterModList&) = delete;

  // The modifier of group GR is replaced unless it uses more per roll, or as much with at least
  // as many points; else a new one goes last. 0 failure, 1 added, 2 replaced, 3 kept.
  static int AddOrReplace(CPointCounterModList* list, uint8_t MT, uint16_t GR, int16_t PTS,
                          uint8_t UM);
  // The signed bonus of one roll, spent from the modifiers of its type (ALL counts for every
  // roll but AC); every modifier left without points goes.
  static int UsePoints(CPointCounterModList* list, int rollType);
  // The first modifier with limit <= PTS < 0 (negative limit) or 0 < PTS <= limit; 1 removed,
  // 2 none.
  static int RemoveByPoints(CPointCounterModList* list, int limit);
  // Every modifier of that sign of points; 1 removed, 2 none.
  static int RemoveAllBySign(CPointCounterModList* list, int sign);
  // How many of the wanted points fit under the maximum beside the absolute points of the
  // other groups (excluded group 0 excludes none).
  static int LimitPoints(const CPointCounterModList* list, int wanted, int maximum,
                         uint16_t excludedGroup);
  // A zeroed modifier linked after the node, or first for null; null on failure.
  static CPointCounterMod* AddAfter(CPointCounterModList* list, CPointCounterMod* node);
  // Frees the modifier after the node, or the first for null.
  static void RemoveAfter(CPointCounterModList* list, CPointCounterMod* node);
  // The full statistics list's lines; nothing for an empty list.
  static void Display(const CPointCounterModList* list);
  // The cheat console's lines, numbered from 0.
  static void DebugDisplay(const CPointCounterModList* list);

  CPointCounterMod* first = nullptr;
};

// An empty list in the record's place when it has none; 0 on failure.
int CheckCreatePointCMList(std::unique_ptr<CPointCounterModList>* list);
// The MODTYPE keyword, "UNDEF" for a type without one.
const char* GetModTypeNameOrUndef(int type);
