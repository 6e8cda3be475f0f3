// A creature's step onto a cell and the movement rules that choose the cells it tries; the
// wandering of a creature around its home.
#include "world/creatures/CreatureMoves.h"

#include <algorithm>
#include <cstdlib>

#include "data/maps/QMap.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// The headings NPCMoveAI4 keeps in aiDir, counted from 1 in the order of its offset table; 0 there
// means that no detour is remembered.
constexpr uint8_t kDirNorth = 1, kDirEast = 2, kDirSouth = 3, kDirWest = 4;
// MoveAI6 keeps the axis to try first in the same aiDir, so 1 and 2 mean something else there than
// the headings above.
constexpr uint8_t kYFirst = 1, kXFirst = 2;

// The step off the map through the first side it leaves (west, east, north, south): 2 goes on
// at the wrapped x, y; 1 counted as moved; 0 blocked.
int CrossBorder(CGame& game, CCreatureObj& creature, int* x, int* y) {
  // Sides count clockwise: 0 north, 1 east, 2 south, 3 west. The x tests come first, so a step off
  // a corner is judged by the west or east border.
  int side = -1;
  if (*x < 0)
    side = 3;
  else if (*x >= game.mapWidth)
    side = 1;
  else if (*y < 0)
    side = 0;
  else if (*y >= game.mapHeight)
    side = 2;
  if (side < 0) return 2;
  const CMapBorder* border = game.GetSideBorder(side);
  if (!border) return 0;
  if (border->linkType == kBorderWrap) {
    if (*x < 0) *x = game.mapWidth - 1;
    if (*x >= game.mapWidth) *x = 0;
    if (*y < 0) *y = game.mapHeight - 1;
    if (*y >= game.mapHeight) *y = 0;
    return 2;
  }
  // At a closed edge only a creature in RETREAT gets past this. The 1 below stops the movement
  // rules from trying further cells, though its position and delay stay as they were.
  if (creature.aiState != aistate::RETREAT) return 0;
  if (game.AIRETREATTYPE == 1) creature.aiState = aistate::LEAVING;
  return 1;
}

// Whether the creature may enter the cell; the terrain of an object there goes to objectTerrain.
bool MayEnter(CGame& game, const CCreatureObj& creature, int x, int y, bool* ontoPC,
              uint16_t* objectTerrain) {
  const uint16_t moveClass = creature.def->moveClass;
  if (creature.def->moveFlags & kMoveEffect) {
    // Terrain is asked first because the collision test destroys a vehicle on the cell: one
    // standing where the effect cannot go is left alone.
    if (game.IsMapCellBlocked(x, y, moveClass) || game.QMapCollisionMoveEffect(x, y)) return false;
    *ontoPC = x == game.pcX && y == game.pcY;
    return true;
  }
  uint8_t empty = 0;
  if (game.IsCellObjectBlocking(&empty, x, y, moveClass, true, objectTerrain)) return false;
  if (game.IsTriggerBlocking(x, y, moveClass)) return false;
  // The map's own terrain counts only when the object test has set empty; otherwise that test has
  // already decided for the cell.
  if (empty && game.IsMapCellBlocked(x, y, moveClass)) return false;
  if (x == game.pcX && y == game.pcY) return false;
  return !(game.splitSlot && game.IsPartyMemberAt(x, y));
}

// The creature's node and overlay tile from its cell to the new one.
void MoveOnGrid(CGame& game, CCreatureObj& creature, int x, int y) {
  const int oldX = creature.x, oldY = creature.y;
  int depth = 0;
  // The node taken off the old cell is the one pushed onto the new; without a grid it is 0 and
  // nothing is pushed.
  const uint16_t node =
      game.qmap ? game.qmap->RemoveObjectAt(&depth, oldX, oldY, kObjectCreature, creature.id, false)
                : 0;
  const bool shown = !(creature.stateFlags & kStateNoVisibleTile);
  creature.x = int16_t(x);
  creature.y = int16_t(y);
  if (node) game.qmap->PushNode(x, y, node);
  if (shown) {
    game.SetOverlayTile(x, y, game.GetVisibleTile(creature.def->tile, creature.def->vtile));
    game.UpdateCellOverlay(oldX, oldY);
  }
  game.redrawPending = 1;
}

// The larger of the two values counts, not their sum: ground 2 and object 5 slow the creature by
// 5. Without terrain data nothing slows it.
int Slowdown(CGame& game, const CCreatureObj& creature, int x, int y, uint16_t objectTerrain) {
  if (!game.terrainInfo) return 0;
  const uint16_t moveClass = creature.def->moveClass;
  const int ground = GetTerrainGroupValue(game.terrainInfo.get(), moveClass,
                                          game.GetTileTerrain(game.GetMapCellTile(x, y)));
  if (!objectTerrain) return ground;
  return std::max(ground,
                  int(GetTerrainGroupValue(game.terrainInfo.get(), moveClass, objectTerrain)));
}

// Gives 1 even when the script is undefined or fails, since the effect has already moved onto the
// character's cell by then.
int RunMoveEffectScript(CGame& game, const CCreatureObj& creature) {
  game.RedrawAll();
  const uint16_t script = creature.def->triggerScript;
  if (!script)
    PrintLine("ERROR (NPCMove): Move effect undefined script");
  else if (!RunScriptByID(game, script, stype::NONE))
    PrintLine("ERROR (NPCMove): Failed to run move effect script %d", script);
  return 1;
}

// A step to the cell by its offset from the creature: 1 when it moved.
int Step(CGame& game, CCreatureObj* creature, int dx, int dy) {
  return NPCMove(game, creature, creature->x + dx, creature->y + dy);
}

int Diagonal(CGame& game, CCreatureObj* creature, int dx, int dy) {
  return game.aiDiagonal && Step(game, creature, dx, dy);
}

// Sidestep 0 goes north or west, sidestep 1 south or east, across the longer axis.
int Sidestep(CGame& game, CCreatureObj* creature, int which, int adx, int ady) {
  const int d = which ? 1 : -1;
  // With adx 5 and ady 2 the sidestep is north or south; equal distances, such as 3 and 3, go west
  // or east.
  return adx > ady ? Step(game, creature, 0, d) : Step(game, creature, d, 0);
}

// Whether the cell (on the map) has terrain that keeps the creature out.
bool TerrainStops(CGame& game, const CCreatureObj& creature, int x, int y) {
  if (x < 0 || y < 0 || x >= game.mapWidth || y >= game.mapHeight) return false;
  return game.IsMapCellBlocked(x, y, creature.def->moveClass) != 0;
}

// Tries the diagonal if allowed, both axes, then both sidesteps, and stops at the first that
// moves. A remembered axis is spent once the axes are tried; without one, chance picks the order.
int MoveAI6(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady,
            bool terrainStopsSidesteps) {
  const int cx = creature->x, cy = creature->y;
  bool terrainBlocked = false;
  auto attempt = [&](int sx, int sy) {
    if (Step(game, creature, sx, sy)) return true;
    terrainBlocked = terrainBlocked || TerrainStops(game, *creature, cx + sx, cy + sy);
    return false;
  };
  if (game.aiDiagonal && attempt(dx, dy)) return 2;
  int b = 0;
  if (creature->aiDir) {
    b = creature->aiDir == kYFirst;
    creature->aiDir = 0;
  } else {
    b = RandomInt(0, 1);
  }
  if (b ? attempt(0, dy) : attempt(dx, 0)) return 2;
  if (b ? attempt(dx, 0) : attempt(0, dy)) return 2;
  if (terrainStopsSidesteps && terrainBlocked) return 1;
  const int side = RandomInt(0, 1);
  if (Sidestep(game, creature, side, adx, ady) || Sidestep(game, creature, !side, adx, ady)) {
    // After a step across the longer axis, the axis tries of the next turn begin along the longer
    // one. With adx 5, ady 2 and dy -1, a sidestep south could otherwise be undone at once by the
    // step north.
    creature->aiDir = adx > ady ? kXFirst : kYFirst;
    return 2;
  }
  return 1;
}

}  // namespace

int NPCMove(CGame& game, CCreatureObj* creature, int x, int y) {
  if (!creature || !creature->def) return 0;
  // Taken before CrossBorder rewrites x and y: a step west from column 0 that wraps to column 39
  // must still meet the wind as a step west.
  const int dx = x - creature->x, dy = y - creature->y;
  if (!dx && !dy) return 0;
  int windDelay = 0;
  const uint8_t wind = creature->def->wind;
  if (game.windDir && wind) {
    const uint8_t direction = game.GetStepDirection(dx, dy);
    if (game.IsWindBlocked(wind, direction)) return 0;
    windDelay = game.GetWindSlowdown(wind, direction);
  }
  const int crossed = CrossBorder(game, *creature, &x, &y);
  if (crossed != 2) return crossed;
  bool ontoPC = false;
  uint16_t objectTerrain = 0;
  if (!MayEnter(game, *creature, x, y, &ontoPC, &objectTerrain)) return 0;
  MoveOnGrid(game, *creature, x, y);
  // Adds to the delay still running. With 250 left, wind 3 and ground 10, the sum 263 is kept as
  // 255; cut to a byte it would be 7.
  const int delay = creature->delay + windDelay + Slowdown(game, *creature, x, y, objectTerrain);
  // A byte: a long slow-down must not wrap round to a short one.
  creature->delay = uint8_t(std::min(delay, 255));
  if (ontoPC) return RunMoveEffectScript(game, *creature);
  return 1;
}

// Works in falling order of preference: toward the target, along the remembered detour or a random
// sidestep, one more sidestep, and last a step back.
int NPCMoveAI4(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady) {
  auto straight = [&](bool yStep) {
    // A straight step against the remembered detour is refused: a creature going north round an
    // obstacle would otherwise step south again and shuttle between two cells.
    const uint8_t dir = creature->aiDir;
    if (yStep)
      return !((dir == kDirNorth && dy > 0) || (dir == kDirSouth && dy < 0)) &&
             Step(game, creature, 0, dy);
    return !((dir == kDirEast && dx < 0) || (dir == kDirWest && dx > 0)) &&
           Step(game, creature, dx, 0);
  };
  const int b = RandomInt(0, 1);
  if (Diagonal(game, creature, dx, dy) || straight(b) || straight(!b)) {
    creature->aiDir = 0;
    return 2;
  }
  // A detour: the remembered one, else a sidestep that is then remembered.
  auto detour = [&](int which) {
    if (!Sidestep(game, creature, which, adx, ady)) return false;
    if (which)
      creature->aiDir = adx > ady ? kDirSouth : kDirEast;
    else
      creature->aiDir = adx > ady ? kDirNorth : kDirWest;
    return true;
  };
  int side = -1;
  if (creature->aiDir) {
    static constexpr int kOffsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    if (creature->aiDir > kDirWest) {
      PrintLine("ERROR (NPCMoveAI4): Invalid alt dir %d", creature->aiDir);
      return 0;
    }
    const int* offset = kOffsets[creature->aiDir - 1];
    // While this succeeds aiDir stays set, so the creature keeps its heading turn after turn until
    // a step toward the target works.
    if (Step(game, creature, offset[0], offset[1])) return 2;
    creature->aiDir = 0;
  } else {
    side = RandomInt(0, 1);
    if (detour(side)) return 2;
  }
  if (side < 0) side = RandomInt(0, 1);
  if (detour(!side)) return 2;
  // Backs off along the longer axis. aiDir is 0 by now, so nothing is remembered of this step.
  const int back = adx > ady ? Step(game, creature, -dx, 0) : Step(game, creature, 0, -dy);
  return back ? 2 : 1;
}

int NPCMoveAI5(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady) {
  // An ally finds its own way round what stops it.
  const bool ally = creature->attackTargets & kAttacksPCEnemies;
  // Creatures that are not allies give up for the turn once terrain has refused a step; stopped by
  // something else, they may still sidestep.
  return MoveAI6(game, creature, dx, dy, adx, ady, !ally);
}

int NPCMoveAI6(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady) {
  return MoveAI6(game, creature, dx, dy, adx, ady, false);
}

int NPCMoveByRule(CGame& game, CCreatureObj* creature, int dx, int dy, int adx, int ady) {
  switch (game.aiMoveType) {
    case 4:
      return NPCMoveAI4(game, creature, dx, dy, adx, ady);
    case 5:
      return NPCMoveAI5(game, creature, dx, dy, adx, ady);
    case 6:
      return NPCMoveAI6(game, creature, dx, dy, adx, ady);
  }
  if (Diagonal(game, creature, dx, dy)) return 2;
  // Types 2 and 3 draw the axis order, the other types that get here try x first, and 3 alone goes
  // on to sidesteps.
  const bool yFirst = (game.aiMoveType == 2 || game.aiMoveType == 3) && RandomInt(0, 1);
  if (yFirst ? Step(game, creature, 0, dy) || Step(game, creature, dx, 0)
             : Step(game, creature, dx, 0) || Step(game, creature, 0, dy))
    return 2;
  if (game.aiMoveType != 3) return 1;
  const int side = RandomInt(0, 1);
  return Sidestep(game, creature, side, adx, ady) || Sidestep(game, creature, !side, adx, ady) ? 2
                                                                                               : 1;
}

// Gives 2 whether or not a step was made. A radius of 0 leaves the wandering unbounded.
int CGame::NPCWander(CCreatureObj* creature) {
  const int radius = creature->aiDist ? creature->aiDist
                     : creature->npc  ? creature->npc->anchorDistance
                                      : 0;
  // Only draws of 1 to 4 walk. With AINOWANDERFREQ 4 the draw runs from 1 to 8, so the creature
  // stays put about half the time.
  const int d = RandomInt(1, AINOWANDERFREQ + 4);
  if (d >= 5) return 2;
  static constexpr int kOffsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    // The drawn direction comes first and the others follow clockwise: a draw of 3 tries south,
    // west, north, east.
    const int* offset = kOffsets[(d - 1 + i) % 4];
    const int x = creature->x + offset[0], y = creature->y + offset[1];
    // Each axis is measured alone, so the home range is a square: radius 3 round column 10 allows
    // columns 7 to 13.
    if (radius &&
        (std::abs(x - creature->anchorX) > radius || std::abs(y - creature->anchorY) > radius))
      continue;
    if (NPCMove(*this, creature, x, y)) break;
  }
  return 2;
}

// Looks at the top node alone: 1 stops the effect, 0 lets it on. A vehicle is destroyed on the way
// and so gives 0.
int CGame::QMapCollisionMoveEffect(int x, int y) {
  const CQNode* top = qmap ? qmap->GetTopNode(x, y, 0) : nullptr;
  if (!top) return 0;
  if (top->kind < kObjectCreature || top->kind > kObjectItem) {
    PrintLine("ERROR (QMapCollisionMoveEffect): Invalid object type %d", top->kind);
    return 0;
  }
  if (top->kind != kObjectVehicle) return 1;
  CVehicleObj* vehicle = GetNodeVehicle(top);
  if (!vehicle) {
    PrintLine("ERROR (QMapCollisionMoveEffect): Could not get vehicle object at %d %d", x, y);
    return 0;
  }
  hitSound = 7;
  DoAttackFXAt(x, y);
  PrintLine("%s has been destroyed!", vehicle->GetName());
  const int slot = vehicle->id;
  // Freed only if the list holds this very object under its id and its node came off the cell; the
  // slot is emptied first so that the list never points at freed memory.
  if (AtPosition(vehicles.get(), slot) == vehicle && PopCellObject(x, y)) {
    vehicles->Set(slot, nullptr);
    delete vehicle;
  }
  return 0;
}
