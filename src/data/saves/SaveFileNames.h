// The names the engine gives the numbered files of a save: map<m>.dat, qmstack<m>.dat, <m>.map.
#pragma once

#include <cstdint>
#include <string_view>

// Whether name is prefix, one or more decimal digits, then suffix; *number, when given, the
// digits' value (held at UINT32_MAX).
bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix,
                  uint32_t* number = nullptr);
