/*
 * Wraps the print, prompt and key calls that the tools' menu loops share.
 */
#include "shell/tools/ToolSupport.h"

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Window.h"

AutoPauseOff::AutoPauseOff() : wasOn_(GetTextAutoPause()) { SetTextAutoPause(0); }

AutoPauseOff::~AutoPauseOff() {
  if (wasOn_) SetTextAutoPause(1);
}

void ReadToolSetting(std::string* setting) {
  char* typed = nullptr;
  setting->clear();
  if (GetStringDefault(&typed, "") && typed) setting->assign(typed, 0, kToolSettingLimit);
}

int GetToolKey() {
  // Asked after the wait, since the engine may begin to quit during it.
  const int key = GetKey();
  return IsQuitting() ? 0 : key;
}
