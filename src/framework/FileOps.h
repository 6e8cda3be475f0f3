// Small file operations on engine paths (Windows-style, relative, "\" separated).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// Null for a null or empty path, or when opening fails.
FILE* AOpenFile(const char* path, const char* mode);
int AFileExists(const char* path);  // a file or a folder
// A folder itself: not a link to one, nor anything else.
int AIsRealFolder(const char* path);
// Anything at all at path, also a link that leads nowhere.
int AEntryExists(const char* path);
// The length in bytes; 0 when the file cannot be opened.
int AGetFileLength(long* outLength, const char* path);
// When the file or folder was last written (nanoseconds); 0 when it is not there.
int AGetModifiedTime(const char* path, int64_t* nanoseconds);
int ACopyFile(const char* source, const char* target);  // replaces the target
int ARemoveFile(const char* path);
int ARenameFile(const char* oldPath, const char* newPath);
// The two folders trade names in one step; 0 where that cannot be done.
int AExchangeFolders(const char* a, const char* b);
int AMakeDir(const char* path);  // one folder, not its parents
// A file's bytes, held without an allocation that could throw.
struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};
// The whole file's bytes into out; 0 when it cannot be opened or read, or when its bytes find no
// memory (a line naming the file says so).
int AReadFile(const char* path, FileBytes* out);
// A file or folder written through to the disk; 1 or 0.
int ASyncPath(const char* path);

// The length of an open file, which is then at its start; -1 when it cannot be told.
long FLength(FILE* file);

// One 4-byte little-endian integer; 0 for a null file or a short write or read.
int FWriteInt32(FILE* file, int value);
int FReadInt32(FILE* file, int* value);

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;
