// Move, Pass, Win, Look, View, Ready, Wear, Get, SelectAmount and UseContainer, run as script
// lines on the turn cycle's game with real displays, the player's answers typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurnCommandsGame.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/MapGameData.h"
#include "display/Tile.h"
#include "world/GameUIControl.h"

namespace {

using namespace worldtest;
using cmdtest::Lines;

Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

// The lines after a body: "INC" when its result state was INC, "next" when it went on.
const std::string kAfter = "80 CheckState !INC 82\n81 Message \"INC\"\n82 Message \"next\"\n";

class PlayerActionTest : public ::testing::Test, public cmdtest::TurnCommandsGame {
 protected:
  PlayerActionTest() {
    game.FXDELAY = 0;
    // The move class is held both by the figure's definition and by the character record, so both
    // are set to land.
    hero().def->moveClass = kTerrainLand;
    pc().baseMoveClass = kTerrainLand;
  }

  // The position as one number, x * 100 + y, so (10, 9) is 1009. The case table uses the same
  // form, which is unambiguous while y stays below 100.
  int Party() const { return game.pcX * 100 + game.pcY; }
  CItemObj* Held(uint16_t id) const { return pc().inventory->GetItemObj(id); }
  CPCRecord& pc() const { return *game.activeChar; }
  // Units of the item on the cell, in the slot.
  CItemObj* Lay(int slot, uint16_t def, int count, int x, int y) {
    // Slots count from 1 while GetAt counts from 0: what is laid in slot 1 is looked up later with
    // GetAt(0). Each step is checked, since an item that was not bound or not put on the map would
    // spoil the test that uses it.
    CItemObj* item = Put(game.items, slot, def, x, y);
    EXPECT_EQ(item->Bind(uint16_t(slot), game.itemDefs->Get(def)), 1);
    item->count = count;
    EXPECT_EQ(game.PushItemToMap(item), 1);
    return item;
  }
};

TEST_F(PlayerActionTest, StepsOfTheParty) {
  const struct {
    const char* body;
    int from;          // x * 100 + y
    uint8_t lastMove;  // before
    Lines lines;
    int to;
    uint8_t movedFlag;  // the moved-by-script flag after
  } cases[] = {
      {"1 Move N\n", 1010, 0, {"next"}, 1009, 1},
      {"1 Move North -NOTRIG\n", 1010, 0, {"next"}, 1009, 0},
      // Back from a step north is a step south.
      {"1 Move BACK\n", 1010, 1, {"next"}, 1011, 1},
      {"1 Move BACK -SIMPLE\n", 1010, 2, {"next"}, 910, 1},
      // Into the wall two cells north: refused, no error.
      {"1 Move N\n", 1009, 0, {"INC", "next"}, 1009, 0},
      // Off the east edge without the rules: refused too.
      {"1 Move E -SIMPLE\n", 2010, 0, {"INC", "next"}, 2010, 0},
      {"1 Move W -SIMPLE\n", 2010, 0, {"next"}, 1910, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The party's position and the hero's figure are two records of one place, so they are set
    // together; the loop checks both again after the step.
    game.pcX = hero().x = int16_t(c.from / 100);
    game.pcY = hero().y = int16_t(c.from % 100);
    ASSERT_EQ(game.MoveDisplay(game.pcX, game.pcY), 1);
    // BACK reverses this value. After 1 it goes from (10, 10) to (10, 11), so 1 stands for a step
    // north; after 2 it goes west to (9, 10), so 2 stands for one east.
    game.lastMoveKind = c.lastMove;
    // Cleared before each case so that a 1 afterwards comes from this step. A refused step and one
    // with -NOTRIG leave it at 0.
    game.scriptTargetSet = 0;
    EXPECT_EQ(Exec(c.body + kAfter), c.lines);
    EXPECT_EQ(Party(), c.to);
    EXPECT_EQ(hero().x * 100 + hero().y, c.to);
    EXPECT_EQ(game.scriptTargetSet, c.movedFlag);
  }
  EXPECT_EQ(game.lastMoveKind, 4);  // the last step west
  EXPECT_EQ(Exec("1 Move X\n", 0), Error("SCRIPT ERROR (Move): Invalid direction X"));
  EXPECT_EQ(Exec("1 Move N -FAST\n", 0), Error("SCRIPT ERROR (Move): Invalid option: -FAST"));
  EXPECT_EQ(Exec("1 Move\n", 0), Error("SCRIPT ERROR (Move): Argument underrun"));
}

TEST_F(PlayerActionTest, TurnsPassUntilThePartyDies) {
  // The trigger prints a line on each turn, which makes the turns countable.
  LoadTriggers("LIST: 1\nT: 1\nP: 10 10\nSCRIPT: 1\n10 Message \"a turn\"\nEND\n");
  EXPECT_EQ(Exec("1 Pass 3\n"), (Lines{"a turn", "a turn", "a turn"}));
  // With the hero dead, Pass 5 gets through one more turn and stops: 3 + 1 = 4 lines in all, where
  // five full turns would give 8.
  hero().hp = 0;
  Exec("1 Pass 5\n", 1, {""});  // the key the death waits for
  EXPECT_EQ(Count("a turn"), 4);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(Exec("1 Pass 32\n", 0), Error("SCRIPT ERROR (Pass): Argument out of range (32)"));
  EXPECT_EQ(Exec("1 Pass 0\n", 0), Error("SCRIPT ERROR (Pass): Argument out of range (0)"));
}

TEST_F(PlayerActionTest, AWinIsShownByTheNextTurn) {
  // Win only sets the flag and leaves the game in play. The end itself, with its wait for a key,
  // comes with the turn that Pass runs.
  EXPECT_EQ(Exec("1 Win\n"), Lines{});
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.inPlay, 1);
  Exec("1 Pass\n", 1, {""});  // the key the win waits for
  EXPECT_EQ(game.inPlay, 0);
}

TEST_F(PlayerActionTest, LookAtTheTargetCreature) {
  CCreatureObj* rat = Creature(1, kRat, 12, 10);
  const std::string look = "1 Look\n2 Message \"end\"\n";
  EXPECT_EQ(Exec(look), Lines{"end"});  // no target creature
  game.scriptCreature = rat;
  EXPECT_EQ(Exec(look), Lines{"end"});  // no text
  rat->def->lookText.Replace("A grey rat.");
  EXPECT_EQ(Exec(look), (Lines{"[A grey rat.]", "end"}));
  // Once the creature has an NPC record with a text of its own, that text is shown in place of its
  // definition's, which is still set.
  rat->npc = game.npcDefs->Get(kWanderer);
  rat->npc->lookText.Replace("It sniffs at your boots.");
  EXPECT_EQ(Exec(look), (Lines{"[It sniffs at your boots.]", "end"}));
}

TEST_F(PlayerActionTest, TheViewMap) {
  // The map asks for a power of 3. With 2, -VERIFY prints the refusal and notes the jump to 40,
  // yet -VIEW after it still opens the map.
  game.curMapData->NOVM = 3;
  const std::string body =
      "1 View -ITAG 40 -POWER 2 -VERIFY -VIEW\n2 Message \"here\"\n3 BREAK\n"
      "40 Message \"jumped\"\n";
  EXPECT_EQ(Exec(body), (Lines{"NOT HERE!", "jumped"}));
  EXPECT_EQ(control.uiMode, uimode::VIEWMAP);
  EXPECT_EQ(game.scriptConcluded, 1);
  EXPECT_EQ(Exec("1 View -DONE\n"), Lines{});
  EXPECT_NE(control.uiMode, uimode::VIEWMAP);
  // Power enough, or no tag to jump to.
  EXPECT_EQ(Exec("1 View -POWER 3 -ITAG !40 -VERIFY\n2 Message \"here\"\n3 BREAK\n"
                 "40 Message \"jumped\"\n"),
            (Lines{"here"}));
  // The options are read in order. Here -VERIFY comes before -ITAG, so it has no tag to jump to
  // yet and the script goes on to "here".
  EXPECT_EQ(Exec("1 View -VERIFY -ITAG 40\n2 Message \"here\"\n3 BREAK\n40 Message \"jumped\"\n"),
            (Lines{"NOT HERE!", "here"}));
  EXPECT_EQ(Exec("1 View -ITAG 41 -VERIFY\n", 0),
            (Lines{"NOT HERE!", "SCRIPT ERROR (View): Invalid tag 41", "SCRIPT ERROR: Line 0"}));
  EXPECT_EQ(Exec("1 View -POWER\n", 0), Error("SCRIPT ERROR (View -POWER): Argument underrun"));
  EXPECT_EQ(Exec("1 View -ZOOM\n", 0), Error("SCRIPT ERROR (View): Invalid option: -ZOOM"));
}

TEST_F(PlayerActionTest, ReadyAndWear) {
  // The torch is made a weapon, as Ready takes up only equipment.
  game.itemDefs->Get(kTorch)->itemFlags |= kItemWeapon;
  ASSERT_EQ(game.GiveInvItem(kTorch, 1), 1);
  // The cases run on one character, and the weapon carries over from one to the next. That is why
  // the torch is readied again before the item that must change nothing. Both 0 and NW put the
  // weapon away.
  const struct {
    const char* body;
    uint16_t weaponAfter;
  } cases[] = {
      {"1 Ready 1\n", kTorch},
      {"1 Ready 0\n", 0},
      {"1 Ready 1\n", kTorch},
      {"1 Ready NW\n", 0},
      {"1 Ready 1\n2 Ready 2\n", kTorch},  // coins, not held: nothing
      {"1 Ready 1\n2 Ready 5\n", kTorch},  // bread, held but no equipment
  };
  ASSERT_EQ(game.GiveInvItem(kBread, 1), 1);
  for (const auto& c : cases) {
    Exec(c.body);
    EXPECT_EQ(pc().weapon, c.weaponAfter) << c.body;
  }
  // Only now is the bread armour; the last case above needed it to be held but no equipment.
  game.itemDefs->Get(kBread)->itemFlags |= kItemArmor;
  Exec("1 Wear 5\n");
  EXPECT_EQ(pc().armour, kBread);
  // The coins are not held, so the armour must stay as it is. Only 0 takes it off.
  Exec("1 Wear 2\n");
  EXPECT_EQ(pc().armour, kBread);
  Exec("1 Wear 0\n");
  EXPECT_EQ(pc().armour, 0);
}

TEST_F(PlayerActionTest, GettingWhatLiesOnACell) {
  // Nothing there: only the debug line, and INC.
  const Lines empty = Exec("1 Get\n" + kAfter);
  EXPECT_EQ(empty.back(), "next");
  // Only the last two lines are compared, so the wording of the debug line in front of them is
  // left open.
  EXPECT_EQ(empty[empty.size() - 2], "INC");

  Lay(1, kCoins, 12, 10, 10);
  // A limit of 10 against a stack of 12: the message names the 12 - 10 = 2 that don't fit, and the
  // item stays on its cell.
  game.itemDefs->Get(kCoins)->maxCount = 10;
  EXPECT_EQ(Exec("1 Get\n" + kAfter),
            (Lines{"Could not get 2 Gold coin (already have 0 of 10)", "INC", "next"}));
  EXPECT_EQ(Top(10, 10), Node(kObjectItem, 1));
  // A limit of 0 means none, so now all 12 end up held, and both the cell and the item's slot are
  // empty.
  game.itemDefs->Get(kCoins)->maxCount = 0;
  EXPECT_EQ(Exec("1 Get -POS 10 10\n" + kAfter), (Lines{"next"}));
  EXPECT_EQ(Held(kCoins)->count, 12);
  EXPECT_EQ(Top(10, 10), Node(0, 0));
  EXPECT_EQ(game.items->GetAt(0), nullptr);

  // A stack whose own script takes it: nothing names it afterwards.
  CItemObj* torch = Lay(2, kTorch, 1, 3, 4);
  // The script object names the very stack that is taken. It has to let go of it, since the map
  // item no longer exists once its unit is in the inventory.
  game.scriptObject.SetMapItem(torch);
  EXPECT_EQ(Exec("1 Get -POS 3 4\n"), Lines{});
  EXPECT_EQ(game.scriptObject.Item(), nullptr);
  EXPECT_EQ(Held(kTorch)->count, 1);
  EXPECT_EQ(game.items->GetAt(1), nullptr);

  // The boat into the stack of its item.
  game.vehicleDefs->Get(kBoat)->portableItem = kBoatItem;
  CVehicleObj* boat = game.CreateApplyVehicle(kBoat, 5, 5);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(Exec("1 Get -POS 5 5\n"), Lines{});
  EXPECT_EQ(Held(kBoatItem)->vehicle.get(), boat);
  EXPECT_EQ(Top(5, 5), Node(0, 0));

  CCreatureObj* rat = Creature(1, kRat, 6, 6);
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(Exec("1 Get -POS 6 6\n", 0), Error("SCRIPT ERROR (Get): Invalid type 1"));
  EXPECT_EQ(Exec("1 Get -POS 6\n", 0), Error("SCRIPT ERROR (Get -POS): Argument underrun"));
  EXPECT_EQ(Exec("1 Get -ALL\n", 0), Error("SCRIPT ERROR (Get): Invalid option: -ALL"));
}

TEST_F(PlayerActionTest, AnAmountAskedOfThePlayer) {
  // A known amount to begin with. An empty answer jumps to tag 30 and leaves the 7 in place; 12 is
  // stored; -3 is not, so the 12 stays.
  game.scriptAmount = 7;
  const std::string body =
      "1 SelectAmount 30 \"How many? \"\n2 Message \"chose\"\n3 BREAK\n"
      "30 Message \"none\"\n";
  const Lines none = Exec(body, 1, {""});
  EXPECT_EQ(none.back(), "none");
  EXPECT_EQ(game.scriptAmount, 7);
  const Lines chose = Exec(body, 1, {"12"});
  EXPECT_EQ(chose.back(), "chose");
  EXPECT_EQ(game.scriptAmount, 12);
  Exec(body, 1, {"-3"});
  EXPECT_EQ(game.scriptAmount, 12);
  // The tag is needed only when no amount is given, so a missing one shows up as an error after
  // the empty answer.
  EXPECT_EQ(Exec("1 SelectAmount 31\n", 0, {""}),
            (Lines{"", "SCRIPT ERROR (SelectAmount): Invalid tag 31", "SCRIPT ERROR: Line 0"}));
}

TEST_F(PlayerActionTest, OnlyAContainerOpens) {
  // Item 1 exists but is a torch, while nothing was laid as item 3, so the two lines below fail
  // for different reasons.
  Lay(1, kTorch, 1, 3, 4);
  EXPECT_EQ(Exec("1 UseContainer 1\n", 0),
            Error("SCRIPT ERROR (UseContainer): Item 1 is not a container"));
  EXPECT_EQ(Exec("1 UseContainer 3\n", 0),
            Error("SCRIPT ERROR (UseContainer): Could not get item object 3"));
}

}  // namespace
