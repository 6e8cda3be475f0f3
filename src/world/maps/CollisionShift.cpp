/*
 * Moves an arrival position to a neighbouring cell by walking a fixed list of steps, each turned
 * by the two direction vectors of the pattern. BorderCollisionShift first converts the pattern for
 * the side crossed, then leaves the search to CollisionShift. The starting cell itself is not
 * tested, so a call moves the position whenever a neighbour is free.
 */
#include "world/maps/CollisionShift.h"

#include "framework/Print.h"
#include "world/Game.h"

namespace {

struct Offset {
  int dx, dy;
};

constexpr uint8_t kLastPattern = 8;
constexpr uint8_t kSideDown = 5;

// The forward and side direction of patterns 1-8.
constexpr Offset kForward[kLastPattern] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0},
                                           {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr Offset kSide[kLastPattern] = {{1, 0},  {0, 1},  {-1, 0}, {0, -1},
                                        {-1, 0}, {0, -1}, {1, 0},  {0, 1}};

// The neighbours in the order they are tried, as multiples of F and S: back first, then to
// either side, the back corners, ahead and the front corners.
constexpr struct {
  int f, s;
} kOrder[] = {{-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}};

}  // namespace

int CollisionShift(CGame& game, int16_t* x, int16_t* y, uint8_t pattern) {
  if (pattern > kLastPattern) {
    PrintLine("ERROR (CollisionShift): Invalid type %d", pattern);
    return 0;
  }
  if (!x || !y) {
    PrintLine("ERROR (CollisionShift): Position parameters are required");
    return 0;
  }
  if (!pattern) return 1;
  const Offset forward = kForward[pattern - 1], side = kSide[pattern - 1];
  const uint16_t moveClass = game.GetActiveMoveClass();
  for (const auto& step : kOrder) {
    // Pattern 2 has forward (1,0) and side (0,1): from (5,5) the first step {-1,0} tries (4,5),
    // the second {0,-1} tries (5,4).
    const int nx = *x + step.f * forward.dx + step.s * side.dx;
    const int ny = *y + step.f * forward.dy + step.s * side.dy;
    // Cells off the map are skipped before IsCellBlocked is asked about them.
    if (nx < 0 || ny < 0 || nx >= game.mapWidth || ny >= game.mapHeight) continue;
    if (!game.IsCellBlocked(moveClass, nx, ny)) {
      *x = int16_t(nx);
      *y = int16_t(ny);
      return 1;
    }
  }
  return 1;
}

int BorderCollisionShift(CGame& game, int16_t* x, int16_t* y, uint8_t pattern, uint8_t side) {
  if (side > kSideDown) {
    PrintLine("ERROR (BorderCollisionShift): Invalid border %d", side);
    return 0;
  }
  if (pattern > kLastPattern) {
    PrintLine("ERROR (BorderCollisionShift): Invalid type %d", pattern);
    return 0;
  }
  if (side > 3 || !pattern) return 1;
  // Patterns 1-4 and 5-8 each turn within their own group: pattern 4 at side 1 becomes 1, and
  // pattern 7 at side 3 becomes 6.
  const uint8_t turned = pattern <= 4 ? (pattern + side - 1) % 4 + 1 : (pattern + side - 5) % 4 + 5;
  return CollisionShift(game, x, y, turned);
}
