// The script commands that test and change the placed creatures, run as scripts on a small map.
#include <gtest/gtest.h>

#include "MapCommandsGame.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/QMap.h"
#include "world/Game.h"

namespace {

using namespace cmdtest;

// Runs short scripts against the creatures of a small map and checks what they print, where they
// jump and what they leave in the creature objects. Run takes a script body, with 0 for a script
// that must fail, Jumps tells whether a condition reached its tag, and Failed builds the three
// lines printed when the first script line fails. Steps within a test share one game, so the
// script cell, the script creature and edited creatures carry over to later steps. Several rows
// pass numbers too large for a byte and pin what is left of them.
Lines Failed(const std::string& error) {
  return {error, "SCRIPT ERROR: Line 0", "ERROR (RunScript): Could not run script"};
}

class CreatureCommandsTest : public MapCommandsGame {};

// The speaker's NPC definition names script 60, and that script removes creature 0, which is the
// speaker itself. The jump to tag 10 must then be taken, so "still here" is not printed, and the
// edit at tag 11 must fail instead of reaching the removed object.
TEST_F(CreatureCommandsTest, ASpeakerRemovedByItsConversationIsGoneForTheRest) {
  auto* npc = new CNPCDef;
  npc->id = 1;
  npc->convScript = 60;
  ASSERT_EQ(game.npcDefs->Set(1, npc), 1);
  CCreatureObj* speaker = Creature(2);
  speaker->npcId = 1;
  speaker->npc = npc;
  dir.Write("DATA1/script60.dat",
            "SCRIPT: 9\n1 RemoveMapObj Creature 0\n2 CheckCreatureEx 0 GONE N10\n"
            "3 Message \"still here\"\n4 BREAK\n10 Message \"gone\"\n11 SetCreature 0 -MET\nEND\n");
  testsupport::PrintCapture talk;
  EXPECT_EQ(game.DoTalk(speaker), 0);
  EXPECT_EQ(talk.Lines(),
            (Lines{"gone", "SCRIPT ERROR (SetCreature): Could not get creature 0",
                   "SCRIPT ERROR: Line 5", "ERROR (RunScript): Could not run script"}));
  EXPECT_EQ(Creature(2), nullptr);
  // The game must not keep a pointer to the removed creature once the talk has ended.
  EXPECT_EQ(game.scriptCreature, nullptr);
}

TEST_F(CreatureCommandsTest, TestingCreatures) {
  // The last argument false hides the creature but leaves it in its slot, so the GONE test on slot
  // 2 must not jump, while the one on the empty slot 3 must.
  game.RemoveMapObject(kObjectCreature, 2, false);  // hidden, still there
  Creature(4)->aiState = aistate::ATTACK;           // the guard, def 12, fights
  CCreatureObj* figure = PutCreature(6, kFigure, 0, 0);
  figure->stateFlags |= kStateMet;
  // TARGET in the rows below takes the creature at this script cell. Creature 0 is something else,
  // the script creature, and none is set in this test.
  game.scriptX = 7;
  game.scriptY = 5;
  // The flag tells whether the condition sends the script to tag 10. With several conditions one
  // match is enough: for PEACEFUL DEFID 12, creature 4 passes by its definition and creature 1 by
  // neither. TYPE 263 is cut to a byte, 263 - 256 = 7, and matches like TYPE 7. The range 3-3
  // covers an empty slot, which satisfies !ENEMY unless SKIPGONE passes over it.
  const struct {
    const char* command;
    bool jumps;
  } cases[] = {
      {"CheckCreature GONE 2 10", false},
      {"CheckCreature !GONE 2 10", true},
      {"CheckCreature GONE 3 10", true},
      {"CheckCreature PEACEFUL 2 10", true},
      {"CheckCreature PEACEFUL 1 10", false},
      {"CheckCreature !RETREAT 1 10", true},
      // No target creature: only GONE holds.
      {"CheckCreatureEx 0 GONE N10", true},
      {"CheckCreatureEx 0 PEACEFUL ENEMY RETREAT FEARLESS MET PC N10", false},
      {"CheckCreatureEx 0 !PEACEFUL N10", true},
      // The conditions are alternatives.
      {"CheckCreatureEx 2 PEACEFUL DEFID 12 N10", true},
      {"CheckCreatureEx 4 PEACEFUL DEFID 12 N10", true},
      {"CheckCreatureEx 1 PEACEFUL DEFID 12 N10", false},
      {"CheckCreatureEx TARGET FEARLESS N10", true},
      {"CheckCreatureEx TARGET TYPE 7 N10", true},
      {"CheckCreatureEx TARGET TYPE 263 N10", true},  // 263 as a byte
      {"CheckCreatureEx 4 TYPE 4 N10", false},
      {"CheckCreatureEx 1 ENEMY N10", true},
      {"CheckCreatureEx 6 PC N10", true},
      {"CheckCreatureEx 6 MET N10", true},
      {"CheckCreatureEx 1 !MET N10", true},
      // The first present friendly creature, past the gaps when asked.
      {"CheckCreatures 1-10 SKIPGONE !ENEMY N10", true},
      {"CheckCreatures 1 SKIPGONE !ENEMY N10", false},
      {"CheckCreatures 3-3 SKIPGONE !ENEMY N10", false},
      {"CheckCreatures 3-3 !ENEMY N10", true},
      {"CheckCreatures 1-4 ATTACKINGPC N10", true},
      {"CheckCreatures 2-3 SKIPGONE ENEMY RETREAT N10", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Jumps(c.command), c.jumps) << c.command;

  // Both rows with a bad tag use a condition that holds, creature 1 being an enemy and slot 3
  // being empty, so they cover the tag of a jump that is really taken. The name after "!" is
  // reported without the mark.
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 CheckCreatureEx 1 PEACEFUL DEFID N10\n",
       "SCRIPT ERROR (CheckCreatureEx TYPE): Argument underrun"},
      {"1 CheckCreatureEx 1 TYPE N10\n", "SCRIPT ERROR (CheckCreatureEx TYPE): Argument underrun"},
      {"1 CheckCreatureEx 1 TALL N10\n", "SCRIPT ERROR (CheckCreatureEx): Invalid condition: TALL"},
      {"1 CheckCreatureEx 1 ENEMY N11\n", "SCRIPT ERROR (CheckCreatureEx): Invalid tag N11"},
      {"1 CheckCreatures 1-2 !TALL N10\n",
       "SCRIPT ERROR (CheckCreatures): Invalid condition: TALL"},
      {"1 CheckCreature TALL 1 10\n", "SCRIPT ERROR (CheckCreature): Invalid type \"TALL\""},
      {"1 CheckCreature GONE 3 11\n", "SCRIPT ERROR (CheckCreature): Invalid tag 11"},
      {"1 CheckCreature GONE 3\n", "SCRIPT ERROR (CheckCreature): Argument underrun"},
  };
  for (const auto& c : errors) EXPECT_EQ(Run(c.body, 0), Failed(c.error)) << c.body;
}

TEST_F(CreatureCommandsTest, EditingOneCreature) {
  CCreatureObj& rat = *Creature(1);
  // A plus sign adds, MIN raises to a lower bound, and a bare number replaces. The result is
  // stored in a byte: 10 + 250 = 260 leaves 4, and MIN260 also ends at 4. MIN5 leaves 10 alone but
  // lifts 3 to 5.
  const struct {
    const char* options;
    uint8_t delayBefore, delayAfter;
  } delays[] = {
      {"-DELAY +250", 10, 4}, {"-DELAY MIN5", 10, 10}, {"-DELAY MIN5", 3, 5},
      {"-DELAY 7", 3, 7},     {"-DELAY MIN260", 3, 4},
  };
  for (const auto& c : delays) {
    rat.delay = c.delayBefore;
    EXPECT_EQ(Run(std::string("1 SetCreature 1 ") + c.options + "\n"), Lines{});
    EXPECT_EQ(rat.delay, c.delayAfter) << c.options;
  }
  // A creature that joins the enemies counts among a running zoom battle's.
  rat.attackTargets = kAttacksPCEnemies;
  // The rat starts on the side that attacks the party's enemies, so the first pass makes it change
  // sides and the count goes from 3 to 4. A count of 0 must stay 0.
  for (int16_t enemies : {3, 0}) {
    game.zoomProvoked = enemies;
    EXPECT_EQ(Run("1 SetCreature 1 -TARGET SETENEMY\n"), Lines{});
    EXPECT_EQ(game.zoomProvoked, enemies ? enemies + 1 : 0);
  }
  EXPECT_EQ(rat.attackTargets, kAttacksPCs);
  // One command may carry several options, and all of them take effect. Group 259 is stored as a
  // byte, 259 - 256 = 3.
  EXPECT_EQ(Run("1 SetCreature 1 -TARGET SETALLY -BEHAVIOR MERCHANT -GROUP 259 -TGROUP 4 -MET\n"),
            Lines{});
  EXPECT_EQ(rat.attackTargets, kAttacksPCEnemies);
  EXPECT_EQ(rat.aiState, aistate::MERCHANT);
  EXPECT_EQ(rat.groupId, 3);
  EXPECT_EQ(rat.targetGroup, 4);
  EXPECT_TRUE(rat.stateFlags & kStateMet);
  // Hit points stay within their 16 bits.
  rat.hp = 10000;
  // 10000 + 30000 = 40000 is held at 32767 instead of wrapping to a negative number.
  EXPECT_EQ(Run("1 SetCreature 1 -HP +30000\n"), Lines{});
  EXPECT_EQ(rat.hp, 32767);
  // The plus sign marks a relative change, so a loss is written "+-": 32767 - 70000 = -37233, held
  // at -32768.
  EXPECT_EQ(Run("1 SetCreature 1 -HP +-70000\n"), Lines{});
  EXPECT_EQ(rat.hp, -32768);
  // Without a sign the number replaces the hit points.
  EXPECT_EQ(Run("1 SetCreature 1 -HP 12\n"), Lines{});
  EXPECT_EQ(rat.hp, 12);
  // Creature 0 is the target creature.
  game.scriptCreature = Creature(2);
  EXPECT_EQ(Run("1 SetCreature 0 -BEHAVIOR WANDER\n"), Lines{});
  EXPECT_EQ(Creature(2)->aiState, aistate::WANDER);

  // The first error row needs creature 0 to mean nobody. In the second, 65539 is cut to 16 bits,
  // 65539 - 65536 = 3, so the message names the empty slot 3.
  game.scriptCreature = nullptr;
  const struct {
    const char* body;
    const char* error;
  } errors[] = {
      {"1 SetCreature 0 -MET\n", "SCRIPT ERROR (SetCreature): Could not get creature 0"},
      {"1 SetCreature 65539 -MET\n", "SCRIPT ERROR (SetCreature): Could not get creature 3"},
      {"1 SetCreature 1 -BEHAVIOR 8\n", "SCRIPT ERROR (SetCreature -BEHAVIOR): Invalid value: 8"},
      {"1 SetCreature 1 -TARGET ALL\n", "SCRIPT ERROR (SetCreature -TARGET): Invalid value: ALL"},
      {"1 SetCreature 1 -DELAY\n", "SCRIPT ERROR (SetCreature -DELAY): Argument underrun"},
      {"1 SetCreature 1 -TGROUP\n", "SCRIPT ERROR (SetCreature -TGROUP): Argument underrun"},
      {"1 SetCreature 1 -SPEED 2\n", "SCRIPT ERROR (SetCreature): Invalid option: -SPEED"},
      {"1 SetCreature 1\n", "SCRIPT ERROR (SetCreature): Argument underrun"},
  };
  for (const auto& c : errors) EXPECT_EQ(Run(c.body, 0), Failed(c.error)) << c.body;
}

TEST_F(CreatureCommandsTest, AngeringCreatures) {
  CCreatureObj& far = *Creature(44);
  // The ID is cut to a byte: 300 - 256 = 44, the creature under test. Its peaceful flag is still
  // expected to be set after it has been angered.
  EXPECT_EQ(Run("1 Anger ID 300\n"), Lines{});
  EXPECT_TRUE(far.stateFlags & kStatePeaceful);
  EXPECT_EQ(far.aiState, aistate::ATTACK);
  EXPECT_TRUE(far.attackTargets & kAttacksPCs);
  // A cornered creature becomes enraged instead of attacking. The flags are zeroed first to show
  // that the peaceful flag stays clear as well.
  far.aiState = aistate::CORNERED;
  far.stateFlags = 0;
  EXPECT_EQ(Run("1 Anger ID 44\n"), Lines{});
  EXPECT_EQ(far.aiState, aistate::ENRAGED);
  EXPECT_EQ(far.stateFlags & kStatePeaceful, 0);
  EXPECT_EQ(Run("1 Anger ID 3\n"), Lines{});  // an empty slot

  // Without a group number the guard responds and the villager stays put. This has to be checked
  // before the villager joins group 6, because the next command angers that group.
  EXPECT_EQ(Run("1 Anger DEFENDERS\n"), Lines{});
  EXPECT_EQ(Creature(4)->aiState, aistate::ATTACK);
  EXPECT_EQ(Creature(2)->aiState, aistate::STATIC);
  Creature(2)->groupId = 6;
  EXPECT_EQ(Run("1 Anger DEFENDERS 6\n"), Lines{});
  EXPECT_EQ(Creature(2)->aiState, aistate::ATTACK);

  // Both the bare command and CURRENT work on the script creature. A retreating creature goes on
  // retreating, yet the party is now among its targets.
  game.scriptCreature = Creature(1);
  Creature(1)->aiState = aistate::RETREAT;
  EXPECT_EQ(Run("1 Anger\n2 Anger CURRENT\n"), Lines{});
  EXPECT_EQ(Creature(1)->aiState, aistate::RETREAT);
  EXPECT_TRUE(Creature(1)->attackTargets & kAttacksPCs);
  game.scriptCreature = nullptr;
  EXPECT_EQ(Run("1 Anger\n", 0), Failed("SCRIPT ERROR (Anger): Current creature undefined"));
  // 256 is cut to 0, which is no valid creature ID, so it gives the same message as a missing
  // number.
  EXPECT_EQ(Run("1 Anger ID 256\n", 0), Failed("SCRIPT ERROR (Anger): Invalid ID"));
  EXPECT_EQ(Run("1 Anger ID\n", 0), Failed("SCRIPT ERROR (Anger): Invalid ID"));
  EXPECT_EQ(Run("1 Anger ALL\n", 0), Failed("SCRIPT ERROR (Anger): Invalid type \"ALL\""));
}

class MapCreaturesTest : public CreatureCommandsTest {
 protected:
  // A rat at the cell whose home is elsewhere.
  CCreatureObj* Stray(int slot, int x, int y, int homeX, int homeY) {
    CCreatureObj* rat = PutCreature(slot, kRat, x, y);
    // RESETPOS sends a creature to its anchor, so an anchor away from the cell is what makes it a
    // stray.
    rat->anchorX = int16_t(homeX);
    rat->anchorY = int16_t(homeY);
    return rat;
  }
  // The slot must hold a creature, as the pointer is used without a check.
  std::pair<int, int> At(int slot) const { return {Creature(slot)->x, Creature(slot)->y}; }
};

TEST_F(MapCreaturesTest, CreaturesGoHomeWithinTheArea) {
  // The flags tell which of creatures 5, 6 and 7, at (4, 1), (4, 6) and (8, 7), go home. A lone
  // "4" takes column 4 over all rows, "4 6" narrows that to creature 6, and four numbers give two
  // corners. TARGET starts at the script cell (2, 5) and, with no end given, still reaches
  // creature 7.
  const struct {
    const char* area;
    bool first, second, third;
  } cases[] = {
      {"4", true, true, false}, {"4 6", false, true, false},    {"TARGET", false, true, true},
      {"", true, true, true},   {"4 0 5 6", true, true, false}, {"TARGET 9 7", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    // Each row needs the strays back at their starting cells. The last argument true empties the
    // slot, unlike the hiding used elsewhere, and on the first pass there is nothing to remove.
    for (int slot : {5, 6, 7})
      if (Creature(slot)) game.RemoveMapObject(kObjectCreature, uint16_t(slot), true);
    Stray(5, 4, 1, 0, 1);
    Stray(6, 4, 6, 0, 7);
    Stray(7, 8, 7, 9, 6);
    game.scriptX = 2;
    game.scriptY = 5;
    EXPECT_EQ(Run(std::string("1 SetMapCreatures RESETPOS ") + c.area + "\n"), Lines{});
    EXPECT_EQ(At(5), c.first ? std::make_pair(0, 1) : std::make_pair(4, 1));
    EXPECT_EQ(At(6), c.second ? std::make_pair(0, 7) : std::make_pair(4, 6));
    EXPECT_EQ(At(7), c.third ? std::make_pair(9, 6) : std::make_pair(8, 7));
    // The map's node has to travel with the coordinates: the old cell is left empty and the home
    // holds exactly one node.
    if (c.second) {
      EXPECT_TRUE(Stack(4, 6).empty());
      EXPECT_EQ(Stack(0, 7), std::vector<Node>{Node(kObjectCreature, 6)});
    }
    EXPECT_EQ(game.redrawPending, 1);
  }
  // A home under another creature keeps the creature where it is.
  Stray(8, 3, 3, 5, 3);
  // The home at (5, 3) is taken by the villager, creature 2.
  EXPECT_EQ(Run("1 SetMapCreatures RESETPOS 3 3\n"), Lines{});
  EXPECT_EQ(At(8), std::make_pair(3, 3));
  // The rectangle covers rows 0 to 3 over the full width. The guard is outside it and keeps its
  // state.
  EXPECT_EQ(Run("1 SetMapCreatures BEHAVIOR-WANDER 0 0 9 3\n"), Lines{});
  EXPECT_EQ(Creature(8)->aiState, aistate::WANDER);
  EXPECT_EQ(Creature(1)->aiState, aistate::WANDER);
  EXPECT_EQ(Creature(4)->aiState, aistate::STATIC);
}

TEST_F(MapCreaturesTest, ShiftingCarriesACreatureAlongTheRow) {
  // Row 3 holds the villager at (5, 3): a rat from (1, 3) runs into it.
  PutCreature(5, kRat, 1, 3);
  // The arguments are the step (1, 0) and the corners (0, 3) and (9, 3). Cells are visited from
  // left to right, so a moved creature is met again in the next cell: the rat goes 1, 2, 3, 4 and
  // is blocked by the villager at 5, which is then carried from 5 to the edge at 9.
  EXPECT_EQ(Run("1 SetMapCreatures SHIFTPOS 1 0 0 3 9 3\n"), Lines{});
  EXPECT_EQ(At(5), std::make_pair(4, 3));
  EXPECT_EQ(At(2), std::make_pair(9, 3));  // the villager to the edge
  EXPECT_EQ(Stack(9, 3), std::vector<Node>{Node(kObjectCreature, 2)});
  EXPECT_EQ(Stack(4, 3), std::vector<Node>{Node(kObjectCreature, 5)});
  EXPECT_TRUE(Stack(5, 3).empty());
  // The rectangle's last row stops the carrying there.
  EXPECT_EQ(Run("1 SetMapCreatures SHIFTPOS 0 1 4 3 4 5\n"), Lines{});
  // Rows 3, 4 and 5 each push the rat down by one, so it ends in row 6, just outside the
  // rectangle.
  EXPECT_EQ(At(5), std::make_pair(4, 6));
}

TEST_F(MapCreaturesTest, TheAreaIsCheckedBeforeAnythingMoves) {
  PutCreature(5, kRat, 1, 3);
  const struct {
    const char* args;
    const char* error;
  } cases[] = {
      {"RESETPOS 10", "SCRIPT ERROR (SetMapCreatures): Start X 10 out of range (width 10)"},
      {"RESETPOS -1", "SCRIPT ERROR (SetMapCreatures): Start X -1 out of range (width 10)"},
      {"RESETPOS 1 8", "SCRIPT ERROR (SetMapCreatures): Start Y 8 out of range (height 8)"},
      {"SHIFTPOS 1 0 1 3 10", "SCRIPT ERROR (SetMapCreatures): End X 10 out of range (width 10)"},
      {"SHIFTPOS 1 0 1 3 2 9", "SCRIPT ERROR (SetMapCreatures): End Y 9 out of range (height 8)"},
      {"SHIFTPOS 1 0 2 3 1 3", "SCRIPT ERROR (SetMapCreatures): End X 1 less than start X 2"},
      {"SHIFTPOS 1 0 1 3 TARGET", "SCRIPT ERROR (SetMapCreatures): End Y 0 less than start Y 3"},
      {"SHIFTPOS", "SCRIPT ERROR (SetMapCreatures): Argument underrun"},
      {"SHIFTPOS 1", "SCRIPT ERROR (SetMapCreatures): Argument underrun"},
      {"RESET", "SCRIPT ERROR (SetMapCreatures): Invalid option: RESET"},
  };
  // TARGET as the end corner is this cell, (4, 0). With the start at (1, 3) its column is
  // acceptable, but row 0 lies above row 3, which gives the "less than start" error.
  game.scriptX = 4;
  game.scriptY = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("1 SetMapCreatures ") + c.args + "\n", 0), Failed(c.error)) << c.args;
    // The rat stands at (1, 3), the start corner of several SHIFTPOS rows, so a move made before
    // the check would show here.
    EXPECT_EQ(At(5), std::make_pair(1, 3));
  }
}

}  // namespace
