// A picture made smaller by averaging: each pixel of the smaller picture is the mean of the area
// of the larger one it covers, so a stroke one pixel wide always leaves its trace instead of
// vanishing with a dropped row or column.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// The width x height picture (0x00RRGGBB, rows top first) at toWidth x toHeight, neither larger
// than the picture's own side nor below 1; empty when the sizes are out of range.
std::vector<uint32_t> ShrinkAveraged(const std::vector<uint32_t>& pixels, int width, int height,
                                     int toWidth, int toHeight);

}  // namespace plat
