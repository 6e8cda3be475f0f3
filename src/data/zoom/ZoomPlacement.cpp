#include "data/zoom/ZoomPlacement.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "data/zoom/ZoomMapSides.h"
#include "framework/Debug.h"

namespace {

// The creatures of one placement, cell by cell: their kinds in the list's order, each for its
// count, or all of one definition.
class Placement {
 public:
  Placement(CCreatureObjList* list, int width, int height, uint16_t def, const ZMSpecList* kinds)
      : list_(list), width_(width), height_(height), def_(def), kinds_(kinds) {}

  enum Step { kFailed, kGoOn, kDone };

  // A creature on the cell, or none off the map.
  Step At(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kGoOn;
    uint16_t kind = def_;
    if (kinds_ && !NextKind(&kind)) return kDone;
    if (!CreateZMCreature(list_, kind, x, y)) return kFailed;
    ++made_;
    return kGoOn;
  }
  int made() const { return made_; }

 private:
  bool NextKind(uint16_t* kind) {
    while (left_ < 1) {
      if (slot_ >= kinds_->GetSize()) return false;
      const ZMEncSpec* spec = kinds_->GetAt(slot_++);
      if (!spec) continue;
      DBGMessage("Creating %d of type %d", spec->count, spec->id);
      left_ = spec->count;
      kind_ = spec->id;
    }
    --left_;
    *kind = kind_;
    return true;
  }

  CCreatureObjList* list_;
  int width_;
  int height_;
  uint16_t def_;
  const ZMSpecList* kinds_;
  int slot_ = 0;
  int left_ = 0;
  uint16_t kind_ = 0;
  int made_ = 0;
};

// The cell of a side's pattern: across the side (a) and away from its edge (b), from the origin.
void SideCell(int side, int originX, int originY, int a, int b, int* x, int* y) {
  switch (side) {
    case 0:
      *x = originX + a, *y = originY + b;
      break;
    case 1:
      *x = originX - b, *y = originY + a;
      break;
    case 2:
      *x = originX - a, *y = originY - b;
      break;
    default:
      *x = originX + b, *y = originY - a;
      break;
  }
}

// The rows f whose line lies on the map: the line of row f is at origin + f (sides 0 and 3) or
// origin - f (sides 1 and 2) on an axis of the size; an empty range when none does.
void RowsOnMap(int side, int origin, int size, int64_t* first, int64_t* last) {
  if (side == 0 || side == 3) {
    *first = -int64_t(origin), *last = int64_t(size) - 1 - origin;
  } else {
    *first = int64_t(origin) - size + 1, *last = origin;
  }
}

}  // namespace

int CreateZMCreature(CCreatureObjList* list, uint16_t defId, int x, int y) {
  if (!list) return 0;
  std::unique_ptr<CCreatureObj> creature(new (std::nothrow) CCreatureObj);
  int slot = 0;
  if (!creature || !list->AddToFreeSlot(&slot, creature.get())) return 0;
  creature->id = uint16_t(slot);
  creature->defId = defId;
  creature->x = int16_t(x);
  creature->y = int16_t(y);
  creature.release();
  return 1;
}

int PlaceZMRows(CCreatureObjList* list, int width, int height, int n, uint16_t def,
                const ZMSpecList* kinds, int side, const ZMRowRule& rule, int* made) {
  *made = 0;
  int startX = 0, startY = 0;
  if (!list || width < 4 || height < 4 || n < 1 ||
      !GetSideStart(&startX, &startY, width, height, side))
    return 0;
  const int rowLength = std::max(1, width - 2 + 2 * rule.widthChange);
  const int rows = (n - 1) / rowLength + 1;
  if (rule.back) startY = startY < rows - 1 ? 0 : startY - (rows - 1);
  Placement placement(list, width, height, def, kinds);
  // Rows that miss the map are passed over whole, the cells they would have taken counted.
  const bool across = side == 0 || side == 2;
  int64_t first = 0, last = 0;
  RowsOnMap(side, across ? startY : startX, across ? height : width, &first, &last);
  const int64_t top = std::min<int64_t>(rows - 1, last), bottom = std::max<int64_t>(0, first);
  int64_t dealt = (rows - 1 - top) * rowLength;
  for (int64_t row = top; row >= bottom && dealt < n; --row) {
    int offset = 0;
    for (int inRow = 0; inRow < rowLength && dealt < n; ++inRow) {
      int x = 0, y = 0;
      SideCell(side, startX, startY, offset, int(row), &x, &y);
      const Placement::Step step = placement.At(x, y);
      *made = placement.made();
      if (step == Placement::kFailed) return 0;
      if (step == Placement::kDone) return 1;
      ++dealt;
      // The row fills from its middle outwards, one side and then the other.
      offset += dealt % 2 ? -(inRow + 1) : inRow + 1;
    }
  }
  return 1;
}

int PlaceZMFormation(CCreatureObjList* list, int width, int height,
                     std::span<const ZMOffset> formation, int n, uint16_t def,
                     const ZMSpecList* kinds, int side, int* made) {
  *made = 0;
  int cornerX = 0, cornerY = 0;
  if (!list || n < 1 || (!kinds && !def) || formation.empty() ||
      !GetSideCorner(&cornerX, &cornerY, width, height, side))
    return 0;
  Placement placement(list, width, height, def, kinds);
  const size_t count = std::min(formation.size(), size_t(n));
  for (size_t i = 0; i < count; ++i) {
    int x = 0, y = 0;
    SideCell(side, cornerX, cornerY, formation[i].dx, formation[i].dy, &x, &y);
    const Placement::Step step = placement.At(x, y);
    *made = placement.made();
    if (step == Placement::kFailed) return 0;
    if (step == Placement::kDone) return 1;
  }
  return 1;
}
