// The keywords each reader of this layer knows, one list a file (or a part of one), for the
// file's reference in docs/formats.md to be held against.
#pragma once

#include <vector>

#include "framework/KeywordWord.h"

// scenario1.dat
std::vector<KeywordWord> ScenarioConfigKeywords();
// version.dat
std::vector<KeywordWord> VersionFileKeywords();
// DefaultsLast.dat
std::vector<KeywordWord> DefaultsLastFileKeywords();
// save.dat
std::vector<KeywordWord> SaveDatKeywords();
// party.dat
std::vector<KeywordWord> PartyDatKeywords();
