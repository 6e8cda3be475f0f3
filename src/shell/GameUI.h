// The application object of the running engine.
#pragma once

#include <string>

#include "framework/Window.h"
#include "shell/MapPreview.h"

// The application object: owns what lives at window level and receives
// every message of the main window.
class CGameUI : public CMessageHandler {
 public:
  CGameUI() = default;
  ~CGameUI() override;
  int Start(const char* commandLine);
  int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override;

 private:
  int OnKey(int key);

  std::string commandLine_;
  CMapPreview preview_;
};
