// The developer tools of the special tools menu on the demo end to end, headless, as ExeMain
// runs on the key script tests/e2e/keys/tools.txt from the title screen, in a working folder
// seeded from the demo: the mine's corridor drawn, a sound played, the crest's bitmap converted
// and the crest viewed, DATA1's data files stripped and the saves combined. A shot after every
// step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "framework/BArray.h"
#include "shell/app/GameUI.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using e2e::Shot;

bool Has(const Lines& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Where the main text display and the full-screen display sit before any game.
struct TitleScreens {
  TitleScreens() {
    testsupport::TempDir dir;
    testsupport::ChangeDir cd(dir.path());
    plat::headless::Reset();
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir.File("DATA1"),
             fs::copy_options::recursive);
    CGameUI ui;
    EXPECT_EQ(ui.Start(), 1);
    main = std::make_unique<e2e::ScreenText>(*ui.mainText, ui.tdX, ui.tdY);
    full = std::make_unique<e2e::ScreenText>(*ui.fullText, 0, 0);
  }
  ~TitleScreens() { plat::headless::Reset(); }
  std::unique_ptr<e2e::ScreenText> main, full;
};

class DemoToolsTest : public ::testing::Test {
 protected:
  // The demo, and the current save of an earlier game for the combined file tool.
  DemoToolsTest() {
    fs::copy(ORVEL_SCENARIO_DIR, play_.path(), fs::copy_options::recursive);
    play_.Write("save/Default1/game.txt", "an earlier game\n");
  }
  ~DemoToolsTest() override { plat::headless::Reset(); }

  // The shot after the step that is the nth (from 0) of the script, comments left out.
  const Shot& Step(size_t n) const { return shots_.at(n); }
  Lines Main(size_t n) const { return screens_.main->Rows(Step(n).picture); }
  std::string Read(const std::string& name) const {
    return testsupport::ReadFile(play_.File(name));
  }

  TitleScreens screens_;
  e2e::DemoScreen screen_;
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
  std::vector<Shot> shots_;
};

// The corridor as VFDisplay.cfg places it: its image of 130 rows shown at scale 3 from (12, 0).
constexpr int kVFLeft = 12, kVFTop = 0, kVFScale = 3, kVFHeight = 130;

TEST_F(DemoToolsTest, EveryToolOfTheSpecialToolsMenu) {
  int datFiles = 0;
  for (const auto& entry : fs::directory_iterator(play_.File("DATA1")))
    datFiles += entry.is_regular_file() && entry.path().extension() == ".dat";
  ASSERT_EQ(e2e::RunWithShots("tools.txt", play_.path(), screen_, &shots_), 1);
  ASSERT_EQ(shots_.size(), 34u);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + Step(i).step);
    ASSERT_TRUE(Step(i).taken);
    for (const std::string& row : Main(i)) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }

  // A, Return: the corridor, its left edge in green and the left wall beside it.
  EXPECT_EQ(Step(2).step, "key ENTER");
  const auto vf = [&](int x, int y) {
    return Step(2).picture.At(kVFLeft + x * kVFScale + 1,
                              kVFTop + (kVFHeight - 1 - y) * kVFScale + 1);
  };
  EXPECT_EQ(vf(0, 40), 0x1FBF00u);
  EXPECT_EQ(vf(20, 64), 0x766E64u);  // the left wall's face, 118 110 100
  EXPECT_EQ(Step(3).step, "key ESC");
  // Escape: the image painted black.
  EXPECT_EQ(Step(3).picture.At(kVFLeft + 1, kVFTop + 89 * kVFScale + 1), 0u);

  // B, Return: sound 1 played to its end.
  EXPECT_TRUE(Has(Main(6), "*** Sound Test ***"));
  EXPECT_EQ(e2e::Tail(Main(6), 2), (Lines{"Playing...", "Done"}));

  // C: converted, a key, shown and saved as the demo's own picture grid.
  EXPECT_EQ(Step(11).step, "key ENTER");
  EXPECT_TRUE(Has(Main(11), "Converting bitmap ... DONE"));
  EXPECT_TRUE(Has(Main(12), "Displaying converted image ... DONE"));
  EXPECT_EQ(Read("DATA1/art/crest.til"), Read("DATA1/crest.til"));

  // D: the crest at the top left corner at scale 4.
  EXPECT_EQ(Step(17).step, "key ENTER");
  CBArray crest;
  ASSERT_EQ(crest.Load(play_.File("DATA1/crest.til").c_str()), 1);
  int width = 0, height = 0, cellSize = 0;
  crest.GetDims(&width, &height, &cellSize);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t cell[4];
      crest.GetCell(cell, x, height - 1 - y);
      const uint32_t rgb = uint32_t(cell[2]) << 16 | uint32_t(cell[1]) << 8 | cell[0];
      ASSERT_EQ(Step(17).picture.At(x * 4 + 3, y * 4 + 3), rgb) << x << " " << y;
    }

  // E, Return, Y: DATA1's data files stripped into stripped\.
  EXPECT_TRUE(Has(Main(22), "Done (" + std::to_string(datFiles) + " processed)"));
  EXPECT_TRUE(e2e::LinesOf(play_.File("stripped/scenario1.dat"), "#").empty());
  EXPECT_FALSE(e2e::LinesOf(play_.File("stripped/scenario1.dat"), "VERBOSITY:").empty());
  EXPECT_EQ(Read("stripped/README.txt"),
            testsupport::ReadFile(std::string(ORVEL_SCENARIO_DIR) + "/stripped/README.txt"));

  // F, S save, A, Y.
  EXPECT_TRUE(Has(Main(31), "Source: save"));
  EXPECT_TRUE(Has(Main(31), "Done"));
  EXPECT_TRUE(fs::is_regular_file(play_.File("save/Default1.cf")));

  // Escape: the title screen again.
  const Lines title = screens_.full->Rows(Step(33).picture);
  EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](const std::string& row) {
    return row.find("Brindlemoor") != std::string::npos;
  }));
}

}  // namespace
