// A vehicle's weapon lent to the character for one attack: the values the blow is struck with,
// seen from the kill script of the rat it kills, and what comes back after a cancelled
// direction, a miss, a hit and a kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatGame.h"
#include "script/CommandNames.h"

namespace {

using namespace worldtest;

// The cell just east of the party, so that "key RIGHT" aims at the rat.
constexpr int kX = kStart + 1, kY = kStart;
// The number must agree with the name of the script file written in the fixture.
constexpr uint16_t kKillScript = 95;

// The figure's values as the kill script saw them.
struct Seen {
  // The last three start at -1 because 0 is a value the tests expect; a script that never ran
  // cannot pass for one that saw 0.
  int ab = 0, diceCount = 0, diceSides = 0, damageBonus = 0, range = 0, zoomAttack = -1,
      vehicleFire = -1, ammoReq = -1;
};
Seen g_seen;

class WeaponFireTest : public ::testing::Test, public CombatGame {
 protected:
  // The figures are chosen so that each sum tells its parts: attack 2 + 3 with the cannon and + 10
  // with the ball, range 1 + 4, damage bonus 50 percent of 4, + 1, + 5. The character's ammoReq of
  // 7 makes both its clearing for the shot and its return visible.
  WeaponFireTest() {
    rat = Creature(1, kRat, kX, kY);
    pc().bcStats[kStatAB] = 2;
    pc().bcStats[kStatDiceCount] = 1;
    pc().bcStats[kStatDiceSides] = 4;
    pc().bcStats[kStatDDB] = 4;
    pc().ammoReq[0] = 7;
    cannon.attackBonus = 3;
    cannon.damageDiceCount = 2;
    cannon.damageDiceSides = 6;
    cannon.damageBonus = 1;
    cannon.damageMultiplier = 50;
    cannon.range = 1;
    ball.attackBonus = 10;
    ball.damageBonus = 5;
    ball.range = 4;
    ball.effect = 3;
    game.creatureDefs->Get(kRat)->killScript = kKillScript;
    dir.Write("DATA1/script95.dat", "SCRIPT: 1\n10 CheckTriggers\nEND\n");
    // The script's one command is replaced by a probe that copies the values while the blow is
    // still being dealt, before the attack puts them back. It captures nothing and so writes to
    // the global.
    game.commands.Set(scmd::kCheckTriggers, [](CScriptHost& host, CScriptEngine&, CScriptLine&) {
      CGame& game = static_cast<CGame&>(host);
      const CCreatureDef& figure = *game.activeChar->creature->def;
      g_seen = {figure.ab,
                figure.damageDiceCount,
                figure.damageDiceSides,
                figure.damageBonus,
                figure.range,
                game.zoomAttack,
                game.vehicleFire,
                game.activeChar->ammoReq[0]};
      return 1;
    });
    // The global outlives a test, so each one starts with it cleared.
    g_seen = Seen{};
  }
  struct Values {
    int16_t ab, diceCount, diceSides, damageBonus, range;
    uint8_t delay, ammoReq, zoomAttack, vehicleFire;
    // The defaulted comparison covers every member, so a value added here is checked for its
    // return in all tests.
    bool operator==(const Values&) const = default;
  };
  Values Now() {
    const CCreatureDef& figure = *hero().def;
    return {figure.ab,          figure.damageDiceCount, figure.damageDiceSides,
            figure.damageBonus, figure.range,           figure.attackDelay,
            pc().ammoReq[0],    game.zoomAttack,        game.vehicleFire};
  }

  CCreatureObj* rat = nullptr;
  CItemDef cannon, ball;
};

TEST_F(WeaponFireTest, TheWeaponsDiceAddToTheCharactersOwnForTheShot) {
  // With one hit point left any hit kills, and without a kill the script would not record
  // anything.
  rat->hp = 1;
  NextRoll(60);
  Keys("key RIGHT\n");
  const Values before = Now();
  Printed([&] { EXPECT_EQ(game.AttackWithWeapon(cannon, nullptr, "FIRE"), 2); });
  // 2d6 on 1d4: three dice of ten sides; half the character's damage bonus of 4, and 1.
  EXPECT_EQ(g_seen.diceCount, 3);
  EXPECT_EQ(g_seen.diceSides, 10);
  EXPECT_EQ(g_seen.ab, 5);
  // 4 x 50 / 100 + 1 = 3.
  EXPECT_EQ(g_seen.damageBonus, 3);
  EXPECT_EQ(g_seen.range, 1);
  EXPECT_EQ(g_seen.ammoReq, 0);
  EXPECT_EQ(Now(), before);
}

TEST_F(WeaponFireTest, TheAmmunitionAddsItsOwnAndTheZoomMapStaysOut) {
  rat->hp = 1;
  // Set to 1 so that the script's 0 shows it was cleared for the shot, and the last comparison
  // that it came back.
  game.zoomAttack = 1;
  NextRoll(60);
  Keys("key RIGHT\n");
  const Values before = Now();
  Printed([&] { EXPECT_EQ(game.AttackWithWeapon(cannon, &ball, "FIRE"), 2); });
  EXPECT_EQ(g_seen.ab, 15);
  EXPECT_EQ(g_seen.damageBonus, 8);
  EXPECT_EQ(g_seen.range, 5);
  EXPECT_EQ(g_seen.zoomAttack, 0);
  EXPECT_EQ(g_seen.vehicleFire, 1);
  EXPECT_EQ(Now(), before);
}

TEST_F(WeaponFireTest, EverythingComesBackWhateverTheShotDid) {
  // The result is 1 for a cancelled direction and 2 once a shot is fired, even a miss. An hpAfter
  // of -1 stands for any loss, as the damage is rolled. The kill has to stay last, since the loop
  // sets the rat's hit points first and the rat is gone after it.
  const struct {
    const char* what;
    const char* keys;
    int roll;
    int16_t hp, hpAfter;  // the rat's; 0 after: killed
    int result;
  } cases[] = {
      {"a cancelled direction", "key SPACE\n", 0, 200, 200, 1},
      {"a miss", "key RIGHT\n", 1, 200, 200, 2},
      {"a hit", "key RIGHT\n", 60, 200, -1, 2},
      {"a kill", "key RIGHT\n", 60, 1, 0, 2},
  };
  // Taken once before the loop, so a small change left by one shot cannot become the next one's
  // reference.
  const Values before = Now();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rat->hp = c.hp;
    if (c.roll) NextRoll(c.roll);
    Keys(c.keys);
    Printed([&] { EXPECT_EQ(game.AttackWithWeapon(cannon, &ball, "FIRE"), c.result); });
    EXPECT_EQ(Now(), before);
    if (c.hpAfter == 0) {
      // After a kill the map cell is asked, because the rat pointer may no longer be followed.
      EXPECT_EQ(game.GetCreatureAt(kX, kY, false), nullptr);
    } else if (c.hpAfter < 0) {
      EXPECT_LT(rat->hp, c.hp);
    } else {
      EXPECT_EQ(rat->hp, c.hpAfter);
    }
  }
}

}  // namespace
