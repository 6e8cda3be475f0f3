/*
 * Builds save file names and recognises them, both from kPatterns, so a name built here is
 * recognised again as the same kind with the same number. SaveFileName joins prefix, number and
 * suffix; ClassifySaveFileName lowers the name's case and tries the rows in order, leaving digit
 * parsing to NumberedName.
 */
#include "framework/SaveFileNames.h"

#include <algorithm>
#include <cctype>

namespace {

struct NamePattern {
  SaveFile file;
  std::string_view prefix, suffix;
  bool numbered;
};

// pcid before pc: a name is taken by the first pattern it fits.
constexpr NamePattern kPatterns[] = {
    {SaveFile::kVersion, "version", ".dat", false},
    {SaveFile::kGame, "save", ".dat", false},
    {SaveFile::kParty, "party", ".dat", false},
    {SaveFile::kCharacter, "pc", ".dat", false},
    {SaveFile::kFormerMember, "pcid", ".dat", true},
    {SaveFile::kMember, "pc", ".dat", true},
    {SaveFile::kMapData, "map", ".dat", true},
    {SaveFile::kTriggers, "trigsave", ".dat", true},
    {SaveFile::kStackOrder, "qmstack", ".dat", true},
    {SaveFile::kEncounters, "egsave", ".dat", true},
    {SaveFile::kGrid, "", ".map", true},
    {SaveFile::kGridCheck, "", ".chk", true},
};

// Whether name is prefix, one or more decimal digits, then suffix.
bool NumberedName(std::string_view name, std::string_view prefix, std::string_view suffix,
                  uint32_t* number) {
  // Needing at least one character more than both ends together keeps them from overlapping and
  // leaves a digit to read: map.dat, 7 characters against 3 + 4, fails for the map row.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  uint64_t value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Held at each step, so a long run of digits cannot overflow 64 bits: 4294967296 gives
    // 4294967295.
    value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), UINT32_MAX);
  }
  *number = uint32_t(value);
  return true;
}

}  // namespace

std::string SaveFileName(SaveFile file, uint32_t number) {
  for (const NamePattern& pattern : kPatterns)
    if (pattern.file == file)
      return std::string(pattern.prefix) + (pattern.numbered ? std::to_string(number) : "") +
             std::string(pattern.suffix);
  return {};
}

bool ClassifySaveFileName(std::string_view name, SaveFile* file, uint32_t* number) {
  std::string lower(name);
  // The table's prefixes and suffixes are in lower case.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const NamePattern& pattern : kPatterns) {
    uint32_t value = 0;
    const bool fits =
        pattern.numbered ? NumberedName(lower, pattern.prefix, pattern.suffix, &value)
                         : lower.size() == pattern.prefix.size() + pattern.suffix.size() &&
                               lower.starts_with(pattern.prefix) && lower.ends_with(pattern.suffix);
    if (!fits) continue;
    *file = pattern.file;
    if (number) *number = value;
    return true;
  }
  // Neither output has been written here.
  return false;
}
