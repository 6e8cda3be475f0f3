// The host program, run headless with a key script, as a player's machine runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "display/MapSet.h"
#include "display/TileSetFile.h"
#include "shell/MapPreview.h"

namespace {

using testsupport::RegionChecksum;
using testsupport::TempDir;

constexpr int kFrame = 32;  // the demo tiles' size
constexpr int kViewWidth = kPreviewColumns * kFrame * kPreviewScale;
constexpr int kViewHeight = kPreviewRows * kFrame * kPreviewScale;

// The demo town's tiles, for the pictures the window should show.
class Town {
 public:
  Town() {
    testsupport::ChangeDir here(ORVEL_SCENARIO_DIR);
    EXPECT_EQ(LoadFSTS(&tiles_, &frames_, kPreviewScenario, nullptr), 1);
    EXPECT_EQ(LoadCreateMap(&map_, kPreviewScenario, kPreviewMap), 1);
  }
  const CTileMap& map() const { return *map_; }
  // The checksum of the view centred on map cell (x, y) at an animation step;
  // the view must lie inside the map.
  uint64_t ViewChecksum(int x, int y, int step) const {
    std::vector<const uint8_t*> cells;
    for (int r = 0; r < kPreviewRows; ++r)
      for (int c = 0; c < kPreviewColumns; ++c) {
        uint16_t id = 0, frame = 0;
        EXPECT_EQ(map_->grid->GetCell(&id, x - kPreviewColumns / 2 + c, y - kPreviewRows / 2 + r),
                  1);
        tiles_->GetByID(id)->GetFrame(step, &frame);
        cells.push_back(frames_->GetByID(frame));
      }
    plat::headless::Frame f = testsupport::ViewPicture(cells, kPreviewColumns, kPreviewRows, kFrame,
                                                       kFrame, kPreviewScale);
    return RegionChecksum(f, 0, 0, f.width, f.height);
  }

 private:
  std::unique_ptr<CTileSet> tiles_;
  std::unique_ptr<CBArraySet> frames_;
  std::unique_ptr<CTileMap> map_;
};

uint64_t ShotChecksum(const std::string& path) {
  plat::headless::Frame f;
  EXPECT_TRUE(testsupport::ReadPng(path, &f)) << path;
  if (f.width < kViewWidth || f.height < kViewHeight) return 0;
  return RegionChecksum(f, 0, 0, kViewWidth, kViewHeight);
}

TEST(HostTest, TheTownAnimatesWithTheTimerAndScrollsWithTheArrowKeys) {
  TempDir dir;
  dir.Write("keys.txt", "wait 500\nshot " + dir.File("start.png") + "\nwait 1000\nshot " +
                            dir.File("tick.png") + "\nkey RIGHT\nshot " + dir.File("right.png") +
                            "\nkey DOWN\nkey LEFT\nshot " + dir.File("down.png") + "\nkey ESC\n");
  int status = testsupport::RunHost(ORVEL_SCENARIO_DIR, {{"ORVEL_VIDEO", "headless"},
                                                         {"ORVEL_KEYS", dir.File("keys.txt")},
                                                         {"ORVEL_SHOT", dir.File("end.png")}});
  EXPECT_EQ(status, 0);
  Town town;
  const int x = town.map().startX, y = town.map().startY;
  // One timer tick moves the pond's water to its next frame.
  ASSERT_NE(town.ViewChecksum(x, y, 0), town.ViewChecksum(x, y, 1));
  EXPECT_EQ(ShotChecksum(dir.File("start.png")), town.ViewChecksum(x, y, 0));
  EXPECT_EQ(ShotChecksum(dir.File("tick.png")), town.ViewChecksum(x, y, 1));
  EXPECT_EQ(ShotChecksum(dir.File("right.png")), town.ViewChecksum(x + 1, y, 1));
  EXPECT_EQ(ShotChecksum(dir.File("down.png")), town.ViewChecksum(x, y + 1, 1));
  plat::headless::Frame f;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("end.png"), &f));
  EXPECT_EQ(f.width, 800);
  EXPECT_EQ(f.height, 650);
  EXPECT_EQ(f.At(kViewWidth + 1, 2), 0u);  // black beside the view
}

TEST(HostTest, WithoutTheScenarioTheWindowStaysBlackAndEscEndsTheRun) {
  TempDir dir;
  dir.Write("keys.txt", "wait 2500\nkey RIGHT\nshot " + dir.File("shot.png") + "\nkey ESC\n");
  int status = testsupport::RunHost(
      dir.path(), {{"ORVEL_VIDEO", "headless"}, {"ORVEL_KEYS", dir.File("keys.txt")}});
  EXPECT_EQ(status, 0);
  plat::headless::Frame f;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("shot.png"), &f));
  EXPECT_EQ(f.pixels, std::vector<uint32_t>(f.pixels.size(), 0u));
}

TEST(HostTest, AKeyScriptThatCannotBeUsedTypesNothingAndFailsTheRun) {
  TempDir dir;
  dir.Write("bad.txt", "key RIGHT\nshot " + dir.File("typed.png") + "\nkey RIHGT\n");
  for (const char* script : {"bad.txt", "missing.txt"}) {
    SCOPED_TRACE(script);
    int status = testsupport::RunHost(ORVEL_SCENARIO_DIR, {{"ORVEL_VIDEO", "headless"},
                                                           {"ORVEL_KEYS", dir.File(script)},
                                                           {"ORVEL_SHOT", dir.File("end.png")}});
    EXPECT_NE(status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("typed.png")));
    Town town;
    EXPECT_EQ(ShotChecksum(dir.File("end.png")),
              town.ViewChecksum(town.map().startX, town.map().startY, 0));  // not scrolled
  }
}

TEST(HostTest, TheEndOfTheScriptClosesTheWindow) {
  TempDir dir;
  dir.Write("keys.txt", "wait 5000\n");
  int status = testsupport::RunHost(
      dir.path(), {{"ORVEL_VIDEO", "headless"}, {"ORVEL_KEYS", dir.File("keys.txt")}});
  EXPECT_EQ(status, 0);
}

}  // namespace
