// The creatures of an encounter by kind, and the zoom-map encounter list: for every group the
// party fled from on a map, keyed by its leader's object id, the creatures it still has, so
// that the group is met again as it was left.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"
#include "framework/VPILinkedList.h"

struct ZMEncSpec {
  uint16_t id = 0;  // creature definition
  int16_t count = 0;
};

// A kind list, 1-based; it may have empty slots.
using ZMSpecList = OwnedVPList<ZMEncSpec>;

struct ZMEncInfo {
  std::unique_ptr<ZMSpecList> specs;
  int16_t origTotal = 0;  // the group's size when it was first met
};

// A saved encounter taken out of the list, with the creatures it still has.
struct ZMEncTaken {
  std::unique_ptr<ZMEncInfo> info;
  int16_t remaining = 0;
};

// Owns its infos.
class CZMEncList : public CVPILinkedListOf<ZMEncInfo> {
 public:
  CZMEncList() = default;
  ~CZMEncList();
};

ZMEncSpec* FindZMEncSpec(const ZMSpecList* list, uint16_t id);
// The occupied slots; 0 for no list.
int CountZMEncSpecs(const ZMSpecList* list);
// The counts added up, at most 32767; 0 for no list.
int16_t SumZMEncSpecs(const ZMSpecList* list);
// "Spec %d: %d" (creature id, count) for every spec.
void DisplayZMEncSpecs(const ZMSpecList* list);
// Takes the entry of the id out and frees its info; 0 when there is none.
int RemoveZMEncInfo(CZMEncList* list, uint16_t id);
// "List:", then "Empty" for no list, else each entry with an info as its id, its original
// total and its specs.
void DisplayZMEncList(const CZMEncList* list);
