#include "ShellFixture.h"

#include "PrintCapture.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"

ShellTest::ShellTest() : cd(dir.path()) { plat::headless::Reset(); }

ShellTest::~ShellTest() {
  ui.reset();
  plat::headless::Reset();
}

int ShellTest::Start(const char* mainConfig) {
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
