// Running ExeMain on a key script from tests/e2e/keys with a shot of the window after each of
// its steps, and reading the shots back: the map picture and the text of the main display and
// the status panel, found where a new game on the demo puts them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenText.h"
#include "platform/Headless.h"

class CGameUI;

namespace e2e {

using Lines = std::vector<std::string>;

struct Shot {
  std::string step;
  bool taken = false;
  plat::headless::Frame picture;
  Lines main, side;
};

// Where the shell puts the main text, the status panel and the title screen's full-screen text,
// from a new game on the demo (or the scenario built into another folder) in a folder of its
// own; `more` may take further references from the running game.
struct DemoScreen {
  explicit DemoScreen(const std::function<void(CGameUI&)>& more = {},
                      const std::string& scenario = ORVEL_SCENARIO_DIR);
  std::unique_ptr<ScreenText> main, side, full;
};

// The overhead view of a new game on the demo: 11 by 7 cells of 32-pixel tiles drawn at scale
// 2, the party in the middle, at the window's top left corner.
constexpr int kTile = 32, kScale = 2, kCell = kTile * kScale, kColumns = 11, kRows = 7;

// The picture of the map cell at dx, dy from the party.
uint64_t CellAt(const Shot& shot, int dx, int dy);

// The cells of the view that show the picture of a cell.
int InView(const Shot& shot, uint64_t picture);

// How the shell draws a tile in one map cell.
uint64_t TileCell(CGameUI& ui, uint16_t tile);

// ExeMain in the current folder on the key script, at the start time when one is given, with a
// shot after every step that is not a comment, written into the shot folder; its result, and the
// shots by step.
int RunWithShots(const std::string& script, const std::string& shotFolder, const DemoScreen& screen,
                 std::vector<Shot>* shots, const plat::LocalTime* start = nullptr);
// The same on the text of a key script.
int RunKeysWithShots(const std::string& script, const std::string& shotFolder,
                     const DemoScreen& screen, std::vector<Shot>* shots,
                     const plat::LocalTime* start = nullptr);

// The shot after the nth time the step was played.
const Shot& After(const std::vector<Shot>& shots, const std::string& step, int nth = 0);

// The main text of a step that printed more rows than the main display shows: the rows of the
// shot after the "key PGUP" that follows the step, the page before, joined onto the step's own
// where the two overlap.
Lines PagedMain(const std::vector<Shot>& shots, const std::string& step, int nth = 0);

// The lines of a saved or data file that begin with the keyword.
Lines LinesOf(const std::string& path, const std::string& keyword);

// Whether some row holds the text.
bool Shows(const Lines& rows, const std::string& text);

// The last n rows, the empty rows at the end left out.
Lines Tail(Lines rows, size_t n);

// Fails for each row of the shot's main text that shows an engine or script error or a warning.
void ExpectNoErrorRows(const Shot& shot);
// The same for every shot of a run, each traced by its step.
void ExpectNoErrorRows(const std::vector<Shot>& shots);

}  // namespace e2e
