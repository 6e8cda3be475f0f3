// A line that scrolls the console moves the window's pixels and draws only the
// cells that changed; the picture must be the one a repaint of every row
// draws, whatever the console's place, its colours and what else happened to
// the ring or the window meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

constexpr int kWindowWidth = 640, kWindowHeight = 480;

// Reads the whole window, so pixels spoiled outside the console's cells count as well.
plat::headless::Frame Shot(const TextDisplay& d) {
  return plat::headless::ReadFrame(d.GetWindow());
}

// Prints one line; when it scrolled the view, compares the picture with a
// repaint of every row from the colours the line started with, which must
// also leave the colours where the scroll left them.
class Printer {
 public:
  // Keeps only the pointer; the display must outlive the printer.
  explicit Printer(TextDisplay* d) : d_(d) {}
  void Line(const std::string& text) {
    const TextColor text0 = d_->GetTextColor(), back0 = d_->GetBackgroundColor();
    // Worked out before printing, because Print moves the cursor. Only a line begun on the bottom
    // row with the view not scrolled back is compared.
    const bool scrolls = d_->GetCursorRow() == d_->GetRows() - 1 && d_->GetScrollOffset() == 0;
    ASSERT_EQ(d_->Print(text.c_str(), 1), 1);
    if (!scrolls) return;
    const plat::headless::Frame scrolled = Shot(*d_);
    const TextColor text1 = d_->GetTextColor(), back1 = d_->GetBackgroundColor();
    // Drawing can change the colours, as colour swaps do, so the repaint has to start from those
    // the line started with.
    d_->SetColors(text0, back0);
    ASSERT_EQ(d_->Redraw(), 1);
    ASSERT_EQ(Shot(*d_).pixels, scrolled.pixels) << "after \"" << text << "\"";
    EXPECT_EQ(d_->GetTextColor().red, text1.red);
    EXPECT_EQ(d_->GetBackgroundColor().blue, back1.blue);
    ++compared;
  }
  // Lets the test see that a script really reached the comparison.
  int compared = 0;

 private:
  TextDisplay* d_;
};

// Short lines, each different, some sharing the cells of earlier ones.
std::string Numbered(int i) {
  // The number, the word and the ending repeat at different intervals, so neighbouring rows differ
  // in some cells and share others. For 8 the line is "1 a merchant and more".
  static const char* const kWords[] = {"north", "the old forest", "a merchant", "", "gold", "x"};
  return std::to_string(i % 7) + " " + kWords[i % 6] + (i % 4 ? "" : " and more");
}

struct Layout {
  const char* what;
  // left and top are window pixels and may lie outside the window.
  int columns, rows, ringLines, left, top;
};

struct Script {
  const char* what;
  std::function<void(TextDisplay&, Printer&, const Layout&)> run;
};

TEST(TextScrollTest, ScrollingShowsWhatARepaintShows) {
  plat::headless::Reset();
  int16_t cw = 0, ch = 0;
  {
    // The cell size is needed before the layouts can be worked out, and it takes an open console
    // to measure it. The block ends the probe's life before the window is reset.
    ASSERT_EQ(CreateMainWindow(0, 0, kWindowWidth, kWindowHeight), 1);
    TextDisplay probe;
    consoletest::OpenConsole(probe, 10, 2, 4);
    probe.GetCellSize(&cw, &ch);
    ASSERT_GT(cw, 0);
  }
  // The last three layouts cut the console at a window edge, where a scroll has no pixels to move
  // from. A top of -ch - 4, for example, hides the first row and four pixels of the second.
  const Layout layouts[] = {
      {"full size", 80, 25, 100, 0, 0},
      {"small at an odd place", 12, 4, 9, 3, 5},
      {"ring as long as the rows", 15, 5, 5, 40, 100},
      {"lower rows below the window", 20, 6, 30, 7, kWindowHeight - 4 * ch - 7},
      {"upper rows above the window", 20, 6, 30, 5, -ch - 4},
      {"right part beyond the window", 30, 5, 12, kWindowWidth - 12 * cw - 3, 40},
  };
  const Script scripts[] = {
      {"lines that differ",
       [](TextDisplay&, Printer& p, const Layout&) {
         for (int i = 0; i < 40; ++i) p.Line(Numbered(i));
       }},
      {"the same line",
       [](TextDisplay&, Printer& p, const Layout&) {
         for (int i = 0; i < 30; ++i) p.Line("again and again");
       }},
      {"colours that change",
       [](TextDisplay& d, Printer& p, const Layout&) {
         for (int i = 0; i < 30; ++i) {
           // The casts wrap round: 20 * 15 is 300, which becomes 44, so the background goes on
           // changing.
           if (i % 3 == 0) d.SetColors({uint8_t(80 * (i % 4)), 255, 0}, {0, 0, uint8_t(20 * i)});
           p.Line(Numbered(i));
         }
       }},
      {"ring cells changed without drawing",
       [](TextDisplay& d, Printer& p, const Layout&) {
         for (int i = 0; i < 30; ++i) {
           p.Line(Numbered(i));
           // These calls change the stored cells but not the window, so the picture is out of date
           // when the next line scrolls.
           if (i % 4 == 1) d.WriteCells("#%", 2);
           if (i % 5 == 2) {
             d.SetCursorColumn(0);
             d.BlankCells(3);
           }
         }
       }},
      {"the window drawn over",
       [](TextDisplay& d, Printer& p, const Layout& at) {
         for (int i = 0; i < 30; ++i) {
           p.Line(Numbered(i));
           if (i % 4 == 3)
             d.DrawText("~~", at.left + 3, at.top + 2 + i % 3 * 5, 2);  // off the cells
           // The spot moves with i, so the foreign pixels cover different rows each time.
           if (i % 3 == 0) plat::FillRect(d.GetWindow(), 20 + i, 30 + 3 * i, 50, 20, 0x00FF00);
           if (i % 7 == 0)
             plat::FillRect(d.GetWindow(), 0, 0, kWindowWidth, kWindowHeight, 0x102030);
         }
       }},
      {"colour swaps",
       [](TextDisplay& d, Printer& p, const Layout&) {
         ASSERT_EQ(d.AllocAttributes(), 1);
         d.SetColors({255, 255, 0}, {0, 0, 160});
         for (int i = 0; i < 30; ++i) {
           // Printed without a line end, so that the swaps fall in the middle of a line. With at
           // most eight more characters the line stays within the narrowest layout's 12 columns.
           d.Print("ab", 0);
           if (i % 3 != 2) d.SetColorSwap(1);
           if (i % 5 == 0) d.SetColorSwap(2);
           p.Line(Numbered(i).substr(0, 8));
         }
       }},
      {"scrolled back and moved about",
       [](TextDisplay& d, Printer& p, const Layout&) {
         // Lines printed while the view is scrolled back or the cursor is above the bottom row are
         // not compared, so this script prints more of them.
         for (int i = 0; i < 60; ++i) {
           if (i == 12) d.ScrollBack(-3);
           if (i == 18) d.SetCursorRow(1);
           if (i == 24) d.SetCursorLine(2);
           if (i % 6 == 5) d.SetKeepNextLine(1);
           p.Line(Numbered(i));
         }
       }},
  };
  for (const Layout& layout : layouts)
    for (const Script& script : scripts) {
      SCOPED_TRACE(std::string(layout.what) + ", " + script.what);
      // Each pair of layout and script starts from a new window, so that no pixels are left from
      // the one before.
      plat::headless::Reset();
      ASSERT_EQ(CreateMainWindow(0, 0, kWindowWidth, kWindowHeight), 1);
      ValidateMainWindow();
      TextDisplay d;
      consoletest::OpenConsole(d, layout.columns, layout.rows, layout.ringLines, layout.left,
                               layout.top);
      // The caret is part of the picture too, so a scroll must not leave a moved copy of it
      // behind.
      d.SetCaretEnabled(1);
      d.CreateCaret();
      Printer printer(&d);
      script.run(d, printer, layout);
      // Without this a script that never scrolled would pass. With 25 rows, 30 lines scroll from
      // the 25th on, which gives exactly 6 comparisons.
      EXPECT_GT(printer.compared, 5);
    }
}

TEST(TextScrollTest, AScrollDrawsOnlyTheRowsThatChanged) {
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, kWindowWidth, kWindowHeight), 1);
  TextDisplay d;
  consoletest::OpenConsole(d, 80, 25, 100);
  // 30 lines in 25 rows leave the same text in rows 0 to 23 and the cursor on the blank row 24.
  for (int i = 0; i < 30; ++i) d.Print("the same line", 1);
  uint64_t before = plat::LastChange();
  d.Print("the same line", 1);
  EXPECT_EQ(plat::LastChange(), before);  // every row shows what it showed
  d.Print("another line", 1);
  EXPECT_LE(plat::LastChange() - before, 3u);  // a repaint draws 25 rows
  // The new line was printed on row 24 and moved up by its own line end.
  EXPECT_TRUE(consoletest::RowShows(d, 0, 0, 23, "another line"));
  EXPECT_TRUE(consoletest::RowShows(d, 0, 0, 22, "the same line"));
}

}  // namespace
