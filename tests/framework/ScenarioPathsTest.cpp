/*
 * Compares the relative paths built for scenario data and save folders with fixed texts. The table
 * calls the path helpers while it is being built and keeps their results as std::string, so the
 * loop afterwards compares finished text.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ScenarioPaths.h"

namespace {

TEST(ScenarioPathsTest, SaveFilesLieInTheCurrentSaveFolder) {
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {GetScenarioDir(3), "DATA3"},
      {GetSaveRootDir(), "save"},
      {GetSaveDirPrefix(), "save\\Default"},
      {MakeSaveDirPath(2), "save\\Default2"},
      {GetSaveMapPath(1, 12), "save\\Default1\\12.map"},
      {MakeSaveDirMapPath(1, 7), "save\\Default1\\map7.dat"},
      {MakeSaveDirQMStackPath(12, 65535), "save\\Default12\\qmstack65535.dat"},
      {MakeSaveDirTrigSavePath(1, 3), "save\\Default1\\trigsave3.dat"},
      {GetPCFileName(), "pc.dat"},
      {MakePCFileName(), "pc.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

}  // namespace
