// Bitmap files through SDL's own reader and writer, which need no video subsystem.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/Platform.h"

namespace plat {

namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// A file shorter than the pixels its header names would make SDL allocate them all before it
// found them missing; only uncompressed ones say how many bytes they need. Counting only up to
// the last row's pixels, never its padding, refuses nothing that SDL reads.
bool HoldsPixels(uint64_t fileSize, uint64_t pixelsAt, int64_t width, int64_t rows,
                 uint64_t bitsPerPixel) {
  if (width <= 0 || rows <= 0 || bitsPerPixel == 0) return true;
  const uint64_t rowBits = uint64_t(width) * bitsPerPixel;  // below 2^47
  const uint64_t rowBytes = (rowBits + 31) / 32 * 4;
  const uint64_t lastRow = (rowBits + 7) / 8;
  if (pixelsAt > fileSize) return false;
  const uint64_t left = fileSize - pixelsAt;
  if (uint64_t(rows - 1) > left / rowBytes) return false;
  return left - uint64_t(rows - 1) * rowBytes >= lastRow;
}

}  // namespace

bool ReadBitmapHeader(const std::string& enginePath, BitmapHeader* out) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(OpenFile(enginePath, "rb"), std::fclose);
  uint8_t header[34] = {};
  const size_t got = file ? std::fread(header, 1, sizeof header, file.get()) : 0;
  // SDL reads the fields of a header cut short as what the file holds of them, zeros after its
  // end, and still sizes the picture by them: so does this, once the header's own size is there.
  if (got < 18 || header[0] != 'B' || header[1] != 'M') return false;
  const auto word = [&](int at) { return uint32_t(header[at] | header[at + 1] << 8); };
  const auto dword = [&](int at) { return word(at) | word(at + 2) << 16; };
  // The oldest header keeps 16-bit sizes and no compression; every later one signed 32-bit, a
  // negative height for rows stored top first.
  uint32_t bitsPerPixel = 0;
  out->compressed = false;
  if (dword(14) == 12) {
    out->width = word(18);
    out->height = word(20);
    bitsPerPixel = word(24);
  } else {
    out->width = int32_t(dword(18));
    out->height = std::abs(int64_t(int32_t(dword(22))));
    bitsPerPixel = word(28);
    // SDL reads every other compression as none.
    constexpr uint32_t kRle8 = 1, kRle4 = 2;
    out->compressed = dword(30) == kRle8 || dword(30) == kRle4;
  }
  long size = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
  out->holdsPixels =
      size >= 0 && (out->compressed ||
                    HoldsPixels(uint64_t(size), dword(10), out->width, out->height, bitsPerPixel));
  return true;
}

bool LoadBitmapFile(const std::string& enginePath,
                    const std::function<uint8_t*(int width, int height)>& cells) {
  BitmapHeader header;
  if (ReadBitmapHeader(enginePath, &header) && !header.holdsPixels) return false;
  FILE* opened = OpenFile(enginePath, "rb");
  SDL_RWops* file = opened ? SDL_RWFromFP(opened, SDL_TRUE) : nullptr;
  if (!file) {
    if (opened) std::fclose(opened);
    return false;
  }
  SurfacePtr loaded(SDL_LoadBMP_RW(file, 1));
  if (!loaded) return false;
  const int w = loaded->w, h = loaded->h;
  if (w > std::numeric_limits<int>::max() / 4) return false;  // a row of cells past SDL's pitch
  uint8_t* target = cells(w, h);
  if (!target) return false;
  // Little-endian BGRX: the bytes blue, green, red, unused, as the engine's cells are. The rows
  // are converted straight into the cells, the bottom one first, with no copy between.
  const int rowBytes = w * 4;
  SurfacePtr bgrx(
      SDL_CreateRGBSurfaceWithFormatFrom(target, w, h, 32, rowBytes, SDL_PIXELFORMAT_XRGB8888));
  if (!bgrx || SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE) != 0) return false;
  for (int y = 0; y < h; ++y) {
    SDL_Rect from = {0, y, w, 1}, to = {0, h - 1 - y, w, 1};
    if (SDL_BlitSurface(loaded.get(), &from, bgrx.get(), &to) != 0) return false;
  }
  // Transparent colours compare all four bytes: the fourth is always 0.
  for (size_t cell = 0; cell < size_t(w) * size_t(h); ++cell) target[cell * 4 + 3] = 0;
  return true;
}

bool SaveBitmapFile(const std::string& enginePath, const uint8_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24));
  if (!surface || SDL_LockSurface(surface.get()) != 0) return false;
  auto* target = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(height - 1 - y) * size_t(width) * 4;
    uint8_t* out = target + size_t(y) * size_t(surface->pitch);
    // SDL_PIXELFORMAT_BGR24 keeps the bytes in memory as blue, green, red.
    for (int x = 0; x < width; ++x) std::memcpy(out + size_t(x) * 3, row + size_t(x) * 4, 3);
  }
  SDL_UnlockSurface(surface.get());
  SDL_RWops* file = SDL_RWFromFile(NativePath(enginePath).c_str(), "wb");
  return file && SDL_SaveBMP_RW(surface.get(), file, 1) == 0;
}

}  // namespace plat
