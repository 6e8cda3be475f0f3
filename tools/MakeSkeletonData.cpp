// Makes the binary files of the skeleton scenario: three tile frames of plain colour and a
// figure (<id>.til, 32 x 32 pixels) and the one map grid (1.map), drawn below as text. A
// scenario of one's own may draw its frames in any program and convert them with the special
// tools menu's Bitmap Conversion Tool instead.
// Usage: MakeSkeletonData <DATA1 folder>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "TextMap.h"
#include "framework/BArray.h"

namespace {

constexpr int kSize = 32;

// The overhead view draws a figure's frame in place of the ground's, black and all, so the figure
// brings its own grass: a body and a head in its colour, rows counted from the bottom.
bool SaveFrame(const std::string& path, uint8_t red, uint8_t green, uint8_t blue, bool figure) {
  CBArray grid;
  uint8_t ground[4], colour[4];
  PackRGB(ground, 60, 140, 50);
  PackRGB(colour, red, green, blue);
  if (!grid.Init(kSize, kSize, 4) || !grid.FillPattern(figure ? ground : colour, 4)) return false;
  if (figure && !(grid.FillBox(colour, 11, 4, 20, 20) && grid.FillBox(colour, 13, 22, 18, 28)))
    return false;
  return grid.Save(path.c_str());
}

// '.' grass (tile 1), '#' wall (tile 2), '=' path (tile 3); the hero's tile 4 is drawn over the
// map where the party stands, never in the grid.
const TileLegend kTiles = {{'.', 1}, {'#', 2}, {'=', 3}};

// A walled yard crossed by a path, cells counted from 0 at the top left: the hero starts at 2 3,
// the path runs from 3 3 to 8 3.
// clang-format off
const std::vector<std::string> kYard = {
    "############",
    "#..........#",
    "#..........#",
    "#..======..#",
    "#..........#",
    "#..........#",
    "#..........#",
    "############",
};
// clang-format on

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeSkeletonData <DATA1 folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    int id;
    uint8_t red, green, blue;
    bool figure;
  } frames[] = {{1, 60, 140, 50, false},
                {2, 140, 130, 120, false},
                {3, 180, 150, 100, false},
                {4, 40, 90, 200, true}};
  for (const auto& f : frames) {
    const std::string path = folder + "/" + std::to_string(f.id) + ".til";
    if (!SaveFrame(path, f.red, f.green, f.blue, f.figure)) {
      std::fprintf(stderr, "MakeSkeletonData: could not write %s\n", path.c_str());
      return 1;
    }
  }
  if (!SaveTextMap(folder + "/1.map", kYard, kTiles)) {
    std::fprintf(stderr, "MakeSkeletonData: could not write 1.map\n");
    return 1;
  }
  return 0;
}
