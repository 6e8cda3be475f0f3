// The demo game on the village as play starts it, in a folder of its own holding a copy of the
// build's scenario. The maps' SAVE lines are left out so that no save is written on the way,
// and MBUFFER too unless the maps are to be buffered.
#pragma once

#include <filesystem>
#include <memory>

#include "BenchFolder.h"
#include "display/MDisplay.h"
#include "display/TileSet.h"
#include "framework/BArraySet.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace benchdemo {

struct DemoGame {
  explicit DemoGame(bool buffered);
  ~DemoGame();

  BenchFolder folder;
  std::filesystem::path old;
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  CMDisplay display;
  CGameUIControl control;
  CGame game;
  bool ready = false;
};

}  // namespace benchdemo
