/*
 * Saves a window's composed picture as an 8-bit RGB PNG: the frame is copied out first, the file
 * is opened only if that frame has a width, and the rows are then encoded top to bottom.
 */
#include <png.h>

#include <cstdio>

#include "platform/Core.h"
#include "platform/Headless.h"

namespace plat::headless {

Frame ReadFrame(WindowId id) {
  Frame f;
  if (Window* w = FindWindow(id)) {
    f.width = w->width;
    f.height = w->height;
    f.pixels = ComposeFrame(*w);
  }
  return f;
}

namespace {

// Kept apart from the file handling: libpng reports errors by longjmp.
bool WriteImage(FILE* fp, const Frame& f) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(size_t(f.width) * 3);
  // A libpng error in a later call jumps back here; row is built before this point, so the return
  // still frees it.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, png_uint_32(f.width), png_uint_32(f.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      uint32_t p = f.At(x, y);
      // A pixel of 0x123456 gives the bytes 12, 34, 56 in hex; its top byte is dropped.
      row[size_t(x) * 3] = png_byte(p >> 16);
      row[size_t(x) * 3 + 1] = png_byte(p >> 8);
      row[size_t(x) * 3 + 2] = png_byte(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(WindowId id, const std::string& nativePath) {
  Frame f = ReadFrame(id);
  if (f.width <= 0) return false;
  FILE* fp = std::fopen(nativePath.c_str(), "wb");
  if (!fp) return false;
  bool ok = WriteImage(fp, f);
  // fclose comes first so that it runs after a failed encode too, and a failed final flush also
  // gives false.
  return std::fclose(fp) == 0 && ok;
}

}  // namespace plat::headless
