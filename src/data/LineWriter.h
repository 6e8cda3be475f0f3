// Writing the keyword lines of a data file the engine makes: each setting on a line of its
// own, most of them only when they differ from the default, and whether every write went well.
#pragma once

#include <cstdarg>
#include <cstdio>

class CLineWriter {
 public:
  explicit CLineWriter(FILE* file) : file_(file) {}

  FILE* File() const { return file_; }
  // One line; the line end is added.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    Track(std::vfprintf(file_, format, args) >= 0 && std::fputc('\n', file_) != EOF);
    va_end(args);
  }
  // "<keyword>: <value>" for a value other than 0.
  void NonZero(const char* keyword, int value) {
    if (value) Line("%s: %d", keyword, value);
  }
  // The keyword alone, when present.
  void Word(const char* keyword, bool present) {
    if (present) Line("%s", keyword);
  }
  // The result of a write made by other means.
  void Track(bool written) { ok_ = ok_ && written; }
  bool ok() const { return ok_; }

 private:
  FILE* file_;
  bool ok_ = true;
};
