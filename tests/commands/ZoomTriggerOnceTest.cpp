// A ONCE trigger whose script takes the party into a zoom battle: after the victory the party
// stands on the trigger's cell again, and stepping off and back starts no second battle, whether
// the parent map waited in its memory buffer or was saved and freed; the save holds the trigger
// done, also one made during the battle and loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "SaveCheckText.h"
#include "ZoomGame.h"
#include "commands/CommandFamilies.h"
#include "world/zoom/ZoomMaps.h"

namespace worldtest {
namespace {

// The trigger's cell, a step south of the parent map's start.
constexpr int kCellX = kPartyX, kCellY = kPartyY + 1;
constexpr const char* kDrawn = "The reeds part!";

// Whether the parent map waits in its memory buffer, and the trigger's flags besides ONCE.
using Case = std::tuple<bool, std::string>;

class ZoomTriggerOnceTest : public ::testing::TestWithParam<Case>, public ZoomGame {
 protected:
  ZoomTriggerOnceTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    std::filesystem::create_directories("save/Default1");
    WriteZoomDefs({"MAP: 7\n"});
  }

  // The parent map saved on leaving, with trigger 1 of list 1 on the cell: its script says so
  // and takes the party into a battle against the rat's pack on zoom map 7.
  void StartOnParent() {
    const auto [kept, flags] = GetParam();
    WriteMapData(kMapA, std::string("SAVE: 1\nTRIGGERLIST: 1\nAIATTACKTYPE: ZOOM\n") +
                            (kept ? "GROUP: 1\nMBUFFER: 1\n" : ""));
    Write("triglist1.dat", "LIST: 1\nT: 1 0 1\n" + flags + "P: " + std::to_string(kCellX) + " " +
                               std::to_string(kCellY) + "\nSCRIPT: 3\n10 Message \"" + kDrawn +
                               "\"\n20 EnterZM\n30 CreateZMEnemies -EGTAB 1 -CTYPE 1\nEND\nEND\n");
    ZoomGame::StartOnParent();
    game.arrivalCheck = 0;
  }
  // A step, and the triggers under the party as the turn that follows runs them.
  void Step(int dx, int dy) {
    ASSERT_EQ(game.MovePC(dx, dy), 2) << cap.Text();
    CCreatureObj* figure = game.activeChar->creature;
    figure->x = int16_t(game.pcX);
    figure->y = int16_t(game.pcY);
    game.CheckTriggersUnder(figure);
    game.lastMoveKind = 0;
    game.arrivalCheck = 0;
  }
  void IntoTheBattle() {
    Step(0, 1);
    ASSERT_EQ(game.curMap->mapID, kZoomMap) << cap.Text();
    ASSERT_EQ(game.zoomProvoked, kPackSize);
  }
  void Win() {
    game.killCount = game.zoomProvoked;
    ASSERT_EQ(ZoomAttackResult(game, 0), 1) << cap.Text();
    ASSERT_EQ(game.curMap->mapID, kMapA);
    ASSERT_EQ(game.pcX * 10 + game.pcY, kCellX * 10 + kCellY);
  }
  // Off the trigger's cell and back onto it.
  void StepOffAndBack() {
    Step(0, -1);
    Step(0, 1);
  }
  int Battles() {
    int drawn = 0;
    for (const std::string& line : cap.Lines()) drawn += line == kDrawn;
    return drawn;
  }
  std::string SavedTriggers() const {
    return testsupport::Unchecked(testsupport::ReadFile("save/Default1/trigsave1.dat"));
  }
  // The save's trigger 1 done, and its cell kept unless it has REMOVE.
  void ExpectSavedDone() const {
    const std::string saved = SavedTriggers();
    EXPECT_NE(saved.find("\nT: 0 1 1\n"), std::string::npos) << saved;
    const std::string cell = "\nP: " + std::to_string(kCellX) + " " + std::to_string(kCellY);
    const bool removes = std::get<1>(GetParam()) == "REMOVE\n";
    EXPECT_EQ(saved.find(cell) == std::string::npos, removes) << saved;
  }
};

TEST_P(ZoomTriggerOnceTest, AfterTheVictoryTheTriggerIsDone) {
  StartOnParent();
  IntoTheBattle();
  Win();
  StepOffAndBack();
  EXPECT_EQ(Battles(), 1) << cap.Text();
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_TRUE(game.pendingTriggers.empty());
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  ExpectSavedDone();
}

TEST_P(ZoomTriggerOnceTest, ASaveMadeInTheBattleHoldsTheTriggerDone) {
  StartOnParent();
  IntoTheBattle();
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  ExpectSavedDone();
  // Loaded, the game goes on on the zoom map, whose way back leads to the parent map as the
  // save holds it.
  ASSERT_EQ(game.LoadGameAndPlay(nullptr), 1) << cap.Text();
  ASSERT_EQ(game.curMap->mapID, kZoomMap);
  EXPECT_TRUE(game.pendingTriggers.empty());
  ASSERT_EQ(game.ExitZoomMap(), 1) << cap.Text();
  ASSERT_EQ(game.curMap->mapID, kMapA);
  game.arrivalCheck = 0;
  StepOffAndBack();
  EXPECT_EQ(Battles(), 1) << cap.Text();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [kept, flags] = info.param;
  const std::string name = flags == "MOVEONLY\n" ? "MoveOnly"
                           : flags == "REMOVE\n" ? "Remove"
                                                 : "Once";
  return (kept ? "Kept" : "Freed") + name;
}

INSTANTIATE_TEST_SUITE_P(ParentAndFlags, ZoomTriggerOnceTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values("", "MOVEONLY\n", "REMOVE\n")),
                         CaseName);

}  // namespace
}  // namespace worldtest
