// A game in a scenario folder of its own, into whose DATA1 the tests copy the built test
// plug-ins, since a plug-in loads only from there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "world/Game.h"

namespace plugintest {

using Lines = std::vector<std::string>;

// The shell's plug-in service, registered while it lives; the API context withdrawn at its end.
struct ShellPlugIns {
  ShellPlugIns();
  ~ShellPlugIns();
};

class PlugInTest : public ::testing::Test {
 protected:
  PlugInTest();

  // The built library, copied into DATA1 under the name.
  void Install(const char* built, const std::string& name) const;
  // Whether the library of that path is in the process.
  static bool IsOpen(const std::string& path);

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  ShellPlugIns service;  // outlives the game, which releases its manager through it
  CGame game;
};

}  // namespace plugintest
