// A window of the SDL backend under SDL's dummy video driver, for the tests that feed it
// synthetic events, and SDL's own window behind a window of the backend.
#pragma once

#include <SDL.h>

#include <cstdlib>

#include "platform/Platform.h"

namespace sdltest {

inline intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

// The one window SDL has open; null when none.
inline SDL_Window* OnlySdlWindow() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The window, or 0 when none opened or the backend is not SDL's.
inline plat::WindowId OpenDummyWindow(int width, int height) {
  plat::Shutdown();  // a core an earlier test left would be headless
  unsetenv("ORVEL_VIDEO");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const plat::WindowId window = plat::CreateWindow("test", width, height, false, false, NullProc);
  return window && !plat::IsHeadless() ? window : 0;
}

}  // namespace sdltest
