// A started application object, headless, in a scenario folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/GameUI.h"

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;
  // Writes DATA1/main.cfg (none for null) and runs the start-up; its result.
  int Start(const char* mainConfig);
  void Keys(const std::string& script);
  // The retained lines of a display without the empty rows before the first line shown.
  static std::vector<std::string> Shown(const TextDisplay& d);
  static std::vector<std::string> FullLines(const CGameUI& ui) { return Shown(*ui.fullText); }
  static std::vector<std::string> MainLines(const CGameUI& ui) { return Shown(*ui.mainText); }
  // A key-down message given to the application's handler; whether it was handled.
  int Key(uintptr_t key);

  testsupport::TempDir dir;
  testsupport::ChangeDir cd;
  std::unique_ptr<CGameUI> ui;
};
