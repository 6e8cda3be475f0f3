#include "platform/AreaShrink.h"

#include <algorithm>
#include <cstddef>

namespace plat {

namespace {

constexpr int kChannels = 3;
// A weight's whole: a channel weighed down and then across, rounding included, still fits in 32
// bits.
constexpr int kWholeBits = 12;
constexpr uint32_t kWhole = 1u << kWholeBits;

// A channel weighed twice, back to its 8 bits, rounded.
uint32_t Channel(uint32_t twiceWeighed) {
  return (twiceWeighed + (1u << (2 * kWholeBits - 1))) >> (2 * kWholeBits);
}

// One target row across: each pixel the weighed sum of the columns its span covers. Taps known
// here lets the compiler lay out the few products of a span.
template <int kTaps>
void SumAcross(const uint32_t* blue, const uint32_t* green, const uint32_t* red, const int* first,
               const uint32_t* weights, int taps, int to, uint32_t* out) {
  if constexpr (kTaps > 0) taps = kTaps;
  for (int x = 0; x < to; ++x, weights += taps) {
    const int f = first[x];
    uint32_t sum[kChannels] = {};
    for (int k = 0; k < taps; ++k) {
      sum[0] += blue[f + k] * weights[k];
      sum[1] += green[f + k] * weights[k];
      sum[2] += red[f + k] * weights[k];
    }
    out[x] = Channel(sum[0]) | Channel(sum[1]) << 8 | Channel(sum[2]) << 16;
  }
}

}  // namespace

void AreaShrink::Spans::Make(int fromSide, int toSide) {
  if (from == fromSide && to == toSide) return;
  from = fromSide;
  to = toSide;
  // Measured so that a source pixel is `to` long and a target pixel `from`: all ends are whole.
  std::vector<std::vector<uint32_t>> spans(static_cast<size_t>(to));
  std::vector<int> starts(static_cast<size_t>(to));
  for (int t = 0; t < to; ++t) {
    const int64_t begin = int64_t(t) * from, end = begin + from;
    starts[size_t(t)] = int(begin / to);
    // Each weight is the rounded share covered so far less the share given before, so the
    // weights of a span sum to the whole exactly and a flat colour stays that colour.
    int64_t covered = 0;
    uint32_t given = 0;
    for (int64_t p = starts[size_t(t)]; p * to < end; ++p) {
      covered += std::min(end, (p + 1) * to) - std::max(begin, p * to);
      const auto share = uint32_t((covered * kWhole * 2 + from) / (int64_t(from) * 2));
      spans[size_t(t)].push_back(share - given);
      given = share;
    }
  }
  taps = 0;
  for (const auto& span : spans) taps = std::max(taps, int(span.size()));
  // A span shorter than the taps is read from where all of them lie inside the side.
  first.assign(size_t(to), 0);
  weights.assign(size_t(to) * size_t(taps), 0);
  for (int t = 0; t < to; ++t) {
    const int start = starts[size_t(t)];
    first[size_t(t)] = std::min(start, from - taps);
    std::copy(spans[size_t(t)].begin(), spans[size_t(t)].end(),
              weights.begin() + std::ptrdiff_t(t) * taps + (start - first[size_t(t)]));
  }
}

void AreaShrink::Shrink(const std::vector<uint32_t>& pixels, int width, int height, int toWidth,
                        int toHeight, std::vector<uint32_t>* shrunk) {
  if (width < 1 || height < 1 || toWidth < 1 || toHeight < 1 || toWidth > width ||
      toHeight > height || pixels.size() != size_t(width) * size_t(height)) {
    shrunk->clear();
    return;
  }
  across_.Make(width, toWidth);
  down_.Make(height, toHeight);
  const auto sumAcross = across_.taps == 1   ? SumAcross<1>
                         : across_.taps == 2 ? SumAcross<2>
                         : across_.taps == 3 ? SumAcross<3>
                                             : SumAcross<0>;
  columns_.resize(size_t(width) * kChannels);
  uint32_t *blue = columns_.data(), *green = blue + width, *red = green + width;
  shrunk->resize(size_t(toWidth) * size_t(toHeight));
  for (int y = 0; y < toHeight; ++y) {
    // Down first: every column of the source rows the target row covers, weighed.
    const uint32_t* weights = &down_.weights[size_t(y) * size_t(down_.taps)];
    const uint32_t* row = &pixels[size_t(down_.first[size_t(y)]) * size_t(width)];
    std::fill(columns_.begin(), columns_.end(), 0u);
    for (int k = 0; k < down_.taps; ++k, row += width)
      for (int x = 0; x < width; ++x) {
        const uint32_t pixel = row[x];
        blue[x] += (pixel & 0xFF) * weights[k];
        green[x] += (pixel >> 8 & 0xFF) * weights[k];
        red[x] += (pixel >> 16 & 0xFF) * weights[k];
      }
    sumAcross(blue, green, red, across_.first.data(), across_.weights.data(), across_.taps, toWidth,
              &(*shrunk)[size_t(y) * size_t(toWidth)]);
  }
}

}  // namespace plat
