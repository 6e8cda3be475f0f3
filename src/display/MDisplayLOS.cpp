// Line of sight over the view: eight sector scans from one cell, each
// blanking what lies beyond the BLOCKED tiles it meets.
#include <algorithm>

#include "display/MDisplay.h"

namespace {

int Step(int from, int to) { return to > from ? 1 : to < from ? -1 : 0; }

// Cuts a run of cells to the part inside 0..size-1, keeping its direction;
// false when nothing of it is inside.
bool ClipRun(int* from, int* to, int size) {
  if (std::max(*from, *to) < 0 || std::min(*from, *to) >= size) return false;
  *from = std::clamp(*from, 0, size - 1);
  *to = std::clamp(*to, 0, size - 1);
  return true;
}

}  // namespace

int CMDisplay::ScanLOSSector(int c0, int r0, int c1, int r1) {
  if (!HasCellMaps()) return 0;
  const int columnStep = Step(c0, c1), rowStep = Step(r0, r1);
  if (!ClipRun(&c0, &c1, columns_) || !ClipRun(&r0, &r1, rows_)) return 1;
  int left = 0, top = 0, right = columns_ - 1, bottom = rows_ - 1;
  for (int row = r0;; row += rowStep) {
    for (int column = c0;; column += columnStep) {
      const CTile* tile = tileMap_[CellIndex(column, row)];
      if (tile && tile->view == kViewBlocked) {
        if (columnStep > 0) left = column + 1;
        if (columnStep < 0) right = column - 1;
        if (rowStep > 0) top = row + 1;
        if (rowStep < 0) bottom = row - 1;
        BlankRect(left, top, right, bottom);
      }
      if (column == c1) break;
    }
    if (row == r1) break;
  }
  return 1;
}

// The scans reach the view's edges and are left out where they could blank
// nothing. A scan whose far end does not lie beyond its start would not know
// which way it runs and blank the whole view, the looker's cell included.
int CMDisplay::ApplyLOSFrom(int column, int row) {
  if (!HasCellMaps() || !InView(column, row)) return 0;
  const int c = column, r = row, lastColumn = columns_ - 1, lastRow = rows_ - 1;
  const bool north = r > 1, south = r < rows_ - 2, east = c<columns_ - 2, west = c> 1;
  if (north) ScanLOSSector(c, r - 1, c, 0);
  if (east && north) ScanLOSSector(c + 1, r - 1, lastColumn, 0);
  if (east) ScanLOSSector(c + 1, r, lastColumn, r);
  if (east && south) ScanLOSSector(c + 1, r + 1, lastColumn, lastRow);
  if (south) ScanLOSSector(c, r + 1, c, lastRow);
  if (west && south) ScanLOSSector(c - 1, r + 1, 0, lastRow);
  if (west) ScanLOSSector(c - 1, r, 0, r);
  if (west && north) ScanLOSSector(c - 1, r - 1, 0, 0);
  return 1;
}

// The scans of ApplyLOSFrom: in views of 7 x 7 cells and more they blank
// what scans stopping one cell short of the edges would (a tile on the edge
// hides nothing), and in smaller views they never run backwards.
int CMDisplay::ApplyLOS() { return ApplyLOSFrom(centerColumn_, centerRow_); }
