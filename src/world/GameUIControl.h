// What the game tells the shell: the three bytes through which the running game changes what
// the shell shows. The shell owns the record; the game only writes it.
#pragma once

#include <cstdint>

namespace uimode {
enum : uint8_t { NONE = 0, MAINMENU = 1, OVERHEAD = 2, FIRSTPERSON = 3, VIEWMAP = 4, PICTURE = 5 };
}

struct CGameUIControl {
  uint8_t uiMode = uimode::NONE;
  // The game has ended: the shell offers its end menu after the current key.
  uint8_t endMenuRequest = 0;
  // The end menu may save.
  uint8_t saveAllowed = 1;
};
