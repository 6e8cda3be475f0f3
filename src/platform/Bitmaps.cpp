// Bitmap files through SDL's own reader and writer, which need no video subsystem.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Platform.h"

namespace plat {

namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

bool ReadBitmapSize(const std::string& enginePath, int64_t* width, int64_t* height) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(NativePath(enginePath).c_str(), "rb"),
                                             std::fclose);
  uint8_t header[26];
  if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
      header[0] != 'B' || header[1] != 'M')
    return false;
  const auto word = [&](int at) { return uint32_t(header[at] | header[at + 1] << 8); };
  const auto dword = [&](int at) { return word(at) | word(at + 2) << 16; };
  // The oldest header keeps 16-bit sizes; every later one signed 32-bit, a negative height
  // for rows stored top first.
  if (dword(14) == 12) {
    *width = word(18);
    *height = word(20);
  } else {
    *width = int32_t(dword(18));
    *height = std::abs(int64_t(int32_t(dword(22))));
  }
  return true;
}

bool LoadBitmapFile(const std::string& enginePath, std::vector<uint8_t>* pixels, int* width,
                    int* height) {
  SDL_RWops* file = SDL_RWFromFile(NativePath(enginePath).c_str(), "rb");
  if (!file) return false;
  SurfacePtr loaded(SDL_LoadBMP_RW(file, 1));
  if (!loaded) return false;
  // Little-endian BGRX: the bytes blue, green, red, unused, as the engine's cells are.
  SurfacePtr bgrx(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
  if (!bgrx || SDL_LockSurface(bgrx.get()) != 0) return false;
  const int w = bgrx->w, h = bgrx->h;
  const size_t rowBytes = size_t(w) * 4;
  pixels->assign(rowBytes * size_t(h), 0);
  const auto* source = static_cast<const uint8_t*>(bgrx->pixels);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels->data() + size_t(h - 1 - y) * rowBytes;
    std::memcpy(row, source + size_t(y) * size_t(bgrx->pitch), rowBytes);
    // Transparent colours compare all four bytes: the fourth is always 0.
    for (int x = 0; x < w; ++x) row[size_t(x) * 4 + 3] = 0;
  }
  SDL_UnlockSurface(bgrx.get());
  *width = w;
  *height = h;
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
