// Tamsin of the village wall end to end, headless, as ExeMain runs at a fixed local time on the key
// script tests/e2e/keys/companion.txt: a hero made at the prompt asks
// Mara for HELP and Tamsin joins the party, once; the party menu lists both; Mara's toast makes
// each member active in turn and gives each a point of morale; the save holds both members, and
// loaded again Tamsin is still with the party, until she is sent away through the party menu.
// Made active, her statistics are her own, not the template hero's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

constexpr uint16_t kHeroTile = 6, kTamsinTile = 35;

class DemoCompanionTest : public e2e::DemoPlayFixture {
 protected:
  DemoCompanionTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      hero_ = e2e::TileCell(ui, kHeroTile);
      tamsin_ = e2e::TileCell(ui, kTamsinTile);
    });
  }
  static void ExpectNoErrors(const std::vector<Shot>& shots) {
    for (const Shot& shot : shots) {
      SCOPED_TRACE(shot.step);
      for (const std::string& row : shot.main) {
        EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
        EXPECT_NE(row.rfind("SCRIPT ERROR", 0), 0u) << row;
      }
    }
  }

  uint64_t hero_ = 0, tamsin_ = 0;
};

TEST_F(DemoCompanionTest, TamsinJoinsOnceDrinksAndIsSaved) {
  ASSERT_EQ(Run("companion.txt"), 1);
  ExpectNoErrors(shots_);
  EXPECT_EQ(Tail(After("key ENTER", 10).main, 3),
            (Lines{"> HELP", "Tamsin will walk with you.", ">"}));
  EXPECT_EQ(Tail(After("key ENTER", 11).main, 3),
            (Lines{"> HELP", "Tamsin is already with you.", ">"}));
  EXPECT_EQ(Tail(After("key ENTER", 12).main, 10),
            (Lines{"> TOAST", "Ayla:", "You drink to the marsh.",
                   "You have gained 1 points of morale (category 2)", "Tamsin:",
                   "You drink to the marsh.", "You have gained 1 points of morale (category 2)",
                   "Ayla:", "Mara smiles.", ">"}));
  EXPECT_EQ(Tail(After("key L").main, 6),
            (Lines{"CMD: PARTY -- LIST", "Active: Ayla", "Party: (unsplit)",
                   "1: Ayla  HP 7/7  SP 7/7", "2: Tamsin  HP 12/12", "CMD:"}));

  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile(Saved("party.dat"))),
            "QUENDALIRAFILE DATA V1\n\nLIST: 2\nPC: 1\nACTIVE\nPC: 2\n");
  EXPECT_EQ(LinesOf(Saved("pc2.dat"), "NAME:"), Lines{"NAME: Tamsin"});
  EXPECT_EQ(LinesOf(Saved("pc2.dat"), "MORALE:"), Lines{"MORALE: 1 3 0 0 1"});

  EXPECT_EQ(Tail(After("key ENTER", 16).main, 3),
            (Lines{"> HELP", "Tamsin is already with you.", ">"}));

  // Sent away, Tamsin stays in the yard and the party is Ayla alone.
  EXPECT_EQ(Tail(After("key Y").main, 3),
            (Lines{"Are you sure you wish to remove Tamsin from the party? YES", "Done", "CMD:"}));
  EXPECT_EQ(Tail(After("key L", 1).main, 5),
            (Lines{"CMD: PARTY -- LIST", "Active: Ayla", "Party: (unsplit)",
                   "1: Ayla  HP 7/7  SP 7/7", "CMD:"}));
  // A step away, she stands there in a figure of her own, not the hero's.
  const Shot& away = After("key DOWN", 1);
  EXPECT_NE(tamsin_, hero_);
  EXPECT_EQ(e2e::CellAt(away, 0, -1), tamsin_);
  EXPECT_EQ(e2e::CellAt(away, 0, 0), hero_);
}

// Wren, the scenario's hero, asks Mara for HELP, makes Tamsin active and lists her statistics; the
// listing fills more than the text display, so a key shows the rest and Page Up the page before.
constexpr const char* kTamsinsStats =
    "key 1\n"
    "key RIGHT 5\n"
    "key UP 3\n"
    "key T\nkey RIGHT\ntext HELP\nkey ENTER\ntext BYE\nkey ENTER\n"
    "key P\nkey 2\n"
    "key CTRL+Z\nkey SPACE\nkey PGUP\n"
    "key CTRL+Q\nkey Y\n";

TEST_F(DemoCompanionTest, TamsinsStatisticsAreHerOwn) {
  ASSERT_EQ(e2e::RunKeysWithShots(kTamsinsStats, play_.path(), screen_, &shots_, &start_), 1);
  ExpectNoErrors(shots_);
  EXPECT_EQ(Tail(After("key 2").main, 2), (Lines{"CMD: PARTY -- SET 2 -- Tamsin", "CMD:"}));
  EXPECT_EQ(Tail(e2e::PagedMain(shots_, "key SPACE"), 18),
            (Lines{"CMD: Stats:", "", "Name: Tamsin", "Class: Warden", "Race: Human",
                   "Gender: Female", "Condition: GOOD", "HP: 12/12", "LVL and XP: 1 0",
                   "Attributes: 13 14 13 11 11 12", "AC: 14  Attack: 15 (1d8+5)", "Saves: 15 16 11",
                   "Morale: 0", "Weight: 2.5/52", "Weapon: Hands", "Armor: Skin", "", "CMD:"}));
}

}  // namespace
