// The keywords each reader of this layer knows, one list a file (or a part of one), for the
// file's reference in docs/formats.md to be held against.
#pragma once

#include <vector>

#include "framework/KeywordWord.h"

// main.cfg
std::vector<KeywordWord> MainConfigKeywords();
// save\game.dat
std::vector<KeywordWord> GameStateFileKeywords();
// VFDisplay.cfg
std::vector<KeywordWord> VFDisplayConfigKeywords();
// DFStrip.cfg
std::vector<KeywordWord> DFStripConfigKeywords();
