// ScriptVal run as script lines in a game without displays: a character with a flag list and a
// rope in the pack, two placed creatures, a party of two, a map item, a location and a vehicle.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "display/TileMap.h"
#include "framework/TypedArrays.h"
#include "framework/VPList.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kRope = 4;
constexpr uint16_t kRat = 3, kHeron = 5;

// Whether two slots hold the same object as the same kind.
bool Same(const CScriptObject& a, const CScriptObject& b) {
  return a.Creature() == b.Creature() && a.Character() == b.Character() && a.Item() == b.Item() &&
         a.Location() == b.Location() && a.Vehicle() == b.Vehicle() &&
         a.PowerTarget() == b.PowerTarget() && a.IsEmpty() == b.IsEmpty();
}

template <class T>
T* Place(OwnedVPList<T>& list, int position, uint16_t defId) {
  auto* object = new T;
  object->id = uint16_t(position);
  object->defId = defId;
  EXPECT_EQ(list.Set(position, object), 1);
  return object;
}

class ScriptValTest : public ::testing::Test {
 protected:
  ScriptValTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    defs = testsupport::MakeItemDefs(8, {{kRope, "Rope", 5}});
    game.activeChar = std::make_unique<CPCRecord>();
    CPCRecord& pc = *game.activeChar;
    EXPECT_EQ(pc.Init(), 1);
    pc.inventory = testsupport::MakeInventory(defs.get());
    rope = testsupport::Hold(*pc.inventory, kRope, 2);
    pc.gameFlags = std::make_unique<CBList>();
    EXPECT_EQ(pc.gameFlags->Init(8), 1);
    game.PARTY = 2;
    EXPECT_EQ(game.CreateParty(), 1);
    member = new CPCRecord;
    EXPECT_EQ(member->Init(), 1);
    member->charID = 7;
    EXPECT_EQ(game.party->Set(2, member), 1);

    game.curMap = std::make_unique<CTileMap>();
    game.curMap->mapID = 1;
    game.creatures = std::make_unique<CCreatureObjList>();
    EXPECT_EQ(game.creatures->Init(4), 1);
    rat = Place(*game.creatures, 1, kRat);
    rat->x = 4;
    rat->y = 5;
    heron = Place(*game.creatures, 2, kHeron);
    game.items = std::make_unique<CItemObjList>();
    EXPECT_EQ(game.items->Init(2), 1);
    coins = Place(*game.items, 2, 1);
    game.locations = std::make_unique<CLocationObjList>();
    EXPECT_EQ(game.locations->Init(1), 1);
    sign = Place(*game.locations, 1, 1);
    game.vehicles = std::make_unique<CVehicleObjList>();
    EXPECT_EQ(game.vehicles->Init(3), 1);
    boat = Place(*game.vehicles, 3, 2);
  }

  // The body's lines as a script, with the Def lines tagged 30 (one number), 31 (one word) and
  // 32 (the text given, as an author may write it) and a line tagged 40 after them; what the
  // run printed.
  Lines Run(const std::string& body, int expect = 1, const std::string& handWritten = "") {
    testsupport::PrintCapture cap;
    dir.Write("DATA1/script5.dat", "SCRIPT: 40\n" + body +
                                       "9 BREAK\n30 Def 17\n31 Def word\n32 Def x\n"
                                       "40 Message \"at 40\"\nEND\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    EXPECT_NE(script, nullptr);
    if (!script) return {};
    int slot = 0;
    EXPECT_EQ(script->GetPos(32, &slot), 1);
    EXPECT_EQ(script->GetAt(slot)->SetArgCopy(0, handWritten.c_str()), 1);
    EXPECT_EQ(RunScript(game, script.get()), expect) << body;
    return cap.Lines();
  }
  Lines Line(const std::string& args, int expect = 1) {
    return Run("1 ScriptVal " + args + "\n", expect);
  }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  std::unique_ptr<CItemDefList> defs;
  CGame game;
  CItemObj* rope = nullptr;
  CPCRecord* member = nullptr;
  CCreatureObj* rat = nullptr;
  CCreatureObj* heron = nullptr;
  CItemObj* coins = nullptr;
  CLocationObj* sign = nullptr;
  CVehicleObj* boat = nullptr;
};

Lines Failed(const std::string& error) { return {error, "SCRIPT ERROR: Line 0"}; }

TEST_F(ScriptValTest, OptionsMoveValuesBetweenTheRegistersAndTheGame) {
  const struct {
    const char* args;
    Lines lines;
    int32_t number;  // the script number value after the line
  } cases[] = {
      {"-SETN 5 -SETN +3 -SETN -2 -SETNUMBERVAL", {}, 6},
      {"-SETN 5 -DISPLAYN -DISPLAYN", {"55"}, 0},
      {"-GETDEFN 30 0 -SETNUMBERVAL", {}, 17},
      {"-SETN 4 -GETDEFN 31 0 -SETNUMBERVAL", {}, 4},  // a word: unchanged
      {"-SETN -12 -SETDEFN 30 0 -SETN 0 -GETDEFN 30 0 -SETNUMBERVAL", {}, -12},
      {"-SETN 9 -GETKEYWORD UNKNOWN -SETNUMBERVAL", {}, 0},
      {"-SETN 40 -SETKEYWORD hello -SETN 0 -GETKEYWORD HELLO -SETNUMBERVAL", {}, 40},
      {"-SETN 300 -SETFLAG 8 -SETN 0 -GETFLAG 8 -SETNUMBERVAL", {}, 44},  // a byte
      {"-GETAMOUNTVAL -SETN +1 -SETAMOUNTVAL -SETNUMBERVAL", {}, 12},
  };
  for (const auto& c : cases) {
    game.scriptNumber = 0;
    game.scriptAmount = 11;
    EXPECT_EQ(Line(c.args), c.lines) << c.args;
    EXPECT_EQ(game.scriptNumber, c.number) << c.args;
  }
  EXPECT_EQ(game.scriptAmount, 12);
}

TEST_F(ScriptValTest, AFailingOptionEndsTheLineAfterTheOnesBeforeIt) {
  const struct {
    const char* args;
    const char* error;
    int32_t number;
  } cases[] = {
      {"-SETN 3 -SETNUMBERVAL -BOGUS", "SCRIPT ERROR (ScriptVal): Invalid option: -BOGUS", 3},
      {"-SETDEFN 30 1",
       "SCRIPT ERROR (ScriptVal -SETDEFN): Failed to set def command line 30 arg 1 to 0", 0},
      {"-SETDEFO 29 0",
       "SCRIPT ERROR (ScriptVal -SETDEFO): Failed to set def command line 29 arg 0 to NONE", 0},
      {"-GETDEFN 1 0",  // a line that is no Def line
       "SCRIPT ERROR (ScriptVal -GETDEFN): Failed to get value from def command line 1 arg 0", 0},
      {"-GETDEFO 31 1",
       "SCRIPT ERROR (ScriptVal -GETDEFO): Failed to get value from def command line 31 arg 1", 0},
      {"-GETFLAG 0", "SCRIPT ERROR (ScriptVal -GETFLAG): Could not get value", 0},
      {"-SETN 2 -SETNUMBERVAL -SETFLAG 9",
       "SCRIPT ERROR (ScriptVal -SETFLAG): Could not set new value for flag 9", 2},
  };
  for (const auto& c : cases) {
    game.scriptNumber = 0;
    EXPECT_EQ(Line(c.args, 0), Failed(c.error)) << c.args;
    EXPECT_EQ(game.scriptNumber, c.number) << c.args;
  }
  EXPECT_EQ(Run("1 ScriptVal\n", 0), Failed("SCRIPT ERROR (ScriptVal): Argument underrun"));
}

TEST_F(ScriptValTest, EachOptionWithValuesStandingLastIsAnUnderrun) {
  for (const char* option :
       {"-SETDEFO", "-GETDEFO", "-GETARRAYVAL", "-SETN", "-SETDEFN", "-GETDEFN", "-GETFLAG",
        "-SETFLAG", "-GETKEYWORD", "-SETKEYWORD", "-CHECKN"}) {
    const Lines underrun =
        Failed("SCRIPT ERROR (ScriptVal " + std::string(option) + "): Argument underrun");
    EXPECT_EQ(Line(option, 0), underrun);
  }
  // The Def options need two values, "-CHECKN" three.
  EXPECT_EQ(Line("-SETDEFO 30", 0), Failed("SCRIPT ERROR (ScriptVal -SETDEFO): Argument underrun"));
  EXPECT_EQ(Line("-GETDEFN 30", 0), Failed("SCRIPT ERROR (ScriptVal -GETDEFN): Argument underrun"));
  EXPECT_EQ(Line("-CHECKN == 5", 0), Failed("SCRIPT ERROR (ScriptVal -CHECKN): Argument underrun"));
}

TEST_F(ScriptValTest, CheckNGoesToTheTagWhenTheComparisonHolds) {
  const struct {
    const char* args;
    bool jumps;
  } cases[] = {
      {"== 5-9 40", true},  {"> 9 40", false},  {">= 7 40", true}, {"<= 7 40", true},
      {"!= 5-9 40", false}, {"< 9-3 40", true},  // a high value below the low one: 9 alone
      {"> 9 99", false},                         // a missing tag matters only when the test holds
      {"== 7 N40", true},
  };
  for (const auto& c : cases) {
    game.scriptNumber = 7;
    EXPECT_EQ(Line("-GETNUMBERVAL -CHECKN " + std::string(c.args)),
              c.jumps ? Lines{"at 40"} : Lines{})
        << c.args;
  }
  game.scriptNumber = 7;
  EXPECT_EQ(Line("-CHECKN =< 5 40", 0),
            Failed("SCRIPT ERROR (ScriptVal -CHECKN): Unknown condition: =<"));
  EXPECT_EQ(Line("-CHECKN == 7 99", 0), Failed("SCRIPT ERROR (ScriptVal -CHECKN): Invalid tag 99"));
  // A test that holds chooses the next line only: the options after it still run.
  EXPECT_EQ(Line("-CHECKN == 7 40 -SETN 1 -SETNUMBERVAL"), Lines{"at 40"});
  EXPECT_EQ(game.scriptNumber, 1);
}

TEST_F(ScriptValTest, TheTargetCreatureAndItsPosition) {
  game.scriptCreature = rat;
  EXPECT_EQ(Line("-GETCREATUREVAL -SETTARGETVAL"), Lines{});
  EXPECT_EQ(game.scriptObject.Creature(), rat);
  EXPECT_EQ(Line("-CREATURETOPOS"), Lines{});
  EXPECT_EQ(game.scriptX, 4);
  EXPECT_EQ(game.scriptY, 5);
  game.scriptX = 9;
  game.scriptY = -2;
  EXPECT_EQ(Line("-POSTOCREATURE"), Lines{});
  EXPECT_EQ(rat->x, 9);
  EXPECT_EQ(rat->y, -2);

  game.scriptObject.SetCreature(heron);
  EXPECT_EQ(Line("-SETCREATUREVAL"), Lines{});
  EXPECT_EQ(game.scriptCreature, heron);
  game.scriptObject.Clear();  // no object: no target creature
  EXPECT_EQ(Line("-SETCREATUREVAL"), Lines{});
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_EQ(Line("-CREATURETOPOS", 0),
            Failed("SCRIPT ERROR (ScriptVal -CREATURETOPOS): Creature value undefined"));
  EXPECT_EQ(Line("-POSTOCREATURE", 0),
            Failed("SCRIPT ERROR (ScriptVal -POSTOCREATURE): Creature value undefined"));
}

TEST_F(ScriptValTest, TheRegisterKeepsItsKind) {
  CPCRecord* const hero = game.activeChar.get();
  game.scriptCreature = rat;
  EXPECT_EQ(Line("-GETCREATUREVAL -SETACHAR", 0),
            Failed("SCRIPT ERROR (ScriptVal -SETACHAR): Object value is not a character"));
  EXPECT_EQ(game.activeChar.get(), hero);
  EXPECT_EQ(Line("-GETACHAR -SETCREATUREVAL", 0),
            Failed("SCRIPT ERROR (ScriptVal -SETCREATUREVAL): Object value is not a creature"));
  EXPECT_EQ(game.scriptCreature, rat);
  game.scriptObject.SetInventoryItem(rope);
  EXPECT_EQ(Line("-SETCREATUREVAL", 0),
            Failed("SCRIPT ERROR (ScriptVal -SETCREATUREVAL): Object value is not a creature"));
  EXPECT_EQ(Line("-GETCREATUREVAL -GETARRAYVAL 0", 0),
            Failed("SCRIPT ERROR (ScriptVal -GETARRAYVAL): Object value is not an array"));

  // A character of another game is none of this one's.
  CPCRecord stranger;
  game.scriptObject.SetCharacter(&stranger);
  EXPECT_EQ(Line("-SETACHAR", 0),
            Failed("SCRIPT ERROR (ScriptVal -SETACHAR): Object value is not a character"));
  EXPECT_EQ(game.activeChar.get(), hero);
  game.scriptObject.SetCharacter(member);
  EXPECT_EQ(Line("-SETACHAR"), Lines{});
  EXPECT_EQ(game.activeChar.get(), member);
  EXPECT_EQ(Line("-GETACHAR -SETTARGETVAL"), Lines{});
  EXPECT_EQ(game.scriptObject.Character(), member);
}

// A SCRIPT power's script object is the pair of its target and its source.
TEST_F(ScriptValTest, AnEntryOfThePowersPairIsACreature) {
  CPowerScriptObject pair{rat, heron};
  const struct {
    const char* args;
    CCreatureObj* creature;
    Lines lines;
  } cases[] = {
      {"-GETARRAYVAL 0 -SETCREATUREVAL", rat, {}},
      {"-GETARRAYVAL 1 -SETCREATUREVAL", heron, {}},
      {"-GETARRAYVAL 2 -SETCREATUREVAL", nullptr,
       Failed("SCRIPT ERROR (ScriptVal -GETARRAYVAL): Invalid index 2")},
      {"-GETARRAYVAL -1", nullptr,
       Failed("SCRIPT ERROR (ScriptVal -GETARRAYVAL): Invalid index -1")},
      // An entry is a creature, no array of its own.
      {"-GETARRAYVAL 1 -SETCREATUREVAL -GETARRAYVAL 0", heron,
       Failed("SCRIPT ERROR (ScriptVal -GETARRAYVAL): Object value is not an array")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    game.scriptObject.SetPowerTarget(&pair);
    game.scriptCreature = nullptr;
    EXPECT_EQ(Line(c.args, c.lines.empty()), c.lines);
    EXPECT_EQ(game.scriptCreature, c.creature);
    EXPECT_EQ(game.scriptObject.PowerTarget(), &pair);  // the game's own object stays
  }
  // A pair without a source gives no object.
  pair.source = nullptr;
  EXPECT_EQ(Line("-GETARRAYVAL 1 -SETTARGETVAL"), Lines{});
  EXPECT_TRUE(game.scriptObject.IsEmpty());
}

TEST_F(ScriptValTest, NumbersBeyondTheIntRangeSaturate) {
  const struct {
    const char* args;
    int32_t number;
  } cases[] = {
      {"-SETN 2147483647 -SETN +1 -SETNUMBERVAL", INT_MAX},
      {"-SETN -2147483648 -SETN -1 -SETNUMBERVAL", INT_MIN},
      {"-SETN 99999999999 -SETNUMBERVAL", INT_MAX},
      {"-SETN -99999999999 -SETN -99999999999 -SETNUMBERVAL", INT_MIN},
  };
  for (const auto& c : cases) {
    game.scriptNumber = 0;
    EXPECT_EQ(Line(c.args), Lines{}) << c.args;
    EXPECT_EQ(game.scriptNumber, c.number) << c.args;
  }
  EXPECT_EQ(Line("-SETN 99999999999 -CHECKN == 99999999999-5 40"), Lines{"at 40"});
  EXPECT_EQ(Run("1 ScriptVal -SETN 1 -GETDEFN 32 0 -SETNUMBERVAL\n", 1, "-99999999999"), Lines{});
  EXPECT_EQ(game.scriptNumber, INT_MIN);
}

// -SETDEFO on a line, then -GETDEFO on a later one: the object the register held, when it is
// still where the text says.
TEST_F(ScriptValTest, ObjectsKeptInDefValuesComeBackWhileTheyLive) {
  const auto roundTrip = [this](const CScriptObject& held) {
    game.scriptObject = held;
    game.scriptCreature = rat;
    EXPECT_EQ(Run("1 ScriptVal -SETDEFO 31 0\n"
                  "2 ScriptVal -GETCREATUREVAL -SETTARGETVAL\n"
                  "3 ScriptVal -GETDEFO 31 0 -SETTARGETVAL\n"),
              Lines{});
    return game.scriptObject;
  };
  const std::function<void(CScriptObject&)> kinds[] = {
      [this](CScriptObject& o) { o.SetCreature(heron); },
      [this](CScriptObject& o) { o.SetCharacter(game.activeChar.get()); },
      [this](CScriptObject& o) { o.SetCharacter(member); },
      [this](CScriptObject& o) { o.SetInventoryItem(rope); },
      [this](CScriptObject& o) { o.SetMapItem(coins); },
      [this](CScriptObject& o) { o.SetLocation(sign); },
      [this](CScriptObject& o) { o.SetVehicle(boat); },
  };
  for (const auto& kind : kinds) {
    CScriptObject held;
    kind(held);
    EXPECT_TRUE(Same(roundTrip(held), held));
  }
  // An object of a kind that lives in no list, and no object, come back as no object.
  CPowerScriptObject about;
  CScriptObject pair;
  pair.SetPowerTarget(&about);
  EXPECT_TRUE(roundTrip(pair).IsEmpty());
  EXPECT_TRUE(roundTrip(CScriptObject()).IsEmpty());

  // Without a party the active character is kept as itself.
  static_cast<void>(game.activeChar.release());  // the party list's
  FreeGameParty(game);
  game.activeChar = std::make_unique<CPCRecord>();
  CScriptObject alone;
  alone.SetCharacter(game.activeChar.get());
  EXPECT_TRUE(Same(roundTrip(alone), alone));
}

TEST_F(ScriptValTest, ADefValueThatNamesNoLiveObjectGivesNoObject) {
  game.scriptCreature = heron;
  const Lines kept = Run("1 ScriptVal -GETCREATUREVAL -SETDEFO 31 0\n2 CMessage -DEF 31\n");
  ASSERT_EQ(kept.size(), 1u);
  // The text kept, read back on a line of its own.
  const auto named = [this](const std::string& text) {
    game.scriptObject.SetInventoryItem(rope);
    EXPECT_EQ(Run("1 ScriptVal -GETDEFO 32 0 -SETTARGETVAL\n", 1, text), Lines{}) << text;
    return game.scriptObject;
  };
  EXPECT_EQ(named(kept[0]).Creature(), heron);
  const std::unique_ptr<CCreatureObj> gone(heron);
  EXPECT_EQ(game.creatures->Set(2, nullptr), 1);
  EXPECT_TRUE(named(kept[0]).IsEmpty());
  Place(*game.creatures, 2, kRat);
  EXPECT_TRUE(named(kept[0]).IsEmpty());

  for (const char* text : {
           "", "12", "0x5555deadbeef",
           "CREATURE 1 1 5",  // the rat's place with the heron's definition
           "CREATURE 2 1 3",  // the rat's place on another map
           "CREATURE 1 1 3 0", "INVENTORY 5", "PARTY 2 8",
           "ACHAR 0",  // the active character is a member of the party
       })
    EXPECT_TRUE(named(text).IsEmpty()) << text;
  EXPECT_EQ(named("CREATURE 1 1 3").Creature(), rat);
}

}  // namespace
