// Scanners of the text data files, on a file that is already open.
//
// Texts go to the shared value buffer and last until the next read by anyone;
// callers copy what they keep. Longer texts are cut and the rest of them is
// passed over. A CR before the line end reads as part of the line end, so
// files written on Windows read the same.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The rest of the line without its end; null when it is empty.
char* FReadRestOfLine(FILE* file);
// Up to a ";" or the line end, neither consumed; null when empty.
char* FReadToSemicolon(FILE* file);
// One word after at least one blank; null without the blank or at the line end.
char* FReadWord(FILE* file);
// One word, the blanks before it optional.
char* FReadWordLoose(FILE* file);
// FReadWord as a heap string (AllocString).
char* FReadWordAlloc(FILE* file);
// A heap copy of the text between two double quotes on this line, after at
// least one blank; null for none, for "" and for "<NULL>".
char* FReadQuotedString(FILE* file);
// The text between two double quotes on one line, after any whitespace, line
// ends included, in the value buffer; null when there is none.
char* FReadQuotedValue(FILE* file);
// A heap copy of the text; null for "<NULL>".
char* AllocStringOrNull(const char* text);

// Numbers skip whitespace, line ends included, as formatted input does; 1 when read.
int FReadInt(FILE* file, int* value);                 // "%d", held to the range of int
int FReadUShort(FILE* file, uint16_t* value);         // "%hu"
int FReadShort(FILE* file, int16_t* value);           // "%hd"
int FReadByte(FILE* file, uint8_t* value = nullptr);  // "%hu", the low byte kept
// "%f" for decimal forms (sign, digits, fraction, exponent); values beyond
// the range of float are not read.
int FReadFloat(FILE* file, float* value);
// The decimal value at the start of a word; 0 for a word that is no number.
long WordValue(const char* word);
// The decimal value of a text as atoi reads it (leading white space, optional sign, digits up
// to the first non-digit; 0 without digits). Values beyond the int range saturate.
int ParseDecimal(const char* text);

// One whitespace-separated token into buffer (size bytes, cut to size - 1);
// the number of characters it had, 0 at the end of the file.
size_t FReadToken(FILE* file, char* buffer, size_t size);
// Passes over blanks (not tabs or line ends); how many there were.
size_t FSkipBlanks(FILE* file);
// Everything up to and including the next line end.
void FSkipLine(FILE* file);
// One line without its line end (cut to the value buffer); false at the end of the file.
bool ReadFileLine(FILE* file, std::string* out);
