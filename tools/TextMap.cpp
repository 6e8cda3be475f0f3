/*
 * Builds the whole grid in memory first, so a bad row or character fails before Save is called.
 */
#include "TextMap.h"

#include "framework/BArray.h"

bool SaveTextMap(const std::string& path, const std::vector<std::string>& rows,
                 const TileLegend& legend) {
  if (rows.empty()) return false;
  const int width = int(rows[0].size()), height = int(rows.size());
  CBArray grid;
  if (!grid.Init(width, height, 2)) return false;
  for (int y = 0; y < height; ++y) {
    // Without this, a row shorter than the first would be indexed past its end.
    if (int(rows[size_t(y)].size()) != width) return false;
    for (int x = 0; x < width; ++x) {
      const auto tile = legend.find(rows[size_t(y)][size_t(x)]);
      if (tile == legend.end()) return false;
      // The legend's uint16_t matches the 2 bytes a cell given to Init.
      grid.SetCell(&tile->second, x, y);
    }
  }
  return grid.Save(path.c_str());
}
