/*
 * Writes a scenario folder of small maps and loads them through the game's own LoadMap. The
 * constructor writes the map set and plain floor grids; tests add map data and scripts before they
 * call Start. MoveCreature keeps a creature's coordinates and the map's cell nodes in step.
 */
#include "MapChangeGame.h"

#include <gtest/gtest.h>

#include "world/PlacedObjects.h"

namespace worldtest {

namespace {

void WriteGrid(const std::string& path, int width, int height) {
  CBArray grid;
  ASSERT_EQ(grid.Init(width, height, 2), 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) grid.SetCell(&kFloor, x, y);
  ASSERT_EQ(grid.Save(path.c_str()), 1);
}

}  // namespace

MapChangeGame::MapChangeGame() {
  // Map 6 starts on 7 7, outside its 6 x 6 grid, and map 9 has a record but gets no grid file
  // below.
  Write("MAPSET.dat",
        "M: 1 ; 2 3 1\nM: 2 ; 4 4\nM: 3 ; 1 1\nFP\nM: 4 ; 5 5\nM: 5 ; 1 1\nDR\n"
        "M: 6 ; 7 7\nM: 9\n");
  WriteGrid(dir.File("DATA1/1.map"), 8, 6);
  WriteGrid(dir.File("DATA1/2.map"), 8, 8);
  for (const char* name : {"3", "4", "5", "6"})
    WriteGrid(dir.File(std::string("DATA1/") + name + ".map"), 6, 6);
  EXPECT_EQ(game.CreateMapBufferList(), 1);
  // Matches the number in the DATA1 folder written above.
  game.scenarioID = 1;
}

void MapChangeGame::Write(const std::string& name, const std::string& text) const {
  dir.Write("DATA1/" + name, text);
}

void MapChangeGame::WriteMapData(uint16_t map, const std::string& text) const {
  Write("map" + std::to_string(map) + ".dat", text);
}

void MapChangeGame::WriteScript(uint16_t id) const {
  Write("script" + std::to_string(id) + ".dat",
        "SCRIPT: 1\n10 Message \"script " + std::to_string(id) + "\"\nEND\n");
}

void MapChangeGame::Start(uint16_t map) {
  // Comparing line counts makes a load that succeeds but prints a message fail as well.
  const size_t printed = cap.Lines().size();
  ASSERT_EQ(game.LoadMap(map), 1) << cap.Text();
  EXPECT_EQ(cap.Lines().size(), printed) << cap.Text();
}

CCreatureObj* MapChangeGame::Creature(int slot) const {
  return AtPosition(game.creatures.get(), slot);
}

void MapChangeGame::MoveCreature(int slot, int x, int y) {
  CCreatureObj* creature = Creature(slot);
  ASSERT_NE(creature, nullptr);
  // The node is removed while x and y still name the old cell; after the change the removal would
  // search the new one.
  ASSERT_EQ(game.RemoveCellObject(creature->x, creature->y, kObjectCreature, uint16_t(slot)), 1);
  creature->x = int16_t(x);
  creature->y = int16_t(y);
  ASSERT_EQ(game.PushCreatureToMap(creature), 1);
}

}  // namespace worldtest
