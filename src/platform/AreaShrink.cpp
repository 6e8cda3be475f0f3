#include "platform/AreaShrink.h"

#include <algorithm>

namespace plat {

namespace {

constexpr int kChannels = 3;
// A weight's whole; a channel weighed by it, or a weighed channel weighed again, stays below the
// range of its lane, so no sum ever carries into the next channel.
constexpr int kWholeBits = 12;
constexpr uint32_t kWhole = 1u << kWholeBits;
constexpr int kLaneBits = 8 + kWholeBits;
constexpr uint64_t kLane = (uint64_t(1) << kLaneBits) - 1;

// The three channels of a pixel set a lane apart, so that one product weighs them all.
uint64_t Spread(uint32_t pixel) {
  return uint64_t(pixel & 0xFF) | uint64_t(pixel & 0xFF00) << (kLaneBits - 8) |
         uint64_t(pixel & 0xFF0000) << (2 * kLaneBits - 16);
}

// A channel weighed twice, back to its 8 bits, rounded.
uint32_t Channel(uint32_t twiceWeighed) {
  return (twiceWeighed + (1u << (2 * kWholeBits - 1))) >> (2 * kWholeBits);
}

}  // namespace

void AreaShrink::Spans::Make(int fromSide, int toSide) {
  if (from == fromSide && to == toSide) return;
  from = fromSide;
  to = toSide;
  first.assign(size_t(to), 0);
  count.assign(size_t(to), 0);
  weightsAt.assign(size_t(to), 0);
  weights.clear();
  // Measured so that a source pixel is `to` long and a target pixel `from`: all ends are whole.
  for (int t = 0; t < to; ++t) {
    const int64_t begin = int64_t(t) * from, end = begin + from;
    first[size_t(t)] = int(begin / to);
    weightsAt[size_t(t)] = int(weights.size());
    // Each weight is the rounded share covered so far less the share given before, so the
    // weights of a span sum to the whole exactly and a flat colour stays that colour.
    int64_t covered = 0;
    uint32_t given = 0;
    for (int64_t p = first[size_t(t)]; p * to < end; ++p) {
      covered += std::min(end, (p + 1) * to) - std::max(begin, p * to);
      const auto share = uint32_t((covered * kWhole * 2 + from) / (int64_t(from) * 2));
      weights.push_back(share - given);
      given = share;
    }
    count[size_t(t)] = int(weights.size()) - weightsAt[size_t(t)];
  }
}

void AreaShrink::Shrink(const std::vector<uint32_t>& pixels, int width, int height, int toWidth,
                        int toHeight, std::vector<uint32_t>* shrunk) {
  shrunk->clear();
  if (width < 1 || height < 1 || toWidth < 1 || toHeight < 1 || toWidth > width ||
      toHeight > height || pixels.size() != size_t(width) * size_t(height))
    return;
  across_.Make(width, toWidth);
  down_.Make(height, toHeight);
  const size_t rowChannels = size_t(toWidth) * kChannels;
  // Rows first: every source row narrowed to the target's width.
  narrowed_.resize(rowChannels * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = &pixels[size_t(y) * size_t(width)];
    uint32_t* out = &narrowed_[size_t(y) * rowChannels];
    for (int x = 0; x < toWidth; ++x, out += kChannels) {
      const uint32_t* source = in + across_.first[size_t(x)];
      const uint32_t* weight = &across_.weights[size_t(across_.weightsAt[size_t(x)])];
      uint64_t sum = 0;
      for (int k = 0; k < across_.count[size_t(x)]; ++k) sum += Spread(source[k]) * weight[k];
      for (int c = 0; c < kChannels; ++c) out[c] = uint32_t(sum >> (c * kLaneBits) & kLane);
    }
  }
  shrunk->resize(size_t(toWidth) * size_t(toHeight));
  row_.resize(rowChannels);
  for (int y = 0; y < toHeight; ++y) {
    std::fill(row_.begin(), row_.end(), 0u);
    for (int k = 0; k < down_.count[size_t(y)]; ++k) {
      const uint32_t weight = down_.weights[size_t(down_.weightsAt[size_t(y)] + k)];
      const uint32_t* in = &narrowed_[size_t(down_.first[size_t(y)] + k) * rowChannels];
      for (size_t i = 0; i < rowChannels; ++i) row_[i] += in[i] * weight;
    }
    uint32_t* out = &(*shrunk)[size_t(y) * size_t(toWidth)];
    for (int x = 0; x < toWidth; ++x) {
      const uint32_t* sum = &row_[size_t(x) * kChannels];
      out[x] = Channel(sum[0]) | Channel(sum[1]) << 8 | Channel(sum[2]) << 16;
    }
  }
}

}  // namespace plat
