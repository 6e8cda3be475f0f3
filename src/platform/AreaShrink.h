// A picture made smaller by averaging: each pixel of the smaller picture is the mean of the area
// of the larger one it covers, so a stroke one pixel wide always leaves its trace instead of
// vanishing with a dropped row or column.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Keeps what a shrink from one size to another needs besides the pixels, so that a window shown
// shrunk frame after frame pays only for the pixels.
class AreaShrink {
 public:
  // The width x height picture (0x00RRGGBB, rows top first) at toWidth x toHeight, neither larger
  // than the picture's own side nor below 1, into shrunk; emptied when the sizes are out of range.
  void Shrink(const std::vector<uint32_t>& pixels, int width, int height, int toWidth,
              int toHeight, std::vector<uint32_t>* shrunk);

 private:
  // What each target pixel along a side takes from the source: the source pixels its span
  // covers and how much of each, in parts of a whole.
  struct Spans {
    int from = 0, to = 0;
    std::vector<int> first, count, weightsAt;
    std::vector<uint32_t> weights;  // those of one span sum to the whole
    void Make(int fromSide, int toSide);
  };

  Spans across_, down_;
  std::vector<uint32_t> narrowed_;  // every source row at the target's width, channel by channel
  std::vector<uint32_t> row_;       // the target row being summed, channel by channel
};

}  // namespace plat
