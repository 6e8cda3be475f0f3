// The running game's teardown: what a game draws on, freed again.
#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArraySet.h"
#include "framework/Window.h"
#include "shell/GameUI.h"

void CGameUI::FreeGame() {
  // No game can be made yet, so the game timer is all there is to stop.
  KillGameTimer();
}

void CGameUI::FreeFPEngine() {
  fpDisplay.reset();
  fpFrameSet.reset();
  fpTileSet.reset();
}

void CGameUI::FreeViewMap() {
  vmDisplay.reset();
  vmTileSet.reset();
  vmFrameSet.reset();
  vmaTileSet.reset();
  vmaFrameSet.reset();
}

void CGameUI::FreeImageDisplay() { imageDisplay.reset(); }
