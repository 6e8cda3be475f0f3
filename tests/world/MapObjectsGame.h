// A game on the displays' map with a cell grid, definitions made by hand and empty object lists
// of four slots each, for the rules of placed objects.
#pragma once

#include <memory>
#include <utility>

#include "GameDisplays.h"

namespace worldtest {

// Creatures: a rat (HOSTILE), a ghost whose tile is CLEAR, a wisp with MOVEEFFECT. NPC 1 wanders.
constexpr uint16_t kRat = 1, kGhost = 2, kWisp = 3;
constexpr uint16_t kWanderer = 1;
// Locations: a door whose nodes carry mark 3.
constexpr uint16_t kDoor = 1;
constexpr uint8_t kDoorMark = 3;
// Vehicles: a boat of 40 hull points that carries cargo.
constexpr uint16_t kBoat = 1;
constexpr int16_t kBoatHP = 40;
// Items: a torch of 200 charges and wall tiles, coins, a chest (ICONTAINER) and a boat to carry
// (VEHICLE).
constexpr uint16_t kTorch = 1, kCoins = 2, kChest = 3, kBoatItem = 4;
constexpr int16_t kTorchCharges = 200;

// A cell's top node as kind and object id.
using Node = std::pair<uint16_t, uint16_t>;

class MapObjectsGame : public GameDisplays {
 public:
  MapObjectsGame();

  // An object in the slot of its list, with that id, definition id and cell, not bound.
  template <class Object>
  Object* Put(std::unique_ptr<OwnedVPList<Object>>& list, int slot, uint16_t def, int x, int y) {
    auto* object = new Object;
    object->id = uint16_t(slot);
    object->defId = def;
    object->x = int16_t(x);
    object->y = int16_t(y);
    delete list->GetAt(slot - 1);
    list->Set(slot, object);
    return object;
  }

  uint16_t Overlay(int x, int y) const;
  // The kind and object id of the cell's top node; 0 and 0 for an empty cell.
  Node Top(int x, int y) const;
};

}  // namespace worldtest
