// Flag bytes: most record flags of the data files are bits in one byte.
#pragma once

#include <algorithm>
#include <cstdint>

inline void SetFlagBits(uint8_t& flags, uint8_t mask, int on) {
  flags = on ? uint8_t(flags | mask) : uint8_t(flags & ~mask);
}

// 1 when any mask bit is set in the low byte of the value.
inline int TestFlagBits(int value, int mask) { return (value & mask & 0xFF) != 0; }

// Bits low..high set; high is capped at 7 and low at high.
inline uint8_t MakeBitMask(int low, int high) {
  high = std::min(high, 7);
  low = std::min(low, high);
  uint8_t mask = 0;
  for (int bit = std::max(low, 0); bit <= high; ++bit) mask = uint8_t(mask | (1u << bit));
  return mask;
}
