// A started application object, headless, in a scenario folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/app/GameUI.h"

// Passes every message on to the application object; at each key it notes what the current
// display showed before the key arrived.
struct Snapshots : CMessageHandler {
  CGameUI* ui = nullptr;
  std::vector<std::vector<std::string>> seen;
  int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override;
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;
  // Writes DATA1/main.cfg (none for null) and runs the start-up; its result.
  int Start(const char* mainConfig);
  // The demo's DATA1 into the test's folder, with more main.cfg lines after its own and without
  // its text pauses.
  void CopyDemo(const std::string& moreConfig = "");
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
