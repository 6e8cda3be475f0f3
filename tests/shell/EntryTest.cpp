/*
 * Checks that ExeMain returns 0 when the main window cannot be created, and that the failure shows
 * both on stderr and in the last error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/System.h"
#include "platform/Headless.h"
#include "shell/Entry.h"

namespace {

TEST(EntryTest, FailingStartEndsTheApplicationAndReturnsZero) {
  plat::headless::Reset();
  plat::headless::FailWindowCreation(true);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ExeMain(nullptr, nullptr, ""), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MESSAGE, Orvel Framework (v2.0): ERROR: Could not create main window"),
            std::string::npos)
      << err;
  EXPECT_STREQ(GetLastErrorText(), "ERROR (CreateWindow): Could not create window");
}

}  // namespace
