// Give, Check, CheckVehicle and Set run as script lines in a game wired to displays: an active
// character in play, the current map's game data, five complex spells and two vehicle kinds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "PrintCapture.h"
#include "ScriptRun.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/rules/CSpells.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "framework/BArray.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;
using namespace worldtest;

// The ids double as one-based positions in the definition list, which is sized to 5, so the raft
// takes its last place.
constexpr uint16_t kBoat = 4, kRaft = 5;  // the raft has no hit points

Lines Failed(const std::string& error) { return {error, "SCRIPT ERROR: Line 0"}; }

// What Line() returns after a jump to tag 20, a jump to tag 30, or no jump at all. A command that
// prints something itself needs its own list instead.
const Lines kAt20{"at 20"}, kAt30{"at 30"}, kNone{};

// Builds the state that the four command families read and write, then lets a test run one script
// line against it. GoogleTest makes a new fixture for each test, but the cases inside one test
// share the same game, so a case has to set the fields it depends on. The constructor uses EXPECT
// because fatal ASSERT macros cannot be used in a constructor.
class GiveCheckSetTest : public ::testing::Test, public GameDisplays {
 protected:
  GiveCheckSetTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.scenarioID = 1;
    game.mapWidth = game.mapHeight = kMapSize;
    // Both pointers look into the grid the fixture's map owns: one at the grid object, the other
    // at its first field read as 16-bit tile ids. The map has to stay alive as long as the game
    // uses them.
    game.curTileGrid = map->grid.get();
    game.curTiles = reinterpret_cast<uint16_t*>(map->grid->GetFirstField());
    EXPECT_EQ(game.CreateQMap(), 1);
    game.curMapData = std::make_unique<CMapGameData>();

    game.activeChar = std::make_unique<CPCRecord>();
    // Init comes before the hit points are set, as the next step already goes through the
    // character's creature.
    EXPECT_EQ(pc().Init(), 1);
    pc().creature->hp = 10;
    // Ten in each attribute leaves room to move both up and down before a limit is reached.
    for (int16_t& value : pc().attrib) value = 10;

    game.complexSpells = std::make_unique<CCSpellList>();
    EXPECT_EQ(game.complexSpells->spells.Init(5), 1);
    // Indexed by spell id minus one: spell 3 costs 6 and spell 5 costs 200. The high last cost
    // lets a multiplier push the product past a 16-bit field.
    const uint8_t costs[] = {3, 4, 6, 9, 200};
    for (int id = 1; id <= 5; ++id) {
      auto* spell = new CCSpell;
      spell->cost = costs[id - 1];
      EXPECT_EQ(game.complexSpells->spells.Set(id, spell), 1);
    }

    game.vehicleDefs = std::make_unique<CVehicleDefList>();
    EXPECT_EQ(game.vehicleDefs->Init(5), 1);
    // The boat has at most 20 hit points and type 2. The percentage and type checks below count on
    // these two numbers.
    AddVehicleDef(kBoat, 20, 2);
    AddVehicleDef(kRaft, 0, 3);
    game.vehicles = std::make_unique<CVehicleObjList>();
    EXPECT_EQ(game.vehicles->Init(4), 1);
  }

  // Dereferences the active character without a check, so it may be called once the constructor
  // has created it.
  CPCRecord& pc() const { return *game.activeChar; }

  // Stores the id in the definition and also uses it as the list position, so that Moored can
  // fetch the definition by the same number. Both kinds get the same name; tests tell them apart
  // by id and type.
  void AddVehicleDef(uint16_t id, int16_t maxHP, uint8_t type) {
    auto* def = new CVehicleDef;
    def->id = id;
    def->tile = kGlass;
    def->vtile = kFloor;
    def->maxHP = maxHP;
    def->vehicleType = type;
    def->name.Replace("Boat");
    EXPECT_EQ(game.vehicleDefs->Set(id, def), 1);
  }

  // A vehicle of the definition in the list's slot, shown on the party's cell.
  CVehicleObj* Moored(int slot, uint16_t defId, int16_t hp) {
    auto* vehicle = new CVehicleObj;
    // Binding gives the vehicle its slot number and its definition. The slot must match the
    // position used in the list below.
    EXPECT_EQ(vehicle->Bind(uint16_t(slot), game.vehicleDefs->Get(defId)), 1);
    // The position is set before the vehicle is pushed to the map, since the push is given nothing
    // but the vehicle.
    vehicle->x = int16_t(game.pcX);
    vehicle->y = int16_t(game.pcY);
    vehicle->hp = hp;
    EXPECT_EQ(game.vehicles->Set(slot, vehicle), 1);
    EXPECT_EQ(game.PushVehicleToMap(vehicle), 1);
    return vehicle;
  }

  // The line run as a script with lines tagged 20 and 30 after it; what the run printed.
  Lines Line(const std::string& line, int expect = 1) {
    // The tested line is followed by a BREAK, so a line that does not jump ends the script with
    // nothing more printed. Tag 20 has its own BREAK to keep it from running on into tag 30, which
    // is the last line before END.
    return cmdtest::RunScript5(game, dir,
                               "SCRIPT: 40\n1 " + line +
                                   "\n9 BREAK\n20 Message \"at 20\"\n21 BREAK\n"
                                   "30 Message \"at 30\"\nEND\n",
                               expect);
  }
};

TEST_F(GiveCheckSetTest, GiveAddsExperienceReputationAndAttributes) {
  pc().xp = 10;
  // A repeated -SHOW repeats the message but not the award: 10 + 100 gives 110, not 210. The
  // warning appears because the character has no class.
  EXPECT_EQ(Line("Give XP 100 -SHOW -SHOW"),
            (Lines{"You gain 100 XP", "You gain 100 XP",
                   "WARNING (ApplyXP): Could not check level up (no class)"}));
  EXPECT_EQ(pc().xp, 110);
  // The bad option is refused before anything is awarded, so the total is still 110 afterwards.
  EXPECT_EQ(Line("Give XP 100 -SHOWX", 0),
            Failed("SCRIPT ERROR (Give XP): Invalid option: -SHOWX"));
  EXPECT_EQ(pc().xp, 110);

  // Reputation is held to the signed 16-bit range: 32700 + 100 would be 32800 and stops at 32767,
  // and -32700 - 100 stops at -32768.
  const struct {
    const char* line;
    int16_t before, after;
  } reputation[] = {
      {"Give REP -50", 20, -30},
      {"Give REP 100", 32700, 32767},  // held at the top, not turned hostile
      {"Give REP -100", -32700, -32768},
  };
  for (const auto& c : reputation) {
    game.curMapData->PCREP = c.before;
    EXPECT_EQ(Line(c.line), kNone);
    EXPECT_EQ(game.curMapData->PCREP, c.after) << c.line;
  }

  // Attributes have a floor of 1 rather than the type's lowest value: 10 - 50 gives 1. The top is
  // 32767, as with reputation. AGI is the script's word for the kAttribDEX entry.
  const struct {
    const char* line;
    int type;
    int16_t before, after;
  } attributes[] = {
      {"Give STR 3", kAttribSTR, 10, 13},         {"Give STR -50", kAttribSTR, 10, 1},
      {"Give STR 100", kAttribSTR, 32700, 32767}, {"Give AGI 2", kAttribDEX, 10, 12},
      {"Give CHA -4", kAttribCHA, 10, 6},
  };
  for (const auto& c : attributes) {
    pc().attrib[c.type] = c.before;
    Line(c.line);
    EXPECT_EQ(pc().attrib[c.type], c.after) << c.line;
  }
  EXPECT_EQ(Line("Give LUCK 1", 0), Failed("SCRIPT ERROR (Give): Unknown type: LUCK"));
  // The argument count is checked before the type is handled, so the message names Give and not
  // Give XP.
  EXPECT_EQ(Line("Give XP", 0), Failed("SCRIPT ERROR (Give): Argument underrun"));
}

TEST_F(GiveCheckSetTest, CheckComparesTheValueOfItsTypeAndJumps) {
  // A set whose default tile is kFloor. Looking up an id it lacks returns that tile instead of
  // null, which the assertion below confirms before the TILEDEFINED cases rely on it.
  CTileSet withDefault;
  ASSERT_EQ(withDefault.Init(4, 0, kFloor), 1);
  auto* floor = new CTile;
  floor->InitFrames(1);
  ASSERT_EQ(withDefault.AddToFreeSlot(kFloor, floor), 1);
  ASSERT_NE(withDefault.GetByID(kMissing), nullptr);

  const struct {
    const char* line;
    // Runs just before the line. Values stay in the game for the cases after it, so the order
    // matters where a case sets nothing.
    std::function<void()> set;
    Lines lines;
  } cases[] = {
      {"Check LEVEL >= 5 20", [&] { pc().level = 4; }, kNone},
      {"Check LEVEL >= 5 20", [&] { pc().level = 5; }, kAt20},
      {"Check CREDIT == 0 20", [&] { game.scriptCreature = nullptr; }, kAt20},
      {"Check FEATURE-PARTY == 1 20", [] {}, kAt20},
      {"Check CLASS != 2 20", [&] { pc().classID = 2; }, kNone},
      {"Check XP < -1 20", [&] { pc().xp = -5; }, kAt20},
      {"Check ZMDIR == 255 20", [&] { game.zoomFacing = 255; }, kAt20},
      {"Check FP == 1 20", [&] { game.displayMode = 2; }, kAt20},
      {"Check NOWINDMAP == 1 20", [&] { game.curMapData->WIND = 3; }, kNone},
      {"Check TILEDEFINED == 1 20 1", [&] { game.ohTileSet = &withDefault; }, kAt20},
      // An id the set lacks counts through its default tile, and only so.
      {"Check TILEDEFINED == 1 20 40", [&] { game.ohTileSet = &withDefault; }, kAt20},
      {"Check TILEDEFINED == 0 20 0", [&] { game.ohTileSet = &withDefault; }, kAt20},
      {"Check TILEDEFINED == 0 20 40", [&] { game.ohTileSet = &tiles; }, kAt20},
      {"Check TILEDEFINED == 1 20 6", [&] { game.ohTileSet = &tiles; }, kAt20},
  };
  for (const auto& c : cases) {
    c.set();
    EXPECT_EQ(Line(c.line), c.lines) << c.line;
  }
  // The game outlives the local set, so its pointer must not be left on withDefault when this test
  // returns.
  game.ohTileSet = &tiles;

  // The tag error needs a condition that is true, because the jump is what looks for tag 77.
  // TILEDEFINED takes the tile id after the tag, so leaving it out gives an underrun of its own.
  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"Check LEVEL >= 5", "SCRIPT ERROR (Check): Argument underrun"},
      {"Check LUCK == 1 20", "SCRIPT ERROR (Check): Unknown type: LUCK"},
      {"Check LEVEL =< 1 20", "SCRIPT ERROR (Check): Unknown condition: =<"},
      {"Check FEATURE-PARTY == 1 77", "SCRIPT ERROR (Check): Invalid tag 77"},
      {"Check TILEDEFINED == 1 20", "SCRIPT ERROR (Check -TILEDEFINED): Argument underrun"},
  };
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
}

TEST_F(GiveCheckSetTest, CheckVehicleTestsTheVehicleItNamesAndJumpsOnTheFirstTrueOutcome) {
  EXPECT_EQ(Line("CheckVehicle PC NONE 30"), kAt30);
  EXPECT_EQ(Line("CheckVehicle PC !NONE 30"), kNone);
  EXPECT_EQ(Line("CheckVehicle PC !-INCZM 30"), kAt30);
  EXPECT_EQ(Line("CheckVehicle CPOS HP 50% 30"), kNone);  // no vehicle there

  CVehicleObj* boat = Moored(1, kBoat, 10);
  EXPECT_EQ(Line("CheckVehicle CPOS HP 50% 30"), kAt30);
  boat->hp = 9;  // 50% of 20 is 9, the 0.01 in single precision
  EXPECT_EQ(Line("CheckVehicle CPOS HP 50% 30"), kAt30);
  // The threshold for 50% is 9, so 8 is the first value to fail. The plain number in the next
  // check is compared as it stands, and 8 is enough for 8.
  boat->hp = 8;
  EXPECT_EQ(Line("CheckVehicle CPOS HP 50% 30"), kNone);
  EXPECT_EQ(Line("CheckVehicle CPOS HP 8 30"), kAt30);
  // 258 is 256 + 2, and its low byte 2 is the boat's type.
  EXPECT_EQ(Line("CheckVehicle CPOS VTYPE 258 30"), kAt30);  // the low byte
  EXPECT_EQ(Line("CheckVehicle CPOS HASHP 30"), kAt30);
  // Two outcomes before one tag: the boat's definition is 4, not 5, and a vehicle is present, so
  // neither holds and there is no jump.
  EXPECT_EQ(Line("CheckVehicle CPOS DEFID 5 NONE 30"), kNone);

  // Only a placed vehicle in the target object is a vehicle.
  game.scriptObject.SetVehicle(boat);
  EXPECT_EQ(Line("CheckVehicle CURRENT DEFID 4 30"), kAt30);
  CItemObj coins;
  game.scriptObject.SetMapItem(&coins);
  EXPECT_EQ(Line("CheckVehicle CURRENT NONE 30"), kAt30);
  // Drops the object's pointer to the local coins before they go out of scope.
  game.scriptObject.Clear();

  // Boarded where the character cannot stand on foot, then tested.
  map->grid->SetCell(&kWall, game.pcX, game.pcY);
  // Boarding happens before DEFID is tested, so the check already sees the boat as the character's
  // vehicle. The boat then belongs to the character and is gone from the map cell.
  EXPECT_EQ(Line("CheckVehicle PC -FORCEBOARD DEFID 4 30"), kAt30);
  EXPECT_EQ(pc().vehicle.get(), boat);
  EXPECT_EQ(game.GetVehicleAt(game.pcX, game.pcY, false), nullptr);
  EXPECT_EQ(Line("CheckVehicle PC !NONE 30"), kAt30);

  // The last argument is taken as the tag, so in "HP 30" the 30 is the tag and HP has no value
  // left. The last case needs the character still aboard: !NONE must be true for the missing tag
  // to be looked up.
  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"CheckVehicle PC 30", "SCRIPT ERROR (CheckVehicle): Argument underrun"},
      {"CheckVehicle BOAT NONE 30", "SCRIPT ERROR (CheckVehicle): Invalid vehicle: BOAT"},
      {"CheckVehicle PC HP 30", "SCRIPT ERROR (CheckVehicle -HP): Argument underrun"},
      {"CheckVehicle PC DEFID 30", "SCRIPT ERROR (CheckVehicle -DEFID): Argument underrun"},
      {"CheckVehicle PC VTYPE 30", "SCRIPT ERROR (CheckVehicle -VTYPE): Argument underrun"},
      {"CheckVehicle PC -X 30", "SCRIPT ERROR (CheckVehicle): Invalid option: -X"},
      {"CheckVehicle PC !NONE 77", "SCRIPT ERROR (CheckVehicle): Invalid tag 77"},
  };
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
}

TEST_F(GiveCheckSetTest, SetStoresItsValueHeldToTheField) {
  const struct {
    const char* line;
    // Puts the field at a known start. A signed spell changes the points by cost times multiplier:
    // -S3 -MULT 2 takes 6 * 2 = 12, so 20 becomes 8 and 10 stops at 0. With S5 and 255 the change
    // is 51000, which ends at 32767 or 0.
    std::function<void()> before;
    // Reads the result back. The PCSPM cases pack two fields into one number: raising the maximum
    // from 10 to 20 lifts the points from 5 to 15, giving 15 * 100 + 20 = 1520. Lowering it to 2
    // takes 8 from 1 point, held at 0, giving 2.
    std::function<int()> value;
    // Byte fields differ in how they treat a large value. PCDELAY keeps the low byte, 300 - 256 =
    // 44, while PCDELAY+ and PCDELAYMIN stop at 255. PCDELAYMIN can raise the delay but not lower
    // it. ZMENEMIESC+ wraps, 2 + 300 - 256 = 46, and leaves a zero at zero.
    int expected;
  } cases[] = {
      {"Set PCSPM 20", [&] { pc().sp = 5, pc().spMax = 10; },
       [&] { return pc().sp * 100 + pc().spMax; }, 1520},
      {"Set PCSPM 2", [&] { pc().sp = 1, pc().spMax = 10; },
       [&] { return pc().sp * 100 + pc().spMax; }, 2},
      {"Set PCSPM 40000", [&] { pc().sp = 0, pc().spMax = 0; }, [&] { return pc().spMax; }, 32767},
      {"Set PCSP -S3 -MULT 2", [&] { pc().sp = 20; }, [&] { return pc().sp; }, 8},
      {"Set PCSP -S3 -MULT 2", [&] { pc().sp = 10; }, [&] { return pc().sp; }, 0},
      {"Set PCSP +S5 -MULT 255", [&] { pc().sp = 100; }, [&] { return pc().sp; }, 32767},
      {"Set PCSP -S5 -MULT 255", [&] { pc().sp = 100; }, [&] { return pc().sp; }, 0},
      {"Set PCSP 7", [&] { pc().sp = 100; }, [&] { return pc().sp; }, 7},
      {"Set PCHP -5", [] {}, [&] { return pc().creature->hp; }, 0},
      {"Set PCHP 40000", [] {}, [&] { return pc().creature->hp; }, 32767},
      {"Set PCDELAY 300", [] {}, [&] { return game.delayTurns; }, 44},
      {"Set PCDELAY+ 10", [&] { game.delayTurns = 250; }, [&] { return game.delayTurns; }, 255},
      {"Set PCDELAY+ 3", [&] { game.delayTurns = 2; }, [&] { return game.delayTurns; }, 5},
      {"Set PCDELAY+ -5", [&] { game.delayTurns = 2; }, [&] { return game.delayTurns; }, 0},
      {"Set PCDELAYMIN 300", [&] { game.delayTurns = 100; }, [&] { return game.delayTurns; }, 255},
      {"Set PCDELAYMIN 3", [&] { game.delayTurns = 5; }, [&] { return game.delayTurns; }, 5},
      {"Set PCDELAYMIN 7", [&] { game.delayTurns = 5; }, [&] { return game.delayTurns; }, 7},
      {"Set ZMENEMIESC+ 300", [&] { game.zoomProvoked = 2; }, [&] { return game.zoomProvoked; },
       46},
      {"Set ZMENEMIESC+ 300", [&] { game.zoomProvoked = 0; }, [&] { return game.zoomProvoked; }, 0},
      {"Set SAVEBMAP 1", [] {}, [&] { return game.saveMapGrid; }, 1},
      {"Set DRAWPC 0", [] {}, [&] { return game.showParty; }, 0},
      {"Set ENCTAB 5", [] {}, [&] { return game.curMapData->ENCTABLE; }, 5},
      {"Set EGTABLE 257", [] {}, [&] { return game.curMapData->EGTABLE; }, 1},
      {"Set ZMSTARTSCRIPT 12", [] {}, [&] { return game.curMapData->ZMSTARTSCRIPT; }, 12},
  };
  for (const auto& c : cases) {
    c.before();
    EXPECT_EQ(Line(c.line), kNone) << c.line;
    EXPECT_EQ(c.value(), c.expected) << c.line;
  }

  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"Set PCSP", "SCRIPT ERROR (Set): Argument underrun"},
      {"Set LUCK 1", "SCRIPT ERROR (Set): Unknown type: LUCK"},
      {"Set PCSP 3 -X", "SCRIPT ERROR (Set PCSP): Invalid option: -X"},
      {"Set PCSP 3 -MULT", "SCRIPT ERROR (Set PCSP -MULT): Argument underrun"},
  };
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
  // Spell 9 is position 8 in a list of five, so the list prints its own range error ahead of the
  // command's.
  EXPECT_EQ(Line("Set PCSP S9", 0),
            (Lines{"ERROR (CVPList::Get): Position out of range: 8",
                   "SCRIPT ERROR (Set PCSP): Could not get spell 9", "SCRIPT ERROR: Line 0"}));
  // Comes last because the spell list is gone from here on. The absent list is reported before any
  // lookup, so the range error does not appear.
  game.complexSpells.reset();
  EXPECT_EQ(Line("Set PCSP S9", 0), Failed("SCRIPT ERROR (Set PCSP): No spell list"));
}

}  // namespace
