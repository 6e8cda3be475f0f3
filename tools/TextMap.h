// A map grid drawn as rows of characters, one character a cell, the top row first: each
// character stands for a tile number, which the grid file stores in two bytes a cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 0 for a character that stands for no tile.
using TileOfChar = uint16_t (*)(char);

// False when the rows differ in length, a character names no tile or the file cannot be written.
bool SaveTextMap(const std::string& path, const std::vector<std::string>& rows, TileOfChar tileOf);
