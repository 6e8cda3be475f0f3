/*
 * Writes the files of a small scenario and sets up the game for zoom battles on them. The
 * constructor writes the map set, the zoom maps, the parent map and the encounter group, then
 * gives the rat its group and treasure. A test may write the parent map or the zoom definitions
 * anew, and must do so before StartOnParent loads the map.
 */
#include "ZoomGame.h"

#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "data/treasure/Treasure.h"
#include "world/PlacedObjects.h"

namespace worldtest {

namespace {

// The first row sets the width, so there must be at least one row, and the others should be as
// long. A character without a case becomes floor.
void WriteGrid(const std::string& path, const std::vector<std::string>& rows) {
  CBArray grid;
  // Cells are 2 bytes wide, matching the uint16_t tile that SetCell reads.
  ASSERT_EQ(grid.Init(int(rows[0].size()), int(rows.size()), 2), 1);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      uint16_t tile = kFloor;
      switch (rows[y][x]) {
        case '~':
          tile = kWater;
          break;
        case 's':
          tile = kSwamp;
          break;
        case 'm':
          tile = kMire;
          break;
      }
      grid.SetCell(&tile, int(x), int(y));
    }
  ASSERT_EQ(grid.Save(path.c_str()), 1);
}

const std::vector<std::string> kOpenGround(6, "......");

}  // namespace

ZoomGame::ZoomGame() {
  Write("MAPSET.dat",
        "M: 1 ; 2 3 1\nM: 2 ; 4 4\nM: 3 ; 1 1\nFP\nM: 4 ; 5 5\nM: 5 ; 1 1\nDR\n"
        "M: 6 ; 7 7\nM: 7\nM: 9\nM: 11 ; 3 3\nM: 12 ; 3 3\nM: 13 ; 3 3\nM: 14 ; 3 3\n"
        "M: 15 ; 3 3\n");
  for (uint16_t id : {kZoomMap, kZoomMapA, kZoomMapB, kZoomMapC, kZoomMapD, kZoomMapE})
    WriteGrid(dir.File("DATA1/" + std::to_string(id) + ".map"), kOpenGround);
  WriteParent(std::vector<std::string>(6, "........"));
  Write("egroup1.dat", "GROUP: 1 1\nP: 3\nID: 1\n");

  Figure().moveClass = kWalkers;
  game.activeChar->baseMoveClass = kWalkers;
  CCreatureDef* rat = game.creatureDefs->Get(kRat);
  rat->moveClass = kTerrainLand;
  rat->maxHP = 4;
  rat->encounterGroup = 1;
  // Number of the treasure table that is set below.
  rat->egTreasure = 1;
  game.vehicleDefs->Get(kBoat)->moveClass = kTerrainWater;
  game.vehicleDefs->Get(kBoat)->vehicleType = kBoatType;

  game.treasure = std::make_unique<CTreasureList>();
  EXPECT_EQ(game.treasure->Init(1), 1);
  auto* coins = new CSimpleTreasureTable;
  EXPECT_EQ(coins->Init(1), 1);
  CTreasureEntry* entry = nullptr;
  EXPECT_EQ(AddTreasureEntry(coins, &entry), 1);
  // A chance of 100 and a bonus with no dice set make the find a fixed five coins.
  entry->chance = 100;
  entry->itemId = kCoins;
  entry->diceBonus = kGroupCoins;
  game.treasure->Set(1, coins);
  game.activeChar->inventory = testsupport::MakeInventory(game.itemDefs.get());
}

void ZoomGame::WriteParent(const std::vector<std::string>& rows, const std::string& data) {
  WriteGrid(dir.File("DATA1/1.map"), rows);
  // The extra data goes in as it is before CLIST, so it must consist of whole lines, each with its
  // line end.
  WriteMapData(kMapA, "GROUP: 1\nMBUFFER: 1\nEGTABLE: 1\n" + data + "CLIST: 4\nC: 1 1 " +
                          std::to_string(kLeaderX) + " " + std::to_string(kLeaderY) + "\nEND\n");
}

void ZoomGame::WriteZoomDefs(const std::vector<std::string>& entries) {
  std::string text = "DEFS: " + std::to_string(entries.size()) + "\n";
  // The E: line is added here; an entry holds just its keywords and must end its last line itself.
  for (const std::string& entry : entries) text += "E:\n" + entry;
  Write("zoommapdef0.dat", text);
}

void ZoomGame::StartOnParent() {
  Start(kMapA);
  if (game.activeChar->creature) {
    // The hero's figure is moved to the party's cell, so that both positions agree.
    game.activeChar->creature->x = int16_t(game.pcX);
    game.activeChar->creature->y = int16_t(game.pcY);
  }
}

CCreatureObj* ZoomGame::Leader() const { return AtPosition(game.creatures.get(), 1); }

int ZoomGame::CountCreatures() const {
  int count = 0;
  // Without a creature list the loop does not run and the count is 0.
  for (int slot = 1; game.creatures && slot <= game.creatures->GetSize(); ++slot)
    count += AtPosition(game.creatures.get(), slot) != nullptr;
  return count;
}

}  // namespace worldtest
