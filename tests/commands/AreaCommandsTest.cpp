// The area walks (StartCircleIterator, SetTargetCircleIterator, EndCircleIterator,
// StartSLineIterator, SetTargetSLineIterator), CheckTarget, the ring effects and CheckIncap, run
// as script lines; a test command notes each cell a walk reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TargetGame.h"
#include "data/maps/MapObjects.h"
#include "display/CellIterators.h"

namespace {

using namespace worldtest;
using cmdtest::kNoteTarget;
using cmdtest::Lines;
using Cells = std::vector<std::string>;

Lines Error(const std::string& message, int line = 0) {
  return {message, "SCRIPT ERROR: Line " + std::to_string(line)};
}

// A walk started by the line, each cell noted, until the walk jumps to tag 9.
std::string RingWalk(const std::string& start) {
  // Tag 2 moves on to the next cell or, when none is left, jumps to 9. The message there is the
  // only output expected, so a lone "done" means the walk ended and no line was refused.
  return "1 " + start + "\n2 SetTargetCircleIterator 9\n3 " + kNoteTarget +
         "\n4 GOTO 2\n9 Message \"done\"\n";
}
std::string LineWalk(const std::string& start) {
  return "1 " + start + "\n2 SetTargetSLineIterator 9\n3 " + kNoteTarget +
         "\n4 GOTO 2\n9 Message \"done\"\n";
}

// Google Test builds a new fixture for each test, but the cases of one test share it and have to
// reset the slot and the noted cells themselves.
class AreaCommandsTest : public ::testing::Test, public cmdtest::TargetGame {};

TEST_F(AreaCommandsTest, WalksGiveTheCellsOnTheMapInTheirOrder) {
  // Clockwise from the north-west corner, with y growing southwards; kStart is 10, so this ring
  // lies around 10,10.
  const Cells ring1 = {"9,9", "10,9", "11,9", "11,10", "11,11", "10,11", "9,11", "9,10"};
  const struct {
    const char* what;
    int x, y;  // the party; the target position on the start
    std::string start;
    Cells cells;  // of a ring walk unless the start is a line's
  } cases[] = {
      {"radius 1: the eight neighbours", kStart, kStart, "StartCircleIterator PC 1", ring1},
      {"around the target position", 0, 0, "StartCircleIterator TARGET 1", ring1},
      {"a corner skips the cells off the map",
       0,
       0,
       "StartCircleIterator PC 1",
       {"1,0", "1,1", "0,1"}},
      {"a line from beyond the start to the edge",
       15,
       kStart,
       "StartSLineIterator PC E MAP -NOSTART",
       {"16,10", "17,10", "18,10", "19,10", "20,10"}},
      {"a direction's first letter",
       kStart,
       kStart,
       "StartSLineIterator TARGET North 3",
       {"10,10", "10,9", "10,8"}},
      // From here on the borders wrap.
      {"a wrapping corner",
       0,
       0,
       "StartCircleIterator PC 1",
       {"20,20", "0,20", "1,20", "1,0", "1,1", "0,1", "20,1", "20,0"}},
      {"a line across a wrapping edge",
       18,
       kStart,
       "StartSLineIterator PC E 4",
       {"18,10", "19,10", "20,10", "0,10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cell 20,20 comes first only in the first wrapping case, so it serves as the switch. The
    // borders stay wrapped for the cases after it; one that needs plain borders has to stand
    // above.
    if (c.cells.front() == "20,20") WrapBorders();
    StandAt(c.x, c.y);
    // The target is 10,10 in every case. Where the walk goes around it the party stands at 0,0, so
    // a ring around the party would give other cells.
    SetTarget(kStart, kStart);
    noted.clear();
    const bool line = c.start.starts_with("StartSLine");
    EXPECT_EQ(Exec(line ? LineWalk(c.start) : RingWalk(c.start)), Lines{"done"});
    EXPECT_EQ(noted, c.cells);
    EXPECT_TRUE(game.scriptObject.IsEmpty());  // the walk's end let the iterator go
  }
}

// A radius of 2 walks the inner ring and then the outer one, 8 + 12 = 20 cells. The outer ring
// would have 16 cells as a full square; its four corners are left out.
TEST_F(AreaCommandsTest, TheSecondRingHasTwelveCells) {
  EXPECT_EQ(Exec(RingWalk("StartCircleIterator PC 2")), Lines{"done"});
  ASSERT_EQ(noted.size(), 20u);
  // Indices 0 to 7 are the first ring. The second starts beside the missing corner 8,8 and goes
  // clockwise round to 8,9.
  EXPECT_EQ(noted[8], "9,8");
  EXPECT_EQ(noted[19], "8,9");
}

// An advance command takes only the kind of iterator its own start command makes, and gives the
// same message for the wrong kind as for none. A walk that has ended or was ended early counts as
// none.
TEST_F(AreaCommandsTest, RefusedWalks) {
  const struct {
    const char* what;
    std::string body;
    Lines lines;
  } cases[] = {
      {"a radius beyond 5", "1 StartCircleIterator PC 6\n",
       Error("SCRIPT ERROR (StartCircleIterator): Invalid range 6")},
      {"a centre of another word", "1 StartCircleIterator Pc 2\n",
       Error("SCRIPT ERROR (StartCircleIterator): Invalid position Pc")},
      {"a direction", "1 StartSLineIterator PC X 5\n",
       Error("SCRIPT ERROR (StartSLineIterator): Invalid direction X")},
      {"a distance", "1 StartSLineIterator PC N 0\n",
       Error("SCRIPT ERROR (StartSLineIterator): Invalid distance 0")},
      {"an option", "1 StartSLineIterator PC N 2 -START\n",
       Error("SCRIPT ERROR (StartSLineIterator): Invalid option: -START")},
      {"a walk after its end",
       "1 StartCircleIterator PC 1\n2 SetTargetCircleIterator 9\n3 GOTO 2\n"
       "9 SetTargetCircleIterator 10\n",
       Error("SCRIPT ERROR (SetTargetCircleIterator): Iterator not created", 3)},
      {"a line walk over a ring", "1 StartCircleIterator PC 1\n2 SetTargetSLineIterator 9\n",
       Error("SCRIPT ERROR (SetTargetSLineIterator): Iterator not created", 1)},
      {"a ring walk over a line", "1 StartSLineIterator PC N 2\n2 SetTargetCircleIterator 9\n",
       Error("SCRIPT ERROR (SetTargetCircleIterator): Iterator not created", 1)},
      {"a walk ended early",
       "1 StartSLineIterator PC N 2\n2 EndCircleIterator\n"
       "3 SetTargetSLineIterator 9\n",
       Error("SCRIPT ERROR (SetTargetSLineIterator): Iterator not created", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An iterator left by the case before must not stand in for the one a line is expected to
    // miss.
    game.scriptObject.Clear();
    EXPECT_EQ(Exec(c.body, 0), c.lines);
  }
}

// A map item set as the script target object is only replaced by a walk, never freed with it.
TEST_F(AreaCommandsTest, AWalkFromAnItemsScriptLeavesTheItem) {
  CItemObj* coins = Put(game.items, 1, kCoins, 3, 3);
  game.scriptObject.SetMapItem(coins);
  EXPECT_EQ(Exec(RingWalk("StartCircleIterator PC 1")), Lines{"done"});
  EXPECT_EQ(game.items->GetAt(0), coins);
  game.scriptObject.SetMapItem(coins);
  EXPECT_EQ(Exec("1 StartCircleIterator PC 1\n2 EndCircleIterator\n"), Lines{});
  EXPECT_EQ(game.items->GetAt(0), coins);
  // Comparing pointers does not touch the item; reading a field does, and so looks at the object
  // itself.
  EXPECT_EQ(coins->x, 3);
  // Ending a walk leaves anything else in the slot alone.
  game.scriptObject.SetMapItem(coins);
  EXPECT_EQ(Exec("1 EndCircleIterator\n"), Lines{});
  EXPECT_EQ(game.scriptObject.MapItem(), coins);
}

// A script run from the loop's body that sets the slot ends the walk: the next walk line finds
// no iterator rather than a freed one.
TEST_F(AreaCommandsTest, AScriptInTheLoopThatSetsTheSlotEndsTheWalk) {
  game.scriptCreature = Creature(1, kRat, 2, 2);
  // The count in the header takes in the END line: one command and END make 2.
  dir.Write("DATA1/scriptabout.dat", "SCRIPT: 2\n1 ScriptVal -GETCREATUREVAL -SETTARGETVAL\nEND\n");
  const Lines lines = Exec(
      "1 StartCircleIterator PC 2\n2 SetTargetCircleIterator 9\n3 Script about\n"
      "4 GOTO 2\n9 Message \"done\"\n",
      0);
  // The first cell is reached and the nested script run; GOTO then leads back to tag 2, at index
  // 1, where the advance looks in the slot again and is refused.
  EXPECT_EQ(lines, Error("SCRIPT ERROR (SetTargetCircleIterator): Iterator not created", 1));
  EXPECT_EQ(game.scriptObject.Creature(), game.scriptCreature);
}

// A script the walk runs that keeps the slot as it found it keeps the walk going.
TEST_F(AreaCommandsTest, ASlotGivenBackKeepsTheWalk) {
  dir.Write("DATA1/scriptkeep.dat",
            "SCRIPT: 3\n1 ScriptVal -GETTARGETVAL\n2 ScriptVal -SETTARGETVAL\nEND\n");
  noted.clear();
  EXPECT_EQ(Exec("1 StartCircleIterator PC 1\n2 SetTargetCircleIterator 9\n3 Script keep\n"
                 "4 " +
                 std::string(kNoteTarget) + "\n5 GOTO 2\n9 Message \"done\"\n"),
            Lines{"done"});
  // Eight is the whole first ring: putting the same value back neither ended the walk nor started
  // it over.
  EXPECT_EQ(noted.size(), 8u);
}

// CheckTarget jumps when its conditions all hold, or when it has none, and otherwise falls
// through. The first condition that fails stops the reading: -CREATURE -POS on an empty cell gives
// "held", though -POS lacks its values and would be an underrun if it were reached.
TEST_F(AreaCommandsTest, CheckTargetTestsTheTargetPosition) {
  Creature(1, kRat, kStart + 1, kStart);
  const std::string after = "\n4 Message \"held\"\n5 BREAK\n9 Message \"jumped\"\n";
  const struct {
    const char* what;
    int x, y;  // the target position
    std::string line;
    Lines lines;
  } cases[] = {
      {"only the tag", 0, 0, "3 CheckTarget 9", {"jumped"}},
      {"a creature", kStart + 1, kStart, "3 CheckTarget 9 -CREATURE", {"jumped"}},
      {"no creature", kStart, kStart + 1, "3 CheckTarget 9 -CREATURE", {"held"}},
      {"the party's cell", kStart, kStart, "3 CheckTarget 9 -PC -POS 10 10", {"jumped"}},
      {"the party's cell elsewhere", kStart, kStart, "3 CheckTarget 9 -PC -POS 10 11", {"held"}},
      {"the first that fails ends the test",
       kStart,
       kStart + 1,
       "3 CheckTarget 9 -CREATURE -POS",
       {"held"}},
      {"a wall's vision", kStart, kStart - 2, "3 CheckTarget 9 -VIEW BLOCKED", {"jumped"}},
      {"a floor's vision", kStart, kStart - 1, "3 CheckTarget 9 -VIEW BLOCKED", {"held"}},
      {"-POS with one value", 0, 0, "3 CheckTarget 9 -POS 3",
       Error("SCRIPT ERROR (CheckTarget -POS): Argument underrun", 2)},
      {"-VIEW without its value", 0, 0, "3 CheckTarget 9 -VIEW",
       Error("SCRIPT ERROR (CheckTarget -VIEW): Argument underrun", 2)},
      {"another option", 0, 0, "3 CheckTarget 9 -NPC",
       Error("SCRIPT ERROR (CheckTarget): Invalid option: -NPC", 2)},
      {"-CILOS without a walk", 0, 0, "3 CheckTarget 9 -CILOS",
       Error("SCRIPT ERROR (CheckTarget): Iterator not created", 2)},
      {"a tag that no line has", 0, 0, "3 CheckTarget 8",
       Error("SCRIPT ERROR (CheckTarget): Invalid tag 8", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.scriptObject.Clear();
    SetTarget(c.x, c.y);
    // A refusal prints two lines, the message and the line number, while the other cases print
    // one, so the count tells which result to expect.
    const bool failed = c.lines.size() > 1;
    // The two NOOP lines put the tested line at index 2, the number in the expected errors.
    EXPECT_EQ(Exec("1 NOOP\n2 NOOP\n" + c.line + after, failed ? 0 : 1), c.lines);
  }
}

// Sight is taken from the centre of the walk, not from the party: in the second walk the hidden
// 10,9 is right beside the party at 10,10. In the first walk no creature was placed, so the jump
// shows that -CREATURE is not reached.
TEST_F(AreaCommandsTest, SightFromTheRingsCentre) {
  // The first ring is always in sight, even before a condition that fails.
  EXPECT_EQ(Exec("1 StartCircleIterator PC 1\n2 SetTargetCircleIterator 10\n"
                 "3 CheckTarget 9 -CILOS -CREATURE\n4 Message \"held\"\n5 BREAK\n"
                 "9 Message \"jumped\"\n10 BREAK\n"),
            Lines{"jumped"});
  // Around 10, 7 the wall on 10, 8 hides 10, 9 of the second ring.
  SetTarget(kStart, kStart - 3);
  noted.clear();
  // A cell in sight jumps to tag 5 and is noted; one out of sight falls to tag 4 and is passed
  // over. Of the 20 cells two are hidden and 18 noted, the wall itself among them.
  EXPECT_EQ(Exec("1 StartCircleIterator TARGET 2\n2 SetTargetCircleIterator 10\n"
                 "3 CheckTarget 5 -CILOS\n4 GOTO 2\n5 " +
                 std::string(kNoteTarget) + "\n6 GOTO 2\n10 BREAK\n"),
            Lines{});
  // The wall hides 10, 9 and 9, 9 of the second ring.
  EXPECT_EQ(noted, (Cells{"9,6", "10,6", "11,6", "11,7", "11,8", "10,8", "9,8", "9,7", "9,5",
                          "10,5", "11,5", "12,6", "12,7", "12,8", "11,9", "8,8", "8,7", "8,6"}));
}

// The effects allow a radius up to 8 where the walks stop at 5, and need something after the
// radius. -COLOR is refused by FXCircleIterator but taken by FXCircleIteratorEx, with three
// values.
TEST_F(AreaCommandsTest, RingEffectOptions) {
  const struct {
    const char* what;
    std::string line;
    Lines lines;
  } cases[] = {
      {"two arguments", "1 FXCircleIterator PC 3\n",
       Error("SCRIPT ERROR (FXCircleIterator): Argument underrun")},
      {"a sound", "1 FXCircleIterator PC 3 -SOUND 8\n", {}},
      {"a radius beyond 8", "1 FXCircleIterator TARGET 9 -TILE 1\n",
       Error("SCRIPT ERROR (FXCircleIterator): Invalid range 9")},
      {"-TILE without its value", "1 FXCircleIterator PC 3 -TILE\n",
       Error("SCRIPT ERROR (FXCircleIterator -TILE): Argument underrun")},
      {"another option", "1 FXCircleIterator PC 3 -COLOR 1\n",
       Error("SCRIPT ERROR (FXCircleIterator): Invalid option: -COLOR")},
      {"a definition", "1 FXCircleIteratorEx TARGET 2 -FXTYPE 1 -COLOR 255 0 0\n", {}},
      {"a colour of two values", "1 FXCircleIteratorEx TARGET 2 -COLOR 255 0\n",
       Error("SCRIPT ERROR (FXCircleIteratorEx -COLOR): Argument underrun")},
      {"-FTYPE without its value", "1 FXCircleIteratorEx PC 2 -FTYPE\n",
       Error("SCRIPT ERROR (FXCircleIteratorEx -FTYPE): Argument underrun")},
      {"a centre of another word", "1 FXCircleIteratorEx HERE 2 -TYPE 1\n",
       Error("SCRIPT ERROR (FXCircleIteratorEx): Invalid position HERE")},
  };
  SetTarget(kStart, kStart);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Exec(c.line, c.lines.empty() ? 1 : 0), c.lines);
  }
}

TEST_F(AreaCommandsTest, CheckIncapWhileTheCharacterCannotAct) {
  const std::string body = "1 CheckIncap 9\n2 Message \"acts\"\n3 BREAK\n9 Message \"incap\"\n";
  EXPECT_EQ(Exec(body), Lines{"acts"});
  hero().asleep = kSleep;
  EXPECT_EQ(Exec(body), Lines{"incap"});
  // Woken again, so that the delay alone has to count as incapacity.
  hero().asleep = 0;
  game.delayTurns = 2;
  EXPECT_EQ(Exec(body), Lines{"incap"});
}

}  // namespace
