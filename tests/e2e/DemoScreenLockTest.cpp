// Screen locking played on the demo through the host, headless: a new game walked into the
// marsh, the view locked with F8 and the hero stepping inside the still view, F8 again to
// unlock it, then the lock once more and Ctrl+F8's fit around the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreenText.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "display/TileSetFile.h"
#include "framework/BArraySet.h"
#include "shell/app/GameUI.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using plat::headless::Frame;

using e2e::kCell;
using e2e::kScale;
using e2e::kTile;
constexpr uint16_t kGrassFrame = 1, kHeroFrame = 6;

// The key script, a shot after each step worth looking at. The view is 11 x 7 cells, the hero
// drawn on its centre cell (5, 3) while it is not locked.
constexpr const char* kKeys =
    "key 1\n"         // a new game with the scenario's hero, on the village at 6 7
    "key RIGHT 18\n"  // along the path and through the east gate
    "key Y\n"         // into the marsh at 0 7
    "shot marsh.png\n"
    "key F8\n"
    "shot locked.png\n"
    "key RIGHT 2\n"  // onto the soft patch at 2 7
    "shot moved.png\n"
    "key F8\n"
    "shot unlocked.png\n"
    "key F8\n"
    "key CTRL+F8\n"
    "key F\n"
    "shot fit.png\n"
    "key Q\nkey N\nkey Y\n";

class DemoScreenLockTest : public ::testing::Test {
 protected:
  DemoScreenLockTest() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir.File("DATA1"),
             fs::copy_options::recursive);
    EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
    // The shell's layout, for where the main text display sits.
    ui = std::make_unique<CGameUI>();
    EXPECT_EQ(ui->Start(), 1);
    main = std::make_unique<e2e::ScreenText>(*ui->mainText, ui->tdX, ui->tdY);
  }

  Frame Shot(const std::string& name) {
    Frame shot;
    EXPECT_TRUE(testsupport::ReadPng(dir.File(name), &shot)) << name;
    return shot;
  }
  // Whether the view cell shows the frame as the overhead display draws it.
  bool CellShows(const Frame& shot, int column, int row, uint16_t frame) {
    const Frame drawn = testsupport::ViewPicture({frames->GetByID(frame)}, 1, 1, kTile, kTile, kScale);
    return testsupport::RegionChecksum(shot, ui->mapX + column * kCell, ui->mapY + row * kCell,
                                       kCell, kCell) ==
           testsupport::RegionChecksum(drawn, 0, 0, kCell, kCell);
  }
  // The last rows of the main text display that hold text.
  Lines LastRows(const Frame& shot, size_t n) {
    Lines rows = main->Rows(shot);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows.size() < n ? rows : Lines(rows.end() - long(n), rows.end());
  }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  std::unique_ptr<CGameUI> ui;
  std::unique_ptr<e2e::ScreenText> main;
};

TEST_F(DemoScreenLockTest, TheHeroMovesInsideTheLockedView) {
  dir.Write("keys.txt", kKeys);
  ASSERT_EQ(testsupport::RunHost(
                dir.path(), {{"ORVEL_VIDEO", "headless"}, {"ORVEL_KEYS", dir.File("keys.txt")}}),
            0);
  const Frame marsh = Shot("marsh.png"), locked = Shot("locked.png"), moved = Shot("moved.png"),
              unlocked = Shot("unlocked.png"), fit = Shot("fit.png");
  EXPECT_TRUE(CellShows(marsh, 5, 3, kHeroFrame));

  EXPECT_EQ(LastRows(locked, 2), (Lines{"CMD: Screen locked", "CMD:"}));
  EXPECT_TRUE(CellShows(locked, 5, 3, kHeroFrame));
  // Two cells east inside the view, which still shows map cell 1 4 (grass) where it did.
  EXPECT_EQ(LastRows(moved, 3), (Lines{"CMD: EAST", "You sink to your knees in the mud.", "CMD:"}));
  EXPECT_TRUE(CellShows(moved, 7, 3, kHeroFrame));
  EXPECT_FALSE(CellShows(moved, 5, 3, kHeroFrame));
  EXPECT_TRUE(CellShows(moved, 6, 0, kGrassFrame));

  // Unlocked, the view centres on the hero again: that cell shows map cell 3 4, water.
  EXPECT_EQ(LastRows(unlocked, 2), (Lines{"CMD: Screen unlocked", "CMD:"}));
  EXPECT_TRUE(CellShows(unlocked, 5, 3, kHeroFrame));
  EXPECT_FALSE(CellShows(unlocked, 6, 0, kGrassFrame));

  // Fitted to the map, the view no longer looks past its west edge: the hero two cells from it.
  EXPECT_EQ(LastRows(fit, 7), (Lines{"CMD: Screen locked", "CMD: Screen locking options",
                                     "C: Center", "M: Set/reset map default position",
                                     "F: Fit by map and position", "? FIT", "CMD:"}));
  EXPECT_TRUE(CellShows(fit, 2, 3, kHeroFrame));
  EXPECT_FALSE(CellShows(fit, 5, 3, kHeroFrame));
}

}  // namespace
