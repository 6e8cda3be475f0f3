// Flight steered by a key script: an aircraft over anything, a blocked map edge and its
// landing; a spaceship's launch on the space fixture, its hyperwarps, its landing and descent,
// and the ways the game ends in space.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "MovementGame.h"
#include "PrintCapture.h"
#include "display/MDisplay.h"
#include "display/Tile.h"
#include "framework/BArray.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

constexpr uint16_t kKite = 2;  // an aircraft
constexpr uint16_t kKiteStep = 9;

// Puts the character straight into a kite. A test queues its keys first and then calls
// FlyAircraft, which keeps the craft moving along its heading, takes the keys as it goes and
// returns once a landing succeeds. A script must therefore end with a landing that is allowed.
class FlightTest : public ::testing::Test, public MovementGame {
 protected:
  FlightTest() {
    auto* kite = new CVehicleDef;
    kite->id = kKite;
    kite->tile = kGlass;
    kite->name.Replace("Kite");
    kite->vehicleType = 3;
    kite->moveClass = kTerrainAll;
    // Separate from moveClass: the kite may fly over anything but may only set down where land
    // movement is allowed.
    kite->landingMoveClass = kTerrainLand;
    kite->moveSound = kKiteStep;
    game.vehicleDefs->Set(kKite, kite);
    game.activeChar->vehicle = game.CreateVehicle(kKite);
  }
  CVehicleObj& Kite() const { return *game.activeChar->vehicle; }
  void StandOn(int x, int y) {
    game.pcX = x;
    game.pcY = y;
    ASSERT_EQ(game.MoveDisplay(x, y), 1);
  }
  // Packs the cell into one number for a single comparison, column times 100 plus row, so column
  // 3, row 7 gives 307. Rows must stay below 100.
  int Position() const { return game.pcX * 100 + game.pcY; }
};

TEST_F(FlightTest, AnAircraftFliesOverWaterAndWallsAndLandsWhereItMayStand) {
  SetTile(kStart, kStart - 1, kWater);  // the wall lies one further north
  // The craft moves three cells north, across the water and the wall, and one cell east after the
  // turn. A refused landing does not stop it, so the second L is tried over a different cell. Q
  // steers nothing and leaves no line of its own.
  Keys("key Q\nkey L\nkey RIGHT\nkey L\n");
  testsupport::PrintCapture lines;
  EXPECT_EQ(game.FlyAircraft(&Kite()), 1);
  EXPECT_EQ(lines.Lines(), (Lines{"CMD: LAND--NOT HERE!", "CMD: EAST", "CMD: LAND Kite."}));
  EXPECT_EQ(Position(), (kStart + 1) * 100 + kStart - 3);
  EXPECT_EQ(game.stepSound, kKiteStep);
}

TEST_F(FlightTest, ABlockedMapEdgeKeepsTheAircraftInPlaceUntilTheHeadingChanges) {
  StandOn(kStart, 1);
  // Three steps north before the turn: onto the top row, then twice against the edge.
  Keys("wait 500\nkey RIGHT\nkey L\n");
  testsupport::PrintCapture lines;
  EXPECT_EQ(game.FlyAircraft(&Kite()), 1);
  EXPECT_EQ(lines.Lines(), (Lines{"CMD:", "--INVALID MOVE!", "CMD:", "--INVALID MOVE!", "CMD: EAST",
                                  "CMD: LAND Kite."}));
  // Row 0 in the next column: the blocked steps moved nothing, and the turn east was enough to get
  // the craft moving again.
  EXPECT_EQ(Position(), (kStart + 1) * 100);
}

// ---- space flight on the fixture's bodies: Verda over map 1, Ostra over map 2, the sun

constexpr uint16_t kShip = 2;
// Fuel has the higher id, so resizing the item table to kFuel below makes room for both items.
constexpr uint16_t kSpaceSuit = 5, kFuel = 6;

// Prepares a launch that succeeds: space data and picture files in the game's directory, a ship,
// its two items, and a character already wearing the suit. A test changes the fuel, the armour or
// the ground, queues its keys and calls LaunchSpaceship, which returns only when the flight is
// over.
class SpaceFlightTest : public ::testing::Test, public MovementGame {
 protected:
  SpaceFlightTest() {
    std::filesystem::copy_file(ORVEL_SOURCE_DIR "/tests/fixtures/space/DATA1/space.dat",
                               dir.File("DATA1/space.dat"));
    CBArray picture;
    EXPECT_EQ(picture.Init(4, 4, 4), 1);
    EXPECT_EQ(picture.FillBytes(80), 1);
    EXPECT_EQ(picture.Save(dir.File("DATA1/space.til").c_str()), 1);
    auto* ship = new CVehicleDef;
    ship->id = kShip;
    ship->name.Replace("Starling");
    ship->vehicleType = 4;
    ship->moveClass = kTerrainAll;
    ship->landingMoveClass = kTerrainLand;
    // The definition names the items the ship depends on: the armour its crew must wear to survive
    // the launch, and the fuel of which a hyperwarp uses one unit.
    ship->items[1] = kSpaceSuit;
    ship->items[2] = kFuel;
    game.vehicleDefs->Set(kShip, ship);
    EXPECT_EQ(game.itemDefs->Resize(kFuel), 1);
    for (const uint16_t id : {kSpaceSuit, kFuel}) {
      auto* def = new CItemDef;
      def->id = id;
      def->name.Replace(id == kFuel ? "Fuel cell" : "Space suit");
      game.itemDefs->Set(id, def);
    }
    game.activeChar->inventory = testsupport::MakeInventory(game.itemDefs.get());
    game.activeChar->armour = kSpaceSuit;
    game.activeChar->vehicle = game.CreateVehicle(kShip);
    // Set to a known mode so that the tests can tell a flight that gives the screen back, ending
    // in OVERHEAD, from a lost game, ending in NONE.
    game.uiControl->uiMode = uimode::OVERHEAD;
    Start(kMapA);
  }
  CVehicleObj& Ship() const { return *game.activeChar->vehicle; }
  // Sets the count and does not add to it. The deep space row starts with 2 although the row
  // before left 1, and ends with 1.
  void Fuel(int32_t count) { testsupport::Hold(*game.activeChar->inventory, kFuel, count); }
  int32_t FuelLeft() const { return game.activeChar->inventory->GetItemCount(kFuel); }
  // A hyperwarp typed at the prompt: H, then the three coordinates, each ended.
  static std::string Warp(const std::string& x, const std::string& y, const std::string& z) {
    std::string keys = "key H\n";
    for (const std::string* value : {&x, &y, &z}) {
      if (!value->empty()) keys += "text " + *value + "\n";
      keys += "key RETURN\n";
      // An empty coordinate cancels the prompt, so nothing may be typed after it; further keys
      // would be taken as flight commands.
      if (value->empty()) break;
    }
    return keys;
  }
  void ExpectGameOver() const {
    EXPECT_EQ(game.inPlay, 0);
    EXPECT_EQ(control.endMenuRequest, 1);
    EXPECT_EQ(control.saveAllowed, 0);
    EXPECT_EQ(control.uiMode, uimode::NONE);
  }
};

constexpr const char* kDebugExit = "key F12\n";
// Printed by every launch, before it is known whether the ship reaches orbit or explodes.
const Lines kLaunch = {"PREPARE FOR LAUNCH!", "HYPERWARP ENGAGED!"};

Lines Launched(const Lines& after) {
  Lines lines = kLaunch;
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

TEST_F(SpaceFlightTest, WithoutTheCrewsArmourTheShipExplodesWhateverTheFuel) {
  // Both amounts end the same way, so the armour decides and fuel cannot save the ship.
  for (const int32_t fuel : {0, 5}) {
    SCOPED_TRACE(fuel);
    // The round before ended the game, so it has to be put back in play.
    game.inPlay = 1;
    Fuel(fuel);
    game.activeChar->armour = 0;
    // The ship explodes before any CMD: prompt, so this key is not a flight command.
    Keys("key SPACE\n");
    testsupport::PrintCapture lines;
    EXPECT_EQ(game.LaunchSpaceship(&Ship()), 1);
    EXPECT_EQ(lines.Lines(), Launched({"YOU HAVE EXPLODED!"}));
    ExpectGameOver();
  }
}

TEST_F(SpaceFlightTest, InOrbitAndThroughHyperwarps) {
  game.CHEAT = 1;
  const struct {
    const char* what;
    // The launch itself costs nothing, as the row with 0 reaches orbit. A completed warp costs one
    // unit, even into deep space, and a cancelled one is free. The lack of fuel is reported only
    // after all three coordinates have been entered.
    int32_t fuel;
    std::string keys;
    Lines after;  // what follows the first orbit
    int32_t fuelLeft;
  } cases[] = {
      {"the keys that only say so",
       0,
       "key SPACE\nkey LEFT\nkey UP\nkey RIGHT\nkey DOWN\nkey Q\n",
       {"CMD: CENTER", "CMD: LEFT", "CMD: CLIMB", "CMD: RIGHT", "CMD: DIVE"},
       0},
      {"the last unit of fuel, then none",
       1,
       Warp("40", "50", "60") + Warp("10", "20", "30"),
       {"CMD: HYPERWARP TO:", "XENO=40", "YAKO=50", "ZABO=60", "PREPARE FOR HYPERWARP!",
        "HYPERWARP ENGAGED!", "YOU ARE ORBITTING Ostra.", "CMD: HYPERWARP TO:", "XENO=10",
        "YAKO=20", "ZABO=30", "NO FUEL!"},
       0},
      {"an empty YAKO= cancels",
       1,
       Warp("40", "", ""),
       {"CMD: HYPERWARP TO:", "XENO=40", "YAKO="},
       1},
      {"no landing in deep space",
       2,
       Warp("1", "2", "3") + "key L\n",
       {"CMD: HYPERWARP TO:", "XENO=1", "YAKO=2", "ZABO=3", "PREPARE FOR HYPERWARP!",
        "HYPERWARP ENGAGED!", "YOU ARE IN DEEP SPACE.", "CMD: LAND", "NOT HERE!"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.inPlay = 1;
    Fuel(c.fuel);
    // Each script ends with F12, which leaves the flight without a landing or a lost game, so
    // inPlay is still 1 afterwards.
    Keys(c.keys + kDebugExit);
    testsupport::PrintCapture lines;
    EXPECT_EQ(game.LaunchSpaceship(&Ship()), 1);
    Lines expected = Launched({"YOU ARE ORBITTING Verda."});
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    expected.push_back("CMD: (DEBUG EXIT)");
    EXPECT_EQ(lines.Lines(), expected);
    EXPECT_EQ(FuelLeft(), c.fuelLeft);
    EXPECT_EQ(game.inPlay, 1);
    EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
    EXPECT_EQ(game.redrawPending, 1);
  }
}

TEST_F(SpaceFlightTest, TheSunEndsTheGame) {
  Fuel(1);
  // The sun lies at 0, 0, 0. One unit of fuel is enough to get there, and arriving ends the game
  // where other bodies give an orbit.
  Keys(Warp("0", "0", "0") + "key SPACE\n");
  testsupport::PrintCapture lines;
  EXPECT_EQ(game.LaunchSpaceship(&Ship()), 1);
  EXPECT_EQ(lines.Lines(), Launched({"YOU ARE ORBITTING Verda.", "CMD: HYPERWARP TO:", "XENO=0",
                                     "YAKO=0", "ZABO=0", "PREPARE FOR HYPERWARP!",
                                     "HYPERWARP ENGAGED!", "YOU HAVE HIT Sun!"}));
  ExpectGameOver();
}

TEST_F(SpaceFlightTest, TheLandingAndTheDescentOverTheLandingMap) {
  const struct {
    const char* what;
    // The cell under the ship when the second L is pressed; it alone decides between a landing and
    // a crash.
    uint16_t ground;  // under the first cell of the sweep, 0 1
    Lines landed;
    int16_t hp;
  } cases[] = {
      {"on land", kFloor, {"CMD: LAND Starling."}, 10},
      {"over water with a landing class of land", kWater, {"CMD:"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The water row costs the character all hit points, so each row begins with 10 again.
    game.activeChar->creature->hp = 10;
    Start(kMapB);  // the ship rises from Ostra and lands on it again
    // Done after Start, so that the cell is changed on the grid of the map now current.
    game.curTileGrid->SetCell(&c.ground, 0, 1);
    // The first L leaves orbit for the descent over the map, and the second tries to set down.
    // Over water that prints a bare CMD: and leaves hp at 0.
    Keys("key L\nkey L\n");
    testsupport::PrintCapture lines;
    EXPECT_EQ(game.LaunchSpaceship(&Ship()), 1);
    Lines expected = Launched({"YOU ARE ORBITTING Ostra.", "CMD: LAND"});
    expected.insert(expected.end(), c.landed.begin(), c.landed.end());
    EXPECT_EQ(lines.Lines(), expected);
    EXPECT_EQ(game.curMap->mapID, kMapB);
    // Column 0, row 1, packed as 0 * 100 + 1. The position is the same in both rows, so the crash
    // too happens on the first cell of the sweep.
    EXPECT_EQ(game.pcX * 100 + game.pcY, 1);
    EXPECT_EQ(game.activeChar->creature->hp, c.hp);
    EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
    EXPECT_EQ(game.activeChar->vehicle.get(), &Ship());
  }
}

}  // namespace
