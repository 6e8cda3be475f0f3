#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MemoryLimit.h"
#include "PrintCapture.h"
#include "ShellFixture.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

Lines Trimmed(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) out.push_back(Trim(line));
  return out;
}

int Column(const std::string& line) { return int(line.find_first_not_of(' ')); }

const Lines kMenu = {"1: Start new game (default character)",
                     "2: Start new game (create character)",
                     "3: Load and start current game",
                     "4: Load and start saved game",
                     "S: Set scenario ID",
                     "A: Advanced options",
                     "Q: Quit",
                     "",
                     "CHOICE:"};

// The rows of the title screen above its first empty one, joined where a line wrapped.
std::string TopOfTitle(const CGameUI& ui) {
  std::string text;
  for (const std::string& row : testsupport::RetainedLines(*ui.fullText)) {
    if (row.empty()) break;
    text += (text.empty() ? "" : " ") + row;
  }
  return text;
}

TEST_F(ShellTest, AnUnreadableConfigStillReachesTheTitleScreen) {
  ASSERT_EQ(Start(nullptr), 1);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
  EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
  EXPECT_EQ(GetTextInputHandler(), ui->input.get());
  EXPECT_EQ(TopOfTitle(*ui), "ERROR: Unable to read config file \"DATA1\\main.cfg\"");
  const Lines full = Trimmed(FullLines(*ui));
  EXPECT_NE(std::find(full.begin(), full.end(), "Orvel Engine"), full.end());
}

TEST_F(ShellTest, TheConfigNamedOnTheCommandLineIsTheOneReportedMissing) {
  ui = std::make_unique<CGameUI>();
  ui->SetConfigPath("mine\\game.cfg");
  ASSERT_EQ(ui->Start(), 1);
  EXPECT_EQ(TopOfTitle(*ui), "ERROR: Unable to read config file \"mine\\game.cfg\"");
}

TEST_F(ShellTest, TheConfigShapesTheWindowAndTheDisplays) {
  ASSERT_EQ(Start("WINDOWSIZE: 640 480\nTDNOAUTO\nTDPOS: 8 300\nTDSIZE: 40 5\nTDBUFFER: 30\n"
                  "FONTSIZE: 1\n"),
            1);
  int width = 0, height = 0;
  ASSERT_EQ(GetClientSize(&width, &height), 1);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(ui->mainText->GetColumns(), 40);
  EXPECT_EQ(ui->mainText->GetRows(), 5);
  EXPECT_EQ(ui->mainText->GetRingLines(), 30);
  // The full-screen display fills the window within 128 x 51.
  int16_t cw = 0, ch = 0;
  ui->fullText->GetCellSize(&cw, &ch);
  EXPECT_EQ(ui->fullText->GetColumns(), std::min(640 / cw, 128));
  EXPECT_EQ(ui->fullText->GetRows(), std::min(480 / ch, 51));
}

// A size or a place beyond what a screen holds is refused before anything of that size is made
// (so no limit on memory is needed to see it): the start-up ends in a message box; any other
// size starts. The headless screen is 1280 x 1024.
TEST_F(ShellTest, SizesAndPlacesBeyondTheScreenAreRefusedBeforeTheyAreMade) {
  const std::string noWindow = "ERROR: Could not create main window";
  const std::string noText = "ERROR: Could not create text display";
  const std::string noFull = "ERROR: Could not create FS text display";
  struct Case {
    std::string config;
    std::string refusal;  // the message box; empty when it starts
    int width = 800, height = 650;
  } cases[] = {
      {"WINDOWSIZE: 0 0", ""},
      {"WINDOWSIZE: -1 -1", ""},
      {"WINDOWSIZE: 65536 65536", noWindow},
      {"WINDOWSIZE: 2147483647 650", noWindow},
      {"WINDOWSIZE: 800 2147483647", noWindow},
      {"WINDOWSIZE: 99999999999 650", noWindow},
      {"WINDOWSIZE: 8193 650", noWindow},
      {"WINDOWSIZE: 8192 8192", "", 8192, 8192},
      {"RELWINDOWSIZE: 0.5 0.25", "", 640, 256},
      {"RELWINDOWSIZE: 6.5 1", noWindow},
      {"RELWINDOWSIZE: 1e30 1e30", noWindow},
      {"WINDOW: FULL", "", 1280, 1024},
      {"TDSIZE: 0 -1", noText},
      {"TDSIZE: 65536 65536", noText},
      {"TDSIZE: 32767 32767", noText},
      {"TDSIZE: 2147483647 2147483647", noText},
      {"TDSIZE: 99999999999 1", noText},
      {"TDBUFFER: 32767", noText},
      {"TDBUFFER: 2147483647", noText},
      {"FSBUFFER: 65536", noFull},
      {"FSBUFFER: 32767", noFull},
      // A cell taller than the largest window (15 pixels a size) is never opened.
      {"FONTSIZE: 546", ""},
      {"FONTSIZE: 547", noText},
      {"FSFONTSIZE: 547", noFull},
      {"FONTSIZE: 4369", noText},
      {"FONTSIZE: 4370", noText},
      {"FONTSIZE: 32767", noText},
      {"FSFONTSIZE: 32767", noFull},
      // Held to the 32767 of its field, not wrapped to 0.
      {"FONTSIZE: 65535", noText},
      {"FSFONTSIZE: 65536", noFull},
      // The main text display placed off the screen plays; so far out that its pixel sums
      // would pass the range of int, it is refused.
      {"TDPOS: 9000 450", ""},
      {"TDPOS: -536870912 536870912", ""},
      {"TDPOS: 536870913 0",
       "ERROR: Main text display at 536870913, 0 is too far outside the window"},
      {"TDPOS: 2147483647 450",
       "ERROR: Main text display at 2147483647, 450 is too far outside the window"},
      {"TDPOS: 0 -99999999999",
       "ERROR: Main text display at 0, -2147483648 is too far outside the window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    ui.reset();
    plat::headless::Reset();
    testing::internal::CaptureStderr();
    const int started = Start((c.config + "\n").c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, c.refusal.empty() ? 1 : 0);
    if (!c.refusal.empty()) {
      EXPECT_NE(err.find("MESSAGE, Orvel Framework (v2.0): " + c.refusal), std::string::npos)
          << err;
      continue;
    }
    int width = 0, height = 0;
    ASSERT_EQ(GetClientSize(&width, &height), 1);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// A large font costs about what the cells it draws cost, not a cell for every character in
// every colour; one too large for any window is refused before it is opened. The sidebar's
// font is opened with the game: refused, the game plays without it.
TEST_F(ShellTest, ALargeFontTakesNoMoreThanItsCells) {
  const std::string noText = "ERROR: Could not create text display";
  const std::string noFull = "ERROR: Could not create FS text display";
  const struct {
    const char* config;
    std::string refusal;  // empty when it starts
    bool sidebar = true;
  } cases[] = {
      {"FONTSIZE: 100", ""},      {"FSFONTSIZE: 100", ""},      {"SBFONTSIZE: 100", ""},
      {"FONTSIZE: 600", noText},  {"FSFONTSIZE: 600", noFull},  {"SBFONTSIZE: 600", "", false},
      {"FONTSIZE: 4369", noText}, {"FSFONTSIZE: 4369", noFull}, {"SBFONTSIZE: 4369", "", false},
  };
  std::string all;  // every character of the code page
  for (int ch = 1; ch < 256; ++ch) all += char(ch);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    testsupport::RunWithinMemory(size_t(256) << 20, [&] {
      testing::internal::CaptureStderr();
      const int started = Start((std::string(c.config) + "\n").c_str());
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(started, c.refusal.empty() ? 1 : 0);
      if (!c.refusal.empty()) {
        EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
        return;
      }
      for (TextDisplay* display : {ui->mainText.get(), ui->fullText.get()}) {
        display->Print(all.c_str(), 1);
        display->SwapColors(1);
        display->Print(all.c_str(), 1);
      }
      EXPECT_EQ(ui->CreateSidebar(), c.sidebar ? 1 : 0);
    });
  }
}

TEST_F(ShellTest, TheTitleScreenShowsItsLinesInOrderCentred) {
  ASSERT_EQ(Start("TITLE: Brindlemoor\nFSFONTSIZE: 1\n"), 1);
  const TextDisplay& fs = *ui->fullText;
  Lines shown = FullLines(*ui);
  Lines expected = {"Orvel Engine", "", "", "", "", "Scenario ID: 1", "Brindlemoor", "", ""};
  expected.insert(expected.end(), kMenu.begin(), kMenu.end());
  Lines trimmed = Trimmed(shown);
  ASSERT_EQ(trimmed.size(), expected.size());
  trimmed[2] = "";  // the credit line is ours to choose
  EXPECT_EQ(trimmed, expected);
  EXPECT_FALSE(Trim(shown[2]).empty());
  for (int i : {0, 2, 5, 6, 9})
    EXPECT_EQ(Column(shown[size_t(i)]), (fs.GetColumns() - int(Trim(shown[size_t(i)]).size())) / 2)
        << shown[size_t(i)];
  // The menu stands at the column of its first entry, and the answer goes after "CHOICE: ".
  const int margin = Column(shown[9]);
  for (size_t i = 10; i < shown.size(); ++i)
    if (!shown[i].empty()) {
      EXPECT_EQ(Column(shown[i]), margin) << shown[i];
    }
  int16_t line = 0, column = 0;
  fs.GetCursor(&line, &column);
  EXPECT_EQ(column, margin + 8);
  EXPECT_EQ(fs.GetRingLine(line).substr(size_t(margin), 8), "CHOICE: ");
  // The block of 18 rows starts a quarter of the way down.
  EXPECT_EQ(int(testsupport::RetainedLines(fs).size() - shown.size()), (fs.GetRows() - 18) / 4);
}

TEST_F(ShellTest, ALongTitleWrapsInsideTheMarginAndTheMenuIsCutAtTheRowEnd) {
  const std::string title =
      "The long and winding story of the moor, its marshes, its mines and the folk who live there";
  ASSERT_EQ(Start(("WINDOWSIZE: 240 600\nFSFONTSIZE: 1\nTITLE: " + title + "\n").c_str()), 1);
  const TextDisplay& fs = *ui->fullText;
  const int columns = fs.GetColumns();
  ASSERT_LT(columns, 40);
  const int margin = int(columns * 0.05);
  Lines shown = FullLines(*ui);
  // The title's rows run from the sixth line to the two empty rows.
  std::string joined;
  size_t row = 6;
  for (; row < shown.size() && !shown[row].empty(); ++row) {
    EXPECT_GE(Column(shown[row]), margin) << shown[row];
    EXPECT_LE(int(shown[row].size()), columns);
    joined += (joined.empty() ? "" : " ") + Trim(shown[row]);
  }
  EXPECT_GT(row, 7u);
  EXPECT_EQ(joined, title);
  ASSERT_EQ(shown.size(), row + 2 + kMenu.size());
  row += 2;
  // The first entry, too long to centre, stands at column 0 and sets the margin.
  for (size_t i = 0; i < kMenu.size(); ++i) {
    const std::string want =
        kMenu[i] == "CHOICE:" ? "CHOICE:" : kMenu[i].substr(0, size_t(columns));
    EXPECT_EQ(shown[row + i], want);
  }
}

// A title screen too short for the whole menu (18 rows with a title) shows its entries and its
// prompt without the heading and the empty rows, so that none scrolls away.
TEST_F(ShellTest, ATitleScreenTooShortForTheHeadingShowsEveryEntry) {
  Lines entries = kMenu;
  entries.erase(std::find(entries.begin(), entries.end(), ""));
  const struct {
    const char* config;
    int rows;
    bool heading;
  } cases[] = {
      {"TITLE: Brindlemoor\nFSFONTSIZE: 2\n", 21, true},
      {"FSFONTSIZE: 3\n", 14, false},  // 15 rows without a title
      {"TITLE: Brindlemoor\nFSFONTSIZE: 5\n", 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    ui.reset();
    plat::headless::Reset();
    ASSERT_EQ(Start(c.config), 1);
    const TextDisplay& fs = *ui->fullText;
    ASSERT_EQ(fs.GetRows(), c.rows);
    EXPECT_LE(fs.GetLinesUsed(), fs.GetRows());  // nothing scrolled away
    const Lines shown = Trimmed(FullLines(*ui));
    if (c.heading) {
      EXPECT_EQ(shown.front(), "Orvel Engine");
      EXPECT_EQ(Lines(shown.end() - long(kMenu.size()), shown.end()), kMenu);
    } else {
      Lines cut;  // each entry cut at the row end
      for (const std::string& entry : entries)
        cut.push_back(Trim(entry.substr(0, size_t(fs.GetColumns()))));
      EXPECT_EQ(shown, cut);
    }
    int16_t line = 0, column = 0;
    fs.GetCursor(&line, &column);
    EXPECT_EQ(fs.GetRingLine(line).substr(size_t(column) - 8, 8), "CHOICE: ");
  }
}

TEST_F(ShellTest, AFullScreenDisplayThatCannotBeMadeEndsTheStartUpInAMessageBox) {
  testing::internal::CaptureStderr();
  // A ring of 128 columns by this many lines is past the console's limit.
  EXPECT_EQ(Start("FSBUFFER: 300\n"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MESSAGE, Orvel Framework (v2.0): ERROR: Could not create FS text display"),
            std::string::npos)
      << err;
  Lines main = MainLines(*ui);
  EXPECT_NE(std::find(main.begin(), main.end(), "ERROR: Could not create FS text display"),
            main.end());
  EXPECT_FALSE(ui->uiControl);
}

TEST_F(ShellTest, AMainTextDisplayThatCannotBeMadeEndsTheStartUpInAMessageBox) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Start("TDBUFFER: 0\n"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MESSAGE, Orvel Framework (v2.0): ERROR: Could not create text display"),
            std::string::npos)
      << err;
}

}  // namespace
