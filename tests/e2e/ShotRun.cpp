/*
 * Plays a key script through ExeMain and turns the window after each step into rows of text and
 * cell checksums that tests can compare. A DemoScreen, built beforehand from a game started on a
 * copy of the scenario, supplies the readers for the text displays. RunKeysWithShots adds a shot
 * to each step, runs the game, then loads the pictures back into the Shot entries. Further helpers
 * find a step, join pages, compare map cells and fail on error rows.
 */
#include "ShotRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "shell/Entry.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace e2e {

DemoScreen::DemoScreen(const std::function<void(CGameUI&)>& more, const std::string& scenario) {
  testsupport::TempDir dir;
  testsupport::ChangeDir cd(dir.path());
  plat::headless::Reset();
  std::filesystem::copy(scenario + "/DATA1", dir.File("DATA1"),
                        std::filesystem::copy_options::recursive);
  auto ui = std::make_unique<CGameUI>();
  EXPECT_EQ(ui->Start(), 1);
  EXPECT_EQ(ui->InitGame(), 1);
  EXPECT_EQ(NewGameDChar(*ui->game), 1);
  EXPECT_EQ(ui->StartGame(), 1);
  // ScreenText copies the measures and glyphs it needs, so these readers outlive the game; they
  // must be built, and `more` called, before ui is reset.
  main = std::make_unique<ScreenText>(*ui->mainText, ui->tdX, ui->tdY);
  side = std::make_unique<ScreenText>(*ui->sideText, ui->sbX, ui->sbY);
  full = std::make_unique<ScreenText>(*ui->fullText, 0, 0);
  if (more) more(*ui);
  ui.reset();
  plat::headless::Reset();
}

int RunWithShots(const std::string& script, const std::string& shotFolder, const DemoScreen& screen,
                 std::vector<Shot>* shots, const plat::LocalTime* start) {
  return RunKeysWithShots(
      testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + script),
      shotFolder, screen, shots, start);
}

int RunKeysWithShots(const std::string& script, const std::string& shotFolder,
                     const DemoScreen& screen, std::vector<Shot>* shots,
                     const plat::LocalTime* start) {
  auto shotFile = [&](size_t i) { return shotFolder + "/shot" + std::to_string(i) + ".png"; };
  std::istringstream text(script);
  std::string keys;
  for (std::string line; std::getline(text, line);) {
    keys += line + "\n";
    // Blank and comment lines are passed on without a shot. "key A", "# note", "key B" gives
    // shot0.png after the first and shot1.png after the last; the index in shots is also the
    // file's number when it is read back.
    if (line.empty() || line[0] == '#') continue;
    keys += "shot " + shotFile(shots->size()) + "\n";
    shots->emplace_back().step = line;
  }
  if (start) plat::headless::SetLocalTime(*start);
  EXPECT_TRUE(plat::headless::SetKeyScript(keys));
  const int result = ExeMain(nullptr, nullptr, "");
  for (size_t i = 0; i < shots->size(); ++i) {
    Shot& shot = (*shots)[i];
    shot.taken = testsupport::ReadPng(shotFile(i), &shot.picture);
    if (!shot.taken) continue;
    shot.main = screen.main->Rows(shot.picture);
    shot.side = screen.side->Rows(shot.picture);
  }
  return result;
}

const Shot& After(const std::vector<Shot>& shots, const std::string& step, int nth) {
  // nth counts from 0 and falls only on a matching step, because && stops at the first false. With
  // no match the last shot is returned, so shots must not be empty.
  for (const Shot& shot : shots)
    if (shot.step == step && nth-- == 0) return shot;
  ADD_FAILURE() << "no step " << step;
  return shots.back();
}

Lines PagedMain(const std::vector<Shot>& shots, const std::string& step, int nth) {
  const Shot& last = After(shots, step, nth);
  // After returns a reference into shots, so the distance from its start is the step's index.
  const size_t at = size_t(&last - shots.data());
  if (at + 1 >= shots.size() || shots[at + 1].step != "key PGUP") {
    ADD_FAILURE() << "no key PGUP after " << step;
    return last.main;
  }
  Lines rows = shots[at + 1].main;
  // Looks for the longest end of the earlier page that equals the start of the step's own rows.
  // Pages a b c and b c d fail at 3, match at 2, and give a b c d; with no overlap the two are
  // simply joined.
  size_t overlap = std::min(rows.size(), last.main.size());
  while (overlap > 0 && !std::equal(rows.end() - long(overlap), rows.end(), last.main.begin()))
    --overlap;
  rows.insert(rows.end(), last.main.begin() + long(overlap), last.main.end());
  return rows;
}

Lines LinesOf(const std::string& path, const std::string& keyword) {
  std::istringstream text(testsupport::ReadFile(path));
  Lines lines;
  // Only the start of the line is compared, so a longer word that begins with the keyword matches
  // too.
  for (std::string line; std::getline(text, line);)
    if (line.rfind(keyword, 0) == 0) lines.push_back(line);
  return lines;
}

bool Shows(const Lines& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

Lines Tail(Lines rows, size_t n) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // Empty rows between others still count: a, "", b, "" with n = 2 gives "", b.
  return rows.size() < n ? rows : Lines(rows.end() - long(n), rows.end());
}

uint64_t CellAt(const Shot& shot, int dx, int dy) {
  if (std::abs(dx) > kColumns / 2 || std::abs(dy) > kRows / 2) {
    ADD_FAILURE() << "cell " << dx << "," << dy << " from the party is outside the view";
    return 0;
  }
  // The party stands at column 5, row 3, so dx = 1, dy = -1 starts at pixel 6 * 64 = 384, 2 * 64 =
  // 128.
  return testsupport::RegionChecksum(shot.picture, (kColumns / 2 + dx) * kCell,
                                     (kRows / 2 + dy) * kCell, kCell, kCell);
}

int InView(const Shot& shot, uint64_t picture) {
  int shown = 0;
  // -kRows / 2 is -7 / 2, which truncates to -3, so the rows run from -3 to 3 and stay within what
  // CellAt accepts.
  for (int dy = -kRows / 2; dy <= kRows / 2; ++dy)
    for (int dx = -kColumns / 2; dx <= kColumns / 2; ++dx) shown += CellAt(shot, dx, dy) == picture;
  return shown;
}

uint64_t TileCell(CGameUI& ui, uint16_t tile) {
  // A view of one cell at the same tile size and scale as the game's, so that the checksum can be
  // compared with CellAt's.
  const plat::headless::Frame frame =
      testsupport::ViewPicture({ui.ohFrameSet->GetByID(tile)}, 1, 1, kTile, kTile, kScale);
  return testsupport::RegionChecksum(frame, 0, 0, kCell, kCell);
}

void ExpectNoErrorRows(const Shot& shot) {
  for (const std::string& row : shot.main)
    for (const char* alarm : {"ERROR", "SCRIPT ERROR", "WARNING"})
      EXPECT_NE(row.rfind(alarm, 0), 0u) << row;
}

void ExpectNoErrorRows(const std::vector<Shot>& shots) {
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.step);
    ExpectNoErrorRows(shot);
  }
}

}  // namespace e2e
