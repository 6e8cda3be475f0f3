/*
 * Reads one line of text from left to right through a cursor that the class's methods share. The
 * word, number and quote readers pass over leading blanks, take what fits and leave the cursor
 * just behind it. TakeWord, Number and Quoted put the cursor back when they fail, so a caller can
 * try one form after another. ReadFileLine supplies such lines from an open file.
 */
#include "display/LineScan.h"

#include <cstring>

#include "framework/FileScan.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t CLineScan::SkipBlanks() {
  size_t start = pos_;
  while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  return pos_ - start;
}

void CLineScan::SkipPast(char c) {
  size_t at = text_.find(c, pos_);
  pos_ = at == std::string::npos ? text_.size() : at + 1;
}

void CLineScan::SkipBlanksAnd(const char* set) {
  while (!AtEnd() && (IsBlank(text_[pos_]) || std::strchr(set, text_[pos_]))) ++pos_;
}

std::string CLineScan::Word(const char* stops) {
  SkipBlanks();
  size_t start = pos_;
  while (!AtEnd() && !IsBlank(text_[pos_]) && !std::strchr(stops, text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

// The whole word has to match: "wall" is not taken from "walls".
bool CLineScan::TakeWord(const char* word) {
  const size_t start = pos_;
  if (Word() == word) return true;
  pos_ = start;
  return false;
}

bool CLineScan::Number(long* out) {
  size_t start = pos_;
  SkipBlanks();
  size_t at = pos_;
  bool negative = at < text_.size() && text_[at] == '-';
  if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) ++at;
  if (at >= text_.size() || !IsDigitChar(text_[at])) {
    pos_ = start;
    return false;
  }
  // Held far inside the range of long so that no digit string overflows it.
  constexpr long kHuge = 1L << 40;
  long value = 0;
  // Once value reaches kHuge, further digits are consumed but no longer added, so the cursor still
  // ends behind the whole number.
  for (; at < text_.size() && IsDigitChar(text_[at]); ++at)
    if (value < kHuge) value = value * 10 + (text_[at] - '0');
  pos_ = at;
  if (out) *out = negative ? -value : value;
  return true;
}

bool CLineScan::UShort(uint16_t* out) {
  long value;
  if (!Number(&value)) return false;
  if (out) *out = uint16_t(value);
  return true;
}

bool CLineScan::Short(int16_t* out) {
  long value;
  if (!Number(&value)) return false;
  // 40000 comes out as 40000 - 65536 = -25536.
  if (out) *out = int16_t(uint16_t(value));
  return true;
}

bool CLineScan::Quoted(std::string* out) {
  size_t start = pos_;
  if (!SkipBlanks() || Peek() != '"') {
    pos_ = start;
    return false;
  }
  size_t close = text_.find('"', pos_ + 1);
  if (close == std::string::npos) {
    pos_ = start;
    return false;
  }
  if (out) *out = text_.substr(pos_ + 1, close - pos_ - 1);
  pos_ = close + 1;
  return true;
}

bool ReadFileLine(FILE* file, std::string* out) {
  int c = std::getc(file);
  if (c == EOF) return false;
  // The character read to detect the end of the file is the first of this line, so it goes back.
  std::ungetc(c, file);
  const char* text = FReadRestOfLine(file);
  out->assign(text ? text : "");
  FSkipLine(file);
  return true;
}
