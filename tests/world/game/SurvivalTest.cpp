// What the world's turns cost and how a game ends: meals and starvation, light and darkness,
// poison at its rate, sleep and waking, death, the loss of the party's vehicle and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "TurnGame.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"
#include "platform/Headless.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Runs world turns on a prepared game and checks what they take from the character and the
// creatures, and how a game comes to its end. Some tests end the player's turn, which runs the
// world's turns and comes back with a new prompt or with the game over; others call a single step
// directly, to count its effect without the rest. Printed lines, counters and the headless clock
// serve as evidence. Where an end is expected, its key press has to be queued before the turn is
// run. Tests that depend on dice first choose a seed whose rolls suit them.
class SurvivalTest : public ::testing::Test, public TurnGame {
 protected:
  // Sets the count instead of adding to it. The returned stack stays with the inventory, and the
  // tests watch its count.
  CItemObj* Food(uint16_t id, int32_t count) {
    CItemObj* stack = pc().inventory->GetCreateItemObj(id);
    stack->count = count;
    return stack;
  }
  // The player's turn ended; the milliseconds the world's turns waited.
  uint64_t EndTurn() {
    PrintNewLine();  // as the player's command ends the prompt's line
    // Read on both sides of the turn, so the difference is the time the turn itself waited: 0 for
    // an ordinary one, 250 for each turn slept through.
    const uint64_t start = plat::headless::Clock();
    EXPECT_EQ(game.EndPlayerTurn(), 1);
    return plat::headless::Clock() - start;
  }
  // The end shows in several places at once: play stops, the end menu is requested and the party
  // is hidden. The argument is what the control must hold about saving.
  void ExpectGameOver(uint8_t saveAllowed) {
    EXPECT_EQ(game.inPlay, 0);
    EXPECT_EQ(control.endMenuRequest, 1);
    EXPECT_EQ(control.saveAllowed, saveAllowed);
    EXPECT_EQ(game.showParty, 0);
  }
};

TEST_F(SurvivalTest, AMealComesAtTheFoodRateFromTheCachedStack) {
  CItemObj* bread = Food(kBread, 3);
  // The timer counts one per turn: the first turn brings it to 1, the second to 2, where the meal
  // is taken and the count returns to 0.
  game.foodRate = 2;
  EndTurn();
  EXPECT_EQ(bread->count, 3);
  EndTurn();
  EXPECT_EQ(bread->count, 2);  // the first FOOD stack, which is kept from now on
  EXPECT_EQ(pc().foodItem, kBread);
  EXPECT_EQ(game.foodTimer, 0);

  CItemObj* rations = Food(kRations, 4);
  // The cached id takes precedence over the order of the stacks, so the bread that was eaten first
  // is now left alone.
  pc().foodItem = kRations;
  // Called directly, the meal does not wait for the timer.
  game.EatFood(&pc());
  EXPECT_EQ(rations->count, 3);
  EXPECT_EQ(bread->count, 2);
  EXPECT_EQ(hero().hp, kHeroHP);

  game.foodRate = 0;  // no eating on this map
  EndTurn();
  EXPECT_EQ(rations->count, 3);
}

TEST_F(SurvivalTest, StarvationTakesAShareOfTheHitPointsAtLeastOne) {
  const struct {
    uint8_t noFoodDamage;
    int16_t maxHP;
    int damage;
  } cases[] = {{5, 10, 1}, {50, 10, 4}, {30, 10, 2}, {30, 25, 7}};  // 0.01 in single precision
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.noFoodDamage) << "% of " << c.maxHP);
    game.NOFOODDAMAGE = c.noFoodDamage;
    // Filled up again for each case, so the loss is measured from the maximum and does not add up.
    hero().def->maxHP = hero().hp = c.maxHP;
    game.EatFood(&pc());
    EXPECT_EQ(hero().hp, c.maxHP - c.damage);
    EXPECT_EQ(cap.Lines().back(), "Starvation damage: " + std::to_string(c.damage));
  }
}

TEST_F(SurvivalTest, WithoutStarvationDamageNoFoodKillsTheSameTurn) {
  // The character carries no food here, so the first meal that falls due already fails.
  game.foodRate = 1;
  Keys("key SPACE\n");
  EndTurn();
  EXPECT_EQ(hero().hp, 0);
  EXPECT_TRUE(cap.HasLine("Hero is dead!"));
  ExpectGameOver(1);
  // A finished game must not ask for another command.
  EXPECT_FALSE(cap.HasLine("CMD:"));
}

TEST_F(SurvivalTest, OutOfLightOnADarkMapItIsDarkEachTurnButNotWhileDelayed) {
  game.curMapData->DARK = 1;
  // The ended turn and the two delayed ones make three world turns, but the message comes once,
  // for the turn that is not delayed.
  game.delayTurns = 2;
  EndTurn();  // three world turns
  EXPECT_EQ(cap.Text(), "\nIT'S DARK!\nCMD:");
  EXPECT_EQ(game.dark, 1);
  EndTurn();
  EndTurn();
  EXPECT_EQ(Count("IT'S DARK!"), 3);

  game.curMapData->DARK = 0;
  EndTurn();
  EXPECT_EQ(Count("IT'S DARK!"), 3);
}

TEST_F(SurvivalTest, LightBurnsEveryTurnOrAtItsRate) {
  const struct {
    uint8_t LIGHTRATE, lightRate, lightAmount;
    int16_t after4;
  } cases[] = {{0, 0, 1, 6}, {0, 3, 2, 2}, {1, 2, 1, 8}, {1, 0, 1, 10}, {1, 1, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.LIGHTRATE) << " " << int(c.lightRate));
    game.LIGHTRATE = c.LIGHTRATE;
    game.lightRate = c.lightRate;
    game.lightAmount = c.lightAmount;
    game.lightPoints = 10;
    // A count left over from the case before would shift the turns on which the next one burns.
    game.lightTimer = 0;
    for (int turn = 0; turn < 4; ++turn) game.UpdateLight();
    EXPECT_EQ(game.lightPoints, c.after4);
  }
  EXPECT_EQ(cap.Text(), "");  // a lit map
}

TEST_F(SurvivalTest, PoisonStrikesEveryTurnOrAtItsRate) {
  const struct {
    const char* what;
    uint16_t poison;
    uint8_t POISONRATE, baseRate, mult;
    int strikes;  // of four turns
    int damage;
  } cases[] = {
      {"without POISONRATE", kPoison, 0, 0, 1, 4, 2},
      {"every second turn, three times the dice", kPoison, 1, 2, 3, 2, 6},
      {"POISONRATE with a rate of 0", kPoison, 1, 0, 1, 0, 0},
      {"an id that names no power", kCounter, 0, 0, 1, 0, 0},
      {"an id past the table", 99, 0, 0, 1, 0, 0},
  };
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.POISONRATE = c.POISONRATE;
    game.poisonBaseRate = c.baseRate;
    game.poisonDamageMult = c.mult;
    // The same rat serves all the cases, so its hit points, poison and timer are set anew each
    // time.
    rat->hp = kCreatureHP;
    rat->poisoned = c.poison;
    rat->poisonTimer = 0;
    // The capture keeps the lines of earlier cases, so new ones are counted from here.
    const int before = int(cap.Lines().size());
    for (int turn = 0; turn < 4; ++turn) EXPECT_EQ(game.DoGameTurn(), 1);
    EXPECT_EQ(rat->hp, kCreatureHP - c.strikes * c.damage);
    EXPECT_EQ(int(cap.Lines().size()) - before, c.strikes);
    if (c.strikes) {
      EXPECT_EQ(cap.Lines().back(), "Rat takes poison damage: " + std::to_string(c.damage));
    }
  }
}

TEST_F(SurvivalTest, AHugePoisonStrikeKillsRatherThanWrapping) {
  // The lookup hands out a pointer to const; the cast lets the test alter the game's own
  // definition.
  CPowerDef* poison = const_cast<CPowerDef*>(game.GetEffectPower(kPoison));
  ASSERT_NE(poison, nullptr);
  poison->diceBonus = 40000;  // 20 - 40000 wraps to 25556 in 16 bits
  game.POISONRATE = 0;
  game.poisonDamageMult = 1;
  Creature(1, kRat, 2, 2)->poisoned = kPoison;
  EXPECT_EQ(game.DoGameTurn(), 1);
  // A wrapped subtraction would leave it alive with thousands of hit points.
  EXPECT_EQ(Count("Rat KILLED!"), 1);
}

TEST_F(SurvivalTest, APoisonedCharacterStrikesAtTheCharactersRate) {
  game.POISONRATE = 1;
  game.poisonBaseRate = 1;
  game.poisonPCRate = 3;
  hero().poisoned = kPoison;
  // With a rate of 3, six turns strike on the third and the sixth. The creatures' base rate of 1
  // would have struck six times.
  for (int turn = 0; turn < 6; ++turn) game.UpdatePoisonAndSleep(&hero());
  EXPECT_EQ(cap.Lines(), (Lines{"Poison damage: 2", "Poison damage: 2"}));
  EXPECT_EQ(hero().hp, kHeroHP - 2 * kPoisonDamage);
}

TEST_F(SurvivalTest, ACharacterAsleepBeyondAnySaveWakesAfter64Turns) {
  hero().asleep = kSleep;
  // Above the highest roll of 100, so no ordinary save can succeed.
  hero().sleepSaveTarget = 255;
  pc().pcFlags = kPCAsleep;
  // No roll of 100 in the 64 saves, which would wake it at once.
  ASSERT_TRUE(SeedSoThat(64, [](const std::vector<int>& rolls) {
    for (int roll : rolls)
      if (roll == 100) return false;
    return true;
  }));
  Keys("key N 7\n");
  // 64 turns of 250 milliseconds are waited through, 16000 in all; the turn of waking adds no
  // wait.
  EXPECT_EQ(EndTurn(), 64u * 250);  // the 65th turn wakes it
  EXPECT_EQ(shell.keysPressed, 7);  // one answer at each question
  EXPECT_EQ(game.inPlay, 1);
  // The last line is the new prompt, so the message is the one before it.
  EXPECT_EQ(cap.Lines().rbegin()[1], "You wake up!");
  EXPECT_EQ(hero().asleep, 0);
  EXPECT_EQ(hero().sleepTurns, 0);
  EXPECT_EQ(hero().sleepSaveTarget, 0);
  EXPECT_EQ(pc().pcFlags & kPCAsleep, 0);
}

TEST_F(SurvivalTest, ASleepEffectWithoutTheAsleepFlagHoldsNobody) {
  hero().asleep = kSleep;
  hero().sleepSaveTarget = 255;
  // No time passes and the prompt comes at once: the flag on the character is what holds the
  // player, not the effect on the creature.
  EXPECT_EQ(EndTurn(), 0u);
  EXPECT_EQ(cap.Text(), "\nCMD:");
  EXPECT_EQ(hero().asleep, kSleep);
}

TEST_F(SurvivalTest, ACreatureWakesAtItsSave) {
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  rat->asleep = kSleep;
  rat->sleepSaveTarget = 50;
  ASSERT_TRUE(SeedSoThat(2, [](const std::vector<int>& rolls) {
    // The first roll has to miss the target of 50 and the second to reach it. Rolls of 1 and 100
    // are kept out, so that plain comparison with the target decides.
    return rolls[0] > 1 && rolls[0] < 50 && rolls[1] >= 50 && rolls[1] < 100;
  }));
  EXPECT_EQ(game.DoCreaturePhase(1), 2);
  EXPECT_EQ(rat->sleepTurns, 1);
  // The waking phase is still spent asleep: it returns 2 like the first and prints the sleep
  // message before the waking one.
  EXPECT_EQ(game.DoCreaturePhase(1), 2);
  EXPECT_EQ(cap.Lines(), (Lines{"Rat is asleep!", "Rat is asleep!", "Rat wakes up!"}));
  EXPECT_EQ(rat->asleep, 0);
  EXPECT_EQ(rat->sleepTurns, 0);
}

TEST_F(SurvivalTest, ParalysisWearsOff) {
  hero().armsParalysed = 2;
  hero().legsParalysed = 1;
  // Three turns are more than either count needs, so a count that went on past 0 would be caught.
  for (int turn = 0; turn < 3; ++turn) game.UpdatePoisonAndSleep(&hero());
  EXPECT_EQ(hero().armsParalysed, 0);
  EXPECT_EQ(hero().legsParalysed, 0);
}

TEST_F(SurvivalTest, TheWinByFlagEndsTheGame) {
  game.winKind = winkind::FLAG;
  game.winID = 3;
  pc().gameFlags = std::make_unique<CBList>();
  ASSERT_EQ(pc().gameFlags->Init(4), 1);
  // The flag list exists but position 3 is not set yet, so there is no win.
  EXPECT_EQ(game.CheckWin(), 0);
  // Written before the flag is set, because the win runs this script during the turn.
  dir.Write("DATA1/script-win.dat", "SCRIPT: 1\n10 Message \"The marsh is quiet again.\"\n");
  pc().gameFlags->Set(3, 1);
  Keys("key SPACE\n");
  EndTurn();
  EXPECT_EQ(game.won, 1);
  EXPECT_TRUE(cap.HasLine("You have won!"));
  EXPECT_TRUE(cap.HasLine("The marsh is quiet again."));
  ExpectGameOver(1);
  EXPECT_FALSE(cap.HasLine("CMD:"));
}

TEST_F(SurvivalTest, TheWinNeedsNoWinScript) {
  game.won = 1;
  Keys("key SPACE\n");
  EXPECT_EQ(game.DoGameTurn(), 1);
  EXPECT_EQ(cap.Lines().front(), "You have won!");
  // The script is optional: its absence is passed over without the error that a missing kill
  // script gives below.
  EXPECT_FALSE(cap.HasLine("ERROR (RunScript): Could not load script DATA1\\script-win.dat"));
  ExpectGameOver(1);
}

TEST_F(SurvivalTest, AKillOfTheWinningCreatureAndItsKillScript) {
  game.winKind = winkind::KILL;
  game.winID = kRat;
  CCreatureObj* rat = Creature(1, kRat, 2, 2);
  CCreatureObj* wisp = Creature(2, kWisp, 3, 2);
  // There is no script 9, so the kill is reported with two errors.
  game.creatureDefs->Get(kWisp)->killScript = 9;
  game.CheckKillResult(wisp);
  EXPECT_EQ(game.won, 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (RunScript): Could not load script 9",
                                "ERROR (CheckKillResult): Failed to run kill result script 9"}));
  // The creature must be released even when its script could not be loaded.
  EXPECT_EQ(game.scriptCreature, nullptr);
  game.CheckKillResult(rat);
  EXPECT_EQ(game.won, 1);
}

TEST_F(SurvivalTest, ALostVehicleWithoutEscapeCraftTakesTheCharacterDown) {
  pc().vehicle = game.CreateVehicle(kBoat);
  ASSERT_NE(pc().vehicle, nullptr);
  // One hit point is enough to keep the vehicle, and nothing is printed.
  pc().vehicle->hp = 1;
  game.CheckPCVehicle();
  EXPECT_EQ(cap.Lines(), Lines{});

  pc().vehicle->hp = 0;
  game.CheckPCVehicle();
  // The search for another craft finds none in the inventory, and that is what ends the game for
  // the character.
  EXPECT_EQ(cap.Lines(),
            (Lines{"Your Boat has been destroyed!", "Checking for escape craft...",
                   "0 (or <RETURN>): Select none", "Vehicles in standard inventory:", "None"}));
  EXPECT_EQ(game.delayTurns, 1);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(pc().creature->hp, 0);
}

}  // namespace
