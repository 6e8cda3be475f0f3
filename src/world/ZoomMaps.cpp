// Zoom maps: the tactical map of a fight and the way back from it.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::ZoomRetreat(int) {
  PrintLine("ERROR (ZoomRetreat): not built yet");
  return 0;
}

int CGame::StartZoomBattle(int, int, CCreatureObj*, int) {
  PrintLine("ERROR (StartZoomBattle): not built yet");
  return 0;
}

int ZoomAttackResult(CGame& game, int) {
  if (!game.zoomProvoked || game.killCount < game.zoomProvoked) return 2;
  PrintLine("ERROR (ZoomAttackResult): not built yet");
  return 0;
}
