/*
 * Reads words, quoted texts and numbers from one line held in memory, moving pos_ forward as it
 * goes. Apart from TakeWord, a failed read goes through Fail, which puts the cursor back or drops
 * the rest of the line, depending on the mode. The whole-number readers build on each other: Int
 * calls Number and Number calls Digits, and the output is written only on success.
 */
#include "framework/LineScan.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/FileScan.h"
#include "framework/TextOps.h"

CLineScan CLineScan::FromFile(FILE* file) { return CLineScan(FReadRestOfLine(file), kFormatted); }

bool CLineScan::Fail(size_t start) {
  pos_ = mode_ == kFormatted ? text_.size() : start;
  return false;
}

size_t CLineScan::SkipBlanks() {
  const size_t start = pos_;
  while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  return pos_ - start;
}

void CLineScan::SkipBlanksAnd(const char* set) {
  while (!AtEnd() && (IsBlank(text_[pos_]) || std::strchr(set, text_[pos_]))) ++pos_;
}

void CLineScan::SkipPast(char c) {
  const size_t at = text_.find(c, pos_);
  pos_ = at == std::string::npos ? text_.size() : at + 1;
}

std::string CLineScan::Word(const char* stops) {
  SkipBlanks();
  // The stop itself stays unread: "ab,c" with the stops "," gives "ab" and leaves the cursor on
  // the comma.
  const size_t start = pos_;
  while (!AtEnd() && !IsBlank(text_[pos_]) && !std::strchr(stops, text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

bool CLineScan::Word(std::string* out) {
  const size_t start = pos_;
  std::string word = Word();
  if (word.empty()) return Fail(start);
  *out = std::move(word);
  return true;
}

bool CLineScan::TakeWord(const char* word) {
  const size_t start = pos_;
  if (Word() == word) return true;
  // Restored directly instead of through Fail, so that a different word does not drop the line in
  // kFormatted mode and the caller can try another.
  pos_ = start;
  return false;
}

bool CLineScan::Quoted(std::string* out) {
  const size_t start = pos_;
  SkipBlanks();
  if (Peek() != '"') return Fail(start);
  const size_t close = text_.find('"', pos_ + 1);
  if (close == std::string::npos) return Fail(start);
  out->assign(text_, pos_ + 1, close - pos_ - 1);
  pos_ = close + 1;
  return true;
}

bool CLineScan::UpTo(char c, std::string* out) {
  const size_t at = text_.find(c, pos_);
  // An empty text before c fails just as a missing c does.
  if (at == std::string::npos || at == pos_) return Fail(pos_);
  out->assign(text_, pos_, at - pos_);
  pos_ = at + 1;
  return true;
}

bool CLineScan::Literal(char c) {
  if (AtEnd() || text_[pos_] != c) return Fail(pos_);
  ++pos_;
  return true;
}

bool CLineScan::Digits(DecimalNumber* out) {
  const size_t start = pos_;
  SkipBlanks();
  size_t at = pos_;
  DecimalNumber number;
  number.negative = at < text_.size() && text_[at] == '-';
  if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) ++at;
  // A sign alone fails, and so does a blank between sign and digit; "-12ab" gives -12 and leaves
  // the cursor on the 'a'.
  if (at >= text_.size() || !IsDigit(text_[at])) return Fail(start);
  for (; at < text_.size() && IsDigit(text_[at]); ++at) number.AddDigit(text_[at] - '0');
  pos_ = at;
  *out = number;
  return true;
}

bool CLineScan::Number(long* out) {
  DecimalNumber number;
  if (!Digits(&number)) return false;
  *out = long(number.Held());
  return true;
}

bool CLineScan::Int(int* out) {
  long value;
  if (!Number(&value)) return false;
  *out = int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  return true;
}

bool CLineScan::Float(float* out) {
  const size_t start = pos_;
  SkipBlanks();
  const char* from = text_.c_str() + pos_;
  char* end = nullptr;
  const float value = std::strtof(from, &end);
  if (end == from) return Fail(start);
  // For "1e99" strtof gives infinity: the cursor moves past it and the result is true, but out
  // keeps its old value.
  pos_ += size_t(end - from);
  // Rates are multiplied by it.
  if (std::isfinite(value)) *out = value;
  return true;
}
