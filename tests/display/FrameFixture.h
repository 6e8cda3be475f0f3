// Small frame images for the effect tests: pixels set by hand, a figure on
// black to mark, and comparison with a CBArray.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#include "framework/BArray.h"

namespace fxtest {

using Pixel = std::array<uint8_t, 4>;  // blue, green, red, spare

constexpr Pixel kBlack = {0, 0, 0, 0};
constexpr Pixel kWhite = {255, 255, 255, 0};

struct Frame {
  int w = 0, h = 0;
  std::vector<uint8_t> bytes;

  Frame(int width, int height, Pixel fill = kBlack) : w(width), h(height) {
    bytes.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) std::memcpy(&bytes[i], fill.data(), 4);
  }
  uint8_t* Cell(int x, int y) { return bytes.data() + (y * w + x) * 4; }
  const uint8_t* Cell(int x, int y) const { return bytes.data() + (y * w + x) * 4; }
  Pixel At(int x, int y) const {
    Pixel p;
    std::memcpy(p.data(), Cell(x, y), 4);
    return p;
  }
  void Set(int x, int y, Pixel p) { std::memcpy(Cell(x, y), p.data(), 4); }
  const uint8_t* data() const { return bytes.data(); }
  bool operator==(const Frame& o) const { return w == o.w && h == o.h && bytes == o.bytes; }
};

// Rows top first, as on screen: "bbggrr" per pixel.
inline void PrintTo(const Frame& f, std::ostream* os) {
  char text[8];
  for (int y = f.h - 1; y >= 0; --y) {
    *os << "\n";
    for (int x = 0; x < f.w; ++x) {
      const Pixel p = f.At(x, y);
      std::snprintf(text, sizeof text, "%02x%02x%02x ", p[0], p[1], p[2]);
      *os << text;
    }
  }
}

inline bool IsBlack(Pixel p) { return !p[0] && !p[1] && !p[2]; }

// A 6 x 6 figure on black: a coloured block with a hole, a pixel that is
// black with a non-zero spare byte, and a white pixel.
inline Frame Figure() {
  Frame f(6, 6);
  for (int y = 1; y <= 4; ++y)
    for (int x = 2; x <= 4; ++x) f.Set(x, y, {uint8_t(10 * x), uint8_t(20 * y), 200, 0});
  f.Set(3, 2, kBlack);
  f.Set(0, 5, {0, 0, 0, 9});
  f.Set(5, 0, kWhite);
  return f;
}

inline Frame FromArray(const CBArray& g) {
  int w, h, cs;
  g.GetDims(&w, &h, &cs);
  Frame f(w, h);
  uint8_t* data = nullptr;
  if (g.GetData(&data) && cs == 4) std::memcpy(f.bytes.data(), data, f.bytes.size());
  return f;
}

}  // namespace fxtest
