// Lists sized by a count in a data file ("LIST: <n>") hold at most 65535 entries: ids and
// keys are 16-bit, so a larger list could never be filled, and its size would only be memory.
// The data-file loaders cut a larger count to it (BoundListSize); CDataFileReader's LIST
// helpers read one as no count.
#pragma once

#include <algorithm>

constexpr int kMaxListSize = 65535;

// A negative size stays negative, for the list's Init to refuse.
inline int BoundListSize(int size) { return std::min(size, kMaxListSize); }
