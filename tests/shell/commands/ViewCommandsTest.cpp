// VIEW on the demo's village: the VIEW items held, the map's NOVM level, the charge the look
// costs, and the turn its closing takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandGame.h"
#include "data/maps/MapGameData.h"
#include "framework/TextDisplay.h"
#include "shell/commands/ViewCommands.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

// The demo's reed charm and dagger serve as crystals.
constexpr uint16_t kCharm = 3, kDagger = 8;

// Runs VIEW and the closing of the view map against a village where two ordinary demo items have
// been turned into crystals. The usual path is Give, then Run with ViewCommand, then Run with
// CloseViewMap, with the printed lines, the charges, the display mode and the turns checked in
// between. TurnsTaken counts from its previous call, so each check covers only what ran since the
// last one.
class ViewCommandsTest : public CommandGameTest {
 protected:
  void SetUp() override {
    CommandGameTest::SetUp();
    // Done before any Give, because the tests expect a newly given crystal to hold its full 3
    // charges.
    for (uint16_t id : {kCharm, kDagger}) {
      CItemDef& def = *game().itemDefs->Get(id);
      def.kind = kItemTypeView;
      def.power = 1;
      def.maxCharges = 3;
    }
  }
  // Clears the text first, so the lines returned belong to this command alone, and queues the keys
  // before the command asks for them.
  Lines Run(int (*command)(CGame&), const std::string& keys = "") {
    ui->mainText->Clear();
    Keys(keys);
    EXPECT_EQ(command(game()), 1);
    return MainLines(*ui);
  }
  CItemObj* Give(uint16_t id) {
    EXPECT_EQ(game().GiveInvItem(id, 1), 1);
    return game().activeChar->inventory->GetItemObj(id);
  }
  uint8_t Mode() const { return ui->uiControl->uiMode; }
};

TEST_F(ViewCommandsTest, WithoutACrystalThereIsNothingToViewWith) {
  EXPECT_EQ(Run(ViewCommand), (Lines{"VIEW WHAT?", "CMD:"}));
  EXPECT_EQ(Mode(), uimode::OVERHEAD);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ViewCommandsTest, ACrystalBelowTheMapsLevelShowsNothingAndKeepsItsCharge) {
  CItemObj* crystal = Give(kCharm);
  // The crystal's power of 1 is below 2, so the look is refused before a charge is spent.
  game().curMapData->NOVM = 2;
  EXPECT_EQ(Run(ViewCommand), (Lines{"VIEW WITH Reed charm", "NOT HERE!", "CMD:"}));
  EXPECT_EQ(crystal->charges, 3);
  EXPECT_EQ(Mode(), uimode::OVERHEAD);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ViewCommandsTest, TheLookCostsAChargeAndItsClosingATurn) {
  CItemObj* crystal = Give(kCharm);
  // Power 1 against level 1: an equal level is enough.
  game().curMapData->NOVM = 1;
  // No prompt yet: the view map's keys come next.
  EXPECT_EQ(Run(ViewCommand), (Lines{"VIEW WITH Reed charm"}));
  EXPECT_EQ(crystal->charges, 2);
  EXPECT_EQ(Mode(), uimode::VIEWMAP);
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(Run(CloseViewMap).back(), "CMD:");
  EXPECT_EQ(Mode(), uimode::OVERHEAD);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(ViewCommandsTest, ClosingTakesATurnOnlyOutsideCheatMode) {
  // Mode 2 is the cheat console's own look, which ends with it.
  const struct {
    uint8_t mode;
    int turns;
    uint8_t after;
  } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // Opened directly, so no crystal or charge plays a part; the mode is set afterwards and bears
    // only on the closing.
    ASSERT_EQ(game().ShowViewMap(), 1);
    game().cheatMode = c.mode;
    EXPECT_EQ(Run(CloseViewMap).back(), "CMD:");
    EXPECT_EQ(game().cheatMode, c.after);
    EXPECT_EQ(Mode(), uimode::OVERHEAD);
    EXPECT_EQ(TurnsTaken(), c.turns);
  }
}

TEST_F(ViewCommandsTest, OfSeveralCrystalsOneIsChosen) {
  Give(kCharm);
  CItemObj* dagger = Give(kDagger);
  const Lines list = {"VIEW:", "1: Reed charm (C:3/3)", "2: Dagger (C:3/3)"};
  Lines expected = list;
  // Only 1 and 2 are listed, so 3 aborts with a message, while a bare Enter below ends the choice
  // without one.
  expected.insert(expected.end(), {"? 3", "Aborted!", "CMD:"});
  EXPECT_EQ(Run(ViewCommand, "text 3\nkey ENTER\n"), expected);
  expected = list;
  expected.insert(expected.end(), {"?", "CMD:"});
  EXPECT_EQ(Run(ViewCommand, "key ENTER\n"), expected);
  expected = list;
  expected.insert(expected.end(), {"? 2", "VIEW WITH Dagger"});
  EXPECT_EQ(Run(ViewCommand, "text 2\nkey ENTER\n"), expected);
  // Down from 3 by one: the two abandoned choices before it cost nothing.
  EXPECT_EQ(dagger->charges, 2);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ViewCommandsTest, NothingHappensWhereTheViewMapIsForbidden) {
  Give(kCharm);
  game().VMTYPE = 2;
  // Even with a crystal in hand, not so much as the prompt is printed, though the command still
  // returns 1.
  EXPECT_EQ(Run(ViewCommand), (Lines{}));
}

}  // namespace
