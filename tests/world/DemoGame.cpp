/*
 * Puts together a playable demo game on a private copy of the scenario data. The members dir and
 * cd are built before the constructor's body, so its relative paths fall in the temporary folder.
 * Tile sets and displays are made ready first, then the game is initialised on them, and last come
 * the save folders, the new game and the hero.
 */
#include "DemoGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/saves/SaveFolders.h"
#include "display/TileSetFile.h"
#include "world/saves/GameDat.h"

namespace worldtest {

DemoGame::DemoGame(int (*registerCommands)(CScriptHost&)) {
  std::filesystem::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1");
  // The village's greeting, made of script commands, stays out: its lines would open every test.
  const std::string kGreeting = "STARTSCRIPT: 43\n";
  // The whole map is in memory before the stream below truncates the same file.
  std::string village = testsupport::ReadFile("DATA1/map1.dat");
  const size_t greeting = village.find(kGreeting);
  EXPECT_NE(greeting, std::string::npos);
  // erase throws when given npos, so a missing greeting is reported by the EXPECT and the map is
  // written back unchanged.
  if (greeting != std::string::npos) village.erase(greeting, kGreeting.size());
  std::ofstream("DATA1/map1.dat", std::ios::binary | std::ios::trunc) << village;
  EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
  EXPECT_EQ(overhead.SetView(0, 0, 11, 9, 1), 1);
  EXPECT_EQ(overhead.SetSets(tiles.get(), frames.get()), 1);
  EXPECT_EQ(overhead.SetFSBMode(1), 1);
  EXPECT_EQ(LoadVSets(&vTiles, &vFrames, 1), 1);
  EXPECT_EQ(LoadCVMDisplayConfig(&firstPerson, 1), 1);
  EXPECT_EQ(firstPerson.Init(0, 0, 1), 1);
  EXPECT_EQ(firstPerson.SetSets(vTiles.get(), vFrames.get()), 1);
  EXPECT_EQ(LoadFSTS(&vmTiles, &vmFrames, 1, "VM"), 1);
  EXPECT_EQ(viewMap.SetView(0, 0, 64, 64, 1), 1);
  EXPECT_EQ(viewMap.SetSets(vmTiles.get(), vmFrames.get()), 1);
  if (registerCommands) {
    EXPECT_EQ(registerCommands(game), 1);
  }
  EXPECT_EQ(game.Init(&control, &overhead, 1), 1);
  game.SetFPDisplay(&firstPerson);
  game.SetViewMapDisplay(&viewMap, nullptr);
  EXPECT_EQ(VerifyCreateBaseDirs(), 1);
  EXPECT_EQ(PrepNewGame(game), 1);
  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(game.activeChar->Init(), 1);
  game.activeChar->level = 1;
  game.showParty = 1;
  game.pcTile = 6;
  game.inPlay = 1;
}

}  // namespace worldtest
