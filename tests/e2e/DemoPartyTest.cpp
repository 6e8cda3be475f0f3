// The demo's party and its second release end to end, headless, as ExeMain runs on the key
// scripts tests/e2e/keys/play-party.txt and convert-old-save.txt: a party of two made with the
// game's own operations, loaded from the title screen, walked and saved into party.dat and the
// members' files; and a save of the first release converted from the advanced options, its
// triggers under their new ids, played on to the lake's new trigger.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoParty.h"
#include "SaveCheckText.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

namespace fs = std::filesystem;
using e2e::After;
using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

class DemoPartyTest : public ::testing::Test {
 protected:
  DemoPartyTest() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", play_.File("DATA1"),
             fs::copy_options::recursive);
  }
  ~DemoPartyTest() override { plat::headless::Reset(); }

  // The shell with its game made, on a new game of the demo unless told otherwise, before play;
  // what it did, then the shell gone.
  void WithGame(const std::function<void(CGameUI&, CGame&)>& act, bool newGame = true) {
    plat::headless::Reset();
    auto ui = std::make_unique<CGameUI>();
    ASSERT_EQ(ui->Start(), 1);
    ASSERT_EQ(ui->InitGame(), 1);
    if (newGame) {
      ASSERT_EQ(NewGameDChar(*ui->game), 1);
    }
    act(*ui, *ui->game);
    ui.reset();
    plat::headless::Reset();
  }
  int Run(const std::string& script, std::vector<Shot>* shots) {
    return e2e::RunWithShots(script, play_.path(), screen_, shots);
  }

  e2e::DemoScreen screen_;
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
};

TEST_F(DemoPartyTest, APartyOfTwoIsLoadedWalkedAndSavedWithBothMembers) {
  e2e::SaveDemoPartyOfTwo();
  EXPECT_EQ(LinesOf("save/Default1/party.dat", "PC:"), (Lines{"PC: 1", "PC: 2"}));

  std::vector<Shot> shots;
  ASSERT_EQ(Run("play-party.txt", &shots), 1);
  e2e::ExpectNoErrorRows(shots);
  EXPECT_EQ(Tail(After(shots, "key RIGHT 3").main, 4),
            (Lines{"CMD: EAST", "CMD: EAST", "CMD: EAST", "CMD:"}));
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/party.dat")),
            "QUENDALIRAFILE DATA V1\n\nLIST: 2\nPC: 1\nACTIVE\nPC: 2\n");
  EXPECT_EQ(LinesOf("save/Default1/pc.dat", "NAME:"), (Lines{"NAME: Wren"}));
  EXPECT_EQ(LinesOf("save/Default1/pc2.dat", "NAME:"), (Lines{"NAME: Tamsin"}));
  EXPECT_EQ(LinesOf("save/Default1/pc.dat", "POS:"), (Lines{"POS: 1 9 7 1"}));

  // The same save loaded and saved once more writes the same folder.
  ASSERT_EQ(ACopyDir("save\\Default1", "saved"), 1);
  WithGame(
      [](CGameUI&, CGame& game) {
        ASSERT_EQ(LoadCurrentGame(game), 1);
        ASSERT_NE(game.party, nullptr);
        EXPECT_EQ(CountPartyMembers(game.party, 1), 2);
        ASSERT_EQ(game.SaveGame(), 1);
      },
      false);
  EXPECT_EQ(CompareDirs("save\\Default1", "saved"), 1);
  EXPECT_EQ(CompareDirs("saved", "save\\Default1"), 1);
}

TEST_F(DemoPartyTest, ASaveOfTheFirstReleaseIsConvertedAndPlayedOn) {
  // A new game walked east along the path onto the gate's trigger, and saved.
  WithGame([](CGameUI& ui, CGame& game) {
    ASSERT_EQ(ui.StartGame(), 1);
    for (int step = 0; step < 16; ++step) {
      PrintNoNewLine("EAST");
      ASSERT_EQ(game.MovePC(1, 0), 2) << game.pcX;
      PrintNewLine();
      ASSERT_EQ(game.EndPlayerTurn(), 1);
    }
    ASSERT_EQ(game.pcX * 100 + game.pcY, 2207);
    ASSERT_EQ(game.SaveGame(), 1);
  });
  // Made a save of the first release: its version, and its trigger save of the two triggers the
  // village had then, the gate's fired and the inn's marked done, so that its move shows.
  const std::string fixture = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/first-release/";
  fs::copy_file(fixture + "trigsave1.dat", "save/Default1/trigsave1.dat",
                fs::copy_options::overwrite_existing);
  fs::copy_file(fixture + "version.dat", "save/Default1/version.dat",
                fs::copy_options::overwrite_existing);
  testsupport::RemoveChecks("save/Default1");  // that release wrote none
  fs::rename("save/Default1", "save/old1");
  ASSERT_EQ(ACopyDir("save\\old1", "old1-kept"), 1);

  std::vector<Shot> shots;
  ASSERT_EQ(Run("convert-old-save.txt", &shots), 1);
  e2e::ExpectNoErrorRows(shots);
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/version.dat")),
            "QUENDALIRAFILE DATA V1\n\nMAIN: 3\n");
  // Fourteen triggers: the gate's fired, the lake's new and not fired, the inn's under id 3, and
  // the eleven added after them, not fired.
  EXPECT_EQ(LinesOf("save/Default1/trigsave1.dat", "TRIGGERS:"), (Lines{"TRIGGERS: 14"}));
  EXPECT_EQ(LinesOf("save/Default1/trigsave1.dat", "T:"),
            (Lines{"T: 0 1 1", "T: 1 2 0", "T: 2 3 1"}));
  EXPECT_EQ(CompareDirs("save\\old1", "old1-kept"), 1);
  EXPECT_EQ(CompareDirs("old1-kept", "save\\old1"), 1);
  EXPECT_EQ(Tail(After(shots, "key LEFT").main, 3),
            (Lines{"CMD: WEST", "The water is cold and still.", "CMD:"}));
}

}  // namespace
