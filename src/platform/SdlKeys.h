// Internal: SDL scancodes to key codes.
#pragma once

#include <SDL.h>

namespace plat {
int KeyFromScancode(SDL_Scancode sc);  // 255 for keys without a code
}
