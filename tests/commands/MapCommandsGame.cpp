/*
 * Builds a small map with definitions and placed objects, then runs a test's script lines against
 * it. The constructor sets the map size and makes the cell stacks, then fills the definition
 * lists, and only then places objects, which are made from those definitions. Run hands back the
 * printed lines, Jumps reads a conditional's outcome from them, and Stack shows what a cell holds
 * afterwards.
 */
#include "MapCommandsGame.h"

#include "commands/CommandFamilies.h"
#include "data/maps/QMap.h"
#include "script/RunScript.h"

namespace cmdtest {

namespace {

// The list takes over the new definition; the returned pointer is for changing single fields, such
// as the behavior or the tile.
template <class Def>
Def* AddDef(std::unique_ptr<OwnedVPList<Def>>& list, uint16_t id, const char* name) {
  auto* def = new Def;
  def->id = id;
  def->tile = worldtest::kHero;
  def->vtile = worldtest::kHero;
  def->name.Replace(name);
  EXPECT_EQ(list->Set(id, def), 1);
  return def;
}

// The size must reach the highest id put in: 12 for the guard's definition, 10 for the ring's.
template <class List>
void MakeList(std::unique_ptr<List>& list, int size) {
  list = std::make_unique<List>();
  EXPECT_EQ(list->Init(size), 1);
}

}  // namespace

MapCommandsGame::MapCommandsGame() {
  EXPECT_EQ(RegisterScriptCommands(game), 1);
  game.mapWidth = kWidth;
  game.mapHeight = kHeight;
  game.pcX = game.pcY = 4;
  EXPECT_EQ(game.CreateQMap(), 1);

  MakeList(game.creatureDefs, 12);
  AddDef(game.creatureDefs, kRat, "Marsh rat")->behavior = aistate::HOSTILE;
  AddDef(game.creatureDefs, kVillager, "Villager")->behavior = aistate::STATIC;
  AddDef(game.creatureDefs, kFigure, "Wren")->behavior = aistate::PC;
  CCreatureDef* guard = AddDef(game.creatureDefs, kGuard, "Guard");
  guard->behavior = aistate::STATIC;
  guard->combatFlags = kCombatFearless;
  guard->types[0] = 3;
  guard->types[1] = 7;
  MakeList(game.npcDefs, 2);
  MakeList(game.locationDefs, 2);
  AddDef(game.locationDefs, kSignpost, "Signpost")->tile = worldtest::kWall;
  MakeList(game.vehicleDefs, 2);
  AddDef(game.vehicleDefs, kRaft, "Raft");
  MakeList(game.itemDefs, 10);
  AddDef(game.itemDefs, kTorch, "Torch")->maxCharges = kTorchCharges;
  AddDef(game.itemDefs, kCoins, "Gold coin")->tile = worldtest::kFloor;
  AddDef(game.itemDefs, kRing, "Ring");

  MakeList(game.creatures, 50);
  MakeList(game.locations, 4);
  MakeList(game.vehicles, 4);
  MakeList(game.items, 16);
  PutCreature(1, kRat, 2, 2);
  PutCreature(2, kVillager, 5, 3);
  PutCreature(4, kGuard, 7, 5)->creatureFlags |= kCreatureDefender;
  PutCreature(44, kVillager, 1, 6);
  PutItem(1, kTorch, 3, 7);
  PutItem(2, kCoins, 6, 2);
  EXPECT_NE(game.CreateApplyLocation(kSignpost, 8, 1), nullptr);
}

// Position and id are set before the creature is pushed to the map. The list takes it over with
// Set, so the unique_ptr lets go afterwards, and callers must not delete the returned pointer.
CCreatureObj* MapCommandsGame::PutCreature(int slot, uint16_t def, int x, int y) {
  std::unique_ptr<CCreatureObj> creature = game.CreateCreature(def, 0);
  EXPECT_NE(creature, nullptr);
  game.SetCreaturePos(creature.get(), x, y);
  creature->id = uint16_t(slot);
  EXPECT_EQ(game.creatures->Set(slot, creature.get()), 1);
  CCreatureObj* placed = creature.release();
  EXPECT_EQ(game.PushCreatureToMap(placed), 1);
  return placed;
}

CItemObj* MapCommandsGame::PutItem(int slot, uint16_t def, int x, int y) {
  std::unique_ptr<CItemObj> item = game.CreateItem(def);
  EXPECT_NE(item, nullptr);
  item->x = int16_t(x);
  item->y = int16_t(y);
  item->id = uint16_t(slot);
  item->count = 1;
  EXPECT_EQ(game.items->Set(slot, item.get()), 1);
  CItemObj* placed = item.release();
  EXPECT_EQ(game.PushItemToMap(placed), 1);
  return placed;
}

Lines MapCommandsGame::Run(const std::string& body, int expect, uint8_t type) {
  runCapture_.reset();  // the old capture gives the display back first
  runCapture_ = std::make_unique<testsupport::PrintCapture>();
  dir.Write("DATA1/script60.dat", "SCRIPT: 40\n" + body + "END\n");
  // Cleared before the run, so that a flag found afterwards was set by the script.
  game.redrawPending = 0;
  game.scriptAutoRedraw = 0;
  EXPECT_EQ(RunScriptByID(game, 60, type), expect) << body;
  return runCapture_->Lines();
}

bool MapCommandsGame::Jumps(const std::string& command) {
  const Lines lines = Run("1 " + command + "\n2 BREAK\n10 Message \"jumped\"\n");
  // Other output, such as an error, fails the test here and does not pass for a missing jump.
  EXPECT_TRUE(lines.empty() || lines == Lines{"jumped"}) << command;
  return lines == Lines{"jumped"};
}

std::vector<Node> MapCommandsGame::Stack(int x, int y) const {
  // Kind and id are copied, so a result can still be compared after the cell has changed.
  std::vector<Node> nodes;
  for (const CQNode* node : game.qmap->GetStack(x, y))
    nodes.emplace_back(node->kind, node->objectId);
  return nodes;
}

}  // namespace cmdtest
