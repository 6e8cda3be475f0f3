/*
 * Writes a map set, two grids, map data and scripts to disk, then starts map 1 with a hero whose
 * creature stands on the party's cell. Later calls run a script body against that live game and
 * read its tiles and items back, so a change made by one run is still there for the next. The
 * files have to exist before the map starts, and a new run replaces the previous print capture.
 */
#include "CellGame.h"

#include <gtest/gtest.h>

#include "commands/CommandFamilies.h"
#include "display/Tile.h"
#include "script/RunScript.h"
#include "world/PlacedObjects.h"

namespace worldtest {

namespace {

void WriteGrid(const std::string& path, int width, int height, bool lake) {
  CBArray grid;
  ASSERT_EQ(grid.Init(width, height, 2), 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool water = lake && y == kLakeY && x >= kLakeX && x < kLakeX + 3;
      const uint16_t tile = water ? kWater : kFloor;
      grid.SetCell(&tile, x, y);
    }
  ASSERT_EQ(grid.Save(path.c_str()), 1);
}

}  // namespace

CellGame::CellGame() {
  EXPECT_EQ(RegisterScriptCommands(game), 1);
  AddGroundTile(kWater, kTerrainWater, "Water");
  Write("MAPSET.dat", "M: 1 ; 4 3 0\nB: W ; FILL 2 ; BLOCKED\nM: 2 ; 2 2\nM: 9\n");
  WriteGrid(dir.File("DATA1/1.map"), kCellMapW, kCellMapH, true);
  WriteGrid(dir.File("DATA1/2.map"), 6, 6, false);
  WriteMapData(1, "CLIST: 2\nC: 1 1 6 5; 0 0 STATIC\nEND\nILIST: 4\nI: 1 2 2 6; 3 0\nEND\n");
  game.itemDefs->Get(kCoins)->getScript = kCoinsScript;
  Write("script20.dat", "SCRIPT: 1\n10 CMessage \"coins \" -SFLAG -NL\nEND\n");
  Write("script21.dat", "SCRIPT: 1\n10 CheckTile 1 -1 -1 0 -NB\nEND\n");

  game.activeChar = std::make_unique<CPCRecord>();
  CPCRecord& pc = *game.activeChar;
  EXPECT_EQ(pc.Init(), 1);
  pc.baseTile = kHero;
  pc.creature->def->tile = kHero;
  pc.creature->def->moveClass = kTerrainLand;
  Start(1);
  // Copied only after Start(1), because the party's cell comes from the map's start entry, 4 3.
  pc.creature->x = int16_t(game.pcX);
  pc.creature->y = int16_t(game.pcY);
}

std::vector<std::string> CellGame::Exec(const std::string& body, int expect) {
  run_.reset();  // the old capture gives the display back first
  run_ = std::make_unique<testsupport::PrintCapture>();
  // Tag 10 follows tag 9, so a body that doesn't jump prints both words, while a jump to 10 skips
  // "next".
  Write("script5.dat", "SCRIPT: 20\n" + body + "9 Message \"next\"\n10 Message \"jumped\"\nEND\n");
  ScriptPtr script(LoadScriptByID(1, 5));
  EXPECT_NE(script, nullptr) << run_->Text();
  // EXPECT_NE doesn't end the function, so a script that failed to load has to leave here before
  // it is run.
  if (!script) return {};
  EXPECT_EQ(RunScript(game, script.get()), expect) << body << run_->Text();
  return run_->Lines();
}

std::vector<uint16_t> CellGame::Tiles() const {
  return std::vector<uint16_t>(game.curTiles, game.curTiles + game.mapWidth * game.mapHeight);
}

uint16_t CellGame::TileAt(int x, int y) const { return game.GetMapCellTile(x, y); }

CItemObj* CellGame::Coins() const { return AtPosition(game.items.get(), 1); }

}  // namespace worldtest
