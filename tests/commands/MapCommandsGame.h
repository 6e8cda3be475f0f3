// A game on a small map of 10 x 8 cells with placed creatures, items and a location in known
// slots, for the script commands on map objects: each test's lines run as a numbered script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameDisplays.h"
#include "data/maps/MapObjects.h"

namespace cmdtest {

using Lines = std::vector<std::string>;
// A cell's stack from the top down, each node as kind and object id.
using Node = std::pair<uint16_t, uint16_t>;

constexpr int kWidth = 10, kHeight = 8;
// Creature definitions: a marsh rat (HOSTILE), a villager (STATIC) and, as 12, a guard
// (STATIC, FEARLESS, types 3 and 7); a party character's figure (behaviour 9).
constexpr uint16_t kRat = 1, kVillager = 2, kFigure = 3, kGuard = 12;
// Items: a torch of 200 charges, coins and a ring; a signpost location; a raft.
constexpr uint16_t kTorch = 1, kCoins = 2, kRing = 10;
constexpr uint16_t kSignpost = 1, kRaft = 1;
constexpr int16_t kTorchCharges = 200;

// The party at (4, 4). Creatures: 1 the rat at (2, 2), 2 a villager at (5, 3), 3 empty, 4 the
// guard at (7, 5) (a DEFENDER), 44 a villager at (1, 6), in a list of 50 slots. Items: 1 a
// torch at (3, 7), 2 coins at (6, 2), in 16 slots. Location 1: the signpost at (8, 1).
class MapCommandsGame : public ::testing::Test, public worldtest::GameDisplays {
 protected:
  MapCommandsGame();

  // Made, put into the slot and shown.
  CCreatureObj* PutCreature(int slot, uint16_t def, int x, int y);
  CItemObj* PutItem(int slot, uint16_t def, int x, int y);
  CCreatureObj* Creature(int slot) const { return game.creatures->GetAt(slot - 1); }
  CItemObj* Item(int slot) const { return game.items->GetAt(slot - 1); }

  // The lines run as a script of the type (a failed run gives 0), without the redraws, so that
  // the need-redraw flag the commands leave can be read; what it printed.
  Lines Run(const std::string& body, int expect = 1, uint8_t type = 2);
  // A conditional line run with tag 10 after it: whether it jumped.
  bool Jumps(const std::string& command);

  std::vector<Node> Stack(int x, int y) const;

 private:
  std::unique_ptr<testsupport::PrintCapture> runCapture_;
};

}  // namespace cmdtest
