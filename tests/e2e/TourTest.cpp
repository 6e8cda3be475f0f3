// The tour of the demo end to end, headless: one key script in stages (tests/e2e/tour/, one file
// a stage, in the order a player meets them) played by ExeMain from the title screen at a fixed
// local time, which seeds the dice. After each stage a line or two of the main text display are
// checked, and where the picture is the point a region of the window against what the game draws
// for it. Every stage that leaves play ends with a save of its own, tour<NN> after the stage's
// number.
//
// TourTest.TheWholeTour plays every stage in one run and compares those saves byte for byte with
// the fixtures in tests/e2e/tour/saves/; run it with ORVEL_TOUR_UPDATE=1 to write them again
// after a change to the tour or the demo. TourStageTest plays each stage alone from the fixture
// of the stage before it, loaded from the title screen, with the same checks, so that a failure
// names its stage. Random draws differ when a stage runs alone; the stages whose outcome hangs on
// them run only in the whole tour: the marsh's fights (the encounter, the zoom battle, the wisp's
// sleep and the fever) and the mine, whose warden is fought.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArray.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/GameUI.h"
#include "world/Game.h"

namespace {

namespace fs = std::filesystem;
using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using plat::headless::Frame;

const std::string kTourFolder = std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/tour/";
// Half past noon on the first day of 2026: the dice it seeds let the tour's fights be won.
const plat::LocalTime kTourStart{2026, 1, 1, 12, 30, 0, 0};

constexpr uint16_t kVillage = 1, kWellTile = 30;
// The crystal's room in the locked house, where the view map is looked at.
constexpr int kCrystalX = 14, kCrystalY = 10;

uint64_t MapArea(const Frame& picture) {
  return testsupport::RegionChecksum(picture, 0, 0, kColumns * kCell, kRows * kCell);
}

// On the view map, found by the party's marker (VM6.til) on the crystal's cell: the lake and the
// west houses, where nothing moves and nothing has been taken when the crystal is looked
// through, and the party's cell; nothing without the marker.
constexpr uint32_t kPartyMarker = 0xEC2424;
constexpr int kViewMapCell = 4;

struct ViewMapParts {
  uint64_t west = 0, party = 0;
  bool operator==(const ViewMapParts&) const = default;
};

ViewMapParts ViewMapWest(const Frame& picture) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if ((picture.At(x, y) & 0xFFFFFF) == kPartyMarker) {
        const int left = x - kCrystalX * kViewMapCell, top = y - kCrystalY * kViewMapCell;
        return {testsupport::RegionChecksum(picture, left, top, 8 * kViewMapCell, 7 * kViewMapCell),
                testsupport::RegionChecksum(picture, x, y, kViewMapCell, kViewMapCell)};
      }
  return {};
}

// What the game draws where the picture is the point, each from a game of its own.
struct Pictures {
  uint64_t well = 0, notice = 0;
  ViewMapParts viewMap;
};

Pictures DrawPictures(CGameUI& ui) {
  Pictures drawn;
  CGame& game = *ui.game;
  drawn.well = e2e::TileCell(ui, kWellTile);
  CBArray notice;
  EXPECT_EQ(game.ShowPicture("notice.grd", &notice), 1);
  drawn.notice = MapArea(plat::headless::ReadFrame(GetMainWindow()));
  EXPECT_EQ(game.HidePicture(&notice), 1);
  EXPECT_EQ(game.ChangeMap(kVillage, kCrystalX, kCrystalY, 1), 1);
  EXPECT_EQ(game.ShowViewMap(), 1);
  drawn.viewMap = ViewMapWest(plat::headless::ReadFrame(GetMainWindow()));
  EXPECT_NE(drawn.viewMap.party, 0u);
  EXPECT_EQ(game.HideViewMap(), 1);
  return drawn;
}

// The window's picture after a step, checked against what the game draws.
enum class Picture { kNone, kWellNorth, kNotice, kViewMap };

void ExpectPicture(Picture picture, const Shot& shot, const Pictures& drawn) {
  switch (picture) {
    case Picture::kNone:
      return;
    case Picture::kWellNorth:
      EXPECT_EQ(CellAt(shot, 0, -1), drawn.well) << "the well north of the party";
      return;
    case Picture::kNotice:
      EXPECT_EQ(MapArea(shot.picture), drawn.notice) << "the notice over the map";
      return;
    case Picture::kViewMap:
      EXPECT_TRUE(ViewMapWest(shot.picture) == drawn.viewMap) << "the view map of the village";
      return;
  }
}

// The last rows of the main text after the nth time a step is played in the stage.
struct TextAfter {
  std::string step;
  int nth;
  Lines tail;
};

struct Stage {
  std::string file;
  // Whether the stage ends with its save, tour<NN>.
  bool saves;
  // Whether it plays alone from the save of the stage before it.
  bool alone;
  std::vector<TextAfter> text;
  Picture picture = Picture::kNone;
  std::string pictureStep = {};
  int pictureNth = 0;
};

const std::vector<Stage>& Stages() {
  static const std::vector<Stage> stages = {
      {"01-title-tools.txt",
       false,
       true,
       {{"key ENTER", 2, {"Converting bitmap ... DONE", "[Press any key to continue]"}},
        {"key Y", 0, {"Done (75 processed)", "[Press any key to continue]"}}}},
      {"02-new-game.txt", true, true, {{"key ENTER", 9, {"INT? 3", "CMD:"}}}},
      {"03-village-walk.txt",
       true,
       true,
       {{"key UP", 0, {"CMD: USE-NORTH", "The water is cold and clear.", "CMD:"}},
        {"key E", 0, {"East: the Sedge Marsh. North: the old mine.", "CMD:"}},
        {"key LEFT",
         0,
         {"Welcome to Brindlemoor, Ayla.", "You carry 24 gold and face EAST.",
          "[Press any key to continue]"}}},
       Picture::kNotice,
       "key LEFT"},
      {"04-talk.txt",
       true,
       true,
       {{"key ENTER",
         2,
         {"The Sedge Marsh lies east of the gate. Keep away from the pale lights.", ">"}},
        {"key UP", 0, {"Here, you look hungry.", "CMD:"}}}},
      {"05-stores.txt",
       true,
       true,
       {{"key Y", 0, {"Buy Dagger for 10 gold (1)? YES", "A fine choice.", "CMD:"}},
        {"key ENTER", 2, {"You sell 1 Rations for 2", "CMD:"}},
        {"key Y", 1, {"Cost: 8, pay? YES", "Done", "CMD:"}}}},
      {"06-locks.txt",
       true,
       true,
       {{"key G", 0, {"CMD: GET 1 Inn key", "CMD:"}},
        {"key LEFT", 0, {"CMD: UNLOCK DIRECTION-WEST", "Unlocked with Inn key", "CMD:"}},
        {"key V", 0, {"CMD: GET 1 Scrying crystal", "CMD: VIEW WITH Scrying crystal"}}},
       Picture::kViewMap,
       "key V"},
  };
  return stages;
}

std::string SaveOf(const Stage& stage) { return "tour" + stage.file.substr(0, 2); }

std::string KeysOf(const Stage& stage) { return testsupport::ReadFile(kTourFolder + stage.file); }

// The steps of a key script, a shot after each.
size_t StepsOf(const std::string& keys) {
  std::istringstream text(keys);
  size_t steps = 0;
  for (std::string line; std::getline(text, line);) steps += !line.empty() && line[0] != '#';
  return steps;
}

class TourFixture : public e2e::DemoPlayFixture {
 protected:
  TourFixture() : DemoPlayFixture(kTourStart) {
    // The strip tool of the title screen reads its settings beside DATA1.
    fs::copy_file(std::string(ORVEL_SCENARIO_DIR) + "/DFStrip.cfg", play_.File("DFStrip.cfg"));
    fs::create_directory(play_.File("stripped"));
    fs::create_directory(play_.File("save"));
  }

  int Play(const std::string& keys) {
    return e2e::RunKeysWithShots(keys, play_.path(), screen_, &shots_, &start_);
  }

  // The stage's checks on its shots, from the first.
  void Check(const Stage& stage, size_t first) const {
    const size_t end = first + StepsOf(KeysOf(stage));
    ASSERT_LE(end, shots_.size());
    const auto after = [&](const std::string& step, int nth) -> const Shot* {
      for (size_t i = first; i < end; ++i)
        if (shots_[i].step == step && nth-- == 0) return &shots_[i];
      ADD_FAILURE() << "no step " << step;
      return nullptr;
    };
    for (const TextAfter& text : stage.text) {
      SCOPED_TRACE(text.step + " #" + std::to_string(text.nth));
      if (const Shot* shot = after(text.step, text.nth)) {
        EXPECT_EQ(Tail(shot->main, text.tail.size()), text.tail);
      }
    }
    if (stage.picture != Picture::kNone)
      if (const Shot* shot = after(stage.pictureStep, stage.pictureNth))
        ExpectPicture(stage.picture, *shot, drawn_);
    for (size_t i = first; i < end; ++i) {
      SCOPED_TRACE(shots_[i].step);
      EXPECT_TRUE(shots_[i].taken);
      e2e::ExpectNoErrorRows(shots_[i]);
    }
  }

  Pictures drawn_;
  const e2e::DemoScreen pictures_{[this](CGameUI& ui) { drawn_ = DrawPictures(ui); }};
};

class TourTest : public TourFixture {};

TEST_F(TourTest, TheWholeTour) {
  std::string keys;
  for (const Stage& stage : Stages()) keys += KeysOf(stage);
  ASSERT_EQ(Play(keys), 1);
  size_t first = 0;
  for (const Stage& stage : Stages()) {
    SCOPED_TRACE(stage.file);
    Check(stage, first);
    first += StepsOf(KeysOf(stage));
  }
  EXPECT_EQ(first, shots_.size());

  // Each stage's save as its fixture has it, or written anew.
  const bool update = std::getenv("ORVEL_TOUR_UPDATE") != nullptr;
  for (const Stage& stage : Stages()) {
    if (!stage.saves) continue;
    SCOPED_TRACE(stage.file);
    const std::string saved = play_.File("save/" + SaveOf(stage) + ".cf");
    const std::string fixture = kTourFolder + "saves/" + SaveOf(stage) + ".cf";
    ASSERT_TRUE(fs::exists(saved));
    if (update) {
      fs::create_directories(kTourFolder + "saves");
      fs::copy_file(saved, fixture, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(testsupport::ReadFile(saved), testsupport::ReadFile(fixture))
        << "run with ORVEL_TOUR_UPDATE=1 to write the fixture again";
  }
}

class TourStageTest : public TourFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(TourStageTest, PlaysAloneFromTheSaveBefore) {
  const Stage& stage = Stages()[GetParam()];
  std::string keys;
  if (GetParam() > 0 && Stages()[GetParam() - 1].saves) {
    const std::string before = SaveOf(Stages()[GetParam() - 1]);
    fs::copy_file(kTourFolder + "saves/" + before + ".cf", play_.File("save/" + before + ".cf"));
    // The title screen's entry 4 offers the name of the last game played: none here.
    keys = "key 4\nkey ESC\ntext " + before + "\nkey ENTER\n";
  }
  const size_t loading = StepsOf(keys);
  keys += KeysOf(stage);
  ASSERT_EQ(Play(keys), 1);
  for (size_t i = 0; i < loading; ++i) e2e::ExpectNoErrorRows(shots_[i]);
  Check(stage, loading);
  if (stage.saves) {
    EXPECT_TRUE(fs::exists(play_.File("save/" + SaveOf(stage) + ".cf")));
  }
}

std::vector<size_t> AloneStages() {
  std::vector<size_t> alone;
  for (size_t i = 0; i < Stages().size(); ++i)
    if (Stages()[i].alone) alone.push_back(i);
  return alone;
}

INSTANTIATE_TEST_SUITE_P(Tour, TourStageTest, ::testing::ValuesIn(AloneStages()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = "Stage" + Stages()[info.param].file;
                           name.resize(name.size() - 4);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
