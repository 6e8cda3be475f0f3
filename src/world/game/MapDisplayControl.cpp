// Map display control: the redraw of the current map display, the switches of the displays,
// the operations every rule calls without knowing the display mode, the view map and picture
// screens, the tile queries of the current display and the game's sounds.
#include <string>

#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/VTile.h"
#include "framework/BArray.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SoundSet.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/game/NameTables.h"
#include "world/maps/TileInfo.h"
#include "world/party/Party.h"

namespace {

// The values displayMode is compared with. Apart from ClearDisplay and VMSetAltDisplay, the code
// here tests only for first person and treats any other value as overhead.
constexpr uint8_t kModeOverhead = 1;
constexpr uint8_t kModeFirstPerson = 2;
constexpr uint8_t kModeViewMap = 3;  // ClearDisplay only

// The steps build on each other: the tiles of the view, the party's figures over them, the frames
// made from those tiles, the line of sight, and last the output. A figure set after CreateSFMap
// would come too late for the frames. The first failing step ends the draw with 0.
int DrawOverhead(CGame& game) {
  CMDisplay* display = game.ohDisplay;
  if (!display || !display->CreateSTMap()) return 0;
  // Drawn before pcTile, so that where a member's figure shares the party's cell, pcTile is the
  // one that stays.
  if (game.splitSlot && !game.DrawPartyTiles()) return 0;
  if (game.showParty) {
    // A locked view may not show the party at all; the centre cell always does.
    if (game.lockedDraw)
      SetViewTileAtMapWrapped(*display, game.pcX, game.pcY, game.pcTile);
    else if (!display->SetViewTileRel(0, 0, game.pcTile))
      return 0;
  }
  if (!display->CreateSFMap()) return 0;
  if (game.VISIBILITY && !game.cheatMode) {
    // With a locked screen the party may stand away from the centre, so sight starts from the view
    // cell that MoveDisplayWithLock keeps in lockViewX and lockViewY.
    const int seen = game.screenLocking ? display->ApplyLOSFrom(game.lockViewX, game.lockViewY)
                                        : display->ApplyLOS();
    if (!seen) return 0;
  }
  return display->RenderFSBuffer() && display->Display();
}

// The overlay of the display the current map is shown on.
CBArray* CurrentOverlay(const CGame& game) {
  if (game.displayMode == kModeFirstPerson)
    return game.fpDisplay ? game.fpDisplay->GetOverlay() : nullptr;
  return game.ohDisplay ? game.ohDisplay->GetOverlay() : nullptr;
}

template <class Tile>
int FillTileInfo(const Tile* tile, CTileInfo& info) {
  // A null tile leaves info untouched, so callers must look at the result before reading a field.
  if (!tile) return 0;
  info.name = tile->GetName();
  info.vision = tile->view;
  info.terrain = tile->terrain;
  info.value = tile->value;
  return 1;
}

}  // namespace

void SetViewTileAtMapWrapped(CMDisplay& display, int x, int y, uint16_t tile) {
  if (display.SetViewTileAtMap(x, y, tile)) return;
  // The direct call does not reach every cell; MapToView may still find a view cell for the map
  // position. If it finds none the cell is out of view and nothing is drawn, without an error.
  int column = 0, row = 0;
  if (display.MapToView(&column, &row, x, y)) display.SetViewTile(column, row, tile);
}

// ---- redraw and display switches

int CGame::RedrawAll() {
  if (redrawDebug) PrintLine("RedrawAll");
  // Returns before redrawPending is cleared, so a redraw asked for while the displays are off
  // stays pending.
  if (!displaysOn) return 1;
  const int drawn =
      displayMode == kModeFirstPerson ? fpDisplay && fpDisplay->FullRedraw() : DrawOverhead(*this);
  if (!drawn) {
    PrintLine("ERROR: Could not redraw");
    return 0;
  }
  // Reached only after a successful draw; a failed one leaves the request standing.
  redrawPending = 0;
  return 1;
}

int CGame::ClearDisplay() {
  if (!displaysOn) return 1;
  switch (displayMode) {
    case kModeOverhead:
      return ohDisplay && ohDisplay->Clear();
    case kModeFirstPerson:
      return fpDisplay && fpDisplay->Clear();
    case kModeViewMap:
      return viewMapDisplay && viewMapDisplay->Clear();
    default:
      return 0;
  }
}

int CGame::SetDisplayAnimation(uint8_t on) {
  const uint8_t animate = on && ANIMATE;
  if (ohDisplay) ohDisplay->SetAnimate(animate);
  if (fpDisplay) fpDisplay->SetAnimate(animate);
  // The view map needs its own option as well: with ANIMATE set and VMANIMATE clear, only the two
  // play displays move.
  if (viewMapDisplay) viewMapDisplay->SetAnimate(animate && VMANIMATE);
  return 1;
}

int CGame::SetDisplaysOn(uint8_t on) {
  if (on) {
    // Switching on twice draws once.
    if (displaysOn) return 1;
    displaysOn = 1;
    return RedrawAll();
  }
  if (displaysOn) {
    // Must run while displaysOn is still set, because ClearDisplay does nothing once it is 0. If
    // clearing fails the displays stay on.
    if (!ClearDisplay()) return 0;
    displaysOn = 0;
  }
  return 1;
}

void CGame::RestoreAutoPause() {
  if (TEXTPAUSE && !cheatMode && mainText) mainText->SetAutoPause(1);
}

// ---- operations by display mode

int CGame::SetPlayUIMode() {
  if (!uiControl) return 0;
  uiControl->uiMode = displayMode == kModeFirstPerson ? uimode::FIRSTPERSON : uimode::OVERHEAD;
  return 1;
}

int CGame::MoveDisplay(int x, int y) {
  if (displayMode == kModeFirstPerson) return fpDisplay && fpDisplay->SetPosition(x, y, facing);
  return ohDisplay && ohDisplay->SetPosition(x, y);
}

int CGame::MoveDisplayWithLock(int x, int y) {
  // With a locked screen the view stands still while the party moves inside it: a step from view
  // column 4 to 5 only changes lockViewX to 5. Once the position is out of view, a split party
  // leaves the matter to UpdateScreenLocking; otherwise the display is moved there and the view's
  // centre becomes the new lock cell.
  if (!screenLocking) return MoveDisplay(x, y);
  if (!ohDisplay) return 0;
  int column = 0, row = 0;
  if (!ohDisplay->MapToView(&column, &row, x, y)) {
    if (splitSlot) return UpdateScreenLocking();
    if (!MoveDisplay(x, y)) return 0;
    ohDisplay->GetViewCenter(&column, &row);
  }
  lockViewX = int8_t(column);
  lockViewY = int8_t(row);
  return 1;
}

int CGame::AttachMapToDisplay(CTileMap* map) {
  const int attached = displayMode == kModeFirstPerson ? fpDisplay && fpDisplay->SetMap(map)
                                                       : ohDisplay && ohDisplay->SetMap(map);
  // A newly attached map starts without darkness; if attaching fails the old state is kept.
  if (attached) dark = 0;
  return attached;
}

int CGame::CreateDisplayOverlay() {
  if (displayMode == kModeFirstPerson) return fpDisplay && fpDisplay->CreateOverlay();
  return ohDisplay && ohDisplay->CreateOverlay();
}

int CGame::SetDarkness(uint8_t on) {
  // Recorded even when the display is missing and the call returns 0.
  dark = on;
  if (displayMode == kModeFirstPerson) return fpDisplay && fpDisplay->SetBlank(on);
  return ohDisplay && ohDisplay->SetBlank(on);
}

int CGame::SetOverlayTile(int x, int y, uint16_t tile) {
  if (displayMode == kModeFirstPerson) return fpDisplay && fpDisplay->SetOverlayTile(x, y, tile);
  return ohDisplay && ohDisplay->SetOverlayTile(x, y, tile);
}

int CGame::SetOverlayTilePair(int x, int y, uint16_t ohTile, uint16_t fpTile) {
  return SetOverlayTile(x, y, SelectDisplayTile(ohTile, fpTile));
}

int CGame::MoveOverlayTile(int x1, int y1, int x2, int y2) {
  if (displayMode == kModeFirstPerson)
    return fpDisplay && fpDisplay->MoveOverlayTile(x1, y1, x2, y2);
  return ohDisplay && ohDisplay->MoveOverlayTile(x1, y1, x2, y2);
}

int CGame::SetStepSoundByMode() {
  // First person has no step sound: 0 is stored and returned.
  stepSound = displayMode == kModeFirstPerson ? 0 : bsound::STEP;
  return stepSound;
}

// ---- view map and picture

int CGame::CanShowViewMap() const {
  if (!viewMapDisplay) return 0;
  // In first person VMTYPE 1 or 2 is enough, and any other value needs the alternative tile set.
  // In overhead mode only 2 rules the view map out. So VMTYPE 0 always allows it from overhead,
  // but from first person only with vmaTileSet.
  if (displayMode == kModeFirstPerson) return VMTYPE == 1 || VMTYPE == 2 || vmaTileSet;
  return VMTYPE != 2;
}

int CGame::ShowViewMap() {
  if (!viewMapDisplay) return 0;
  CMDisplay& viewMap = *viewMapDisplay;
  // The view map is placed at the middle of the map and given the overlay of the play display
  // before that display is cleared. A failure up to this point thus leaves the play screen as it
  // was.
  if (viewMap.SetMap(curMap.get()) && viewMap.SetPositionFrac(0.5f, 0.5f)) {
    viewMap.SetOverlay(CurrentOverlay(*this));
    if (ClearDisplay() && RedrawViewMap()) {
      if (uiControl) uiControl->uiMode = uimode::VIEWMAP;
      return 1;
    }
  }
  // The overlay is the play display's own, so the view map must let go of it. The play display may
  // have been cleared already, hence the pending redraw.
  viewMap.DetachOverlay();
  viewMap.Clear();
  SetPlayUIMode();
  redrawPending = 1;
  return 0;
}

int CGame::RedrawViewMap() {
  if (!viewMapDisplay) return 0;
  CMDisplay& viewMap = *viewMapDisplay;
  int drawn = viewMap.CreateSTMap();
  // A VMCHARTILE of 0 means no marker. A hidden party is marked only in cheat mode.
  if (drawn && VMCHARTILE && (showParty || cheatMode))
    SetViewTileAtMapWrapped(viewMap, pcX, pcY, VMCHARTILE);
  drawn = drawn && viewMap.CreateSFMap() &&
          (viewMap.GetFSBMode() ? viewMap.RenderFSBuffer() && viewMap.DisplayFSB()
                                : viewMap.DisplayCells());
  if (!drawn) {
    PrintLine("ERROR: Could not redraw");
    return 0;
  }
  return 1;
}

int CGame::HideViewMap() {
  if (viewMapDisplay) {
    // As in ShowViewMap, the overlay goes back to being the play display's alone.
    viewMapDisplay->DetachOverlay();
    viewMapDisplay->Clear();
    // Larger than the map area, it may have covered the text beside and below it.
    if (mainText) mainText->Redraw();
    if (sideText) sideText->Redraw();
  }
  SetPlayUIMode();
  return 1;
}

int CGame::VMSetAltDisplay() {
  // vmAltState names the mode the stored layout is meant for, and the layouts change places when
  // that mode is current. With vmAltState 2, a call in overhead mode (1) does nothing; a call in
  // first person (2) applies the stored layout, keeps the present one and sets vmAltState to 1, so
  // the next call in overhead mode changes them back.
  if (vmAltState != displayMode) return 1;
  if (!viewMapDisplay) return 0;
  // Copied first, because the fields are about to take the present layout.
  const int x = vmAltX, y = vmAltY, columns = vmAltW, rows = vmAltH;
  int presentX = 0, presentY = 0, presentColumns = 0, presentRows = 0;
  viewMapDisplay->GetScreenPos(&presentX, &presentY);
  viewMapDisplay->GetViewSize(&presentColumns, &presentRows);
  vmAltX = int16_t(presentX);
  vmAltY = int16_t(presentY);
  vmAltW = int16_t(presentColumns);
  vmAltH = int16_t(presentRows);
  vmAltState = displayMode == kModeOverhead ? kModeFirstPerson : kModeOverhead;
  if (!viewMapDisplay->SetView(x, y, columns, rows, 0)) {
    PrintLine("ERROR (VMSetAltDisplay): Reinit failed");
    return 0;
  }
  return 1;
}

int CGame::ShowPicture(const char* name, CBArray* image) {
  if (!imageDisplay || !image || !ohDisplay || !StaysInsideFolder(name)) return 0;
  const std::string path = GetScenarioDir(scenarioID) + "\\" + name;
  // Loaded before ClearDisplay, so a picture that cannot be read leaves the screen alone.
  if (!image->Load(path.c_str())) return 0;
  int width = 0, height = 0, columns = 0, rows = 0, frameWidth = 0, frameHeight = 0;
  image->GetDims(&width, &height, nullptr);
  // The view is counted in cells, so it is multiplied by the frame size. With 11 columns of width
  // 32 and a picture 200 wide, x is (352 - 200) / 2 = 76; a width of 400 gives -24, which becomes
  // 0. Without a frame set the frame size stays 0 and the picture starts at the corner.
  ohDisplay->GetViewSize(&columns, &rows);
  if (const CBArraySet* frames = ohDisplay->GetFrameSet())
    frames->GetDims(&frameWidth, &frameHeight, nullptr);
  // Centred over the map area; a picture larger than it starts at its corner.
  const long long x = ((long long)columns * frameWidth - width) / 2;
  const long long y = ((long long)rows * frameHeight - height) / 2;
  if (!ClearDisplay() || !imageDisplay->SetScaledPos(x > 0 ? int(x) : 0, y > 0 ? int(y) : 0) ||
      !imageDisplay->SetImage(image) || !imageDisplay->Display())
    return 0;
  if (uiControl) uiControl->uiMode = uimode::PICTURE;
  return 1;
}

int CGame::HidePicture(CBArray* image) {
  // The picture is wiped by zeroing its bytes and displaying again, so the image must be loaded
  // anew before it can be shown once more.
  if (image) image->FillBytes(0);
  if (!imageDisplay || !imageDisplay->Display()) return 0;
  SetPlayUIMode();
  RedrawAll();
  return 1;
}

// ---- tiles of the current display

int CGame::GetTileInfo(uint16_t tile, CTileInfo& info) {
  // Tile 0 has no info in first person, whereas the overhead set is asked for it like for any
  // other number.
  if (displayMode == kModeFirstPerson)
    return FillTileInfo(fpTileSet && tile ? fpTileSet->GetByID(tile) : nullptr, info);
  return FillTileInfo(ohTileSet ? ohTileSet->GetByID(tile) : nullptr, info);
}

const char* CGame::GetTileName(uint16_t tile) {
  CTileInfo info;
  return GetTileInfo(tile, info) ? info.name : nullptr;
}

uint16_t CGame::GetTileTerrain(uint16_t tile) {
  // Here and in the getters below, 0 is also the answer for a tile the current set does not know.
  CTileInfo info;
  return GetTileInfo(tile, info) ? info.terrain : 0;
}

uint16_t CGame::GetTileValue(uint16_t tile) {
  CTileInfo info;
  return GetTileInfo(tile, info) ? info.value : 0;
}

uint8_t CGame::GetTileVision(uint16_t tile) {
  CTileInfo info;
  return GetTileInfo(tile, info) ? info.vision : 0;
}

uint16_t CGame::SelectDisplayTile(uint16_t ohTile, uint16_t fpTile) const {
  return displayMode == kModeFirstPerson ? fpTile : ohTile;
}

uint16_t CGame::GetVisibleTile(uint16_t ohTile, uint16_t fpTile) {
  const uint16_t tile = SelectDisplayTile(ohTile, fpTile);
  CTileInfo info;
  // A tile without info is returned as it is; only a known tile with vision kViewClear becomes 0.
  if (!GetTileInfo(tile, info)) return tile;
  return info.vision == kViewClear ? 0 : tile;
}

// ---- sound

int CGame::PlaySound(uint16_t id, int mode) {
  // Sound switched off counts as success, so callers need not test for it.
  return soundOn ? PlaySoundByID(soundSet.get(), id, mode) : 1;
}

// ---- the split party

int CGame::DrawPartyTiles() {
  // Runs from the last slot to the first, so on a shared cell the member in the lowest slot is
  // drawn last and stays visible. Without a party or an overhead display the loop does not start
  // and the result is still 1.
  for (int slot = party && ohDisplay ? party->GetSize() : 0; slot >= 1; --slot) {
    const CPCRecord* member = GetPartyMember(party, slot);
    const CCreatureObj* figure = member ? member->creature : nullptr;
    // Only a stateOff of exactly 1 hides a figure.
    if (figure && figure->def && figure->stateOff != 1)
      SetViewTileAtMapWrapped(*ohDisplay, figure->x, figure->y, figure->def->tile);
  }
  return 1;
}
