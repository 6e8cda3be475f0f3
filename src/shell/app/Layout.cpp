// The layout of a created game: the map display at SCREENPOS (or a share of the room beside and
// below it), the main text display right below the map, the sidebar at the right edge level
// with it, and every other map display centred on the overhead display's area.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/Arithmetic.h"
#include "framework/BArraySet.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/WindowLimits.h"
#include "shell/app/GameUI.h"

namespace {

// The overhead frame size; false without a frame set.
bool FrameSize(const CGameUI& ui, int* width, int* height) {
  int cellSize = 0;
  return ui.ohFrameSet && ui.ohFrameSet->GetDims(width, height, &cellSize);
}

}  // namespace

int CGameUI::TileRationScale() {
  int frameWidth = 0, frameHeight = 0;
  if (!FrameSize(*this, &frameWidth, &frameHeight)) {
    PrintLine("ERROR (TileRationScale): Frameset not created");
    return 0;
  }
  int screenWidth = 0, screenHeight = 0;
  GetScreenSize(&screenWidth, &screenHeight);
  const int a = frameWidth ? RealToInt(float(screenWidth) * scaleRatioX / float(frameWidth)) : 0;
  const int b = frameHeight ? RealToInt(float(screenHeight) * scaleRatioY / float(frameHeight)) : 0;
  if (a && a < b)
    scale = a;
  else if (b)
    scale = b;
  return 1;
}

int CGameUI::SetPosition() {
  int frameWidth = 0, frameHeight = 0;
  if (!FrameSize(*this, &frameWidth, &frameHeight)) return 0;
  int clientWidth = 0, clientHeight = 0;
  if (!GetClientSize(&clientWidth, &clientHeight)) {
    PrintLine("ERROR (SetPosition): Could not get screen size");
    return 0;
  }
  mapPixelWidth = scale * viewColumns * frameWidth;
  mapPixelHeight = scale * viewRows * frameHeight;
  if (mapRelX >= 0) mapX = RealToInt(float(clientWidth - mapPixelWidth) * mapRelX);
  if (mapRelY >= 0) mapY = RealToInt(float(clientHeight - mapPixelHeight) * mapRelY);
  return 1;
}

int CGameUI::TextAutoPosition() {
  int frameWidth = 0, frameHeight = 0;
  if (!FrameSize(*this, &frameWidth, &frameHeight)) {
    PrintLine("ERROR (TextAutoPosition): Frameset not created");
    return 0;
  }
  tdTopBelowMap = mapY + (viewRows * frameHeight + 1) * scale;
  if (tdAutoPosition) {
    tdY = tdTopBelowMap;
    mainText->SetOrigin(tdX, tdY);
  }
  return 1;
}

int CGameUI::TDSBAutoPosition() {
  if (!sbAutoPosition || !sideText) return 1;
  int16_t cellWidth = 0, cellHeight = 0;
  sideText->GetCellSize(&cellWidth, &cellHeight);
  int clientWidth = 0;
  if (!GetClientSize(&clientWidth, nullptr)) {
    PrintLine("ERROR (TDSBAutoPosition): Could not get screen size");
    return 0;
  }
  sbLeft = clientWidth - sbColumns * cellWidth;
  sbX = sbLeft;
  sbY = tdTopBelowMap;
  sideText->SetOrigin(sbX, sbY);
  return 1;
}

void CGameUI::PlaceTextDisplays() {
  if (tdAutoPosition) mainText->BlankWindow();
  TextAutoPosition();
  TDSBAutoPosition();
  if (!tdAutoPosition) return;
  int16_t cellWidth = 0, cellHeight = 0;
  if (sideText) sideText->GetCellSize(&cellWidth, &cellHeight);
  // With SBNOAUTO the edge is never computed, so the limit is negative and the display, which
  // refuses it, keeps its size; without a sidebar the limit is the edge alone (0: none).
  tdWidthLimit = sbLeft - cellWidth;
  mainText->AutoTextSize(tdWidthLimit, 0);
  mainText->FitPauseLines();
  mainText->Redraw();
}

std::string CGameUI::PlaceTooFarOut(const char* display, int x, int y) {
  if (plat::WithinPlaces(x, y)) return "";
  char line[128];
  std::snprintf(line, sizeof line, "ERROR: %s at %d, %d is too far outside the window", display, x,
                y);
  return line;
}

int CGameUI::GetDisplayPosition(int* x, int* y, int width, int height) const {
  if (!mapPixelWidth || !mapPixelHeight) {
    PrintLine("ERROR (GetDisplayPosition): MD size not set");
    return 0;
  }
  *x = std::max(0, mapX + (mapPixelWidth - width) / 2);
  *y = std::max(0, mapY + (mapPixelHeight - height) / 2);
  return 1;
}
