// The game object: its wiring to the shell's displays, its tear-down, the accessors that the
// plug-in interface uses and the redraw of the whole play screen.
#include "world/Game.h"

#include <new>

#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileMap.h"
#include "framework/TextDisplay.h"
#include "script/RunScript.h"
#include "world/GameUIControl.h"
#include "world/game/PlugInService.h"
#include "world/party/Party.h"

CGame::~CGame() {
  FreeGameParty(*this);
  activeChar.reset();  // a character without a party
  creatures.reset();
  locations.reset();
  vehicles.reset();
  items.reset();
  qmap.reset();
  triggers.reset();
  zoneTriggers.reset();
  encTable.reset();
  curMap.reset();
  curMapData.reset();
  pictureImage.reset();
  turnScriptEngine.reset();
  memBufferedMaps.reset();
  zmVehicle.reset();
  zmEncList.reset();
  if (plugInManager) {
    if (const PlugInService* service = GetPlugInService()) service->release(plugInManager, *this);
    plugInManager = nullptr;
  }
  saveName.reset();
  loadName.reset();
  saveVersion.reset();
  // Undone while the sets are there; what could not be undone is freed all the same, and the
  // retired definitions once no map, buffer or party record is left to point to them.
  CGProcessTCRevList();
  FreeTCRevList();
  retiredCreatureDefs.clear();
  retiredNPCDefs.clear();
  FreeScenarioData();
}

int CGame::Init(CGameUIControl* control, CMDisplay* overhead, uint16_t scenario) {
  uiControl = control;
  ohDisplay = overhead;
  scenarioID = scenario;
  ohTileSet = overhead ? overhead->GetTileSet() : nullptr;
  CreateMapBufferList();
  return LoadScenarioData();
}

void CGame::SetTextDisplays(TextDisplay* main, TextDisplay* full, TextDisplay* side) {
  mainText = main;
  fullText = full;
  sideText = side;
  if (mainText) mainText->SetAutoPause(TEXTPAUSE);
}

void CGame::SetFPDisplay(CMVDisplay* display) {
  fpDisplay = display;
  fpTileSet = display ? display->GetTileSet() : nullptr;
}

void CGame::SetViewMapDisplay(CMDisplay* display, CTileSet* altTileSet) {
  viewMapDisplay = display;
  vmTileSet = display ? display->GetTileSet() : nullptr;
  vmFrameSet = display ? display->GetFrameSet() : nullptr;
  vmaTileSet = altTileSet;
  if (display) display->SetAnimate(VMANIMATE);
}

void CGame::SetViewMapAlt(CBArraySet* altFrameSet, int16_t x, int16_t y, int16_t columns,
                          int16_t rows) {
  vmaFrameSet = altFrameSet;
  vmAltX = x;
  vmAltY = y;
  vmAltW = columns;
  vmAltH = rows;
  vmAltState = 2;  // the other layout is the first-person one
}

void CGame::SetImageDisplay(CImageDisplay* display) { imageDisplay = display; }

int CGame::ExecScriptCommand(CScriptLine* line) {
  scriptEngine.SetPendingTag(0);
  return RunScriptCommand(*this, &scriptEngine, line, 1);
}

uint8_t CGame::GetScriptState() const { return scriptEngine.GetState(); }

uint16_t CGame::GetScriptTag() const { return scriptEngine.GetPendingTag(); }

int CGame::GetPCFlag(int flag, uint8_t* value) const {
  const CBList* flags = activeChar ? activeChar->gameFlags.get() : nullptr;
  return flags && flags->Get(flag, value);
}

CItemObj* CGame::GetInventoryItem(uint16_t id) { return GetInvItemObj(id); }

int CGame::RefreshPlayScreen() {
  SetPlayUIMode();
  RedrawAll();
  return DisplaySideBar();
}
