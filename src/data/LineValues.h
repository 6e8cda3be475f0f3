// The values on the rest of one line of a data file, read in order as formatted input reads
// them: once a value is missing or malformed, every later read fails too and leaves its
// field as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

class CLineValues {
 public:
  explicit CLineValues(const char* text) : text_(text ? text : "") {}
  // The rest of the file's current line; its line end stays in the file.
  static CLineValues FromFile(FILE* file);

  // "%hu" stored into a field of any integer width: the low bits are kept ("-1" gives 65535,
  // or 255 in a byte).
  template <class Field>
  bool Unsigned(Field* out) {
    long long value;
    if (!Integer(&value)) return false;
    *out = static_cast<Field>(static_cast<uint16_t>(value));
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
  bool Float(float* out);
  // "%s": the next run of non-blanks.
  bool Word(std::string* out);
  // After the blanks, the text between two double quotes.
  bool Quoted(std::string* out);
  // The text up to the next c (not empty), with the cursor past c.
  bool UpTo(char c, std::string* out);
  // The character c right at the cursor, blanks not passed over.
  bool Literal(char c);
  bool AtEnd();

 private:
  bool Integer(long long* out);
  void SkipBlanks();
  bool Fail() { return !(failed_ = true); }

  std::string text_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Texts of the data files: "<NULL>" and an empty text stand for none.
inline const char* TextOrNone(const std::string& text) {
  return text.empty() || text == "<NULL>" ? nullptr : text.c_str();
}
