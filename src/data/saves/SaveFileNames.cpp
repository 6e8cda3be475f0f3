/*
 * Matches a numbered file name and reads its number, which is written only on a match.
 */
#include "data/saves/SaveFileNames.h"

#include <algorithm>
#include <cctype>

bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix,
                  uint32_t* number) {
  // A name of just prefix and suffix is refused too, so at least one digit remains.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  uint64_t value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Capped at each digit, so a long run of digits cannot overflow the 64 bits.
    value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), UINT32_MAX);
  }
  if (number) *number = uint32_t(value);
  return true;
}
