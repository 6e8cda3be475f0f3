#include "platform/Core.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {
Core* g_core = nullptr;

Core& CoreWith(std::unique_ptr<Backend> backend) {
  delete g_core;
  g_core = new Core;
  g_core->backend = std::move(backend);
  return *g_core;
}
}  // namespace

Core& GetCore() {
  if (!g_core) {
    const char* video = std::getenv("ORVEL_VIDEO");
    bool headless = video && std::strcmp(video, "headless") == 0;
    CoreWith(headless ? MakeHeadlessBackend() : MakeSdlBackend());
  }
  return *g_core;
}

void UseHeadless() {
  if (!g_core || !g_core->backend->Headless()) CoreWith(MakeHeadlessBackend());
}

bool IsHeadless() { return GetCore().backend->Headless(); }

bool Shutdown() {
  if (!g_core) return true;
  g_core->backend->Shutdown();
  bool ok = !g_core->backend->RunFailed();
  delete g_core;
  g_core = nullptr;
  return ok;
}

Window* FindWindow(WindowId id) {
  for (auto& w : GetCore().windows)
    if (w->id == id) return w.get();
  return nullptr;
}

Window* MainWindow() {
  Core& c = GetCore();
  return c.windows.empty() ? nullptr : c.windows.front().get();
}

void QueueMessage(const Message& m) { GetCore().queue.push_back(m); }

// ---- windows

WindowId CreateWindow(const char* title, int width, int height, bool fullScreen,
                      bool whiteBackground, WindowProc proc) {
  Core& c = GetCore();
  if (fullScreen) c.backend->ScreenSize(&width, &height);
  if (width <= 0 || height <= 0 || !proc) return 0;
  auto w = std::make_unique<Window>();
  w->id = WindowId(c.windows.size() + 1);
  w->proc = proc;
  w->width = width;
  w->height = height;
  w->background = whiteBackground ? 0xFFFFFF : 0;
  w->pixels.assign(size_t(width) * size_t(height), w->background);
  w->invalid = w->erase = true;
  if (!c.backend->OpenWindow(*w, title, fullScreen)) return 0;
  c.windows.push_back(std::move(w));
  return c.windows.back()->id;
}

bool GetClientSize(WindowId id, int* width, int* height) {
  Window* w = FindWindow(id);
  if (!w || w->destroyed) return false;
  if (width) *width = w->width;
  if (height) *height = w->height;
  return true;
}

void GetScreenSize(int* width, int* height) { GetCore().backend->ScreenSize(width, height); }

void InvalidateWindow(WindowId id, bool erase) {
  if (Window* w = FindWindow(id)) {
    w->invalid = true;
    w->erase = w->erase || erase;
  }
}

void ValidateWindow(WindowId id) {
  Window* w = FindWindow(id);
  if (!w) return;
  if (w->erase) {
    std::fill(w->pixels.begin(), w->pixels.end(), w->background);
    w->drew = true;
  }
  w->invalid = w->erase = false;
}

intptr_t DefaultWindowProc(WindowId id, uint32_t msg, uintptr_t, intptr_t) {
  Window* w = FindWindow(id);
  if (!w) return 0;
  if (msg == kMsgClose && !w->destroyed) {
    w->destroyed = true;
    w->proc(id, kMsgDestroy, 0, 0);
  } else if (msg == kMsgPaint) {
    ValidateWindow(id);
  }
  return 0;
}

// ---- messages and timers

bool GetMessage(Message* out) {
  Core& c = GetCore();
  for (;;) {
    if (!c.queue.empty()) {
      *out = c.queue.front();
      c.queue.pop_front();
      return true;
    }
    if (c.quitPending) {
      c.quitPending = false;
      *out = Message{0, kMsgQuit, 0, 0};
      return false;
    }
    for (auto& w : c.windows)
      if (w->invalid && !w->destroyed) {
        *out = Message{w->id, kMsgPaint, 0, 0};
        return true;
      }
    uint64_t now = c.backend->Now();
    uint64_t next = UINT64_MAX;
    for (Timer& t : c.timers) {
      if (t.deadline <= now) {
        t.deadline = now + t.period;
        *out = Message{t.window, kMsgTimer, t.id, 0};
        return true;
      }
      next = std::min(next, t.deadline);
    }
    c.backend->WaitForInput(next);
  }
}

intptr_t DispatchMessage(const Message& m) {
  Window* w = FindWindow(m.window);
  if (!w) return 0;
  intptr_t r = w->proc(m.window, m.id, m.wParam, m.lParam);
  Present(m.window);
  return r;
}

void PostMessage(WindowId w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  QueueMessage(Message{w, msg, wParam, lParam});
}

void PostQuitMessage(int) { GetCore().quitPending = true; }

bool SetTimer(WindowId w, uint32_t id, uint32_t periodMs) {
  Core& c = GetCore();
  if (!FindWindow(w)) return false;
  uint64_t deadline = c.backend->Now() + periodMs;
  for (Timer& t : c.timers)
    if (t.window == w && t.id == id) {
      t.period = periodMs;
      t.deadline = deadline;
      return true;
    }
  c.timers.push_back(Timer{w, id, periodMs, deadline});
  return true;
}

bool KillTimer(WindowId w, uint32_t id) {
  Core& c = GetCore();
  auto it = std::find_if(c.timers.begin(), c.timers.end(),
                         [&](const Timer& t) { return t.window == w && t.id == id; });
  if (it == c.timers.end()) return false;
  c.timers.erase(it);
  // A tick already taken from the timer but not yet read goes with it.
  std::erase_if(c.queue, [&](const Message& m) {
    return m.window == w && m.id == kMsgTimer && m.wParam == id;
  });
  return true;
}

// ---- drawing

bool BlitScaled(WindowId id, const uint8_t* pixels, int width, int height, int x, int y, int sx,
                int sy) {
  Window* w = FindWindow(id);
  if (!w || !pixels || width < 0 || height < 0 || sx <= 0 || sy <= 0) return false;
  // The part of each destination line inside the window.
  const long long left = std::max<long long>(x, 0);
  const long long right = std::min<long long>(x + (long long)width * sx, w->width);
  for (int row = 0; row < height; ++row) {
    // Row 0 of the source is the bottom line of the picture.
    const uint8_t* src = pixels + size_t(height - 1 - row) * size_t(width) * 4;
    const uint32_t* drawn = nullptr;  // the row's first line; its other lines copy it
    for (int dy = 0; dy < sy; ++dy) {
      int py = y + row * sy + dy;
      if (py < 0 || py >= w->height) continue;
      uint32_t* line = &w->pixels[size_t(py) * size_t(w->width)];
      if (drawn) {
        if (right > left)
          std::memcpy(line + left, drawn + left, size_t(right - left) * sizeof *line);
        continue;
      }
      for (int col = 0; col < width; ++col) {
        const uint8_t* p = src + size_t(col) * 4;
        uint32_t rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        int px0 = x + col * sx;
        int from = std::max(px0, 0), to = std::min(px0 + sx, w->width);
        for (int px = from; px < to; ++px) line[px] = rgb;
      }
      drawn = line;
    }
  }
  w->drew = true;
  return true;
}

void FillRect(WindowId id, int x, int y, int width, int height, uint32_t rgb) {
  Window* w = FindWindow(id);
  if (!w) return;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + width, w->width), y1 = std::min(y + height, w->height);
  for (int py = y0; py < y1; ++py)
    std::fill_n(&w->pixels[size_t(py) * size_t(w->width) + size_t(x0)], std::max(x1 - x0, 0), rgb);
  w->drew = true;
}

void Present(WindowId id) {
  Window* w = FindWindow(id);
  if (!w || !w->drew) return;
  w->drew = false;
  GetCore().backend->Present(*w);
}

std::vector<uint32_t> ComposeFrame(const Window& w) {
  std::vector<uint32_t> frame = w.pixels;
  const Core& c = GetCore();
  const Caret& k = c.caret;
  if (k.exists && k.hideCount <= 0 && c.caretWindow == w.id) {
    for (int py = std::max(k.y, 0); py < std::min(k.y + k.height, w.height); ++py)
      for (int px = std::max(k.x, 0); px < std::min(k.x + k.width, w.width); ++px)
        frame[size_t(py) * size_t(w.width) + size_t(px)] ^= 0xFFFFFF;
  }
  return frame;
}

// ---- caret

namespace {
void CaretChanged() {
  if (Window* w = FindWindow(GetCore().caretWindow)) w->drew = true;
}
}  // namespace

bool CreateCaret(WindowId w, int width, int height) {
  Core& c = GetCore();
  if (!FindWindow(w)) return false;
  CaretChanged();
  c.caret = Caret{true, std::max(width, 1), std::max(height, 1), 0, 0, 1};
  c.caretWindow = w;
  return true;
}

bool DestroyCaret() {
  Core& c = GetCore();
  if (!c.caret.exists) return false;
  CaretChanged();
  c.caret = Caret{};
  return true;
}

bool SetCaretPos(int x, int y) {
  Core& c = GetCore();
  if (!c.caret.exists) return false;
  c.caret.x = x;
  c.caret.y = y;
  CaretChanged();
  return true;
}

bool ShowCaret() {
  Core& c = GetCore();
  if (!c.caret.exists || c.caret.hideCount <= 0) return false;
  --c.caret.hideCount;
  CaretChanged();
  return true;
}

bool HideCaret() {
  Core& c = GetCore();
  if (!c.caret.exists) return false;
  ++c.caret.hideCount;
  CaretChanged();
  return true;
}

// ---- clipboard, message box, time

bool GetClipboardText(std::string* out) { return GetCore().backend->ClipboardText(out); }

void ShowMessageBox(const char* caption, const char* text) {
  GetCore().backend->MessageBox(caption, text);
}

LocalTime GetLocalTime() { return GetCore().backend->Local(); }

uint64_t MonotonicMs() { return GetCore().backend->Now(); }

void SleepMs(uint32_t ms) {
  if (Window* w = MainWindow()) Present(w->id);
  GetCore().backend->Sleep(ms);
}

}  // namespace plat
