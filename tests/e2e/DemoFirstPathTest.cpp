// The first playable path on the demo, through the host as a player runs it, headless, on the
// key scripts of tests/e2e/keys: a new game walked into the marsh and saved as alpha, that save
// loaded and saved again as beta, and alpha loaded by name. A shot after every step of a script
// shows what the window showed then; the saves are unpacked and compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenText.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "display/MDisplay.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "framework/TextDisplay.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/creatures/CreatureMoves.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using plat::headless::Frame;

using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::kScale;
using e2e::kTile;
// The marsh's bog lurker, first in its list once the start script has run.
constexpr uint16_t kLurker = 1;

// What the window showed after one step of a key script; taken only when the step was run.
struct Shot {
  std::string step;
  bool taken = false;
  Frame picture;
  Lines main, side;
};

// The demo as the shell lays it out, for the places of its displays and what its map display
// draws on a cell.
class Reference {
 public:
  Reference() : cd_(dir_.path()) {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir_.File("DATA1"),
             fs::copy_options::recursive);
    ui = std::make_unique<CGameUI>();
    EXPECT_EQ(ui->Start(), 1);
    EXPECT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(NewGameDChar(*ui->game), 1);
    EXPECT_EQ(ui->StartGame(), 1);
    main = std::make_unique<e2e::ScreenText>(*ui->mainText, ui->tdX, ui->tdY);
    side = std::make_unique<e2e::ScreenText>(*ui->sideText, ui->sbX, ui->sbY);
    village = View();
    party = Cell(kColumns / 2, kRows / 2);
    EXPECT_EQ(ui->game->ChangeMap(2, 0, 7, 0), 1);
    // The arrival draws the marsh before its start script binds the bog lurker in the reeds,
    // which asks for no redraw: the lurker is off the map for that picture.
    CGame& game = *ui->game;
    EXPECT_EQ(game.RemoveMapObject(kObjectCreature, kLurker, false), 1);
    EXPECT_EQ(game.RedrawAll(), 1);
    marsh = View();
    CCreatureObj* lurker = game.creatures->Get(kLurker);
    lurker->stateOff = 0;
    EXPECT_EQ(game.PushCreatureToMap(lurker), 1);
    EXPECT_EQ(ui->game->ChangeMap(2, 2, 7, 0), 1);
    EXPECT_EQ(ui->game->RedrawAll(), 1);
    softPatch = View();
  }
  // Before its folder goes.
  ~Reference() { ui.reset(); }

  // The marsh at 2 7 with its creatures moved to the cells of the saved list's C: lines, as
  // they stood when the party saved.
  std::set<uint64_t> SoftPatchAsSaved(const std::string& savedList) {
    CGame& game = *ui->game;
    std::istringstream lines(savedList);
    for (std::string line; std::getline(lines, line);) {
      int id = 0, def = 0, x = 0, y = 0;
      if (std::sscanf(line.c_str(), "C: %d %d %d %d", &id, &def, &x, &y) != 4) continue;
      CCreatureObj* creature = game.creatures->Get(id);
      if (!creature) {
        ADD_FAILURE() << line;
        continue;
      }
      if (creature->x != x || creature->y != y) {
        EXPECT_EQ(NPCMove(game, creature, x, y), 1) << line;
      }
    }
    EXPECT_EQ(game.RedrawAll(), 1);
    return View();
  }

  std::unique_ptr<CGameUI> ui;
  std::unique_ptr<e2e::ScreenText> main, side;
  // Checksums of the map display's pictures at each step of its animation, which runs on as
  // the game's timer ticks: the village at the start, the marsh at 0 7 and at 2 7 with its
  // creatures where the map places them; and the hero's cell.
  std::set<uint64_t> village, marsh, softPatch;
  uint64_t party = 0;

 private:
  std::set<uint64_t> View() const {
    CMDisplay& display = *ui->ohDisplay;
    std::set<uint64_t> pictures;
    for (int step = 0; step < 24; ++step) {
      EXPECT_EQ(display.SetAnimFrame(step - 1), 1);
      EXPECT_EQ(display.Animate(0), 1);
      std::vector<const uint8_t*> cells;
      for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
          cells.push_back(display.GetViewFrame(column, row));
      const Frame drawn = testsupport::ViewPicture(cells, kColumns, kRows, kTile, kTile, kScale);
      pictures.insert(testsupport::RegionChecksum(drawn, 0, 0, kColumns * kCell, kRows * kCell));
    }
    return pictures;
  }
  uint64_t Cell(int column, int row) const {
    const Frame drawn =
        testsupport::ViewPicture({ui->ohDisplay->GetViewFrame(column, row)}, 1, 1, kTile,
                                     kTile, kScale);
    return testsupport::RegionChecksum(drawn, 0, 0, kCell, kCell);
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
};

uint64_t MapPicture(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, 0, 0, kColumns * kCell, kRows * kCell);
}

uint64_t PartyCell(const Shot& shot) {
  return testsupport::RegionChecksum(shot.picture, kColumns / 2 * kCell, kRows / 2 * kCell, kCell,
                                     kCell);
}

// Without the empty rows below the last line printed.
Lines Used(Lines rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

bool Shows(const Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

// The last n rows.
Lines Tail(const Lines& rows, size_t n) {
  return rows.size() < n ? rows : Lines(rows.end() - long(n), rows.end());
}

class DemoFirstPathTest : public ::testing::Test {
 protected:
  DemoFirstPathTest() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", play_.File("DATA1"),
             fs::copy_options::recursive);
    fs::create_directories(play_.File("shots"));
  }

  // The host on the key script with a shot after each of its steps; the exit status, and the
  // shots by step.
  int Run(const std::string& script, std::vector<Shot>* shots) {
    const std::string text =
        testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + script);
    std::string keys;
    shots->clear();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = text.substr(start, end - start);
      keys += line + "\n";
      if (line.empty() || line[0] == '#') continue;
      const std::string file =
          play_.File("shots/" + script + "." + std::to_string(shots->size()) + ".png");
      keys += "shot " + file + "\n";
      shots->emplace_back().step = line;
    }
    play_.Write("keys.txt", keys);
    const int status = testsupport::RunHost(
        play_.path(), {{"ORVEL_VIDEO", "headless"}, {"ORVEL_KEYS", play_.File("keys.txt")}});
    for (size_t i = 0; i < shots->size(); ++i) {
      Shot& shot = (*shots)[i];
      const std::string file = play_.File("shots/" + script + "." + std::to_string(i) + ".png");
      shot.taken = testsupport::ReadPng(file, &shot.picture);
      if (!shot.taken) continue;
      fs::remove(file);
      shot.main = Used(reference.main->Rows(shot.picture));
      shot.side = Used(reference.side->Rows(shot.picture));
    }
    return status;
  }
  // The shot after the nth step (from 0) that is the line.
  static const Shot& After(const std::vector<Shot>& shots, const std::string& step, int nth = 0) {
    for (const Shot& shot : shots)
      if (shot.step == step && nth-- == 0) return shot;
    ADD_FAILURE() << "no step " << step;
    return shots.back();
  }
  // Every shot was taken up to the step that quits, and none after it; no row of the main text
  // display began with ERROR or WARNING meanwhile.
  static void ExpectEndedOnTheLastAnswer(const std::vector<Shot>& shots) {
    ASSERT_GE(shots.size(), 2u);
    for (size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE(shots[i].step);
      EXPECT_EQ(shots[i].taken, i + 2 < shots.size());
      for (const std::string& row : shots[i].main) {
        EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
        EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
      }
    }
  }
  // A combined save unpacked into a folder of the test's own.
  std::string Unpacked(const std::string& name) {
    const std::string folder = "unpacked-" + name;
    EXPECT_EQ(AMakeDir(folder.c_str()), 1);
    EXPECT_EQ(CFUncombineDirFiles(("save\\" + name + ".cf").c_str(), folder.c_str()), 1);
    return folder;
  }
  std::string Read(const std::string& name) { return testsupport::ReadFile(play_.File(name)); }

  Reference reference;
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
};

TEST_F(DemoFirstPathTest, ANewGameWalkedIntoTheMarshSavedLoadedAndSavedAgain) {
  // ---- run 1: a new game with a created hero, the walk, the help, the save as alpha
  std::vector<Shot> shots;
  ASSERT_EQ(Run("play-walk-save.txt", &shots), 0);
  ExpectEndedOnTheLastAnswer(shots);
  {
    // The last answer of the creation: play on the village, the hero on 6 7.
    const Shot& start = After(shots, "key LEFT", 0);
    const size_t at = size_t(&start - shots.data());
    ASSERT_GT(at, 0u);
    const Shot& created = shots[at - 1];
    EXPECT_EQ(reference.village.count(MapPicture(created)), 1u);
    EXPECT_EQ(PartyCell(created), reference.party);
    EXPECT_EQ(Tail(created.main, 1), Lines{"CMD:"});
  }
  EXPECT_EQ(Tail(After(shots, "key LEFT").main, 2), (Lines{"CMD: WEST--INVALID MOVE!", "CMD:"}));
  const Shot& crossed = After(shots, "key Y");
  EXPECT_EQ(reference.marsh.count(MapPicture(crossed)), 1u);
  EXPECT_TRUE(Shows(crossed.main, "East: the Sedge Marsh."))
      << testing::PrintToString(crossed.main);
  EXPECT_TRUE(Shows(crossed.main, "Mist hangs over the reeds."));
  EXPECT_EQ(Tail(crossed.main, 1), Lines{"CMD:"});
  EXPECT_TRUE(Shows(After(shots, "key RIGHT 2").main, "You sink to your knees in the mud."));
  EXPECT_EQ(Tail(After(shots, "key 5").main, 2), (Lines{"CMD: PASS", "CMD:"}));
  const Shot& helped = After(shots, "key SPACE", 1);
  EXPECT_EQ(Tail(helped.main, 3),
            (Lines{"Refer to the manual.txt document for more information", "", "CMD:"}));
  EXPECT_EQ(PartyCell(helped), reference.party);
  const Shot& saved = After(shots, "key ENTER", 10);
  EXPECT_EQ(Tail(saved.main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: alpha", "CMD:"}));
  ASSERT_FALSE(saved.side.empty());
  const std::string hitPoints = saved.side[0];
  EXPECT_EQ(hitPoints.rfind("H.P.=", 0), 0u) << hitPoints;

  EXPECT_EQ(Read("save/game.dat"), "QUENDALIRAFILE DATA V1\n\nLOADNAME: alpha\n");
  const std::string alpha = Unpacked("alpha");
  EXPECT_EQ(CompareDirs(alpha.c_str(), "save\\Default1"), 1);
  EXPECT_NE(Read("save/Default1/pc.dat").find("\nPOS: 2 2 7 "), std::string::npos);
  for (const char* file : {"map1.dat", "map2.dat", "trigsave2.dat"})
    EXPECT_TRUE(fs::exists(play_.File(std::string("save/Default1/") + file))) << file;
  // The marsh's rats noticed the party and came closer while it walked and waited.
  const std::set<uint64_t> softPatch = reference.SoftPatchAsSaved(Read("save/Default1/map2.dat"));
  EXPECT_NE(softPatch, reference.softPatch);

  // ---- run 2: the current save loaded and saved again as beta
  ASSERT_EQ(Run("play-load-save.txt", &shots), 0);
  ExpectEndedOnTheLastAnswer(shots);
  const Shot& loaded = After(shots, "key 3");
  EXPECT_EQ(softPatch.count(MapPicture(loaded)), 1u);
  EXPECT_EQ(PartyCell(loaded), reference.party);
  EXPECT_EQ(Tail(loaded.main, 1), Lines{"CMD:"});
  ASSERT_FALSE(loaded.side.empty());
  EXPECT_EQ(loaded.side[0], hitPoints);
  for (const Shot& shot : shots)
    EXPECT_FALSE(Shows(shot.main, "You sink to your knees in the mud.")) << shot.step;
  EXPECT_EQ(Read("save/game.dat"), "QUENDALIRAFILE DATA V1\n\nLOADNAME: beta\n");
  // A load followed by a save loses and changes nothing.
  EXPECT_EQ(CompareDirs(alpha.c_str(), Unpacked("beta").c_str()), 1);

  // ---- run 3: alpha loaded by name, and the quit without saving
  // Whatever the current save holds, the load replaces it.
  play_.Write("save/Default1/stale.dat", "not of alpha\n");
  ASSERT_EQ(Run("play-named-load.txt", &shots), 0);
  ExpectEndedOnTheLastAnswer(shots);
  const Shot& named = After(shots, "key ENTER");
  EXPECT_EQ(softPatch.count(MapPicture(named)), 1u);
  EXPECT_EQ(Tail(named.main, 1), Lines{"CMD:"});
  EXPECT_EQ(Tail(After(shots, "key CTRL+Q").main, 2),
            (Lines{"CMD: QUIT", "Are you sure you want to quit?"}));
  EXPECT_EQ(CompareDirs(alpha.c_str(), "save\\Default1"), 1);
}

}  // namespace
