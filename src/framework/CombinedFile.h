// Combined files (.cf): every regular file of one folder in a single file.
// "QUENDALIRAFILE CF1" and a zero byte, then per file in listing order: its
// name and a zero byte, its length (4 bytes, little-endian), its bytes.
#pragma once

#include <cstdint>
#include <string_view>

// The combined file being written, beside its target: <path> and this.
constexpr const char* kCombiningSuffix = ".tmp";

// A folder without regular files makes no combined file (and returns 1).
// The target is replaced only when the whole combined file was written.
int CFCombineDirFiles(const char* folder, const char* path);
// The largest an entry of that name may be.
using CFEntryBound = uint64_t (*)(std::string_view name);

// Creates the folder when needed. Refuses a combined file that is no regular
// file, entry names that are not a plain file name, an entry longer than
// bound gives (when given) before any of it is written, more entries than
// maxEntries, and a combined file that ends inside an entry.
int CFUncombineDirFiles(const char* path, const char* folder, CFEntryBound bound = nullptr,
                        uint64_t maxEntries = UINT64_MAX);

// Each subfolder S of A becomes B\S.cf.
int CFCombineAllSubDirs(const char* folderA, const char* folderB);
// Each B\S.cf against A\S: 0 error, 1 all equal, 2 a difference (its
// extracted folder B\_TMP_S is left for inspection).
int CFVerifyAllSubDirs(const char* folderA, const char* folderB);
// Each A\N.cf becomes the folder B\N.
int CFUncombineAllSubDirs(const char* folderA, const char* folderB);
