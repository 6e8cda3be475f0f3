// Boarding and leaving vehicles: the rates, armour, tiles and sounds that follow the vehicle, a
// vehicle held in exactly one place on every way out, the escape craft, the ammunition aboard
// and the map's vehicle lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "MovementGame.h"
#include "PrintCapture.h"
#include "data/items/IContainer.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "framework/SoundSet.h"
#include "framework/WaveSound.h"
#include "world/game/NameTables.h"
#include "world/items/Containers.h"
#include "world/vehicles/VehicleLists.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// These ids belong to separate tables, so equal numbers do not clash: kBoatStep and kArrow are
// both 5, one a sound and the other an item.
constexpr uint16_t kBoatTile = kGlass, kBoatStep = 5, kLoop = 7;
constexpr uint16_t kRaft = 2;   // a craft of the water only, carried as kBoatItem
constexpr uint16_t kArrow = 5;  // AMMO
// Odd on purpose of the half speed row: 7 * 0.5 is 3.5, and the expected 3 shows that the rate is
// truncated, not rounded.
constexpr int16_t kBaseFood = 7;

// Makes the boat a craft of the water, adds a raft as a second vehicle, and ties the boat item to
// the raft. A vehicle is held by one owner at a time: the caller's unique_ptr, the character, the
// map's vehicle list or an item entry. The tests keep a raw pointer to it, make the game move it,
// and then look for that same pointer at the new owner and for nothing at the old one.
class BoardingTest : public ::testing::Test, public MovementGame {
 protected:
  BoardingTest() {
    Boat().tile = kBoatTile;
    Boat().moveClass = kTerrainWater;
    Boat().moveSound = kBoatStep;
    auto* raft = new CVehicleDef;
    raft->id = kRaft;
    raft->tile = kBoatTile;
    raft->moveClass = kTerrainWater;
    raft->name.Replace("Raft");
    game.vehicleDefs->Set(kRaft, raft);
    // The table has to reach id kArrow before Set can fill that slot.
    EXPECT_EQ(game.itemDefs->Resize(kArrow), 1);
    auto* arrow = new CItemDef;
    arrow->id = kArrow;
    arrow->kind = kItemTypeAmmo;
    arrow->name.Replace("Arrow");
    game.itemDefs->Set(kArrow, arrow);
    // One unit of the boat item now stands for a raft, so the craft boarded from it differs from
    // the ship in use, which has the definition kBoat.
    game.itemDefs->Get(kBoatItem)->refId = kRaft;
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    // The look and move class on foot. Boarding replaces them on the figure, and leaving has to
    // bring back these values.
    pc().baseTile = Figure().tile = kHero;
    pc().baseMoveClass = kTerrainLand;
    game.pcTile = kHero;
    game.FOOD = kBaseFood;
  }

  CPCRecord& pc() const { return *game.activeChar; }
  CVehicleDef& Boat() const { return *game.vehicleDefs->Get(kBoat); }
  // A boat of the list's slot, bound and shown on its cell.
  CVehicleObj* Moored(int slot, int x, int y) {
    // Put counts slots from 1 while GetAt counts from 0, so a boat moored in slot 1 is looked up
    // with GetAt(0).
    CVehicleObj* boat = Put(game.vehicles, slot, kBoat, x, y);
    EXPECT_EQ(boat->Bind(uint16_t(slot), &Boat()), 1);
    EXPECT_EQ(game.PushVehicleToMap(boat), 1);
    return boat;
  }
  // Every slot of the list taken by a boat off the map.
  void FillVehicleList() {
    // Runs up to and including GetSize(), because slots start at 1; stopping one short would leave
    // room for another vehicle.
    for (int slot = 1; slot <= game.vehicles->GetSize(); ++slot)
      Put(game.vehicles, slot, kBoat, 0, 0);
  }
  std::unique_ptr<CVehicleObj> Made(uint16_t def) {
    std::unique_ptr<CVehicleObj> vehicle = game.CreateVehicle(def);
    EXPECT_NE(vehicle, nullptr);
    return vehicle;
  }
  // A raft carried as one unit of the boat item.
  CItemObj* RaftInHand() {
    CItemObj* entry = game.GetInvItemObj(kBoatItem);
    std::unique_ptr<CVehicleObj> raft = Made(kRaft);
    // The raft is handed over by address and afterwards belongs to the entry, so tests read it
    // from entry->vehicle.
    EXPECT_NE(game.ApplyIncInvItem(entry, 1, 0, &raft), nullptr) << cap.Text();
    return entry;
  }
  // The answer to the game's next number question.
  void Answer(const std::string& number) {
    // An empty number sends RETURN alone, which is how a question is left unanswered. The keys are
    // queued, so this has to come before the call that asks.
    Keys((number.empty() ? "" : "text " + number + "\n") + "key RETURN\n");
  }
};

// Each row makes a full round trip, on foot to aboard to on foot, and starts by setting all the
// rates again, so no row depends on the one before.
TEST_F(BoardingTest, BoardingAndLeavingSetTheRatesArmourTilesAndSounds) {
  const struct {
    const char* what;
    // Scales the rates while aboard. At 0.5 food goes from 7 to 3, light from 8 to 4 and terrain
    // from 6 to 3; at 2.0 they become 14, 16 and 12.
    float speed;
    int16_t ac, attribMod, dex, intelligence;
    uint8_t displayMode;
    int16_t food;               // aboard, from 7
    uint8_t light, lightTimer;  // from 8 and 6
    uint8_t poison, terrain;    // from 4 and 6
    // An ac of -1 gives -1, the same value as on foot, while an ac of 0 gives 10. A hull with zero
    // armour is therefore not the same case as one with none.
    int16_t vehicleAC;
    // Leaving restores the walking sound in display mode 1, but in first person the step sound is
    // 0.
    int16_t stepSoundAfter;
  } cases[] = {
      {"half speed, truncated", 0.5f, -1, 0, 10, 10, 1, 3, 4, 3, 2, 3, -1, bsound::STEP},
      {"an armoured hull", 1.0f, 2, 1, 13, 10, 1, 7, 8, 6, 4, 6, 14, bsound::STEP},
      {"twice as fast, left in first person", 2.0f, 0, 0, 11, 10, kDisplayFirstPerson, 14, 16, 12,
       8, 12, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boat().speedFactor = c.speed;
    Boat().ac = c.ac;
    game.PCATTRIBMOD = c.attribMod;
    pc().attrib[kAttribDEX] = c.dex;
    pc().attrib[kAttribINT] = c.intelligence;
    game.displayMode = c.displayMode;
    game.foodRate = kBaseFood;
    game.lightRate = game.lightBaseRate = 8;
    // An even number, so halving it to 3 loses nothing and the exact 6 can be expected again after
    // leaving.
    game.lightTimer = 6;
    game.poisonPCRate = game.poisonBaseRate = 4;
    game.terrainRate = game.terrainBaseRate = 6;

    std::unique_ptr<CVehicleObj> boat = Made(kBoat);
    // BoardVehicle empties the unique_ptr, so the address is kept to show that the same object
    // moved to the character and later came back through ExitVehicle.
    const CVehicleObj* held = boat.get();
    ASSERT_EQ(game.BoardVehicle(&boat), 1);
    EXPECT_EQ(boat, nullptr);
    EXPECT_EQ(pc().vehicle.get(), held);
    EXPECT_EQ(game.foodRate, c.food);
    EXPECT_EQ(game.lightRate, c.light);
    EXPECT_EQ(game.lightTimer, c.lightTimer);
    EXPECT_EQ(game.poisonPCRate, c.poison);
    EXPECT_EQ(game.terrainRate, c.terrain);
    // This rate stays one below the terrain rate: with the rates halved, terrainRate is 3 and
    // terrainPRate is 2.
    EXPECT_EQ(game.terrainPRate, c.terrain - 1);
    EXPECT_EQ(pc().vehicleAC, c.vehicleAC);
    EXPECT_EQ(Figure().moveClass, kTerrainWater);
    EXPECT_EQ(Figure().tile, kBoatTile);
    EXPECT_EQ(game.pcTile, kBoatTile);
    EXPECT_EQ(game.stepSound, kBoatStep);

    std::unique_ptr<CVehicleObj> left;
    ASSERT_EQ(game.ExitVehicle(&left), 1);
    EXPECT_EQ(left.get(), held);
    EXPECT_EQ(pc().vehicle, nullptr);
    EXPECT_EQ(game.foodRate, kBaseFood);
    EXPECT_EQ(game.lightRate, 8);
    EXPECT_EQ(game.lightTimer, 6);
    EXPECT_EQ(game.terrainRate, 6);
    EXPECT_EQ(pc().vehicleAC, -1);
    EXPECT_EQ(Figure().moveClass, kTerrainLand);
    EXPECT_EQ(Figure().tile, kHero);
    EXPECT_EQ(game.pcTile, kHero);
    EXPECT_EQ(game.stepSound, c.stepSoundAfter);
  }
  std::unique_ptr<CVehicleObj> none;
  EXPECT_EQ(game.ExitVehicle(&none), 0);  // not aboard
  EXPECT_EQ(none, nullptr);
}

TEST_F(BoardingTest, TheLoopSoundPlaysWhileAboard) {
  UseSound(kLoop);
  Boat().loopSound = kLoop;
  // The entry belongs to the game's sound set, so one pointer serves for both checks: its header
  // is set while the loop plays and null once the vehicle is left.
  const CWaveSound* loop = GetSoundByID(game.soundSet.get(), kLoop);
  ASSERT_NE(loop, nullptr);
  std::unique_ptr<CVehicleObj> boat = Made(kBoat);
  ASSERT_EQ(game.BoardVehicle(&boat), 1);
  EXPECT_NE(loop->header.load(), nullptr);
  std::unique_ptr<CVehicleObj> left;
  ASSERT_EQ(game.ExitVehicle(&left), 1);
  EXPECT_EQ(loop->header.load(), nullptr);
}

// The character can hold one vehicle, so boarding a second first puts the old one on the map under
// the party. That step needs a free slot in the vehicle list, which is why a full list can stop
// the boarding.
TEST_F(BoardingTest, BoardingAnotherLeavesTheFirstOnThePartysCellFirst) {
  pc().vehicle = Made(kBoat);
  const CVehicleObj* first = pc().vehicle.get();
  std::unique_ptr<CVehicleObj> raft = Made(kRaft);
  const CVehicleObj* second = raft.get();
  ASSERT_EQ(game.BoardVehicle(&raft), 1);
  EXPECT_EQ(pc().vehicle.get(), second);
  EXPECT_EQ(game.GetVehicleAt(kStart, kStart, false), first);
  EXPECT_EQ(Top(kStart, kStart), Node(kObjectVehicle, first->id));
}

// The vehicle's owners on every way out, under ASan: no vehicle is freed twice or lost.
TEST_F(BoardingTest, AFailedLoopSoundLeavesTheVehicleOnlyWithTheCharacter) {
  Boat().loopSound = kLoop;  // no sound set holds it
  CVehicleObj* boat = Moored(1, kStart, kStart);
  // A result of 0 does not mean that nothing happened. The boat has already left the list and the
  // cell and belongs to the character when the sound fails, so a caller must not put it back on
  // the map.
  EXPECT_EQ(game.BoardMapVehicle(boat), 0);
  EXPECT_EQ(pc().vehicle.get(), boat);
  EXPECT_EQ(game.vehicles->GetAt(0), nullptr);
  EXPECT_EQ(Top(kStart, kStart), Node(0, 0));
}

TEST_F(BoardingTest, AFullVehicleListKeepsTheCharacterAboard) {
  FillVehicleList();
  const int size = game.vehicles->GetSize();
  pc().vehicle = Made(kBoat);
  const CVehicleObj* first = pc().vehicle.get();
  std::unique_ptr<CVehicleObj> raft = Made(kRaft);
  // Remembers how many lines came before, so that only those printed from here on are compared
  // below.
  const size_t printed = cap.Lines().size();
  // Boarding has to put the first boat on the map and finds no slot. It stops before anything
  // changes hands: the character keeps the boat and the caller keeps the raft.
  EXPECT_EQ(game.BoardVehicle(&raft), 0);
  EXPECT_EQ(pc().vehicle.get(), first);
  EXPECT_NE(raft, nullptr);  // still the caller's
  // The same failure reached directly. The expected output therefore has the AddVehicleToMap error
  // twice, once from inside BoardVehicle and once from this call.
  EXPECT_EQ(game.AddVehicleToMap(&raft, kStart, kStart), 0);
  EXPECT_NE(raft, nullptr);
  EXPECT_EQ(game.CreateApplyVehicle(kBoat, kStart, kStart), nullptr);
  // The list is not enlarged to make room; a full list is an error for the caller to handle.
  EXPECT_EQ(game.vehicles->GetSize(), size);
  EXPECT_EQ(Top(kStart, kStart), Node(0, 0));
  const Lines lines = cap.Lines();
  EXPECT_EQ(Lines(lines.begin() + long(printed), lines.end()),
            (Lines{"ERROR (AddVehicleToMap): Could not add vehicle to list",
                   "ERROR (AddVehicleToMap): Could not add vehicle to list",
                   "ERROR (CreateApplyVehicle): Could not add vehicle to list"}));
}

TEST_F(BoardingTest, ASecondaryCraftLeavesNothingBehindInTheEntryItCameFrom) {
  // The raft comes from an inventory entry in the first round and from the ship's hold in the
  // second, since the two kinds of entry end differently.
  for (const bool fromCargo : {false, true}) {
    SCOPED_TRACE(fromCargo ? "from the cargo" : "from the inventory");
    pc().vehicle = Made(kBoat);
    CVehicleObj* ship = pc().vehicle.get();
    CItemObj* entry = nullptr;
    if (fromCargo) {
      entry =
          CreateContainerItem(game, GetVehicleContainer(ship), Boat().cargoCapacity, kBoatItem, 1);
      ASSERT_NE(entry, nullptr);
      entry->vehicle = Made(kRaft);
    } else {
      entry = RaftInHand();
    }
    // Read before boarding, which takes the raft out of the entry. In the cargo round the entry
    // itself leaves the container, so it is not looked at again.
    const CVehicleObj* raft = entry->vehicle.get();
    Answer("1");
    EXPECT_EQ(game.BoardSecondaryCraft(2), 1);
    EXPECT_EQ(pc().vehicle.get(), raft);
    if (fromCargo) {
      // The hold drops the used up entry altogether, whereas the inventory keeps its entry with a
      // count of 0 and no vehicle.
      EXPECT_EQ(ship->cargo->contents->GetHead(), nullptr);
    } else {
      EXPECT_EQ(entry->vehicle, nullptr);
      EXPECT_EQ(entry->count, 0);
    }
    // The ship left by choice stands on the party's cell.
    EXPECT_EQ(game.GetVehicleAt(kStart, kStart, false), ship);
    // Clears the cell and puts the character back on foot, so the next round does not find the old
    // ship under the party.
    game.RemoveMapObject(kObjectVehicle, ship->id, true);
    pc().vehicle.reset();
  }
}

TEST_F(BoardingTest, TheEscapeFromAWreckLeavesTheWreckNowhere) {
  pc().vehicle = Made(kBoat);
  // Without hull points the boat counts as a wreck, and CheckPCVehicle offers the carried craft as
  // a way out. Unlike a ship left by choice, the wreck goes neither to the party's cell nor to the
  // vehicle list.
  pc().vehicle->hp = 0;
  const CVehicleObj* raft = RaftInHand()->vehicle.get();
  Answer("1");
  game.CheckPCVehicle();
  EXPECT_EQ(pc().vehicle.get(), raft);
  EXPECT_EQ(game.GetVehicleAt(kStart, kStart, false), nullptr);
  EXPECT_EQ(game.vehicles->CountUsed(), 0);
  // The escape succeeded, so losing the ship does not end the game.
  EXPECT_EQ(game.inPlay, 1);
}

TEST_F(BoardingTest, TheEscapeCraftAsked) {
  const struct {
    const char* what;
    bool carried;
    const char* answer;
    // 2 means that a choice was made and refused, either for a number beyond the list or for
    // ground the craft cannot stand on. 3 means that nothing was chosen or there was nothing to
    // choose.
    int result;
    Lines after;  // what follows the lists
  } cases[] = {
      {"nothing carried", false, nullptr, 3, {"None"}},
      {"a craft that cannot stand on the swamp", true, "1", 2, {"Which? 1", "NOT HERE!"}},
      {"an empty answer", true, "", 3, {"Which?"}},
      {"0", true, "0", 3, {"Which? 0"}},
      {"beyond the list", true, "2", 2, {"Which? 2", "INVALID SELECTION"}},
  };
  // The raft moves on water only, so here even a valid choice is refused and no row ends aboard.
  SetTile(kStart, kStart, kSwamp);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A row that boards nothing leaves its raft in the entry. Without this reset the next
    // RaftInHand would add to it, and the list would no longer read "1 Boat".
    if (CItemObj* carried = pc().inventory->GetItemObj(kBoatItem)) {
      carried->count = 0;
      carried->vehicle.reset();
    }
    if (c.carried) RaftInHand();
    // A null answer queues no key because no question is expected; an empty string still presses
    // RETURN.
    if (c.answer) Answer(c.answer);
    testsupport::PrintCapture lines;
    EXPECT_EQ(game.BoardSecondaryCraft(1), c.result);
    Lines expected = {"0 (or <RETURN>): Select none", "Vehicles in standard inventory:"};
    // The list shows the name of the item, Boat, although the vehicle inside it is a Raft.
    if (c.carried) expected.push_back("1: 1 Boat");
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(lines.Lines(), expected);
    EXPECT_EQ(pc().vehicle, nullptr);
  }
}

TEST_F(BoardingTest, ForceBoardBoardsOnlyWhereTheCharacterCannotStand) {
  CVehicleObj* boat = Moored(1, kStart, kStart);
  // 1 says that no boarding was needed, either because the ground can be walked on or because the
  // character is already aboard; 2 says that the boat on the cell was boarded.
  EXPECT_EQ(game.ForceBoard(), 1);  // the floor is open on foot
  EXPECT_EQ(pc().vehicle, nullptr);
  EXPECT_EQ(game.GetVehicleAt(kStart, kStart, false), boat);
  SetTile(kStart, kStart, kWater);
  EXPECT_EQ(game.ForceBoard(), 2);
  EXPECT_EQ(pc().vehicle.get(), boat);
  EXPECT_EQ(game.vehicles->GetAt(0), nullptr);
  EXPECT_EQ(Top(kStart, kStart), Node(0, 0));
  EXPECT_EQ(game.ForceBoard(), 1);  // already aboard
}

TEST_F(BoardingTest, EachKindOfAmmunitionInTheCargoIsListedOnce) {
  testsupport::PrintCapture lines;
  // On foot there is no hold at all, and in the next call the hold is empty. Both print the same
  // line and return 1.
  EXPECT_EQ(game.ReadyVehicleAmmo(), 1);
  pc().vehicle = Made(kBoat);
  CVehicleObj* boat = pc().vehicle.get();
  CIContainer* hold = GetVehicleContainer(boat);
  EXPECT_EQ(game.ReadyVehicleAmmo(), 1);
  // Three lots of the same item have to give a single line in the list. The coins added after them
  // are not ammunition and must not appear.
  for (int stack = 0; stack < 3; ++stack)
    ASSERT_NE(CreateContainerItem(game, hold, 0, kArrow, 10), nullptr);
  ASSERT_NE(CreateContainerItem(game, hold, 0, kCoins, 5), nullptr);
  Answer("1");
  EXPECT_EQ(game.ReadyVehicleAmmo(), 1);
  EXPECT_EQ(boat->ammo, kArrow);
  // Choosing 0 clears the ammunition readied just before, so boat->ammo goes from the item id 5
  // back to 0.
  Answer("0");
  EXPECT_EQ(game.ReadyVehicleAmmo(), 1);
  EXPECT_EQ(boat->ammo, 0);
  EXPECT_EQ(lines.Lines(),
            (Lines{"You have no cargo", "You have no cargo", "0: Unready", "1: Arrow", "? 1",
                   "Arrow ready.", "0: Unready", "1: Arrow", "? 0", "No ammo ready."}));
}

TEST_F(BoardingTest, TheMapsVehiclesListedByMode) {
  Moored(1, kStart, kStart);
  // Slot 3 is listed as number 2, because the list numbers the vehicles it shows and not their
  // slots. The offsets of 2 and 3 cells are printed as 2E 3S.
  CVehicleObj* laden = Moored(3, kStart + 2, kStart + 3);
  // The load is printed in thousands: a weight of 1500 becomes 1.5 of 20.
  GetVehicleContainer(laden)->weight = 1500;
  laden->hp = 25;
  const struct {
    int mode;
    Lines printed;
  } cases[] = {
      {0, {"1: Boat (0W 0N)", "2: Boat (2E 3S)"}},
      {1, {"1: Boat 40/40 (0W 0N)", "2: Boat 25/40 (2E 3S)"}},
      {2, {"1: Boat 0/20 (0W 0N)", "2: Boat 1.5/20 (2E 3S)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    testsupport::PrintCapture lines;
    EXPECT_EQ(ListMapVehicles(game.vehicles.get(), c.mode, kStart, kStart), 2);
    EXPECT_EQ(lines.Lines(), c.printed);
    // A number has meaning only within a mode, since a mode may leave vehicles out. The lookup
    // must use the same mode as the list shown; a number past its end gives null.
    EXPECT_EQ(GetListedMapVehicle(game.vehicles.get(), c.mode, 2), laden);
    EXPECT_EQ(GetListedMapVehicle(game.vehicles.get(), c.mode, 3), nullptr);
  }
  // Both boats share this definition, so one change empties the list of mode 1. SelectMapVehicle
  // then returns null without asking for a number, and no key is queued.
  Boat().maxHP = 0;  // no longer listed among those with hull points
  testsupport::PrintCapture lines;
  EXPECT_EQ(SelectMapVehicle(game.vehicles.get(), 1, kStart, kStart), nullptr);
  EXPECT_EQ(lines.Lines(), Lines{"You have no vehicles here!"});
}

}  // namespace
