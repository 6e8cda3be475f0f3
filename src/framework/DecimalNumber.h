// A decimal number of the text files, counted digit by digit as the scanners take it.
#pragma once

#include <cstdint>

// Two counts of one digit string. The 16-bit and byte forms keep the number's low bits, so one
// count runs modulo 2^64 and gives them exactly whatever the number's length (formatted input
// agrees below 2^64; beyond, it first holds the number to 64 bits). The forms held to a range
// take the other, which stops growing far past every such range so that no digit string
// overflows it.
struct DecimalNumber {
  static constexpr long long kHeld = 1LL << 40;

  bool negative = false;
  uint64_t low = 0;    // the magnitude modulo 2^64
  long long held = 0;  // the magnitude, up to kHeld and a digit more

  void AddDigit(int digit) {
    low = low * 10 + uint64_t(digit);
    if (held < kHeld) held = held * 10 + digit;
  }
  long long Held() const { return negative ? -held : held; }
  uint64_t LowBits() const { return negative ? 0 - low : low; }
};
