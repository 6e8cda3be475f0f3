// The console's script and game commands on the demo's village: scripts run by file, name and
// test with the SFLAG value set, names that leave their folder refused, the reset of the game
// (declined, done, and failing after the definitions went), the dead hero brought back, and the
// demo's own kit and improvement scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CheatGame.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kTorch = 1, kGold = 2, kRations = 5, kDagger = 8;

const Lines kMenu = {"I: By ID (script[ID].dat", "F: By filename (starting from CWD)",
                     "N: By name (script-[NAME].dat)", "T: Test script (script-test.dat)",
                     "S: Set SFLAG"};

// The console's lines for RS: its name, the menu as often as it is shown, then the rest.
Lines RunScriptLines(int menus, const Lines& rest) {
  Lines lines = {"> RUN SCRIPT"};
  for (int i = 0; i < menus; ++i) lines.insert(lines.end(), kMenu.begin(), kMenu.end());
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The lines of the second menu after those of the first.
Lines operator+(Lines first, const Lines& again) {
  first.insert(first.end(), again.begin() + 1, again.end());
  return first;
}

using CheatGameCommandsTest = CheatGameTest;

TEST_F(CheatGameCommandsTest, RunScriptTakesTheSFLAGAndRefusesNamesOutOfTheirFolder) {
  // Where DATA1\..\x.dat leads, a script that would speak.
  dir.Write("x.dat", "SCRIPT: 1\n10 Message \"Outside.\"\nEND\n");
  const struct {
    const char* what;
    std::string keys;
    Lines printed;
  } cases[] = {
      {"an SFLAG value out of range", "key R\nkey S\nkey S\ntext 255\nkey ENTER\n",
       RunScriptLines(1, {"ID? 255", "ERROR (RunScript): Invalid SFLAG value 255",
                          "ERROR: Command failed", "CMD:"})},
      {"the SFLAG value, then the test script", "key R\nkey S\nkey S\ntext 7\nkey ENTER\nkey T\n",
       RunScriptLines(1, {"ID? 7"}) + RunScriptLines(1, {"SFLAG: 7", "CMD:"})},
      {"a file above the working folder", "key R\nkey S\nkey F\ntext ..\\x.dat\nkey ENTER\n",
       RunScriptLines(
           1, {"Filename? ..\\x.dat", "ERROR (cheat): ..\\x.dat is outside the folder",
               "ERROR (RunScript): Could not load script", "ERROR: Command failed", "CMD:"})},
      {"a file by a way out and back", "key R\nkey S\nkey F\ntext DATA1\\..\\x.dat\nkey ENTER\n",
       RunScriptLines(
           1,
           {"Filename? DATA1\\..\\x.dat", "ERROR (cheat): DATA1\\..\\x.dat is outside the folder",
            "ERROR (RunScript): Could not load script", "ERROR: Command failed", "CMD:"})},
      {"a name out of the scenario folder", "key R\nkey S\nkey N\ntext ..\\..\\x\nkey ENTER\n",
       RunScriptLines(
           1, {"Name? ..\\..\\x", "ERROR (cheat): ..\\..\\x is outside the folder",
               "ERROR (RunScript): Could not load script", "ERROR: Command failed", "CMD:"})},
      {"a name inside it", "key R\nkey S\nkey N\ntext test\nkey ENTER\n",
       RunScriptLines(1, {"Name? test", "SFLAG: 7", "CMD:"})},
      {"a file from the working folder", "key R\nkey S\nkey F\ntext x.dat\nkey ENTER\n",
       RunScriptLines(1, {"Filename? x.dat", "Outside.", "CMD:"})},
      {"any other key", "key R\nkey S\nkey Q\n", RunScriptLines(1, {"CMD:"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Console(c.keys), c.printed);
  }
  EXPECT_EQ(game().SFLAG, 7);
}

TEST_F(CheatGameCommandsTest, AResetDeclinedChangesNothing) {
  EXPECT_EQ(Console("key R\nkey E\nkey N\n"),
            (Lines{"> RESET", "Do you wish to reset the game? NO", "CMD:"}));
  EXPECT_NE(ui->game, nullptr);
}

TEST_F(CheatGameCommandsTest, AResetReloadsTheDefinitionsAndTheSave) {
  StandAt(8, 7);
  ASSERT_EQ(game().itemDefs->Get(kTorch)->name.Replace("Stick"), 1);
  const Lines lines = Console("key R\nkey E\nkey Y\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "> RESET");
  EXPECT_EQ(lines.back(), "CMD:");
  for (const std::string& line : lines) EXPECT_NE(line.find("ERROR"), 0u) << line;
  ASSERT_NE(ui->game, nullptr);
  EXPECT_STREQ(game().itemDefs->Get(kTorch)->name.Get(), "Torch");
  EXPECT_EQ(game().pcX, 8);
  EXPECT_EQ(game().inPlay, 1);
  EXPECT_EQ(game().arrivalKind, arrival::NONE);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

// Once the definitions are gone nothing bound to them may be played on: a reload that fails, or
// that the player cancels, ends the game.
void ExpectTheGameEnded(const Lines& lines, const CGameUI& ui) {
  EXPECT_TRUE(Has(lines, "ERROR: Failed to load current game"));
  EXPECT_FALSE(Has(lines, "ERROR: Command failed"));
  EXPECT_EQ(ui.game, nullptr);
  EXPECT_EQ(ui.uiControl->uiMode, uimode::MAINMENU);
}

TEST_F(CheatGameCommandsTest, AResetWithoutTheHerosClassEndsTheGame) {
  std::remove(dir.File("DATA1/classes.dat").c_str());
  ExpectTheGameEnded(Console("key R\nkey E\nkey Y\nkey SPACE\n"), *ui);
}

TEST_F(CheatGameCommandsTest, AResetCancelledAtTheVersionWarningEndsTheGame) {
  dir.Write("DATA1/version.dat", "SAVE: 4\n");
  const Lines lines = Console("key R\nkey E\nkey Y\nkey Y\nkey SPACE\n");
  EXPECT_TRUE(Has(lines, "Do you wish to cancel? YES"));
  ExpectTheGameEnded(lines, *ui);
}

TEST_F(CheatGameCommandsTest, TheDeadHeroRisesWithFullHitPoints) {
  hero().hp = 0;
  game().inPlay = 0;
  game().showParty = 0;
  EXPECT_EQ(Console("key R\nkey U\n"), (Lines{"> RESURRECT", "ARISE CHICKEN, ARISE! :)", "CMD:"}));
  EXPECT_EQ(hero().hp, hero().def->maxHP);
  EXPECT_EQ(game().inPlay, 1);
  EXPECT_EQ(game().showParty, 1);
}

TEST_F(CheatGameCommandsTest, TheDemosKitAndImprovementScripts) {
  game().weightOn = 1;
  const Lines kit = Console("key I\nkey N\n");
  EXPECT_EQ(kit, (Lines{"> INVINSIBLE", "Invinsible mode set",
                        "A quartermaster's kit is laid out for you.", "CMD:"}));
  const CGInventory& inventory = *game().activeChar->inventory;
  EXPECT_EQ(inventory.GetItemObj(kTorch)->count, 20);
  EXPECT_EQ(inventory.GetItemObj(kGold)->count, 1000);
  EXPECT_EQ(inventory.GetItemObj(kRations)->count, 100);
  ASSERT_NE(inventory.GetItemObj(kDagger), nullptr);
  EXPECT_EQ(inventory.GetItemObj(kDagger)->count, 1);
  EXPECT_EQ(game().GetItemAt(game().pcX, game().pcY, false), nullptr);

  // A Warden of level 1 reaches level 2 on the XP it asks, and no more.
  const Lines improved = Console("key I\nkey P\nkey A\nkey SPACE\n");
  for (const std::string& line : improved) EXPECT_NE(line.find("ERROR"), 0u) << line;
  EXPECT_TRUE(Has(improved, "You have gained 2 points of morale (category 1)"));
  EXPECT_EQ(game().activeChar->level, 2);
  EXPECT_EQ(game().activeChar->xp, 200);
}

}  // namespace
