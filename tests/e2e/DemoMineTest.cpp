// The old mine on the demo end to end, headless, as ExeMain runs on the key script
// tests/e2e/keys/mine.txt: the signpost read, the mine entered by stepping onto its entrance and
// seen in first person, the ladder climbed back to the village with no way back left to
// remember, the question of the entrance declined, and the game saved and loaded there, where
// the question comes again. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/Entry.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

namespace fs = std::filesystem;
using e2e::After;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using plat::headless::Frame;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
constexpr uint16_t kMine = 3;

uint64_t MapPicture(const Frame& picture) {
  return testsupport::RegionChecksum(picture, 0, 0, kColumns * kCell, kRows * kCell);
}

// The mine in first person from its start, as a game of its own draws it.
uint64_t MinePicture(CGameUI& ui) {
  EXPECT_EQ(ui.game->ChangeMap(kMine, -1, -1, 1), 1);
  EXPECT_EQ(ui.game->RedrawAll(), 1);
  return MapPicture(plat::headless::ReadFrame(GetMainWindow()));
}

// In the dark the map area shows the first-person view's border alone: the rock overhead, the
// floor, their seams and the far dark, nothing of the corridor and no sky.
void ExpectOnlyTheCaveBorder(const Frame& picture) {
  constexpr uint32_t kCeiling = 0x342E28, kFloor = 0x26201A, kSeam = 0x1C1814, kDark = 0;
  int ceiling = 0, floor = 0, other = 0;
  for (int y = 0; y < kRows * kCell; ++y)
    for (int x = 0; x < kColumns * kCell; ++x) {
      const uint32_t p = picture.At(x, y);
      ceiling += p == kCeiling;
      floor += p == kFloor;
      other += p != kCeiling && p != kFloor && p != kSeam && p != kDark;
    }
  EXPECT_GT(ceiling, 10000);
  EXPECT_GT(floor, 10000);
  EXPECT_EQ(other, 0);
}

class DemoMineTest : public ::testing::Test {
 protected:
  DemoMineTest() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", play_.File("DATA1"),
             fs::copy_options::recursive);
  }
  ~DemoMineTest() override { plat::headless::Reset(); }

  int Run(const std::string& script, std::vector<Shot>* shots) {
    return e2e::RunWithShots(script, play_.path(), screen_, shots);
  }
  std::string Read(const std::string& name) { return testsupport::ReadFile(play_.File(name)); }

  uint64_t mine_ = 0;
  e2e::DemoScreen screen_{[this](CGameUI& ui) { mine_ = MinePicture(ui); }};
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
};

TEST_F(DemoMineTest, DownTheMineAndBackUpTheLadder) {
  std::vector<Shot> shots;
  ASSERT_EQ(Run("mine.txt", &shots), 1);
  for (size_t i = 0; i + 2 < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].step);
    ASSERT_TRUE(shots[i].taken);
    e2e::ExpectNoErrorRows(shots[i]);
  }

  EXPECT_EQ(
      Tail(After(shots, "key E").main, 3),
      (Lines{"CMD: ENTER-The sign reads:", "East: the Sedge Marsh. North: the old mine.", "CMD:"}));

  // The last step north: onto the entrance and down into the mine, drawn in first person.
  const Shot& village = After(shots, "key RIGHT 5");
  const Shot& down = After(shots, "key UP 6");
  // Without a light the mine is dark.
  EXPECT_EQ(Tail(down.main, 5),
            (Lines{"CMD: NORTH", "You climb down the ladder into the old mine.",
                   "It is pitch dark. Light your torch.", "IT'S DARK!", "CMD:"}));
  EXPECT_NE(MapPicture(down.picture), MapPicture(village.picture));
  EXPECT_EQ(MapPicture(down.picture), mine_);
  ExpectOnlyTheCaveBorder(down.picture);

  const Shot& up = After(shots, "key K");
  EXPECT_EQ(Tail(up.main, 3),
            (Lines{"CMD: KLIMB-Ladder", "You climb the ladder back into the daylight.", "CMD:"}));
  EXPECT_NE(MapPicture(up.picture), mine_);
  EXPECT_EQ(Tail(After(shots, "key N").main, 3),
            (Lines{"CMD: PASS", "Do you wish to use this location (Mine entrance)? NO", "CMD:"}));

  const Shot& saved = After(shots, "key ENTER");
  EXPECT_EQ(Tail(saved.main, 3), (Lines{"CMD: Save Game", "Please enter save name: mine", "CMD:"}));
  // On the entrance in the village, with no way back to remember.
  EXPECT_NE(Read("save/Default1/pc.dat").find("\nPOS: 1 15 1 "), std::string::npos);
  EXPECT_EQ(Read("save/Default1/save.dat").find("EXITMAP"), std::string::npos);
  EXPECT_TRUE(fs::exists(play_.File("save/Default1/map3.dat")));

  // Loaded on the entrance, the party is asked again.
  EXPECT_EQ(Tail(After(shots, "key ENTER", 1).main, 1),
            Lines{"Do you wish to use this location (Mine entrance)?"});
  const Shot& loaded = After(shots, "key N", 1);
  EXPECT_EQ(Tail(loaded.main, 2),
            (Lines{"Do you wish to use this location (Mine entrance)? NO", "CMD:"}));
  EXPECT_EQ(MapPicture(loaded.picture), MapPicture(After(shots, "key N").picture));
  EXPECT_EQ(AMakeDir("unpacked"), 1);
  EXPECT_EQ(CFUncombineDirFiles("save\\mine.cf", "unpacked"), 1);
  EXPECT_EQ(CompareDirs("unpacked", "save\\Default1"), 1);
}

}  // namespace
