// The turn cycle: the world's turns after the player's, free turns, delay turns paced by waits
// and the question that ends a loop of them, the creature phase and its resumption, and the
// prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurnGame.h"
#include "framework/Print.h"
#include "platform/Headless.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// A trigger on the hero's cell counts the world's turns.
constexpr const char* kTurnCounter =
    "LIST: 1\nT: 1\nP: 10 10\nSCRIPT: 1\n10 Message \"turn\"\nEND\nEND\n";
// The trailing space matters: the answer is printed on the same line, so the tests look for this
// text with NO or YES put right behind it.
constexpr const char* kQuestion = "Turn looping has reached 8; quit? ";

class TurnCycleTest : public ::testing::Test, public TurnGame {
 protected:
  // With this trigger loaded each turn of the world that checks triggers prints one "turn", which
  // is what the tests count.
  TurnCycleTest() { LoadTriggers(kTurnCounter); }
  // The world's turns and the milliseconds waited during one end of the player's turn.
  std::pair<int, uint64_t> EndTurn(int result = 1) {
    PrintNewLine();  // as the player's command ends the prompt's line
    // Text and clock both run on through a test, so both are taken as differences. The result
    // parameter is what the turn should return: 1, or 0 for a turn that fails.
    const int turns = Count("turn");
    const uint64_t start = plat::headless::Clock();
    EXPECT_EQ(game.EndPlayerTurn(), result);
    return {Count("turn") - turns, plat::headless::Clock() - start};
  }
};

TEST_F(TurnCycleTest, FreeTurnsLeaveTheWorldStillButTriggersAndPoisonAct) {
  // Everything the world would change in a turn gets a starting value: food, light, wind and a
  // creature. If a free turn let any of them move, its number would differ afterwards.
  pc().inventory->GetCreateItemObj(kBread)->count = 5;
  game.foodRate = 1;
  game.lightPoints = 5;
  game.WIND = 1;
  game.windDir = 1;
  game.windCounter = 1;
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  // The count falls by one when the creature has its go, so it shows whether the creature phase
  // took place.
  rat->legsParalysed = 3;
  hero().poisoned = kPoison;
  game.extraTurns = 2;
  for (int turn = 0; turn < 2; ++turn) EXPECT_EQ(EndTurn().first, 1);
  EXPECT_EQ(game.extraTurns, 0);
  EXPECT_EQ(pc().inventory->GetItemObj(kBread)->count, 5);
  EXPECT_EQ(game.lightPoints, 5);
  EXPECT_EQ(game.windCounter, 1);
  EXPECT_EQ(rat->legsParalysed, 3);
  EXPECT_EQ(Count("Poison damage: 2"), 2);

  // The free turns are used up, so this one is ordinary: bread goes from 5 to 4, light from 5 to
  // 4, the wind counter from 1 to 0 and the rat's count from 3 to 2.
  EXPECT_EQ(EndTurn().first, 1);
  EXPECT_EQ(pc().inventory->GetItemObj(kBread)->count, 4);
  EXPECT_EQ(game.lightPoints, 4);
  EXPECT_EQ(game.windCounter, 0);
  EXPECT_EQ(rat->legsParalysed, 2);
  // Poison acted in all three turns, the two free ones included.
  EXPECT_EQ(hero().hp, kHeroHP - 3 * kPoisonDamage);
  EXPECT_EQ(cap.Lines().back(), "CMD:");
}

TEST_F(TurnCycleTest, DelayTurnsArePacedByWaits) {
  const struct {
    uint8_t delay, fast;
    int turns;
    // A fast delay turn waits 100 ms and any other 250 ms. Three delays with one fast make 100 + 2
    // * 250 = 600, and two without fast make 500. The turn that ends the player's own move is not
    // waited for, so there is one turn more than there are delays.
    uint64_t waited;
  } cases[] = {{0, 0, 1, 0}, {3, 3, 4, 300}, {3, 1, 4, 600}, {2, 0, 3, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.delay) << " delay, " << int(c.fast) << " fast");
    game.delayTurns = c.delay;
    game.fastTurns = c.fast;
    EXPECT_EQ(EndTurn(), std::make_pair(c.turns, c.waited));
    EXPECT_EQ(game.delayTurns, 0);
    EXPECT_EQ(game.fastTurns, 0);
  }
  EXPECT_EQ(Count(std::string(kQuestion) + "NO"), 0);
}

TEST_F(TurnCycleTest, NineDelayedTurnsInARowAskWhetherToQuit) {
  game.delayTurns = 9;
  Keys("key N\n");
  // The player's turn and nine delayed ones. The question comes after the eighth delayed turn, and
  // No lets the ninth run.
  EXPECT_EQ(EndTurn().first, 10);
  EXPECT_EQ(Count(std::string(kQuestion) + "NO"), 1);
  EXPECT_EQ(game.inPlay, 1);

  // No starts a new count of eight.
  game.delayTurns = 17;
  Keys("key N\nkey N\n");
  EXPECT_EQ(EndTurn().first, 18);
  // One from before and two new ones: 17 delayed turns pass the count of eight twice, after the
  // 8th and the 16th.
  EXPECT_EQ(Count(std::string(kQuestion) + "NO"), 3);

  game.delayTurns = 9;
  Keys("key Y\n");
  // The player's turn and eight delayed ones; Yes drops the ninth.
  EXPECT_EQ(EndTurn().first, 9);
  EXPECT_EQ(Count(std::string(kQuestion) + "YES"), 1);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(control.endMenuRequest, 1);
  EXPECT_EQ(control.saveAllowed, 0);
}

TEST_F(TurnCycleTest, ASuspendedCreaturePhaseResumesAfterItsCreature) {
  game.creatures = std::make_unique<CCreatureObjList>();
  ASSERT_EQ(game.creatures->Init(6), 1);
  for (int slot = 1; slot <= 6; ++slot) Creature(slot, kRat, slot, 1)->legsParalysed = 5;
  // The phase was broken off at slot 4, so it takes up again at slot 5. Slots 1 to 4 keep their 5
  // and slots 5 and 6 drop to 4.
  game.creatureResume = 4;
  EXPECT_EQ(game.ResumeTurn(), 1);
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_EQ(game.creatures->Get(slot)->legsParalysed, slot <= 4 ? 5 : 4) << slot;
  EXPECT_EQ(game.creatureResume, 0);
  // The prompt and no "turn": resuming finishes the turn already begun and does not check the
  // triggers again.
  EXPECT_EQ(cap.Lines(), Lines{"CMD:"});
}

TEST_F(TurnCycleTest, CreaturesDoNotActOnTheArrivalTurnUnlessTheBorderLetsThem) {
  const struct {
    uint8_t arrivalCheck, mapFlags, npcAIOn;
    bool acts;
  } cases[] = {{0, 0, 1, true},
               {1, 0, 1, false},
               {1, kMapFlagCreaturesFirstTurn, 1, true},
               {0, 0, 0, false}};
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.arrivalCheck) << " " << int(c.mapFlags));
    // Set anew for each case: 1 afterwards means that the rat had its go, 2 that it was passed
    // over.
    rat->legsParalysed = 2;
    game.arrivalCheck = c.arrivalCheck;
    game.mapFlags = c.mapFlags;
    game.npcAIOn = c.npcAIOn;
    EXPECT_EQ(game.DoGameTurn(), 1);
    EXPECT_EQ(rat->legsParalysed, c.acts ? 1 : 2);
    // The arrival mark is used up by the turn in each case, also when it kept the creatures still.
    EXPECT_EQ(game.arrivalCheck, 0);
  }
}

TEST_F(TurnCycleTest, TheCreaturePhasePassesOverWhatCannotAct) {
  CCreatureObj* off = Creature(1, kRat, 2, 2);
  off->stateOff = 1;
  // Left without definition by ApplyCreatureList until the list is verified.
  CCreatureObj* unbound = Put(game.creatures, 2, 9, 3, 3);
  unbound->aiState = aistate::WANDER;
  CCreatureObj* asleep = Creature(3, kRat, 4, 4);
  for (CCreatureObj* creature : {off, unbound, asleep}) creature->legsParalysed = 2;
  asleep->asleep = kCounter;  // no power: it sleeps on without a word
  EXPECT_EQ(game.DoCreaturePhase(1), 2);
  EXPECT_EQ(off->legsParalysed, 2);
  EXPECT_EQ(unbound->legsParalysed, 2);
  // Sleep does not stop the creature's other counters, so it is handled, unlike the two before it.
  EXPECT_EQ(asleep->legsParalysed, 1);
  EXPECT_EQ(game.creatureResume, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(TurnCycleTest, ACreatureInAStateThatCannotActFailsTheTurn) {
  Creature(1, kRat, 2, 2)->aiState = aistate::PC;
  EXPECT_EQ(EndTurn(0).first, 1);
  // The failed phase leaves the slot it stopped at, here 1, where a completed one leaves 0.
  EXPECT_EQ(game.creatureResume, 1);
  EXPECT_EQ(cap.Lines().back(), "turn");  // no prompt
}

TEST_F(TurnCycleTest, ADOTRIGGERSMapRunsTheTriggersOnceBeforeThePrompt) {
  // The mark is held twice, by the running game and by the map's data, and a run has to clear
  // both.
  game.mapFlags = kMapFlagDoTriggers;
  game.curMapData->flags = kMapDoTriggers;
  EXPECT_EQ(game.ResumeTurn(), 1);
  EXPECT_EQ(game.ResumeTurn(), 1);
  // The second call finds the mark gone, so "turn" appears once. Nothing ends the prompt's line in
  // between, so both prompts share it.
  EXPECT_EQ(cap.Lines(), (Lines{"turn", "CMD: CMD:"}));
  EXPECT_EQ(game.mapFlags, 0);
  EXPECT_EQ(game.curMapData->flags, 0);
}

}  // namespace
