// The values a new game gives the demo's heroes end to end, headless, as ExeMain runs on the key
// scripts tests/e2e/keys/hero-template-save.txt and hero-created-save.txt: the scenario's own hero
// and one made with the whole point budget, each saved as the game is quit, hold in their file
// the combat values and saves that their class, race and attributes give.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DemoPlayFixture.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;

struct HeroCase {
  const char* script;
  // STR DEX CON INT WIS CHA; AC, attack bonus, damage dice and bonus; REF FORT WILL; HP.
  const char* attrib;
  const char* bcStats;
  const char* saves;
  const char* hp;
};

void PrintTo(const HeroCase& hero, std::ostream* out) { *out << hero.script; }

class DemoHeroValuesTest : public e2e::DemoPlayFixture,
                           public ::testing::WithParamInterface<HeroCase> {};

TEST_P(DemoHeroValuesTest, TheSavedHeroHoldsWhatItsAttributesGive) {
  const HeroCase& hero = GetParam();
  ASSERT_EQ(Run(hero.script), 1);
  e2e::ExpectNoErrorRows(shots_);
  const std::string pc = Saved("pc.dat");
  EXPECT_EQ(LinesOf(pc, "ATTRIB:"), Lines{hero.attrib});
  EXPECT_EQ(LinesOf(pc, "BCSTATS:"), Lines{hero.bcStats});
  EXPECT_EQ(LinesOf(pc, "SAVES:"), Lines{hero.saves});
  EXPECT_EQ(LinesOf(pc, "HP:"), Lines{hero.hp});
}

// The attack bonus gains DEX, the damage bonus a quarter of STR, AC the CON, and the saves DEX,
// CON and WIS (scenario1.dat).
INSTANTIATE_TEST_SUITE_P(
    Demo, DemoHeroValuesTest,
    ::testing::Values(
        // Wren, a Warden and a Human: the template's 3 5 4 1 2 0 and a sixth of the 54 points
        // to each; AC 1 + 13, attack 1 + 14, damage 2 + 3 on the Human's 1d8, saves 1 3 0 and
        // the attributes.
        HeroCase{"hero-template-save.txt", "ATTRIB: 12 14 13 10 11 9", "BCSTATS: 14 15 1 8 5",
                 "SAVES: 15 16 11", "HP: 12 12"},
        // Ayla, a Hedgewitch of the Marshfolk, female, buying 9 10 10 8 9 8: DEX +3, CON +2,
        // INT +1, WIS +4 from class, race and gender; AC 1 + 12, attack 1 + 13, damage 0 + 2 on
        // the Marshfolk's 1d6, saves 0 1 3 and the attributes, hit points 1 + 6.
        HeroCase{"hero-created-save.txt", "ATTRIB: 9 13 12 9 13 8", "BCSTATS: 13 14 1 6 2",
                 "SAVES: 13 13 16", "HP: 7 7"}),
    [](const ::testing::TestParamInfo<HeroCase>& info) {
      return info.index == 0 ? std::string("TemplateHero") : std::string("CreatedHero");
    });

}  // namespace
