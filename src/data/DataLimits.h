// Bounds on what a data file may ask for.
#pragma once

// Lists and tables of the data files are sized by a count in the file, and their entries are
// reached by 16-bit ids: no list needs more slots than this, and a larger count is a damaged
// file rather than a request for gigabytes.
constexpr int kMaxDataListSize = 65535;
