// The starts of a zoom battle that the scripts and the cheat console call with files and
// options of their own, and what the battle's end hands back to the parent map.
#pragma once

#include <cstdint>
#include <memory>

#include "data/maps/MapObjects.h"

class CDynMapBuilder;
class CGame;

// What a script may change about a start: noRedraw leaves the map for the script to draw;
// enemyTerrain, when not 0, stands for the terrain under the enemy.
struct ZMOptions {
  uint8_t noRedraw = 0;
  uint16_t enemyTerrain = 0;
};

enum class ZMStartOutcome { kStarted, kFailed, kVehicleFailed };
// The zoom map of zoommapdef<file>.dat that matches the encounter with the creature
// definition edef (0: none) of type etype at x, y, mode 1 when the party attacked. A start
// that fails prints so, the party back where it stood (ZoomStart.cpp).
ZMStartOutcome StartStaticZoomMap(CGame& game, int x, int y, uint16_t edef, uint8_t etype,
                                  int mode, int file, const ZMOptions* options);
// As StartStaticZoomMap, for the callers that go on after a failed start: 1, or 0 only when the
// vehicle aboard could not be left.
int DoStaticZoomMap(CGame& game, int x, int y, uint16_t edef, uint8_t etype, int mode, int file,
                    const ZMOptions* options);
// The arena built from the first-person map around x, y, the party entering at its side and
// the enemies at theirs (0 ahead, 1 right, 2 behind, 3 left); 1, or 0 after the failure is
// printed, the party back where it stood.
int DoDynamicZoomMap(CGame& game, int x, int y, uint16_t edef, int partySide, int enemySide,
                     const ZMOptions* options);
// A blocked side of the arena turned to the first open one: mode 0 the sides next to it, then
// the opposite one; mode 1 those away from the other side. Stays when all are blocked; 0 for
// a missing argument.
int DynamicZMAdjustPos(int* side, const CDynMapBuilder* builder, int other, int mode);
// The zoom map's items onto the party's cell of the parent map, unless items may not lie
// there; whatever does not move is lost. Always 1 (ZoomVictory.cpp).
int TransferItemList(CGame& game, std::unique_ptr<CItemObjList> list);
// The facing the first-person view had as the battle began, given back as it ends
// (ZoomExit.cpp).
void RestoreZoomFacing(CGame& game);
// A battle the game ended in (a death, a win) left as its end would leave it: the party back at
// the cell where it began, rejoined, the battle's temporary changes undone, so that what the
// ended game saves is a game on the map. 1 also when no battle runs; 0 when the way back fails
// (ZoomExit.cpp).
int LeaveEndedZoomBattle(CGame& game);
// The end of a return from the zoom map: the party's figure at its cell, the parent map's start
// script, the redraw and the darkness told.
void ArriveFromZoomMap(CGame& game);
