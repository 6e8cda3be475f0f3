// The creature and NPC definition commands run as script lines on a small map with placed
// creatures, and what the reversal at the next map change makes of their definitions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "PrintCapture.h"
#include "ScriptRun.h"
#include "commands/CommandFamilies.h"
#include "data/KeywordValues.h"
#include "data/maps/QMap.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"
#include "world/maps/MapBuffer.h"

namespace {

using Lines = std::vector<std::string>;
using worldtest::kFloor;
using worldtest::kMapSize;

// Plays scripts that create, replace, delete and renumber definitions and creatures, then compares
// pointers, hit points and map nodes. DefinitionGame builds the lists, the map and a buffered map,
// Play runs a script, and ChangeMap processes the recorded changes, which undoes the reversible
// ones. Much of the checking is by address: a creature bound to the first definition still points
// to the object kept in the fixture. Most tables build a new DefinitionGame for each row, since a
// row alters the lists for good.
constexpr uint16_t kRat = 12, kWisp = 30, kGuard = 2;

// Definition 12 (the rat, 8 hit points) and NPC definition 2 (the guard); creatures 1-3 of the
// rat on row 3, 2 with an item over it, 3 the guard; creature 4 a TEMPDEF creature of
// definition 30, which the list does not hold; a buffered map with a rat.
class DefinitionGame : public worldtest::GameDisplays {
 public:
  // The order matters. Definitions go in before the creatures are applied, because that step binds
  // the IDs to them and fills in the hit points, and the item is added after it so that it lies on
  // top of creature 2.
  DefinitionGame() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.scenarioID = 1;
    game.creatureDefs = std::make_unique<CCreatureDefList>();
    // The size bounds the IDs that can be added; definition 100 is rejected by a later test.
    EXPECT_EQ(game.creatureDefs->Init(32), 1);
    game.npcDefs = std::make_unique<CNPCDefList>();
    EXPECT_EQ(game.npcDefs->Init(8), 1);
    rat = new CCreatureDef;
    rat->id = kRat;
    rat->name.Replace("Marsh rat");
    rat->lookText.Replace("A rat.");
    rat->tile = kFloor;
    rat->maxHP = 8;
    EXPECT_EQ(game.creatureDefs->Set(kRat, rat), 1);
    guard = new CNPCDef;
    guard->id = kGuard;
    guard->name.Replace("Guard");
    guard->talkText.Replace("Move along.");
    EXPECT_EQ(game.npcDefs->Set(kGuard, guard), 1);
    game.creatures = std::make_unique<CCreatureObjList>();
    // Six slots for four creatures leave 5 and 6 empty as goals for the swaps, and make 9 out of
    // range.
    EXPECT_EQ(game.creatures->Init(6), 1);
    game.mapWidth = game.mapHeight = kMapSize;
    EXPECT_EQ(game.CreateQMap(), 1);
    // Slot n stands at (2 + n, 3), so the four fill columns 3 to 6. Only IDs are set here; the
    // definition pointers come from the binding below.
    for (uint16_t slot = 1; slot <= 4; ++slot) {
      auto* creature = new CCreatureObj;
      creature->defId = slot == 4 ? kWisp : kRat;
      creature->npcId = slot == 3 ? kGuard : 0;
      creature->stateFlags = slot == 4 ? kStateTempDef : 0;
      creature->x = int16_t(2 + slot);
      creature->y = 3;
      EXPECT_EQ(game.creatures->Set(slot, creature), 1);
    }
    EXPECT_EQ(game.ApplyCreatureList(), 1);
    // The item shares the cell of creature 2, at (4, 3), which lets tests see whether nodes of
    // other kinds keep their place.
    EXPECT_NE(game.qmap->AddObject(4, 3, kObjectItem, 1), nullptr);
    EXPECT_EQ(game.CreateMapBufferList(), 1);
    auto buffer = std::make_unique<CMapBuffer>();
    buffer->creatures = std::make_unique<CCreatureObjList>();
    EXPECT_EQ(buffer->creatures->Init(2), 1);
    buffered = new CCreatureObj;
    buffered->defId = kRat;
    // This creature is on no live map, so its pointer is set by hand. It shows whether a change of
    // definitions also reaches maps held in memory.
    buffered->def = rat;
    EXPECT_EQ(buffer->creatures->Set(1, buffered), 1);
    EXPECT_EQ(game.memBufferedMaps->AddBuffer(7, std::move(buffer)), 1);
  }

  // The lines, numbered, run as one script; what it printed.
  Lines Play(const std::string& body, int expect = 1) {
    std::string numbered;
    std::istringstream lines(body);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
      numbered += std::to_string(++number) + " " + line + "\n";
    return cmdtest::RunScript5(game, dir, "SCRIPT: 50\n" + numbered + "END\n", expect);
  }

  // The map change's processing of the recorded changes.
  void ChangeMap() { EXPECT_EQ(game.CheckProcessTCRevList(), 1); }

  CCreatureObj* Creature(int slot) const { return game.creatures->Get(slot); }
  CCreatureDef* Def(int id) const { return game.creatureDefs->Get(id); }
  // The cell's nodes from the top, as kind and object id.
  std::vector<std::pair<int, int>> Stack(int x, int y) const {
    std::vector<std::pair<int, int>> nodes;
    for (const CQNode* node : game.qmap->GetStack(x, y))
      nodes.push_back({node->kind, node->objectId});
    return nodes;
  }

  // These pointers are borrowed: the objects belong to the lists or, once replaced, to the game.
  // After a replacement with -NOREV the old definition is gone, so rat must not be followed there.
  CCreatureDef* rat = nullptr;
  CNPCDef* guard = nullptr;
  CCreatureObj* buffered = nullptr;
};

// The game setup is a separate base without the test class, so that a test can use it as its
// fixture and also create further independent games, one per table row.
class DefinitionCommandsTest : public ::testing::Test, public DefinitionGame {};

// Compares whole lines, at any position, because a failing script prints more than the one message
// looked for.
bool Has(const Lines& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line == text) return true;
  return false;
}

// A missing definition and a missing name both give "(none)", so a comparison fails with readable
// text instead of following a null pointer.
std::string NameOf(const CCreatureDef* def) {
  return def && def->name.Get() ? def->name.Get() : "(none)";
}

TEST_F(DefinitionCommandsTest, CreateAndItsReversal) {
  using T = DefinitionGame;
  // The first check runs after the script, the second after the map change that processes the
  // recorded changes.
  struct Case {
    const char* lines;
    std::function<void(T&)> before, after;
  };
  const Case cases[] = {
      {"CreateCreatureDef 13 -COPY 12 -HP 40 -NAME \"Bog rat\"\n",
       [](T& t) {
         // Later options override the copy: the hit points and name are new, the look text comes
         // from definition 12, and the ID is that of the new definition.
         ASSERT_NE(t.Def(13), nullptr);
         EXPECT_EQ(t.Def(13)->maxHP, 40);
         EXPECT_EQ(NameOf(t.Def(13)), "Bog rat");
         EXPECT_STREQ(t.Def(13)->lookText.Get(), "A rat.");
         EXPECT_EQ(t.Def(13)->id, 13);
       },
       [](T& t) { EXPECT_EQ(t.Def(13), nullptr); }},
      {"CreateCreatureDef 12 -COPY 12 -REPLACE -HP 5\n",
       [](T& t) {
         // The replacement reaches all creatures of definition 12. Their 8 hit points are cut to
         // the new maximum of 5, and the flag marks them as standing on a temporary replacement.
         for (int slot : {1, 2, 3}) {
           EXPECT_NE(t.Creature(slot)->def, t.rat) << slot;
           EXPECT_EQ(t.Creature(slot)->def, t.Def(kRat)) << slot;
           EXPECT_EQ(t.Creature(slot)->hp, 5) << slot;
           EXPECT_TRUE(t.Creature(slot)->stateFlags & kStateTempRepDef) << slot;
         }
       },
       [](T& t) {
         EXPECT_EQ(t.Def(kRat), t.rat);
         // The creature on the buffered map must also be back on the original.
         EXPECT_EQ(t.buffered->def, t.rat);
         for (int slot : {1, 2, 3}) EXPECT_EQ(t.Creature(slot)->def, t.rat) << slot;
       }},
      {"CreateCreatureDef 12 -COPY 12 -REPLACE -HP 5\nCreateCreatureDef 12 -COPY 12 -REPLACE "
       "-HP 20\n",
       [](T& t) {
         // Hit points are lowered to a new maximum but not raised: the first replacement takes
         // them from 8 to 5, and the second, with a maximum of 20, leaves 5. The reversal must
         // then go back past both to the original.
         EXPECT_EQ(t.Def(kRat)->maxHP, 20);
         EXPECT_EQ(t.Creature(1)->def, t.Def(kRat));
         EXPECT_EQ(t.Creature(1)->hp, 5);
       },
       [](T& t) {
         EXPECT_EQ(t.Def(kRat), t.rat);
         EXPECT_EQ(t.Creature(1)->def, t.rat);
       }},
      {"CreateCreatureDef 12 -COPY 12 -REPLACE -NOREPUPDATE -HP 5\n",
       [](T& t) {
         // With -NOREPUPDATE only the list changes: the creature keeps its old definition and its
         // 8 hit points.
         EXPECT_NE(t.Def(kRat), t.rat);
         EXPECT_EQ(t.Creature(1)->def, t.rat);
         EXPECT_EQ(t.Creature(1)->hp, 8);
       },
       [](T& t) { EXPECT_EQ(t.Def(kRat), t.rat); }},
      // The old one is gone at once: everything that pointed to it reads the new one.
      {"CreateCreatureDef 12 -COPY 12 -REPLACE -NOREV -NOREPUPDATE -NAME \"Fat rat\"\n",
       [](T& t) {
         // Names are compared here instead of addresses, because the pointer to the old rat is no
         // longer valid. The empty list of retired definitions shows that nothing was kept back.
         for (int slot : {1, 2, 3}) EXPECT_EQ(NameOf(t.Creature(slot)->def), "Fat rat");
         EXPECT_EQ(NameOf(t.buffered->def), "Fat rat");
         EXPECT_TRUE(t.game.retiredCreatureDefs.empty());
       },
       [](T& t) { EXPECT_EQ(NameOf(t.Def(kRat)), "Fat rat"); }},
      // Without "-REPLACE" the old definition is kept for the reversal all the same.
      {"CreateCreatureDef 12 -NAME \"Blank\"\n",
       [](T& t) {
         EXPECT_EQ(NameOf(t.Def(kRat)), "Blank");
         // The creature was not moved to the new definition, so the old object has to stay alive
         // for it.
         EXPECT_EQ(t.Creature(1)->def, t.rat);
       },
       [](T& t) {
         EXPECT_EQ(t.Def(kRat), t.rat);
         EXPECT_EQ(NameOf(t.Creature(1)->def), "Marsh rat");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    DefinitionGame t;
    t.Play(c.lines);
    c.before(t);
    t.ChangeMap();
    c.after(t);
  }
}

// These mistakes are found before a definition is added, so no half-made entry and no recorded
// reversal may remain. -NOREPUPDATE is accepted for creature definitions but is an invalid option
// for NPC definitions.
TEST_F(DefinitionCommandsTest, FailuresLeaveTheListAsTheyFound) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"CreateCreatureDef 100", "SCRIPT ERROR (CreateCreatureDef): Could not add def 100 to list"},
      {"CreateCreatureDef 13 -COPY 14",
       "SCRIPT ERROR (CreateCreatureDef): Could not get copy def 14"},
      {"CreateCreatureDef 13 -REPLACE",
       "SCRIPT ERROR (CreateCreatureDef): Could not get replace def 13"},
      {"CreateCreatureDef 13 -WINGS 2", "SCRIPT ERROR (CreateCreatureDef): Invalid option: -WINGS"},
      {"CreateCreatureDef 13 -COPY", "SCRIPT ERROR (CreateCreatureDef -COPY): Argument underrun"},
      {"CreateNPCDef 3 -NOREPUPDATE", "SCRIPT ERROR (CreateNPCDef): Invalid option: -NOREPUPDATE"},
      {"DeleteNPCDef 5", "SCRIPT ERROR (DeleteNPCDef): Could not delete ID 5"},
      {"DeleteCreatureDef 13", "SCRIPT ERROR (DeleteCreatureDef): Could not delete ID 13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DefinitionGame t;
    EXPECT_TRUE(Has(t.Play(std::string(c.line) + "\n", 0), c.message));
    EXPECT_EQ(t.Def(13), nullptr);
    EXPECT_EQ(t.game.npcDefs->Get(3), nullptr);
    // The list of recorded changes may not exist yet, which counts as empty.
    EXPECT_EQ(t.game.tcRevList ? t.game.tcRevList->CountUsed() : 0, 0);
  }
}

TEST_F(DefinitionCommandsTest, OptionsSetTheirFields) {
  // Number widths differ by field: -XP keeps 70000 whole, while -ADELAY stores a byte, 300 - 256 =
  // 44. Dice without a bonus leave it at 0, and a name with percent signs is stored as written,
  // not used as a format.
  const struct {
    const char* options;
    std::function<void(const CCreatureDef&)> check;
  } cases[] = {
      {"-DAMAGE 2d6",
       [](const CCreatureDef& d) {
         EXPECT_EQ(d.damageDiceCount, 2);
         EXPECT_EQ(d.damageDiceSides, 6);
         EXPECT_EQ(d.damageBonus, 0);
       }},
      {"-DAMAGE 2d6+1",
       [](const CCreatureDef& d) {
         EXPECT_EQ(d.damageDiceCount, 2);
         EXPECT_EQ(d.damageDiceSides, 6);
         EXPECT_EQ(d.damageBonus, 1);
       }},
      {"-SAVES 1 2 3",
       [](const CCreatureDef& d) {
         EXPECT_EQ(d.refSave, 1);
         EXPECT_EQ(d.fortSave, 2);
         EXPECT_EQ(d.willSave, 3);
       }},
      {"-TCAP WATER", [](const CCreatureDef& d) { EXPECT_EQ(d.moveClass, 6); }},
      {"-AI HOSTILE",
       [](const CCreatureDef& d) { EXPECT_EQ(d.behavior, ParseBehavior("HOSTILE")); }},
      {"-XP 70000", [](const CCreatureDef& d) { EXPECT_EQ(d.experience, 70000); }},
      {"-ADELAY 300", [](const CCreatureDef& d) { EXPECT_EQ(d.attackDelay, 44); }},
      {"-FEARLESS", [](const CCreatureDef& d) { EXPECT_EQ(d.combatFlags, kCombatFearless); }},
      {"-TEMPDEF", [](const CCreatureDef& d) { EXPECT_EQ(d.defFlags, kDefTempDef); }},
      {"-TYPE 7 -PLEVEL 3 -EPOWER 4",
       [](const CCreatureDef& d) {
         EXPECT_EQ(d.types[0], 7);
         EXPECT_EQ(d.powerLevel, 3);
         EXPECT_EQ(d.specialEffect, 4);
       }},
      {"-NAME \"%s%n\"", [](const CCreatureDef& d) { EXPECT_STREQ(d.name.Get(), "%s%n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    DefinitionGame t;
    t.Play(std::string("CreateCreatureDef 13 ") + c.options + "\n");
    // The checks follow the pointer, so a definition that was not created has to stop the test
    // here.
    ASSERT_NE(t.Def(13), nullptr);
    c.check(*t.Def(13));
  }
}

// Option values are read in order after the definition has been added. "d6" lacks the number of
// dice, so the script stops there: -HP 4 has already been set, while -AC 2 is never reached and
// leaves 0. Two of the three saves fail in the same way.
TEST_F(DefinitionCommandsTest, ASecondPassFailureKeepsTheDefinitionWithTheOptionsBeforeIt) {
  EXPECT_TRUE(Has(Play("CreateCreatureDef 13 -HP 4 -DAMAGE d6 -AC 2\n", 0),
                  "SCRIPT ERROR (CreateCreatureDef -DAMAGE): Could not set damage \"d6\""));
  ASSERT_NE(Def(13), nullptr);
  EXPECT_EQ(Def(13)->maxHP, 4);
  EXPECT_EQ(Def(13)->ac, 0);
  EXPECT_TRUE(Has(Play("CreateCreatureDef 14 -HP 4 -SAVES 1 2\n", 0),
                  "SCRIPT ERROR (CreateCreatureDef -SAVES): Argument underrun"));
  ASSERT_NE(Def(14), nullptr);
  EXPECT_EQ(Def(14)->maxHP, 4);
}

TEST_F(DefinitionCommandsTest, ApplyBindsWithTheValuesItFinds) {
  // Binding fills in hit points that are 0, so the value found afterwards shows which maximum was
  // in force at that moment.
  Creature(1)->hp = 0;  // takes them from the binding
  // -APPLY acts where it stands among the options. It binds with the maximum of 30, so the
  // creature gets 30, and the later -HP 9 changes the definition alone.
  Play("CreateCreatureDef 12 -COPY 12 -REPLACE -HP 30 -APPLY -HP 9\n");
  EXPECT_EQ(Def(kRat)->maxHP, 9);
  EXPECT_EQ(Creature(1)->hp, 30);
  for (int slot : {1, 2, 3}) {
    EXPECT_EQ(Creature(slot)->def, Def(kRat)) << slot;
    // Creatures bound by -APPLY do not carry the mark that a plain replacement sets.
    EXPECT_FALSE(Creature(slot)->stateFlags & kStateTempRepDef) << slot;
  }
  // Shown again, once.
  EXPECT_EQ(Stack(3, 3), (std::vector<std::pair<int, int>>{{kObjectCreature, 1}}));
  // Creature 2 was taken off and placed again, so it now lies over the item that used to cover it.
  EXPECT_EQ(Stack(4, 3),
            (std::vector<std::pair<int, int>>{{kObjectCreature, 2}, {kObjectItem, 1}}));
}

TEST_F(DefinitionCommandsTest, TempDefCreaturesBindToWhatTheListHolds) {
  CCreatureObj* wisp = Creature(4);
  // Creature 4 found no definition 30 when the list was applied, so it is switched off and has no
  // node on the map.
  EXPECT_EQ(wisp->stateOff, 1);
  // A definition that cannot be found is reported, but the script still succeeds, since Play
  // expects 1.
  EXPECT_EQ(Play("ApplyCreatureTempDefs\n"),
            Lines{"SCRIPT ERROR (ApplyCreatureTempDefs): Could not get definition 30"});
  EXPECT_TRUE(Stack(6, 3).empty());
  // Once definition 30 exists, the same command binds the creature, switches it on and places its
  // node. The TEMPDEF flag stays, so a later run will consider the creature again.
  EXPECT_EQ(Play("CreateCreatureDef 30 -COPY 12 -TEMPDEF\nApplyCreatureTempDefs\n"), Lines{});
  EXPECT_EQ(wisp->def, Def(kWisp));
  EXPECT_EQ(wisp->stateOff, 0);
  EXPECT_TRUE(wisp->stateFlags & kStateTempDef);
  EXPECT_EQ(Stack(6, 3), (std::vector<std::pair<int, int>>{{kObjectCreature, 4}}));
  // Again: still one node.
  Play("ApplyCreatureTempDefs\n");
  EXPECT_EQ(Stack(6, 3).size(), 1u);
  ChangeMap();
  EXPECT_EQ(Def(kWisp), nullptr);
}

TEST_F(DefinitionCommandsTest, WithoutTempDefCreaturesApplyDoesNothing) {
  // Creature 4 is switched off and has no map node, so freeing it leaves nothing on the map that
  // names it. Without it the missing definition 30 is not reported.
  delete Creature(4);
  game.creatures->Set(4, nullptr);
  EXPECT_EQ(Play("ApplyCreatureTempDefs\n"), Lines{});
}

TEST_F(DefinitionCommandsTest, NPCDefinitions) {
  Play("CreateNPCDef 2 -COPY 2 -REPLACE -SCONV \"The marsh took my brother.\"\n");
  CNPCDef* made = game.npcDefs->Get(kGuard);
  EXPECT_NE(made, guard);
  // The guard creature follows the replacement by pointer, and after the map change it must be
  // back on the original object.
  EXPECT_EQ(Creature(3)->npc, made);
  EXPECT_STREQ(made->name.Get(), "Guard");
  EXPECT_STREQ(made->talkText.Get(), "The marsh took my brother.");
  ChangeMap();
  EXPECT_EQ(game.npcDefs->Get(kGuard), guard);
  EXPECT_EQ(Creature(3)->npc, guard);

  Play("CreateNPCDef 3 -COPY 2 -HIDENAME -ANCHOR 4\n");
  CNPCDef* copy = game.npcDefs->Get(3);
  ASSERT_NE(copy, nullptr);
  // -COPY does not bring over the talk text: without -SCONV it stays null, unlike the look text of
  // a creature definition.
  EXPECT_EQ(copy->talkText.Get(), nullptr);
  EXPECT_EQ(copy->talkFlags, kTalkHideName);
  EXPECT_EQ(copy->anchorDistance, 4);

  // Applying an NPC definition binds the whole creature, so it also needs the creature's own
  // definition. Definition 20 is not in the list, and the command fails.
  Creature(3)->defId = 20;
  EXPECT_TRUE(Has(Play("CreateNPCDef 2 -COPY 2 -APPLY\n", 0),
                  "SCRIPT ERROR (CreateNPCDef -APPLY): Could not get definition 20"));
}

TEST_F(DefinitionCommandsTest, DeletedDefinitionsLeaveNoCreatureOnThem) {
  EXPECT_EQ(Play("DeleteCreatureDef 12\nDeleteNPCDef 2\n"), Lines{});
  EXPECT_EQ(Def(kRat), nullptr);
  EXPECT_EQ(game.npcDefs->Get(kGuard), nullptr);
  // Kept while something points to them, freed with the game.
  EXPECT_EQ(game.retiredCreatureDefs.size(), 1u);
  EXPECT_EQ(game.retiredNPCDefs.size(), 1u);
  // Creature 1 still points to the deleted definition, so the object has to be held by the game
  // and not freed with its list entry.
  EXPECT_EQ(Creature(1)->def, game.retiredCreatureDefs[0].get());
}

TEST_F(DefinitionCommandsTest, SwapCreatureID) {
  using Stacks = std::vector<std::pair<int, int>>;
  using T = DefinitionGame;
  // The third column is the script's result, and an empty setUp means the standard map. In the
  // last row the command fails after the list has changed: the result is 0, yet the creature is
  // already in slot 5 with ID 5.
  const struct {
    const char* line;
    int result;
    Lines messages;
    std::function<void(T&)> setUp, check;
  } cases[] = {
      {"SwapCreatureID 3 3",
       1,
       {},
       nullptr,
       [](T& t) {
         EXPECT_EQ(t.Creature(3)->id, 3);
         EXPECT_EQ(t.Stack(5, 3), (Stacks{{kObjectCreature, 3}}));
       }},
      {"SwapCreatureID 1 6",
       1,
       {},
       nullptr,
       [](T& t) {
         // A move to an empty slot clears the old one, and the creature's ID and its map node must
         // take the new number together.
         EXPECT_EQ(t.Creature(1), nullptr);
         ASSERT_NE(t.Creature(6), nullptr);
         EXPECT_EQ(t.Creature(6)->id, 6);
         EXPECT_EQ(t.Stack(3, 3), (Stacks{{kObjectCreature, 6}}));
       }},
      // The item over creature 2 keeps its own node.
      {"SwapCreatureID 2 1",
       1,
       {},
       nullptr,
       [](T& t) {
         // Creature 1 is now the one that stood at (4, 3). Creatures do not change cells; only the
         // numbers on their nodes do.
         EXPECT_EQ(t.Creature(1)->x, 4);
         EXPECT_EQ(t.Stack(4, 3), (Stacks{{kObjectItem, 1}, {kObjectCreature, 1}}));
         EXPECT_EQ(t.Stack(3, 3), (Stacks{{kObjectCreature, 2}}));
       }},
      // Two creatures on one cell.
      {"SwapCreatureID 1 3",
       1,
       {},
       [](T& t) {
         // Creature 3 is taken from (5, 3) and put on the cell of creature 1. Its node is added
         // last and lies on top, so the stack reads 3, 1 before the swap.
         int depth = 0;
         t.game.qmap->RemoveObjectAt(&depth, 5, 3, kObjectCreature, 3, true);
         t.Creature(3)->x = 3;
         t.game.qmap->AddObject(3, 3, kObjectCreature, 3);
       },
       [](T& t) {
         // The stack now reads 1, 3: the nodes keep their order and trade numbers. Each must be
         // renumbered just once, since a plain pass from 1 to 3 and then from 3 to 1 would turn
         // both into 1.
         EXPECT_EQ(t.Stack(3, 3), (Stacks{{kObjectCreature, 1}, {kObjectCreature, 3}}));
         EXPECT_EQ(t.Creature(1)->npcId, kGuard);
         EXPECT_EQ(t.Creature(3)->npcId, 0);
       }},
      // Nothing moves: creature 1 would leave the list with nothing owning it.
      {"SwapCreatureID 1 9",
       0,
       {"ERROR (CVPList::Get): Position out of range: 8",
        "SCRIPT ERROR (SwapCreatureID): Could not set creature 1 to 9"},
       nullptr,
       [](T& t) {
         // ID 9 is position 8 counted from 0, beyond the six slots, so the creature must keep both
         // its number and its node.
         EXPECT_EQ(t.Creature(1)->id, 1);
         EXPECT_EQ(t.Stack(3, 3), (Stacks{{kObjectCreature, 1}}));
       }},
      // Switched off, it has no node to renumber.
      {"SwapCreatureID 4 5",
       0,
       {"SCRIPT ERROR (SwapCreatureID): Could not change position of creature 1"},
       nullptr,
       [](T& t) { EXPECT_EQ(t.Creature(5)->id, 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    T t;
    // Most rows have no setUp, and calling an empty std::function would throw.
    if (c.setUp) c.setUp(t);
    const Lines printed = t.Play(std::string(c.line) + "\n", c.result);
    for (const std::string& message : c.messages) EXPECT_TRUE(Has(printed, message)) << message;
    c.check(t);
  }
}

}  // namespace
