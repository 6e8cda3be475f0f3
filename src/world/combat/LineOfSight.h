// A straight line across the current map, as sight and missiles follow it: the longer axis
// moves one cell a step and the other its share, in single precision, from the first cell
// toward the second, around the map's edge where a WRAP fill makes that way the shorter.
#pragma once

class CGame;

class CMapLine {
 public:
  CMapLine(const CGame& game, int x1, int y1, int x2, int y2);

  // The steps from one end to the other (0 for a single cell).
  int Steps() const { return steps_; }
  // One step on, across WRAP fills; false once the line has left the map.
  bool Step();
  // The cell of the position; false when it is none of the map's. A position just short of
  // the east or south edge after a wrap rounds to the map's size: it stands for column or row
  // 0, so no cell lies beyond the map.
  bool Cell(int* x, int* y) const;

 private:
  float x_ = 0, y_ = 0, stepX_ = 0, stepY_ = 0;
  int width_ = 0, height_ = 0;
  bool wrapN_ = false, wrapE_ = false, wrapS_ = false, wrapW_ = false;
  int steps_ = 0;
};
