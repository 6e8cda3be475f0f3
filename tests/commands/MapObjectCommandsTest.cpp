// The script commands that place, remove, make, move and test the objects of the current map,
// run as scripts on a small map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "MapCommandsGame.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/QMap.h"
#include "data/treasure/TreasureTable.h"
#include "data/zoom/EncTable.h"
#include "data/zoom/ZMEncList.h"
#include "framework/Debug.h"
#include "world/Game.h"

namespace {

using namespace cmdtest;

const Lines kFailedRun{"SCRIPT ERROR: Line 0", "ERROR (RunScript): Could not run script"};

// The error line of the script's first line, then the runner's.
Lines Failed(const std::string& error) {
  // The order matters because the result is compared as a whole: the command reports first, then
  // the script, then the runner.
  Lines lines{error};
  lines.insert(lines.end(), kFailedRun.begin(), kFailedRun.end());
  return lines;
}

// Adds to the map game what these tests share: a look into one cell's stack, a set of hidden
// creatures in known slots, and a hero who holds a torch.
class MapObjectCommandsTest : public MapCommandsGame {
 protected:
  // Compares kind and slot together, since the kinds number their objects separately: creature 2
  // and item 2 both exist on this map. A hidden object has no node on its cell and so counts as
  // not shown.
  bool Shown(uint16_t kind, int slot, int x, int y) const {
    for (const Node& node : Stack(x, y))
      if (node == Node(kind, uint16_t(slot))) return true;
    return false;
  }
  // Creature slot 3 to 5 hidden, all but the last when fifth is false.
  void HiddenCreatures(bool fifth) {
    // Each creature stands on the cell whose x is its slot, in row 0. What an earlier case left is
    // deleted first (last argument true) and the new creature is then hidden (false), which keeps
    // it in its slot. With fifth false the loop skips slot 5 after the deletion, so a creature
    // from the case before cannot fill it.
    for (int slot = 3; slot <= 5; ++slot) {
      if (Creature(slot)) game.RemoveMapObject(kObjectCreature, uint16_t(slot), true);
      if (slot == 5 && !fifth) continue;
      PutCreature(slot, kRat, slot, 0);
      game.RemoveMapObject(kObjectCreature, uint16_t(slot), false);
    }
  }
  int CreatureCount() const { return game.creatures->CountUsed(); }
  // Builds the hero from nothing: record, inventory, entry list sized to the item definitions,
  // then the torch. The inventory only borrows the definitions, which stay with the game. An
  // ASSERT that fails here leaves just this helper, not the test that called it.
  void GiveHeroATorch() {
    game.activeChar = std::make_unique<CPCRecord>();
    ASSERT_EQ(game.activeChar->Init(), 1);
    auto inventory = std::make_unique<CGInventory>();
    inventory->entries = std::make_unique<CItemObjList>();
    ASSERT_EQ(inventory->entries->Init(game.itemDefs->GetSize()), 1);
    inventory->definitions = game.itemDefs.get();
    game.activeChar->inventory = std::move(inventory);
    CItemObj* torch = game.activeChar->inventory->GetCreateItemObj(kTorch);
    ASSERT_NE(torch, nullptr);
    // The tests rely on these starting values: a count of 1 shows whether a refused SetItem wrote
    // anything, and 5 charges are there for MAX to replace.
    torch->count = 1;
    torch->charges = 5;
  }
};

// Three cases on the same slots. A single slot is shown alone; 5-3, whose end lies below its
// start, shows its first object 5 and leaves 3 and 4 hidden; 3-5 with slot 5 empty shows 3 and 4
// and then fails, and those two stay shown.
TEST_F(MapObjectCommandsTest, PlacingTakesTheRangeInOrderAndStopsAtAnEmptySlot) {
  const struct {
    const char* body;
    bool fifth;
    std::vector<int> shown;
    Lines lines;
  } cases[] = {
      {"1 PlaceMapObj Creature 5\n", true, {5}, {}},
      {"1 PlaceMapObj Creature 5-3\n", true, {5}, {}},
      {"1 PlaceMapObj Creature 3-5\n",
       false,
       {3, 4},
       Failed("SCRIPT ERROR (PlaceMapObj): Placement failed")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    HiddenCreatures(c.fifth);
    // The second argument is the result expected of the run. A case without error lines must
    // succeed (1), one with them must fail (0).
    EXPECT_EQ(Run(c.body, c.lines.empty()), c.lines);
    for (int slot = 3; slot <= 5; ++slot) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), slot) != c.shown.end();
      EXPECT_EQ(Shown(kObjectCreature, slot, slot, 0), shown) << slot;
      // In the third case slot 5 holds no creature, so there is no state to read.
      if (Creature(slot)) {
        EXPECT_EQ(Creature(slot)->stateOff, shown ? 0 : 1) << slot;
      }
    }
    // In the failing case 3 and 4 are already back on the map, yet no redraw is pending: the
    // request belongs to a run that got through.
    EXPECT_EQ(game.redrawPending, c.lines.empty());
  }
  // Type words are matched by case: "creature" is refused where "Creature" is accepted.
  EXPECT_EQ(Run("1 PlaceMapObj creature 1\n", 0),
            Failed("SCRIPT ERROR (PlaceMapObj): Invalid type \"creature\""));
}

// Slot 3 is empty, so the range 2-4 meets a failure in its middle. With -FAILOK the command passes
// over it and hides 4 as well; without it, the command stops there with 2 already hidden and 4
// still on the map.
TEST_F(MapObjectCommandsTest, RemovingHidesOrDeletesAndSkipsFailuresOnlyWhenAsked) {
  const struct {
    const char* body;
    bool secondHidden, fourthHidden;
    Lines lines;
  } cases[] = {
      {"1 RemoveMapObj Creature 2-4 -FAILOK\n", true, true, {}},
      {"1 RemoveMapObj Creature 2-4\n", true, false,
       Failed("SCRIPT ERROR (RemoveMapObj): Could not remove object 3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Both cases run on one map, so the creatures the first case hid must be shown again, or the
    // second could not tell what it hid itself.
    for (int slot : {2, 4}) {
      if (Creature(slot)->stateOff) {
        ASSERT_EQ(game.ShowObject(kObjectCreature, uint16_t(slot)), 1);
      }
    }
    EXPECT_EQ(Run(c.body, c.lines.empty()), c.lines);
    EXPECT_EQ(Creature(2)->stateOff, c.secondHidden);
    EXPECT_EQ(Shown(kObjectCreature, 2, 5, 3), !c.secondHidden);
    EXPECT_EQ(Creature(4)->stateOff, c.fourthHidden);
    EXPECT_EQ(Shown(kObjectCreature, 4, 7, 5), !c.fourthHidden);
  }
  // With -DELETE the slot itself is emptied. The creatures above were only hidden: they kept their
  // slots, with stateOff set.
  EXPECT_EQ(Run("1 RemoveMapObj Item 1 -DELETE\n"), Lines{});
  EXPECT_EQ(Item(1), nullptr);
  EXPECT_TRUE(Stack(3, 7).empty());
  // An unknown option makes the run fail, even though item 2 exists and could be removed.
  EXPECT_EQ(Run("1 RemoveMapObj Item 2 -SOFTLY\n", 0),
            Failed("SCRIPT ERROR (RemoveMapObj): Invalid option: -SOFTLY"));
}

// CPOS stands for the party's cell, here 4, 4, which holds a ring and, put there after it, a rat.
// Asking for an Item fails although the ring is there, and asking for a Creature hides the rat.
// The ring's node must be all that is left on the cell.
TEST_F(MapObjectCommandsTest, TheObjectOnThePartysCellMustBeOfTheKind) {
  PutItem(3, kRing, 4, 4);
  PutCreature(5, kRat, 4, 4);
  EXPECT_EQ(
      Run("1 RemoveMapObj Item CPOS\n", 0),
      Failed("SCRIPT ERROR (RemoveMapObj): Could not remove current pos object for type Item"));
  EXPECT_EQ(Run("1 RemoveMapObj Creature CPOS\n"), Lines{});
  // Without -DELETE the rat keeps its slot and is just switched off.
  EXPECT_EQ(Creature(5)->stateOff, 1);
  EXPECT_EQ(Stack(4, 4), std::vector<Node>{Node(kObjectItem, 3)});
}

// Position 0 names no slot but what the script itself is about: scriptCreature for creatures and
// scriptObject for items. The test walks through a creature that is not in the map's list, one
// that is, an item, and a type for which there is no such object.
TEST_F(MapObjectCommandsTest, TheScriptsOwnObjectsAtPositionZero) {
  // A target creature kept from the map before shares its id and cell with the guard, who stays.
  std::unique_ptr<CCreatureObj> kept = game.CreateCreature(kVillager, 0);
  ASSERT_NE(kept, nullptr);
  // Id and cell are made equal to the guard's on purpose. A removal that looked the creature up by
  // either of them would find the guard and take him away instead of failing.
  kept->id = 4;
  game.SetCreaturePos(kept.get(), 7, 5);
  game.scriptCreature = kept.get();
  EXPECT_EQ(
      Run("1 RemoveMapObj Creature 0\n", 0),
      Failed("SCRIPT ERROR (RemoveMapObj): Could not remove current creature object (Villager)"));
  // The guard must still be in slot 4, with his own definition and his node on 7, 5.
  ASSERT_NE(Creature(4), nullptr);
  EXPECT_EQ(Creature(4)->defId, kGuard);
  EXPECT_EQ(Stack(7, 5), std::vector<Node>{Node(kObjectCreature, 4)});

  // The target creature goes even without -DELETE.
  game.scriptCreature = Creature(2);
  EXPECT_EQ(Run("1 RemoveMapObj Creature 0\n"), Lines{});
  EXPECT_EQ(Creature(2), nullptr);
  // The pointer must be cleared along with the deletion, or it would point to a freed creature.
  // The next run depends on that: it finds no creature 0 and fails.
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_TRUE(Stack(5, 3).empty());
  EXPECT_EQ(Run("1 RemoveMapObj Creature 0\n", 0),
            Failed("SCRIPT ERROR (RemoveMapObj): Could not get creature 0"));

  // The script's item leaves its slot and its cell with or without -DELETE, and with it item 0:
  // there is nothing left to show again.
  for (const char* option : {"", " -DELETE"}) {
    SCOPED_TRACE(option);
    // The first pass uses the torch the map starts with. That pass deletes it, so the second one
    // has to lay a new torch on the same cell.
    if (!Item(1)) PutItem(1, kTorch, 3, 7);
    game.scriptObject.SetMapItem(Item(1));
    // Two commands in one script: the first removes the item and empties scriptObject, so the
    // second finds nothing. The failure is therefore in the second line, counted as 1, and
    // Failed() cannot be used.
    EXPECT_EQ(Run(std::string("1 RemoveMapObj Item 0") + option + "\n2 RemoveMapObj Item 0\n", 0),
              (Lines{"SCRIPT ERROR (RemoveMapObj): Could not get item 0", "SCRIPT ERROR: Line 1",
                     "ERROR (RunScript): Could not run script"}));
    EXPECT_EQ(Item(1), nullptr);
    EXPECT_TRUE(Stack(3, 7).empty());
    EXPECT_TRUE(game.scriptObject.IsEmpty());
    // A hidden item could be placed again; that this fails shows that slot 1 is empty.
    EXPECT_EQ(Run("1 PlaceMapObj Item 1\n", 0),
              Failed("SCRIPT ERROR (PlaceMapObj): Placement failed"));
  }

  EXPECT_EQ(Run("1 RemoveMapObj Vehicle 0\n", 0),
            Failed("SCRIPT ERROR (RemoveMapObj): Removal of current object unsupported for type "
                   "Vehicle"));
}

// An item in the inventory is the script's object but not a map item. Item 0 and TARGET must both
// refuse it by the way it was set, not by what its fields say.
TEST_F(MapObjectCommandsTest, AHeldItemIsNoMapItemZero) {
  GiveHeroATorch();
  CItemObj* held = game.activeChar->inventory->GetItemObj(kTorch);
  // The entry's own fields name map item 2 and its cell.
  held->id = 2;
  held->x = 6;
  held->y = 2;
  game.scriptObject.SetInventoryItem(held);
  EXPECT_EQ(Run("1 RemoveMapObj Item 0\n", 0),
            Failed("SCRIPT ERROR (RemoveMapObj): Could not get item 0"));
  EXPECT_EQ(Run("1 SetItem TARGET -QUANTITY 5\n", 0),
            Failed("SCRIPT ERROR (SetItem TARGET): Could not get item from script target object"));
  EXPECT_EQ(Item(2)->stateOff, 0);
  EXPECT_EQ(Stack(6, 2), std::vector<Node>{Node(kObjectItem, 2)});
  // Item 1 is a torch too, lying on the map. It must not be mistaken for the held one, whose count
  // has to stay at 1 rather than become 5.
  EXPECT_EQ(Item(1)->x, 3);
  EXPECT_EQ(held->count, 1);
}

// The item is hidden before each placement, so that its node can only come from the command. It
// starts at 3, 7: -POS -1 5 keeps x = 3 and sets y = 5, which puts it on 3, 5.
TEST_F(MapObjectCommandsTest, PlacingAnItemAtANewCell) {
  game.RemoveMapObject(kObjectItem, 1, false);
  // Negative values keep the coordinate.
  EXPECT_EQ(Run("1 PlaceMapItem 1 -POS -1 5\n"), Lines{});
  EXPECT_EQ(Stack(3, 5), std::vector<Node>{Node(kObjectItem, 1)});
  game.RemoveMapObject(kObjectItem, 1, false);
  // A cell beyond the map leaves the item where it was.
  EXPECT_EQ(Run("1 PlaceMapItem 1 -POS 10 5\n", 0),
            Failed("SCRIPT ERROR (PlaceMapItem): Could not push item 1 to map"));
  // The refused cell 10, 5 must not be written into the item: it still names 3, 5 and is still
  // hidden, so it can be placed there later.
  EXPECT_EQ(Item(1)->x, 3);
  EXPECT_EQ(Item(1)->y, 5);
  EXPECT_EQ(Item(1)->stateOff, 1);
  // -POS takes both coordinates or fails; 2 alone is not read as an x with y kept.
  EXPECT_EQ(Run("1 PlaceMapItem 1 -POS 2\n", 0),
            Failed("SCRIPT ERROR (PlaceMapItem -POS): Argument underrun"));
  // Slot 4 holds no item, so there is nothing to place.
  EXPECT_EQ(Run("1 PlaceMapItem 4\n", 0),
            Failed("SCRIPT ERROR (PlaceMapItem): Could not get item object 4"));
}

// Runs through creature, vehicle, location and item, first on cells that can be used and then on
// cells that cannot. The refusals are reported as DBG lines, which need debug output on. The
// switch is global, so it is turned back before the part that expects plain output.
TEST_F(MapObjectCommandsTest, MakingObjects) {
  ToggleDBG();
  game.scriptX = 6;
  game.scriptY = 6;
  // A creature at the target position, in the first free slot.
  EXPECT_EQ(Run("1 MakeMapObj Cat 1 T T\n"), Lines{});
  ASSERT_NE(Creature(3), nullptr);
  EXPECT_EQ(Creature(3)->defId, kRat);
  EXPECT_EQ(Stack(6, 6), std::vector<Node>{Node(kObjectCreature, 3)});
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(Run("1 MakeMapObj C 2 8 6 -D -D -ENEMY\n"), Lines{});
  // Slots 3 and 4 are taken by now, so the next creature lands in 5.
  ASSERT_NE(Creature(5), nullptr);
  // The option -D was given twice and the delay is 2: it adds up instead of just being set.
  EXPECT_EQ(Creature(5)->delay, 2);
  EXPECT_EQ(Creature(5)->aiState, aistate::ATTACK);
  // Tested as a bit, since attackTargets may hold other flags beside this one.
  EXPECT_TRUE(Creature(5)->attackTargets & kAttacksPCs);

  // A cell that is not free makes nothing and leaves INC; off the map no kind is made.
  const int creatures = CreatureCount();
  // The cells are refused for different reasons: 3, 7 holds the torch and 8, 1 the location, while
  // 10, 3 and 3, -1 and -1, 0 lie off the map. The message says "not empty" in each case.
  const struct {
    const char* body;
    const char* line;
  } taken[] = {
      {"1 MakeMapObj C 1 2 2\n",
       "DBG (MakeMapObj Creature): Could not complete operation, 2 2 not empty"},
      {"1 MakeMapObj C 1 10 3\n",
       "DBG (MakeMapObj Creature): Could not complete operation, 10 3 not empty"},
      {"1 MakeMapObj V 1 3 -1\n",
       "DBG (MakeMapObj Vehicle): Could not complete operation, 3 -1 not empty"},
      {"1 MakeMapObj V 1 3 7\n",
       "DBG (MakeMapObj Vehicle): Could not complete operation, 3 7 not empty"},
      {"1 MakeMapObj L 1 0 8\n",
       "DBG (MakeMapObj Location): Could not complete operation, 0 8 not empty"},
      {"1 MakeMapObj I 1 -1 0\n",
       "DBG (MakeMapObj Item): Could not complete operation, -1 0 not empty"},
      {"1 MakeMapObj I 1 8 1\n",
       "DBG (MakeMapObj Item): Could not complete operation, 8 1 not empty"},
  };
  for (const auto& c : taken) {
    // A cell that is taken is no script error: the run is expected to succeed, and the outcome is
    // left in scriptResult for the script to test.
    EXPECT_EQ(Run(c.body), Lines{c.line});
    EXPECT_EQ(game.scriptResult, sstate::INC) << c.body;
  }
  // A refused command must leave no object behind in its list, not even one without a cell.
  EXPECT_EQ(CreatureCount(), creatures);
  EXPECT_EQ(game.vehicles->CountUsed(), 0);
  EXPECT_EQ(game.locations->CountUsed(), 1);
  EXPECT_EQ(game.items->CountUsed(), 2);
  ToggleDBG();

  // A location whose link map is 0 without x and y says so and stands.
  EXPECT_EQ(Run("1 MakeMapObj L 1 6 5 0\n"),
            Lines{"SCRIPT ERROR (MakeMapObj Location): Argument underrun"});
  // GetAt counts from 0 where the script's numbers start at 1: index 0 is the location the map
  // began with, so the new one is at index 1.
  ASSERT_NE(game.locations->GetAt(1), nullptr);
  EXPECT_EQ(game.locations->GetAt(1)->linkMap, 0);
  // The same command in full: link map 2, with 7, 3 as the cell it leads to.
  EXPECT_EQ(Run("1 MakeMapObj L 1 5 5 2 7 3\n"), Lines{});
  EXPECT_EQ(game.locations->GetAt(2)->linkMap, 2);
  EXPECT_EQ(game.locations->GetAt(2)->targetX, 7);
  EXPECT_EQ(game.locations->GetAt(2)->targetY, 3);
  EXPECT_EQ(Run("1 MakeMapObj V 1 0 0\n"), Lines{});
  EXPECT_EQ(Stack(0, 0), std::vector<Node>{Node(kObjectVehicle, 1)});
}

// One command with the options of an item together, then the ways in which they fail. Slot 3 is
// the first free one after the torch and the coins.
TEST_F(MapObjectCommandsTest, MakingAnItemWithItsOptions) {
  EXPECT_EQ(Run("1 MakeMapObj I 10 6 6 -TRTAB 2 TYPE SELECT A 10 50 -Q 3 -BPARAM 260 "
                "-CONSCRIPT 61 -REF 9\n"),
            Lines{});
  const CItemObj* ring = Item(3);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->count, 3);
  // The parameter is kept as a byte: 260 - 256 = 4.
  EXPECT_EQ(ring->param, 4);
  EXPECT_EQ(ring->refType, kItemRefScript);
  EXPECT_EQ(ring->refId2, 61);
  EXPECT_EQ(ring->refId, 9);
  ASSERT_NE(ring->treasure, nullptr);
  EXPECT_EQ(ring->treasure->type, kTreasureSELECT);
  // The table was declared with a size of 2 but given one A entry, item 10 with amount 50. The
  // second place exists and stays empty.
  EXPECT_EQ(ring->treasure->GetCount(), 2);
  ASSERT_NE(ring->treasure->GetEntry(0), nullptr);
  EXPECT_EQ(ring->treasure->GetEntry(0)->type, kTreasureFixedItem);
  EXPECT_EQ(ring->treasure->GetEntry(0)->id, 10);
  EXPECT_EQ(ring->treasure->GetEntry(0)->amount, 50);
  EXPECT_EQ(ring->treasure->GetEntry(1), nullptr);
  EXPECT_EQ(Stack(6, 6), std::vector<Node>{Node(kObjectItem, 3)});

  // The first case asks for two tables, and the second is refused because the item already has
  // one. In the case with X the table stops at a word it does not know, which is then read as an
  // option of the item; that is why the error names no TRTAB.
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 MakeMapObj I 10 5 5 -TRTAB 1 A 10 1 -TRTAB 1 A 10 1\n",
       "SCRIPT ERROR (MakeMapObj Item TRTAB): Object reference already in use"},
      {"1 MakeMapObj I 10 5 5 -TRTAB 0 A 1\n",
       "SCRIPT ERROR (MakeMapObj Item TRTAB): Invalid size 0"},
      {"1 MakeMapObj I 10 5 5 -TRTAB 1 A\n",
       "SCRIPT ERROR (MakeMapObj Item TRTAB): Argument underrun"},
      {"1 MakeMapObj I 10 5 5 -TRTAB 1 A 10\n",
       "SCRIPT ERROR (MakeMapObj Item TRTAB A): Argument underrun"},
      {"1 MakeMapObj I 10 5 5 -TRTAB 1 X 1 TYPE\n",
       "SCRIPT ERROR (MakeMapObj Item): Invalid option: X"},
      {"1 MakeMapObj I 10 5 5 -Q\n", "SCRIPT ERROR (MakeMapObj Item -Q): Argument underrun"},
      {"1 MakeMapObj I 10 5 5 -TRAP\n", "SCRIPT ERROR (MakeMapObj Item -TRAP): Argument underrun"},
      {"1 MakeMapObj I 10 5 5 -LOUD\n", "SCRIPT ERROR (MakeMapObj Item): Invalid option: -LOUD"},
      {"1 MakeMapObj I 9 5 5\n", "SCRIPT ERROR (MakeMapObj Item): Failed to apply item to map"},
      {"1 MakeMapObj X 1 5 5\n", "SCRIPT ERROR (MakeMapObj): Invalid type: X"},
      {"1 MakeMapObj I 1 5\n", "SCRIPT ERROR (MakeMapObj): Argument underrun"},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(c.body, 0);
    // Some failures print lines of their own before the command's error, so just the last three
    // are compared. The size is checked first because end() - 3 would be invalid on a shorter
    // list.
    ASSERT_GE(lines.size(), 3u) << c.body;
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), Failed(c.error)) << c.body;
  }
}

// First the choices that fail, which must leave the map as it was, then a free slot. Number 51 is
// outside the list while 30 is inside it.
TEST_F(MapObjectCommandsTest, AChosenCreatureSlotMustBeInTheList) {
  CCreatureObj* villager = Creature(2);
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 MakeMapObj C 1 6 6 -ID 51\n",
       "SCRIPT ERROR (MakeMapObj Creature): Could not add to list at 51"},
      {"1 MakeMapObj C 1 6 6 -ID\n", "SCRIPT ERROR (MakeMapObj Creature -ID): Argument underrun"},
      {"1 MakeMapObj C 1 6 6 -FAST\n", "SCRIPT ERROR (MakeMapObj Creature): Invalid option: -FAST"},
      {"1 MakeMapObj C 9 6 6\n", "SCRIPT ERROR (MakeMapObj Creature): Failed to create object"},
  };
  const int creatures = CreatureCount();
  for (const auto& c : cases) {
    const Lines lines = Run(c.body, 0);
    ASSERT_GE(lines.size(), 3u) << c.body;
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), Failed(c.error)) << c.body;
  }
  EXPECT_EQ(CreatureCount(), creatures);
  // Compares the address, so a new creature put in the villager's place would be noticed even if
  // it looked the same.
  EXPECT_EQ(Creature(2), villager);
  EXPECT_EQ(Stack(5, 3), std::vector<Node>{Node(kObjectCreature, 2)});
  EXPECT_TRUE(Stack(6, 6).empty());
  // A free slot of its own choosing.
  EXPECT_EQ(Run("1 MakeMapObj C 1 6 6 3 -ID 30\n", 0),
            (Lines{"ERROR (SetUpNPC): Could not get definition 3",
                   "SCRIPT ERROR (MakeMapObj Creature): Failed to create object",
                   "SCRIPT ERROR: Line 0", "ERROR (RunScript): Could not run script"}));
  EXPECT_EQ(Run("1 MakeMapObj C 1 6 6 -ID 30\n"), Lines{});
  ASSERT_NE(Creature(30), nullptr);
  // The creature must carry the number of the slot it was given.
  EXPECT_EQ(Creature(30)->id, 30);
  EXPECT_EQ(Stack(6, 6), std::vector<Node>{Node(kObjectCreature, 30)});
}

// A slot in use gets the new creature; the one it held leaves its cell and the script, takes
// the group saved under its id along and counts as an encounter no more.
TEST_F(MapObjectCommandsTest, AChosenCreatureSlotInUseIsReplaced) {
  // Creature 2 is tied to everything that has to let go of it: the script's target, the encounter
  // count and a saved group.
  game.scriptCreature = Creature(2);
  game.encTable = std::make_unique<CEncTable>();
  ASSERT_EQ(game.encTable->Init(5, 40, 3), 1);
  game.encTable->SetEncCount(2);
  auto group = std::make_unique<ZMEncInfo>();
  group->specs = std::make_unique<ZMSpecList>();
  ASSERT_EQ(group->specs->Init(1), 1);
  group->specs->Set(1, new ZMEncSpec{kRat, 4});
  // The group is stored while zoomLeader is 2, which ties it to the creature about to be replaced.
  game.zoomLeader = 2;
  ASSERT_EQ(game.StoreZMEncInfo(std::move(group)), 1);
  const int creatures = CreatureCount();
  EXPECT_EQ(Run("1 MakeMapObj C 1 6 6 -ID 2\n"), Lines{});
  ZMEncTaken saved;
  game.TakeZMEncInfo(&saved);
  EXPECT_EQ(saved.info, nullptr);  // the new creature at 2 brings no group back
  // One encounter fewer for each creature replaced: 2 becomes 1 here and 0 once creature 4 has
  // gone too.
  EXPECT_EQ(game.encTable->GetEncCount(), 1);
  ASSERT_NE(Creature(2), nullptr);
  EXPECT_EQ(Creature(2)->defId, kRat);
  EXPECT_EQ(Creature(2)->id, 2);
  // One creature goes and one comes, so the number in use stays the same.
  EXPECT_EQ(CreatureCount(), creatures);
  EXPECT_EQ(game.scriptCreature, nullptr);
  EXPECT_TRUE(Stack(5, 3).empty());
  EXPECT_EQ(Stack(6, 6), std::vector<Node>{Node(kObjectCreature, 2)});
  // A hidden creature is on no cell; its slot is taken all the same.
  game.RemoveMapObject(kObjectCreature, 4, false);
  // The replaced guard was hidden, but the new creature must not take that over: it is shown on
  // its own cell.
  EXPECT_EQ(Run("1 MakeMapObj C 1 7 6 -ID 4\n"), Lines{});
  EXPECT_EQ(Creature(4)->stateOff, 0);
  EXPECT_TRUE(Stack(7, 5).empty());
  EXPECT_EQ(Stack(7, 6), std::vector<Node>{Node(kObjectCreature, 4)});
  EXPECT_EQ(game.encTable->GetEncCount(), 0);
}

// Items, creatures and locations are moved by finding their own node in the stack. The rat lies
// above the coins, so a move that took the top node would carry the rat to 7, 2 instead.
TEST_F(MapObjectCommandsTest, MovingAnObjectTakesItsOwnNode) {
  CCreatureObj* rat = PutCreature(5, kRat, 6, 2);  // on top of the coins
  EXPECT_EQ(Run("1 MoveMapObj Item 2 7 2\n"), Lines{});
  EXPECT_EQ(Stack(6, 2), std::vector<Node>{Node(kObjectCreature, 5)});
  EXPECT_EQ(Stack(7, 2), std::vector<Node>{Node(kObjectItem, 2)});
  uint16_t tile = 0;
  // The overlay must agree with the stacks: the rat left on 6, 2 shows kHero and the coins on 7, 2
  // show kFloor.
  overhead.GetOverlay()->GetCell(&tile, 6, 2);
  EXPECT_EQ(tile, worldtest::kHero);
  overhead.GetOverlay()->GetCell(&tile, 7, 2);
  EXPECT_EQ(tile, worldtest::kFloor);
  EXPECT_EQ(Item(2)->x, 7);
  EXPECT_EQ(rat->x, 6);

  // Off the map nothing changes.
  for (const char* to : {"-1 3", "10 0"}) {
    EXPECT_EQ(Run(std::string("1 MoveMapObj Location 1 ") + to + "\n", 0),
              Failed(std::string("SCRIPT ERROR (MoveMapObj): Could not place object at ") + to));
    EXPECT_EQ(Stack(8, 1), std::vector<Node>{Node(kObjectLocation, 1)});
    EXPECT_EQ(game.locations->GetAt(0)->x, 8);
  }
  EXPECT_EQ(Run("1 MoveMapObj Location 1 8 2\n"), Lines{});
  EXPECT_EQ(Stack(8, 2), std::vector<Node>{Node(kObjectLocation, 1)});
  EXPECT_TRUE(Stack(8, 1).empty());
  // Slot 3 is empty, which is a different failure from the hidden creature below.
  EXPECT_EQ(Run("1 MoveMapObj Creature 3 1 1\n", 0),
            Failed("SCRIPT ERROR (MoveMapObj): Could not get object 3"));
  // The hidden rat is still in slot 5 and remembers 6, 2, but has no node there, so the move fails
  // when it tries to lift it.
  game.RemoveMapObject(kObjectCreature, 5, false);
  EXPECT_EQ(Run("1 MoveMapObj Creature 5 1 1\n", 0),
            Failed("SCRIPT ERROR (MoveMapObj): Could not remove object from 6 2"));
}

// The command jumps to its last number, a tag, when the condition holds, and ! turns the condition
// round. Item 1 lies on 3, 7, item 2 is hidden and slot 5 is empty; the last two both count as
// GONE. In POS a -1 matches any coordinate, so -1 7 and 3 -1 both fit item 1. For the hidden item
// neither POS nor !POS jumps, while the empty slot does for !POS.
TEST_F(MapObjectCommandsTest, TestingAMapItem) {
  game.RemoveMapObject(kObjectItem, 2, false);
  const struct {
    const char* command;
    bool jumps;
  } cases[] = {
      {"CheckMapItemEx 1 !GONE 10", true},      {"CheckMapItemEx 1 GONE 10", false},
      {"CheckMapItemEx 2 GONE 10", true},       {"CheckMapItemEx 5 GONE 10", true},
      {"CheckMapItemEx 1 POS -1 7 10", true},   {"CheckMapItemEx 1 POS 3 -1 10", true},
      {"CheckMapItemEx 1 POS 3 6 10", false},   {"CheckMapItemEx 1 !POS 3 6 10", true},
      {"CheckMapItemEx 2 POS -1 -1 10", false}, {"CheckMapItemEx 2 !POS -1 -1 10", false},
      {"CheckMapItemEx 5 !POS -1 -1 10", true}, {"CheckMapItemEx 1 DEFID 1 10", true},
      {"CheckMapItemEx 5 DEFID 1 10", false},   {"CheckMapItemEx 1 !DEFID 2 10", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Jumps(c.command), c.jumps) << c.command;
  EXPECT_EQ(Run("1 CheckMapItemEx 1 NEAR 10\n", 0),
            Failed("SCRIPT ERROR (CheckMapItemEx): Invalid condition \"NEAR\""));
  EXPECT_EQ(Run("1 CheckMapItemEx 1 POS 3 10\n", 0),
            Failed("SCRIPT ERROR (CheckMapItemEx POS): Argument underrun"));
  // Tag 11 does not exist, but it is looked up only when the jump is taken: GONE is false for item
  // 1 and passes, !GONE is true and fails.
  EXPECT_EQ(Run("1 CheckMapItemEx 1 GONE 11\n"), Lines{});
  EXPECT_EQ(Run("1 CheckMapItemEx 1 !GONE 11\n", 0),
            Failed("SCRIPT ERROR (CheckMapItemEx): Invalid tag 11"));
}

// INV takes an item of the hero by its definition number, TARGET the map item the script is about.
// MAX stands for the full charges of that kind of item.
TEST_F(MapObjectCommandsTest, SettingChargesAndQuantity) {
  GiveHeroATorch();
  EXPECT_EQ(Run("1 SetItem INV 1 -CHARGES MAX -QUANTITY 2\n"), Lines{});
  const CItemObj* torch = game.activeChar->inventory->GetItemObj(kTorch);
  EXPECT_EQ(torch->charges, kTorchCharges);
  EXPECT_EQ(torch->count, 2);
  game.scriptObject.SetMapItem(Item(1));
  // Options take effect as they are read: the 7 charges are on the item before -QUANTITY is found
  // to lack its number, and the failure does not undo them.
  EXPECT_EQ(Run("1 SetItem TARGET -CHARGES 7 -QUANTITY\n", 0),
            Failed("SCRIPT ERROR (SetItem -QUANTITY): Argument underrun"));
  EXPECT_EQ(Item(1)->charges, 7);  // what was read before stays
  EXPECT_EQ(game.redrawPending, 0);
  // The first case below needs a script without a target object; the torch set above would let it
  // succeed.
  game.scriptObject.Clear();
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 SetItem TARGET -CHARGES 1\n",
       "SCRIPT ERROR (SetItem TARGET): Could not get item from script target object"},
      {"1 SetItem INV 2\n", "SCRIPT ERROR (SetItem INV): Could not get item 2"},
      {"1 SetItem INV\n", "SCRIPT ERROR (SetItem INV): Argument underrun"},
      {"1 SetItem HAND\n", "SCRIPT ERROR (SetItem): Invalid item option: HAND"},
      {"1 SetItem INV 1 -CHARGES\n", "SCRIPT ERROR (SetItem -CHARGES): Argument underrun"},
      {"1 SetItem INV 1 -WEIGHT 3\n", "SCRIPT ERROR (SetItem): Invalid option: -WEIGHT"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body, 0), Failed(c.error)) << c.body;
}

}  // namespace
