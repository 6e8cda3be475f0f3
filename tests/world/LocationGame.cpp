/*
 * Builds a map set and location definitions for travel between maps by borders, ladders, shafts
 * and stairs. The constructor writes the map records and grids to the scenario folder, then
 * replaces the base game's location list and ties a stair tile to an effect. Tests call StartAt to
 * load a map and put the party on a cell, add locations with Location or PlaceLocation, and read
 * new output through Printed, which keeps its position between calls.
 */
#include "LocationGame.h"

#include <gtest/gtest.h>

#include <utility>

#include "data/rules/Effects.h"
#include "display/Tile.h"

namespace worldtest {

namespace {

// A grid of floor with walls on the cells given.
void WriteGrid(const std::string& path, int size, const std::vector<std::pair<int, int>>& walls) {
  CBArray grid;
  ASSERT_EQ(grid.Init(size, size, 2), 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) grid.SetCell(&kFloor, x, y);
  // Walls go in after the floor, which would otherwise cover them.
  for (const auto& [x, y] : walls) grid.SetCell(&kWall, x, y);
  ASSERT_EQ(grid.Save(path.c_str()), 1);
}

CLocationDef* AddDef(CLocationDefList& list, uint16_t id, const char* name, uint16_t kind,
                     uint8_t linkType) {
  auto* def = new CLocationDef;
  def->id = id;
  def->tile = kFloor;
  def->vtile = kFloor;
  def->name.Replace(name);
  def->kind = kind;
  def->linkType = linkType;
  list.Set(id, def);
  return def;
}

}  // namespace

LocationGame::LocationGame() {
  // Shared by maps 8, 10 and 11, so that they differ only in their walls and in map 8's additional
  // up record.
  const std::string borders =
      "B: W ; NONE ; BLOCKED\nBSTART: 0 5\nB: N ; NONE ; BLOCKED\nBSTART: 5 0\n"
      "B: E ; NONE ; BLOCKED\nBSTART: 15 5\nB: S ; NONE ; BLOCKED\nBSTART: 5 15\n"
      "UDB: D\nUDBSTART: 9 9\n";
  Write("MAPSET.dat", "M: 2 ; 4 4\nM: 7 ; 1 1\nM: 8 ; 8 8\n" + borders +
                          "UDB: U\nUDBEXIT\nM: 9\nM: 10 ; 8 8\n" + borders + "M: 11 ; 8 8\n" +
                          borders + "M: 12 ; 6 6\nALTSTART: 3 3 2\n");
  WriteGrid(dir.File("DATA1/2.map"), 8, {});
  WriteGrid(dir.File("DATA1/7.map"), 16, {});
  WriteGrid(dir.File("DATA1/8.map"), 16, {});
  WriteGrid(dir.File("DATA1/10.map"), 16, {{0, 5}});
  // These four cells are the BSTART cells of the border text above, one for each side.
  WriteGrid(dir.File("DATA1/11.map"), 16, {{0, 5}, {5, 0}, {15, 5}, {5, 15}});
  WriteGrid(dir.File("DATA1/12.map"), 16, {{6, 6}});
  WriteMapData(kTo, "LLIST: 4\nL: 3 1 7 9; \"<NULL>\"\nEND\n");

  // The base game's list has only two slots. Its door goes with it and is added again under the
  // same id, this time without a node mark.
  game.locationDefs = std::make_unique<CLocationDefList>();
  EXPECT_EQ(game.locationDefs->Init(8), 1);
  AddDef(*game.locationDefs, kDoor, "Door", kLocationKindNormal, 0)->tile = kWall;
  AddDef(*game.locationDefs, kLadderDown, "Ladder down", kLocationKindDown, kLinkTypeNormal);
  AddDef(*game.locationDefs, kLadderUp, "Ladder", kLocationKindUp, kLinkTypeExit);
  AddDef(*game.locationDefs, kShaft, "Shaft", kLocationKindUpDown, kLinkTypeNormal);
  AddDef(*game.locationDefs, kStairs, "Stairs", kLocationKindUp, kLinkTypeNormal);

  AddGroundTile(kStairTile, kTerrainUnblocked, "Stone stairs");
  // Stepping through the ids: tile 13 has the value 1, effect 1 is of type kEffectUD, and its
  // reference 5 is the stairs definition.
  tiles.GetByID(kStairTile)->value = kStairEffect;
  game.effects = std::make_unique<CEffectList>();
  EXPECT_EQ(game.effects->Init(2), 1);
  auto* stairs = new CGEffect;
  stairs->type = kEffectUD;
  stairs->reference = kStairs;
  stairs->message.Replace("Steep stairs lead up into the rock.");
  game.effects->Set(kStairEffect, stairs);
}

// The caller owns the result, which is bound with the id 0 since it has no slot.
std::unique_ptr<CLocationObj> LocationGame::Location(uint16_t def, int x, int y) const {
  auto location = std::make_unique<CLocationObj>();
  location->x = int16_t(x);
  location->y = int16_t(y);
  EXPECT_EQ(location->Bind(0, game.locationDefs->Get(def)), 1);
  return location;
}

CLocationObj* LocationGame::PlaceLocation(int slot, uint16_t def, int x, int y) {
  // Put frees whatever the slot held and leaves the new object unbound, so it is bound with its
  // slot as id before it is shown.
  CLocationObj* location = Put(game.locations, slot, def, x, y);
  EXPECT_EQ(location->Bind(uint16_t(slot), game.locationDefs->Get(def)), 1);
  EXPECT_EQ(game.PushLocationToMap(location), 1);
  return location;
}

void LocationGame::StartAt(uint16_t map, int x, int y) {
  // Loading puts the party on the map's own start, so the position is set afterwards. The game,
  // the display and the creature each hold it and must agree.
  Start(map);
  game.pcX = x;
  game.pcY = y;
  EXPECT_EQ(game.MoveDisplay(x, y), 1);
  game.activeChar->creature->x = int16_t(x);
  game.activeChar->creature->y = int16_t(y);
  // Discards the lines so far, so the test's next call returns only its own.
  Printed();
}

std::vector<std::string> LocationGame::Printed() {
  const std::vector<std::string> lines = cap.Lines();
  // The min keeps the range valid if the capture has become shorter: with 5 lines counted and 3
  // left, the result is empty.
  std::vector<std::string> fresh(lines.begin() + long(std::min(printed_, lines.size())),
                                 lines.end());
  printed_ = lines.size();
  return fresh;
}

}  // namespace worldtest
