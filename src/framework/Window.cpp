/*
 * Creates the main window, pumps its messages and passes timers, sleeps and drawing on to the
 * platform layer. Window messages go to MainWindowProc, which offers them to the installed handler
 * first and to the platform default if it declines. The timer, sleep and drawing functions use the
 * stored main window handle, so CreateMainWindow comes before them.
 */
#include "framework/Window.h"

#include "framework/System.h"
#include "framework/WindowState.h"

namespace {

void* g_instance = nullptr;
WindowHandle g_mainWindow = 0;
// Not owned: the handler must stay alive until it is replaced or the state is reset.
CMessageHandler* g_handler = nullptr;
uint8_t g_quitting = 0;
// A count rather than a flag, because a message dispatched during ASleep can start another ASleep.
uint8_t g_sleepDepth = 0;

}  // namespace

void SetInstanceHandle(void* instance) { g_instance = instance; }

void SetMessageHandler(CMessageHandler* handler) { g_handler = handler; }

MessageResult MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
  if (g_handler) {
    // Zero is the answer when the handler takes the message without setting a result.
    MessageResult result = 0;
    if (g_handler->HandleMessage(window, message, wParam, lParam, &result)) return result;
  }
  return plat::DefaultWindowProc(window, message, wParam, lParam);
}

// Window classes need no registration here, so the class name has no effect.
int CreateWindow(void*, const char*, const char* title, int whiteBackground, int fullScreen,
                 int width, int height, WindowHandle* outWindow) {
  WindowHandle w = plat::CreateWindow(title ? title : "", width, height, fullScreen != 0,
                                      whiteBackground != 0, MainWindowProc);
  if (!w) {
    SetLastErrorText("ERROR (CreateWindow): Could not create window");
    return 0;
  }
  // Untouched on failure, so a failed CreateMainWindow keeps the previous handle.
  if (outWindow) *outWindow = w;
  return 1;
}

int CreateMainWindow(int whiteBackground, int fullScreen, int width, int height) {
  // A new main window is a new run of the program: an earlier run's quit is over.
  g_quitting = 0;
  return CreateWindow(g_instance, kMainWindowClass, kMainWindowTitle, whiteBackground,
                      fullScreen, width, height, &g_mainWindow);
}

WindowHandle GetMainWindow() { return g_mainWindow; }

int GetClientSize(int* width, int* height) {
  return plat::GetClientSize(g_mainWindow, width, height) ? 1 : 0;
}

int GetScreenSize(int* width, int* height) {
  plat::GetScreenSize(width, height);
  return 1;
}

int PumpMessage() {
  plat::Message m;
  while (plat::GetMessage(&m)) {
    // Messages for another window, or for none, are dropped here without being dispatched.
    if (m.window != g_mainWindow || m.window == 0) continue;
    plat::DispatchMessage(m);
    return 1;
  }
  // This loop has used up the quit, so it is posted again for an outer loop to see. The result is
  // still 1; IsQuitting tells the difference.
  QuitApp();
  return 1;
}

int ASleep(uint32_t ms, uint32_t timer) {
  if (!plat::SetTimer(g_mainWindow, timer, ms)) return 0;
  // Counted only once the timer runs; both ways out of the loop below count it down again.
  ++g_sleepDepth;
  plat::Message m;
  while (plat::GetMessage(&m)) {
    // The awaited timer message is consumed here; other messages, including those of other timers,
    // are dispatched, so handlers run during the sleep.
    if (m.window == g_mainWindow && m.id == plat::kMsgTimer && m.wParam == timer) {
      --g_sleepDepth;
      if (!plat::KillTimer(g_mainWindow, timer)) {
        SetLastErrorText("ERROR (ASleep): Failed to kill timer");
        return 0;
      }
      return 1;
    }
    plat::DispatchMessage(m);
  }
  --g_sleepDepth;
  plat::KillTimer(g_mainWindow, timer);
  QuitApp();
  // A sleep cut short by quitting also returns 1.
  return 1;
}

uint8_t GetASleepDepth() { return g_sleepDepth; }

// Unlike ASleep, this runs no message loop and leaves the sleep depth alone.
int SyncSleep(uint32_t ms) {
  plat::SleepMs(ms);
  return 1;
}

int SetGameTimer(uint32_t periodMs) {
  return plat::SetTimer(g_mainWindow, plat::kTimerGame, periodMs) ? 1 : 0;
}

int KillGameTimer() { return plat::KillTimer(g_mainWindow, plat::kTimerGame) ? 1 : 0; }

void QuitApp() {
  plat::PostQuitMessage(0);
  // Stays set until CreateMainWindow or ResetWindowState clears it.
  g_quitting = 1;
}

int IsQuitting() { return g_quitting; }

// Forgets the window without destroying it, and keeps the instance handle.
void ResetWindowState() {
  g_mainWindow = 0;
  g_handler = nullptr;
  g_quitting = 0;
  g_sleepDepth = 0;
}

int DisplayScaledBitmap(const uint8_t* pixels, int width, int height, int x, int y, int sx,
                        int sy) {
  if (!pixels) return 0;
  // Null outputs: the call serves only to test the window handle.
  if (!plat::GetClientSize(g_mainWindow, nullptr, nullptr)) {
    SetLastErrorText("ERROR (DisplayScaledBitmap): Failed to get DC from given Window handle");
    return 0;
  }
  if (!plat::BlitScaled(g_mainWindow, pixels, width, height, x, y, sx, sy)) {
    SetLastErrorText("ERROR (DisplayScaledBitmap): Failed to draw bitmap");
    return 0;
  }
  return 1;
}

// Each pump dispatches at most one message, so a longer queue is not emptied.
int ForceRedraw() {
  PumpMessage();
  plat::InvalidateWindow(g_mainWindow, true);
  PumpMessage();
  return 1;
}

// Calls the window procedure directly, so painting is handled before this returns.
MessageResult SendPaintMessage() { return MainWindowProc(g_mainWindow, plat::kMsgPaint, 0, 0); }

void ValidateMainWindow() { plat::ValidateWindow(g_mainWindow); }

void RunMessageLoop() {
  plat::Message m;
  while (plat::GetMessage(&m)) plat::DispatchMessage(m);
}
