#include "shell/Application.h"

#include <new>

#include "framework/System.h"
#include "platform/Keys.h"
#include "shell/TestPicture.h"

namespace {
CGameUI* g_application = nullptr;
constexpr int kWindowWidth = 800, kWindowHeight = 650;
}  // namespace

CGameUI::~CGameUI() { SetMessageHandler(nullptr); }

int CGameUI::Start(const char* commandLine) {
  commandLine_ = commandLine ? commandLine : "";
  SetMessageHandler(this);
  if (!CreateMainWindow(0, 0, kWindowWidth, kWindowHeight)) {
    ShowMessageBox("ERROR: Could not create main window");
    return 0;
  }
  return 1;
}

int CGameUI::HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                           MessageResult*) {
  switch (message) {
    case plat::kMsgDestroy:
      QuitApp();
      return 1;
    case plat::kMsgPaint:
      ValidateMainWindow();
      ShowTestPicture();
      return 1;
    case plat::kMsgKeyDown:
      if (wParam == uintptr_t(vk::Escape)) QuitApp();
      return 0;
    default:
      return 0;
  }
}

int StartApplication(const char* commandLine) {
  g_application = new (std::nothrow) CGameUI;
  if (!g_application) {
    ShowMessageBox("ERROR: Could not instantiate CGameUI object");
    return 0;
  }
  return g_application->Start(commandLine);
}

void EndApplication() {
  delete g_application;
  g_application = nullptr;
}
