#include "framework/FileOps.h"

#include <cstdint>

#include "framework/FilePath.h"
#include "platform/Platform.h"

FILE* AOpenFile(const char* path, const char* mode) {
  if (IsEmptyPath(path) || !mode) return nullptr;
  return plat::OpenFile(path, mode);
}

int AFileExists(const char* path) { return !IsEmptyPath(path) && plat::FileExists(path); }

int AIsRealFolder(const char* path) {
  return !IsEmptyPath(path) && plat::GetEntryKind(path) == plat::EntryKind::kFolder;
}

int AEntryExists(const char* path) {
  return !IsEmptyPath(path) && plat::GetEntryKind(path) != plat::EntryKind::kMissing;
}

int AGetFileLength(long* outLength, const char* path) {
  if (!outLength) return 0;
  *outLength = 0;
  FilePtr f(AOpenFile(path, "rb"));
  if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return 0;
  long length = std::ftell(f.get());
  if (length < 0) return 0;
  *outLength = length;
  return 1;
}

int AGetModifiedTime(const char* path, int64_t* nanoseconds) {
  return !IsEmptyPath(path) && nanoseconds && plat::GetModifiedTime(path, nanoseconds);
}

int ACopyFile(const char* source, const char* target) {
  return !IsEmptyPath(source) && !IsEmptyPath(target) && plat::CopyFile(source, target);
}

int ARemoveFile(const char* path) { return !IsEmptyPath(path) && plat::RemoveFile(path); }

int ARenameFile(const char* oldPath, const char* newPath) {
  return !IsEmptyPath(oldPath) && !IsEmptyPath(newPath) && plat::RenameFile(oldPath, newPath);
}

int AExchangeFolders(const char* a, const char* b) {
  return !IsEmptyPath(a) && !IsEmptyPath(b) && plat::ExchangeFolders(a, b);
}

int AMakeDir(const char* path) { return !IsEmptyPath(path) && plat::MakeFolder(path); }

int ASyncPath(const char* path) { return !IsEmptyPath(path) && plat::SyncPath(path); }

int AReadFile(const char* path, std::vector<uint8_t>* out) {
  FilePtr f(AOpenFile(path, "rb"));
  if (!f || !out) return 0;
  uint8_t chunk[16384];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0)
    out->insert(out->end(), chunk, chunk + n);
  return !std::ferror(f.get());
}

int FWriteInt32(FILE* file, int value) {
  if (!file) return 0;
  uint32_t v = uint32_t(value);
  unsigned char bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  return std::fwrite(bytes, 1, 4, file) == 4;
}

int FReadInt32(FILE* file, int* value) {
  if (!file || !value) return 0;
  unsigned char b[4];
  if (std::fread(b, 1, 4, file) != 4) return 0;
  *value = int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return 1;
}
