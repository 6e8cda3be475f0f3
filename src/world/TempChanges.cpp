// The temporary changes that scripts make to frames, tiles, sounds and definitions, undone when
// the map changes.
#include "framework/Print.h"
#include "world/Game.h"

int CGame::CheckProcessTCRevList() {
  if (mapFlags & kMapFlagKeepTempChanges) {
    mapFlags &= uint8_t(~kMapFlagKeepTempChanges);
    return 1;
  }
  return CGProcessTCRevList();
}

int CGame::CGProcessTCRevList() {
  if (!tcRevList) return 1;  // nothing recorded
  PrintLine("ERROR (CGProcessTCRevList): not built yet");
  return 0;
}
