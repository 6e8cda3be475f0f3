// The object stack order file, save\Default<n>\qmstack<m>.dat (no header): for every cell of
// the map that holds two objects or more, "STACK: x y", then one "E: kind id mark" line per
// node from the top down. Putting a saved map's objects back one by one loses the order of
// their stacks; this file restores it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

class CDataFileReader;
class CQMap;
class CVPList;

struct QMapStackEntry {
  uint16_t kind = 0;
  uint16_t objectId = 0;
  uint8_t mark = 0;
};

// One stack of the file: its cell and its objects from the top down.
struct QMapStack {
  int x = 0;
  int y = 0;
  std::vector<QMapStackEntry> entries;
};

// Writes the stacks of two or more that an object of the list (kind 1 to 4, the list's
// objects of that kind) tops, each once: switched-off objects and TEMPDEF creatures are passed
// over. 0 after its message for a missing file or list or another kind.
int SaveQMapStackOrderList(FILE* file, const CQMap& qmap, const CVPList* list, int kind);

// Reads every stack of the file and checks it against the grid: each names objects of its
// cell's stack, each once, and may name fewer than the cell holds. A stack that does not match
// (or is malformed) is passed over and the others kept; 0 when one was. Nothing is changed.
int ReadQMapStackOrder(CDataFileReader& reader, const CQMap& qmap, std::vector<QMapStack>* out);
// Puts each stack's named nodes on top in the file's order, marks included; the cell's other
// objects follow in the order they had.
void ApplyQMapStackOrder(CQMap& qmap, const std::vector<QMapStack>& stacks);
