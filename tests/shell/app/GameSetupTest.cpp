// The running game made and freed again on the demo and on copies of it with a file changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/Debug.h"
#include "framework/HeapString.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/WindowLimits.h"
#include "shell/app/Keymap.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class GameSetupTest : public ShellTest {
 protected:
  // The demo with more main.cfg lines, started, with every later key seen by snapshots.
  void StartDemo(const std::string& moreConfig = "") {
    CopyDemo(moreConfig);
    ASSERT_EQ(Start(nullptr), 1);
    snapshots.ui = ui.get();
    SetMessageHandler(&snapshots);
  }
  void TearDown() override { SetMessageHandler(ui.get()); }
  void Remove(const std::string& file) { ASSERT_TRUE(fs::remove(dir.File("DATA1/" + file))); }
  // Nothing of a game is left; the picture pane may stay.
  void ExpectNoGame() {
    EXPECT_EQ(ui->game, nullptr);
    EXPECT_EQ(ui->sideText, nullptr);
    EXPECT_EQ(ui->ohDisplay, nullptr);
    EXPECT_EQ(ui->ohTileSet, nullptr);
    EXPECT_EQ(ui->ohFrameSet, nullptr);
    EXPECT_EQ(ui->fpDisplay, nullptr);
    EXPECT_EQ(ui->fpTileSet, nullptr);
    EXPECT_EQ(ui->fpFrameSet, nullptr);
    EXPECT_EQ(ui->vmDisplay, nullptr);
    EXPECT_EQ(ui->vmTileSet, nullptr);
    EXPECT_EQ(ui->vmFrameSet, nullptr);
    EXPECT_EQ(ui->vmaTileSet, nullptr);
    EXPECT_EQ(ui->vmaFrameSet, nullptr);
    EXPECT_EQ(ui->unusedKeys, nullptr);
    EXPECT_EQ(ui->overrideKeys, nullptr);
    EXPECT_EQ(KillGameTimer(), 0);  // no timer was running
  }
  // The set-up's line, and what followed it, on the main text display.
  Lines Printed() const { return MainLines(*ui); }
  Snapshots snapshots;
};

// The demo's set-up report: its bell tower plug-in greets as it loads and rings at PLUGINCMD.
const Lines kDemoSetUp = {"Initializing game ... The bell tower plug-in is listening.",
                          "The bell of Brindlemoor rings.", "Done"};

TEST_F(GameSetupTest, TheDemoGameIsMadeFreedAndMadeAnew) {
  StartDemo();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(Printed(), kDemoSetUp);
    EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
    ASSERT_NE(ui->game, nullptr);
    EXPECT_EQ(ui->game->ohDisplay, ui->ohDisplay.get());
    EXPECT_EQ(ui->game->mainText, ui->mainText.get());
    EXPECT_EQ(ui->game->fullText, ui->fullText.get());
    EXPECT_EQ(ui->game->sideText, ui->sideText.get());
    ASSERT_NE(ui->sideText, nullptr);
    EXPECT_EQ(ui->game->fpDisplay, ui->fpDisplay.get());
    ASSERT_NE(ui->fpDisplay, nullptr);
    EXPECT_EQ(ui->game->viewMapDisplay, ui->vmDisplay.get());
    ASSERT_NE(ui->vmDisplay, nullptr);
    EXPECT_EQ(ui->vmDisplay->GetFSBMode(), 1);
    EXPECT_EQ(ui->game->imageDisplay, ui->imageDisplay.get());
    ASSERT_NE(ui->imageDisplay, nullptr);
    // The script commands of the families, the message command among them.
    EXPECT_NE(ui->game->commands.Find(23), nullptr);
    // The demo's one remapped key, the keymap read anew for each game.
    ASSERT_NE(ui->unusedKeys, nullptr);
    EXPECT_NE(FindKeyDef(ui->unusedKeys.get(), '5', ui->input.get()), nullptr);
    EXPECT_EQ(ui->overrideKeys, nullptr);
    // 11 x 7 cells of 32 pixels at scale 2, the main text display right below and the sidebar
    // of 12 columns beside it at the window's right edge.
    EXPECT_EQ(ui->mapPixelWidth, 704);
    EXPECT_EQ(ui->mapPixelHeight, 448);
    EXPECT_EQ(ui->tdY, 450);
    int16_t cellWidth = 0, cellHeight = 0;
    ASSERT_NE(ui->sideText, nullptr);
    ui->sideText->GetCellSize(&cellWidth, &cellHeight);
    EXPECT_EQ(ui->sbX, 800 - 12 * cellWidth);
    EXPECT_EQ(ui->sbY, 450);
    EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
    // The name last saved under, from the second game on, is what the prompts offer.
    if (round == 0) {
      EXPECT_EQ(ui->game->loadName, nullptr);
      EXPECT_EQ(ui->game->saveName, nullptr);
    } else {
      ASSERT_NE(ui->game->loadName, nullptr);
      ASSERT_NE(ui->game->saveName, nullptr);
      EXPECT_STREQ(ui->game->loadName.get(), "Wayfarer");
      EXPECT_STREQ(ui->game->saveName.get(), "Wayfarer");
    }

    // A game that exists is kept.
    CGame* game = ui->game.get();
    EXPECT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(ui->game.get(), game);
    EXPECT_TRUE(Printed().empty());

    ui->FreeGame();
    ExpectNoGame();
    EXPECT_NE(ui->imageDisplay, nullptr);
    ui->loadName.reset(AllocString("Wayfarer"));
  }
  // Without a game there is nothing to free.
  ui->FreeGame();
  ExpectNoGame();
}

// The debug switch on for a test's while.
struct DebugLinesOn {
  DebugLinesOn() { ToggleDBG(); }
  ~DebugLinesOn() { ToggleDBG(); }
};

// The set-up's debug lines are written at the width the main text display has before the game
// fits it below the map; there they are wrapped again, none of them cut.
TEST_F(GameSetupTest, TheSetUpsDebugLinesAreReadWholeInTheNarrowedDisplay) {
  StartDemo();
  {
    DebugLinesOn debug;
    ASSERT_EQ(ui->InitGame(), 1);
  }
  const TextDisplay& td = *ui->mainText;
  ASSERT_LT(td.GetColumns(), 112);  // TDSIZE
  // The overhead frames' line, and the rows of numbers it went on into.
  const Lines printed = Printed();
  const std::string start = "DBG: Creating frames:";
  auto row = std::find_if(printed.begin(), printed.end(), [&](const std::string& line) {
    return line.find(start) != std::string::npos;
  });
  ASSERT_NE(row, printed.end());
  std::string ids = row->substr(row->find(start) + start.size());
  while (++row != printed.end() && row->find_first_not_of("0123456789 ") == std::string::npos)
    ids += " " + *row;
  std::vector<int> shown, want;
  std::istringstream numbers(ids);
  for (int id = 0; numbers >> id;) shown.push_back(id);
  for (int id = 1; id <= 38; ++id) want.push_back(id);
  want.push_back(45);  // TILESET.dat's frames
  EXPECT_EQ(shown, want);
}

TEST_F(GameSetupTest, TheOptionalDisplaysAreLeftOutInSilence) {
  // The other view-map layout's set: none, tiles only, or the view map's own once more.
  enum class AltSet { kNone, kTilesOnly, kWhole };
  struct Case {
    const char* removed;  // a file of the demo taken away, or none
    AltSet alt;
    bool firstPerson, viewMap, altTiles, altFrames;
  } cases[] = {
      {"VFSET.dat", AltSet::kNone, false, true, false, false},
      {"VMTILESET.dat", AltSet::kNone, true, false, false, false},
      {nullptr, AltSet::kTilesOnly, true, true, true, false},
      {nullptr, AltSet::kWhole, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed ? c.removed : "VMATILESET.dat");
    ui.reset();
    plat::headless::Reset();
    fs::remove_all(dir.File("DATA1"));
    CopyDemo();
    if (c.removed) Remove(c.removed);
    if (c.alt == AltSet::kTilesOnly)
      dir.Write("DATA1/VMATILESET.dat", "TS: 1 4 0\nT: 1 1\nT: 6 2\n");
    if (c.alt == AltSet::kWhole) {
      fs::copy_file(dir.File("DATA1/VMTILESET.dat"), dir.File("DATA1/VMATILESET.dat"));
      // Every frame file of the view map's set, VM<n>.til, as VMA<n>.til.
      for (const auto& entry : fs::directory_iterator(dir.File("DATA1"))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("VM", 0) == 0 && entry.path().extension() == ".til")
          fs::copy_file(entry.path(), dir.File("DATA1/VMA" + name.substr(2)));
      }
    }
    ASSERT_EQ(Start(nullptr), 1);
    ASSERT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(Printed(), kDemoSetUp);
    EXPECT_EQ(ui->fpDisplay != nullptr, c.firstPerson);
    EXPECT_EQ(ui->game->fpDisplay, ui->fpDisplay.get());
    EXPECT_EQ(ui->vmDisplay != nullptr, c.viewMap);
    EXPECT_EQ(ui->game->viewMapDisplay, ui->vmDisplay.get());
    EXPECT_EQ(ui->vmaTileSet != nullptr, c.altTiles);
    EXPECT_EQ(ui->game->vmaTileSet, ui->vmaTileSet.get());
    EXPECT_EQ(ui->vmaFrameSet != nullptr, c.altFrames);
    EXPECT_EQ(ui->game->vmaFrameSet, ui->vmaFrameSet.get());
    if (c.altFrames) {
      // 64 x 64 cells of 4 pixels centred on the 704 x 448 of the map.
      EXPECT_EQ(ui->game->vmAltW, 64);
      EXPECT_EQ(ui->game->vmAltH, 64);
      EXPECT_EQ(ui->game->vmAltX, 224);
      EXPECT_EQ(ui->game->vmAltY, 96);
    } else {
      EXPECT_EQ(ui->game->vmAltState, 0);
    }
  }
}

TEST_F(GameSetupTest, ASetUpThatFailsFreesEverythingAndPausesOnTheMessage) {
  struct Case {
    const char* name;
    const char* config;
    bool removeTileSet;
    Lines printed;
  } cases[] = {
      {"no TILESET.dat",
       "",
       true,
       {"Initializing game ... ERROR: Could not load DATA1\\TILESET.dat",
        "ERROR: Failed to create frame set and/or tile set", "ERROR: Failed to initialize game"}},
      // The overhead display cannot be made: no message of its own.
      {"SCREENSIZE -3 4",
       "SCREENSIZE: -3 4\n",
       false,
       {"Initializing game ... ERROR: Failed to initialize game"}},
      // Beyond what a screen holds (the demo's frames are 32 pixels, its SCALE 2).
      {"SCALE at the int limit",
       "SCALE: 2147483647\n",
       false,
       {"Initializing game ... ERROR: Display scale 2147483647 is beyond the screen",
        "ERROR: Failed to initialize game"}},
      {"FPSCALE beyond the screen",
       "FPSCALE: 8193\n",
       false,
       {"Initializing game ... ERROR: Display scale 8193 is beyond the screen",
        "ERROR: Failed to initialize game"}},
      {"SCALERATIO beyond every int",
       "SCALERATIO: 1e30 1e30\n",
       false,
       {"Initializing game ... ERROR: Display scale 2147483647 is beyond the screen",
        "ERROR: Failed to initialize game"}},
      {"SCREENSIZE 65536 65536",
       "SCREENSIZE: 65536 65536\n",
       false,
       {"Initializing game ... ERROR: Map display of 4194304 x 4194304 pixels is beyond the "
        "screen",
        "ERROR: Failed to initialize game"}},
      {"SCREENSIZE -2147483648 4",
       "SCREENSIZE: -2147483648 4\n",
       false,
       {"Initializing game ... ERROR: Map display of -137438953472 x 256 pixels is beyond the "
        "screen",
        "ERROR: Failed to initialize game"}},
      // Placed so far out that its pixel sums would pass the range of int, itself or from its
      // share of the room.
      {"SCREENPOS 0 2147483647",
       "SCREENPOS: 0 2147483647\n",
       false,
       {"Initializing game ... ERROR: Map display at 0, 2147483647 is too far outside the window",
        "ERROR: Failed to initialize game"}},
      {"SCREENPOSREL 1e30 0",
       "SCREENPOSREL: 1e30 0\n",
       false,
       {"Initializing game ... ERROR: Map display at 2147483647, 0 is too far outside the window",
        "ERROR: Failed to initialize game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.reset();
    plat::headless::Reset();
    fs::remove_all(dir.File("DATA1"));
    StartDemo(c.config);
    if (c.removeTileSet) Remove("TILESET.dat");
    snapshots.seen.clear();
    Keys("key SPACE\n");
    EXPECT_EQ(ui->InitGame(), 0);
    ExpectNoGame();
    EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
    // The key pause came after the messages.
    ASSERT_EQ(snapshots.seen.size(), 1u);
    Lines paused = c.printed;
    paused.push_back("[Press any key to continue]");
    EXPECT_EQ(Shown(*ui->mainText), c.printed);
    Lines seen = snapshots.seen[0];
    seen.erase(seen.begin(), std::find_if(seen.begin(), seen.end(),
                                          [](const std::string& line) { return !line.empty(); }));
    EXPECT_EQ(seen, paused);
  }
}

// Every number of main.cfg at the values that once took all memory, passed the range of int or
// of a narrower field, or wrote past the window: the start-up, the game's set-up and a little
// play go on or end on a line, no window is larger than a screen holds, and the engine takes a
// key (a timer due at every message would let none through). Each line gives the key its number
// twice; the 1 MB number is cut where the value ends.
TEST_F(GameSetupTest, EveryNumberAtItsExtremesStartsOrIsRefusedWithALine) {
  const char* keys[] = {
      // sizes
      "WINDOWSIZE:", "RELWINDOWSIZE:", "TDSIZE:", "TDBUFFER:", "FSBUFFER:", "FONTSIZE:",
      "FSFONTSIZE:", "SBSIZE:", "SBFONTSIZE:", "SCREENSIZE:", "SCALE:", "FPSCALE:", "VMSCALE:",
      "SCALERATIO:",
      // positions, also where the automatic layout would not move the display
      "TDPOS:", "TDNOAUTO\nTDPOS:", "SBPOS:", "SBNOAUTO\nSBPOS:", "SCREENPOS:", "SCREENPOSREL:",
      // the other fields narrower than int
      "TIMER:", "DATASET:", "FSDRAW:", "OHANIMFREQ:", "FPANIMFREQ:", "VMANIMFREQ:",
      "FONT: \"DejaVu Sans Mono\""};
  const std::string values[] = {"0",          "-1",          "65536",
                                "2147483647", "99999999999", std::string(1 << 20, '9')};
  for (const char* key : keys)
    for (const std::string& value : values) {
      const std::string line = std::string(key) + " " + value + " " + value;
      SCOPED_TRACE(line.substr(0, 80));
      ui.reset();
      plat::headless::Reset();
      fs::remove_all(dir.File("DATA1"));
      CopyDemo(line + "\n");
      testing::internal::CaptureStderr();
      const int started = Start(nullptr);
      const std::string err = testing::internal::GetCapturedStderr();
      if (!started) {
        EXPECT_NE(err.find("MESSAGE, Orvel Framework (v2.0): ERROR: "), std::string::npos) << err;
        continue;
      }
      int width = 0, height = 0;
      ASSERT_EQ(GetClientSize(&width, &height), 1);
      EXPECT_LE(std::max(width, height), plat::kMaxWindowSide);
      Keys("key SPACE\n");
      if (ui->InitGame()) {
        ASSERT_EQ(NewGameDChar(*ui->game), 1);
        ASSERT_EQ(ui->StartGame(), 1);
        // Some game ticks and paints, then the key.
        Keys("wait 2500\nkey SPACE\n");
        EXPECT_EQ(GetKey(), ' ');
        continue;
      }
      const Lines printed = Printed();
      EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& text) {
        return text.ends_with("ERROR: Failed to initialize game");
      })) << testing::PrintToString(printed);
    }
}

TEST_F(GameSetupTest, WithoutItsSidebarOrItsKeymapTheGameIsStillMade) {
  struct Case {
    const char* name;
    const char* config;
    const char* keymap;  // DATA1\keymap.dat in place of the demo's
    Lines printed;
  } cases[] = {
      {"SBSIZE 0 0",
       "SBSIZE: 0 0\n",
       nullptr,
       {"Initializing game ... ERROR (InitBuffer): Invalid display size 0",
        "ERROR: Failed to create text sidebar", "The bell tower plug-in is listening.",
        "The bell of Brindlemoor rings.", "Done"}},
      // Placed by SBPOS alone: too far outside the window it is left out.
      {"SBNOAUTO with SBPOS 2147483647 0",
       "SBNOAUTO\nSBPOS: 2147483647 0\n",
       nullptr,
       {"Initializing game ... ERROR: Sidebar at 2147483647, 0 is too far outside the window",
        "ERROR: Failed to create text sidebar", "The bell tower plug-in is listening.",
        "The bell of Brindlemoor rings.", "Done"}},
      {"SBSIZE 32767 32767",
       "SBSIZE: 32767 32767\n",
       nullptr,
       {"Initializing game ... ERROR (InitBuffer): Buffer too large: 32767 lines x 32767 columns",
        "ERROR: Failed to create text sidebar", "The bell tower plug-in is listening.",
        "The bell of Brindlemoor rings.", "Done"}},
      // 100 x 64 cells of 4 pixels; the game plays without its view map.
      {"VMSCALE 100",
       "VMSCALE: 100\n",
       nullptr,
       {"Initializing game ... The bell tower plug-in is listening.",
        "The bell of Brindlemoor rings.",
        "ERROR: View map of 25600 pixels a side is beyond the screen", "Done"}},
      {"a keymap line beyond LIST:",
       "",
       "LIST: 1\n5 PASS\n6 YELL\n",
       {"Initializing game ... The bell tower plug-in is listening.",
        "The bell of Brindlemoor rings.", "ERROR (LoadKeymap): Could not add object to list",
        "ERROR (LoadKeymap): Failed",
        "WARNING (LoadKeymap): DATA1\\keymap.dat not loaded, the built-in keys hold", "Done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.reset();
    plat::headless::Reset();
    fs::remove_all(dir.File("DATA1"));
    StartDemo(c.config);
    if (c.keymap) dir.Write("DATA1/keymap.dat", c.keymap);
    ASSERT_EQ(ui->InitGame(), 1);
    EXPECT_EQ(Printed(), c.printed);
    ASSERT_NE(ui->game, nullptr);
    EXPECT_EQ(ui->game->sideText, ui->sideText.get());
    EXPECT_EQ(ui->unusedKeys != nullptr, c.keymap == nullptr);
  }
}

// Another scenario's main.cfg, read from the main menu, places the main text display for the next
// game only: too far outside the window, that game is not made.
TEST_F(GameSetupTest, AMainTextDisplayPlacedTooFarOutLaterStopsTheGame) {
  StartDemo();
  fs::copy(dir.File("DATA1"), dir.File("DATA2"), fs::copy_options::recursive);
  std::ofstream(dir.File("DATA2/main.cfg"), std::ios::app) << "TDPOS: -536870913 0\n";
  Keys("text 2\nkey ENTER\n");
  Key('S');
  ASSERT_EQ(ui->scenarioID, 2);
  Keys("key SPACE\n");
  EXPECT_EQ(ui->InitGame(), 0);
  ExpectNoGame();
  EXPECT_EQ(
      Shown(*ui->mainText),
      (Lines{"Initializing game ... ERROR: Main text display at -536870913, 0 is too far outside "
             "the window",
             "ERROR: Failed to initialize game"}));
}

// Off the screen a display is unseen but plays, as near the range of int as its pixel sums
// allow.
TEST_F(GameSetupTest, DisplaysPlacedOffTheScreenStillPlay) {
  for (const char* config :
       {"SCREENPOS: 9000 -9000\n", "SCREENPOS: -536870912 536854528\n", "SCREENPOSREL: 1000 1000\n",
        "TDNOAUTO\nTDPOS: -9000 536870912\n", "SBNOAUTO\nSBPOS: 536870912 -536870912\n"}) {
    SCOPED_TRACE(config);
    ui.reset();
    plat::headless::Reset();
    fs::remove_all(dir.File("DATA1"));
    StartDemo(config);
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_NE(ui->sideText, nullptr);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ASSERT_EQ(ui->StartGame(), 1);
    Keys("wait 2500\nkey SPACE\n");
    EXPECT_EQ(GetKey(), ' ');
  }
}

// A first-person view never outgrows the window: its image would take memory by the gigabyte.
TEST_F(GameSetupTest, TheFirstPersonViewIsBoundedToTheWindow) {
  const struct {
    const char* size;
    const char* line;   // a part of one printed line
    int width, height;  // the view afterwards; 0: bounded to the window
  } cases[] = {
      {"0", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"nan", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"inf", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"-inf", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"-5", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      // Beyond what an image may hold at all.
      {"65536", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"65537", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"99999999999", "ERROR (LoadCVMDisplayConfig): Failed", 256, 128},
      {"23170", "WARNING (CreateFPEngine): View of 23170 x 23170 bounded to the window", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ui.reset();
    plat::headless::Reset();
    fs::remove_all(dir.File("DATA1"));
    StartDemo();
    dir.Write("DATA1/VConfig.dat",
              std::string("BORDER: FRAME 100\nSIZE: ") + c.size + " " + c.size + "\nROWS: 8\n");
    ASSERT_EQ(ui->InitGame(), 1);
    const Lines printed = Printed();
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
      return line.find(c.line) != std::string::npos;
    })) << testing::PrintToString(printed);
    int width = 0, height = 0;
    ui->fpDisplay->GetSize(&width, &height);
    const int scale = std::max(1, ui->fpScale);
    EXPECT_EQ(width, c.width ? c.width : ui->windowWidth / scale);
    EXPECT_EQ(height, c.height ? c.height : ui->windowHeight / scale);
  }
}

TEST_F(GameSetupTest, F9MovesTheMainTextDisplayOverTheWholeWindowAndTheTeardownPutsItBack) {
  StartDemo();
  ASSERT_EQ(ui->InitGame(), 1);
  ASSERT_EQ(NewGameDChar(*ui->game), 1);
  ASSERT_EQ(ui->StartGame(), 1);
  ASSERT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
  TextDisplay& td = *ui->mainText;
  int16_t cellWidth = 0, cellHeight = 0;
  td.GetCellSize(&cellWidth, &cellHeight);
  const int rows = td.GetRows(), columns = td.GetColumns();
  EXPECT_EQ(rows, std::min(43, (650 - 450) / cellHeight));
  // The room left of the sidebar, less a column.
  EXPECT_EQ(ui->tdWidthLimit, ui->sbX - cellWidth);
  EXPECT_EQ(columns, std::min(112, ui->tdWidthLimit / cellWidth));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Key(vk::F1 + 8), 1);
    EXPECT_EQ(ui->textOnly, 1);
    EXPECT_EQ(ui->displaysOn, 0);
    EXPECT_EQ(ui->game->displaysOn, 0);
    // The whole window's height, within the 43 rows main.cfg allows; the same width.
    EXPECT_EQ(td.GetRows(), std::min(43, 650 / cellHeight));
    EXPECT_EQ(td.GetColumns(), columns);
    if (round == 0) {
      EXPECT_EQ(Key(vk::F1 + 8), 1);
      EXPECT_EQ(ui->game->displaysOn, 1);
    } else {
      // The next game must show its map.
      ui->FreeGame();
    }
    EXPECT_EQ(ui->textOnly, 0);
    EXPECT_EQ(ui->displaysOn, 1);
    EXPECT_EQ(td.GetRows(), rows);
    EXPECT_EQ(td.GetColumns(), columns);
  }
}

}  // namespace
