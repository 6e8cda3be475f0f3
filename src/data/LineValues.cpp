/*
 * Reads the values of one line with a cursor that moves past what each read takes. Fail sets
 * failed_, which nothing clears again, so a caller can chain reads and check only the last one.
 * Integer does the work for Int and Unsigned, and Decimal goes through Int.
 */
#include "data/LineValues.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "framework/FileScan.h"
#include "framework/TextOps.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

}  // namespace

CLineValues CLineValues::FromFile(FILE* file) { return CLineValues(FReadRestOfLine(file)); }

void CLineValues::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

// Looks at the cursor only, so it is false when a failed read left text behind.
bool CLineValues::AtEnd() {
  SkipBlanks();
  return pos_ >= text_.size();
}

// Held far inside the range of long long, so that no digit string overflows it.
bool CLineValues::Integer(long long* out) {
  if (failed_) return false;
  SkipBlanks();
  size_t p = pos_;
  const bool negative = p < text_.size() && text_[p] == '-';
  if (p < text_.size() && (text_[p] == '-' || text_[p] == '+')) ++p;
  // The cursor has not moved past the sign yet, so a lone sign fails without being used up.
  if (p >= text_.size() || !IsDigit(text_[p])) return Fail();
  constexpr long long kHuge = 1LL << 40;
  long long value = 0;
  // Once the value reaches kHuge, further digits are passed over but not added, so the cursor
  // still ends behind the number.
  for (; p < text_.size() && IsDigit(text_[p]); ++p)
    if (value < kHuge) value = value * 10 + (text_[p] - '0');
  pos_ = p;
  *out = negative ? -value : value;
  return true;
}

// "3000000000" gives 2147483647 and does not wrap round.
bool CLineValues::Int(int* out) {
  long long value;
  if (!Integer(&value)) return false;
  *out = int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  return true;
}

bool CLineValues::Float(float* out) {
  if (failed_) return false;
  SkipBlanks();
  const char* start = text_.c_str() + pos_;
  char* end = nullptr;
  const float value = std::strtof(start, &end);
  if (end == start) return Fail();
  pos_ += size_t(end - start);
  // Rates are multiplied by it: a value that is no finite number is read but not taken.
  if (std::isfinite(value)) *out = value;
  return true;
}

bool CLineValues::Word(std::string* out) {
  if (failed_) return false;
  SkipBlanks();
  const size_t start = pos_;
  while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
  if (pos_ == start) return Fail();
  out->assign(text_, start, pos_ - start);
  return true;
}

// Two quotes in a row give an empty text and succeed; a quote inside the text cannot be escaped.
bool CLineValues::Quoted(std::string* out) {
  if (failed_) return false;
  SkipBlanks();
  if (pos_ >= text_.size() || text_[pos_] != '"') return Fail();
  const size_t close = text_.find('"', pos_ + 1);
  if (close == std::string::npos) return Fail();
  out->assign(text_, pos_ + 1, close - pos_ - 1);
  pos_ = close + 1;
  return true;
}

// Blanks before the text are kept. From "12:30" with ':' it takes 12 and leaves the cursor on the
// 3.
bool CLineValues::UpTo(char c, std::string* out) {
  if (failed_) return false;
  const size_t at = text_.find(c, pos_);
  if (at == std::string::npos || at == pos_) return Fail();
  out->assign(text_, pos_, at - pos_);
  pos_ = at + 1;
  return true;
}

bool CLineValues::Literal(char c) {
  if (failed_) return false;
  if (pos_ >= text_.size() || text_[pos_] != c) return Fail();
  ++pos_;
  return true;
}
