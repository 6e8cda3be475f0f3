// The keywords each reader of this layer knows, one list a file (or a part of one), for the
// file's reference in docs/formats.md to be held against.
#pragma once

#include <vector>

#include "framework/KeywordWord.h"

// TILESET.dat and VMTILESET.dat
std::vector<KeywordWord> TileSetFileKeywords();
// the frames of TILESET.dat and VMTILESET.dat
std::vector<KeywordWord> FrameSetFileKeywords();
// MAPSET.dat
std::vector<KeywordWord> MapSetFileKeywords();
// VFSET.dat
std::vector<KeywordWord> VFrameSetFileKeywords();
// VTSET.dat
std::vector<KeywordWord> VTileSetFileKeywords();
// VConfig.dat
std::vector<KeywordWord> VConfigFileKeywords();
