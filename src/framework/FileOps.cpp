/*
 * Puts a check for null and empty paths in front of the platform's file calls, and adds whole-file
 * reading and integers of a fixed byte order on top of stdio. AReadFile opens through AOpenFile,
 * measures with FLength and enlarges its block with Regrow until a read comes up short. The
 * caller's buffer is replaced only when all of that has succeeded.
 */
#include "framework/FileOps.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "framework/FilePath.h"
#include "framework/Print.h"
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

namespace {

// The bytes moved into a block of the new capacity; false, the bytes kept, without memory.
bool Regrow(FileBytes* bytes, size_t capacity) {
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[capacity]);
  if (!block) return false;
  // On the first round there is no old block, and memcpy must not be given a null source.
  if (bytes->size) std::memcpy(block.get(), bytes->data.get(), bytes->size);
  bytes->data = std::move(block);
  return true;
}

}  // namespace

int AReadFile(const char* path, FileBytes* out) {
  FilePtr f(AOpenFile(path, "rb"));
  if (!f || !out) return 0;
  const long length = FLength(f.get());
  if (length < 0) return 0;
  // One byte over the length, so that the read which meets the end is the same read; a file
  // that grows as it is read takes more rounds, up to what a file opened for reading may hold.
  FileBytes bytes;
  // A file of 100 bytes gets a block of 101, and the read of 100 ends the loop. Had it grown to
  // 150, the read would fill all 101 and the next round would have room for 202.
  for (size_t capacity = size_t(length) + 1;; capacity *= 2) {
    // The extra 1 lets a file of exactly kMaxBinaryFileBytes have its spare byte too.
    if (capacity > plat::kMaxBinaryFileBytes + 1) return 0;
    if (!Regrow(&bytes, capacity)) {
      PrintLine("ERROR (AReadFile): Not enough memory for %s (%zu bytes)", path, capacity);
      return 0;
    }
    // Reads on behind the bytes already held; the stream keeps its position from round to round.
    bytes.size += std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, f.get());
    if (bytes.size < capacity) break;
  }
  // An error ends the loop with a short count just as the end of the file does, so the two are
  // told apart here, before out is touched.
  if (std::ferror(f.get())) return 0;
  *out = std::move(bytes);
  return 1;
}

long FLength(FILE* file) {
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) != 0 || (length = std::ftell(file)) < 0 ||
      std::fseek(file, 0, SEEK_SET) != 0)
    return -1;
  return length;
}

int FWriteInt32(FILE* file, int value) {
  if (!file) return 0;
  // Shifting the unsigned value puts the low byte first whatever the machine's own order: 258 is
  // written as 2, 1, 0, 0.
  uint32_t v = uint32_t(value);
  unsigned char bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  return std::fwrite(bytes, 1, 4, file) == 4;
}

int FReadInt32(FILE* file, int* value) {
  if (!file || !value) return 0;
  unsigned char b[4];
  // A short read leaves value as it was, but the bytes it did get are gone from the stream.
  if (std::fread(b, 1, 4, file) != 4) return 0;
  *value = int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return 1;
}
