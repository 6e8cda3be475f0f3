// A real window: SDL2 video, keyboard, clipboard, message box and sound.
#include <SDL.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/AreaShrink.h"
#include "platform/Core.h"
#include "platform/Fonts.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/SdlAudio.h"
#include "platform/SdlKeys.h"
#include "platform/XErrors.h"

namespace plat {

namespace {

// Where a picture of width x height shows in a window of the given size:
// as large as fits with its proportions kept, centred. A whole factor keeps
// every pixel the same size, so it is taken unless it would waste more than a
// tenth of what fits.
SDL_Rect Fit(int width, int height, int windowWidth, int windowHeight) {
  const double fits = std::min(double(windowWidth) / width, double(windowHeight) / height);
  const double whole = std::floor(fits);
  const double factor = whole >= 1 && whole >= fits * 0.9 ? whole : fits;
  const int w = std::clamp(int(std::lround(width * factor)), 1, std::max(windowWidth, 1));
  const int h = std::clamp(int(std::lround(height * factor)), 1, std::max(windowHeight, 1));
  return SDL_Rect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

SDL_Rect Centred(int width, int height) {
  return SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
}

// The screen's usable area; false when SDL knows none.
bool UsableArea(SDL_Rect* area) { return SDL_GetDisplayUsableBounds(0, area) == 0; }

// The usable area less a window manager's frame around the window: what the window itself may
// fill.
SDL_Rect InsideFrame(const SDL_Rect& usable, int top, int left, int bottom, int right) {
  return SDL_Rect{usable.x + left, usable.y + top, usable.w - left - right,
                  usable.h - top - bottom};
}

// The smallest a window may be made: the picture's own size, so that no row or column of text is
// ever dropped, or the room the window has where that is smaller (the picture is then shrunk by
// averaging).
SDL_Point MinimumWindowSize(int width, int height, const SDL_Rect& room) {
  return SDL_Point{std::min(width, std::max(room.w, 1)), std::min(height, std::max(room.h, 1))};
}

// Where a window of the picture opens: at the largest whole multiple of it that its room holds;
// where the room holds not even the picture itself, at the least the window may be, so that
// every row of text shows, shrunk, from the first frame. Centred in the room.
SDL_Rect OpeningPlace(int width, int height, const SDL_Rect& room) {
  const int whole = std::min(room.w / width, room.h / height);
  const SDL_Point least = MinimumWindowSize(width, height, room);
  const int w = whole >= 1 ? width * whole : least.x, h = whole >= 1 ? height * whole : least.y;
  return SDL_Rect{room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
}

SDL_Surface* SurfaceOf(std::vector<uint32_t>& pixels, int width, int height) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                            SDL_PIXELFORMAT_RGB888);
}

class SdlBackend : public Backend {
 public:
  SdlBackend() {
    ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ready_) std::fprintf(stderr, "orvel: no video: %s\n", SDL_GetError());
  }

  bool Headless() const override { return false; }
  uint64_t Now() override { return SDL_GetTicks64(); }

  void WaitForInput(uint64_t deadline) override {
    if (!ready_) {  // nothing can ever arrive: end the program
      GetCore().quitPending = true;
      return;
    }
    SDL_Event e;
    int timeout = -1;
    if (deadline != UINT64_MAX) {
      uint64_t now = Now();
      timeout = deadline > now ? int(std::min<uint64_t>(deadline - now, 1000000)) : 0;
    }
    if (SDL_WaitEventTimeout(&e, timeout)) {
      do Translate(e);
      while (SDL_PollEvent(&e));
    }
    FitInFrame();
  }

  bool OpenWindow(Window& w, const char* title, bool fullScreen) override {
    if (!ready_) return false;
    if (window_) return true;  // further windows have no screen of their own
    Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    // The frame a window manager puts round the window is known only once it is shown.
    SDL_Rect usable;
    const bool known = UsableArea(&usable), placed = known && !fullScreen;
    const SDL_Rect place =
        placed ? OpeningPlace(w.width, w.height, usable) : Centred(w.width, w.height);
    // SDL asks an X compositor to step aside for every window; a compositor that takes a window
    // back later may show a frame it kept from before. Only full screen gains from the bypass.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, fullScreen ? "1" : "0");
    window_ = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags);
    if (!window_) {
      std::fprintf(stderr, "orvel: %s\n", SDL_GetError());
      return false;
    }
    // SDL makes its X window anew as it makes the window's first surface, and the new one
    // carries no minimum: the surface first, so that the minimum lies on the window shown.
    SDL_GetWindowSurface(window_);
    const SDL_Point least =
        known ? MinimumWindowSize(w.width, w.height, usable) : SDL_Point{w.width, w.height};
    SDL_SetWindowMinimumSize(window_, least.x, least.y);
    windowId_ = w.id;
    picture_ = placed ? SDL_Point{w.width, w.height} : SDL_Point{0, 0};
    SDL_StartTextInput();
    return true;
  }

  void Present(Window& w) override {
    if (!window_ || w.id != windowId_ || w.destroyed) return;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    std::vector<uint32_t> frame = ComposeFrame(w);
    SDL_Rect shown = Fit(w.width, w.height, s->w, s->h);
    // Enlarged, every pixel is repeated; shrunk, each shown pixel averages what it covers, as
    // dropping rows and columns would change what the text says.
    const bool shrunk = shown.w < w.width || shown.h < w.height;
    if (shrunk) shrink_.Shrink(frame, w.width, w.height, shown.w, shown.h, &shrunk_);
    if (shrunk && shrunk_.empty()) return;
    SDL_Surface* src =
        shrunk ? SurfaceOf(shrunk_, shown.w, shown.h) : SurfaceOf(frame, w.width, w.height);
    if (!src) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    if (shrunk)
      SDL_BlitSurface(src, nullptr, s, &shown);
    else
      SDL_BlitScaled(src, nullptr, s, &shown);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(window_);
  }

  void ScreenSize(int* width, int* height) override {
    SDL_DisplayMode mode;
    if (ready_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      *width = mode.w;
      *height = mode.h;
    } else {
      *width = 1024;
      *height = 768;
    }
  }

  bool ClipboardText(std::string* out) override {
    out->clear();
    if (!ready_ || !SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text) *out = Utf8ToCp1252(text);
    SDL_free(text);
    return !out->empty();
  }

  void MessageBox(const char* caption, const char* text) override {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    const char* driver = ready_ ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
  }

  LocalTime Local() override {
    timeval tv;
    gettimeofday(&tv, nullptr);
    tm t;
    localtime_r(&tv.tv_sec, &t);
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1,          t.tm_mday, t.tm_hour, t.tm_min,
                     t.tm_sec,         int(tv.tv_usec / 1000)};
  }

  void Sleep(uint32_t ms) override { SDL_Delay(ms); }
  void WaitCompletion(uint64_t seen, uint32_t ms) override { audio_->WaitCompletion(seen, ms); }

  WaveVoices& Wave() override { return *audio_; }

  void Shutdown() override {
    if (const char* shot = std::getenv("ORVEL_SHOT"))
      if (Window* w = MainWindow()) headless::WritePng(w->id, shot);
    audio_->StopDevice();
    CloseAllFonts();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ready_ = false;
    xErrors_.Release();
  }

 private:
  void Post(uint32_t msg, uintptr_t wParam) { QueueMessage(Message{windowId_, msg, wParam, 0}); }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Post(kMsgClose, 0);
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
      case SDL_KEYDOWN: {
        int key = KeyFromScancode(e.key.keysym.scancode);
        bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        Post(kMsgKeyDown, uintptr_t(key));
        int ch = ControlCharForKey(key, ctrl);
        if (ch >= 0) Post(kMsgChar, uintptr_t(ch));
        break;
      }
      case SDL_KEYUP:
        Post(kMsgKeyUp, uintptr_t(KeyFromScancode(e.key.keysym.scancode)));
        break;
      case SDL_TEXTINPUT: {
        // Control characters came with their key-down; Ctrl+key types none.
        SDL_Keymod mod = SDL_GetModState();
        if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) break;
        for (char c : Utf8ToCp1252(e.text.text)) {
          unsigned char b = static_cast<unsigned char>(c);
          if (b >= 32 && b != 127) Post(kMsgChar, b);
        }
        break;
      }
      default:
        break;
    }
  }

  // Once the window manager's frame is known, or whenever it changes, the window and its frame
  // are made to fit the usable area together: a title bar would otherwise push the last rows
  // below the screen, beyond reach of a window that may be made no smaller.
  void FitInFrame() {
    if (!window_ || picture_.x <= 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
    const SDL_Rect frame = {top, left, bottom, right};
    SDL_Rect usable;
    if (SDL_RectEquals(&frame, &frame_) || !UsableArea(&usable)) return;
    frame_ = frame;
    const SDL_Rect room = InsideFrame(usable, top, left, bottom, right);
    if (room.w < 1 || room.h < 1) return;
    const SDL_Point least = MinimumWindowSize(picture_.x, picture_.y, room);
    SDL_SetWindowMinimumSize(window_, least.x, least.y);
    SDL_Rect now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    if (now.x >= room.x && now.y >= room.y && now.x + now.w <= room.x + room.w &&
        now.y + now.h <= room.y + room.h)
      return;
    const SDL_Rect place = OpeningPlace(picture_.x, picture_.y, room);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
  }

  void OnWindowEvent(const SDL_WindowEvent& e) {
    Window* w = FindWindow(windowId_);
    if (!w) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_CLOSE:
        Post(kMsgClose, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(kMsgSetFocus, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(kMsgKillFocus, 0);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:  // the picture keeps its size: show it scaled anew
      case SDL_WINDOWEVENT_EXPOSED:
        w->drew = true;  // the back buffer is kept: show it again
        plat::Present(w->id);
        break;
      default:
        break;
    }
  }

  // Set before SDL opens its X display, so that SDL's own handler hands errors on to it.
  XErrorGuard xErrors_;
  bool ready_ = false;
  std::unique_ptr<WaveVoices> audio_ = MakeSdlAudio();
  SDL_Window* window_ = nullptr;
  WindowId windowId_ = 0;
  SDL_Point picture_ = {0, 0};     // the window's picture; 0 x 0 when it is not placed by us
  SDL_Rect frame_ = {0, 0, 0, 0};  // the frame last fitted: top, left, bottom, right
  AreaShrink shrink_;
  std::vector<uint32_t> shrunk_;  // the last frame shown shrunk
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace plat
