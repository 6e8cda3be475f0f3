/*
 * Tests a text console that stores its output in a ring of lines and paints part of it into a
 * window. Printing writes to the ring at the cursor, wraps, moves on and draws; most tests
 * therefore compare both the stored line and the pixels of its row. The fixture's display d has 80
 * columns, 25 rows and 100 ring lines, while tests of ring reuse and scroll-back open smaller
 * ones. Margin, colour swap, auto-pause and scroll offset persist between calls, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"

namespace {

using consoletest::ConsoleTest;
using consoletest::Trimmed;

// A text of n letters with blanks at the given positions.
std::string Letters(int n, std::vector<int> blanks = {}) {
  // A letter depends only on its position, so Letters(100).substr(71) is exactly what must follow
  // a break at the blank in column 70. Positions in blanks must be below n.
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
  for (int b : blanks) s[size_t(b)] = ' ';
  return s;
}

using TextDisplayTest = ConsoleTest;

TEST_F(TextDisplayTest, WordWrapBreaksAfterTheLastBlankNearTheRowEnd) {
  // One print into a cleared display, with the expected ring lines and cursor. The search for a
  // blank covers columns 56 to 79; the blank used for the break does not move to the next row.
  // With a blank at 70, positions 71 to 99 move on, which leaves the cursor in column 29. Without
  // a usable blank the row is filled to 80 and 20 letters remain. A full row moves the cursor on
  // by itself, so a requested line end then adds an empty line.
  struct Case {
    const char* name;
    std::string text;
    int endLine;
    bool hard;
    std::vector<std::string> lines;  // ring lines 0.. as stored, blanks trimmed
    int cursorLine, cursorColumn;
  } cases[] = {
      {"blank at 70", Letters(100, {70}), 0, false, {Letters(70), Letters(100).substr(71)}, 1, 29},
      {"no blank in the last 24",
       Letters(100, {50}),
       0,
       false,
       {Letters(80, {50}), Letters(100).substr(80)},
       1,
       20},
      {"blank at 56 is the lowest looked at",
       Letters(100, {56}),
       0,
       false,
       {Letters(56), Letters(100).substr(57)},
       1,
       43},
      {"exactly a row", Letters(80), 0, false, {Letters(80), ""}, 1, 0},
      {"exactly a row, line end", Letters(80), 1, false, {Letters(80), "", ""}, 2, 0},
      {"a second blank begins the next row",
       Letters(90, {79, 80}),
       0,
       false,
       {Letters(79), " " + Letters(90).substr(81)},
       1,
       10},
      {"hard wrap ignores blanks",
       Letters(100, {70}),
       1,
       true,
       {Letters(80, {70}), Letters(100).substr(80)},
       2,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Clear();
    if (c.hard)
      EXPECT_EQ(d.PrintHardWrap(c.text.c_str(), c.endLine), 1);
    else
      EXPECT_EQ(d.Print(c.text.c_str(), c.endLine), 1);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::string want = c.lines[i];
      // For an empty or all-blank text the search returns npos, and npos + 1 wraps to 0, so the
      // whole string is erased.
      want.erase(want.find_last_not_of(' ') + 1);
      EXPECT_EQ(Trimmed(d, int(i)), want) << "line " << i;
      EXPECT_TRUE(Shows(int(i), c.lines[i])) << "row " << i;
    }
    int16_t line = -1, column = -1;
    d.GetCursor(&line, &column);
    EXPECT_EQ(line, c.cursorLine);
    EXPECT_EQ(column, c.cursorColumn);
  }
}

TEST_F(TextDisplayTest, BreakKeepsTheBlankOnTheFirstRow) {
  d.Print(Letters(100, {70}).c_str());
  // The letters after the break must not linger in the first row: column 70 holds the blank itself
  // and column 71 is blank, not the next letter.
  EXPECT_EQ(d.GetRingLine(0).substr(0, 71), Letters(71, {70}));
  EXPECT_EQ(d.GetRingLine(0)[71], ' ');
}

TEST_F(TextDisplayTest, MultiLineEndsEachPartButTheLast) {
  EXPECT_EQ(d.PrintMultiLine("a\n\nb"), 1);
  EXPECT_EQ(Trimmed(d, 0), "a");
  EXPECT_EQ(Trimmed(d, 1), "");
  EXPECT_EQ(Trimmed(d, 2), "b");
  int16_t line = 0, column = 0;
  d.GetCursor(&line, &column);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 1);
}

TEST_F(TextDisplayTest, ControlCharactersAreStoredNotObeyed) {
  d.Print("a\tb\nc", 1);
  EXPECT_EQ(Trimmed(d, 0), "a\tb\nc");
  EXPECT_EQ(d.GetCursorLine(), 1);
}

TEST_F(TextDisplayTest, NullTextPrintsNothing) {
  EXPECT_EQ(d.Print(nullptr, 1), 1);
  EXPECT_EQ(d.PrintClipped(nullptr, 1), 1);
  EXPECT_EQ(d.PrintAligned(0.5, nullptr, 1), 1);
  EXPECT_EQ(d.GetCursorLine(), 0);
}

// The aligned column is the fraction of the free width: (80 - 10) x 0.5 = 35. A text wider than
// the row has negative free width, (80 - 90) x 0.5 = -5, and is then clipped from column 0 by
// PrintAligned or wrapped by PrintAlignedWrap.
TEST_F(TextDisplayTest, ClippedAndAlignedOutput) {
  std::string ten = Letters(10), ninety = Letters(90);
  EXPECT_EQ(d.PrintAligned(0.5, ten.c_str(), 1), 1);
  EXPECT_EQ(d.GetRingLine(0).find('a'), 35u);
  EXPECT_EQ(d.PrintAligned(0.5, ninety.c_str(), 1), 1);
  EXPECT_EQ(d.GetRingLine(1), ninety.substr(0, 80));
  EXPECT_EQ(d.GetCursorLine(), 2);
  EXPECT_TRUE(Shows(1, ninety.substr(0, 80)));
  EXPECT_EQ(d.PrintAligned(1.0, ten.c_str(), 0), 1);  // right-aligned
  EXPECT_EQ(Trimmed(d, 2), std::string(70, ' ') + ten);
  d.NewLine();
  EXPECT_EQ(d.PrintAligned(2.0, ten.c_str(), 1), 0);  // column 140 is not in the row
  EXPECT_EQ(Trimmed(d, 3), "");

  EXPECT_EQ(d.PrintAlignedWrap(0.5, ninety.c_str(), 1), 1);  // too long: wrapped
  EXPECT_EQ(d.GetRingLine(3), ninety.substr(0, 80));
  EXPECT_EQ(Trimmed(d, 4), ninety.substr(80));

  // The start column also becomes the margin and stays in force, so the following Print begins in
  // column 35 until the margin is set back.
  EXPECT_EQ(d.PrintAlignedMargin(0.5, ten.c_str(), 1), 1);
  EXPECT_EQ(d.GetMargin(), 35);
  d.Print("next", 1);
  EXPECT_EQ(Trimmed(d, 6), std::string(35, ' ') + "next");

  d.SetMargin(0);
  d.PrintClipped(ninety.c_str(), 0);
  int16_t column = 0;
  d.GetCursor(nullptr, &column);
  // Column 80 lies one past the last cell. SetCursorColumn refuses it, but clipped output may
  // leave the cursor there.
  EXPECT_EQ(column, 80);
  EXPECT_EQ(d.GetCursorLine(), 7);  // no wrap, no line end
  EXPECT_EQ(d.GetAlignedColumn(0.5, ninety.c_str()), -5);
}

TEST_F(TextDisplayTest, CursorOperationsRefuseOutOfRangeArguments) {
  d.Print("x", 1);
  // The calls run in order while the table is being built, so their side effects are complete
  // before the loop. The cursor column 3 checked at the end comes from the move whose line was
  // refused.
  struct Case {
    const char* name;
    int result;
  } cases[] = {
      {"column -1", d.SetCursorColumn(-1)},
      {"column 80", d.SetCursorColumn(80)},
      {"row 25", d.SetCursorRow(25)},
      {"line 100", d.SetCursorLine(100)},
      {"margin 80", d.SetMargin(80)},
      {"move to line -1", d.MoveCursor(-1, 3)},
      {"move to column 99", d.MoveCursor(1, 99)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, 0) << c.name;
  // The valid halves of MoveCursor still happen.
  int16_t line = 0, column = 0;
  d.GetCursor(&line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(d.GetMargin(), 0);
}

TEST_F(TextDisplayTest, CursorRowStartsALaidOutScreen) {
  EXPECT_EQ(d.SetCursorRowFraction(0.25, 5), 1);  // (25 - 5) x 0.25
  EXPECT_EQ(d.GetCursorRow(), 5);
  EXPECT_EQ(d.GetCursorLine(), 5);
  EXPECT_EQ(d.GetLinesUsed(), 6);
  d.Print("menu", 1);
  EXPECT_EQ(Trimmed(d, 5), "menu");
  EXPECT_TRUE(Shows(5, "menu"));
}

// Counts the pauses and answers with a chosen result.
int g_pauses = 0, g_pauseResult = 1;
// Result 1 lets output go on with auto-pause active, and 2 suspends it. Counter and result are
// globals that outlive a test, so a test that depends on them must set them first.
int CountingPause(TextDisplay*) {
  ++g_pauses;
  return g_pauseResult;
}

// With two lines per pause, "one" and the new line bring the first pause. The clipped and aligned
// calls before them end lines too but leave the counter untouched.
TEST_F(TextDisplayTest, OnlyWrappedOutputAndNewLinesCountForAutoPause) {
  g_pauses = 0;
  g_pauseResult = 1;
  d.SetPauseCallback(CountingPause, 2);
  d.SetAutoPause(1);
  d.PrintClipped("clipped", 1);
  d.PrintAligned(0.5, "aligned", 1);
  d.PrintAlignedMargin(0.5, "margin", 1);
  d.SetMargin(0);
  EXPECT_EQ(g_pauses, 0);
  EXPECT_TRUE(d.IsPauseFresh());
  d.Print("one", 1);
  EXPECT_FALSE(d.IsPauseFresh());
  d.NewLine();
  EXPECT_EQ(g_pauses, 1);
  EXPECT_TRUE(d.IsPauseFresh());
  d.PrintHardWrap(Letters(90).c_str(), 0);  // the automatic break counts
  d.Print("x", 0);                          // no line end: no count
  EXPECT_EQ(g_pauses, 1);
  // The earlier automatic break and these two lines make three counted lines against a limit of
  // two, yet that gives a single pause.
  d.Print(Letters(90).c_str(), 1);  // two lines
  EXPECT_EQ(g_pauses, 2);
  d.CountPauseLine();
  EXPECT_EQ(g_pauses, 2);  // counted without a check
  d.NewLine();
  EXPECT_EQ(g_pauses, 3);
}

// The second line pauses and the result 2 sets auto-pause to 2, so the remaining eight lines pass
// uncounted. ResetPauseCount turns it back to 1 with an empty counter, and four more lines then
// give two pauses.
TEST_F(TextDisplayTest, PauseResultTwoSuspendsUntilTheNextInputRequest) {
  g_pauses = 0;
  g_pauseResult = 2;
  d.SetPauseCallback(CountingPause, 2);
  d.SetAutoPause(1);
  for (int i = 0; i < 10; ++i) d.Print("line", 1);
  EXPECT_EQ(g_pauses, 1);
  EXPECT_EQ(d.GetAutoPause(), 2);
  d.ResetPauseCount();
  EXPECT_EQ(d.GetAutoPause(), 1);
  g_pauseResult = 1;
  for (int i = 0; i < 4; ++i) d.Print("line", 1);
  EXPECT_EQ(g_pauses, 3);
}

TEST_F(TextDisplayTest, MissingPauseCallbackIsReportedOnTheDisplay) {
  d.SetPauseCallback(nullptr, 1);
  d.SetAutoPause(1);
  d.Print("one", 1);
  EXPECT_EQ(Trimmed(d, 0), "one");
  EXPECT_EQ(Trimmed(d, 1), "ERROR (CheckAutoPause): TextDisplayPause undefined");
  d.Print("two", 1);  // the counter stayed where it was: reported again
  EXPECT_EQ(Trimmed(d, 3), "ERROR (CheckAutoPause): TextDisplayPause undefined");
  EXPECT_EQ(d.GetLinesUsed(), 5);
}

TEST_F(TextDisplayTest, ClearResetsEverything) {
  // SetColorSwap below needs the attribute buffer. The steps up to Clear move the state away from
  // its defaults; 120 lines also overrun the ring of 100, so the wrapped flag has something to
  // reset.
  d.AllocAttributes();
  d.SetPauseCallback(CountingPause, 5);
  d.SetAutoPause(1);
  for (int i = 0; i < 120; ++i) d.Print("line", 1);
  d.SetMargin(4);
  d.SetColorSwap(1);
  d.SetKeepNextLine(1);
  d.ScrollBack(-3);
  d.Clear();
  int16_t line = -1, column = -1;
  d.GetCursor(&line, &column);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(d.GetCursorRow(), 0);
  EXPECT_EQ(d.GetViewLine(), 0);
  EXPECT_EQ(d.GetScrollOffset(), 0);
  EXPECT_EQ(d.GetMargin(), 0);
  EXPECT_EQ(d.GetLinesUsed(), 1);
  EXPECT_EQ(d.IsWrapped(), 0);
  EXPECT_EQ(d.GetAutoPause(), 0);
  EXPECT_EQ(d.GetLinesPerPause(), 0);
  for (int i = 0; i < d.GetRingLines(); ++i) ASSERT_EQ(Trimmed(d, i), "") << i;
  EXPECT_TRUE(Shows(0, ""));
  g_pauses = 0;
  for (int i = 0; i < 10; ++i) d.Print("line", 1);
  EXPECT_EQ(g_pauses, 0);  // auto-pause stays off
  d.SetAutoPause(1);
  // The pause function is not set again after Clear, yet it is called: Clear resets the lines per
  // pause but keeps the callback.
  d.Print("line", 1);  // lines per pause went to 0: every line pauses
  EXPECT_EQ(g_pauses, 1);
}

TEST_F(TextDisplayTest, KeepNextLineKeepsAReusedRingLine) {
  TextDisplay small;
  consoletest::OpenConsole(small, 10, 2, 3);
  for (const char* text : {"one", "two", "three"}) small.Print(text, 1);  // wrapped to line 0
  EXPECT_EQ(Trimmed(small, 0), "");
  small.SetCursorLine(1);
  small.SetKeepNextLine(1);
  small.Print("x", 1);
  EXPECT_EQ(Trimmed(small, 2), "three");
  small.SetKeepNextLine(0);
  small.SetCursorLine(1);
  small.Print("y", 1);
  EXPECT_EQ(Trimmed(small, 2), "");
}

// Five texts go through three ring lines, so "fourth", "fifth" and the blank cursor line remain.
// Two rows show the last two of these, which leaves exactly one line to scroll back.
class ScrollBackTest : public ConsoleTest {
 protected:
  // A ring of 3 lines shown on 2 rows, with five lines printed.
  void SetUp() override {
    ConsoleTest::SetUp();
    consoletest::OpenConsole(s, 20, 2, 3, 0, 100);
    s.SetCaretEnabled(1);
    s.CreateCaret();
    for (const char* text : {"first", "second", "third", "fourth", "fifth"}) s.Print(text, 1);
  }
  bool SShows(int row, const std::string& text) const {
    return consoletest::RowShows(s, 0, 100, row, text);
  }
  // The caret inverts its cell; the cursor cell (column 0) is blank, so a
  // shown caret is white.
  bool CaretShown() const {
    // Valid only while the cursor is in column 0: the probe lies one pixel inside the first cell
    // of the cursor row, and 100 is the console's top edge.
    int16_t ch = 0;
    s.GetCellSize(nullptr, &ch);
    return Frame().At(1, 100 + s.GetCursorRow() * ch + 1) == 0xFFFFFFu;
  }
  TextDisplay s;
};

TEST_F(ScrollBackTest, PageUpStopsAtTheOldestRetainedLine) {
  EXPECT_TRUE(SShows(0, "fifth"));
  EXPECT_TRUE(SShows(1, ""));
  EXPECT_TRUE(CaretShown());
  // The step is cut to what is retained: 3 lines less 2 visible rows allow an offset of -1. The
  // caret is hidden as long as the view is scrolled back.
  EXPECT_EQ(s.ScrollBackPages(-1), 1);
  EXPECT_EQ(s.GetScrollOffset(), -1);
  EXPECT_TRUE(SShows(0, "fourth"));
  EXPECT_TRUE(SShows(1, "fifth"));
  EXPECT_FALSE(CaretShown());

  // A step that changes nothing does not repaint: a mark on the screen stays.
  plat::FillRect(s.GetWindow(), 0, 100, 4, 4, 0x123456);
  // The offset is already at its limit, so the request changes nothing and the mark painted above
  // must survive.
  EXPECT_EQ(s.ScrollBack(-5), 1);
  EXPECT_EQ(Frame().At(0, 100), 0x123456u);
  EXPECT_EQ(s.ScrollBack(+5), 1);  // back to the cursor
  EXPECT_EQ(s.GetScrollOffset(), 0);
  EXPECT_TRUE(SShows(0, "fifth"));
  EXPECT_TRUE(CaretShown());
}

TEST_F(ScrollBackTest, AnyOutputEndsScrollBack) {
  s.ScrollBack(-1);
  EXPECT_FALSE(CaretShown());
  // Output returns the view to the cursor before it shows, so the new text appears in row 1 below
  // "fifth".
  s.Print("sixth", 0);
  EXPECT_EQ(s.GetScrollOffset(), 0);
  EXPECT_EQ(s.GetViewLine(), s.GetCursorLine());
  EXPECT_TRUE(SShows(0, "fifth"));
  EXPECT_TRUE(SShows(1, "sixth"));
}

TEST_F(ScrollBackTest, FirstPageShowsTheOldestLines) {
  // "first" to "third" have been overwritten, so the first page begins at the oldest line still
  // held.
  EXPECT_EQ(s.ShowFirstPage(), 1);
  EXPECT_EQ(s.GetScrollOffset(), -1);
  EXPECT_TRUE(SShows(0, "fourth"));
}

TEST_F(TextDisplayTest, CursorLineMovedBackAllowsScrollingForward) {
  for (int i = 0; i < 30; ++i) d.Print(("line " + std::to_string(i)).c_str(), 1);
  EXPECT_EQ(d.SetCursorLine(10), 1);
  EXPECT_EQ(d.GetCursorRow(), 10);
  EXPECT_TRUE(Shows(0, "line 0"));
  EXPECT_EQ(d.GetScrollOffset(), 0);
  d.ScrollBack(100);  // up to the high-water mark of 31 lines
  EXPECT_EQ(d.GetScrollOffset(), 31 - 25);
}

TEST_F(TextDisplayTest, PrintedTextIsDrawnAtItsCellInItsColours) {
  TextDisplay o;
  consoletest::OpenConsole(o, 40, 5, 10, 30, 45);
  o.SetColors({255, 255, 0}, {0, 0, 160});
  o.Print("first", 1);
  o.Print("HH", 0);
  int16_t cw = 0, ch = 0;
  o.GetCellSize(&cw, &ch);
  plat::headless::Frame f = Frame();
  int y = 45 + ch;                          // the second row
  EXPECT_EQ(f.At(30, y), 0x0000A0u);        // cell corner: background
  EXPECT_EQ(f.At(29, y), 0u);               // left of the origin: untouched
  EXPECT_EQ(f.At(30 + 2 * cw, y + 2), 0u);  // after the text: nothing drawn yet
  // The shift leaves the red channel, which is 0 in the blue background, so only glyph pixels
  // count. The low threshold avoids depending on the exact letter shape.
  int lit = 0;
  for (int py = y; py < y + ch; ++py)
    for (int px = 30; px < 30 + cw; ++px) lit += (f.At(px, py) >> 16) > 0x80;  // mostly yellow
  EXPECT_GT(lit, 3);
  o.Redraw();  // now the whole row is painted
  EXPECT_TRUE(consoletest::RowShows(o, 30, 45, 1, "HH"));
}

TEST_F(TextDisplayTest, ColourSwapMarksArePairedAndCarryAcrossRows) {
  TextDisplay c;
  consoletest::OpenConsole(c, 10, 3, 3, 0, 200);
  c.SetColors({255, 0, 0}, {0, 0, 255});
  EXPECT_EQ(c.SetColorSwap(1), 0);  // no attribute buffer yet
  ASSERT_EQ(c.AllocAttributes(), 1);
  c.Print("ab", 0);
  // The call marks the cell at the cursor, column 2, as a toggle rather than setting a state: a
  // second call with 1 in the next row restores the colours.
  EXPECT_EQ(c.SetColorSwap(1), 1);
  c.Print("cdefghij", 0);  // fills the row; the swap carries on
  c.Print("kl", 0);
  c.SetColorSwap(1);
  c.Print("mn", 0);
  int16_t cw = 0, ch = 0;
  c.GetCellSize(&cw, &ch);
  auto back = [&](int row, int column) { return Frame().At(column * cw, 200 + row * ch); };
  EXPECT_EQ(back(0, 0), 0x0000FFu);
  EXPECT_EQ(back(0, 2), 0xFF0000u);  // blue on red
  EXPECT_EQ(back(1, 0), 0xFF0000u);
  EXPECT_EQ(back(1, 2), 0x0000FFu);  // swapped back
  // The area is blacked out first, so the colours read below can come only from Redraw and its
  // stored marks.
  plat::FillRect(c.GetWindow(), 0, 200, 200, 3 * ch, 0);
  c.Redraw();  // the repaint toggles at the marked cells
  EXPECT_EQ(back(0, 0), 0x0000FFu);
  EXPECT_EQ(back(0, 1), 0x0000FFu);
  EXPECT_EQ(back(0, 2), 0xFF0000u);
  EXPECT_EQ(back(0, 9), 0xFF0000u);
  EXPECT_EQ(back(1, 0), 0xFF0000u);
  EXPECT_EQ(back(1, 2), 0x0000FFu);
  EXPECT_EQ(c.GetTextColor().red, 255);  // the state after the pairs is the original
}

TEST_F(TextDisplayTest, BlankWindowPaintsTheAreaAndKeepsTheRing) {
  d.SetColors({255, 255, 255}, {0, 80, 0});
  d.Print("kept", 1);
  // The fill covers exactly 80 x 25 cells, so the pixel just right of it stays black. The ring is
  // not touched, which is why Redraw can bring the text back.
  EXPECT_EQ(d.BlankWindow(), 1);
  int16_t cw = 0, ch = 0;
  d.GetCellSize(&cw, &ch);
  plat::headless::Frame f = Frame();
  EXPECT_EQ(f.At(0, 0), 0x005000u);
  EXPECT_EQ(f.At(80 * cw - 1, 25 * ch - 1), 0x005000u);
  EXPECT_EQ(f.At(80 * cw, 0), 0u);
  EXPECT_TRUE(Shows(0, ""));
  EXPECT_EQ(Trimmed(d, 0), "kept");
  d.Redraw();
  EXPECT_TRUE(Shows(0, "kept"));
}

TEST_F(TextDisplayTest, EditingPrimitivesFollowTheTypedText) {
  d.SetMargin(2);
  // The margin leaves columns 2 to 79, so 78 letters fill the row exactly and the letter in column
  // c is number c - 2.
  d.Print(Letters(78).c_str(), 0);  // fills row 0: an automatic line end follows
  d.Print("xyz", 0);                // at the margin of line 1
  EXPECT_EQ(Trimmed(d, 1), "  xyz");
  // Going back skips the margin: from column 5 three steps reach column 2, and the fourth lands in
  // column 79 of the line above. With 0 as the second argument the cells passed are blanked.
  EXPECT_EQ(d.MoveBack(4, 0), 1);  // z, y, x, then the last column of line 0
  EXPECT_EQ(d.GetCursorLine(), 0);
  int16_t column = 0;
  d.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 79);
  EXPECT_EQ(Trimmed(d, 1), "");
  EXPECT_EQ(d.GetRingLine(0)[79], ' ');
  EXPECT_TRUE(Shows(0, "  " + Letters(77)));

  // WriteCells changes the ring only and leaves the cursor in column 79, so RedrawCells and
  // BlankCells with the same count work on the same three cells across the row end.
  EXPECT_EQ(d.WriteCells("PQR", 3), 1);  // column 79, then the margin of line 1
  EXPECT_EQ(d.GetRingLine(0)[79], 'P');
  EXPECT_EQ(Trimmed(d, 1), "  QR");
  EXPECT_TRUE(Shows(1, ""));  // nothing drawn yet
  EXPECT_EQ(d.RedrawCells(3), 1);
  EXPECT_TRUE(Shows(1, "  QR"));
  EXPECT_EQ(d.BlankCells(3), 1);
  EXPECT_EQ(Trimmed(d, 1), "");

  d.MoveBack(3, 1);  // keep: nothing blanked
  d.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 76);
  // The cell under the cursor is erased along with the two before it, so from column 76 three
  // cells go blank and the cursor ends in column 74.
  EXPECT_EQ(d.EraseBack(2), 1);  // columns 74..76
  EXPECT_EQ(d.GetRingLine(0).substr(72, 5), Letters(78).substr(70, 2) + "   ");
  d.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 74);
  EXPECT_EQ(d.EraseBack(500), 1);  // stops at the margin
  // Columns 77 and 78 lay behind the cursor during both erasures and keep their letters, numbers
  // 75 and 76.
  EXPECT_EQ(Trimmed(d, 0), std::string(77, ' ') + Letters(78).substr(75, 2));
  d.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 2);
}

TEST_F(TextDisplayTest, RingSizeIsLimited) {
  testsupport::PrintCapture cap;
  TextDisplay big;
  big.SetWindow(GetMainWindow(), 0, 0);
  // The columns and rows must be set before the ring is created; without them the size is 0 and
  // the call fails. A failed call can be repeated: 81 x 400 = 32400 characters pass after 82 lines
  // were refused.
  EXPECT_EQ(big.InitBuffer(10), 0);
  big.SetSize(400, 25);
  EXPECT_EQ(big.InitBuffer(82), 0);  // 32800 characters
  EXPECT_EQ(big.InitBuffer(81), 1);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (InitBuffer): Invalid display size 0",
                             "ERROR (InitBuffer): Buffer too large: 82 lines x 400 columns"}));
}

TEST_F(TextDisplayTest, OutputWithoutARingIsIgnored) {
  TextDisplay none;
  none.SetWindow(GetMainWindow(), 0, 0);
  none.SetSize(10, 2);
  // InitBuffer was not called, so there is nowhere to store text. The output calls still return 1,
  // and reading a ring line gives an empty string.
  EXPECT_EQ(none.Print("lost", 1), 1);
  EXPECT_EQ(none.NewLine(), 1);
  EXPECT_EQ(none.Redraw(), 1);
  EXPECT_EQ(none.GetRingLine(0), "");
}

}  // namespace
