// The target cursor over the overhead view, the target it remembers, and the missile drawn
// along a line of cells.
#include "world/combat/Targeting.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "display/MDisplay.h"
#include "display/OLFXMark.h"
#include "display/TileOLFX.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/combat/LineOfSight.h"

namespace {

// Must equal the constant of the same name in LineOfSight.cpp, whose value CheckViewLineOfSight
// writes.
constexpr uint8_t kSightBlocked = 2;
constexpr uint16_t kBlockedSound = 3;
// The wait after each cell drawn: a path of 5 steps wholly in view marks 6 cells and takes about
// 600 ms.
constexpr uint32_t kMissileStepMs = 100;

struct CursorArrow {
  int key;
  const char* word;
  int dx, dy;
};
constexpr CursorArrow kArrows[] = {{vk::Up, "NORTH", 0, -1},
                                   {vk::Down, "SOUTH", 0, 1},
                                   {vk::Left, "WEST", -1, 0},
                                   {vk::Right, "EAST", 1, 0}};

const CursorArrow* FindArrow(int key) {
  for (const CursorArrow& arrow : kArrows)
    if (arrow.key == key) return &arrow;
  return nullptr;
}

// The cursor over the view, its distance and sight counted from the party's view cell.
struct TargetCursor {
  TargetCursor(CGame& owner, CTileOLFX& marks, int column, int row)
      : game(owner), overlay(marks), originX(column), originY(row), x(column), y(row) {
    game.ohDisplay->GetViewSize(&columns, &rows);
    // The border mark turns grey over a frame already edged in white.
    params.reuse = 1;
    params.contrast = 1;
  }

  // Takes 64-bit values so that a far-off start cell is compared as it is, not cut to an int that
  // might land inside the view.
  bool InView(long long column, long long row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }
  int Distance(int column, int row) const {
    return ApproxDistance(std::abs(column - originX), std::abs(row - originY));
  }
  bool InSight(int column, int row) const {
    uint8_t seen = 0;
    game.CheckViewLineOfSight(&seen, originX, originY, column, row);
    return seen != kSightBlocked;
  }
  void MoveTo(int column, int row) {
    x = column;
    y = row;
  }
  int Mark(uint16_t type) { return overlay.Draw(int16_t(x), int16_t(y), type, &params); }

  CGame& game;
  CTileOLFX& overlay;
  CTileOLFXParams params;
  const int originX, originY;
  int columns = 0, rows = 0;
  int x, y;  // the cursor's view cell
};

// The keys until one ends the choice; 0 when a mark cannot be drawn.
int RunCursor(TargetCursor& cursor, int32_t* dx, int32_t* dy, uint8_t* cancelled, int16_t range) {
  // The cursor starts either on a cell already found in range and sight or on the party's own, so
  // Return is accepted before any move.
  bool valid = true;
  for (;;) {
    const int key = GetKey();
    // Tested before the key itself, so quitting ends the choice as a cancel whatever GetKey
    // returned.
    if (IsQuitting()) {
      *cancelled = 1;
      return 1;
    }
    // On a cell out of range or sight Return matches no branch below either, and the loop simply
    // waits for another key.
    if (key == vk::Return && valid) {
      *dx = cursor.x - cursor.originX;
      *dy = cursor.y - cursor.originY;
      *cancelled = 0;
      return 1;
    }
    if (key == vk::Escape) {
      *cancelled = 1;
      return 1;
    }
    const CursorArrow* arrow = FindArrow(key);
    bool moved = false;
    if (key == vk::Space) {
      PrintLine("CENTER");
      cursor.MoveTo(cursor.originX, cursor.originY);
      moved = true;
    } else if (arrow) {
      PrintLine("%s", arrow->word);
      const int column = cursor.x + arrow->dx, row = cursor.y + arrow->dy;
      // At the edge of the view the cursor stays put, and only the message and sound answer the
      // key.
      moved = cursor.InView(column, row);
      if (moved) {
        cursor.MoveTo(column, row);
      } else {
        PrintLine("BLOCKED!");
        cursor.game.PlaySound(kBlockedSound, 0);
      }
    } else {
      continue;
    }
    // Reached after a blocked move as well, so the distance and the prompt are printed again; the
    // mark is redrawn only when the cursor moved.
    const int distance = cursor.Distance(cursor.x, cursor.y);
    const bool seen = cursor.InSight(cursor.x, cursor.y);
    // With a range of 3, a cell at distance 4 gets the diagonals mark and cannot be taken, yet the
    // cursor may pass over it to reach others.
    valid = distance <= range && seen;
    if (seen)
      PrintLine("DIST: %d", distance);
    else
      PrintLine("DIST: %d (BLOCKED)", distance);
    if (moved && !cursor.Mark(valid ? kOLFXBorder : kOLFXBorderDiagonals)) return 0;
    PrintNoNewLine("CMD: ");
  }
}

}  // namespace

int SelectRangedTarget(CGame& game, int32_t* dx, int32_t* dy, uint8_t* cancelled, int16_t range) {
  uint8_t unused = 0;
  // Gives the code below somewhere to write when the caller does not care about cancelling.
  if (!cancelled) cancelled = &unused;
  if (!game.displaysOn) {
    *cancelled = 1;
    return 1;
  }
  if (!dx || !dy) {
    PrintLine("ERROR (SelectRangedTarget): Position required");
    return 0;
  }
  CTileOLFX overlay;
  if (!overlay.Init(game.ohDisplay)) return 0;
  int originX = game.lockViewX, originY = game.lockViewY;
  // While the screen is locked the party's view cell is the stored one, since it need not be the
  // centre of the view.
  if (!game.screenLocking) game.ohDisplay->GetViewCenter(&originX, &originY);
  TargetCursor cursor(game, overlay, originX, originY);

  // The distance of a start cell in the view is shown even when the cursor starts on the party.
  const long long startX = originX + (long long)*dx, startY = originY + (long long)*dy;
  int distance = 0;
  // A start cell in view but too far or hidden leaves the cursor on the party while its own
  // distance is printed; one out of view prints 0.
  if (cursor.InView(startX, startY)) {
    distance = cursor.Distance(int(startX), int(startY));
    if (distance <= range && cursor.InSight(int(startX), int(startY)))
      cursor.MoveTo(int(startX), int(startY));
  }
  int result = cursor.Mark(kOLFXBorder);
  if (result) {
    PrintLine("DIST: %d", distance);
    PrintNoNewLine("CMD: ");
    result = RunCursor(cursor, dx, dy, cancelled, range);
  }
  // Reached on a choice, a cancel and a failed mark alike, so the overlay is restored on each way
  // out after Init succeeds.
  overlay.Restore();
  return result;
}

int CGame::GetRangedTarget(int32_t* x, int32_t* y, uint8_t* cancelled, int16_t range) {
  if (!x || !y || !cancelled) return 0;
  int32_t dx = 0, dy = 0;
  // A negative coordinate means no target is remembered, and the cursor starts on the party. With
  // the party at (10, 10) and (12, 9) remembered, the offset is (2, -1), so the cursor returns to
  // the same map cell after the party has moved.
  if (rangedTargetX >= 0 && rangedTargetY >= 0) {
    dx = rangedTargetX - pcX;
    dy = rangedTargetY - pcY;
  }
  if (!SelectRangedTarget(*this, &dx, &dy, cancelled, range)) return 0;
  // A cancel leaves x, y and the remembered target as they were.
  if (!*cancelled) {
    rangedTargetX = int16_t(pcX + dx);
    rangedTargetY = int16_t(pcY + dy);
    *x = rangedTargetX;
    *y = rangedTargetY;
  }
  return 1;
}

int CGame::ShowMissilePath(int x1, int y1, int x2, int y2, uint16_t colour) {
  if (!displaysOn) return 1;
  // A pending redraw is done first, so the marks are drawn over the current view.
  if (redrawPending && !RedrawAll()) return 0;
  if (!colour) colour = kOLFXCrossColor;  // white without parameters
  // A shot at the shooter's own cell has no path: success, with nothing drawn.
  if (x1 == x2 && y1 == y2) return 1;
  CMapLine line(*this, x1, y1, x2, y2);
  std::unique_ptr<CTileOLFX> overlay;
  int result = 1;
  // Both ends are marked; a cell out of view is passed over without a wait.
  for (int i = 0; i <= line.Steps() && result; ++i) {
    int x = 0, y = 0, column = 0, row = 0;
    line.Cell(&x, &y);
    if (ohDisplay && ohDisplay->MapToView(&column, &row, x, y)) {
      // Made at the first cell in view, so a path wholly out of view needs no overlay. A failed
      // allocation yields null here instead of throwing, and the method returns 0.
      if (!overlay) {
        overlay.reset(new (std::nothrow) CTileOLFX);
        if (!overlay || !overlay->Init(ohDisplay)) return 0;
      }
      result = overlay->Draw(int16_t(column), int16_t(row), colour, nullptr);
      if (result) ASleep(kMissileStepMs);
    }
    // Ends the path where it runs off a map edge that does not wrap; result keeps its value, so
    // this is no failure.
    if (!line.Step()) break;
  }
  // A failed Draw ends the loop instead of returning, so the overlay is restored then too.
  if (overlay) overlay->Restore();
  return result;
}
