/*
 * Checks that PrintCapture splits output at line ends: "a" and "b" join into one line, and a null
 * format gives an empty one.
 */
#include "PrintCapture.h"

#include <gtest/gtest.h>

#include "framework/Print.h"

namespace {

TEST(PrintCaptureTest, SeesPrintedLines) {
  testsupport::PrintCapture cap;
  PrintLine("ERROR (%s): %d", "Thing", 3);
  PrintNoNewLine("a");
  PrintNoNewLine("b");
  EXPECT_TRUE(cap.HasLine("ERROR (Thing): 3"));
  PrintNewLine();
  PrintLine(nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"ERROR (Thing): 3", "ab", ""}));
}

}  // namespace
