// BOARD, X-IT and LAUNCH on the demo: the boat on the village lake and the great heron of the
// marsh causeway, what each command refuses, what takes a turn, and where a vehicle is after a
// board or an exit that fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "data/items/IContainer.h"
#include "data/rules/Effects.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "framework/TextDisplay.h"
#include "shell/commands/VehicleCommands.h"
#include "world/PlacedObjects.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's boat and heron, and what they are made of.
constexpr int kBoatX = 3, kBoatY = 4, kHeronX = 0, kHeronY = 8;
constexpr uint16_t kBoat = 1, kHeronVehicle = 2, kHeron = 5, kRations = 5, kCoinsX = 8, kCoinsY = 7,
                   kGrass = 1;
constexpr uint16_t kVillage = 1, kMarsh = 2;

class VehicleCommandsTest : public CommandGameTest {
 protected:
  Lines Run(int (*command)(CGame&), const std::string& keys = "", int result = 1) {
    ui->mainText->Clear();
    if (!keys.empty()) Keys(keys);
    EXPECT_EQ(command(game()), result);
    return MainLines(*ui);
  }
  void StandOn(int x, int y) {
    game().pcX = x;
    game().pcY = y;
    ASSERT_EQ(game().MoveDisplay(x, y), 1);
  }
  void ToMarsh() { ASSERT_EQ(game().ChangeMap(kMarsh, kHeronX, kHeronY, 0), 1); }
  CVehicleObj* Aboard() { return game().activeChar->vehicle.get(); }
  CVehicleObj* VehicleHere() { return game().GetVehicleAt(game().pcX, game().pcY, false); }
  CCreatureObj* CreatureHere() { return game().GetCreatureAt(game().pcX, game().pcY, false); }
  CCreatureDef& HeronDef() { return *game().creatureDefs->Get(kHeron); }
  CVehicleDef& VehicleDef(uint16_t id) { return *game().vehicleDefs->Get(id); }
  int32_t Held(uint16_t id) { return game().activeChar->inventory->GetItemCount(id); }
  const char* HeroName() { return hero().def->name.Get(); }
  // The heron boarded on the marsh.
  void RideTheHeron() {
    ToMarsh();
    ASSERT_EQ(Board(game()), 1);
    ASSERT_NE(Aboard(), nullptr);
  }
  // The heron may be stored: as an item of its own after the demo's, which the hero may carry.
  void HeronStorable() {
    heronItem = uint16_t(game().itemDefs->GetSize() + 1);
    ASSERT_EQ(game().itemDefs->Resize(heronItem), 1);
    auto* item = new CItemDef;
    item->id = heronItem;
    item->kind = kItemTypeVehicle;
    item->refId = kHeronVehicle;
    item->name.Replace("Heron feather");
    game().itemDefs->Set(heronItem, item);
    VehicleDef(kHeronVehicle).portableItem = heronItem;
  }

  uint16_t heronItem = 0;
};

TEST_F(VehicleCommandsTest, BoardWhereThereIsNothingToBoard) {
  StandOn(6, 6);  // grass
  EXPECT_EQ(Run(Board), (Lines{"BOARD WHAT?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
  // The ground's BOARD effect, after the demo's own, answers with its message, on a line of its
  // own, and a turn.
  auto* effect = new CGEffect;
  effect->type = kEffectBOARD;
  effect->message.Replace("The grass will not carry you.");
  const int id = game().effects->GetSize() + 1;
  ASSERT_EQ(game().effects->Resize(id), 1);
  game().effects->Set(id, effect);
  game().ohTileSet->GetByID(kGrass)->value = uint16_t(id);
  EXPECT_EQ(Run(Board), (Lines{"BOARD", "The grass will not carry you.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(VehicleCommandsTest, TheBoatIsBoardedFromTheGrassAndLeftOnTheWater) {
  VehicleDef(kBoat).speedFactor = 1.0f;  // the food timer that counts the turns keeps its pace
  StandOn(kBoatX, kBoatY);
  CVehicleObj* boat = VehicleHere();
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(Run(Board), (Lines{"BOARD Boat", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Aboard(), boat);
  EXPECT_EQ(VehicleHere(), nullptr);
  EXPECT_EQ(game().vehicles->GetAt(kBoat - 1), nullptr);
  EXPECT_EQ(game().pcTile, VehicleDef(kBoat).tile);

  EXPECT_EQ(Run(LaunchCommand), (Lines{"LAUNCH--WHAT?", "CMD:"}));  // a boat does not fly
  EXPECT_EQ(Run(ExitVehicleCommand), (Lines{"X-IT", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Aboard(), nullptr);
  EXPECT_EQ(VehicleHere(), boat);
  EXPECT_EQ(Run(ExitVehicleCommand), (Lines{"X-IT WHAT?", "CMD:"}));
  EXPECT_EQ(Run(LaunchCommand), (Lines{"LAUNCH--WHAT?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(VehicleCommandsTest, XitWhereSomethingLiesOrWhereTheMapHasNoRoom) {
  game().activeChar->vehicle = game().CreateVehicle(kBoat);
  StandOn(kCoinsX, kCoinsY);
  EXPECT_EQ(Run(ExitVehicleCommand), (Lines{"X-IT NOT HERE!", "CMD:"}));
  // Every slot of the village's list in use: the hero stays aboard.
  StandOn(6, 6);
  for (int slot = 1; slot <= game().vehicles->GetSize(); ++slot)
    if (!game().vehicles->GetAt(slot - 1)) game().vehicles->Set(slot, new CVehicleObj);
  const CVehicleObj* boat = Aboard();
  EXPECT_EQ(Run(ExitVehicleCommand, "", 0),
            (Lines{"X-IT", "ERROR (AddVehicleToMap): Could not add vehicle to list"}));
  EXPECT_EQ(Aboard(), boat);
  EXPECT_EQ(VehicleHere(), nullptr);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(VehicleCommandsTest, TheHeronNeedsItsSaddleWhenItsDefinitionSaysSo) {
  HeronDef().boardValue2 = kRations;  // a saddle used up on boarding
  ToMarsh();
  CCreatureObj* heron = CreatureHere();
  ASSERT_NE(heron, nullptr);
  game().activeChar->inventory->GetCreateItemObj(kRations)->count = 0;
  EXPECT_EQ(Run(Board), (Lines{"BOARD WHAT?", "CMD:"}));
  EXPECT_EQ(CreatureHere(), heron);
  game().activeChar->inventory->GetCreateItemObj(kRations)->count = 2;
  EXPECT_EQ(Run(Board), (Lines{"BOARD Great heron", "CMD:"}));
  EXPECT_EQ(Held(kRations), 1);
  EXPECT_EQ(CreatureHere(), nullptr);
  ASSERT_NE(Aboard(), nullptr);
  EXPECT_EQ(Aboard()->defId, kHeronVehicle);
}

TEST_F(VehicleCommandsTest, AHeronWhoseBoardFailsLeavesNoVehicleBehind) {
  VehicleDef(kHeronVehicle).loopSound = 40;  // no such sound
  ToMarsh();
  EXPECT_EQ(Run(Board, "", 0), (Lines{"BOARD Great heron"}));
  EXPECT_EQ(CreatureHere(), nullptr);
  // Held by the hero alone, and freed once with the game (ASan).
  ASSERT_NE(Aboard(), nullptr);
  EXPECT_EQ(VehicleHere(), nullptr);
}

TEST_F(VehicleCommandsTest, TheHeronLaunchedFliesAndLands) {
  RideTheHeron();
  // North over the causeway and the water, where it may not come down, then east onto the grass.
  EXPECT_EQ(Run(LaunchCommand, "key UP\nkey L\nkey RIGHT\nkey RIGHT\nkey L\n"),
            (Lines{"LAUNCH--Heron", "CMD: NORTH", "CMD: LAND--NOT HERE!", "CMD: EAST", "CMD: EAST",
                   "CMD: LAND Heron.", "CMD:"}));
  EXPECT_EQ(game().pcX * 100 + game().pcY, 205);
  EXPECT_EQ(Aboard()->defId, kHeronVehicle);
}

TEST_F(VehicleCommandsTest, AboardAnotherCraftMustBeStored) {
  RideTheHeron();
  const CVehicleObj* heron = Aboard();
  ASSERT_EQ(game().ChangeMap(kVillage, kBoatX, kBoatY, 0), 1);
  TurnsTaken();
  // The heron's definition names no item to stand for it.
  EXPECT_EQ(Run(Board), (Lines{"BOARD Boat", std::string("THINK AGAIN ") + HeroName(), "CMD:"}));
  HeronStorable();
  const Lines kAsked = {"BOARD Boat", "Store craft:", "I: Inventory", "C: Cargo"};
  const int32_t hold = VehicleDef(kBoat).cargoCapacity;
  VehicleDef(kBoat).cargoCapacity = 0;
  Lines refused = kAsked;
  refused.insert(refused.end(), {"Where? CARGO", "No cargo capacity", "CMD:"});
  EXPECT_EQ(Run(Board, "key C\n"), refused);
  Lines aborted = kAsked;
  aborted.insert(aborted.end(), {"Where? NONE", "Aborted!", "CMD:"});
  EXPECT_EQ(Run(Board, "key Q\n"), aborted);
  EXPECT_EQ(Aboard(), heron);
  CVehicleObj* boat = VehicleHere();
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(TurnsTaken(), 0);

  // Into the boat's hold, which the boat then carries.
  VehicleDef(kBoat).cargoCapacity = hold;
  Lines stored = kAsked;
  stored.insert(stored.end(), {"Where? CARGO", "CMD:"});
  EXPECT_EQ(Run(Board, "key C\n"), stored);
  EXPECT_EQ(Aboard(), boat);
  EXPECT_EQ(VehicleHere(), nullptr);
  ASSERT_NE(boat->cargo, nullptr);
  const CItemObj* entry = boat->cargo->contents->GetAt(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->defId, heronItem);
  EXPECT_EQ(entry->vehicle.get(), heron);
  EXPECT_EQ(TurnsTaken(), 1);
}

}  // namespace
