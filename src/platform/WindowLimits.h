// How large a window may be.
#pragma once

namespace plat {

// The largest side of a window: the largest screens made, rounded up. Its back buffer is made at
// once, so a window beyond it is refused (full screen takes the screen's size within it), and so
// is every display that would not fit in one.
constexpr int kMaxWindowSide = 8192;

// Whether both lie within a window's side either way: a size that a screen holds.
constexpr bool WithinWindowSides(long long a, long long b) {
  return a >= -kMaxWindowSide && a <= kMaxWindowSide && b >= -kMaxWindowSide && b <= kMaxWindowSide;
}

// The farthest a display may be placed from the window's top left corner either way. Off the
// screen it still plays, unseen; further away, the place plus the size of the display, or of
// the map display above the text, would pass the range of int.
constexpr int kMaxPlace = 1 << 29;

constexpr bool WithinPlaces(long long x, long long y) {
  return x >= -kMaxPlace && x <= kMaxPlace && y >= -kMaxPlace && y <= kMaxPlace;
}

}  // namespace plat
