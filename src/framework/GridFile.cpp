// The grid file: "QUENDALIRAFILE B1 V1", "height width cellsize", "<Data>",
// each ended by one line feed, then the cells exactly as in memory.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "framework/BArray.h"
#include "framework/FileOps.h"
#include "framework/System.h"

namespace {

constexpr const char* kMagic = "QUENDALIRAFILE";
constexpr const char* kDataTag = "<Data>";
constexpr const char* kTypeLine = "%s B1 V1\n";
constexpr const char* kSizeLine = "%u %u %u\n";  // height, width, cell size
constexpr const char* kDataLine = "%s\n";
constexpr int kMostDigits = 32;

int SkipSpace(FILE* f) {
  int c;
  do c = std::fgetc(f);
  while (c != EOF && std::isspace(c));
  return c;
}

// The next whitespace-delimited word; the delimiter stays unread. False at the end of the file
// and for a word that does not fit: no word of the header is that long, and reading on to the
// end of one would read a damaged file to its end.
bool ReadToken(FILE* f, char* out, size_t size) {
  int c = SkipSpace(f);
  size_t n = 0;
  for (; c != EOF && !std::isspace(c); c = std::fgetc(f)) {
    if (n + 1 == size) return false;
    out[n++] = char(c);
  }
  if (c != EOF) std::ungetc(c, f);
  out[n] = 0;
  return n > 0;
}

// Passes over the rest of the line, as long as a header line may be.
bool SkipLine(FILE* f, size_t most) {
  for (int c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f))
    if (most-- == 0) return false;
  return true;
}

// Reads the three numbers of the size line. A number that is not there
// counts as 0, and so do the ones after it. False at the end of the file, and for a number
// longer than any size (the digits of a damaged file could go on to its end).
bool ReadSizes(FILE* f, uint64_t* values, int count) {
  bool readable = true;
  for (int i = 0; i < count; ++i) {
    values[i] = 0;
    if (!readable) continue;
    int c = SkipSpace(f);
    if (c == EOF) return false;
    if (!std::isdigit(c)) {
      std::ungetc(c, f);
      readable = false;
      continue;
    }
    for (int digits = 0; c != EOF && std::isdigit(c); c = std::fgetc(f)) {
      if (++digits > kMostDigits) return false;
      values[i] = std::min<uint64_t>(values[i] * 10 + uint64_t(c - '0'), uint64_t(1) << 40);
    }
    if (c != EOF) std::ungetc(c, f);
  }
  return true;
}

// Bytes from the current position to the end; -1 when it cannot be told.
long RemainingBytes(FILE* f) {
  long at = std::ftell(f);
  if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(f);
  if (std::fseek(f, at, SEEK_SET) != 0 || end < at) return -1;
  return end - at;
}

// The magic word, the rest of its line and the size line; null, or what is wrong.
const char* ReadHeader(FILE* f, uint64_t* sizes) {
  char token[512];
  if (!ReadToken(f, token, sizeof token)) return "Failed to load file type header";
  if (std::strcmp(token, kMagic) != 0) return "Incorrect header";
  if (!SkipLine(f, sizeof token)) return "Failed to load file type header";
  if (!ReadSizes(f, sizes, 3) || !sizes[0] || !sizes[1] || !sizes[2])
    return "Failed to load data header";
  return nullptr;
}

}  // namespace

uint64_t GridFileBytes(int64_t width, int64_t height, int64_t cellSize) {
  const uint64_t cells = GridByteSize(width, height, cellSize);
  if (cells == 0) return 0;
  return uint64_t(std::snprintf(nullptr, 0, kTypeLine, kMagic) +
                  std::snprintf(nullptr, 0, kSizeLine, unsigned(height), unsigned(width),
                                unsigned(cellSize)) +
                  std::snprintf(nullptr, 0, kDataLine, kDataTag)) +
         cells;
}

int ReadGridFileSizes(const char* path, uint64_t* width, uint64_t* height, uint64_t* cellSize) {
  FilePtr f(AOpenFile(path, "rb"));
  uint64_t sizes[3];  // height, width, cell size
  if (!f || ReadHeader(f.get(), sizes)) return 0;
  *height = sizes[0];
  *width = sizes[1];
  *cellSize = sizes[2];
  return 1;
}

uint64_t MaxGridFileBytes(int cellSize) {
  const uint64_t cells = kMaxGridBytes / uint64_t(cellSize);
  // Height times width is at most cells, so the two have at most one digit more than it.
  const int header = std::snprintf(nullptr, 0, kTypeLine, kMagic) +
                     std::snprintf(nullptr, 0, kSizeLine, unsigned(cells), 9u, unsigned(cellSize)) +
                     std::snprintf(nullptr, 0, kDataLine, kDataTag);
  return uint64_t(header) + cells * uint64_t(cellSize);
}

int CBArray::Save(const char* path) const {
  FilePtr f(AOpenFile(path, "wb"));
  if (!f) {
    SetLastErrorText("CBArray::Save: Failed to open file \"%s\"", path ? path : "");
    return 0;
  }
  if (std::fprintf(f.get(), kTypeLine, kMagic) < 0) {
    SetLastErrorText("CBArray::Save: Failed to save file type header");
    return 0;
  }
  const unsigned height = unsigned(height_), width = unsigned(width_);
  if (std::fprintf(f.get(), kSizeLine, height, width, unsigned(cellSize_)) < 0 ||
      std::fprintf(f.get(), kDataLine, kDataTag) < 0) {
    SetLastErrorText("CBArray::Save: Failed to save data header");
    return 0;
  }
  const size_t cells = size_t(width_) * size_t(height_);
  if (!data_ || std::fwrite(data_, size_t(cellSize_), cells, f.get()) < cells) {
    SetLastErrorText("CBArray::Save: Failed to save byte data");
    return 0;
  }
  if (std::fclose(f.release()) != 0) {
    SetLastErrorText("CBArray::Save: Failed to save byte data");
    return 0;
  }
  return 1;
}

int CBArray::Load(const char* path) {
  if (!path || !*path) {
    SetLastErrorText("CBArray::Load: Empty string invalid file name");
    return 0;
  }
  FilePtr f(AOpenFile(path, "rb"));
  if (!f) {
    SetLastErrorText("CBArray::Load: Failed to open file \"%s\"", path);
    return 0;
  }
  uint64_t sizes[3];  // height, width, cell size
  if (const char* fault = ReadHeader(f.get(), sizes)) {
    SetLastErrorText("CBArray::Load: %s", fault);
    return 0;
  }
  char token[512];
  // The header is not trusted: sizes past the grid limit are refused before
  // anything is allocated, and so is more data than the file holds.
  const uint64_t bytes = GridByteSize(int64_t(sizes[1]), int64_t(sizes[0]), int64_t(sizes[2]));
  if (bytes == 0) {
    SetLastErrorText("CBArray::Load: Failed to resize memory");
    return 0;
  }
  do {
    if (!ReadToken(f.get(), token, sizeof token)) {
      SetLastErrorText("CBArray::Load: Failed to find data tag");
      return 0;
    }
  } while (std::strcmp(token, kDataTag) != 0);
  std::fgetc(f.get());  // the line feed after the tag
  const long remaining = RemainingBytes(f.get());
  if (remaining < 0 || uint64_t(remaining) < bytes) {
    SetLastErrorText("CBArray::Load: Failed to load byte data");
    return 0;
  }
  if (!data_ || ByteSize() != bytes) {
    uint8_t* buffer = AllocGridBuffer(size_t(bytes), false);
    if (!buffer) {
      SetLastErrorText("CBArray::Load: Failed to resize memory");
      return 0;
    }
    FreeGridBuffer(data_);
    data_ = buffer;
  }
  height_ = int(sizes[0]);
  width_ = int(sizes[1]);
  cellSize_ = int(sizes[2]);
  const size_t cells = size_t(width_) * size_t(height_);
  if (std::fread(data_, size_t(cellSize_), cells, f.get()) < cells) {
    SetLastErrorText("CBArray::Load: Failed to load byte data");
    return 0;
  }
  return 1;
}
