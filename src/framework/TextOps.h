// Small text operations of the readers, the prompts and the line editor.
#pragma once

// The key when it is printable (32..126), else the key with its low byte
// cleared: callers reject a key whose low byte is 0.
int FilterPrintableKey(int key);

// Copies at most n characters in lower case, the terminator included when it
// comes within n; a null source leaves the destination empty.
void CopyLower(const char* source, char* destination, int n);
// The text in lower case, cut at 512 characters, in the value buffer.
char* LowerToScratch(const char* text);

// Copy up to the terminator (CopyTextUntil also up to, not including, end),
// at most n characters; the destination holds n + 1 bytes and is always
// terminated. Nothing happens for a null pointer or n <= 0.
void CopyTextN(char* destination, const char* source, int n);
void CopyTextUntil(char* destination, const char* source, const char* end, int n);

// 1 when the texts match in at most n characters (n = 0: all of them),
// a-z matching A-Z.
int EqualNoCase(const char* a, const char* b, int n);

// Moves the cursor past at most n leading blanks.
template <class Char>
void SkipBlanks(Char** cursor, int n) {
  if (!cursor || !*cursor) return;
  for (; n > 0 && **cursor == ' '; --n) ++*cursor;
}

// Move the text n places right (characters 0..length-n-1 to n..length-1) or
// left (n..length-1 to 0..length-n-1) inside a buffer; 1 when moved.
int ShiftTextRight(char* buffer, int n, int length);
int ShiftTextLeft(char* buffer, int n, int length);

int IsDigit(int character);
