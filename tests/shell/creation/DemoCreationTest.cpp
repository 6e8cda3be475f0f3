// The demo's character template and creation keys make a playable hero of each class, race and
// gender, with no message on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "shell/creation/CreateCharacter.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

using testsupport::RetainedLines;

TEST(DemoCreationTest, EachClassRaceAndGenderMakesAPlayableHero) {
  plat::headless::Reset();
  testsupport::ChangeDir demo(ORVEL_SCENARIO_DIR);
  CGameUI ui;
  ASSERT_EQ(ui.Start(), 1);
  CGame game;
  ASSERT_EQ(game.Init(ui.uiControl.get(), nullptr, 1), 1);
  game.SetTextDisplays(ui.mainText.get(), ui.fullText.get(), nullptr);
  SwitchTextDisplay(ui.mainText.get());

  struct Case {
    const char* choices;  // class, race and gender
    int16_t attrib[6];    // STR DEX CON INT WIS CHA
    int16_t bc[5];        // AC AB dice sides DDB
    int16_t saves[3];
    int16_t hp;
    int16_t sp;
    uint16_t spells;  // how many known at the start, from Hearthglow (1) on
  } cases[] = {
      // Warden, Human, Male: 6 5 4 3 3 3 bought, then +2 STR +2 CON, +1 each, +1 STR.
      {"text 1\nkey ENTER\ntext 1\nkey ENTER\ntext 1\nkey ENTER\n",
       {10, 6, 7, 4, 4, 4},
       {8, 7, 1, 8, 4},
       {7, 10, 4},
       14,
       0,
       0},
      // Hedgewitch, Marshfolk, Female: spell points from WIS, both start spells known.
      {"text 2\nkey ENTER\ntext 2\nkey ENTER\ntext 2\nkey ENTER\n",
       {6, 8, 6, 4, 7, 3},
       {7, 9, 1, 6, 1},
       {8, 7, 10},
       7,
       7,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choices);
    ui.mainText->Clear();
    ASSERT_TRUE(
        plat::headless::SetKeyScript(std::string("key P\ntext Ayla\nkey ENTER\n") + c.choices +
                                     "text 6\nkey ENTER\ntext 5\nkey ENTER\ntext 4\nkey ENTER\n"
                                     "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"));
    std::unique_ptr<CPCRecord> hero;
    ASSERT_EQ(CreateCharacter(game, &hero), 1);
    for (const std::string& line : RetainedLines(*ui.mainText)) {
      EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
      EXPECT_NE(line.rfind("WARNING", 0), 0u) << line;
    }
    ASSERT_NE(hero, nullptr);
    const CCreatureDef& def = *hero->creature->def;
    EXPECT_STREQ(def.name.Get(), "Ayla");
    EXPECT_EQ(def.tile, 6);  // the genders'
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hero->attrib[i], c.attrib[i]) << i;
    const int16_t totals[5] = {def.ac, def.ab, def.damageDiceCount, def.damageDiceSides,
                               def.damageBonus};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(hero->bcStats[i], c.bc[i]) << i;
      EXPECT_EQ(totals[i], c.bc[i]) << i;
    }
    EXPECT_EQ(def.refSave, c.saves[0]);
    EXPECT_EQ(def.fortSave, c.saves[1]);
    EXPECT_EQ(def.willSave, c.saves[2]);
    EXPECT_EQ(def.maxHP, c.hp);
    EXPECT_EQ(hero->creature->hp, c.hp);
    EXPECT_EQ(hero->sp, c.sp);
    EXPECT_EQ(hero->spMax, c.sp);
    EXPECT_EQ(hero->spells ? hero->spells->GetCount() : 0, c.spells);
    for (uint16_t i = 0; i < c.spells; ++i) EXPECT_EQ(hero->spells->GetItems()[i], i + 1) << i;
    // The template's torch, coins and rations, bound, and what STR and CON let the hero carry.
    EXPECT_EQ(hero->inventory->GetItemObj(1)->def, game.itemDefs->Get(1));
    EXPECT_EQ(hero->weight, 3120u);
    EXPECT_EQ(hero->maxWeight,
              uint32_t(hero->attrib[kAttribSTR] + hero->attrib[kAttribCON]) * 2000);
    EXPECT_EQ(hero->mapID, 1);
  }
}

}  // namespace
