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
  void Shrink(const std::vector<uint32_t>& pixels, int width, int height, int toWidth, int toHeight,
              std::vector<uint32_t>* shrunk);

 private:
  // What each target pixel along a side takes from the source: the same number of source pixels
  // from its first on, and how much of each in parts of a whole; those outside its span weigh 0.
  struct Spans {
    int from = 0, to = 0, taps = 0;
    std::vector<int> first;
    std::vector<uint32_t> weights;  // taps for each target pixel, summing to the whole
    void Make(int fromSide, int toSide);
  };

  Spans across_, down_;
  std::vector<uint32_t> columns_;  // the target row's columns before they are summed across,
                                   // one channel after the other
};

}  // namespace plat
