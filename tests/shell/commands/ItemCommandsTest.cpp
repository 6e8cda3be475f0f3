// The item commands on the demo's village, their questions answered by key script: GET from the
// party's cell, DROP with
// the map's security, READY and WEAR with the class's kinds of arms, IGNITE against the
// darkness; what each prints, what it changes and whether the world took its turn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "ForcedRolls.h"
#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/rules/Effects.h"
#include "data/treasure/TreasureTable.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "framework/HeapString.h"
#include "framework/TextDisplay.h"
#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "shell/commands/ItemCommands.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's items.
constexpr uint16_t kTorch = 1, kCoins = 2, kCharm = 3, kDagger = 8, kBow = 9, kArrows = 10,
                   kBuckler = 11, kJerkin = 12;
// The kinds that DoReady takes as its second argument, naming the slot an item goes into. DoReady
// with a null item and one of them empties that slot.
constexpr int kWeapon = 6, kShield = 8, kAmmo = 9;

// The hero starts on (6, 7) with a torch, 12 coins and 10 rations, and the tests change the demo's
// definitions, map data and inventory directly before a command runs. TurnsTaken counts from its
// previous call, so calling it also starts the next count: two successive checks for 1 mean one
// turn each.
class ItemCommandsTest : public CommandGameTest {
 protected:
  // What the main text display shows of the command, answered by the key script.
  Lines Run(int (*command)(CGame&), const std::string& keys = "", int result = 1) {
    ui->mainText->Clear();
    if (!keys.empty()) Keys(keys);
    EXPECT_EQ(command(game()), result);
    return MainLines(*ui);
  }
  CItemDef& Def(uint16_t id) { return *game().itemDefs->Get(id); }
  CItemObj* Held(uint16_t id) { return game().activeChar->inventory->GetItemObj(id); }
  // Returns the inventory's entry for the item, so that a test can go on to set its charges.
  CItemObj* Give(uint16_t id, int32_t count) {
    EXPECT_EQ(game().GiveInvItem(id, count), 1);
    return Held(id);
  }
  // The item must be owned before it is readied. The function returns void because ASSERT_EQ needs
  // that; a failure there leaves this helper, not the test that called it.
  void Equip(uint16_t id, int kind) {
    Give(id, 1);
    ASSERT_EQ(game().DoReady(&Def(id), kind), 1);
  }
  CCreatureDef& Figure() { return *hero().def; }
  // The top item of the cell the hero stands on at the time of the call, null if nothing lies
  // there.
  CItemObj* Ground() { return game().GetItemAt(game().pcX, game().pcY, false); }
  CMapGameData& MapData() { return *game().curMapData; }
};

// The first list is taken by value, so the list a test shares among its checks stays as it was.
Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// A stack of the item lying on the hero's cell, on top of what lies there.
CItemObj* Lay(CGame& game, uint16_t id, int32_t count) {
  CItemObj* item = game.CreateApplyItem(id, game.pcX, game.pcY);
  EXPECT_NE(item, nullptr);
  // EXPECT_NE does not end the function, so a failed creation still needs this guard before the
  // count is set.
  if (item) item->count = count;
  return item;
}

TEST_F(ItemCommandsTest, GetListsTheStackOfTheCellAndTakesTheOneChosen) {
  // What is laid last lies on top and is listed first: the arrows become entry 1 and the dagger
  // entry 2.
  Lay(game(), kDagger, 1);
  CItemObj* arrows = Lay(game(), kArrows, 3);
  // Kept now because the stack is gone by the time its slot is checked. The id counts from 1 and
  // GetAt from 0, hence the 1 taken off below.
  const uint16_t arrowsSlot = arrows->id;
  const Lines list = {"GET", "1: 3 Arrows", "2: Dagger"};
  EXPECT_EQ(Run(GetCommand, "text 3\nkey ENTER\n"), With(list, {"Which? 3", "None!", "CMD:"}));
  EXPECT_EQ(Run(GetCommand, "key ENTER\n"), With(list, {"Which?", "None!", "CMD:"}));
  // A number past the list and an empty answer both end the command without costing a turn.
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(Run(GetCommand, "text 2\nkey ENTER\n"),
            With(list, {"Which? 2", "GET 1 Dagger", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Held(kDagger)->count, 1);
  EXPECT_EQ(Ground(), arrows);
  EXPECT_EQ(game().qmap->GetStack(game().pcX, game().pcY).size(), 1u);
  // The one left is taken without a question.
  EXPECT_EQ(Run(GetCommand), (Lines{"GET 3 Arrows", "CMD:"}));
  EXPECT_EQ(Held(kArrows)->count, 3);
  EXPECT_EQ(Ground(), nullptr);
  EXPECT_EQ(game().items->GetAt(arrowsSlot - 1), nullptr);  // the stack went
}

TEST_F(ItemCommandsTest, GetListsPlacesOfTheStackWithWhatItCannotTake) {
  Lay(game(), kDagger, 1);
  Lay(game(), kArrows, 0)->count = 0;  // an empty stack keeps its place
  // From the top the cell now holds the bow, the empty arrows and the dagger. The numbers are
  // places in the stack and not a count of the lines shown, so the dagger is 3 and the answer 2
  // hits the empty stack.
  Lay(game(), kBow, 1);
  EXPECT_EQ(Run(GetCommand, "text 2\nkey ENTER\n"),
            (Lines{"GET", "1: Short bow", "3: Dagger", "Which? 2", "None!", "CMD:"}));
  EXPECT_EQ(Run(GetCommand, "text 3\nkey ENTER\n"),
            (Lines{"GET", "1: Short bow", "3: Dagger", "Which? 3", "GET 1 Dagger", "CMD:"}));
  // Only the bow to take: listed, and taken without a question.
  EXPECT_EQ(Run(GetCommand), (Lines{"GET", "1: Short bow", "GET 1 Short bow", "CMD:"}));
  EXPECT_EQ(Run(GetCommand), (Lines{"GET WHAT?", "CMD:"}));
  // A second empty stack makes the command start its list: GET then stands on a line of its own
  // and WHAT? follows, where a single stack gave it all in one line.
  Lay(game(), kArrows, 0)->count = 0;
  EXPECT_EQ(Run(GetCommand), (Lines{"GET", "WHAT?", "CMD:"}));
}

TEST_F(ItemCommandsTest, GetTakesWhatFitsAndLeavesTheRest) {
  // The hero has 12, so of the pile of 10 he takes 4 to reach 16, and 6 stay on the ground.
  Def(kCoins).maxCount = 16;  // 4 more than the hero's 12
  CItemObj* pile = Lay(game(), kCoins, 10);
  EXPECT_EQ(Run(GetCommand), (Lines{"GET 10 Gold coin",
                                    "Could not get 6 Gold coin (already have 12 of 16)", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Held(kCoins)->count, 16);
  // The remainder is the same object with a smaller count, not a new pile.
  EXPECT_EQ(Ground(), pile);
  EXPECT_EQ(pile->count, 6);
  // Nothing fits: nothing is taken, and the turn goes all the same.
  EXPECT_EQ(Run(GetCommand), (Lines{"GET 6 Gold coin",
                                    "Could not get 6 Gold coin (already have 16 of 16)", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(pile->count, 6);
  EXPECT_EQ(Held(kCoins)->count, 16);
}

TEST_F(ItemCommandsTest, TakingWhatAGroupOwnsAngersItAndCostsReputation) {
  CCreatureObj* mara = game().creatures->Get(1);
  ASSERT_NE(mara, nullptr);
  // The creature and the dagger get the same group, which makes her one of the owners the theft
  // offends.
  mara->groupId = 3;
  Lay(game(), kDagger, 1)->defenderGroup = 3;
  const int16_t reputation = MapData().PCREP;
  // She has to be peaceful beforehand, or the check after the theft would prove nothing.
  ASSERT_TRUE(game().IsPeaceful(*mara));
  const Lines printed = Run(GetCommand);
  EXPECT_EQ(printed.front(), "GET 1 Dagger");
  EXPECT_EQ(MapData().PCREP, reputation - 1);
  EXPECT_FALSE(game().IsPeaceful(*mara));
  // What nobody owns is taken freely.
  Lay(game(), kBow, 1);
  Run(GetCommand);
  EXPECT_EQ(MapData().PCREP, reputation - 1);
}

TEST_F(ItemCommandsTest, GetTakesTheChargesOfAWholeStackAndFullUnitsOfPart) {
  // The hero's own torch is taken away first, so the charges seen afterwards come from the ground.
  Held(kTorch)->count = 0;
  // A stack of one, taken whole, hands over its 3 charges as they are.
  Lay(game(), kTorch, 1)->charges = 3;
  Run(GetCommand);
  EXPECT_EQ(Held(kTorch)->count, 1);
  EXPECT_EQ(Held(kTorch)->charges, 3);
  Held(kTorch)->count = 0;
  // Now one unit fits out of two. The stack's charges belong to its begun unit, which stays on the
  // ground with its 5, and the unit taken is a full one of 200.
  Def(kTorch).maxCount = 1;
  CItemObj* torches = Lay(game(), kTorch, 2);
  torches->charges = 5;
  Run(GetCommand);
  EXPECT_EQ(Held(kTorch)->count, 1);
  EXPECT_EQ(Held(kTorch)->charges, 200);
  EXPECT_EQ(torches->count, 1);
  EXPECT_EQ(torches->charges, 5);
}

TEST_F(ItemCommandsTest, GetFindsNothingToTake) {
  const struct {
    const char* what;
    // Brings the hero or the cell into the state of the case; it runs after the hero has been put
    // back on the start.
    std::function<void(CGame&)> place;
    Lines printed;
    int turns;
  } cases[] = {
      {"an empty cell", [](CGame&) {}, {"GET WHAT?", "CMD:"}, 0},
      {"the demo's boat, which is carried by no item",
       [](CGame& g) {
         g.pcX = 3;
         g.pcY = 4;
       },
       {"GET WHAT?", "CMD:"},
       0},
      {"an item that is not to be taken",
       [](CGame& g) {
         // The complement is an int, so it is cut back to the width of the flags. The change to
         // the definition lasts for the rest of the test, but the case after this one stands on
         // another cell.
         g.itemDefs->Get(kDagger)->itemFlags &= uint8_t(~kItemGettable);
         Lay(g, kDagger, 1);
       },
       {"GET WHAT?", "CMD:"},
       0},
      {"the signpost",
       [](CGame& g) {
         g.pcX = 10;
         g.pcY = 8;
       },
       {"GET WHAT?", "CMD:"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().pcX = 6;  // the start
    game().pcY = 7;
    c.place(game());
    EXPECT_EQ(Run(GetCommand), c.printed);
    EXPECT_EQ(TurnsTaken(), c.turns);
    // Checked after each case, not just that of the boat: GET must leave a vehicle where it is.
    EXPECT_EQ(game().GetVehicleAt(3, 4, false) != nullptr, true);
  }
}

TEST_F(ItemCommandsTest, GetOnACellWhoseGroundHasAGetEffect) {
  // The path's tile names a GET effect with a message.
  CEffectList& effects = *game().effects;
  // Effect ids count from 1, so the new effect gets the number after the last one, and the list is
  // enlarged to hold it.
  const uint16_t id = uint16_t(effects.GetSize() + 1);
  ASSERT_EQ(effects.Resize(id), 1);
  auto* effect = new CGEffect;
  effect->type = kEffectGET;
  effect->message.Replace("You find only dust on the path.");
  effects.Set(id, effect);
  // The ground's tile refers to the effect by its value, which is how GET comes to a message where
  // no item lies.
  game().ohTileSet->GetByID(5)->value = id;
  const Lines printed = Run(GetCommand);
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 2),
            (Lines{"GET", "You find only dust on the path."}));
  EXPECT_EQ(printed.back(), "CMD:");
  // The message alone makes the command count as a turn.
  EXPECT_EQ(TurnsTaken(), 1);
  effect->message.Replace("");
  EXPECT_EQ(Run(GetCommand), (Lines{"GET WHAT?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, GetOpensAContainerWhereItStandsAndAngersItsOwners) {
  game().pcX = 13;  // the inn's chest
  game().pcY = 4;
  CItemObj* chest = Ground();
  ASSERT_NE(chest, nullptr);
  CCreatureObj* mara = game().creatures->Get(1);
  // The creature and the chest share a group, so that opening the chest is an offence against her.
  mara->groupId = 3;
  chest->defenderGroup = 3;
  const int16_t reputation = MapData().PCREP;
  // Enter leaves the container's menu without taking anything. The turn, the lost reputation and
  // the anger therefore come from the opening itself.
  const Lines lines = Run(GetCommand, "key ENTER\n");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "GET from Chest");
  EXPECT_EQ(lines[1], "L: List content");
  EXPECT_EQ(lines.back(), "CMD:");
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Ground(), chest);
  EXPECT_EQ(MapData().PCREP, reputation - 1);
  EXPECT_FALSE(game().IsPeaceful(*mara));
}

// The sea chest behind the smithy, its table in treasureex.dat, owned by a group: what
// its script, lock and trap let through, what it gives and whether it is gone after.
TEST_F(ItemCommandsTest, GetOpensATreasureChestAndTakesItAway) {
  constexpr uint16_t kSeaChest = 23, kInnKey = 13, kFever = 1, kScript = 91;
  constexpr int kChestX = 21, kChestY = 12;
  constexpr uint8_t kOwners = 9;  // nobody of the village
  // The command handler below captures nothing, so the state it is to set reaches it through a
  // static variable.
  static uint8_t scriptState = 0;
  game().commands.Set(scmd::kCheckTriggers, [](CScriptHost&, CScriptEngine& engine, CScriptLine&) {
    engine.SetState(scriptState);
    return 1;
  });
  // CheckTriggers is the script's one command, so the state set by the handler is what the chest's
  // script ends with.
  dir.Write("DATA1/script91.dat", "SCRIPT: 1\n10 CheckTriggers\n");
  // Makes the setup of a case whose chest runs script 91 and leaves it in the given state. ABORT
  // costs the turn and reputation, END the turn alone, RESTART neither; in all three the chest
  // stays shut and in place.
  const auto scripted = [](uint8_t state) {
    return [state](CItemObj& chest) {
      chest.refType = kItemRefScript;
      chest.refId2 = kScript;
      scriptState = state;
    };
  };
  using Setup = std::function<void(CItemObj&)>;
  const Lines itsTable = {"You gain: Gold coin: 30", "You gain: Buckler"};
  const struct {
    const char* what;
    Setup setup;
    std::string keys;
    int result;
    Lines printed;  // after the command's line
    // These are separate because they do not go together: a locked chest stays where it is, yet
    // the attempt angers its owners.
    bool gone, angered;
    int turns;
    int32_t coins;  // gained
  } cases[] = {
      {"its definition's table", [](CItemObj&) {}, "", 1, itsTable, true, true, 1, 30},
      {"at verbosity 1",
       [this](CItemObj&) { game().VERBOSITY = 1; },
       "",
       1,
       {"GET Sea chest!", "It contains gold coin! (30)", "It contains an item (Buckler)"},
       true,
       true,
       1,
       30},
      {"the table its id names (4: three coins)",
       [](CItemObj& chest) { chest.refId = 4; },
       "",
       1,
       {"You gain: Gold coin: 3"},
       true,
       true,
       1,
       3},
      {"a table of its own, before its id",
       [](CItemObj& chest) {
         // The id still names table 4, so getting two torches and not three coins shows that the
         // chest's own table comes first.
         chest.refId = 4;
         chest.treasure = std::make_unique<CTreasureTable>();
         // Room for one entry, which is filled at index 0 below; the entry passes into the table's
         // ownership.
         ASSERT_EQ(chest.treasure->Init(1), 1);
         auto torch = std::make_unique<CTreasureExEntry>();
         torch->type = kTreasureFixedItem;
         torch->id = kTorch;
         torch->amount = 2;
         ASSERT_EQ(chest.treasure->Add(0, std::move(torch)), 1);
       },
       "",
       1,
       {"You gain: Torch: 2"},
       true,
       true,
       1,
       0},
      {"no table at all",
       [this](CItemObj&) { Def(kSeaChest).treasureTable = 0; },
       "",
       1,
       {"You gain: Nothing!"},
       true,
       true,
       1,
       0},
      {"locked, the key not carried",
       [](CItemObj& chest) {
         // The lock names the inn's key, which the hero has not got, so the chest stays closed
         // with its content.
         chest.refType = kItemRefKey;
         chest.refId2 = kInnKey;
       },
       "",
       1,
       {"Locked!  No key will fit."},
       false,
       true,
       1,
       0},
      {"trapped, the trap found and disarmed",
       [](CItemObj& chest) {
         chest.refType = kItemRefTrap;
         chest.refId2 = kFever;
         // Looks for a random seed whose first roll is 100, which makes the disarming a critical
         // success each time the test runs.
         ASSERT_TRUE(worldtest::SeedSoThat(
             1, [](const std::vector<int>& rolls) { return rolls[0] == 100; }));
       },
       "key ENTER\n", 1, With({"Marsh fever found and disarmed! (critical success)"}, itsTable),
       true, true, 1, 30},
      {"its script keeps it shut", scripted(sstate::ABORT), "", 1, {}, false, true, 1, 0},
      {"its script asks again", scripted(sstate::RESTART), "", 1, {}, false, false, 0, 0},
      {"its script ends the turn", scripted(sstate::END), "", 1, {}, false, false, 1, 0},
      {"its script missing",
       [](CItemObj& chest) {
         chest.refType = kItemRefScript;
         // No file was written for script 92, so loading it fails. The command then returns 0 and
         // leaves no prompt.
         chest.refId2 = kScript + 1;
       },
       "",
       0,
       {"ERROR (RunScript): Could not load script 92",
        "ERROR (PreprocessGetContainer): Item script failed (92)"},
       false,
       false,
       0,
       0},
  };
  // The guard takes the theft ill; the world's answer to it is not what this looks at.
  ASSERT_EQ(game().RemoveMapObject(kObjectCreature, 2, true), 1);
  StandAt(kChestX, kChestY);
  // The result is dropped on purpose: the call starts the count afresh for the first case.
  TurnsTaken();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CItemObj* chest = Ground();
    // A chest that the previous case left behind is used again; a new one is laid where it was
    // taken away.
    if (!chest) chest = Lay(game(), kSeaChest, 1);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->defId, kSeaChest);
    // Read before the command, because the chest may no longer exist after it.
    const uint16_t slot = chest->id;
    // Owner, verbosity and table are set again for each case, before its setup changes one of
    // them. The order matters: the other way round the defaults would undo the setup.
    chest->defenderGroup = kOwners;
    game().VERBOSITY = 2;
    Def(kSeaChest).treasureTable = 6;
    c.setup(*chest);
    const int16_t reputation = MapData().PCREP;
    const int32_t coins = Held(kCoins)->count;
    Lines printed = Run(GetCommand, c.keys, c.result);
    // A failed command prints no prompt, so the last line is removed just for those that succeed.
    if (c.result) {
      ASSERT_FALSE(printed.empty());
      EXPECT_EQ(printed.back(), "CMD:");
      printed.pop_back();
    }
    // At verbosity 1 the command's own line is worded differently, and that case carries it in its
    // expected lines.
    const Lines expected = game().VERBOSITY == 1 ? c.printed : With({"GET Sea chest"}, c.printed);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(TurnsTaken(), c.turns);
    // The slot of the item list and the cell of the map are both checked, since a chest taken away
    // has to leave the two of them.
    EXPECT_EQ(game().items->Get(slot) == nullptr, c.gone);
    EXPECT_EQ(Ground() == nullptr, c.gone);
    EXPECT_EQ(MapData().PCREP, reputation - (c.angered ? 1 : 0));
    EXPECT_EQ(Held(kCoins)->count - coins, c.coins);
    // What a setup put on the chest, its lock, trap, script or own table, must not reach the next
    // case that finds it still standing.
    if (Ground()) {
      Ground()->refType = 0;
      Ground()->refId = Ground()->refId2 = 0;
      Ground()->treasure.reset();
    }
  }
}

// The chest's script takes the chest away: nothing opens, nobody is angered, the turn ends.
TEST_F(ItemCommandsTest, AContainerThatItsScriptTookAwayEndsTheTurn) {
  game().pcX = 13;
  game().pcY = 4;
  CItemObj* chest = Ground();
  ASSERT_NE(chest, nullptr);
  chest->refType = kItemRefScript;
  chest->refId2 = 90;
  chest->defenderGroup = 3;
  dir.Write("DATA1/script90.dat", "SCRIPT: 1\n10 CheckTriggers\n");
  // The handler below captures nothing, so the game and the chest's slot come to it through static
  // variables.
  static CGame* current = nullptr;
  static uint16_t slot = 0;
  current = &game();
  slot = chest->id;
  // Removes the chest while GET is still working on it. The command has to notice this after the
  // script and must not use the chest any more.
  game().commands.Set(scmd::kCheckTriggers, [](CScriptHost&, CScriptEngine&, CScriptLine&) {
    return current->RemoveMapObject(kObjectItem, slot, true);
  });
  const int16_t reputation = MapData().PCREP;
  EXPECT_EQ(Run(GetCommand), (Lines{"GET from Chest", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Ground(), nullptr);
  // The chest had an owning group, so unchanged reputation means that the command stopped before
  // the offence was counted.
  EXPECT_EQ(MapData().PCREP, reputation);
}

// The hero's inventory as DROP lists it, and its area line on the village.
const Lines kDropList = {"DROP", "0: None", "1: Torch (1)", "2: Gold coin (12)", "3: Rations (10)"};

TEST_F(ItemCommandsTest, TheAreaLineOfDropTellsWhatBecomesOfWhatIsLeft) {
  // The cases sit on both sides of the limits: 24 and 25, 74 and 75, 100 and 101. A map that is
  // not saved gives the warning whatever its security, 0 reads "Unsafe" and not "Extremely
  // unsafe", and 103 has no word at all.
  const struct {
    uint8_t save, security;
    const char* line;
  } cases[] = {
      {0, 50, "Beware!  Anything dropped here will be lost if you leave!"},
      {1, 0, "Area security: Unsafe"},
      {1, 24, "Area security: Extremely unsafe"},
      {1, 25, "Area security: Unsafe"},
      {1, 74, "Area security: Unsafe"},
      {1, 75, "Area security: Somewhat safe"},
      {1, 100, "Area security: Somewhat safe"},
      {1, 101, "Area security: Completely safe"},
      {1, 102, "Area security: Completely unsafe"},
      {1, 103, "Area security:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.security));
    MapData().SAVE = c.save;
    MapData().SECURITY = c.security;
    // An empty answer ends the command after the area line has been printed, so nothing is dropped
    // and the inventory stays the same for the next case.
    EXPECT_EQ(Run(DropCommand, "key ENTER\n"),
              With(kDropList, {c.line, "WHICH?", "None!", "CMD:"}));
  }
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, DropLeavesPartOfAStackFlaggedForTheMapsSecurity) {
  CItemObj* coins = Held(kCoins);
  // The first answer is the entry of the list, the second the number of units: 5 of the 12 coins
  // go and 7 stay.
  EXPECT_EQ(Run(DropCommand, "text 2\nkey ENTER\ntext 5\nkey ENTER\n"),
            With(kDropList,
                 {"Area security: Unsafe", "WHICH? 2", "You own 12; drop how many? 5", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(coins->count, 7);
  const CItemObj* dropped = Ground();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->defId, kCoins);
  EXPECT_EQ(dropped->count, 5);
  // The flag marks the pile as one subject to the map's security.
  EXPECT_EQ(dropped->itemFlags & kItemObjSecCheck, kItemObjSecCheck);
  // More than owned drops them all.
  Run(DropCommand, "text 2\nkey ENTER\ntext 99\nkey ENTER\n");
  EXPECT_EQ(coins->count, 0);
  // The 99 is cut to the 7 still owned. They lie as a pile of their own on top: joined to the
  // first 5 they would be 12.
  EXPECT_EQ(Ground()->count, 7);
}

TEST_F(ItemCommandsTest, DropRefusals) {
  const struct {
    const char* what;
    const char* keys;
    Lines printed;
  } cases[] = {
      {"no such entry", "text 4\nkey ENTER\n", {"WHICH? 4", "None!", "CMD:"}},
      {"none of them", "text 0\nkey ENTER\n", {"WHICH? 0", "None!", "CMD:"}},
      {"none dropped",
       "text 2\nkey ENTER\ntext 0\nkey ENTER\n",
       {"WHICH? 2", "You own 12; drop how many? 0", "None!", "CMD:"}},
      {"no number of them",
       "text 2\nkey ENTER\nkey ENTER\n",
       {"WHICH? 2", "You own 12; drop how many?", "None!", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The list and the area line come before each refusal, so the cases hold just what follows
    // them.
    EXPECT_EQ(Run(DropCommand, c.keys),
              With(kDropList, With({"Area security: Unsafe"}, c.printed)));
  }
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(Held(kCoins)->count, 12);
  EXPECT_EQ(Ground(), nullptr);
}

TEST_F(ItemCommandsTest, WhatIsInUseStaysInHandButSomeOfItMayGo) {
  Equip(kDagger, kWeapon);
  // The one dagger is in the weapon slot, so it is refused at once and no number is asked for.
  EXPECT_EQ(Run(DropCommand, "text 4\nkey ENTER\n"),
            With(kDropList, {"4: Dagger (1)", "Area security: Unsafe", "WHICH? 4",
                             "In use!  You may not drop this item.", "CMD:"}));
  EXPECT_EQ(Held(kDagger)->count, 1);
  EXPECT_EQ(Ground(), nullptr);

  Equip(kArrows, kAmmo);
  // One arrow came with Equip and two come here, which makes three. Dropping two leaves the one
  // that the ammunition slot needs.
  Give(kArrows, 2);
  const Lines printed = Run(DropCommand, "text 5\nkey ENTER\ntext 2\nkey ENTER\n");
  EXPECT_EQ(Lines(printed.end() - 3, printed.end()),
            (Lines{"WHICH? 5", "You own 3; drop how many? 2", "CMD:"}));
  EXPECT_EQ(Held(kArrows)->count, 1);
  // The slot still names the arrows, so the partial drop has not unreadied them.
  EXPECT_EQ(game().activeChar->ammo, kArrows);
  ASSERT_NE(Ground(), nullptr);
  EXPECT_EQ(Ground()->count, 2);
  EXPECT_EQ(Ground()->itemFlags & kItemObjSecCheck, kItemObjSecCheck);
}

TEST_F(ItemCommandsTest, ADroppedTorchTakesTheChargesOfTheTopUnit) {
  CItemObj* torches = Give(kTorch, 1);
  // With two torches the 3 charges are those of the begun one on top. It is the one dropped, and
  // the torch that stays starts with the full 200.
  torches->charges = 3;
  Run(DropCommand, "text 1\nkey ENTER\ntext 1\nkey ENTER\n");
  ASSERT_NE(Ground(), nullptr);
  EXPECT_EQ(Ground()->count, 1);
  EXPECT_EQ(Ground()->charges, 3);
  EXPECT_EQ(torches->count, 1);
  EXPECT_EQ(torches->charges, 200);
}

TEST_F(ItemCommandsTest, NothingIsDroppedOnAVehicle) {
  game().pcX = 3;  // the boat on the lake
  game().pcY = 4;
  // No keys are queued: the refusal comes before the list and its question.
  EXPECT_EQ(Run(DropCommand), (Lines{"DROP", "Not here!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, ReadyFromTheHeldArms) {
  Give(kDagger, 1);
  Give(kArrows, 5);
  Give(kBuckler, 1);
  EXPECT_EQ(Run(Ready, "text 1\nkey ENTER\n"),
            (Lines{"READY WEAPON:", "0: Hands", "1: Dagger", "2: Arrows", "3: Buckler", "? 1",
                   "Dagger ready.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(game().activeChar->weapon, kDagger);
  // Readying also carries the dagger's damage over to the hero's creature definition, which now
  // rolls a die of four sides.
  EXPECT_EQ(Figure().damageDiceSides, 4);
  // Another wording, and a number that lists nothing.
  game().EQUIPTYPE = 1;
  // Three things are listed, so 4 aborts aloud, whereas the empty answer below ends without a
  // word. Neither takes a turn.
  EXPECT_EQ(Run(Ready, "text 4\nkey ENTER\n"),
            (Lines{"READY:", "0: Unready", "1: Dagger", "2: Arrows", "3: Buckler", "? 4",
                   "Aborted!", "CMD:"}));
  EXPECT_EQ(Run(Ready, "key ENTER\n"),
            (Lines{"READY:", "0: Unready", "1: Dagger", "2: Arrows", "3: Buckler", "?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, ReadyZeroTakesOffTheOneSlotInUseOrTheOneNamed) {
  // The number of slots in use decides what 0 does: one is emptied straight away, none still
  // reports "Hands ready." and takes the turn, and with two the player is asked. Naming a slot not
  // in use costs nothing.
  const struct {
    const char* what;
    std::vector<std::pair<uint16_t, int>> equipped;
    const char* keys;
    Lines printed;
    int turns;
  } cases[] = {
      {"only the buckler",
       {{kBuckler, kShield}},
       "text 0\nkey ENTER\n",
       {"? 0", "No shield ready.", "CMD:"},
       1},
      {"nothing", {}, "text 0\nkey ENTER\n", {"? 0", "Hands ready.", "CMD:"}, 1},
      {"the arrows named",
       {{kDagger, kWeapon}, {kArrows, kAmmo}},
       "text 0\nkey ENTER\nkey A\n",
       {"? 0", "Unready:", "W: Weapon", "A: Ammo", "Which? AMMO", "No ammo ready.", "CMD:"},
       1},
      {"a slot not in use named",
       {{kDagger, kWeapon}, {kBuckler, kShield}},
       "text 0\nkey ENTER\nkey A\n",
       {"? 0", "Unready:", "W: Weapon", "S: Shield", "Which? NONE!", "CMD:"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [id, kind] : c.equipped) Equip(id, kind);
    const Lines printed = Run(Ready, c.keys);
    ASSERT_GE(printed.size(), c.printed.size());
    // The last lines are compared, because the list above them grows with the items that earlier
    // cases gave.
    EXPECT_EQ(Lines(printed.end() - long(c.printed.size()), printed.end()), c.printed);
    EXPECT_EQ(TurnsTaken(), c.turns);
    // Empties the three slots, so the next case starts with nothing readied although the items are
    // still owned.
    for (int kind : {kWeapon, kShield, kAmmo}) ASSERT_EQ(game().DoReady(nullptr, kind), 1);
  }
}

TEST_F(ItemCommandsTest, TheClassDecidesWhatMayBeReadiedAndWorn) {
  game().activeChar->classDef = game().classes->GetByID(2);  // a Hedgewitch: no bow
  Give(kBow, 1);
  Give(kJerkin, 1);
  // The bow is listed even though this class may not use it; the refusal comes with the choice.
  EXPECT_EQ(Run(Ready, "text 1\nkey ENTER\n"),
            (Lines{"READY WEAPON:", "0: Hands", "1: Short bow", "? 1",
                   "You may not ready that item", "CMD:"}));
  Def(kJerkin).useClass = 2;
  EXPECT_EQ(Run(WearCommand, "text 1\nkey ENTER\n"),
            (Lines{"WEAR ARMOR:", "0: Skin", "1: Leather jerkin", "? 1",
                   "You may not wear that item", "CMD:"}));
  EXPECT_EQ(game().activeChar->weapon, 0);
  EXPECT_EQ(game().activeChar->armour, 0);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, TheScenariosListChoosesByDefinitionNumber) {
  // The scenario's own text replaces the list of what is owned. Its numbers follow the
  // definitions, so 4 means the buckler although it is the first thing held that can be readied.
  game().STRREADY.reset(AllocString("1: Dagger\n2: Short bow\n3: Arrows\n4: Buckler\nREADY #: "));
  game().STRWEAR.reset(AllocString("1: Jerkin\nWEAR #: "));
  Give(kBuckler, 1);
  Give(kJerkin, 1);
  const struct {
    int (*command)(CGame&);
    const char* keys;
    Lines printed;
  } cases[] = {
      {Ready, "text 2\nkey ENTER\n", {"READY #: 2", "None owned!", "CMD:"}},
      {Ready, "text 5\nkey ENTER\n", {"READY #: 5", "None!", "CMD:"}},
      {Ready, "text 4\nkey ENTER\n", {"READY #: 4", "Buckler ready.", "CMD:"}},
      {WearCommand, "text 1\nkey ENTER\n", {"WEAR #: 1", "Leather jerkin worn.", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed[1]);
    const Lines printed = Run(c.command, c.keys);
    EXPECT_EQ(Lines(printed.end() - 3, printed.end()), c.printed);
  }
  EXPECT_EQ(game().activeChar->shield, kBuckler);
  EXPECT_EQ(game().activeChar->armour, kJerkin);
}

TEST_F(ItemCommandsTest, WearAndTakeOff) {
  // The armour class before anything is worn, which taking the jerkin off must restore exactly.
  const int16_t ac = Figure().ac;
  Give(kJerkin, 1);
  EXPECT_EQ(Run(WearCommand, "text 1\nkey ENTER\n"),
            (Lines{"WEAR ARMOR:", "0: Skin", "1: Leather jerkin", "? 1", "Leather jerkin worn.",
                   "CMD:"}));
  EXPECT_EQ(Figure().ac, ac + 2);
  // Wearing takes its time on a zoom-combat map too.
  game().zoomAttack = 1;
  EXPECT_EQ(Run(WearCommand, "text 0\nkey ENTER\n"),
            (Lines{"WEAR ARMOR:", "0: Skin", "1: Leather jerkin", "? 0", "Skin worn.", "CMD:"}));
  EXPECT_EQ(Figure().ac, ac);
  // Both commands ran since the count began, one of them on the zoom-combat map, so each took a
  // turn.
  EXPECT_EQ(TurnsTaken(), 2);
}

TEST_F(ItemCommandsTest, ReadyingTakesNoTimeOnAZoomCombatMap) {
  Give(kDagger, 1);
  game().zoomAttack = 1;
  // The same flag under which wearing still costs a turn; for readying the turn falls away.
  const Lines printed = Run(Ready, "text 1\nkey ENTER\n");
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()), (Lines{"Dagger ready.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ItemCommandsTest, IgniteLightsATorchAgainstTheDarkness) {
  // The torch's power is held against the map's darkness: 3 lifts 3, while 1 does not, and then
  // the torch is kept and no turn is taken.
  const struct {
    const char* what;
    uint8_t dark;
    uint16_t power;
    Lines printed;
    int torches, turns;
  } cases[] = {
      {"on a lit map", 0, 2, {"IGNITE A Torch", "CMD:"}, 0, 1},
      {"dark 1 lifted", 1, 2, {"IGNITE A Torch", "CMD:"}, 0, 1},
      {"dark 3 against a torch of power 3", 3, 3, {"IGNITE A Torch", "CMD:"}, 0, 1},
      {"dark 3 against a torch of power 1", 3, 1, {"NO EFFECT!", "CMD:"}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Held(kTorch)->count = 1;
    game().lightPoints = 0;
    MapData().DARK = c.dark;
    // The map's DARK value does not change the game's current darkness by itself, so the state is
    // set to match it before the torch is tried.
    game().SetDarkness(c.dark > 0);
    Def(kTorch).power = c.power;
    EXPECT_EQ(Run(IgniteCommand), c.printed);
    EXPECT_EQ(Held(kTorch)->count, c.torches);
    EXPECT_EQ(TurnsTaken(), c.turns);
    // A torch still held means it had no effect, so there is no light to look at.
    if (c.torches) continue;
    EXPECT_EQ(game().dark, 0);
    EXPECT_EQ(game().lightPower, c.power);
    // The world's turn burnt a point already.
    EXPECT_EQ(game().lightPoints, 199);
  }
}

TEST_F(ItemCommandsTest, IgniteAsksBeforeASecondLightAndAmongKindsOfLight) {
  // Points left from an earlier light bring up the question, and N keeps the torch.
  game().lightPoints = 5;
  EXPECT_EQ(Run(IgniteCommand, "key N\n"),
            (Lines{"IGNITE",
                   "You already have an active light source (remaining: 5).  Are you sure you "
                   "want to activate another? N",
                   "O", "CMD:"}));
  EXPECT_EQ(Held(kTorch)->count, 1);
  // The charm made a light: two kinds to choose from.
  Def(kCharm).kind = kItemTypeLight;
  Give(kCharm, 1);
  // Set back to 0 so that the question about a second light does not come before the choice of
  // kinds.
  game().lightPoints = 0;
  EXPECT_EQ(Run(IgniteCommand, "text 3\nkey ENTER\n"),
            (Lines{"IGNITE:", "1: Torch (1)", "2: Reed charm (1)", "? 3", "Aborted!", "CMD:"}));
  EXPECT_EQ(Run(IgniteCommand, "text 2\nkey ENTER\n"),
            (Lines{"IGNITE:", "1: Torch (1)", "2: Reed charm (1)", "? 2", "IGNITE A Reed charm",
                   "CMD:"}));
  // The charm chosen was used up and the torch was not touched.
  EXPECT_EQ(Held(kCharm)->count, 0);
  EXPECT_EQ(Held(kTorch)->count, 1);
  Held(kTorch)->count = 0;
  EXPECT_EQ(Run(IgniteCommand), (Lines{"NONE OWNED!", "CMD:"}));
}

TEST_F(ItemCommandsTest, IgniteTakesNoTimeOnAZoomCombatMap) {
  game().zoomAttack = 1;
  MapData().DARK = 1;
  game().SetDarkness(1);
  EXPECT_EQ(Run(IgniteCommand), (Lines{"IGNITE A Torch", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(game().redrawPending, 0);  // drawn before the prompt
  EXPECT_EQ(game().dark, 0);
  // All 200 points are left, for no turn has passed to burn one; after an ordinary turn it is 199.
  EXPECT_EQ(game().lightPoints, 200);
}

}  // namespace
