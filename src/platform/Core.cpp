/*
 * Keeps the windows, messages, timers and caret of the platform layer in one shared state, made on
 * first use, and leaves native input and display to a backend. Drawing calls change only a
 * window's pixels and mark it as drawn; Present then hands the window to the backend, after each
 * dispatched message or before a sleep. GetMessage picks what comes next and DispatchMessage
 * passes it to the window's procedure. A holder may owe a window its drawing, so code that reads
 * or changes pixels calls CatchUp first, which keeps drawing in order. Numbered change rectangles
 * let callers ask whether an area changed since an earlier moment.
 */
#include "platform/Core.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/WindowLimits.h"

namespace plat {

namespace {
Core* g_core = nullptr;
// Not reset with the core: a window made anew never repeats an old number.
uint64_t g_lastChange = 0;

// Before the windows go, as their drawing was owed to them.
void CatchUpAll() {
  if (g_core)
    for (auto& w : g_core->windows) CatchUp(*w);
}

// Replaces the whole state: windows, queued messages, timers and caret go with the old core, so
// window pointers taken before are invalid afterwards.
Core& CoreWith(std::unique_ptr<Backend> backend) {
  CatchUpAll();
  delete g_core;
  g_core = new Core;
  g_core->backend = std::move(backend);
  return *g_core;
}
}  // namespace

// The choice of backend is made when the core is created; a later change of the environment
// variable has no effect on a core that exists.
Core& GetCore() {
  if (!g_core) {
    const char* video = std::getenv("ORVEL_VIDEO");
    bool headless = video && std::strcmp(video, "headless") == 0;
    CoreWith(headless ? MakeHeadlessBackend() : MakeSdlBackend());
  }
  return *g_core;
}

// A core that is already headless stays as it is, windows included; any other is replaced and
// loses its windows.
void UseHeadless() {
  if (!g_core || !g_core->backend->Headless()) CoreWith(MakeHeadlessBackend());
}

bool IsHeadless() { return GetCore().backend->Headless(); }

// True also when no core was ever made. The backend's verdict is read after its own shutdown but
// before the core that owns it is deleted.
bool Shutdown() {
  if (!g_core) return true;
  CatchUpAll();
  g_core->backend->Shutdown();
  bool ok = !g_core->backend->RunFailed();
  delete g_core;
  g_core = nullptr;
  return ok;
}

// The pointer stays good while other windows are added, as each is held through its own
// unique_ptr. Destroyed windows are found too, so callers that care must check the flag.
Window* FindWindow(WindowId id) {
  for (auto& w : GetCore().windows)
    if (w->id == id) return w.get();
  return nullptr;
}

Window* MainWindow() {
  Core& c = GetCore();
  return c.windows.empty() ? nullptr : c.windows.front().get();
}

void PresentMainWindow() {
  if (Window* w = MainWindow()) Present(w->id);
}

void QueueMessage(const Message& m) { GetCore().queue.push_back(m); }

// For a rectangle wholly outside, the ends come out crossed rather than zeroed: x 700 and width 10
// in a window 640 wide give x0 700 and x1 640. Test Empty() before turning a difference into a
// size.
Area Clip(const Window& w, long long x, long long y, long long width, long long height) {
  return Area{std::max(x, 0LL), std::max(y, 0LL), std::min(x + width, (long long)w.width),
              std::min(y + height, (long long)w.height)};
}

void NoteChange(Window& w, long long x0, long long y0, long long x1, long long y1) {
  const Area inside = Clip(w, x0, y0, x1 - x0, y1 - y0);
  if (inside.Empty()) return;
  Change& oldest =
      *std::min_element(w.changes.begin(), w.changes.end(),
                        [](const Change& a, const Change& b) { return a.number < b.number; });
  // Unused slots have number 0 and so are filled first. If changes 1 to 17 all fall in this
  // window, the 17th overwrites number 1 and forgotten becomes 1: a question since 0 can then only
  // be answered with yes, one since 1 still goes by the rectangles.
  w.forgotten = std::max(w.forgotten, oldest.number);
  oldest = Change{++g_lastChange, int(inside.x0), int(inside.y0), int(inside.x1), int(inside.y1)};
}

uint64_t LastChange() {
  // Owed drawing gets its numbers before the latest one is handed out; otherwise it would later
  // look like a change made after this call.
  CatchUpAll();
  return g_lastChange;
}

// Errs towards true: an unknown window, or a change after the given one whose rectangle is
// forgotten, counts as changed. Ends are exclusive, so rectangles that only share an edge do not
// meet.
bool ChangedSince(WindowId id, uint64_t change, int x, int y, int width, int height) {
  Window* w = FindWindow(id);
  if (!w) return true;
  CatchUp(*w);
  if (w->forgotten > change) return true;
  const long long x1 = (long long)x + width, y1 = (long long)y + height;
  for (const Change& c : w->changes)
    if (c.number > change && c.x0 < x1 && x < c.x1 && c.y0 < y1 && y < c.y1) return true;
  return false;
}

void CatchUp(Window& w) {
  if (!w.held) return;
  // Both fields are cleared before the call, because the held drawing may use functions such as
  // BlitScaled that call CatchUp themselves and would otherwise start it again.
  const HeldDrawing held = std::exchange(w.held, nullptr);
  held(std::exchange(w.holder, nullptr));
}

bool HoldDrawing(WindowId id, HeldDrawing catchUp, void* holder) {
  Window* w = FindWindow(id);
  if (!w) return false;
  // Another holder's drawing is done first, to keep the order. The same holder's earlier callback
  // is replaced without being run, so the new one must cover all that is still owed.
  if (w->holder != holder) CatchUp(*w);
  w->held = catchUp;
  w->holder = holder;
  w->drew = true;  // so that the next present catches up
  return true;
}

void CatchUpDrawing(WindowId id, const void* holder) {
  Window* w = FindWindow(id);
  if (w && w->holder == holder) CatchUp(*w);
}

// ---- windows

WindowId CreateWindow(const char* title, int width, int height, bool fullScreen,
                      bool whiteBackground, WindowProc proc) {
  Core& c = GetCore();
  if (fullScreen) {
    // A screen larger still shows the buffer scaled up.
    c.backend->ScreenSize(&width, &height);
    width = std::min(width, kMaxWindowSide);
    height = std::min(height, kMaxWindowSide);
  }
  if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide || !proc)
    return 0;
  auto w = std::make_unique<Window>();
  // Ids are the position in the list plus one, so 0 can mean failure. They stay unique only as
  // long as no window is taken out of the list; a destroyed one is just flagged.
  w->id = WindowId(c.windows.size() + 1);
  w->proc = proc;
  w->width = width;
  w->height = height;
  w->background = whiteBackground ? 0xFFFFFF : 0;
  w->pixels.assign(size_t(width) * size_t(height), w->background);
  NoteChange(*w, 0, 0, width, height);
  // Makes GetMessage report a paint for the new window as soon as the queue is empty.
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
    // Owed drawing has to land before the fill; done later, it would appear on top of the fresh
    // background.
    CatchUp(*w);
    std::fill(w->pixels.begin(), w->pixels.end(), w->background);
    NoteChange(*w, 0, 0, w->width, w->height);
    w->drew = true;
  }
  w->invalid = w->erase = false;
}

intptr_t DefaultWindowProc(WindowId id, uint32_t msg, uintptr_t, intptr_t) {
  Window* w = FindWindow(id);
  if (!w) return 0;
  if (msg == kMsgClose && !w->destroyed) {
    // Set before the procedure is called, so that a second close arriving during the destroy
    // message does not send another.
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
    // Quit waits until the queue is empty and is reported once, as the flag is cleared here.
    if (c.quitPending) {
      c.quitPending = false;
      *out = Message{0, kMsgQuit, 0, 0};
      return false;
    }
    // Taking a paint message does not clear the flag; ValidateWindow does. A procedure that
    // handles paint itself must validate, or the same paint returns at every get and timers are
    // never reached.
    for (auto& w : c.windows)
      if (w->invalid && !w->destroyed) {
        *out = Message{w->id, kMsgPaint, 0, 0};
        return true;
      }
    uint64_t now = c.backend->Now();
    uint64_t next = UINT64_MAX;
    for (Timer& t : c.timers) {
      if (t.deadline <= now) {
        // Counted from now and not from the missed deadline, so a late timer ticks once instead of
        // catching up: period 10, deadline 100 and now 135 give one tick and a next deadline of
        // 145.
        t.deadline = now + t.period;
        *out = Message{t.window, kMsgTimer, t.id, 0};
        return true;
      }
      next = std::min(next, t.deadline);
    }
    // No timer is due here, and next is the nearest deadline, or UINT64_MAX without timers.
    // Whatever ends the wait, the loop looks at everything again in the same order.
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
  // A period of 0 would be due at every get, and no other message would come through.
  if (!FindWindow(w) || periodMs == 0) return false;
  uint64_t deadline = c.backend->Now() + periodMs;
  for (Timer& t : c.timers)
    if (t.window == w && t.id == id) {
      // Setting a running timer again restarts it with the new period instead of adding a second
      // one.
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

namespace {

// A source pixel (B, G, R, unused) as 0x00RRGGBB.
uint32_t SourceRgb(const uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    // The pixel read as one word is already in order, and loops of it vectorise.
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word & 0xFFFFFF;
  } else {
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
}

// n window pixels of a source line whose pixels are each `scale` wide,
// starting `skip` pixels into the first; kScale is the scale when it is known
// here, 0 when not.
template <int kScale>
void ExpandLine(uint32_t* out, const uint8_t* src, int scale, int skip, size_t n) {
  // At scale 1 there is never a part of a pixel to skip, so skip is ignored.
  if constexpr (kScale == 1) {
    for (size_t i = 0; i < n; ++i) out[i] = SourceRgb(src + i * 4);
  } else {
    const size_t s = kScale ? size_t(kScale) : size_t(scale);
    size_t i = 0;
    // The rest of a first pixel cut by the window's edge. With scale 3, skip 2 and n 8 it gives 1
    // window pixel, the two whole pixels below give 6, and the last loop takes 1 from the next.
    for (size_t k = size_t(skip); k < s && i < n; ++k) out[i++] = SourceRgb(src);
    src += 4;
    // Whole pixels counted first, so that the loop has a known length and vectorises.
    const size_t whole = (n - i) / s;
    uint32_t* to = out + i;
    for (size_t p = 0; p < whole; ++p) {
      const uint32_t rgb = SourceRgb(src + p * 4);
      for (size_t k = 0; k < s; ++k) to[p * s + k] = rgb;
    }
    i += whole * s;
    src += whole * 4;
    for (; i < n; ++i) out[i] = SourceRgb(src);
  }
}

}  // namespace

bool BlitScaled(WindowId id, const uint8_t* pixels, int width, int height, int x, int y, int sx,
                int sy) {
  Window* w = FindWindow(id);
  if (!w || !pixels || width < 0 || height < 0 || sx <= 0 || sy <= 0) return false;
  CatchUp(*w);
  w->drew = true;
  // The part of the picture inside the window, in window pixels.
  const Area inside = Clip(*w, x, y, (long long)width * sx, (long long)height * sy);
  if (inside.Empty()) return true;
  const long long left = inside.x0, top = inside.y0, right = inside.x1, bottom = inside.y1;
  NoteChange(*w, left, top, right, bottom);
  const size_t span = size_t(right - left);
  // A picture at x -5 with sx 3 starts at window column 0: 5 / 3 makes source column 1 the first,
  // and 5 % 3 skips two of its three window pixels.
  const size_t firstColumn = size_t((left - x) / sx);
  const int skip = int((left - x) % sx);
  for (long long py = top; py < bottom;) {
    const long long row = (py - y) / sy;
    // Row 0 of the source is the bottom line of the picture.
    const uint8_t* from = pixels + (size_t(height - 1 - row) * size_t(width) + firstColumn) * 4;
    uint32_t* first = &w->pixels[size_t(py) * size_t(w->width)];
    if (sx == 1)
      ExpandLine<1>(first + left, from, sx, skip, span);
    else if (sx == 2)
      ExpandLine<2>(first + left, from, sx, skip, span);
    else
      ExpandLine<0>(first + left, from, sx, skip, span);
    // The other lines of the row copy its first.
    const long long rowEnd = std::min(y + (row + 1) * sy, bottom);
    for (++py; py < rowEnd; ++py)
      std::memcpy(&w->pixels[size_t(py) * size_t(w->width) + size_t(left)], first + left,
                  span * sizeof *first);
  }
  return true;
}

void FillRect(WindowId id, int x, int y, int width, int height, uint32_t rgb) {
  Window* w = FindWindow(id);
  if (!w) return;
  CatchUp(*w);
  const Area a = Clip(*w, x, y, width, height);
  // The test for an empty area also keeps a negative difference from becoming a huge unsigned
  // count.
  for (long long py = a.y0; !a.Empty() && py < a.y1; ++py)
    std::fill_n(&w->pixels[size_t(py) * size_t(w->width) + size_t(a.x0)], size_t(a.x1 - a.x0), rgb);
  NoteChange(*w, a.x0, a.y0, a.x1, a.y1);
  w->drew = true;
}

void ScrollRect(WindowId id, int x, int y, int width, int height, int dy) {
  Window* w = FindWindow(id);
  if (!w) return;
  CatchUp(*w);
  const Area a = Clip(*w, x, y, width, height);
  const long long x0 = a.x0, x1 = a.x1, y0 = a.y0, y1 = a.y1;
  // A shift by the full height or more leaves no line to move, so nothing changes. Widening dy
  // first keeps abs from overflowing at the smallest int.
  if (a.Empty() || dy == 0 || std::abs((long long)dy) >= y1 - y0) return;
  // Lines whose source lies inside too, in the order that reads each before it is written.
  const long long first = dy < 0 ? y0 : y1 - 1, last = dy < 0 ? y1 + dy : y0 + dy - 1,
                  step = dy < 0 ? 1 : -1;
  for (long long py = first; py != last; py += step)
    std::memcpy(&w->pixels[size_t(py) * size_t(w->width) + size_t(x0)],
                &w->pixels[size_t(py - dy) * size_t(w->width) + size_t(x0)],
                size_t(x1 - x0) * sizeof(uint32_t));
  NoteChange(*w, x0, y0, x1, y1);
  w->drew = true;
}

void Present(WindowId id) {
  Window* w = FindWindow(id);
  if (!w || !w->drew) return;
  CatchUp(*w);
  // Cleared only after CatchUp, since the held drawing sets the flag again and would cause a
  // needless second present.
  w->drew = false;
  GetCore().backend->Present(*w);
}

std::vector<uint32_t> ComposeFrame(Window& w) {
  CatchUp(w);
  // The caret is inverted into a copy, so it never enters the window's own pixels and moving it
  // needs no restoring.
  std::vector<uint32_t> frame = w.pixels;
  const Core& c = GetCore();
  const Caret& k = c.caret;
  if (k.exists && k.hideCount <= 0 && c.caretWindow == w.id) {
    const Area a = Clip(w, k.x, k.y, k.width, k.height);
    for (long long py = a.y0; py < a.y1; ++py)
      for (long long px = a.x0; px < a.x1; ++px)
        frame[size_t(py) * size_t(w.width) + size_t(px)] ^= 0xFFFFFF;
  }
  return frame;
}

// ---- caret

namespace {
// Asks for a new present without noting a change, because the window's pixels stay the same.
void CaretChanged() {
  if (Window* w = FindWindow(GetCore().caretWindow)) w->drew = true;
}
}  // namespace

bool CreateCaret(WindowId w, int width, int height) {
  Core& c = GetCore();
  if (!FindWindow(w)) return false;
  // Marks the window of the previous caret, before caretWindow is overwritten, so that its old
  // caret disappears. The new one starts hidden and needs no mark.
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
  // Hides and shows must balance: one HideCaret on a new caret raises the count to 2, and it takes
  // two shows to reach 0. A visible caret gives false, so the count never falls below 0.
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
  // No message is dispatched during the sleep, so drawing done so far would otherwise stay unseen
  // until after it.
  PresentMainWindow();
  GetCore().backend->Sleep(ms);
}

}  // namespace plat
