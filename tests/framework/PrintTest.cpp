/*
 * Checks the print functions and the switching of the current display and input handler. The
 * InputTest fixture supplies a display d and a handler h that are already current, so printed text
 * can be read back from the rows of d. Display and handler are tied together: changing one also
 * changes the other's side. The last test uses no fixture and clears the display to see each call
 * fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConsoleSupport.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextInputHandler.h"

namespace {

using consoletest::ConsoleTest;
using consoletest::InputTest;
using consoletest::Trimmed;

using PrintTest = InputTest;

TEST_F(PrintTest, PrintFamilyWritesOnTheCurrentDisplay) {
  EXPECT_EQ(GetTextDisplay(), &d);
  EXPECT_EQ(GetTextInputHandler(), &h);
  EXPECT_EQ(PrintLine("ERROR (%s): %d", "Thing", 3), 1);
  EXPECT_EQ(PrintLine(nullptr), 1);
  // Prints nothing and ends no line, so "50%!" still begins row 2.
  EXPECT_EQ(PrintNoNewLine(nullptr), 1);
  PrintNoNewLine("%d%%", 50);
  PrintChar('!');
  PrintNewLine();
  // Taken as it stands, with no formatting, so the % signs are harmless.
  PrintStringLine("100% plain %s");
  // The second part has no line end, which is why PrintNewLine follows.
  PrintMultiLine("a\nb");
  PrintNewLine();
  // The 90 characters are cut at the 80 columns of the row instead of wrapping, so the cursor ends
  // on row 7.
  PrintLineClipped("%s", std::string(90, 'c').c_str());
  EXPECT_EQ(Trimmed(d, 0), "ERROR (Thing): 3");
  EXPECT_EQ(Trimmed(d, 1), "");
  EXPECT_EQ(Trimmed(d, 2), "50%!");
  EXPECT_EQ(Trimmed(d, 3), "100% plain %s");
  EXPECT_EQ(Trimmed(d, 4), "a");
  EXPECT_EQ(Trimmed(d, 5), "b");
  EXPECT_EQ(Trimmed(d, 6), std::string(80, 'c'));
  EXPECT_EQ(d.GetCursorLine(), 7);
}

TEST_F(PrintTest, FormattedTextIsCutAt515Characters) {
  PrintLine("%s", std::string(600, 'x').c_str());
  size_t total = 0;
  for (int i = 0; i < d.GetLinesUsed(); ++i) total += Trimmed(d, i).size();
  EXPECT_EQ(total, 515u);
  EXPECT_EQ(d.GetCursorLine(), 7);  // six full rows and 35 characters, then the line end
}

TEST_F(PrintTest, ClippedLineEndsAreNotCountedForAutoPause) {
  // A pause after one line with no callback would print an error line if the clipped line's end
  // were counted.
  d.SetPauseCallback(nullptr, 1);
  SetTextAutoPause(1);
  EXPECT_EQ(GetTextAutoPause(), 1);
  PrintLineClipped("menu");
  EXPECT_EQ(d.GetLinesUsed(), 2);  // no pause error line
  SetTextAutoPause(0);
  EXPECT_EQ(GetTextAutoPause(), 0);
}

TEST_F(PrintTest, SwitchingDisplaysMovesTheCaretAndTheInput) {
  TextDisplay other;
  // The second console sits 420 pixels down in the same window, so both can be sampled in one
  // frame.
  consoletest::OpenConsole(other, 20, 2, 5, 0, 420);
  d.SetCaretEnabled(1);
  other.SetCaretEnabled(1);
  d.SetColors({255, 255, 255}, {0, 0, 90});
  d.CreateCaret();
  // A null display is refused and d stays current.
  EXPECT_EQ(SwitchTextDisplay(nullptr), 0);
  EXPECT_EQ(SwitchTextDisplay(&d), 1);
  EXPECT_EQ(Frame().At(1, 1), 0xFFFFFFu);  // the same display keeps its caret
  ASSERT_EQ(SwitchTextDisplay(&other), 1);
  EXPECT_EQ(GetTextDisplay(), &other);
  EXPECT_EQ(h.GetDisplay(), &other);
  EXPECT_EQ(Frame().At(1, 1), 0x00005Au);    // old area blanked, no caret
  EXPECT_EQ(Frame().At(1, 421), 0xFFFFFFu);  // the new caret
  PrintLine("there");
  EXPECT_EQ(Trimmed(other, 0), "there");
}

TEST_F(PrintTest, HandlerMakesItsDisplayCurrent) {
  TextDisplay other;
  consoletest::OpenConsole(other, 20, 2, 5);
  TextInputHandler second(&other);
  // Making a handler current also makes its display current.
  SetTextInputHandler(&second);
  EXPECT_EQ(GetTextDisplay(), &other);
  // The other way round, the current handler, here second, is moved to the new display.
  SetTextDisplay(&d);
  EXPECT_EQ(second.GetDisplay(), &d);
  // Puts the fixture's handler back before second and other are destroyed at the end of the scope.
  SetTextInputHandler(&h);
}

TEST(PrintWithoutDisplayTest, FailsQuietly) {
  SetTextDisplay(nullptr);
  EXPECT_EQ(PrintLine("x %d", 1), 0);
  EXPECT_EQ(PrintNoNewLine("x"), 0);
  EXPECT_EQ(PrintLineClipped("x"), 0);
  EXPECT_EQ(PrintStringLine("x"), 0);
  EXPECT_EQ(PrintMultiLine("x"), 0);
  EXPECT_EQ(PrintChar('x'), 0);
  EXPECT_EQ(PrintNewLine(), 0);
  EXPECT_EQ(SetTextAutoPause(1), 0);
  EXPECT_EQ(GetTextAutoPause(), 0);
  EXPECT_EQ(GetKey(), 0);
  // With no display the result is an empty string, not null.
  EXPECT_STREQ(GetString(10), "");
}

}  // namespace
