// Key-value configuration files (scenario1.dat): a key up to the first ":" or the line end,
// then a value in double quotes after one blank or more, or else the rest of the line; "#"
// lines are comments and "/*" ... "*/" lines, each the whole key, a block of them. No magic
// line, no include.
#pragma once

#include <cstddef>
#include <functional>

// Key and value are cut to this many characters.
constexpr size_t kConfigTextLimit = 511;

// Hands every key line outside comments to apply, in file order; 0 when the file cannot be
// opened, else 1.
int ReadConfigLines(const char* path,
                    const std::function<void(const char* key, const char* value)>& apply);
