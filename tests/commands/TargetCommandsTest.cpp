// SelectTarget, SelectTargetEx, RangeFX, SetAttackTargetCreature, DamageSelectedTarget,
// DoEffectSelectedTarget, SelectCreateAlly, CreateAlly and Effect, run as script lines with the
// player's keys typed.
#include <gtest/gtest.h>

#include <string>

#include "TargetGame.h"
#include "data/maps/MapObjects.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "script/ScriptEngine.h"

namespace {

using namespace worldtest;
using cmdtest::kBindTurns;
using cmdtest::kSleepSave;
using cmdtest::Lines;

// What a failing command leaves: its own message, then the number of the script line, which is 0
// for the first line whatever its tag.
Lines Error(const std::string& message, int line = 0) {
  return {message, "SCRIPT ERROR: Line " + std::to_string(line)};
}

// The lines after a command: tags 7 and 9 say that they were reached, 7 with the result state
// the jump left, each ending the script.
const std::string kTags =
    "2 BREAK\n7 CheckState ABORT 8\n6 Message \"at 7\"\n5 BREAK\n8 Message \"at 7, ABORT\"\n4 "
    "BREAK\n"
    "9 Message \"at 9\"\n";

// Adds nothing of its own. GoogleTest builds a new object for each test, so changes made to the
// game last through the rows of one table but not into the next test.
class TargetCommandsTest : public ::testing::Test, public cmdtest::TargetGame {};

// Where the party stands, facing north: on the start cell overhead, in first person, overhead
// on a zoom map, or in first person on the north edge, its borders leading nowhere or wrapping.
enum Where { kOverhead, kFirstPerson, kZoomMap, kNorthEdge, kWrappingEdge };

// Each row gives the keys typed and expects both the printed lines and the target position. The
// start cell is 10, 10, so west gives 9, 10 and the square ahead, to the north, 10, 9. A cancelled
// direction prompt sets the target to 0, 0, while a cancelled ranged choice leaves it alone and
// jumps with ABORT.
TEST_F(TargetCommandsTest, SelectingTheTargetPosition) {
  const struct {
    const char* what;
    Where where;
    // The command without its tag 1 and last line break, which the loop adds. It may bring further
    // script lines, as the row that goes on to SetAttackTargetCreature does.
    std::string line;
    const char* keys;
    Lines lines;
    std::string target;  // from 5,5
  } cases[] = {
      {"a cancelled direction", kOverhead, "SelectTarget 0", "key ESCAPE\n", {"-NOTHING!"}, "0,0"},
      {"a direction", kOverhead, "SelectTarget 7", "key LEFT\n", {"-WEST"}, "9,10"},
      {"a range in first person", kFirstPerson, "SelectTarget 7 3", "",
       Error("SCRIPT ERROR (SelectTarget): Range unsupported for FP"), "5,5"},
      {"the square ahead", kFirstPerson, "SelectTarget 7", "", {}, "10,9"},
      {"refused on a zoom map",
       kZoomMap,
       "SelectTarget 5 0 NOZOOM 9",
       "",
       {"-NOT HERE!", "at 9"},
       "5,5"},
      {"a cancelled ranged choice",
       kOverhead,
       "SelectTarget 7 3",
       "key ESCAPE\n",
       {"-", "DIST: 0", "CMD: at 7, ABORT"},
       "5,5"},
      {"a ranged choice",
       kOverhead,
       "SelectTarget 7 3",
       "key UP\nkey UP\nkey RETURN\n",
       {"-", "DIST: 0", "CMD: NORTH", "DIST: 1", "CMD: NORTH", "DIST: 2", "CMD:"},
       "10,8"},
      {"another arrow",
       kFirstPerson,
       "SelectTargetEx -FPMODE 1 -TAG 7",
       "key LEFT\n",
       {"-NOTHING!", "at 7, ABORT"},
       "5,5"},
      {"the party's cell",
       kFirstPerson,
       "SelectTargetEx -FPMODE 1 -TAG 7",
       "key SPACE\n",
       {"-HERE"},
       "10,10"},
      // The square ahead is taken as it lies, and what acts on it refuses it as it refuses any
      // position off the map.
      {"ahead off the map",
       kNorthEdge,
       "SelectTargetEx -FPMODE 1 -TAG 7\n3 SetAttackTargetCreature 9",
       "key UP\n",
       {"-AHEAD--MISS", "at 9"},
       "10,-1"},
      {"ahead beyond a wrapping border",
       kWrappingEdge,
       "SelectTargetEx -FPMODE 1 -TAG 7",
       "key UP\n",
       {"-AHEAD"},
       "10,-1"},
      {"-NOZOOM reads nothing after it",
       kZoomMap,
       "SelectTargetEx -NOZOOM 7 -RANGE",
       "",
       {"-NOT HERE!", "at 7"},
       "5,5"},
      {"-RANGE without its value", kOverhead, "SelectTargetEx -NOZOOM 7 -RANGE", "",
       Error("SCRIPT ERROR (SelectTargetEx -RANGE): Argument underrun"), "5,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool edge = c.where == kNorthEdge || c.where == kWrappingEdge;
    // The || binds before the ?:, so both edge places are in first person too, and the zoom map is
    // seen overhead.
    game.displayMode = c.where == kFirstPerson || edge ? kDisplayFirstPerson : 1;
    game.zoomAttack = c.where == kZoomMap;
    // Nothing in the loop takes the wrapping back, so the row on the plain north edge has to come
    // before the one that wraps.
    if (c.where == kWrappingEdge) WrapBorders();
    // On the edge rows y is 0, which makes the square ahead -1.
    StandAt(kStart, edge ? 0 : kStart);
    // A position that no row chooses, so finding 5,5 afterwards means the command left the target
    // alone.
    SetTarget(5, 5);
    // The expected result is read from the lines: an error row holds one message and then the line
    // report, so the second entry decides between 0 and 1. The size is tested first because some
    // rows print nothing or one line.
    EXPECT_EQ(
        ExecWithKeys("1 " + c.line + "\n" + kTags, c.keys,
                     c.lines.size() > 1 && c.lines[1].starts_with("SCRIPT ERROR: Line") ? 0 : 1),
        c.lines);
    EXPECT_EQ(Target(), c.target);
    PrintNewLine();  // a prompt's line is left open
  }
}

// Tag 0 finishes the script, which its caller finds given up.
TEST_F(TargetCommandsTest, ACancelledChoiceWithTagZeroFinishesWithAbort) {
  SetTarget(5, 5);
  EXPECT_EQ(ExecWithKeys("1 SelectTarget 0\n2 Message \"next\"\n", "key ESCAPE\n"),
            Lines{"-NOTHING!"});
  // The state is how the caller can tell this ending from an ordinary one.
  EXPECT_EQ(game.scriptResult, sstate::ABORT);
  EXPECT_EQ(Target(), "0,0");
}

// All rows act on the same rat, one cell north of the start, or on the empty cell east of it. An
// amount must be written as dice: "12" is refused, while 0d0+12 rolls nothing and gives exactly
// 12. With 20 hit points that leaves 8, printed as 40%.
TEST_F(TargetCommandsTest, ActingOnTheCreatureAtTheTarget) {
  CCreatureObj* rat = Creature(1, kRat, kStart, kStart - 1);
  const struct {
    const char* what;
    // Decides how much a hit tells: 1 gives the bare hit, 2 adds the percentage and the name, 3
    // moves the percentage to a damage line of its own.
    uint8_t verbosity;
    int x, y;  // the target position
    std::string line;
    Lines lines;
    int16_t hp;
    // Both are what the effect leaves on the rat. The options work in the order written: -CMTL 5
    // before -CASTERMOD gives a save modifier of 14, after it 18, and -SAVEMOD 3 after -CASTERMOD
    // replaces the caster's modifier. For the legs, 15 and 6 make 21, and half of that, rounded
    // down, is the 10 added to kBindTurns.
    uint8_t sleepSave, legs;
  } cases[] = {
      {"one number", 2, kStart, kStart - 1, "1 DamageSelectedTarget 12\n",
       Error("SCRIPT ERROR (DamageSelectedTarget): Invalid amount argument \"12\""), kCreatureHP, 0,
       0},
      {"a hit at verbosity 2",
       2,
       kStart,
       kStart - 1,
       "1 DamageSelectedTarget 0d0+12\n",
       {"--HIT!!! (40% Rat)"},
       8,
       0,
       0},
      {"a hit at verbosity 3",
       3,
       kStart,
       kStart - 1,
       "1 DamageSelectedTarget 0d0+12\n",
       {"--HIT!!! (Rat)", "Damage: 12 (HP:40%)"},
       8,
       0,
       0},
      {"a hit at verbosity 1",
       1,
       kStart,
       kStart - 1,
       "1 DamageSelectedTarget 0d0+12\n",
       {"--HIT!!!"},
       8,
       0,
       0},
      {"an empty cell",
       2,
       kStart + 1,
       kStart,
       "1 DamageSelectedTarget 0d0+12\n",
       {"--MISS"},
       kCreatureHP,
       0,
       0},
      {"an undefined effect on a creature still alive",
       2,
       kStart,
       kStart - 1,
       "1 DamageSelectedTarget 1d1 -EFFECT 6\n",
       {"--HIT!!! (95% Rat)", "SCRIPT ERROR (DamageSelectedTarget): Effect 6 failed",
        "SCRIPT ERROR: Line 0"},
       19,
       0,
       0},
      {"the level held to the cap",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 2 -QUIET -CMTL 5 -CASTERMOD\n",
       {},
       kCreatureHP,
       kSleepSave + 14,
       0},
      {"the cap after the caster's modifiers",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 2 -QUIET -CASTERMOD -CMTL 5\n",
       {},
       kCreatureHP,
       kSleepSave + 18,
       0},
      {"a save modifier of its own",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 2 -QUIET -CASTERMOD -SAVEMOD 3\n",
       {},
       kCreatureHP,
       kSleepSave + 3,
       0},
      {"without modifiers",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 2\n",
       {"--HIT!!!"},
       kCreatureHP,
       kSleepSave,
       0},
      // 3 x 5 for the capped level, 3 x 2 for the four levels beyond it, over 2.
      {"the duration modifier",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 4 -QUIET -CMTL 5 -CASTERMOD\n",
       {"Rat movement immobilized!"},
       kCreatureHP,
       0,
       kBindTurns + 10},
      {"an empty cell, quietly",
       2,
       kStart + 1,
       kStart,
       "1 DoEffectSelectedTarget 2 -QUIET\n",
       {},
       kCreatureHP,
       0,
       0},
      {"an undefined effect",
       2,
       kStart,
       kStart - 1,
       "1 DoEffectSelectedTarget 6\n",
       {"--HIT!!!", "SCRIPT ERROR (DoEffectSelectedTarget): Effect 6 failed",
        "SCRIPT ERROR: Line 0"},
       kCreatureHP,
       0,
       0},
      {"-CMTL without its value", 2, kStart, kStart - 1, "1 DoEffectSelectedTarget 2 -CMTL\n",
       Error("SCRIPT ERROR (DoEffectSelectedTarget -CMTL): Argument underrun"), kCreatureHP, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rat lives through the whole table, so its hit points, effects and state are put back
    // before each row. Otherwise the sleep save of one row would still be there in a later row
    // that expects 0.
    rat->hp = kCreatureHP;
    rat->asleep = rat->sleepSaveTarget = rat->legsParalysed = 0;
    rat->aiState = aistate::HOSTILE;
    game.VERBOSITY = c.verbosity;
    SetTarget(c.x, c.y);
    // Looks at the last line rather than the second, because an error can come after a hit has
    // been printed. The size test also keeps back() from being called on an empty list.
    const bool failed = c.lines.size() > 1 && c.lines.back().starts_with("SCRIPT ERROR: Line");
    EXPECT_EQ(Exec(c.line, failed ? 0 : 1), c.lines);
    // Damage done before a failure stays: the row with undefined effect 6 ends in an error, but
    // the rat has lost its 1 point and stands at 19.
    EXPECT_EQ(rat->hp, c.hp);
    EXPECT_EQ(rat->sleepSaveTarget, c.sleepSave);
    EXPECT_EQ(rat->legsParalysed, c.legs);
  }
  EXPECT_EQ(game.missSound, 4);
  EXPECT_EQ(game.hitSound, 5);
}

// Hit points are 16-bit: a blow beyond them kills rather than wrapping round.
TEST_F(TargetCommandsTest, AHugeBlowKills) {
  Creature(1, kRat, kStart, kStart - 1);
  SetTarget(kStart, kStart - 1);
  // 40000 is above 32767, the most a signed 16-bit number holds. Wrapped round it would be -25536,
  // and taking that away would give the rat hit points.
  const Lines lines = Exec("1 DamageSelectedTarget 0d0+40000\n");
  ASSERT_FALSE(lines.empty());
  // Only the first line is compared, which leaves open what a death prints after it.
  EXPECT_EQ(lines[0], "--HIT!!! (0% Rat)");
  // Creature 1 was in slot 0, as GetAt counts from 0. The rat's pointer was not kept above, since
  // the creature is gone by now.
  EXPECT_EQ(game.creatures->GetAt(0), nullptr);
  EXPECT_EQ(game.GetCreatureAt(kStart, kStart - 1, false), nullptr);
}

TEST_F(TargetCommandsTest, TheTargetCreature) {
  CCreatureObj* rat = Creature(1, kRat, kStart, kStart - 1);
  // The cell east of the start is empty, so the command reports a miss, jumps to tag 9 and leaves
  // no target creature.
  SetTarget(kStart + 1, kStart);
  EXPECT_EQ(Exec("1 SetAttackTargetCreature 9\n" + kTags), (Lines{"--MISS", "at 9"}));
  EXPECT_EQ(game.scriptCreature, nullptr);
  // Taking a peaceful creature as the target is an attack on it: it turns on the party, and the
  // map's reputation pays for it.
  ASSERT_NE(game.curMapData, nullptr);
  // The rat has to be peaceful before the command, or the checks below would show no change.
  rat->aiState = aistate::WANDER;
  // Kept before the command because the check is on the loss of 100, whatever the map started
  // with.
  const int16_t reputation = game.curMapData->PCREP;
  SetTarget(kStart, kStart - 1);
  EXPECT_EQ(Exec("1 SetAttackTargetCreature 9\n" + kTags), Lines{});
  EXPECT_EQ(game.scriptCreature, rat);
  EXPECT_FALSE(game.IsPeaceful(*rat));
  // Tests this one bit and leaves the others open.
  EXPECT_TRUE(rat->attackTargets & kAttacksPCs);
  EXPECT_EQ(game.curMapData->PCREP, reputation - 100);
}

// SelectCreateAlly checks in a fixed order, which the target shows. The rule on attacking and the
// creature's definition come before the prompt, so those refusals leave 5,5. A taken cell is found
// only after the choice, so the target has already moved to 10,9 when the jump to 9 is made.
TEST_F(TargetCommandsTest, AlliesAndEffects) {
  Creature(1, kRat, kStart, kStart - 1);
  game.creatureDefs->Get(kRat)->moveClass = kTerrainUnblocked;
  const struct {
    const char* what;
    // Must be true for SelectCreateAlly to ask at all. In the first row it is false, and the DOWN
    // typed there chooses nothing.
    bool closest;
    std::string line;
    const char* keys;
    Lines lines;
    std::string target;  // from 5,5
  } cases[] = {
      {"not while the creatures attack by another rule",
       false,
       "1 SelectCreateAlly 1000 9\n",
       "key DOWN\n",
       {"-NOT HERE!", "at 9"},
       "5,5"},
      {"a cell a rat takes",
       true,
       "1 SelectCreateAlly C1 9\n",
       "key UP\n",
       {"-NORTH-BLOCKED!", "at 9"},
       "10,9"},
      {"a free cell", true, "1 SelectCreateAlly C1 9\n", "key DOWN\n", {"-SOUTH"}, "10,11"},
      {"cancelled",
       true,
       "1 SelectCreateAlly C1 9\n",
       "key ESCAPE\n",
       {"-NOTHING!", "at 9"},
       "0,0"},
      {"an unknown definition",
       true,
       "1 SelectCreateAlly C99 9\n",
       "",
       {"ERROR (CVPList::Get): Position out of range: 98",
        "SCRIPT ERROR (SelectCreateAlly): Could not get creature 99", "SCRIPT ERROR: Line 0"},
       "5,5"},
      {"an effect without its entry",
       false,
       "1 Effect 6\n",
       "",
       {"ERROR (DoEffect): Effect 6 undefined", "SCRIPT ERROR (Effect): Effect 6 failed",
        "SCRIPT ERROR: Line 0"},
       "5,5"},
      {"an effect that is no power", false, "1 Effect 3\n", "", {}, "5,5"},
      {"an option, which Effect has none of",
       false,
       "1 Effect 3 -QUIET\n",
       "",
       {"SCRIPT ERROR (Effect): Invalid option: -QUIET", "SCRIPT ERROR: Line 0"},
       "5,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each row, since the game carries it from one row to the next. The ally made on 10,11
    // by the free cell row is not taken away either, so a later row choosing DOWN would find that
    // cell taken.
    game.attackClosest = c.closest;
    SetTarget(5, 5);
    const bool failed = c.lines.size() > 1 && c.lines.back().starts_with("SCRIPT ERROR: Line");
    // Here each row's line brings its own tag and line break, so the tags can follow directly.
    EXPECT_EQ(ExecWithKeys(c.line + kTags, c.keys, failed ? 0 : 1), c.lines);
    EXPECT_EQ(Target(), c.target);
    PrintNewLine();  // a prompt's line is left open
  }
}

TEST_F(TargetCommandsTest, AnAllyOnTheTargetPosition) {
  SetTarget(kStart + 2, kStart);
  // CreateAlly asks for no direction and puts the creature on the target position, two cells east
  // of the party.
  EXPECT_EQ(Exec("1 CreateAlly 1 -SETHOSTILE -SETTARGET\n"), Lines{});
  const CCreatureObj* ally = game.GetCreatureAt(kStart + 2, kStart, false);
  ASSERT_NE(ally, nullptr);
  // The mask picks out three bits and the result must hold two of them: the ally attacks the
  // party's enemies and not the party, even though -SETHOSTILE makes its state HOSTILE.
  EXPECT_EQ(ally->attackTargets & (kAttacksPCs | kAttacksPCEnemies | kAttackTargetsSet),
            kAttacksPCEnemies | kAttackTargetsSet);
  EXPECT_EQ(ally->aiState, aistate::HOSTILE);
  // This comes from -SETTARGET, which makes the new ally the script's target creature.
  EXPECT_EQ(game.scriptCreature, ally);

  EXPECT_EQ(Exec("1 CreateAlly 1 -NPC\n", 0),
            Error("SCRIPT ERROR (CreateAlly -NPC): Argument underrun"));
  // Only the closing line is compared, so the messages before it may change without breaking this
  // check.
  EXPECT_EQ(Exec("1 CreateAlly 77\n", 0).back(), "SCRIPT ERROR: Line 0");
}

}  // namespace
