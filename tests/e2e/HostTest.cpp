// The host program, run headless with a key script, as a player's machine runs it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shell/TestPicture.h"

namespace {

using testsupport::TempDir;

TEST(HostTest, EscEndsTheRunAndTheShotShowsTheTestPicture) {
  TempDir dir;
  dir.Write("keys.txt", "# leave at once\nkey ESC\n");
  int status = testsupport::RunHost(dir.path(), {{"ORVEL_VIDEO", "headless"},
                                                 {"ORVEL_KEYS", dir.File("keys.txt")},
                                                 {"ORVEL_SHOT", dir.File("out.png")}});
  EXPECT_EQ(status, 0);
  plat::headless::Frame f;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("out.png"), &f));
  EXPECT_EQ(f.width, 800);
  EXPECT_EQ(f.height, 650);
  for (int y = 0; y < kTestPictureHeight; ++y)
    for (int x = 0; x < kTestPictureWidth; ++x)
      ASSERT_EQ(f.At(x * kTestPictureScale + 3, y * kTestPictureScale + 5), TestPictureColor(x, y))
          << x << "," << y;
  EXPECT_EQ(f.At(kTestPictureWidth * kTestPictureScale + 1, 2), 0u);  // black background
}

TEST(HostTest, ScriptShotsAndTheEndOfTheScriptCloseTheWindow) {
  TempDir dir;
  dir.Write("keys.txt", "wait 5000\nshot " + dir.File("mid.png") + "\n");
  int status = testsupport::RunHost(dir.path(), {{"ORVEL_VIDEO", "headless"},
                                                 {"ORVEL_KEYS", dir.File("keys.txt")}});
  EXPECT_EQ(status, 0);
  plat::headless::Frame f;
  ASSERT_TRUE(testsupport::ReadPng(dir.File("mid.png"), &f));
  EXPECT_EQ(f.At(kTestPictureScale + 1, kTestPictureScale + 1), TestPictureColor(1, 1));
}

}  // namespace
