/*
 * Builds and takes apart engine paths as text alone, without looking at the disk. Joining writes
 * "\", while the folder check and the extension search accept "/" as a separator too. MakeFilePath
 * drops the folder when the name holds a "\"; JoinPath joins in every case.
 */
#include "framework/FilePath.h"

#include <cstdio>
#include <cstring>

namespace {

// The extension's "." in the last component; a dot in a folder name is no extension.
const char* ExtensionDot(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return nullptr;
  // A separator behind the last dot puts that dot in a folder's name: "a.b\c" has no extension.
  for (const char* p = dot; *p; ++p)
    if (*p == '\\' || *p == '/') return nullptr;
  return dot;
}

}  // namespace

int MakeFilePath(char* out, size_t size, const char* name, const char* folder) {
  if (!out || size == 0) return 0;
  out[0] = 0;
  if (!name || !folder) return 0;
  int n = std::strchr(name, '\\') ? std::snprintf(out, size, "%s", name)
                                  : std::snprintf(out, size, "%s\\%s", folder, name);
  // snprintf returns the length the whole path needs, so a value of size or more means it was cut.
  if (n < 0 || size_t(n) >= size) {
    out[0] = 0;  // a cut path would name another file
    return 0;
  }
  return 1;
}

bool StaysInsideFolder(const char* name) {
  if (IsEmptyPath(name) || *name == '\\' || *name == '/' || std::strchr(name, ':')) return false;
  for (const char* part = name; *part;) {
    size_t length = std::strcspn(part, "\\/");
    // Whole components are compared: "a\..\b" is refused, while "a..b" passes.
    if (length == 2 && part[0] == '.' && part[1] == '.') return false;
    part += length;
    if (*part) ++part;
  }
  return true;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

const char* GetFileExtension(const char* name) {
  if (!name) return nullptr;
  const char* dot = ExtensionDot(name);
  // A name ending in its dot gives an empty text, not null.
  return dot ? dot + 1 : nullptr;
}

void StripFileExtension(char* out, const char* name, int n) {
  if (!out || n <= 0) return;
  if (!name) {
    out[0] = 0;
    return;
  }
  const char* dot = ExtensionDot(name);
  size_t length = dot ? size_t(dot - name) : std::strlen(name);
  if (length > size_t(n)) length = size_t(n);
  std::memcpy(out, name, length);
  out[length] = 0;
}
