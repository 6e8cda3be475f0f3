/*
 * Opens the main window and passes its messages to the map preview: paint redraws it, the game
 * timer ticks it, the arrow keys scroll it one step. A handler result of 1 means the message was
 * used, 0 that it was not.
 */
#include "shell/GameUI.h"

#include "framework/System.h"
#include "platform/KeyCodes.h"

namespace {
constexpr int kWindowWidth = 800, kWindowHeight = 650;
}  // namespace

// Unregisters the object so that no later message reaches it once destroyed.
CGameUI::~CGameUI() { SetMessageHandler(nullptr); }

int CGameUI::Start(const char* commandLine) {
  commandLine_ = commandLine ? commandLine : "";
  // Registered before the window is created, so that messages sent during creation already arrive
  // here.
  SetMessageHandler(this);
  if (!CreateMainWindow(0, 0, kWindowWidth, kWindowHeight)) {
    ShowMessageBox("ERROR: Could not create main window");
    return 0;
  }
  // The result is not needed: without a map the preview draws nothing and the window still opens.
  preview_.Init();
  SetGameTimer(kPreviewTimerMs);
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
      preview_.Redraw();
      return 1;
    case plat::kMsgTimer:
      if (wParam != plat::kTimerGame) return 0;
      preview_.Tick();
      return 1;
    case plat::kMsgKeyDown:
      return OnKey(int(wParam));
    default:
      return 0;
  }
}

int CGameUI::OnKey(int key) {
  switch (key) {
    case vk::Escape:
      QuitApp();
      return 1;
    case vk::Left:
      preview_.Scroll(-1, 0);
      return 1;
    case vk::Right:
      preview_.Scroll(1, 0);
      return 1;
    case vk::Up:
      preview_.Scroll(0, -1);
      return 1;
    case vk::Down:
      preview_.Scroll(0, 1);
      return 1;
  }
  return 0;
}
