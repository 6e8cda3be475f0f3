// USE on the demo's village, its questions answered by key script: the inventory choice, what
// lies on a square and the refusals of each item type, SCRIPT items and their scripts (with
// test executors standing in for commands still to come), the USE effect of an empty square,
// and the vehicle menu's renaming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "commands/CommandFamilies.h"
#include "data/rules/Effects.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "framework/TextDisplay.h"
#include "script/CommandNames.h"
#include "shell/commands/UseCommand.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's items.
constexpr uint16_t kCoins = 2, kCharm = 3, kKey = 6, kDagger = 8;
// The scripts the tests write.
constexpr uint16_t kHeldScript = 90, kGroundScript = 91;
// The path east of the start.
constexpr int kEastX = 7, kEastY = 7;

class UseCommandTest : public CommandGameTest {
 protected:
  // Clears the text first, so that the returned lines are this command's alone, and queues the
  // keys before the command asks for them. The result is 1 even for a refusal; 0 is expected where
  // the command reports an error.
  Lines Run(int mode, const std::string& keys, int result = 1) {
    ui->mainText->Clear();
    Keys(keys);
    EXPECT_EQ(Use(game(), mode), result);
    return MainLines(*ui);
  }
  // The definition is shared by all stacks of the item: a change made through it reaches those in
  // hand and on the map alike.
  CItemDef& Def(uint16_t id) { return *game().itemDefs->Get(id); }
  CItemObj* Held(uint16_t id) { return game().activeChar->inventory->GetItemObj(id); }
  // A gtest ASSERT cannot be used in a function that returns a value, so a failure is recorded and
  // the count is set only on an item that exists.
  CItemObj* Lay(uint16_t id, int x, int y, int32_t count = 1) {
    CItemObj* item = game().CreateApplyItem(id, x, y);
    EXPECT_NE(item, nullptr);
    if (item) item->count = count;
    return item;
  }
  // The reed charm made a SCRIPT item with three charges and the scripts given.
  CItemDef& ScriptCharm(uint16_t held, uint16_t ground) {
    // Changes the game's own definition. A script id of 0 stands for no script in that place.
    CItemDef& def = Def(kCharm);
    def.kind = kItemTypeScript;
    def.maxCharges = 3;
    def.useScript = held;
    def.getScript = ground;
    return def;
  }
  // The file opens with the number of script lines and closes with END; one line gives SCRIPT: 1,
  // the line, END. The number is taken from the list, so the two cannot disagree.
  void WriteScript(uint16_t id, const Lines& lines) {
    std::string text = "SCRIPT: " + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) text += line + "\n";
    dir.Write("DATA1/script" + std::to_string(id) + ".dat", text + "END\n");
  }
  CGEffect* AddEffect(uint16_t type) {
    CEffectList& effects = *game().effects;
    // Effect ids count from one, so the list grows by one and the new last place is the new id.
    const uint16_t id = uint16_t(effects.GetSize() + 1);
    EXPECT_EQ(effects.Resize(id), 1);
    auto* effect = new CGEffect;
    effect->type = type;
    effects.Set(id, effect);
    // The path's tile.
    game().ohTileSet->GetByID(5)->value = id;
    // The caller goes on filling in the effect through this pointer, and the game sees the
    // changes.
    return effect;
  }
};

TEST_F(UseCommandTest, TheInventoryChoiceListsOnlyVehiclesAndScripts) {
  EXPECT_EQ(Run(usemode::ASK, "key I\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)", "None!", "CMD:"}));
  // The charm has to be made a SCRIPT item before the list will show it.
  ScriptCharm(kHeldScript, 0);
  WriteScript(kHeldScript, {"10 BREAK ABORT"});
  ASSERT_EQ(game().GiveInvItem(kCharm, 2), 1);
  // There is one entry, though it holds two units: the answer picks a line of the list, so 2 is
  // out of range.
  EXPECT_EQ(Run(usemode::INVENTORY, "text 2\nkey ENTER\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)",
                   "1: Reed charm (2) (C:3/3)", "WHICH? 2", "None!", "CMD:"}));
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)",
                   "1: Reed charm (2) (C:3/3)", "WHICH? 1", "CMD:"}));
  // The count covers all the runs above: an empty list, a wrong number and an aborted script are
  // free.
  EXPECT_EQ(TurnsTaken(), 0);
  // An unknown mode is an error, not a refusal: the result is 0 and no prompt follows.
  EXPECT_EQ(Run(7, "", 0), (Lines{"USE-", "ERROR (Use): Invalid mode 7"}));
}

TEST_F(UseCommandTest, EachItemTypeOnTheMapAndInHandHasItsRefusal) {
  const char* pickUp = "You must pick this item up before it may be used";
  // In hand the plain refusal ends in a blank, which the display does not keep.
  const char* notUsable = "Not directly usable";
  // The item types by number, with the answer for a stack on the map and for one in hand. A null
  // answer leaves out the second check.
  const struct {
    uint16_t type;
    const char* onMap;
    const char* inHand;
  } cases[] = {
      {1, "Not directly usable", notUsable},
      {2, "Not directly usable", notUsable},
      {3, "You must unlock this (use the \"Unlock\" command)", notUsable},
      {4, pickUp, "Not directly usable (Use Unlock command)"},
      {5, "Not directly usable", notUsable},
      {6, pickUp, "Not directly usable (Use Ready command)"},
      {7, pickUp, "Not directly usable (Use Wear command)"},
      {8, pickUp, "Not directly usable (Use Ready command)"},
      {9, pickUp, "Not directly usable (Use Ready command)"},
      {10, pickUp, "Not directly usable (Use Cast command)"},
      {11, pickUp, "Not directly usable (Use Ignite command)"},
      {12, "You must pick up the items this contains (use the \"Get\" command)", notUsable},
      {13, pickUp, "Not directly usable (Use Negate command)"},
      {14, pickUp, "Not directly usable (Use View command)"},
      {15, pickUp, nullptr},  // in hand a stored craft
      {18, "Not directly usable", notUsable},
  };
  // One charm lies to the east and one is carried, so each type set on their common definition can
  // be tried in both places.
  CItemObj* charm = Lay(kCharm, kEastX, kEastY);
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Def(kCharm).kind = c.type;
    EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST-Reed charm", c.onMap, "CMD:"}));
    if (c.inHand) {
      ui->mainText->Clear();
      // Called directly, since the inventory choice would not list most of these types.
      EXPECT_EQ(UseItem(game(), Held(kCharm), true), 1);
      EXPECT_EQ(MainLines(*ui), (Lines{c.inHand, "CMD:"}));
    }
  }
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(charm->count, 1);
}

TEST_F(UseCommandTest, AKeyNextToThePartyIsNamedAndRefused) {
  Lay(kKey, kEastX, kEastY);
  EXPECT_EQ(
      Run(usemode::ASK, "key RIGHT\n"),
      (Lines{"USE-EAST-Iron key", "You must pick this item up before it may be used", "CMD:"}));
}

TEST_F(UseCommandTest, OnACrowdedSquareTheListNumbersOnlyWhatCanBeUsed) {
  // The list starts with the dagger, laid last, and ends with the key, laid first: it runs from
  // the top of the pile down.
  Lay(kKey, kEastX, kEastY);
  Lay(kCoins, kEastX, kEastY, 0);  // an empty stack is not listed
  Lay(kDagger, kEastX, kEastY);
  // A villager stands on the stacks.
  ASSERT_NE(game().CreateApplyCreature(2, kEastX, kEastY, 0), nullptr);
  // The empty coin stack lies between the two but takes no number, so the key is 2 and not 3.
  const Lines list = {"USE-EAST", "1: Dagger", "2: Iron key"};
  Lines expected = list;
  expected.insert(expected.end(), {"Which? 2", "USE-Iron key",
                                   "You must pick this item up before it may be used", "CMD:"});
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\ntext 2\nkey ENTER\n"), expected);
  // 3 is past the end of the list, although three stacks lie there.
  expected = list;
  expected.insert(expected.end(), {"Which? 3", "None!", "CMD:"});
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\ntext 3\nkey ENTER\n"), expected);
  // A stack that covers what lies beneath ends the list; one alone is taken unasked.
  Def(kDagger).itemFlags2 |= kItemCoverUse;
  // No number is queued: with a single entry left the command asks nothing. The covering dagger
  // hides the key from the list.
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"),
            (Lines{"USE-EAST", "1: Dagger", "USE-Dagger",
                   "You must pick this item up before it may be used", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(UseCommandTest, ASquareWithNothingUsableHasOnlyItsUseEffect) {
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST-WHAT?", "CMD:"}));
  // An effect with neither message nor script counts as nothing there, and the answer is the same
  // as without it.
  CGEffect* effect = AddEffect(kEffectUSE);
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST-WHAT?", "CMD:"}));
  // Read once for both refusals.
  EXPECT_EQ(TurnsTaken(), 0);
  effect->message.Replace("The path is dusty.");
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST", "The path is dusty.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  // Its script runs with the square as the target.
  effect->hasScript = 1;
  // For an effect with a script, the reference is the id of the script to run.
  effect->reference = kGroundScript;
  WriteScript(kGroundScript, {"10 Message \"Dust swirls.\""});
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"),
            (Lines{"USE-EAST", "The path is dusty.", "Dust swirls.", "CMD:"}));
  // The script sees the square that was used, not the one where the party stands.
  EXPECT_EQ(game().scriptX, kEastX);
  EXPECT_EQ(game().scriptY, kEastY);
  EXPECT_EQ(TurnsTaken(), 1);
  // Any other key names no square.
  EXPECT_EQ(Run(usemode::ASK, "key X\n"), (Lines{"USE-NOTHING!", "CMD:"}));
}

TEST_F(UseCommandTest, TheVillageWellGivesWater) {
  // The party stands right below the well, whose effect comes with the demo's own map.
  game().pcX = 9;
  game().pcY = 7;
  EXPECT_EQ(Run(usemode::ASK, "key UP\n"),
            (Lines{"USE-NORTH", "The water is cold and clear.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(UseCommandTest, InFirstPersonOnlyAheadAndHereNameASquare) {
  Lay(kKey, kEastX, kEastY);
  ToFirstPerson();
  game().facing = 1;
  // The key lies to the east, but in first person RIGHT is no square, even though the party faces
  // that way.
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-NOTHING!", "CMD:"}));
  EXPECT_EQ(
      Run(usemode::ASK, "key UP\n"),
      (Lines{"USE-AHEAD-Iron key", "You must pick this item up before it may be used", "CMD:"}));
}

TEST_F(UseCommandTest, AHeldScriptItemRunsItsScriptAndSpendsACharge) {
  ScriptCharm(kHeldScript, 0);
  // The script simply runs to its end, which counts as a use: a turn, a charge and the mark on the
  // stack.
  WriteScript(kHeldScript, {"10 Message \"The charm hums.\""});
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)", "1: Reed charm (C:3/3)",
                   "WHICH? 1", "The charm hums.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  // The first use takes the charges from 3 to 2, the one on the zoom-combat map below from 2 to 1:
  // there the turn is saved, not the charge.
  EXPECT_EQ(Held(kCharm)->charges, 2);
  EXPECT_TRUE(Held(kCharm)->itemFlags & kItemObjUsed);
  // On a zoom-combat map the use is free.
  game().zoomAttack = 1;
  Run(usemode::INVENTORY, "text 1\nkey ENTER\n");
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(Held(kCharm)->charges, 1);
  EXPECT_EQ(MainLines(*ui).back(), "CMD:");
}

TEST_F(UseCommandTest, TheScriptsResultDecidesTheChargeAndTheTurn) {
  // How a script ends decides the cost: ABORT and ERROR cost nothing, TRM costs the turn but no
  // charge, INC costs both.
  const struct {
    const char* what;
    const char* line;
    int turns;
    int charges;
  } cases[] = {
      {"aborted", "10 BREAK ABORT", 0, 3},
      {"failed", "10 BREAK ERROR", 0, 3},
      {"ended with TRM", "10 BREAK TRM", 1, 3},
      {"ended with INC", "10 BREAK INC", 1, 2},
  };
  ScriptCharm(kHeldScript, 0);
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled up again, as the last case may have spent one.
    Held(kCharm)->charges = 3;
    // The same file is written over on each pass, so the test relies on the script being read
    // afresh at every use.
    WriteScript(kHeldScript, {c.line});
    const Lines printed = Run(usemode::INVENTORY, "text 1\nkey ENTER\n");
    EXPECT_EQ(printed.back(), "CMD:");
    EXPECT_EQ(TurnsTaken(), c.turns);
    EXPECT_EQ(Held(kCharm)->charges, c.charges);
    // The mark stays off even after INC, which does spend a charge; a script that runs to its end
    // sets it.
    EXPECT_FALSE(Held(kCharm)->itemFlags & kItemObjUsed);
  }
}

TEST_F(UseCommandTest, AScriptThatConcludesTheCommandLeavesNoTurnAndNoPrompt) {
  // Stands in for the command's executor: it raises the flag by which a script tells the game that
  // the command is over, and returns 1 so that the script goes on without an error.
  game().commands.Set(scmd::kCheckTriggers, [](CScriptHost& host, CScriptEngine&, CScriptLine&) {
    static_cast<CGame&>(host).scriptConcluded = 1;
    return 1;
  });
  ScriptCharm(kHeldScript, 0);
  WriteScript(kHeldScript, {"10 CheckTriggers"});
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  // The lines end with the choice: no CMD: follows.
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)", "1: Reed charm (C:3/3)",
                   "WHICH? 1"}));
  EXPECT_EQ(TurnsTaken(), 0);
  // USE has to clear the flag again, or it would still be up for the next command.
  EXPECT_EQ(game().scriptConcluded, 0);
  // The charge is spent all the same, 3 to 2, although no turn was taken.
  EXPECT_EQ(Held(kCharm)->charges, 2);
}

TEST_F(UseCommandTest, WhereTheScriptItemIsDecidesWhichScriptRuns) {
  // None of these cases gets as far as running a script, so no script file is written. Just one of
  // them fails with 0: a carried SCRIPT item without any script.
  const struct {
    const char* what;
    uint16_t held, ground;
    bool inHand;
    Lines printed;
    int result;
  } cases[] = {
      {"in hand, only a ground script",
       0,
       kGroundScript,
       true,
       {"You must set this item down before it may be used", "CMD:"},
       1},
      {"in hand, no script at all",
       0,
       0,
       true,
       {"ERROR (Use): No script defined for script item"},
       0},
      {"on the ground, only a held script",
       kHeldScript,
       0,
       false,
       {"USE-EAST-Reed charm", "You must pick this item up before it may be used", "CMD:"},
       1},
      {"on the ground, no script at all",
       0,
       0,
       false,
       {"USE-EAST-Reed charm", "No effect", "CMD:"},
       1},
  };
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  Lay(kCharm, kEastX, kEastY);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both charms share the definition, so each case sets the scripts for the one in hand and the
    // one on the ground together.
    ScriptCharm(c.held, c.ground);
    ui->mainText->Clear();
    if (c.inHand) {
      EXPECT_EQ(UseItem(game(), Held(kCharm), true), c.result);
    } else {
      Keys("key RIGHT\n");
      EXPECT_EQ(Use(game(), usemode::ASK), c.result);
    }
    EXPECT_EQ(MainLines(*ui), c.printed);
  }
  // "No effect" is a use all the same.
  EXPECT_EQ(TurnsTaken(), 1);
  // In the dark a charm that needs light is not used.
  Def(kCharm).itemFlags |= kItemNoDark;
  game().dark = 1;
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"),
            (Lines{"USE-EAST-Reed charm", "It is too dark!", "CMD:"}));
}

TEST_F(UseCommandTest, TheGroundStacksOwnScriptGoesBeforeTheDefinitionsAndGetsItsSquare) {
  ScriptCharm(0, kGroundScript);
  WriteScript(kGroundScript, {"10 Message \"The ground script.\""});
  // Both scripts exist, so the printed line tells which of the two was run.
  WriteScript(kHeldScript, {"10 Message \"The stack's own script.\""});
  CItemObj* charm = Lay(kCharm, kEastX, kEastY, 2);
  // The stack carries a script of its own through these two fields; it wins over the ground script
  // of the definition.
  charm->refType = kItemRefScript;
  charm->refId2 = kHeldScript;
  charm->param = 7;
  // The charm is a villager's: using it is theft.
  game().npcAIOn = 0;
  CCreatureObj* owner = game().CreateApplyCreature(2, 9, 3, 0);
  ASSERT_NE(owner, nullptr);
  owner->groupId = 5;
  // The stack and the villager at 9, 3 are tied by the group number alone, not by distance.
  charm->defenderGroup = 5;
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"),
            (Lines{"USE-EAST-Reed charm", "The stack's own script.", "CMD:"}));
  EXPECT_FALSE(game().IsPeaceful(*owner));
  // The script's object still points at the stack once the command is over.
  EXPECT_EQ(game().scriptObject.Item(), charm);
  // The 7 set on the stack does not turn up as the script's parameter.
  EXPECT_EQ(game().scriptParam, 0);
  // One of 3 charges is gone; the two units of the stack stay.
  EXPECT_EQ(charm->charges, 2);
  EXPECT_TRUE(charm->itemFlags & kItemObjUsed);
}

TEST_F(UseCommandTest, AScriptItemUsedOnTheGroundCostsNothingCarried) {
  game().weightOn = 1;
  CItemDef& def = ScriptCharm(0, kGroundScript);
  // Without charges a use costs a whole unit, and the stack holds just one.
  def.maxCharges = 0;
  WriteScript(kGroundScript, {"10 Message \"The charm crumbles.\""});
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  CPCRecord& pc = *game().activeChar;
  const uint32_t weight = pc.weight;
  // Counts the hero's resistances that come from the charm; a hero without a resistance list
  // counts as 0.
  const auto resistances = [&pc] {
    int count = 0;
    for (const CPCResEntry* e = pc.resists ? pc.resists->first : nullptr; e; e = e->next)
      count += e->kind == kPCResItem && e->I == kCharm;
    return count;
  };
  const int resisted = resistances();
  // The carried charm has to give at least one, or the check for no change below would prove
  // nothing.
  ASSERT_GT(resisted, 0);
  CItemObj* charm = Lay(kCharm, kEastX, kEastY);
  // Kept apart because the use frees the stack, after which the pointer is no longer valid.
  const uint16_t slot = charm->id;
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"),
            (Lines{"USE-EAST-Reed charm", "The charm crumbles.", "CMD:"}));
  // The unit was lost on the ground, so the weight, the resistances and the carried charm must not
  // be charged for it.
  EXPECT_EQ(pc.weight, weight);
  EXPECT_EQ(resistances(), resisted);
  EXPECT_EQ(Held(kCharm)->count, 1);
  // Its last unit took it off the map.
  EXPECT_EQ(game().items->GetAt(slot - 1), nullptr);
  EXPECT_TRUE(game().qmap->GetStack(kEastX, kEastY).empty());
}

TEST_F(UseCommandTest, AScriptThatTakesItsOwnStackAwayLeavesNothingToSpend) {
  // The script's command frees the stack and lays a dagger in its slot.
  game().commands.Set(scmd::kCheckTriggers, [](CScriptHost& host, CScriptEngine&, CScriptLine&) {
    CGame& game = static_cast<CGame&>(host);
    const auto* item = game.scriptObject.Item();
    // Read before the removal, which frees the item they belong to.
    const int x = item->x, y = item->y;
    // A 0 from the executor reports failure, so a removal that did not work is not passed over.
    if (!game.RemoveMapObject(kObjectItem, item->id, true)) return 0;
    CItemObj* dagger = game.CreateApplyItem(kDagger, x, y);
    if (dagger) dagger->count = 1;
    return int(dagger != nullptr);
  });
  ScriptCharm(0, kGroundScript);
  WriteScript(kGroundScript, {"10 CheckTriggers"});
  // The slot number is all that outlives the charm, and the dagger is expected to come up under
  // it.
  const uint16_t slot = Lay(kCharm, kEastX, kEastY)->id;
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST-Reed charm", "CMD:"}));
  CItemObj* dagger = game().items->GetAt(slot - 1);
  ASSERT_NE(dagger, nullptr);
  EXPECT_EQ(dagger->defId, kDagger);
  EXPECT_EQ(dagger->count, 1);
  // After the script the slot is in use again, but by another item. Finding something there is not
  // enough for USE to go on: marking it or taking a unit would spend the dagger.
  EXPECT_FALSE(dagger->itemFlags & kItemObjUsed);
}

TEST_F(UseCommandTest, AScriptThatDeletesItsOwnStackSpendsNoChargeOfIt) {
  // Here the game's real script commands are used in place of a test executor.
  ASSERT_EQ(RegisterScriptCommands(game()), 1);
  ScriptCharm(0, kGroundScript);
  // The second line prints the count of the target once the first has deleted it; with the stack
  // gone that is 0, and the script still runs on.
  WriteScript(kGroundScript, {"10 RemoveMapObj Item 0 -DELETE", "20 CMessage -ICOUNT TARGET -NL"});
  const uint16_t slot = Lay(kCharm, kEastX, kEastY)->id;
  EXPECT_EQ(Run(usemode::ASK, "key RIGHT\n"), (Lines{"USE-EAST-Reed charm", "0", "CMD:"}));
  EXPECT_EQ(game().items->GetAt(slot - 1), nullptr);
  EXPECT_TRUE(game().qmap->GetStack(kEastX, kEastY).empty());
  // The reference to the deleted stack must be dropped, or it would point at freed memory.
  EXPECT_TRUE(game().scriptObject.IsEmpty());
}

TEST_F(UseCommandTest, AStoredCraftInHandCannotBePlacedInFirstPerson) {
  // A charm that stands for a stored boat.
  Def(kCharm).kind = kItemTypeVehicle;
  // The vehicle's id is set before the charm is given, since the unit receives its stored boat at
  // that point.
  Def(kCharm).refId = 1;
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  ToFirstPerson();
  // In first person the refusal comes before any direction is asked, so no further key is queued.
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\n"),
            (Lines{"USE-INVENTORY:", "(lists any quantity > 1, charges)", "1: Reed charm",
                   "WHICH? 1", "NOT HERE!", "CMD:"}));
}

TEST_F(UseCommandTest, TheInnsChestOpensWhereItStands) {
  game().pcX = 13;  // below the chest
  game().pcY = 5;
  // The second key leaves the chest's menu without a choice; opening it has cost a turn by then.
  const Lines printed = Run(usemode::ASK, "key UP\nkey ENTER\n");
  // The index 1 and the last two lines below need a list that is long enough.
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed.front(), "USE-NORTH-Chest");
  EXPECT_EQ(printed[1], "L: List content");
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()), (Lines{"Option?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  // Its uses cost it nothing: it stays.
  ASSERT_NE(game().GetItemAt(13, 4, false), nullptr);
  EXPECT_EQ(game().GetItemAt(13, 4, false)->count, 1);
}

TEST_F(UseCommandTest, TheMooredBoatsHoldIsAnothersWhenAGroupOwnsIt) {
  game().npcAIOn = 0;
  // The boatwright's people.
  CCreatureObj* owner = game().CreateApplyCreature(2, 9, 3, 0);
  ASSERT_NE(owner, nullptr);
  owner->groupId = 5;
  CVehicleObj* boat = game().GetVehicleAt(3, 4, false);
  ASSERT_NE(boat, nullptr);
  // This ties the boat to the villager at 9, 3 through the group they share.
  boat->defenderGroup = 5;
  game().pcX = 2;  // on the shore beside it
  game().pcY = 4;
  const Lines printed = Run(usemode::ASK, "key RIGHT\nkey ENTER\n");
  ASSERT_GE(printed.size(), 4u);
  // From the shore USE goes straight to the hold, without the menu that a vehicle aboard brings.
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 2), (Lines{"USE-EAST-Boat", "CARGO"}));
  EXPECT_EQ(printed.back(), "CMD:");
  EXPECT_EQ(TurnsTaken(), 1);
  // Looking into the hold is enough to turn the owner; nothing was taken from it.
  EXPECT_FALSE(game().IsPeaceful(*owner));
}

class UseVehicleTest : public UseCommandTest {
 protected:
  void SetUp() override {
    UseCommandTest::SetUp();
    // The boat is put under the party directly, so no boarding command has run and no turn has
    // passed.
    game().activeChar->vehicle = game().CreateVehicle(1);
    ASSERT_NE(game().activeChar->vehicle, nullptr);
  }
  // Valid only while the party has a vehicle: a test that resets it must not call this.
  CVehicleObj& Boat() { return *game().activeChar->vehicle; }
  // The first line shows the boat's present name, so the list has to be built before a run that
  // changes it.
  Lines Menu(const std::string& answer) {
    return {"USE-VEHICLE: " + std::string(Boat().GetName()),
            "B: Board secondary craft",
            "C: Manage cargo",
            "R: Ready ammo",
            "N: Rename",
            "WHICH? " + answer};
  }
};

TEST_F(UseVehicleTest, WithoutAVehicleThereIsNoMenu) {
  game().activeChar->vehicle.reset();
  EXPECT_EQ(Run(usemode::ASK, "key V\n"), (Lines{"USE--WHAT?", "CMD:"}));
}

TEST_F(UseVehicleTest, RenamingTakesATurnWhateverTheAnswer) {
  Lines expected = Menu("RENAME");
  expected.insert(expected.end(),
                  {"Default: Boat", "New (N), default (D), or cancel (other)? NONE", "CMD:"});
  EXPECT_EQ(Run(usemode::VEHICLE, "key N\nkey X\n"), expected);
  EXPECT_EQ(TurnsTaken(), 1);
  // A null name means that the boat has none of its own and goes by its definition's, Boat.
  EXPECT_EQ(Boat().name.Get(), nullptr);

  Run(usemode::VEHICLE, "key N\nkey N\ntext Skiff\nkey ENTER\n");
  EXPECT_STREQ(Boat().name.Get(), "Skiff");
  EXPECT_EQ(TurnsTaken(), 1);

  expected = Menu("RENAME");
  // The Current line appears once the boat has a name of its own; before that there was just the
  // default.
  expected.insert(expected.end(),
                  {"Current: Skiff", "Default: Boat",
                   "New (N), default (D), or cancel (other)? NEW", "Name?", "Cancelled", "CMD:"});
  // ENTER on an empty line cancels, which keeps Skiff but still costs the turn.
  EXPECT_EQ(Run(usemode::ASK, "key V\nkey N\nkey N\nkey ENTER\n"), expected);
  EXPECT_STREQ(Boat().name.Get(), "Skiff");
  EXPECT_EQ(TurnsTaken(), 1);

  Run(usemode::VEHICLE, "key N\nkey D\n");
  // Taking the default removes the boat's own name instead of storing a copy of Boat.
  EXPECT_EQ(Boat().name.Get(), nullptr);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(UseVehicleTest, TheCargoIsTheHoldOfTheVehicleAboard) {
  Lines expected = Menu("CARGO");
  const Lines printed = Run(usemode::VEHICLE, "key C\nkey ENTER\n");
  // What the hold prints is not compared, but there must be more than the menu, and the slice
  // below must stay within the list.
  ASSERT_GT(printed.size(), expected.size());
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + long(expected.size())), expected);
  EXPECT_EQ(printed.back(), "CMD:");
  EXPECT_EQ(TurnsTaken(), 1);
  // The boat has a hold object once the cargo has been opened.
  EXPECT_NE(Boat().cargo, nullptr);
}

TEST_F(UseVehicleTest, AmmunitionAndASecondaryCraftAreTheVehiclesOwn) {
  Lines expected = Menu("READY AMMO");
  // The hold was not opened in this test, so there is none to take ammunition from; the attempt
  // still costs a turn.
  expected.insert(expected.end(), {"You have no cargo", "CMD:"});
  EXPECT_EQ(Run(usemode::VEHICLE, "key R\n"), expected);
  EXPECT_EQ(TurnsTaken(), 1);
  expected = Menu("BOARD");
  expected.insert(expected.end(), {"BOARD NONE", "CMD:"});
  const Lines printed = Run(usemode::VEHICLE, "key B\n");
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()), (Lines{"BOARD NONE", "CMD:"}));
  // Finding no craft to board is free, unlike the ammunition above.
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(UseCommandTest, AStoredCraftIsPutOnWaterBesideTheParty) {
  // A charm that stands for a stored boat, used up when it is put down, held on the lake's
  // west shore.
  Def(kCharm).kind = kItemTypeVehicle;
  Def(kCharm).refId = 1;
  // With this set, the charm goes along with the boat it held; the count of 0 further down depends
  // on it.
  Def(kCharm).useCharges = 1;
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  // The given unit carries a vehicle of its own, which the placing below puts on the map.
  ASSERT_NE(Held(kCharm)->vehicle, nullptr);
  game().pcX = 2;
  game().pcY = 4;
  const Lines asked = {"USE-INVENTORY:", "(lists any quantity > 1, charges)", "1: Reed charm",
                       "WHICH? 1"};
  // Grass is no place for a boat.
  Lines expected = asked;
  // The refused place leaves charm and boat in hand, so the same item can be tried again to the
  // north.
  expected.insert(expected.end(), {"USE Reed charm WHERE-SOUTH", "NOT HERE!", "CMD:"});
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\nkey DOWN\n"), expected);
  EXPECT_EQ(TurnsTaken(), 0);
  expected = asked;
  expected.insert(expected.end(), {"USE Reed charm WHERE-NORTH", "CMD:"});
  EXPECT_EQ(Run(usemode::INVENTORY, "text 1\nkey ENTER\nkey UP\n"), expected);
  EXPECT_EQ(TurnsTaken(), 1);
  CVehicleObj* placed = game().GetVehicleAt(2, 3, false);
  ASSERT_NE(placed, nullptr);
  // Vehicle id 1 is the first definition, at index 0.
  EXPECT_EQ(placed->def, game().vehicleDefs->GetAt(0));
  // The unit that held it is used up.
  EXPECT_EQ(game().activeChar->inventory->GetItemCount(kCharm), 0);

  // A stack that has lost its boat cannot be put down.
  ASSERT_EQ(game().GiveInvItem(kCharm, 1), 1);
  ASSERT_EQ(game().activeChar->inventory->GetItemCount(kCharm), 1);
  // Takes the boat out of a unit that is otherwise in order, so that nothing is left to place.
  Held(kCharm)->vehicle.reset();
  ui->mainText->Clear();
  // This is an error, not a refusal: the result is 0, and neither a direction nor a prompt
  // follows.
  EXPECT_EQ(UseItem(game(), Held(kCharm), true), 0);
  EXPECT_EQ(MainLines(*ui),
            (Lines{"USE Reed charm WHERE", "ERROR (Use): Item not applied to inventory"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(UseVehicleTest, AnotherKeyLeavesTheMenu) {
  Lines expected = Menu("");
  // With an empty answer Menu ends in a blank, which the display does not keep, so the last line
  // is put in without it.
  expected.back() = "WHICH?";
  expected.push_back("CMD:");
  EXPECT_EQ(Run(usemode::VEHICLE, "key X\n"), expected);
  EXPECT_EQ(TurnsTaken(), 0);
}

}  // namespace
