// The one main window, its message loop, timers and message-pumping waits.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

using WindowHandle = plat::WindowId;
using MessageResult = intptr_t;

// The object that receives every message of the main window (the shell's
// application object). Non-zero from HandleMessage means handled, with
// *result returned to the system.
class CMessageHandler {
 public:
  virtual ~CMessageHandler() = default;
  virtual int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam, MessageResult* result) = 0;
};

constexpr const char* kMainWindowClass = "APPFW1CW1";
constexpr const char* kMainWindowTitle = "Orvel Framework (v2.0)";

void SetMessageHandler(CMessageHandler* handler);
MessageResult MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);
int CreateWindow(void* instance, const char* className, const char* title, int whiteBackground,
                 int fullScreen, int width, int height, WindowHandle* outWindow);
int CreateMainWindow(int whiteBackground, int fullScreen, int width, int height);
WindowHandle GetMainWindow();
int GetClientSize(int* width, int* height);
int GetScreenSize(int* width, int* height);
int PumpMessage();
// Pumps messages until ms have passed. A key wait polled after it takes kTimerPollWait, so
// that a scripted run can type into it.
int ASleep(uint32_t ms, uint32_t timer = plat::kTimerWait);
uint8_t GetASleepDepth();
int SyncSleep(uint32_t ms);
int SetGameTimer(uint32_t periodMs);
int KillGameTimer();
void QuitApp();
int IsQuitting();
int DisplayScaledBitmap(const uint8_t* pixels, int width, int height, int x, int y, int sx,
                        int sy);
int ForceRedraw();
MessageResult SendPaintMessage();
void ValidateMainWindow();

// Runs until the quit message; the loop of ExeMain.
void RunMessageLoop();
// Keeps the instance handle ExeMain was given.
void SetInstanceHandle(void* instance);
