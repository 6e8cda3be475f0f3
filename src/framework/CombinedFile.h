// Combined files (.cf): every regular file of one folder in a single file.
// "QUENDALIRAFILE CF1" and a zero byte, then per file in listing order: its
// name and a zero byte, its length (4 bytes, little-endian), its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The combined file being written, beside its target: <path> and this.
constexpr const char* kCombiningSuffix = ".tmp";

// A folder without regular files makes no combined file (and returns 1).
// The target is replaced only when the whole combined file was written.
int CFCombineDirFiles(const char* folder, const char* path);
// One file of a combined file, as its header gives it.
struct CFEntry {
  std::string name;
  uint32_t length;
  long offset;  // where its bytes begin in the combined file
};
// The largest an entry of that name may be.
using CFEntryBound = std::function<uint64_t(std::string_view name)>;

// Every entry's header read in one pass over the combined file, seeking over the bytes, so that
// a refusal comes before anything is written. Refuses a combined file that is no regular file,
// entry names that are not a plain file name, an entry longer than bound gives (when given),
// more entries than maxEntries, and a combined file that ends inside an entry. The messages
// name each entry as it would stand in folder. 1 with *entries in file order.
int CFReadEntries(const char* path, const char* folder, std::vector<CFEntry>* entries,
                  const CFEntryBound& bound = nullptr, uint64_t maxEntries = UINT64_MAX);
// The entries CFReadEntries gave written into the folder, which is made when needed.
int CFExtractEntries(const char* path, const std::vector<CFEntry>& entries, const char* folder);
// The two in turn.
int CFUncombineDirFiles(const char* path, const char* folder, const CFEntryBound& bound = nullptr,
                        uint64_t maxEntries = UINT64_MAX);

// Each subfolder S of A becomes B\S.cf.
int CFCombineAllSubDirs(const char* folderA, const char* folderB);
// Each B\S.cf against A\S: 0 error, 1 all equal, 2 a difference (its
// extracted folder B\_TMP_S is left for inspection).
int CFVerifyAllSubDirs(const char* folderA, const char* folderB);
// Each A\N.cf becomes the folder B\N.
int CFUncombineAllSubDirs(const char* folderA, const char* folderB);
