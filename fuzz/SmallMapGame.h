// A game on a small square map shown on an overhead display, with one creature and one item
// definition, for targets that apply objects to a grid.
#pragma once

#include <memory>

#include "display/MDisplay.h"
#include "world/Game.h"

struct SmallMapGame {
  static constexpr int kSize = 4;

  SmallMapGame() {
    auto owned = std::make_unique<CTileMap>();
    owned->mapID = 1;
    owned->CreateArray()->Init(kSize, kSize, 2);
    display.SetMap(owned.get());
    display.CreateOverlay();
    game.curMap = std::move(owned);
    game.ohDisplay = &display;
    game.displayMode = 1;
    game.scenarioID = 1;
    game.mapWidth = game.mapHeight = kSize;
    game.creatureDefs = std::make_unique<CCreatureDefList>();
    game.itemDefs = std::make_unique<CItemDefList>();
    game.creatureDefs->Init(1);
    game.itemDefs->Init(1);
    game.creatureDefs->Set(1, new CCreatureDef);
    game.itemDefs->Set(1, new CItemDef);
  }

  CMDisplay display;
  CGame game;
};
