// The way back from a zoom map, after a victory, a retreat or a script's ExitZM, and from a
// battle the game ended in: the parent map again at the cell where the battle began.
#include "data/maps/MapGameData.h"
#include "world/Game.h"
#include "world/party/Party.h"
#include "world/zoom/ZoomMaps.h"

int CGame::ExitZoomMap() {
  const uint8_t kept = facing;
  if (splitSlot) ReturnOffMapMembers(party);
  if (party) ClearPartyDelays(party);
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  GetExitPoint(&map, &x, &y);
  if (!map) return 0;
  PopExitPoint();
  securityCheckPending = 0;
  if (!LoadMap(map)) return 0;
  pcX = x;
  pcY = y;
  facing = kept;
  if (!MoveDisplay(pcX, pcY)) return 0;
  redrawPending = 1;
  if (zmVehicle && !BoardVehicle(&zmVehicle)) return 0;
  mapFlags |= kMapFlagCreaturesFirstTurn;
  if (curMapData && (curMapData->flags & kMapDoTriggers)) arrivalKind = arrival::BORDER;
  delayTurns = 0;
  fastTurns = 0;
  // However the battle was left, the parent map holds none.
  zoomProvoked = 0;
  return 1;
}

void RestoreZoomFacing(CGame& game) {
  if (game.zoomFacing == 255) return;
  game.facing = game.zoomFacing;
  game.zoomFacing = 255;
}

int LeaveEndedZoomBattle(CGame& game) {
  if (!game.zoomProvoked) return 1;
  RestoreZoomFacing(game);
  // Nobody is left to take the turn back from the battle's split: it just ends.
  if (game.splitSlot && !CountPartyMembers(game.party, 0)) game.splitSlot = game.preSplitSlot = 0;
  game.mapFlags |= kMapFlagKeepTempChanges;
  if (!game.ExitZoomMap()) return 0;
  game.CGProcessTCRevList();
  return game.RedrawAll();
}
