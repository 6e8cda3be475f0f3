#include "platform/AreaShrink.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// What one target pixel along a side takes from the source: the source pixels its span covers
// and how much of each.
struct Span {
  int first = 0;
  std::vector<double> weights;  // of source pixels first, first + 1, ...; they sum to 1
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<size_t>(to));
  const double step = double(from) / to;
  for (int t = 0; t < to; ++t) {
    const double begin = t * step, end = std::min((t + 1) * step, double(from));
    Span& s = spans[size_t(t)];
    s.first = int(begin);
    for (int p = s.first; p < from && p < end; ++p)
      s.weights.push_back((std::min(end, p + 1.0) - std::max(begin, double(p))) / step);
  }
  return spans;
}

constexpr int kChannels = 3;

double Channel(uint32_t pixel, int c) { return double((pixel >> (8 * c)) & 0xFF); }

}  // namespace

std::vector<uint32_t> ShrinkAveraged(const std::vector<uint32_t>& pixels, int width, int height,
                                     int toWidth, int toHeight) {
  if (width < 1 || height < 1 || toWidth < 1 || toHeight < 1 || toWidth > width ||
      toHeight > height || pixels.size() != size_t(width) * size_t(height))
    return {};
  const std::vector<Span> across = Spans(width, toWidth), down = Spans(height, toHeight);
  // Rows first: every source row narrowed to the target's width.
  std::vector<double> narrowed(size_t(toWidth) * size_t(height) * kChannels, 0.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < toWidth; ++x) {
      const Span& s = across[size_t(x)];
      double* out = &narrowed[(size_t(y) * size_t(toWidth) + size_t(x)) * kChannels];
      for (size_t k = 0; k < s.weights.size(); ++k) {
        const uint32_t pixel = pixels[size_t(y) * size_t(width) + size_t(s.first) + k];
        for (int c = 0; c < kChannels; ++c) out[c] += Channel(pixel, c) * s.weights[k];
      }
    }
  std::vector<uint32_t> shrunk(size_t(toWidth) * size_t(toHeight), 0);
  for (int y = 0; y < toHeight; ++y) {
    const Span& s = down[size_t(y)];
    for (int x = 0; x < toWidth; ++x) {
      double sum[kChannels] = {};
      for (size_t k = 0; k < s.weights.size(); ++k) {
        const double* in =
            &narrowed[((size_t(s.first) + k) * size_t(toWidth) + size_t(x)) * kChannels];
        for (int c = 0; c < kChannels; ++c) sum[c] += in[c] * s.weights[k];
      }
      uint32_t pixel = 0;
      for (int c = 0; c < kChannels; ++c)
        pixel |= uint32_t(std::clamp(std::lround(sum[c]), 0L, 255L)) << (8 * c);
      shrunk[size_t(y) * size_t(toWidth) + size_t(x)] = pixel;
    }
  }
  return shrunk;
}

}  // namespace plat
