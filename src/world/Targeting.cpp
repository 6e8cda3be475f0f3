// Targeting and line of sight: the screen lock of the overhead view.
#include "world/Game.h"

void CGame::UnlockScreen() {
  screenLocking = 0;
  lockedDraw = 0;
}
