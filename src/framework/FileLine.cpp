/*
 * Counts the LFs before the position from the file's start; a line end belongs to the line it
 * closes.
 */
#include "framework/FileLine.h"

int FLineAt(FILE* file, long position) {
  const long was = std::ftell(file);
  std::rewind(file);
  int line = 1;
  for (long i = 0; i < position; ++i) {
    const int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\n') ++line;
  }
  if (was >= 0) std::fseek(file, was, SEEK_SET);
  return line;
}
