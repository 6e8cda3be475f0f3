// A cursor over one line of a text data file. Nothing here looks past the
// end of the line.
//
// Two modes. kScan serves the line grammars of the tile-set and map-set files:
// blanks are spaces and tabs, and a read that finds nothing to take consumes
// nothing. kFormatted reads values as formatted input does: blanks are all
// whitespace within a line, and once a value is missing or malformed the rest
// of the line is dropped, so every later read fails too and leaves its field
// as it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/DecimalNumber.h"

class CLineScan {
 public:
  enum Mode { kScan, kFormatted };

  explicit CLineScan(std::string text, Mode mode = kScan) : text_(std::move(text)), mode_(mode) {}
  // Null reads as an empty line.
  explicit CLineScan(const char* text, Mode mode = kScan)
      : CLineScan(std::string(text ? text : ""), mode) {}
  // The rest of the file's current line in kFormatted mode; its line end stays in the file.
  static CLineScan FromFile(FILE* file);

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The character at the cursor, 0 at the end.
  char Peek() const { return AtEnd() ? 0 : text_[pos_]; }
  void Advance() {
    if (!AtEnd()) ++pos_;
  }
  // What is left of the line.
  std::string Rest() const { return AtEnd() ? std::string() : text_.substr(pos_); }
  // How many blanks were passed over.
  size_t SkipBlanks();
  // Passes over blanks and every character in the set.
  void SkipBlanksAnd(const char* set);
  // Past the next occurrence of c, or to the end.
  void SkipPast(char c);

  // After the blanks: the characters up to a blank, one of stops or the end
  // of the line; empty when there are none.
  std::string Word(const char* stops = "");
  // The same, up to a blank only; a missing word is a failed read.
  bool Word(std::string* out);
  // Passes over the next word only when it is this one.
  bool TakeWord(const char* word);
  // After the blanks: the text between two double quotes on this line; one
  // that is not closed is a failed read.
  bool Quoted(std::string* out);
  // The text up to the next c (not empty), with the cursor past c.
  bool UpTo(char c, std::string* out);
  // The character c right at the cursor, blanks not passed over.
  bool Literal(char c);

  // After the blanks: a decimal number with an optional sign, as formatted
  // input reads it, held far beyond the range of int.
  bool Number(long* out);
  // "%hu" or "%hd" (they keep the same bits) stored into a field of any
  // integer width: the number's low bits are kept ("-1" gives 65535, -1 in a
  // short, 255 in a byte).
  template <class Field>
  bool Short(Field* out) {
    static_assert(std::is_integral_v<Field>);
    DecimalNumber number;
    if (!Digits(&number)) return false;
    *out = static_cast<Field>(static_cast<uint16_t>(number.LowBits()));
    return true;
  }
  // "%d" held to the range of int, then stored with the field's low bits.
  template <class Field>
  bool Decimal(Field* out) {
    static_assert(std::is_integral_v<Field>);
    int value;
    if (!Int(&value)) return false;
    *out = static_cast<Field>(value);
    return true;
  }
  bool Int(int* out);
  // "%d" held to the range of the field: a number beyond it takes the nearer end of the range,
  // never wrapping into it.
  template <class Field>
  bool Held(Field* out) {
    static_assert(std::is_integral_v<Field>);
    int value;
    if (!Int(&value)) return false;
    *out = static_cast<Field>(std::clamp<long long>(value, std::numeric_limits<Field>::min(),
                                                    std::numeric_limits<Field>::max()));
    return true;
  }
  // "%f"; a value that is no finite number is read but not stored.
  bool Float(float* out);

 private:
  bool IsBlank(char c) const {
    return c == ' ' || c == '\t' || (mode_ == kFormatted && (c == '\v' || c == '\f'));
  }
  // A failed read that started at start; false.
  bool Fail(size_t start);
  // After the blanks: a sign and decimal digits; a failed read without a digit.
  bool Digits(DecimalNumber* out);

  std::string text_;
  size_t pos_ = 0;
  Mode mode_;
};

// Texts of the data files: "<NULL>" and an empty text stand for none.
inline const char* TextOrNone(const std::string& text) {
  return text.empty() || text == "<NULL>" ? nullptr : text.c_str();
}
