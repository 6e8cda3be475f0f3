/*
 * Drives CClassDef::CheckLevelUp with classes and characters built in memory, so no rule file is
 * involved. Each test sets the class's experience base and gains, gives the character enough or
 * too little experience, and calls CheckLevelUp once per expected level. The gains are then read
 * from three places: the character record, its creature and the creature's definition. CalcSPBonus
 * is also called directly to check the spell point formula.
 */
#include <gtest/gtest.h>

#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "data/rules/ClassDef.h"

namespace {

// A character whose figure has its own definition, of the given class.
struct Character {
  // The class is kept as a plain pointer. The tests declare the class before the Character, so it
  // outlives it. The name set here is the one that appears in the level message.
  explicit Character(CClassDef* c) {
    pc.classDef = c;
    pc.creature = new CCreatureObj;
    pc.creature->def = new CCreatureDef;
    pc.creature->def->name.Replace("Ysolde");
  }
  CCreatureDef& def() { return *pc.creature->def; }
  CPCRecord pc;
};

// With a base of 100, the linear type needs 100 * (level + 1): 200 at level 1 and 300 at level 2.
// The quadratic results fit 100 * (level + 1) * (level + 2): 600 and then 1200. Each pair of cases
// sits one point below the threshold and exactly on it.
TEST(ClassLevelUpTest, ThresholdsGrowLinearlyOrQuadratically) {
  struct Case {
    uint8_t levelType;
    int level, xp;
    int levelAfter;
  } cases[] = {
      {0, 1, 199, 1}, {0, 1, 200, 2},  {0, 2, 299, 2},  {0, 2, 300, 3}, {1, 1, 599, 1},
      {1, 1, 600, 2}, {1, 2, 1199, 2}, {1, 2, 1200, 3}, {7, 1, 200, 2},  // any other level type is
                                                                         // linear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.levelType) << " " << c.level << " " << c.xp);
    CClassDef warden;
    warden.xpBase = 100;
    warden.levelType = c.levelType;
    Character hero(&warden);
    hero.pc.level = c.level;
    hero.pc.xp = c.xp;
    testsupport::PrintCapture cap;
    // The result is 1 even when the experience falls short, so callers must compare the level to
    // learn whether it rose.
    EXPECT_EQ(warden.CheckLevelUp(&hero.pc, 1), 1);
    EXPECT_EQ(hero.pc.level, c.levelAfter);
  }
}

TEST(ClassLevelUpTest, OneLevelPerAwardAndNoneWithoutABase) {
  CClassDef warden;
  warden.xpBase = 100;
  Character hero(&warden);
  hero.pc.level = 1;
  hero.pc.xp = 1000;  // past several thresholds
  testsupport::PrintCapture cap;
  EXPECT_EQ(warden.CheckLevelUp(&hero.pc, 1), 1);
  EXPECT_EQ(hero.pc.level, 2);
  EXPECT_TRUE(cap.HasLine("Ysolde has reached level 2!"));
  // The second argument changes only the wording here: 1 names the character, 0 addresses the
  // player as "You".
  EXPECT_EQ(warden.CheckLevelUp(&hero.pc, 0), 1);
  EXPECT_EQ(hero.pc.level, 3);
  EXPECT_TRUE(cap.HasLine("You have reached level 3!"));

  CClassDef idle;
  Character still(&idle);
  still.pc.xp = 1000000;
  // An experience base of 0 switches levelling off: the call returns 0 and the level stays,
  // however much experience there is.
  EXPECT_EQ(idle.CheckLevelUp(&still.pc, 1), 0);
  EXPECT_EQ(still.pc.level, 0);
}

TEST(ClassLevelUpTest, GainsComeAtTheirIntervals) {
  CClassDef warden;
  warden.xpBase = 1;
  // In order: hit points, AC, attack bonus, damage dice count, dice sides and damage bonus gained
  // per step.
  warden.levelStats = {4, 1, 2, 1, 1, 3};
  warden.acInterval = 3;
  warden.ddbInterval = 2;
  warden.levelSaves[0] = 1;
  warden.levelSaves[1] = 1;
  warden.saveIntervals[1] = 5;
  Character hero(&warden);
  hero.def().maxHP = 10;
  hero.pc.creature->hp = 8;
  hero.pc.xp = 1000;
  testsupport::PrintCapture cap;
  std::vector<int> acRises;
  // Each call grants one level, so ten calls lead from level 0 to 10; the last needs only 10
  // experience at a base of 1.
  for (int i = 0; i < 10; ++i) {
    const int before = hero.def().ac;
    warden.CheckLevelUp(&hero.pc, 1);
    if (hero.def().ac != before) acRises.push_back(hero.pc.level);
  }
  EXPECT_EQ(hero.pc.level, 10);
  EXPECT_EQ(acRises, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(hero.pc.bcStats[0], 3);
  EXPECT_EQ(hero.def().maxHP, 50);
  // Current hit points rise by the same 4 a level as the maximum: 8 + 40 = 48, so the earlier
  // wound of 2 remains.
  EXPECT_EQ(hero.pc.creature->hp, 48);
  EXPECT_EQ(hero.def().ab, 20);  // attack bonus every level
  EXPECT_EQ(hero.pc.bcStats[1], 20);
  EXPECT_EQ(hero.def().damageDiceCount, 10);
  EXPECT_EQ(hero.def().damageDiceSides, 10);
  EXPECT_EQ(hero.def().damageBonus, 15);  // levels 2, 4, 6, 8, 10
  EXPECT_EQ(hero.pc.bcStats[4], 15);
  EXPECT_EQ(hero.def().refSave, 10);
  // An interval of 5 pays out at levels 5 and 10. The reflex save has interval 0 and therefore
  // rises at each level.
  EXPECT_EQ(hero.def().fortSave, 2);
  EXPECT_EQ(hero.def().willSave, 0);
}

TEST(ClassLevelUpTest, SpellPointsComeFromTheSpellAttribute) {
  CClassDef witch;
  witch.xpBase = 100;
  witch.spellAttrib = kSpellAttribWIS;
  witch.spellPercents[0] = 0;
  witch.spellPercents[1] = 50;
  Character hero(&witch);
  hero.pc.attrib[3] = 11;  // INT
  hero.pc.attrib[4] = 15;  // WIS
  // A percentage of 0 gives the whole attribute, here WIS 15, rather than nothing.
  EXPECT_EQ(CalcSPBonus(&hero.pc, witch.spellPercents[0]), 15);
  hero.pc.sp = hero.pc.spMax = 15;
  hero.pc.xp = 100;
  testsupport::PrintCapture cap;
  EXPECT_EQ(witch.CheckLevelUp(&hero.pc, 1), 1);
  // Half of 15 is 7.5, cut to 7, so 15 becomes 22. The level gain uses spellPercents[1].
  EXPECT_EQ(hero.pc.spMax, 22);
  EXPECT_EQ(hero.pc.sp, 22);
  witch.spellAttrib = kSpellAttribINT;
  EXPECT_EQ(CalcSPBonus(&hero.pc, 50), 5);
  // A value that is neither the INT nor the WIS constant yields no spell points.
  witch.spellAttrib = 3;
  EXPECT_EQ(CalcSPBonus(&hero.pc, 50), 0);
}

}  // namespace
