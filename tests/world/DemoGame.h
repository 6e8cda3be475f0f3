// The demo game in a copy of the built scenario folder, on the displays the shell makes: the
// overhead map of main.cfg, the first-person view and the view map; a new game's save folder
// and a hero made by hand, in play. Given a register function, the game has the script commands
// it registers before its Init, as the shell's game has its command families.
#pragma once

#include <memory>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/VTile.h"
#include "framework/BArraySet.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace worldtest {

class DemoGame {
 public:
  explicit DemoGame(int (*registerCommands)(CScriptHost&) = nullptr);

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  std::unique_ptr<CTileSet> tiles, vmTiles;
  std::unique_ptr<CBArraySet> frames, vmFrames;
  std::unique_ptr<CVTileSet> vTiles;
  std::unique_ptr<CVFrameSet> vFrames;
  CMDisplay overhead, viewMap;
  CMVDisplay firstPerson;
  CGameUIControl control;
  CGame game;
};

}  // namespace worldtest
