// A map grid drawn as rows of characters, one character a cell, the top row first: a legend
// gives each character's tile number, which the grid file stores in two bytes a cell.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using TileLegend = std::map<char, uint16_t>;

// False when the rows differ in length, a character is not in the legend or the file cannot be
// written.
bool SaveTextMap(const std::string& path, const std::vector<std::string>& rows,
                 const TileLegend& legend);
