// Shared state of the platform layer and the interface each backend fills in.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat {

class WaveVoices;

// A rectangle of pixels that changed, ends exclusive.
struct Change {
  uint64_t number = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A rectangle of window pixels, ends exclusive, in 64 bits: no sum of int coordinates and sizes
// passes its range.
struct Area {
  long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

struct Window {
  WindowId id = 0;
  WindowProc proc = nullptr;
  int width = 0, height = 0;
  uint32_t background = 0;  // 0x00RRGGBB
  bool invalid = false, erase = false, destroyed = false;
  bool drew = false;  // back buffer changed since the last present
  std::vector<uint32_t> pixels;  // top row first, 0x00RRGGBB
  std::array<Change, 16> changes;  // the latest ones
  uint64_t forgotten = 0;          // the latest change no longer among them
  HeldDrawing held = nullptr;      // drawing a holder still owes the window
  void* holder = nullptr;
};

struct Timer {
  WindowId window;
  uint32_t id;
  uint32_t period;
  uint64_t deadline;
};

struct Caret {
  bool exists = false;
  int width = 0, height = 0, x = 0, y = 0;
  int hideCount = 1;  // a new caret starts hidden
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Headless() const = 0;
  virtual uint64_t Now() = 0;
  // Blocks until native input arrived (queued through the core) or the
  // deadline passed; UINT64_MAX means no deadline.
  virtual void WaitForInput(uint64_t deadline) = 0;
  virtual bool OpenWindow(Window& w, const char* title, bool fullScreen) = 0;
  virtual void Present(Window& w) = 0;
  virtual void ScreenSize(int* width, int* height) = 0;
  virtual bool ClipboardText(std::string* out) = 0;
  virtual void MessageBox(const char* caption, const char* text) = 0;
  virtual LocalTime Local() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // A sleep of up to ms that a wave completion after the count `seen` ends.
  virtual void WaitCompletion(uint64_t seen, uint32_t ms) = 0;
  // The wave-output service; called from the audio thread too.
  virtual WaveVoices& Wave() = 0;
  virtual void Shutdown() = 0;
  // Whether the run was asked for input the backend could not take.
  virtual bool RunFailed() const { return false; }
};

struct Core {
  std::unique_ptr<Backend> backend;
  std::vector<std::unique_ptr<Window>> windows;
  std::deque<Message> queue;
  bool quitPending = false;
  std::vector<Timer> timers;
  Caret caret;
  WindowId caretWindow = 0;
};

Core& GetCore();  // creates the backend on first use
Window* FindWindow(WindowId id);
Window* MainWindow();  // the first window created
// Shows the main window's picture before the engine stops to wait.
void PresentMainWindow();
// The part of the rectangle at x, y of width x height inside the window.
Area Clip(const Window& w, long long x, long long y, long long width, long long height);
// Records a change of the window's pixels in the rectangle, clipped to the
// window; nothing for an empty one.
void NoteChange(Window& w, long long x0, long long y0, long long x1, long long y1);
// Lets the window's held drawing be done; every change or read of its pixels comes after.
void CatchUp(Window& w);
// The window's picture with the caret drawn over it, top row first.
std::vector<uint32_t> ComposeFrame(Window& w);
void QueueMessage(const Message& m);

std::unique_ptr<Backend> MakeSdlBackend();
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace plat
