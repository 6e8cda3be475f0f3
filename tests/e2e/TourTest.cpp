// The tour of the demo end to end, headless: one key script in stages (tests/e2e/tour/, one file
// a stage, in the order a player meets them) played by ExeMain from the title screen at a fixed
// local time, which seeds the dice. After each stage a few lines of the main text display are
// checked, and where the picture is the point a region of the window against what the game draws
// for it: the village's well, the notice, the view map, the marsh, the zoom map, the heron in
// flight and the mine in first person. Every stage that leaves play saves as tour<NN>, after its
// number; the stage of the options compares a save with the one made again after loading it, and
// the last stage's save holds the game won.
//
// TourTest.TheWholeTour plays every stage in one run and compares those saves byte for byte with
// the fixtures in tests/e2e/tour/saves/; run it with ORVEL_TOUR_UPDATE=1 to write them again
// after a change to the tour or the demo. TourStageTest plays each stage alone from the fixture
// of the stage before it, loaded from the title screen, with the same checks, so that a failure
// names its stage. Random draws differ when a stage runs alone; the stages whose outcome hangs on
// them run only in the whole tour: 09 (the random encounter and its zoom battle), 11 (the pack
// met in the swamp and the fever the pool gives) and 12 (the rockfall's save and the warden's
// fight).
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
#include "shell/app/GameUI.h"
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

constexpr uint16_t kVillage = 1, kMarsh = 2, kMine = 3;
constexpr uint16_t kWellTile = 30, kSwampTile = 17, kReedsTile = 18, kHeronTile = 29, kRat = 1;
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

// The zoom map's grass along its south edge, below the party, where the pack coming down from
// the north does not reach; the water's waves, further east, move with the clock.
uint64_t ZoomMapGrass(const Frame& picture) {
  return testsupport::RegionChecksum(picture, 0, (kRows / 2 + 1) * kCell, 8 * kCell, 2 * kCell);
}

// What the game draws where the picture is the point.
struct Pictures {
  uint64_t well = 0, notice = 0, swamp = 0, reeds = 0, heron = 0, zoomMap = 0, mine = 0;
  ViewMapParts viewMap;
};

void DrawPictures(CGameUI& ui, Pictures* drawn) {
  CGame& game = *ui.game;
  drawn->well = e2e::TileCell(ui, kWellTile);
  drawn->swamp = e2e::TileCell(ui, kSwampTile);
  drawn->reeds = e2e::TileCell(ui, kReedsTile);
  drawn->heron = e2e::TileCell(ui, kHeronTile);
  CBArray notice;
  EXPECT_EQ(game.ShowPicture("notice.grd", &notice), 1);
  drawn->notice = MapArea(plat::headless::ReadFrame(GetMainWindow()));
  EXPECT_EQ(game.HidePicture(&notice), 1);
  EXPECT_EQ(game.ChangeMap(kVillage, kCrystalX, kCrystalY, 1), 1);
  EXPECT_EQ(game.ShowViewMap(), 1);
  drawn->viewMap = ViewMapWest(plat::headless::ReadFrame(GetMainWindow()));
  EXPECT_NE(drawn->viewMap.party, 0u);
  EXPECT_EQ(game.HideViewMap(), 1);
}

// The mine in first person from the foot of its ladder, in the dark.
void DrawMine(CGameUI& ui, Pictures* drawn) {
  EXPECT_EQ(ui.game->ChangeMap(kMine, -1, -1, 1), 1);
  EXPECT_EQ(ui.game->RedrawAll(), 1);
  drawn->mine = MapArea(plat::headless::ReadFrame(GetMainWindow()));
}

// The patch of marsh grass a marsh rat's fight opens, from the causeway's west end.
void DrawZoomMap(CGameUI& ui, Pictures* drawn) {
  CGame& game = *ui.game;
  EXPECT_EQ(game.ChangeMap(kMarsh, 0, 7, 1), 1);
  CCreatureObj* rat = game.CreateApplyCreature(kRat, 1, 7, 0);
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(game.StartZoomBattle(1, 7, rat, 1), 1);
  EXPECT_EQ(game.RedrawAll(), 1);
  drawn->zoomMap = ZoomMapGrass(plat::headless::ReadFrame(GetMainWindow()));
}

// The pixels of the map area in the silver of Mara's ring as the first-person view draws it on
// the floor (VFSET.dat's frame 60), which nothing else in the mine is drawn in.
int RingPixels(const Frame& picture) {
  constexpr uint32_t kSilver = 0xC8CCD4;
  int pixels = 0;
  for (int y = 0; y < kRows * kCell; ++y)
    for (int x = 0; x < kColumns * kCell; ++x) pixels += (picture.At(x, y) & 0xFFFFFF) == kSilver;
  return pixels;
}

// The window's picture after a step, checked against what the game draws.
enum class Picture {
  kWellNorth,
  kNotice,
  kViewMap,
  kZoomMap,
  kMarsh,
  kHeron,
  kMine,
  kRing,
  kNoRing
};

void ExpectPicture(Picture picture, const Shot& shot, const Pictures& drawn) {
  switch (picture) {
    case Picture::kWellNorth:
      EXPECT_EQ(CellAt(shot, 0, -1), drawn.well) << "the well north of the party";
      return;
    case Picture::kNotice:
      EXPECT_EQ(MapArea(shot.picture), drawn.notice) << "the notice over the map";
      return;
    case Picture::kViewMap:
      EXPECT_TRUE(ViewMapWest(shot.picture) == drawn.viewMap) << "the view map of the village";
      return;
    case Picture::kZoomMap:
      EXPECT_EQ(ZoomMapGrass(shot.picture), drawn.zoomMap) << "the marsh patch";
      return;
    case Picture::kMarsh:
      // From the causeway's west end: the swamp and the reeds beside it, north-east.
      EXPECT_EQ(CellAt(shot, 3, -1), drawn.swamp) << "the swamp";
      EXPECT_EQ(CellAt(shot, 5, -1), drawn.reeds) << "the reeds";
      return;
    case Picture::kHeron:
      EXPECT_EQ(CellAt(shot, 0, 0), drawn.heron) << "the party on the heron";
      return;
    case Picture::kMine:
      EXPECT_EQ(MapArea(shot.picture), drawn.mine) << "the mine in first person";
      return;
    case Picture::kRing:
      EXPECT_GT(RingPixels(shot.picture), 0) << "the ring on the floor in first person";
      return;
    case Picture::kNoRing:
      EXPECT_EQ(RingPixels(shot.picture), 0) << "no ring on the floor";
      return;
  }
}

// The last rows of the main text after the nth time a step is played in the stage.
struct TextAfter {
  std::string step;
  int nth;
  Lines tail;
};

// The lines of a file of a save that begin with the keyword.
struct SavedLines {
  std::string file, keyword;
  Lines lines;
};

struct Stage {
  std::string file;
  // Whether the stage saves as tour<NN>.
  bool saves;
  // Whether it plays alone from the save of the stage before it.
  bool alone;
  std::vector<TextAfter> text;
  // The window's picture after the nth time a step is played.
  struct Shown {
    Picture picture;
    std::string step;
    int nth;
  };
  std::vector<Shown> pictures = {};
  // Files the stage writes into the play folder.
  std::vector<std::string> writes = {};
  // A save made again after tour<NN> was loaded, which holds the same.
  std::string savedAgain = {};
  // What tour<NN> holds.
  std::vector<SavedLines> saved = {};
};

const std::vector<Stage>& Stages() {
  static const std::vector<Stage> stages = {
      {"01-title-tools.txt",
       false,
       true,
       {{"key ENTER", 2, {"Converting bitmap ... DONE", "[Press any key to continue]"}},
        {"key Y", 0, {"Done (74 processed)", "[Press any key to continue]"}}},
       {},
       {"DATA1/art/crest.til", "stripped/scenario1.dat"}},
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
       {{Picture::kWellNorth, "key RIGHT", 0}, {Picture::kNotice, "key LEFT", 0}}},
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
       {{Picture::kViewMap, "key V", 0}}},
      {"07-companion.txt",
       true,
       true,
       {{"key ENTER", 0, {"Tamsin will walk with you.", ">"}},
        {"key L", 0, {"1: Ayla  HP 7/7  SP 9/9", "2: Tamsin  HP 12/12", "CMD:"}},
        {"key S", 1, {"You must gather your party before you can unsplit", "CMD:"}},
        {"key S", 2, {"CMD: PARTY -- UNSPLIT", "CMD:"}}}},
      {"08-boat.txt",
       true,
       true,
       {{"key B", 0, {"CMD: BOARD Boat", "CMD:"}},
        {"key UP", 3, {"CMD: NORTH--INVALID MOVE!", "CMD:"}},
        {"key X", 0, {"CMD: X-IT", "CMD:"}}}},
      {"09-marsh-encounter.txt",
       true,
       false,
       {{"key Y", 0, {"East: the Sedge Marsh.", "Mist hangs over the reeds.", "CMD:"}},
        {"key Y", 5, {"Are you sure you wish to exit? YES", "West: Brindlemoor.", "CMD:"}},
        {"key Y", 6, {"East: the Sedge Marsh.", "Mist hangs over the reeds.", "CMD:"}},
        {"key SPACE", 4, {"Marsh rat ATTACKS", "The reeds close in around you.", "CMD:"}},
        {"key UP", 3, {"Marsh wisp uses a power!", "Tamsin:", "CMD:"}},
        {"key UP", 4, {"Tamsin is asleep!", "TURN: Ayla", "CMD:"}},
        {"key ENTER",
         0,
         {"Hearthglow", "A warm glow, like a hearth fire, spreads through you.", "No effect",
          "No effect", "TURN: Tamsin", "CMD:"}},
        {"key UP",
         15,
         {"Victory!", "You gain: Gold coin: 3", "Mist hangs over the reeds.", "CMD:"}}},
       {{Picture::kMarsh, "key Y", 0}, {Picture::kZoomMap, "key SPACE", 4}}},
      {"10-heron.txt",
       true,
       true,
       {{"key B", 0, {"CMD: BOARD Great heron", "CMD:"}},
        {"key L", 1, {"CMD: LAND Heron.", "CMD:"}},
        {"key X", 0, {"CMD: X-IT", "CMD:"}}},
       {{Picture::kHeron, "key RIGHT", 1}}},
      {"11-marsh-fever.txt",
       true,
       false,
       {{"key Y", 0, {"Are you sure you wish to exit? YES", "West: Brindlemoor.", "CMD:"}},
        {"key LEFT", 2, {"You sleep until the fire burns low.", "TURN: Ayla", "CMD:"}},
        {"key UP",
         0,
         {"CMD: NORTH--SLOW MOVEMENT!", "Marsh rat ATTACKS", "The reeds close in around you.",
          "CMD:"}},
        {"key UP",
         3,
         {"Marsh rat KILLED!", "You gain: Gold coin: 3", "Victory!", "You gain: Gold coin: 3",
          "Mist hangs over the reeds.", "CMD:"}},
        {"key LEFT",
         3,
         {"Ayla:", "The marsh fever takes hold!", "Tamsin:", "The marsh fever takes hold!",
          "A pale glow spreads over the water.", "CMD:"}},
        {"key ENTER", 0, {"Gained 4 HP (7/7)", "You are cured!", "CMD:"}},
        // Ayla's rations ran out in the marsh: hunger bites as the party sleeps at the inn again,
        // and the fever still gnaws at Tamsin until she sleeps there in turn.
        {"key UP 6",
         1,
         {"You sleep until the fire burns low.", "Starvation damage: 1", "Poison damage: 2",
          "CMD:"}},
        {"key LEFT",
         6,
         {"You are cured!", "Smoke and ale: the inn.", "You sleep until the fire burns low.",
          "TURN: Ayla", "CMD:"}}}},
      {"12-mine.txt",
       true,
       false,
       {{"key RIGHT 2",
         0,
         {"You climb down the ladder into the old mine.", "It is pitch dark. Light your torch.",
          "Starvation damage: 1", "IT'S DARK!", "CMD:"}},
        {"key I", 0, {"CMD: IGNITE A Torch", "CMD:"}},
        {"key UP",
         0,
         {"Rocks crash down from the ceiling!", "Evaded!",
          "The side passage is buried under the fall.", "CMD:"}},
        {"key ENTER",
         1,
         {"The reeds rustle and knot together at your word.", "TURN: Tamsin", "CMD:"}},
        {"key UP", 6, {"Mine warden KILLED!", "Victory!", "You gain: Nothing!", "CMD:"}},
        {"key G", 0, {"CMD: GET 1 Silver ring", "CMD:"}},
        {"key K",
         0,
         {"CMD: KLIMB-Ladder", "You climb the ladder back into the daylight.", "CMD:"}}},
       // Mara's ring in first person: two cells ahead, then underfoot, and gone once taken.
       {{Picture::kMine, "key RIGHT 2", 0},
        {Picture::kNoRing, "key UP 3", 1},
        {Picture::kRing, "key LEFT", 0},
        {Picture::kRing, "key UP 2", 3},
        {Picture::kNoRing, "key G", 0}}},
      {"13-options-save-load.txt",
       true,
       true,
       {{"key ENTER", 0, {"Level? 3", "Done", "CMD:"}},
        {"key ENTER", 1, {"? help.txt", "Done", "CMD:"}},
        {"key N",
         1,
         {"Do you wish to save the game? NO", "Are you sure you want to quit? NO", "CMD:"}},
        {"key ENTER", 3, {"Welcome back to Brindlemoor.", "CMD:"}}},
       {},
       {"help.txt"},
       "tour13b"},
      {"14-consoles.txt",
       true,
       true,
       {{"key I", 0, {"ID: 1", "Display: OH", "Start: 6 7 EAST", "CMD:"}},
        {"key C", 0, {"5 at 11 10: Villager", "Total: 5", "CMD:"}},
        {"key ENTER", 0, {"> Message \"The reeds whisper.\"", "The reeds whisper.", ">"}}}},
      {"15-ending.txt",
       true,
       true,
       {{"key ENTER",
         0,
         {"My ring! Take these coins, and this charm against the marsh.", "You gain: Gold coin: 20",
          "You gain: Reed charm", ">"}},
        {"key ENTER",
         1,
         {"You have won!", "Mara slips the ring back onto her finger.",
          "The inn is warm again, and the marsh lies quiet.",
          "Brindlemoor will tell of you for years to come.", "[Press any key to continue]"}},
        {"key SPACE",
         0,
         {"*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
          "R: Restart game (from current save)", "L: Load game", "S: Save game", ">"}}},
       {},
       {},
       {},
       // Won, before Mara, with Tamsin; the ring (item 19) given back, the reed charm's ward held.
       {{"save.dat", "WON: ", {"WON: 1"}},
        {"pc.dat", "POS: ", {"POS: 1 13 4 1"}},
        {"party.dat", "PC: ", {"PC: 1", "PC: 2"}},
        {"pc.dat", "INVEX: ", {"INVEX: 19 19 0; 22 22 1"}},
        {"pc.dat", "RESIST: ", {"RESIST: ITEM RI 1 CH 75 I 3"}}}},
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

// A save of the play folder unpacked into a folder of its own.
struct Unpacked {
  explicit Unpacked(const std::string& save) {
    EXPECT_EQ(CFUncombineDirFiles(("save/" + save + ".cf").c_str(), folder.path().c_str()), 1)
        << save;
  }
  testsupport::TempDir folder;
};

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
    for (const Stage::Shown& shown : stage.pictures) {
      SCOPED_TRACE(shown.step + " #" + std::to_string(shown.nth));
      if (const Shot* shot = after(shown.step, shown.nth))
        ExpectPicture(shown.picture, *shot, drawn_);
    }
    for (const std::string& file : stage.writes) EXPECT_TRUE(fs::exists(play_.File(file))) << file;
    if (!stage.savedAgain.empty()) {
      const Unpacked saved(SaveOf(stage)), again(stage.savedAgain);
      EXPECT_EQ(CompareDirs(saved.folder.path().c_str(), again.folder.path().c_str()), 1);
    }
    if (!stage.saved.empty()) {
      const Unpacked saved(SaveOf(stage));
      for (const SavedLines& lines : stage.saved)
        EXPECT_EQ(e2e::LinesOf(saved.folder.File(lines.file), lines.keyword), lines.lines)
            << lines.file;
    }
    // The last step of the tour ends the run before its shot.
    for (size_t i = first; i < end; ++i) {
      SCOPED_TRACE(shots_[i].step);
      EXPECT_TRUE(shots_[i].taken || i + 1 == shots_.size());
      e2e::ExpectNoErrorRows(shots_[i]);
    }
  }

  Pictures drawn_;
  const e2e::DemoScreen pictures_{[this](CGameUI& ui) { DrawPictures(ui, &drawn_); }};
  const e2e::DemoScreen mine_{[this](CGameUI& ui) { DrawMine(ui, &drawn_); }};
  const e2e::DemoScreen zoomMap_{[this](CGameUI& ui) { DrawZoomMap(ui, &drawn_); }};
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
  const char* update = std::getenv("ORVEL_TOUR_UPDATE");
  for (const Stage& stage : Stages()) {
    if (!stage.saves) continue;
    SCOPED_TRACE(stage.file);
    const std::string saved = play_.File("save/" + SaveOf(stage) + ".cf");
    const std::string fixture = kTourFolder + "saves/" + SaveOf(stage) + ".cf";
    ASSERT_TRUE(fs::exists(saved));
    if (update && std::string(update) == "1") {
      fs::create_directories(kTourFolder + "saves");
      fs::copy_file(saved, fixture, fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(testsupport::ReadFile(saved) == testsupport::ReadFile(fixture))
        << "the save differs from its fixture: run with ORVEL_TOUR_UPDATE=1 to write it again";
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
