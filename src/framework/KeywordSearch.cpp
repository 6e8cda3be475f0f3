/*
 * Searches an open data file line by line, from the current position, for a keyword or a key's
 * value. FFindKeyword leaves the file at the match so that the caller can read on. FFindKeyValue
 * copies the value out and rewinds.
 */
#include "framework/KeywordSearch.h"

#include <cstring>

#include "framework/FileScan.h"
#include "framework/ValueBuffer.h"

namespace {

// Reads the text; on the first difference pushes that character back.
bool MatchText(FILE* file, const char* text) {
  for (; *text; ++text) {
    int c = getc_unlocked(file);
    if (c != (unsigned char)*text) {
      // A mismatch on the line end must stay unread, or the caller's FSkipLine would drop the
      // following line too.
      if (c != EOF) std::ungetc(c, file);
      return false;
    }
  }
  return true;
}

bool AtEnd(FILE* file) {
  int c = getc_unlocked(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

}  // namespace

int FFindKeyword(FILE* file, const char* keyword) {
  if (!file || !keyword) return 0;
  bool inBlock = false;
  while (FReadToken(file, g_valueBuffer, kValueBufferSize)) {
    // The closing mark counts only as the first token of a line.
    if (inBlock)
      inBlock = std::strcmp(g_valueBuffer, "*/") != 0;
    else if (std::strcmp(g_valueBuffer, "/*") == 0)
      inBlock = true;
    else if (std::strcmp(g_valueBuffer, keyword) == 0)
      return 1;
    FSkipLine(file);
  }
  return 0;
}

int FFindKeyValue(FILE* file, const char* key, char* out, size_t outSize) {
  if (out && outSize) out[0] = 0;
  if (!file) return 0;
  int found = 0;
  if (key && out && outSize) {
    while (!found && !AtEnd(file)) {
      const char* value = nullptr;
      if (MatchText(file, key) && MatchText(file, ":") && FSkipBlanks(file))
        value = FReadRestOfLine(file);
      if (value) {
        std::strncpy(out, value, outSize - 1);
        out[outSize - 1] = 0;
        found = 1;
      }
      FSkipLine(file);
    }
  }
  std::rewind(file);
  return found;
}
