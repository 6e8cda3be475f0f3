/*
 * Checks the debug print functions by capturing their output with the switch off, on and off
 * again. The switch outlives a single test: the last test's toggle turns printing on only because
 * the switch was off before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "PrintCapture.h"
#include "framework/Debug.h"

namespace {

void PrintEveryKind() {
  DBGMessage("message %d", 1);
  DBGPrintLine("line %s", "two");
  DBGPrintNoNewLine("no%s", "new");
  DBGPrintNoNewLine("line");
  DBGPrintNewLine();
}

TEST(DebugTest, SilentWhileTheSwitchIsOff) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(DBGMessage("x"), 1);
  EXPECT_EQ(DBGPrintLine("x"), 1);
  EXPECT_EQ(DBGPrintNoNewLine("x"), 1);
  EXPECT_EQ(DBGPrintNewLine(), 1);
  EXPECT_EQ(cap.Text(), "");
}

TEST(DebugTest, ToggleFlipsTheSwitch) {
  EXPECT_EQ(ToggleDBG(), 1);
  {
    testsupport::PrintCapture cap;
    PrintEveryKind();
    // The two calls without a newline and the bare newline join into the one line "nonewline".
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"DBG: message 1", "line two", "nonewline"}));
  }
  EXPECT_EQ(ToggleDBG(), 0);
  testsupport::PrintCapture cap;
  PrintEveryKind();
  EXPECT_EQ(cap.Text(), "");
}

TEST(DebugTest, LongMessageIsCutLikeEveryPrintedLine) {
  ToggleDBG();
  testsupport::PrintCapture cap;
  DBGMessage("%s", std::string(700, 'x').c_str());
  DBGPrintLine("%s", std::string(700, 'y').c_str());
  // Both lines end up 515 characters long: the 5 of "DBG: " leave 510 for the message.
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"DBG: " + std::string(510, 'x'), std::string(515, 'y')}));
}

}  // namespace
