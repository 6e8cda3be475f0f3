// The keywords each reader of this layer knows, one list a file (or a part of one), for the
// file's reference in docs/formats.md to be held against.
#pragma once

#include <vector>

#include "framework/KeywordWord.h"

// SSET.dat
std::vector<KeywordWord> SoundSetFileKeywords();
