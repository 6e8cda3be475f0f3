/*
 * Runs the game's UI on the headless platform from a temporary folder, for tests to drive by key
 * script or by single key messages. CopyDemo or a config text fills the folder first, then Start
 * builds the UI that Key needs.
 */
#include "ShellFixture.h"

#include <filesystem>
#include <fstream>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

ShellTest::ShellTest() : cd(dir.path()) { plat::headless::Reset(); }

ShellTest::~ShellTest() {
  // The UI goes first, while the headless state it ran on still stands.
  ui.reset();
  plat::headless::Reset();
}

int ShellTest::Start(const char* mainConfig) {
  // Null keeps the main.cfg already in the folder, such as CopyDemo's.
  if (mainConfig) dir.Write("DATA1/main.cfg", mainConfig);
  ui = std::make_unique<CGameUI>();
  return ui->Start();
}

void ShellTest::Keys(const std::string& script) {
  ASSERT_TRUE(plat::headless::SetKeyScript(script));
}

std::vector<std::string> ShellTest::Shown(const TextDisplay& d) {
  std::vector<std::string> lines = testsupport::RetainedLines(d);
  size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  return std::vector<std::string>(lines.begin() + long(first), lines.end());
}

int ShellTest::Key(uintptr_t key) {
  MessageResult result = 0;
  return ui->HandleMessage(GetMainWindow(), plat::kMsgKeyDown, key, 0, &result);
}

void ShellTest::CopyDemo(const std::string& moreConfig) {
  std::filesystem::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir.File("DATA1"),
                        std::filesystem::copy_options::recursive);
  std::ofstream(dir.File("DATA1/main.cfg"), std::ios::app) << moreConfig;
  // The demo's pauses a page at a time would wait for keys no test gives; the end-to-end tests
  // play them.
  const std::string rules = testsupport::ReadFile(dir.File("DATA1/scenario1.dat"));
  const std::string pause = "\nTEXTPAUSE: 1\n";
  const size_t at = rules.find(pause);
  // A failure here returns from CopyDemo alone, with scenario1.dat unchanged.
  ASSERT_NE(at, std::string::npos);
  // Keeps the newline before the setting: in "A: 1\nTEXTPAUSE: 1\nB: 2\n", at is 4, so characters
  // 0 to 4 stay and copying resumes at 18, with "B: 2".
  dir.Write("DATA1/scenario1.dat", rules.substr(0, at + 1) + rules.substr(at + pause.size()));
}

int Snapshots::HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                             MessageResult* result) {
  // Taken before the key is handled, so each entry is the screen that the key answers.
  if (message == plat::kMsgKeyDown && GetTextDisplay())
    seen.push_back(testsupport::RetainedLines(*GetTextDisplay()));
  return ui->HandleMessage(w, message, wParam, lParam, result);
}
