#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "framework/TextDisplay.h"
#include "framework/TextFont.h"
#include "framework/Window.h"

namespace {

using consoletest::Trimmed;

class TextFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_EQ(CreateMainWindow(0, 0, 640, 480), 1);
    ValidateMainWindow();
    d.SetWindow(GetMainWindow(), 0, 0);
    d.SetSize(100, 100);
  }
  int CellWidth() const {
    int16_t w = 0;
    d.GetCellSize(&w, nullptr);
    return w;
  }
  int CellHeight() const {
    int16_t h = 0;
    d.GetCellSize(nullptr, &h);
    return h;
  }
  TextDisplay d;
};

TEST_F(TextFontTest, EmptySpecAtSizeOneUsesTheStockFont) {
  int choice = -1;
  ASSERT_EQ(d.SetDefaultFont(1, &choice), 1);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(d.GetStockFontId(), kStockSystemFixed);
  EXPECT_EQ(d.GetCreatedFont(), 0);
  plat::FontMetrics m;
  ASSERT_TRUE(plat::GetFontMetrics(plat::GetStockFont(16), &m));
  EXPECT_EQ(CellHeight(), m.height);
  EXPECT_EQ(CellWidth(), m.maxCharWidth);
}

TEST_F(TextFontTest, EmptySpecAtSizeTwoCreatesFixedsysOfHeightThirty) {
  int choice = -1;
  ASSERT_EQ(d.SetDefaultFont(2, &choice), 1);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(d.GetStockFontId(), 0);
  ASSERT_NE(d.GetCreatedFont(), 0);
  EXPECT_LE(CellHeight(), 30);
  EXPECT_GE(CellHeight(), 27);
  // Replacing it frees the created font.
  plat::FontId created = d.GetCreatedFont();
  ASSERT_EQ(d.SetDefaultFont(0), 1);  // 0 counts as 1
  EXPECT_EQ(d.GetCreatedFont(), 0);
  plat::FontMetrics m;
  EXPECT_FALSE(plat::GetFontMetrics(created, &m));
}

TEST_F(TextFontTest, ProportionalFaceFallsBackToAFixedChoice) {
  TextFontSpec spec;
  spec.faceName = "DejaVu Sans";
  spec.height = 20;
  int choice = -1;
  ASSERT_EQ(d.SetFont(&spec, 1, &choice), 1);
  EXPECT_EQ(choice, 1);  // Fixedsys, the stock font
  EXPECT_EQ(d.GetStockFontId(), kStockSystemFixed);
  EXPECT_EQ(d.GetCreatedFont(), 0);

  spec.flags = kFontAnyPitch;
  ASSERT_EQ(d.SetFont(&spec, 1, &choice), 1);
  EXPECT_EQ(choice, 0);  // accepted as it is
  plat::FontMetrics m;
  ASSERT_TRUE(plat::GetFontMetrics(d.GetCreatedFont(), &m));
  EXPECT_FALSE(m.fixedPitch);
}

TEST_F(TextFontTest, BuiltInChoices) {
  struct Case {
    int choice;
    uint8_t stock;
    const char* face;
    int height, weight, flags;
  } cases[] = {
      {1, 16, "Fixedsys", 15, 0, 0},  {2, 0, "Courier New", 15, 700, 1},
      {3, 11, "Courier", 13, 700, 1}, {4, 16, "Fixedsys", 15, 0, 2},
      {0, 16, "Fixedsys", 15, 0, 0},  {7, 16, "Fixedsys", 15, 0, 0},
  };
  for (const Case& c : cases) {
    TextFontSpec spec;
    TextDisplay::GetFontChoiceSpec(&spec, c.choice);
    EXPECT_EQ(spec.stockFont, c.stock) << c.choice;
    EXPECT_EQ(spec.faceName, c.face) << c.choice;
    EXPECT_EQ(spec.height, c.height) << c.choice;
    EXPECT_EQ(spec.weight, c.weight) << c.choice;
    EXPECT_EQ(spec.flags, c.flags) << c.choice;
  }
  // Choice 3 has a weight, so it is created even at size 1, its cell as wide as the blank.
  ASSERT_EQ(d.SetFontChoice(3, 1), 1);
  EXPECT_EQ(d.GetStockFontId(), 0);
  plat::FontMetrics m;
  ASSERT_TRUE(plat::GetFontMetrics(d.GetCreatedFont(), &m));
  EXPECT_EQ(CellWidth(), m.blankWidth);
}

TEST_F(TextFontTest, FontNeedsAWindowAndASpec) {
  TextDisplay nowhere;
  EXPECT_EQ(nowhere.SetDefaultFont(1), 0);
  EXPECT_EQ(d.SetFont(nullptr, 1), 0);
  TextFontSpec bad;
  bad.stockFont = 5;  // no such stock font
  EXPECT_EQ(d.SetFont(&bad, 1), 0);
}

TEST_F(TextFontTest, AutoTextSizeFitsTheClientArea) {
  ASSERT_EQ(d.SetDefaultFont(1), 1);
  ASSERT_EQ(d.InitBuffer(100), 1);
  int cw = CellWidth(), ch = CellHeight();
  ASSERT_EQ(ch, 15);
  EXPECT_EQ(d.AutoTextSize(0, 0), 1);
  EXPECT_EQ(d.GetColumns(), 640 / cw);
  EXPECT_EQ(d.GetRows(), 32);
  EXPECT_EQ(d.AutoTextSize(320, 0), 1);
  EXPECT_EQ(d.GetColumns(), 320 / cw);
  EXPECT_EQ(d.AutoTextSize(0, 150), 1);
  EXPECT_EQ(d.GetRows(), 10);
  EXPECT_EQ(d.AutoTextSize(-1, 0), 0);

  // The maxima cap it, and the origin takes its share.
  d.SetSize(20, 0);
  d.SetOrigin(8 * cw, 30);
  EXPECT_EQ(d.AutoTextSize(0, 0), 1);
  EXPECT_EQ(d.GetColumns(), 20);
  EXPECT_EQ(d.GetRows(), 30);

  // From an origin far outside the window the room passes the range of int: beyond the window's
  // end there is none, and the size stays; before its start the maxima cap it.
  d.SetOrigin(INT_MAX, INT_MAX);
  EXPECT_EQ(d.AutoTextSize(0, 0), 1);
  EXPECT_EQ(d.GetColumns(), 20);
  EXPECT_EQ(d.GetRows(), 30);
  d.SetOrigin(INT_MIN, INT_MIN);
  EXPECT_EQ(d.AutoTextSize(0, 0), 1);
  EXPECT_EQ(d.GetColumns(), 20);
  EXPECT_EQ(d.GetRows(), 100);  // the most rows
}

TEST_F(TextFontTest, AutoTextSizeFailuresArePrintedOnTheDisplay) {
  ASSERT_EQ(d.InitBuffer(10), 1);
  EXPECT_EQ(d.AutoTextSize(0, 0), 0);  // no font yet
  EXPECT_EQ(Trimmed(d, 0), "ERROR (AutoTextSize): Font size is 0");
  TextDisplay lost;
  lost.SetSize(60, 2);
  lost.InitBuffer(3);
  EXPECT_EQ(lost.AutoTextSize(0, 0), 0);
  EXPECT_EQ(Trimmed(lost, 0), "ERROR (AutoTextSize): Could not get screen size");
}

// The lines of the ring from the first to the cursor's, trailing blanks left out.
std::vector<std::string> RingText(const TextDisplay& d) {
  std::vector<std::string> lines;
  for (int i = 0; i <= d.GetCursorLine(); ++i) lines.push_back(Trimmed(d, i));
  return lines;
}

TEST_F(TextFontTest, ResizeKeepsEveryRetainedLineWhole) {
  TextDisplay r;
  consoletest::OpenConsole(r, 40, 5, 10);
  const std::string x(39, 'x');
  for (int i = 0; i < 3; ++i) r.Print((std::to_string(i) + x).c_str(), 0);
  // Three full rows: line i holds i and 39 x. Growing keeps them where they are.
  ASSERT_EQ(r.Resize(80, 0), 1);
  EXPECT_EQ(r.GetColumns(), 80);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Trimmed(r, i), std::to_string(i) + x) << i;
  // Shrinking wraps each again at the new width.
  ASSERT_EQ(r.Resize(20, 0), 1);
  const std::string head = x.substr(0, 19), tail = x.substr(0, 20);
  EXPECT_EQ(RingText(r),
            (std::vector<std::string>{"0" + head, tail, "1" + head, tail, "2" + head, tail, ""}));
  EXPECT_EQ(r.GetLinesUsed(), 7);
  EXPECT_EQ(r.GetCursorRow(), 4);
  r.Redraw();
  EXPECT_TRUE(consoletest::RowShows(r, 0, 0, 2, "2" + head));
  EXPECT_EQ(r.GetRingLines(), 10);

  // At a blank where there is one; the text at the cursor goes on after it. The ring keeps its
  // newest lines when the pieces outnumber them.
  TextDisplay w;
  consoletest::OpenConsole(w, 40, 3, 4);
  w.Print("the first line, which is gone", 1);
  w.Print("DBG: Creating frames: 1 2 3 4 5 6 7", 1);
  w.Print("CMD: look", 0);
  ASSERT_EQ(w.Resize(16, 0), 1);
  EXPECT_EQ(RingText(w),
            (std::vector<std::string>{"DBG: Creating", "frames: 1 2 3 4", "5 6 7", "CMD: look"}));
  int16_t column = 0;
  w.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 9);
  w.Print("ing around", 1);
  EXPECT_EQ(Trimmed(w, 3), "CMD: looking");
  EXPECT_EQ(Trimmed(w, 0), "around");  // the ring goes round as before
}

// The cursor's own line wrapped again keeps the cursor where it was in its text, wherever that
// is: the next character printed lands on the same character as before.
TEST_F(TextFontTest, ResizeKeepsTheCursorsPlaceInALineItWraps) {
  // At 16 columns the line is "CMD: look at ", "the old stone ", "well".
  const char* text = "CMD: look at the old stone well";
  struct Case {
    int column;        // the cursor's column on the line of 40
    int line, at;      // its line and column once wrapped
    const char* then;  // that line with a # printed at the cursor
  } cases[] = {
      {31, 3, 4, "well#"},            // after the text
      {33, 3, 6, "well  #"},          // after blanks typed after it
      {5, 1, 5, "CMD: #ook at"},      // in the first piece
      {13, 2, 0, "#he old stone"},    // where the second piece begins
      {20, 2, 7, "the old#stone"},    // inside the second
      {26, 2, 13, "the old stone#"},  // on the blank the second ends with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    TextDisplay w;
    consoletest::OpenConsole(w, 40, 3, 10);
    w.Print("a line before", 1);
    w.Print(text, 0);
    ASSERT_EQ(w.SetCursorColumn(c.column), 1);
    ASSERT_EQ(w.Resize(16, 0), 1);
    int16_t line = 0, column = 0;
    w.GetCursor(&line, &column);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(column, c.at);
    EXPECT_EQ(w.GetCursorRow(), std::min(c.line, 2));
    w.PrintClipped("#");
    EXPECT_EQ(Trimmed(w, c.line), c.then);
    EXPECT_EQ(Trimmed(w, 0), "a line before");
  }
}

TEST_F(TextFontTest, ResizeMovesTheCursorRowWithTheRows) {
  TextDisplay r;
  consoletest::OpenConsole(r, 20, 5, 50);
  for (int i = 0; i < 8; ++i) r.Print("line", 1);  // 9 lines used, cursor on the bottom row
  ASSERT_EQ(r.GetCursorRow(), 4);
  ASSERT_EQ(r.Resize(0, 20), 1);
  EXPECT_EQ(r.GetCursorRow(), 8);
  ASSERT_EQ(r.Resize(0, 3), 1);
  EXPECT_EQ(r.GetCursorRow(), 2);
  ASSERT_EQ(r.Resize(0, 60), 1);  // more rows than ring lines: the ring grows
  EXPECT_EQ(r.GetRingLines(), 60);
  EXPECT_EQ(Trimmed(r, 7), "line");
}

TEST_F(TextFontTest, ResizeRefusesARingOverTheLimit) {
  TextDisplay r;
  consoletest::OpenConsole(r, 100, 5, 300);
  ASSERT_EQ(r.Resize(110, 0), 0);  // 33000 characters
  EXPECT_EQ(r.GetColumns(), 100);
  EXPECT_EQ(Trimmed(r, 0),
            "ERROR (TextDisplay::Resize): Buffer too large: 300 lines x 110 columns");
}

}  // namespace
