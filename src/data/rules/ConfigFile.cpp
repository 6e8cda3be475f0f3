#include "data/rules/ConfigFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/FileOps.h"
#include "framework/FileScan.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits one line; false for a line without a key.
bool SplitConfigLine(const char* line, std::string* key, std::string* value) {
  key->clear();
  value->clear();
  const char* colon = std::strchr(line, ':');
  const size_t keyLength = colon ? size_t(colon - line) : std::strlen(line);
  if (keyLength == 0) return false;
  key->assign(line, std::min(keyLength, kConfigTextLimit));
  if (!colon) return true;
  // Blanks never run on past the line: a bare "KEY:" has an empty value.
  const char* rest = colon + 1;
  const char* blanks = rest;
  while (IsBlank(*rest)) ++rest;
  // Quotes hold a value only after a blank; "KEY:"x"" keeps them as part of it.
  if (*rest == '"' && rest > blanks) {
    const char* text = rest + 1;
    const char* close = std::strchr(text, '"');
    const size_t length = close ? size_t(close - text) : std::strlen(text);
    value->assign(text, std::min(length, kConfigTextLimit));
  } else {
    value->assign(rest, std::min(std::strlen(rest), kConfigTextLimit));
  }
  return true;
}

}  // namespace

int ReadConfigLines(const char* path,
                    const std::function<void(const char* key, const char* value)>& apply) {
  FilePtr file(AOpenFile(path, "r"));
  if (!file) return 0;
  std::string line, key, value;
  bool inBlock = false;
  while (ReadFileLine(file.get(), &line)) {
    if (!SplitConfigLine(line.c_str(), &key, &value)) continue;
    if (inBlock) {
      inBlock = key != "*/";
    } else if (key == "/*") {
      inBlock = true;
    } else if (key[0] != '#') {
      apply(key.c_str(), value.c_str());
    }
  }
  return 1;
}
