// The running game's set-up and teardown: the game timer, the overhead sets and display, the
// sidebar and the text layout, the game object, the first-person display, the view map, the
// picture pane and the keymap lists; and all of it freed again.
#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "commands/CommandFamilies.h"
#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/TileSetFile.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArraySet.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/WindowLimits.h"
#include "shell/app/GameUI.h"
#include "shell/app/Keymap.h"
#include "world/Game.h"

namespace {

// The view map shows this many cells each way; the picture pane is centred as if this size.
constexpr int kViewMapCells = 64;
constexpr int kPictureWidth = 258, kPictureHeight = 128;

int FailInitGame(CGameUI& ui) {
  PrintLine("ERROR: Failed to initialize game");
  ui.FreeGame();
  PressAnyKey();
  SwitchTextDisplay(ui.fullText.get());
  return 0;
}

int CreateOverheadDisplay(CGameUI& ui) {
  // The display would keep a size of its own for a count below 1, and the layout, reckoned
  // from SCREENSIZE, would not fit it.
  if (ui.viewColumns < 1 || ui.viewRows < 1) return 0;
  ui.ohDisplay.reset(new (std::nothrow) CMDisplay);
  CMDisplay* display = ui.ohDisplay.get();
  return display && display->SetView(ui.mapX, ui.mapY, ui.viewColumns, ui.viewRows, ui.scale) &&
         display->SetSets(ui.ohTileSet.get(), ui.ohFrameSet.get()) &&
         (!ui.fsbDraw || display->SetFSBMode(1)) && display->SetAnimDivisor(ui.ohAnimDivisor);
}

// Pixel sums of a display beyond what a screen holds would pass the range of int.
bool MapFitsAScreen(const CGameUI& ui) {
  for (int scale : {ui.scale, ui.fpScale, ui.vmScale})
    if (scale > plat::kMaxWindowSide) {
      PrintLine("ERROR: Display scale %d is beyond the screen", scale);
      return false;
    }
  int frameWidth = 0, frameHeight = 0, cellSize = 0;
  ui.ohFrameSet->GetDims(&frameWidth, &frameHeight, &cellSize);
  const int64_t width = int64_t(ui.scale) * ui.viewColumns * frameWidth;
  const int64_t height = int64_t(ui.scale) * ui.viewRows * frameHeight;
  if (plat::WithinWindowSides(width, height)) return true;
  PrintLine("ERROR: Map display of %lld x %lld pixels is beyond the screen", (long long)width,
            (long long)height);
  return false;
}

// False, with its line, for a display placed too far outside the window.
bool PlacedNearTheWindow(const char* display, int x, int y) {
  const std::string tooFar = CGameUI::PlaceTooFarOut(display, x, y);
  if (!tooFar.empty()) PrintStringLine(tooFar.c_str());
  return tooFar.empty();
}

int FPEngineFailed(CGameUI& ui) {
  PrintLine("ERROR: Could not create FP engine");
  ui.FreeFPEngine();
  return 0;
}

int ViewMapFailed(CGameUI& ui) {
  ui.FreeViewMap();
  return 0;
}

}  // namespace

int CGameUI::InitGame() {
  SwitchTextDisplay(mainText.get());
  mainText->Clear();
  if (game) return 1;
  PrintNoNewLine("Initializing game ... ");
  if (!SetGameTimer(timerPeriod)) {
    PrintLine("ERROR: Failed to set game timer");
    return FailInitGame(*this);
  }
  if (!LoadFSTS(&ohTileSet, &ohFrameSet, scenarioID, nullptr)) {
    PrintLine("ERROR: Could not load %s", ScenarioTileSetPath(scenarioID, nullptr).c_str());
    PrintLine("ERROR: Failed to create frame set and/or tile set");
    return FailInitGame(*this);
  }
  TileRationScale();
  if (!MapFitsAScreen(*this)) return FailInitGame(*this);
  SetPosition();
  // The main text display's place may come from another scenario's main.cfg since start-up.
  if (!PlacedNearTheWindow("Map display", mapX, mapY) ||
      !PlacedNearTheWindow("Main text display", tdX, tdY))
    return FailInitGame(*this);
  if (!fpScale) fpScale = scale;
  if (!vmScale) vmScale = scale;
  if (!CreateOverheadDisplay(*this)) return FailInitGame(*this);
  if (!CreateSidebar()) PrintLine("ERROR: Failed to create text sidebar");
  PlaceTextDisplays();
  game.reset(new (std::nothrow) CGame);
  // The commands first: the set-up may already run script commands of a plug-in.
  if (!game || !RegisterScriptCommands(*game) ||
      !game->Init(uiControl.get(), ohDisplay.get(), scenarioID))
    return FailInitGame(*this);
  game->SetTextDisplays(mainText.get(), fullText.get(), sideText.get());
  // A scenario without a first-person display, a view map or a picture pane still plays.
  CreateFPEngine();
  CreateViewMap();
  CreateImageDisplay();
  if (!LoadKMLists(scenarioID, &unusedKeys, &overrideKeys)) return FailInitGame(*this);
  // The load and save prompts offer the name last saved under.
  if (loadName) {
    game->SetLoadName(loadName.get());
    game->SetSaveName(loadName.get());
  }
  PrintLine("Done");
  // What start-up said is no longer the news once a game was made.
  startLines.clear();
  return 1;
}

void CGameUI::FreeGame() {
  KillGameTimer();
  game.reset();
  sideText.reset();
  ohDisplay.reset();
  ohTileSet.reset();
  ohFrameSet.reset();
  FreeFPEngine();
  FreeViewMap();
  unusedKeys.reset();
  overrideKeys.reset();
  // The next game shows its map again.
  if (textOnly) {
    textOnly = 0;
    PlaceMainText(tdX, tdY);
  }
  displaysOn = 1;
}

int CGameUI::StartGame() {
  if (game && game->StartPlay()) return 1;
  PrintLine("ERROR: Failed to start game");
  return 0;
}

int CGameUI::CreateSidebar() {
  // Placed automatically, it never stands where SBPOS says.
  if (!sbAutoPosition && !PlacedNearTheWindow("Sidebar", sbX, sbY)) return 0;
  sideText.reset(new (std::nothrow) TextDisplay);
  if (!SetupTextDisplay(sideText.get(), sbX, sbY, sbColumns, sbRows, sbRows) ||
      !SetTextDisplayFont(sideText.get(), sbFontSize) || !sideText->AllocAttributes()) {
    sideText.reset();
    return 0;
  }
  return 1;
}

namespace {

// A view larger than the window could never be seen whole, and its image would take memory by
// the gigabyte.
void BoundViewToWindow(CGameUI& ui) {
  int width = 0, height = 0;
  ui.fpDisplay->GetSize(&width, &height);
  const int scale = std::max(1, ui.fpScale);
  const int most[] = {std::max(1, ui.windowWidth / scale), std::max(1, ui.windowHeight / scale)};
  if (width <= most[0] && height <= most[1]) return;
  PrintLine("WARNING (CreateFPEngine): View of %d x %d bounded to the window", width, height);
  ui.fpDisplay->SetSize(std::min(width, most[0]), std::min(height, most[1]));
}

}  // namespace

int CGameUI::CreateFPEngine() {
  if (!LoadVSets(&fpTileSet, &fpFrameSet, scenarioID)) return 0;
  fpDisplay.reset(new (std::nothrow) CMVDisplay);
  if (!fpDisplay) return FPEngineFailed(*this);
  LoadCVMDisplayConfig(fpDisplay.get(), scenarioID);
  BoundViewToWindow(*this);
  fpDisplay->GetSize(&fpImageWidth, &fpImageHeight);
  int x = mapX, y = mapY;
  GetDisplayPosition(&x, &y, fpScale * fpImageWidth, fpScale * fpImageHeight);
  if (!fpDisplay->Init(x, y, fpScale) || !fpDisplay->SetSets(fpTileSet.get(), fpFrameSet.get()) ||
      !fpDisplay->SetAnimDivisor(fpAnimDivisor))
    return FPEngineFailed(*this);
  game->SetFPDisplay(fpDisplay.get());
  return 1;
}

int CGameUI::CreateViewMap() {
  if (!LoadFSTS(&vmTileSet, &vmFrameSet, scenarioID, "VM")) return ViewMapFailed(*this);
  int width = 0, height = 0, cellSize = 0;
  vmFrameSet->GetDims(&width, &height, &cellSize);
  const int64_t side = int64_t(vmScale) * kViewMapCells * std::max(width, height);
  if (side > plat::kMaxWindowSide) {
    PrintLine("ERROR: View map of %lld pixels a side is beyond the screen", (long long)side);
    return ViewMapFailed(*this);
  }
  int x = mapX, y = mapY;
  GetDisplayPosition(&x, &y, vmScale * width * kViewMapCells, vmScale * height * kViewMapCells);
  vmDisplay.reset(new (std::nothrow) CMDisplay);
  if (!vmDisplay || !vmDisplay->SetView(x, y, kViewMapCells, kViewMapCells, vmScale) ||
      !vmDisplay->SetSets(vmTileSet.get(), vmFrameSet.get()) || !vmDisplay->SetFSBMode(1) ||
      !vmDisplay->SetAnimDivisor(vmAnimDivisor))
    return ViewMapFailed(*this);
  // The other layout, for first-person maps, is optional: its frames are read only when its
  // tiles were.
  if (LoadTS(&vmaTileSet, scenarioID, "VMA")) LoadFS(&vmaFrameSet, scenarioID, "VMA");
  game->SetViewMapDisplay(vmDisplay.get(), vmaTileSet.get());
  if (!vmaFrameSet) return 1;
  int altWidth = 0, altHeight = 0;
  vmaFrameSet->GetDims(&altWidth, &altHeight, &cellSize);
  if (altWidth <= 0 || altHeight <= 0) return 1;
  const int columns = kViewMapCells * width / altWidth, rows = kViewMapCells * height / altHeight;
  int altX = mapX, altY = mapY;
  GetDisplayPosition(&altX, &altY, columns * vmScale * altWidth, rows * vmScale * altHeight);
  game->SetViewMapAlt(vmaFrameSet.get(), int16_t(altX), int16_t(altY), int16_t(columns),
                      int16_t(rows));
  return 1;
}

int CGameUI::CreateImageDisplay() {
  FreeImageDisplay();
  int x = mapX, y = mapY;
  GetDisplayPosition(&x, &y, kPictureWidth * scale, kPictureHeight * scale);
  imageDisplay.reset(new (std::nothrow) CImageDisplay);
  if (!imageDisplay || !imageDisplay->Init(x, y, scale)) {
    FreeImageDisplay();
    return 0;
  }
  if (game) game->SetImageDisplay(imageDisplay.get());
  return 1;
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
