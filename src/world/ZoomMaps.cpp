// Zoom maps: the tactical map of a fight and the way back from it.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::ZoomRetreat(int) {
  PrintLine("ERROR (ZoomRetreat): not built yet");
  return 0;
}
