// A ONCE trigger whose script ended with the party on another map: what its end owes the trigger
// list, which may be in no memory then, kept until the list is current again and written into
// every save made meanwhile.
#pragma once

#include <cstdint>

struct PendingTrigger {
  uint16_t listNumber = 0;
  uint16_t id = 0;
  // The cell its REMOVE clears, on a map of this size.
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  // Its record in a memory buffer has had DONE and REMOVE already; it is owed to saves only.
  bool settled = false;
};
