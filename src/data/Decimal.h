// Decimal digits gathered into an int the way atoi reads them, without overflow: a value
// beyond the int range saturates.
#pragma once

#include <climits>

class CDecimal {
 public:
  explicit CDecimal(bool negative) : negative_(negative) {}

  // Gathered towards the sign, so that INT_MIN itself stays representable.
  void AddDigit(int digit) {
    if (negative_) {
      value_ = value_ < (INT_MIN + digit) / 10 ? INT_MIN : value_ * 10 - digit;
    } else {
      value_ = value_ > (INT_MAX - digit) / 10 ? INT_MAX : value_ * 10 + digit;
    }
  }
  int Value() const { return value_; }

 private:
  bool negative_;
  int value_ = 0;
};
