// The values a new character's choices give it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/rules/ClassDef.h"
#include "world/Game.h"
#include "world/party/CharacterCreation.h"

namespace {

// What a class, race or gender record gives.
struct Gives {
  // Zero stands for no tile: a record left so passes the choice on to the next in the order class,
  // race, gender.
  uint16_t tile = 0;
  std::array<int16_t, 6> attrib{};
  CClassCombatValues stats{};
  std::array<uint16_t, 3> saves{};
};

// The list holds one record under the given id and is empty otherwise, so asking for another id
// finds nothing. The tests of a missing race or gender rest on that.
std::unique_ptr<CClassList> ListOf(uint16_t id, const Gives& gives) {
  auto list = std::make_unique<CClassList>();
  EXPECT_EQ(list->Init(4, 0), 1);
  auto* record = new CClassDef;
  record->id = id;
  record->tile = gives.tile;
  // The tables keep signed attributes, while the record takes them through a cast to unsigned, so
  // a negative value would arrive as a large one.
  for (int i = 0; i < 6; ++i) record->attrib[i] = uint16_t(gives.attrib[size_t(i)]);
  record->baseStats = gives.stats;
  std::copy(gives.saves.begin(), gives.saves.end(), record->baseSaves);
  EXPECT_EQ(list->Add(id, record), 1);
  return list;
}

// A template's record, with tile 7, of race 2 and gender 3 and every attribute 1.
struct NewHero {
  // The class is a member that the character only points to, so a test may still change it after
  // construction and the creation sees the change. The character is declared last and therefore
  // destroyed first, before the class and the game whose definitions it refers to.
  NewHero() {
    EXPECT_EQ(pc.Init(), 1);
    pc.baseTile = 7;
    pc.raceID = 2;
    pc.genderID = 3;
    pc.classDef = &type;
    for (int16_t& a : pc.attrib) a = 1;
    // With these factors a hero whose attributes are all 1 gets AC 1 and attack bonus 1, while STR
    // 1 x 0.25 is cut down to no damage bonus.
    game.CCABMULT = 1.0f;
    game.CCDDBMULT = 0.25f;
    game.CCWEIGHTMULT = 2;
    // Three torches of half a unit each.
    game.itemDefs =
        testsupport::MakeItemDefs(2, {{1, "Torch", kItemTypeLight, kItemGettable, 500}});
    pc.inventory = testsupport::MakeInventory(game.itemDefs.get());
    // With the definition cleared, the weight of 3 x 500 = 1500 expected later shows that the
    // creation finds the torch's definition by itself.
    testsupport::Hold(*pc.inventory, 1, 3)->def = nullptr;  // bound by the creation
  }
  CCreatureDef& def() { return *pc.creature->def; }

  testsupport::PrintCapture cap;
  CGame game;
  CClassDef type;
  CPCRecord pc;
};

// The parts add up before anything is derived from them. In the fifth case CON is 10 + 3 + 2 + 1 =
// 16, and AC is that 16 plus the class's 3 and the race's 2, which makes 21. The lower limit
// applies to the sum as well: AC 1 - 2 - 3 = -4 becomes 0.
TEST(CharacterCreationTest, TheChoicesGiveTheDerivedValues) {
  using Attrib = std::array<int16_t, 6>;
  struct Outcome {
    uint16_t tile;
    Attrib attrib;          // STR DEX CON INT WIS CHA
    std::array<int, 5> bc;  // AC AB dice sides DDB, the definition's as well
    // In the order reflex, fortitude, will, which take DEX, CON and WIS.
    std::array<int, 3> saves;
    int hp;
    // STR 10 and CON 1 give 11 x 2 x 1000 = 22000. The sums use the attributes after the
    // modifiers.
    uint32_t maxWeight;  // (STR + CON) x CCWEIGHTMULT 2, in thousandths
  };
  struct Case {
    const char* what;
    Gives type, race, gender;
    Attrib attrib;
    // Added to each of the three saves: the class's 1, this 2 and the final DEX of 5 make a reflex
    // save of 8.
    int16_t saveMod;
    Outcome out;
  } cases[] = {
      {"STR 10 x 0.25 is a damage bonus of 2",
       {},
       {},
       {},
       {10, 1, 1, 1, 1, 1},
       0,
       {7, {10, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 2}, {1, 1, 1}, 0, 22000}},
      {"a damage bonus of -5 with 2 dice of 6 sides is raised to -2",
       {},
       {.stats = {0, 0, 0, 2, 6, -5}},
       {},
       {1, 1, 1, 1, 1, 1},
       0,
       {7, {1, 1, 1, 1, 1, 1}, {1, 1, 2, 6, -2}, {1, 1, 1}, 0, 4000}},
      {"a negative damage bonus with dice of no sides is 0",
       {},
       {.stats = {0, 0, 0, 2, 0, -5}},
       {},
       {1, 1, 1, 1, 1, 1},
       0,
       {7, {1, 1, 1, 1, 1, 1}, {1, 1, 2, 0, 0}, {1, 1, 1}, 0, 4000}},
      {"negative AC and attack bonus are 0",
       {.stats = {0, -2, -1, 0, 0, 0}},
       {.stats = {0, -3, -2, 0, 0, 0}},
       {},
       {1, 1, 1, 1, 1, 1},
       0,
       {7, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 1}, 0, 4000}},
      {"AC from race, class and CON after the three modifiers",
       {.attrib = {0, 0, 3, 0, 0, 1}, .stats = {0, 3, 0, 0, 0, 0}},
       {.attrib = {0, 0, 2, 0, 1, 0}, .stats = {0, 2, 0, 0, 0, 0}},
       {.attrib = {1, 0, 1, 0, 0, 0}},
       {1, 1, 10, 1, 1, 1},
       0,
       {7, {2, 1, 16, 1, 2, 2}, {21, 1, 0, 0, 0}, {1, 16, 2}, 0, 36000}},
      {"the saves from the class's, CCSAVEMOD and DEX, CON and WIS",
       {.saves = {1, 2, 3}},
       {.attrib = {0, 4, 0, 0, 0, 0}},
       {.attrib = {0, 0, 5, 0, 6, 0}},
       {1, 1, 1, 1, 1, 1},
       2,
       {7, {1, 5, 6, 1, 7, 1}, {6, 5, 0, 0, 0}, {8, 10, 12}, 0, 14000}},
      {"hit points from race and class, the figure's full",
       {.stats = {6, 0, 0, 0, 0, 0}},
       {.stats = {4, 0, 0, 0, 0, 0}},
       {},
       {1, 1, 1, 1, 1, 1},
       0,
       {7, {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 1}, 10, 4000}},
      {"the class's tile first",
       {.tile = 11},
       {.tile = 12},
       {.tile = 13},
       {1, 1, 1, 1, 1, 1},
       0,
       {11, {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 1}, 0, 4000}},
      {"the race's tile without the class's",
       {},
       {.tile = 12},
       {.tile = 13},
       {1, 1, 1, 1, 1, 1},
       0,
       {12, {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 1}, 0, 4000}},
      {"the gender's tile without either",
       {},
       {},
       {.tile = 13},
       {1, 1, 1, 1, 1, 1},
       0,
       {13, {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 1}, 0, 4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new hero for each case, because the creation adds to the attributes in place and a second
    // run on the same record would add the modifiers twice.
    NewHero hero;
    CPCRecord& pc = hero.pc;
    // The ids must match the race 2 and gender 3 that the hero carries, or the creation stops with
    // an error.
    hero.game.races = ListOf(2, c.race);
    hero.game.genders = ListOf(3, c.gender);
    // The class needs no list: the character already points at this record, so its values are
    // written straight into it.
    hero.type.tile = c.type.tile;
    for (int i = 0; i < 6; ++i) hero.type.attrib[i] = uint16_t(c.type.attrib[size_t(i)]);
    hero.type.baseStats = c.type.stats;
    std::copy(c.type.saves.begin(), c.type.saves.end(), hero.type.baseSaves);
    std::copy(c.attrib.begin(), c.attrib.end(), pc.attrib);
    hero.game.CCSAVEMOD = c.saveMod;

    ASSERT_EQ(CreateCharSetSecStats(hero.game, &pc), 1);
    const CCreatureDef& def = hero.def();
    // The chosen tile goes to both the character and its figure's definition. When no record has
    // one, the template's 7 stays.
    EXPECT_EQ(pc.baseTile, c.out.tile);
    EXPECT_EQ(def.tile, c.out.tile);
    EXPECT_EQ(Attrib(std::to_array(pc.attrib)), c.out.attrib);
    // The same five numbers are expected twice, in the character's own stats and in the
    // definition's totals.
    const std::array<int, 5> parts = {pc.bcStats[0], pc.bcStats[1], pc.bcStats[2], pc.bcStats[3],
                                      pc.bcStats[4]};
    EXPECT_EQ(parts, c.out.bc);
    const std::array<int, 5> totals = {def.ac, def.ab, def.damageDiceCount, def.damageDiceSides,
                                       def.damageBonus};
    EXPECT_EQ(totals, c.out.bc);
    EXPECT_EQ((std::array<int, 3>{def.refSave, def.fortSave, def.willSave}), c.out.saves);
    EXPECT_EQ(def.maxHP, c.out.hp);
    // Current hit points are set along with the maximum: 6 from the class and 4 from the race give
    // 10 of 10.
    EXPECT_EQ(pc.creature->hp, c.out.hp);
    EXPECT_EQ(pc.maxWeight, c.out.maxWeight);
    EXPECT_EQ(pc.weight, 1500u);
    EXPECT_EQ(hero.cap.Text(), "");
  }
}

// Spell points are a percentage of the caster's attribute: WIS 10 at 50 percent gives 5, and the
// character starts with all of them.
TEST(CharacterCreationTest, ACasterLearnsItsStartSpellsAndGainsSpellPoints) {
  NewHero hero;
  // Race and gender add nothing here, so WIS is still 10 when the points are worked out.
  hero.game.races = ListOf(2, {});
  hero.game.genders = ListOf(3, {});
  hero.pc.attrib[kAttribWIS] = 10;
  hero.type.spellAttrib = kSpellAttribWIS;
  hero.type.spellPercents[0] = 50;
  hero.type.casterType = 1;
  const uint16_t start[] = {4, 2};
  // The array carries no length of its own, so the count has to be set to match it. The ids are
  // out of numeric order to show that the class's order is kept.
  hero.type.startSpells.reset(new uint16_t[2]{start[0], start[1]});
  hero.type.startSpellCount = 2;

  ASSERT_EQ(CreateCharSetSecStats(hero.game, &hero.pc), 1);
  EXPECT_EQ(hero.pc.spMax, 5);
  EXPECT_EQ(hero.pc.sp, 5);
  ASSERT_TRUE(hero.pc.spells);
  ASSERT_EQ(hero.pc.spells->GetCount(), 2);
  EXPECT_EQ(hero.pc.spells->GetItems()[0], 4);
  EXPECT_EQ(hero.pc.spells->GetItems()[1], 2);

  // A character that knows spells already keeps what it knows.
  NewHero learned;
  learned.game.races = ListOf(2, {});
  learned.game.genders = ListOf(3, {});
  learned.type.casterType = 1;
  learned.type.startSpells.reset(new uint16_t[1]{4});
  learned.type.startSpellCount = 1;
  // The class offers spell 4 but the list holds 9 beforehand. Afterwards 9 stands alone, so the
  // start spells neither replace a known list nor join it.
  learned.pc.spells = std::make_unique<CWListEx>();
  ASSERT_EQ(learned.pc.spells->Append(9), 1);
  ASSERT_EQ(CreateCharSetSecStats(learned.game, &learned.pc), 1);
  ASSERT_EQ(learned.pc.spells->GetCount(), 1);
  EXPECT_EQ(learned.pc.spells->GetItems()[0], 9);
  EXPECT_EQ(learned.pc.spMax, 0);  // no spell attribute
}

// Without item definitions the creation still succeeds, but the step that sets the weights is not
// carried out.
TEST(CharacterCreationTest, AnInventoryThatCannotBeBoundOnlyWarns) {
  NewHero hero;
  hero.game.races = ListOf(2, {});
  hero.game.genders = ListOf(3, {});
  hero.game.itemDefs.reset();
  // A marker that the creation would otherwise overwrite with (1 + 1) x 2 x 1000 = 4000.
  hero.pc.maxWeight = 9;
  EXPECT_EQ(CreateCharSetSecStats(hero.game, &hero.pc), 1);
  EXPECT_EQ(hero.cap.Text(), "WARNING (CreateCharSetSecStats): Failed to initialize inventory");
  EXPECT_EQ(hero.pc.maxWeight, 9u);
  EXPECT_EQ(hero.pc.weight, 0u);
}

// Both records must be found before either is applied, so a failure leaves the attributes as they
// were.
TEST(CharacterCreationTest, AMissingRaceOrGenderMakesNothing) {
  struct Case {
    uint16_t race;
    uint8_t gender;
    const char* line;
  } cases[] = {
      {5, 3, "ERROR (CreateCharSetSecStats): Races definition undefined (required)"},
      {2, 5, "ERROR (CreateCharSetSecStats): Gender definition undefined (required)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    NewHero hero;
    hero.game.races = ListOf(2, {});
    hero.game.genders = ListOf(3, {});
    hero.pc.raceID = c.race;
    hero.pc.genderID = c.gender;
    // Had the class been applied before the failure, STR would read 1 + 4 = 5 instead of 1.
    hero.type.attrib[kAttribSTR] = 4;
    EXPECT_EQ(CreateCharSetSecStats(hero.game, &hero.pc), 0);
    EXPECT_EQ(hero.cap.Text(), c.line);
    EXPECT_EQ(hero.pc.attrib[kAttribSTR], 1);  // nothing added
  }
  // No lists at all.
  NewHero hero;
  // The race is looked up first: with both lists absent, its error is the one line printed.
  EXPECT_EQ(CreateCharSetSecStats(hero.game, &hero.pc), 0);
  EXPECT_EQ(hero.cap.Text(),
            "ERROR (CreateCharSetSecStats): Races definition undefined (required)");
}

}  // namespace
