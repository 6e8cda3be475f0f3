// Line of sight between two map cells and between two cells of the overhead view: a tile of
// vision class BLOCKED on a cell between the ends hides one end from the other.
#include "world/combat/LineOfSight.h"

#include <algorithm>
#include <cstdlib>

#include "display/MDisplay.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "display/TileSet.h"
#include "world/Game.h"

namespace {

constexpr uint8_t kSightClear = 1, kSightBlocked = 2;

float Sign(int value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

// The steps between two cells apart by (ex, ey), going the directions given: the longer axis
// (x on a tie) one cell a step, the other its share.
int LineSteps(int ex, int ey, float directionX, float directionY, float* stepX, float* stepY) {
  const int distanceX = std::abs(ex), distanceY = std::abs(ey);
  const int steps = std::max(distanceX, distanceY);
  *stepX = *stepY = 0.0f;
  if (!steps) return 0;
  if (distanceX >= distanceY) {
    *stepX = directionX;
    *stepY = float(distanceY) / float(steps) * directionY;
  } else {
    *stepX = float(distanceX) / float(steps) * directionX;
    *stepY = directionY;
  }
  return steps;
}

bool FillsWrap(const CGame& game, int side) {
  const CMapBorder* border = game.curMap ? game.curMap->borders[side] : nullptr;
  return border && border->fillMode == kBorderFillWrap;
}

// An offset of half the map or more runs the other way round when the fill ahead wraps.
void TurnAcrossEdge(int* offset, float* direction, int size, bool wrapAhead, bool wrapBehind) {
  *direction = Sign(*offset);
  if (*offset > 0 && *offset >= size / 2 && wrapAhead) {
    *direction = -1.0f;
    *offset -= size;
  } else if (*offset < 0 && *offset <= -(size / 2) && wrapBehind) {
    *direction = 1.0f;
    *offset += size;
  }
}

bool StepAxis(float* position, float step, int size, bool wrapLow, bool wrapHigh) {
  *position += step;
  if (*position < 0.0f) {
    if (!wrapLow) return false;
    *position += float(size);
  } else if (*position + 0.5f >= float(size)) {
    if (!wrapHigh) return false;
    *position -= float(size);
  }
  return true;
}

bool RoundToCell(float position, int size, int* cell) {
  *cell = int(position + 0.5f);
  // Steps keep the cell within one size of the map: the division is rarely due.
  if (size > 0 && (*cell >= size || *cell <= -size)) *cell %= size;
  return *cell >= 0 && *cell < size;
}

}  // namespace

CMapLine::CMapLine(const CGame& game, int x1, int y1, int x2, int y2)
    : x_(float(x1)), y_(float(y1)), width_(game.mapWidth), height_(game.mapHeight) {
  // A map without cells has no edge to wrap across.
  const bool sized = width_ > 0 && height_ > 0;
  wrapN_ = sized && FillsWrap(game, kSideN);
  wrapE_ = sized && FillsWrap(game, kSideE);
  wrapS_ = sized && FillsWrap(game, kSideS);
  wrapW_ = sized && FillsWrap(game, kSideW);
  int ex = x2 - x1, ey = y2 - y1;
  float directionX = 0.0f, directionY = 0.0f;
  TurnAcrossEdge(&ex, &directionX, width_, wrapE_, wrapW_);
  TurnAcrossEdge(&ey, &directionY, height_, wrapS_, wrapN_);
  steps_ = LineSteps(ex, ey, directionX, directionY, &stepX_, &stepY_);
}

bool CMapLine::Step() {
  const bool onMap = StepAxis(&x_, stepX_, width_, wrapW_, wrapE_);
  return StepAxis(&y_, stepY_, height_, wrapN_, wrapS_) && onMap;
}

bool CMapLine::Cell(int* x, int* y) const {
  const bool onMap = RoundToCell(x_, width_, x);
  return RoundToCell(y_, height_, y) && onMap;
}

int CGame::CheckLineOfSight(uint8_t* result, int x1, int y1, int x2, int y2) {
  uint8_t seen = kSightClear;
  CMapLine line(*this, x1, y1, x2, y2);
  // Runs of one tile are the rule: each new tile is looked up once.
  uint16_t lastTile = 0;
  bool lastBlocks = false;
  // Neither end is looked at: only the cells between them can hide one from the other.
  for (int i = 1; i < line.Steps(); ++i) {
    int x = 0, y = 0;
    if (!line.Step() || !line.Cell(&x, &y)) {
      seen = kSightBlocked;
      break;
    }
    const uint16_t tile = GetMapCellTile(x, y);
    if (tile != lastTile) {
      const CTile* shown = tile && ohTileSet ? ohTileSet->GetByID(tile) : nullptr;
      lastTile = tile;
      lastBlocks = shown && shown->view == kViewBlocked;
    }
    if (lastBlocks) {
      seen = kSightBlocked;
      break;
    }
  }
  if (result) *result = seen;
  return 1;
}

int CGame::CheckViewLineOfSight(uint8_t* result, int column1, int row1, int column2, int row2) {
  uint8_t seen = kSightClear;
  const int ec = column2 - column1, er = row2 - row1;
  float stepColumn = 0.0f, stepRow = 0.0f;
  const int steps = LineSteps(ec, er, Sign(ec), Sign(er), &stepColumn, &stepRow);
  float column = float(column1), row = float(row1);
  for (int i = 1; i < steps && ohDisplay; ++i) {
    column += stepColumn;
    row += stepRow;
    const CTile* shown = ohDisplay->GetViewTile(int(column + 0.5f), int(row + 0.5f));
    if (shown && shown->view == kViewBlocked) {
      seen = kSightBlocked;
      break;
    }
  }
  if (result) *result = seen;
  return 1;
}
