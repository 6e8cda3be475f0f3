// The effects table of effects.dat: numbered entries that tiles, creatures, items and scripts
// refer to by id. A POWER entry carries a power, a MULTI entry the ids of other entries, the
// rest only a message and a reference.
#pragma once

#include <cstdint>
#include <memory>

#include "data/StringObject.h"
#include "data/defs/PowerDef.h"
#include "framework/OwnedList.h"
#include "framework/TypedArrays.h"

// Effect types (the game ID).
constexpr uint16_t kEffectPOWER = 1;
constexpr uint16_t kEffectCOUNTER = 2;
constexpr uint16_t kEffectLDOOR = 3;
constexpr uint16_t kEffectBOARD = 4;
constexpr uint16_t kEffectGET = 5;
constexpr uint16_t kEffectUD = 6;
constexpr uint16_t kEffectUSE = 7;
constexpr uint16_t kEffectHIDDEN = 8;
constexpr uint16_t kEffectMULTI = 9;
// Entry flags.
constexpr uint8_t kEffectTrapMulti = 1;  // as a container's trap, keeps it shut on outcome 3

class CGEffect {
 public:
  CGEffect() = default;
  // Frees what the entry holds; a power or member list held under a type that owns none is
  // reported first.
  ~CGEffect();
  CGEffect(const CGEffect&) = delete;
  CGEffect& operator=(const CGEffect&) = delete;

  uint16_t type = 0;
  CStringObject message;
  uint8_t flags = 0;
  uint8_t hasScript = 0;
  uint16_t reference = 0;  // script id (SCRIPT:) or reference id (REFID:)
  // The reference object, held by what it is: the power of a POWER entry, the member entry ids
  // of a MULTI entry.
  std::unique_ptr<CPowerDef> power;
  std::unique_ptr<CWList> members;
};

// The entry with id k at position k.
using CEffectList = OwnedVPList<CGEffect>;

// "DATA<scenario>\effects.dat"; 1 with the list (null for a file without a LIST: line), 0 with
// none.
int LoadEffectsDat(std::unique_ptr<CEffectList>* outList, int scenario);
// Scripts named by PSCRIPT: come from the scenario's folder.
int LoadEffectTable(std::unique_ptr<CEffectList>* outList, const char* path, int scenario);
// The entry itself when it has the type; for a MULTI entry the first member of that type
// (members that are MULTI entries are not opened). Null for none, with 1; 0 after an error.
int GetEffectByGID(CGEffect** outEntry, CGEffect* entry, uint16_t type, const CEffectList* list);
