/*
 * Copies, lower-cases, compares and shifts characters in plain buffers, changing the case of ASCII
 * letters only. The two bounded copies share one loop and the two shifts share one guard, so each
 * pair accepts the same cases. The scratch form writes to a shared buffer, so its result lasts
 * only until that buffer is next written.
 */
#include "framework/TextOps.h"

#include <cstring>

#include "framework/ValueBuffer.h"

namespace {

constexpr int kScratchTextMax = 512;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// A null end means the terminator alone stops the copy.
void CopyBounded(char* destination, const char* source, const char* end, int n) {
  // n is tested before source is read, so source[n] is not touched; the terminator may land at
  // destination[n].
  int i = 0;
  for (; i < n && source[i] && source + i != end; ++i) destination[i] = source[i];
  destination[i] = 0;
}

// Both shifts refuse the same cases: nothing to move or n beyond the text.
bool CanShift(const char* buffer, int n, int length) {
  return buffer && n > 0 && length > 1 && n <= length - 1;
}

}  // namespace

// 321 gives 256 and 13 gives 0, both with an empty low byte.
int FilterPrintableKey(int key) { return (key >= 32 && key <= 126) ? key : (key & ~0xFF); }

void CopyLower(const char* source, char* destination, int n) {
  if (!destination || n <= 0) return;
  if (!source) {
    destination[0] = 0;
    return;
  }
  for (int i = 0; i < n; ++i) {
    destination[i] = Lower(source[i]);
    if (!source[i]) break;
  }
}

char* LowerToScratch(const char* text) {
  CopyLower(text, g_valueBuffer, kScratchTextMax);
  // CopyLower adds no terminator when the text has 512 characters or more.
  g_valueBuffer[kScratchTextMax] = 0;
  return g_valueBuffer;
}

void CopyTextN(char* destination, const char* source, int n) {
  if (!destination || !source || n <= 0) return;
  CopyBounded(destination, source, nullptr, n);
}

void CopyTextUntil(char* destination, const char* source, const char* end, int n) {
  if (!destination || !source || !end || n <= 0) return;
  CopyBounded(destination, source, end, n);
}

int EqualNoCase(const char* a, const char* b, int n) {
  if (!a || !b) return 0;
  // With n <= 0 only a difference or the terminator ends the loop.
  for (int i = 0; n <= 0 || i < n; ++i) {
    if (Upper(a[i]) != Upper(b[i])) return 0;
    if (!a[i]) return 1;
  }
  return 1;
}

int ShiftTextRight(char* buffer, int n, int length) {
  if (!CanShift(buffer, n, length)) return 0;
  // With length 10 and n 3, seven bytes move onto an overlapping range, hence memmove; the first
  // three keep their old characters.
  std::memmove(buffer + n, buffer, size_t(length - n));
  return 1;
}

int ShiftTextLeft(char* buffer, int n, int length) {
  if (!CanShift(buffer, n, length)) return 0;
  std::memmove(buffer, buffer + n, size_t(length - n));
  return 1;
}

int IsDigit(int character) { return character >= '0' && character <= '9'; }
