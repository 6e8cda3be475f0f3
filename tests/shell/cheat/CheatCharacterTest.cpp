// The console's commands on the hero: invincibility and the kit, statistics, flags, light,
// wind, the creatures' moves and the inventory, each command in the states that change what
// it does.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CheatGame.h"
#include "ConsoleSupport.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "data/rules/ClassDef.h"

namespace {

using Lines = std::vector<std::string>;
using consoletest::Trimmed;

// The same item 2 is written as a bare number in the script's SetItem line and in the answer to
// the SI command, so the three must change together.
constexpr uint16_t kBoat = 1, kGold = 2;
constexpr int kGoldLine = 3;

class CheatCharacterTest : public CheatGameTest {
 protected:
  CPCRecord& pc() { return *game().activeChar; }
  // Reads the text drawn on the side panel rather than the game's state, so a command that changes
  // a value without redrawing the panel fails the check.
  std::string SideLine(int line) { return Trimmed(*ui->sideText, line); }
  // The count of every gettable item the inventory holds at least; 0 for one it lacks.
  bool EveryGettableItemAtLeast(int32_t count) {
    // Item ids run from 1 up to and including GetSize(). An id without a definition is a gap in
    // the list and is passed over, as is an item that cannot be picked up.
    for (int id = 1; id <= game().itemDefs->GetSize(); ++id) {
      const CItemDef* def = game().itemDefs->Get(id);
      if (!def || !(def->itemFlags & kItemGettable)) continue;
      const CItemObj* entry = pc().inventory->GetItemObj(uint16_t(id));
      // An item without an entry makes the answer false whatever count is asked, and testing it
      // first keeps the null entry from being read.
      if (!entry || entry->count < count) return false;
    }
    return true;
  }

  // Filled by the second case's setup and read in its check, since the command itself raises the
  // limit and the old value would be lost.
  uint32_t maxWeight = 0;
};

// The cases run from top to bottom in one game and build on each other: the boat boarded in one is
// left in the next, and the refused light finds the torch already put out by the case before.
// Moving or removing a case can change what a later one meets.
TEST_F(CheatCharacterTest, CommandsOnTheHeroInTheirStates) {
  const struct {
    const char* what;
    std::function<void()> before;
    std::string keys;
    Lines printed;
    std::function<void()> after;
  } cases[] = {
      {"IN without script-chtinv.dat gives every gettable item, encumbrance off",
       [this] {
         // Without this file the command takes its fallback, which hands out the items itself and
         // reports that there is no script.
         std::remove(dir.File("DATA1/script-chtinv.dat").c_str());
         // Switched on first, so that the 0 expected afterwards is the command's doing.
         game().weightOn = 1;
       },
       "key I\nkey N\n",
       {"> INVINSIBLE", "Invinsible mode set", "Invinsible: No script", "CMD:"},
       [this] {
         EXPECT_TRUE(EveryGettableItemAtLeast(10000));
         EXPECT_EQ(game().weightOn, 0);
         EXPECT_EQ(hero().hp, 10000);
         EXPECT_EQ(hero().def->ac, 10000);
       }},
      {"IN with the script runs it and carries what it gave",
       [this] {
         // The file comes back for this case after the one above removed it. Its message shows in
         // the printed lines that the script ran, and its quantity is checked on the gold.
         dir.Write("DATA1/script-chtinv.dat",
                   "SCRIPT: 2\n10 Message \"Kit.\"\n20 SetItem INV 2 -QUANTITY 500\nEND\n");
         // The case above left encumbrance off; with a script the command must leave it on.
         game().weightOn = 1;
         maxWeight = pc().maxWeight;
       },
       "key I\nkey N\n",
       {"> INVINSIBLE", "Invinsible mode set", "Kit.", "CMD:"},
       [this] {
         EXPECT_EQ(game().weightOn, 1);
         // The script sets the quantity and does not add to it: whatever the first case left of
         // this item, 500 remain.
         EXPECT_EQ(pc().inventory->GetItemObj(kGold)->count, 500);
         EXPECT_EQ(int64_t(pc().weight), pc().inventory->GetWeight());
         // The limit grows by the whole weight now carried, so the kit does not overload the hero:
         // an old limit of 100 and a load of 40 would give 140.
         EXPECT_EQ(pc().maxWeight, maxWeight + pc().weight);
         EXPECT_EQ(SideLine(kGoldLine), "GOLD=0500");
       }},
      {"SS L with XP 0 short of the next level gains none",
       [this] { pc().xp = 0; },
       "key S\nkey S\nkey L\ntext 0\nkey ENTER\ntext 3\nkey ENTER\n",
       {"> STAT", "B: AB", "C: AC", "H: HP", "S: SP", "L: XP (additional) and levels (additional)",
        "X: XP (additional)", "W: Weight (in milliunits)", "? L", "Value? 0", "Levels? 3", "CMD:"},
       [this] { EXPECT_EQ(pc().level, 1); }},
      {"SS L with 3 levels checks twice more: the XP of level 4 reaches level 3",
       [this] { pc().xp = 400; },
       "key S\nkey S\nkey L\ntext 0\nkey ENTER\ntext 3\nkey ENTER\nkey SPACE\nkey SPACE\n",
       {},
       [this] { EXPECT_EQ(pc().level, 3); }},
      {"SS L for a class that never levels",
       [this] { pc().classDef->xpBase = 0; },
       "key S\nkey S\nkey L\ntext 0\nkey ENTER\ntext 2\nkey ENTER\n",
       {"> STAT", "B: AB", "C: AC", "H: HP", "S: SP", "L: XP (additional) and levels (additional)",
        "X: XP (additional)", "W: Weight (in milliunits)", "? L", "Value? 0", "Levels? 2",
        "Error (CheatSetStat): Could not check level up", "ERROR: Command failed", "CMD:"},
       [this] { pc().classDef->xpBase = 100; }},
      {"SS H aboard a boat with hit points sets the boat's",
       [this] {
         hero().hp = 12;
         // The vehicle is put in place directly, without a boarding move, so the panel has to be
         // redrawn by hand on the next line. While it is set, the hit point command works on the
         // boat.
         pc().vehicle = game().CreateVehicle(kBoat);
         game().DisplaySideBar();
       },
       "key S\nkey S\nkey H\ntext 7\nkey ENTER\n",
       {},
       [this] {
         EXPECT_EQ(pc().vehicle->hp, 7);
         // The hero keeps the 12 given in the setup, which differs from the 7 typed so that a
         // value written to the wrong place shows.
         EXPECT_EQ(hero().hp, 12);
         EXPECT_EQ(SideLine(0), "H.P.=0007");
       }},
      {"SS H on foot sets the hero's, and 16 bits are kept",
       [this] { pc().vehicle.reset(); },
       "key S\nkey S\nkey H\ntext 65545\nkey ENTER\n",
       {},
       [this] {
         // 65545 is 65536 + 9, so the low 16 bits leave 9.
         EXPECT_EQ(hero().hp, 9);
         EXPECT_EQ(SideLine(0), "H.P.=0009");
       }},
      {"SF 5 3 with 1 sets bit 3 of flag 5",
       nullptr,
       "key S\nkey F\ntext 5 3\nkey ENTER\ntext 1\nkey ENTER\n",
       {"> SET FLAG", "Flag? 5 3", "Value? 1", "CMD:"},
       [this] {
         uint8_t flag = 0;
         // Get hands the value back through its second argument and returns 1 when the flag
         // exists. A failed ASSERT leaves this lambda, not the whole test, and the loop goes on
         // with the next case.
         ASSERT_EQ(pc().gameFlags->Get(5, &flag), 1);
         // Bits are numbered from 1, so bit 3 is 1 << 2 = 4, and the other bits of the flag are
         // clear.
         EXPECT_EQ(flag, 4);
       }},
      {"SF of a bit with the value 2 fails",
       nullptr,
       "key S\nkey F\ntext 5 3\nkey ENTER\ntext 2\nkey ENTER\n",
       {"> SET FLAG", "Flag? 5 3", "Value? 2", "ERROR: Command failed", "CMD:"},
       nullptr},
      {"SF of a flag the list lacks fails",
       nullptr,
       "key S\nkey F\ntext 300\nkey ENTER\ntext 1\nkey ENTER\n",
       {"> SET FLAG", "Flag? 300", "Value? 1", "ERROR: Command failed", "CMD:"},
       nullptr},
      {"SL while a torch burns puts it out, and a dark map goes dark at once",
       [this] {
         // With points left the command takes its "off" branch and asks for no number, which is
         // why the keys end after L.
         game().lightPoints = 50;
         game().curMapData->DARK = 1;
       },
       "key S\nkey L\n",
       {"> SET LIGHT", "LIGHT OFF", "IT'S DARK!", "CMD:"},
       [this] {
         EXPECT_EQ(game().lightPoints, 0);
         // The map's own DARK setting takes over as soon as the light is gone, without waiting for
         // a turn.
         EXPECT_EQ(game().dark, 1);
       }},
      {"SL with no points is refused",
       nullptr,
       "key S\nkey L\ntext 0\nkey ENTER\n",
       {"> SET LIGHT", "LIGHT ON", "Points? 0", "Invalid value 0", "CMD:"},
       [this] { EXPECT_EQ(game().lightPoints, 0); }},
      {"SL with points lights the dark",
       [this] { game().SetDarkness(1); },
       "key S\nkey L\ntext 30\nkey ENTER\n",
       {"> SET LIGHT", "LIGHT ON", "Points? 30", "CMD:"},
       [this] {
         EXPECT_EQ(game().lightPoints, 30);
         EXPECT_EQ(game().dark, 0);
       }},
      {"SI sets the quantity and the panel line",
       nullptr,
       "key S\nkey I\ntext 2\nkey ENTER\ntext 55\nkey ENTER\n",
       {"> SET INVENTORY", "Index? 2", "Quantity? 55", "CMD:"},
       [this] {
         // 55 replaces the 500 left by the script case.
         EXPECT_EQ(pc().inventory->GetItemObj(kGold)->count, 55);
         EXPECT_EQ(SideLine(kGoldLine), "GOLD=0055");
       }},
      {"SI of an item without a definition fails",
       nullptr,
       "key S\nkey I\ntext 99\nkey ENTER\ntext 1\nkey ENTER\n",
       {"> SET INVENTORY", "Index? 99", "Quantity? 1",
        "ERROR (GetInvItemObj): Could not get item: 99", "ERROR: Command failed", "CMD:"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty std::function throws when called, so the cases that pass nullptr for a step need
    // this test.
    if (c.before) c.before();
    const Lines lines = Console(c.keys);
    // A case with an empty list leaves the printed text open and is judged by its state check.
    if (!c.printed.empty()) {
      EXPECT_EQ(lines, c.printed);
    }
    // This also covers the cases with no lines listed: an empty list holds no failure line, so the
    // command must not have printed one either.
    EXPECT_EQ(Has(lines, "ERROR: Command failed"), Has(c.printed, "ERROR: Command failed"));
    if (c.after) c.after();
  }
}

TEST_F(CheatCharacterTest, TheWindAndTheCreaturesMoves) {
  game().WIND = 1;
  game().windDir = 2;
  const Lines menu = {"> SET WIND", "T: Toggle On/Off", "N: North", "E: East",
                      "S: South",   "W: West",          "C: Calm"};
  Lines toggled = menu;
  toggled.insert(toggled.end(), {"? T", "CMD:"});
  EXPECT_EQ(Console("key S\nkey W\nkey T\n"), toggled);
  EXPECT_EQ(game().windDir, 0);
  EXPECT_EQ(game().WIND, 0);
  // The direction 2 stands in the map's data while the wind is off, and the next toggle brings
  // that 2 back.
  EXPECT_EQ(game().curMapData->WIND, 2);
  Console("key S\nkey W\nkey T\n");
  EXPECT_EQ(game().windDir, 2);
  EXPECT_EQ(game().WIND, 1);
  EXPECT_EQ(game().windCounter, 10);
  Console("key S\nkey W\nkey C\n");
  // Calm is a direction of its own, 5, and differs from the 0 of a wind that is switched off.
  EXPECT_EQ(game().windDir, 5);

  // Both values appear in brackets in the menu expected below.
  game().aiDiagonal = 1;
  game().aiMoveType = 2;
  EXPECT_EQ(Console("key S\nkey A\nkey M\ntext 0\nkey ENTER\n"),
            (Lines{"> SET AI", "D: Toggle diagonal (1)", "M: Move type (2)", "? M", "Value? 0",
                   "Invalid value 0", "CMD:"}));
  // The refused 0 leaves the old move type in place.
  EXPECT_EQ(game().aiMoveType, 2);
  Console("key S\nkey A\nkey M\ntext 3\nkey ENTER\n");
  EXPECT_EQ(game().aiMoveType, 3);
  Console("key S\nkey A\nkey D\n");
  EXPECT_EQ(game().aiDiagonal, 0);
}

TEST_F(CheatCharacterTest, ImprovePCRunsTheScriptOfTheSuffix) {
  dir.Write("DATA1/script-chtipcQ.dat", "SCRIPT: 1\n10 Message \"Improved.\"\nEND\n");
  EXPECT_EQ(Console("key I\nkey P\nkey Q\n"),
            (Lines{"> IMPROVE PC", "Suffix? Q", "Improved.", "CMD:"}));
  // A suffix without a script reports it, and the command is still done.
  const Lines missing = Console("key I\nkey P\nkey Z\n");
  // The key pressed becomes the last letter of the script's name, Z here and Q above.
  EXPECT_TRUE(Has(missing, "ERROR (RunScript): Could not load script DATA1\\script-chtipcZ.dat"));
  EXPECT_FALSE(Has(missing, "ERROR: Command failed"));
}

}  // namespace
