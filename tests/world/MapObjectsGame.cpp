/*
 * Turns the displays' map into one that can hold placed objects. The constructor lends the map's
 * tile grid to the game, creates the cell grid, fills the definition lists and leaves the object
 * lists empty. Tests then fill slots with Put and check the outcome through Overlay, for the tile
 * drawn, and Top, for the cell's uppermost node.
 */
#include "MapObjectsGame.h"

#include <gtest/gtest.h>

namespace worldtest {

namespace {

template <class Def>
Def* AddDef(std::unique_ptr<OwnedVPList<Def>>& list, uint16_t id, uint16_t tile, const char* name) {
  // The id is also the slot in the list, so it must lie within the size given to MakeList. The
  // vtile starts as floor for every kind; a caller that needs another sets it afterwards.
  auto* def = new Def;
  def->id = id;
  def->tile = tile;
  def->vtile = kFloor;
  def->name.Replace(name);
  list->Set(id, def);
  return def;
}

template <class List>
void MakeList(std::unique_ptr<List>& list, int size) {
  list = std::make_unique<List>();
  EXPECT_EQ(list->Init(size), 1);
}

}  // namespace

MapObjectsGame::MapObjectsGame() {
  // The width and height are set before CreateQMap, which takes no size of its own.
  game.mapWidth = game.mapHeight = kMapSize;
  game.curTileGrid = map->grid.get();
  // Points into the grid's own cells, two bytes each, so a tile changed through the grid is seen
  // here too. The map must outlive this use.
  game.curTiles = reinterpret_cast<uint16_t*>(map->grid->GetFirstField());
  EXPECT_EQ(game.CreateQMap(), 1);

  MakeList(game.creatureDefs, 4);
  AddDef(game.creatureDefs, kRat, kHero, "Rat")->behavior = aistate::HOSTILE;
  AddDef(game.creatureDefs, kGhost, kGlass, "Ghost")->maxHP = 3;
  AddDef(game.creatureDefs, kWisp, kHero, "Wisp")->moveFlags = kMoveEffect;
  MakeList(game.npcDefs, 2);
  AddDef(game.npcDefs, kWanderer, 0, "Wanderer")->behavior = aistate::WANDER;
  MakeList(game.locationDefs, 2);
  AddDef(game.locationDefs, kDoor, kWall, "Door")->nodeMark = kDoorMark;
  MakeList(game.vehicleDefs, 2);
  CVehicleDef* boat = AddDef(game.vehicleDefs, kBoat, kHero, "Boat");
  boat->maxHP = kBoatHP;
  boat->cargoCapacity = 20000;
  MakeList(game.itemDefs, 4);
  CItemDef* torch = AddDef(game.itemDefs, kTorch, kWall, "Torch");
  torch->maxCharges = kTorchCharges;
  // Replaces the floor that AddDef gave.
  torch->vtile = kWall;
  AddDef(game.itemDefs, kCoins, kFloor, "Gold coin");
  AddDef(game.itemDefs, kChest, kWall, "Chest")->kind = kItemTypeIContainer;
  AddDef(game.itemDefs, kBoatItem, kHero, "Boat")->kind = kItemTypeVehicle;

  MakeList(game.creatures, 4);
  MakeList(game.locations, 4);
  MakeList(game.vehicles, 4);
  MakeList(game.items, 4);
}

uint16_t MapObjectsGame::Overlay(int x, int y) const {
  // Stays 0 if GetCell writes nothing.
  uint16_t tile = 0;
  overhead.GetOverlay()->GetCell(&tile, x, y);
  return tile;
}

Node MapObjectsGame::Top(int x, int y) const {
  const CQNode* top = game.qmap->GetTopNode(x, y, 0);
  return top ? Node(top->kind, top->objectId) : Node(0, 0);
}

}  // namespace worldtest
