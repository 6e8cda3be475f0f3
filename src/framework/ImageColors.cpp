#include "framework/ImageColors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/Print.h"

namespace {

constexpr int kPixel = 4;

// The image's pixels, or null after printing the operation's error line.
uint8_t* Pixels(CBArray* grid, const void* params, const char* operation, size_t* bytes) {
  if (!grid || !params) {
    PrintLine("ERROR (%s): Missing param(s)", operation);
    return nullptr;
  }
  uint8_t* data = nullptr;
  int w, h, cs;
  grid->GetDims(&w, &h, &cs);
  // The per-byte tables hold four entries: other cell sizes would read past them.
  if (!grid->GetData(&data) || cs != kPixel) {
    PrintLine("ERROR (%s): Could not get array", operation);
    return nullptr;
  }
  *bytes = size_t(w) * size_t(h) * kPixel;
  return data;
}

uint8_t ToByte(float v, uint8_t low) {
  if (!(v > low)) return low;  // NaN too
  if (v >= 255.0f) return 255;
  return uint8_t(v);
}

int Adjust(const char* operation, CBArray* grid, int mode, const float* values, const void* key,
           const uint8_t* limits) {
  size_t bytes = 0;
  uint8_t* p = Pixels(grid, values, operation, &bytes);
  if (!p) return 0;
  for (size_t at = 0; at < bytes; at += kPixel) {
    if (key && std::memcmp(p + at, key, kPixel) == 0) continue;
    for (int b = 0; b < kPixel; ++b) {
      const float v = mode == 1 ? p[at + b] * values[b] : p[at + b] + values[b];
      p[at + b] = ToByte(std::trunc(v), limits ? limits[b] : 0);
    }
  }
  return 1;
}

}  // namespace

int CBAMakeAdjustValues(float* out, float red, float green, float blue) {
  if (!out) return 0;
  out[0] = blue;
  out[1] = green;
  out[2] = red;
  out[3] = 0;
  return 1;
}

int CBAAdjustAllColors(CBArray* grid, int mode, const float* values, const void* key) {
  return Adjust("CBAAdjustAllColors", grid, mode, values, key, nullptr);
}

int CBAAdjustAllColorsEx(CBArray* grid, int mode, const float* values, const void* key,
                         const uint8_t* limits) {
  return Adjust("CBAAdjustAllColorsEx", grid, mode, values, key, limits);
}

int CBASetGreyscale(CBArray* grid, const float* weights, uint8_t key) {
  size_t bytes = 0;
  uint8_t* p = Pixels(grid, weights, "CBASetGreyscale", &bytes);
  if (!p) return 0;
  int count = 0;
  for (int b = 0; b < kPixel; ++b) count += weights[b] >= 0;
  if (count == 0) return 1;  // no byte takes part: every cell counts as key
  for (size_t at = 0; at < bytes; at += kPixel) {
    bool allKey = true;
    float sum = 0;
    for (int b = 0; b < kPixel; ++b)
      if (weights[b] >= 0) {
        allKey = allKey && p[at + b] == key;
        sum += weights[b] * p[at + b];
      }
    if (allKey) continue;
    uint8_t v = ToByte(std::trunc(sum / count + 0.5f), 0);
    if (v == key) v = uint8_t(key + 1);
    for (int b = 0; b < kPixel; ++b)
      if (weights[b] >= 0) p[at + b] = v;
  }
  return 1;
}

int CBAFillWhiteCircle(CBArray* grid) {
  if (!grid) return 0;
  int w, h, cs;
  grid->GetDims(&w, &h, &cs);
  if (cs > kPixel) return 0;  // the value below has four bytes
  const uint8_t white[kPixel] = {255, 255, 255, 0};
  return CBAFillCircle(grid, white, w / 2, h / 2);
}

// Two half-discs of radius r = the smaller half-size, centred on row and
// column r, pulled apart by the extra height s or width t, with the band
// between them filled. Spans that leave the grid are refused by the line
// operations and so left out.
int CBAFillCircle(CBArray* grid, const void* value, int halfWidth, int halfHeight) {
  constexpr int kMaxHalf = 65535;  // keeps every span coordinate in range
  if (!grid || !value || halfWidth < 0 || halfHeight < 0 || halfWidth > kMaxHalf ||
      halfHeight > kMaxHalf)
    return 0;
  const int a = halfWidth, b = halfHeight;
  const int r = std::min(a, b);
  const int s = a < b ? 2 * (b - a) : 0;
  const int t = a > b ? 2 * (a - b) : 0;
  auto half = [r](int i) { return int(std::sqrt(double(r) * r - double(i) * i) + 0.5); };
  if (r > 1) {
    int i = 1, g;
    do {
      g = half(i);
      grid->DrawHLine(value, r - g, r - 1 + g + t, r - i);
      grid->DrawHLine(value, r - g, r - 1 + g + t, r + s + i - 1);
      ++i;
    } while (i < g);
    i = 1;
    do {
      g = half(i);
      grid->DrawVLine(value, r - i, r - g, r - 1 + s + g);
      grid->DrawVLine(value, r + t + i - 1, r - g, r - 1 + s + g);
      ++i;
    } while (i < g);
  }
  for (int y = r; y < r + s; ++y) grid->DrawHLine(value, 0, 2 * r - 1 + t, y);
  for (int x = r; x < r + t; ++x) grid->DrawVLine(value, x, 0, 2 * r - 1 + s);
  return 1;
}
