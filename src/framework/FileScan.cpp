#include "framework/FileScan.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/DecimalNumber.h"
#include "framework/HeapString.h"
#include "framework/TextOps.h"
#include "framework/ValueBuffer.h"

// Data files are read by one thread at a time, so characters are taken
// without the stream's lock.

namespace {

// Most characters read are letters and digits: one comparison tells them.
bool IsSpace(int c) { return c <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r')); }

// A CR counts as line end: of CRLF only the LF is left for FSkipLine.
bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

// The characters the stream holds read ahead and has not handed out yet, the
// ones getc_unlocked returns next. The scans look at them in place and move
// the stream past what they take; a refill, and the end of the file, still
// come through getc_unlocked, so positions and the end-of-file flag are those
// of reading character by character.
struct Window {
  const char* begin;
  const char* end;
};

#ifdef __GLIBC__
Window Buffered(FILE* file) { return {file->_IO_read_ptr, file->_IO_read_end}; }
void Pass(FILE* file, size_t count) { file->_IO_read_ptr += count; }
#else
// The buffer is out of reach: every character is read alone.
Window Buffered(FILE*) { return {nullptr, nullptr}; }
void Pass(FILE*, size_t) {}
#endif

// The next character, left in the file; EOF at the end.
int Peek(FILE* file) {
  const Window window = Buffered(file);
  if (window.begin < window.end) return (unsigned char)*window.begin;
  const int c = getc_unlocked(file);
  if (c != EOF) std::ungetc(c, file);
  return c;
}

// Passes over the next character.
void Take(FILE* file) { (void)getc_unlocked(file); }

// Takes characters while accept takes them, keeping what fits into buffer
// (always terminated when given); the first one refused stays in the file.
// The number of characters taken.
template <class Accept>
size_t ScanWhile(FILE* file, char* buffer, size_t size, Accept accept) {
  const size_t room = buffer && size ? size - 1 : 0;
  size_t read = 0, kept = 0;
  for (;;) {
    const Window window = Buffered(file);
    const char* at = window.begin;
    for (; at < window.end && accept((unsigned char)*at); ++at)
      if (kept < room) buffer[kept++] = *at;
    read += size_t(at - window.begin);
    Pass(file, size_t(at - window.begin));
    if (at < window.end) break;
    // The window is used up: this read refills it or meets the end.
    const int c = getc_unlocked(file);
    if (c == EOF) break;
    if (!accept(c)) {
      std::ungetc(c, file);
      break;
    }
    if (kept < room) buffer[kept++] = char(c);
    ++read;
  }
  if (buffer && size) buffer[kept] = 0;
  return read;
}

// Into the value buffer; null when nothing was taken.
template <class Accept>
char* ScanValue(FILE* file, Accept accept) {
  if (!file) return nullptr;
  return ScanWhile(file, g_valueBuffer, kValueBufferSize, accept) ? g_valueBuffer : nullptr;
}

char* ScanWord(FILE* file) {
  return ScanValue(file, [](int c) { return c != ' ' && !IsLineEnd(c); });
}

// Whitespace, a sign and decimal digits, as "%d" reads them.
bool ScanInteger(FILE* file, DecimalNumber* out) {
  if (!file) return false;
  ScanWhile(file, nullptr, 0, IsSpace);
  int c = Peek(file);
  DecimalNumber number;
  number.negative = c == '-';
  if (c == '-' || c == '+') {
    Take(file);
    c = Peek(file);
  }
  if (c == EOF || !IsDigit(c)) return false;
  ScanWhile(file, nullptr, 0, [&number](int digit) {
    if (!IsDigit(digit)) return false;
    number.AddDigit(digit - '0');
    return true;
  });
  *out = number;
  return true;
}

}  // namespace

char* FReadRestOfLine(FILE* file) {
  return ScanValue(file, [](int c) { return !IsLineEnd(c); });
}

char* FReadToSemicolon(FILE* file) {
  return ScanValue(file, [](int c) { return c != ';' && !IsLineEnd(c); });
}

char* FReadWord(FILE* file) {
  if (!file || !FSkipBlanks(file)) return nullptr;
  return ScanWord(file);
}

char* FReadWordLoose(FILE* file) {
  if (!file) return nullptr;
  FSkipBlanks(file);
  return ScanWord(file);
}

char* FReadWordAlloc(FILE* file) {
  char* word = FReadWord(file);
  return word ? AllocString(word) : nullptr;
}

char* FReadQuotedString(FILE* file) {
  if (!file || !FSkipBlanks(file) || Peek(file) != '"') return nullptr;
  Take(file);
  char* text = ScanValue(file, [](int c) { return c != '"' && !IsLineEnd(c); });
  if (Peek(file) != '"') return nullptr;  // not closed on this line
  Take(file);
  return text ? AllocStringOrNull(text) : nullptr;
}

char* FReadQuotedValue(FILE* file) {
  if (!file) return nullptr;
  ScanWhile(file, nullptr, 0, IsSpace);
  if (Peek(file) != '"') return nullptr;
  Take(file);
  ScanWhile(file, g_valueBuffer, kValueBufferSize, [](int c) { return c != '"' && !IsLineEnd(c); });
  if (Peek(file) != '"') return nullptr;
  Take(file);
  return g_valueBuffer;
}

char* AllocStringOrNull(const char* text) {
  if (text && std::strcmp(text, "<NULL>") == 0) return nullptr;
  return AllocString(text);
}

int FReadInt(FILE* file, int* value) {
  DecimalNumber number;
  if (!value || !ScanInteger(file, &number)) return 0;
  const long long v = number.Held();
  *value = int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
  return 1;
}

// The 16-bit forms keep the number's low bits, as formatted input does ("-1" is 65535).
int FReadUShort(FILE* file, uint16_t* value) {
  DecimalNumber number;
  if (!value || !ScanInteger(file, &number)) return 0;
  *value = uint16_t(number.LowBits());
  return 1;
}

int FReadShort(FILE* file, int16_t* value) {
  DecimalNumber number;
  if (!value || !ScanInteger(file, &number)) return 0;
  *value = int16_t(uint16_t(number.LowBits()));
  return 1;
}

int FReadByte(FILE* file, uint8_t* value) {
  uint16_t v;
  if (!FReadUShort(file, &v)) return 0;
  if (value) *value = uint8_t(v);
  return 1;
}

int FReadFloat(FILE* file, float* value) {
  if (!file || !value) return 0;
  // Digits past the first kKept of the whole part only raise the exponent,
  // and past them in the fraction they are dropped, so the text stays short.
  constexpr int kKept = 40;
  std::string text;
  int c;
  do c = getc_unlocked(file);
  while (c != EOF && IsSpace(c));
  if (c == '-' || c == '+') {
    text += char(c);
    c = getc_unlocked(file);
  }
  int digits = 0, dropped = 0;
  for (; c != EOF && IsDigit(c); c = getc_unlocked(file), ++digits)
    if (digits < kKept)
      text += char(c);
    else
      ++dropped;
  if (c == '.') {
    text += '.';
    for (c = getc_unlocked(file); c != EOF && IsDigit(c); c = getc_unlocked(file), ++digits)
      if (digits < kKept) text += char(c);
  }
  long exponent = dropped;
  if (digits && (c == 'e' || c == 'E')) {
    c = getc_unlocked(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = getc_unlocked(file);
    long e = 0;
    for (; c != EOF && IsDigit(c); c = getc_unlocked(file))
      if (e < 100000) e = e * 10 + (c - '0');
    exponent += negative ? -e : e;
  }
  if (c != EOF) std::ungetc(c, file);
  if (!digits) return 0;
  text += 'e' + std::to_string(exponent);
  const float v = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(v)) return 0;
  *value = v;
  return 1;
}

long WordValue(const char* word) { return word ? std::strtol(word, nullptr, 10) : 0; }

int ParseDecimal(const char* text) {
  const long value = WordValue(text);
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

size_t FReadToken(FILE* file, char* buffer, size_t size) {
  if (buffer && size) buffer[0] = 0;
  if (!file || !buffer || !size) return 0;
  ScanWhile(file, nullptr, 0, IsSpace);
  return ScanWhile(file, buffer, size, [](int ch) { return !IsSpace(ch); });
}

size_t FSkipBlanks(FILE* file) {
  return file ? ScanWhile(file, nullptr, 0, [](int c) { return c == ' '; }) : 0;
}

void FSkipLine(FILE* file) {
  if (!file) return;
  ScanWhile(file, nullptr, 0, [](int c) { return c != '\n'; });
  Take(file);  // the line end
}

bool ReadFileLine(FILE* file, std::string* out) {
  if (Peek(file) == EOF) return false;
  const char* text = FReadRestOfLine(file);
  out->assign(text ? text : "");
  FSkipLine(file);
  return true;
}
