// The tables of docs/script.md, for the tests that hold the script reference against the command
// registry: each table with the heading it stands under, its header and its rows, as cells.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MarkdownCells.h"
#include "TestSupport.h"

namespace testsupport {

struct MarkdownTable {
  std::string heading;  // the text of the last heading above it, without its #s
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // Whether the header's cells are these, as written.
  bool HasHeader(const std::vector<std::string>& names) const {
    if (header.size() != names.size()) return false;
    for (size_t i = 0; i < names.size(); ++i)
      if (header[i] != " " + names[i] + " ") return false;
    return true;
  }
};

inline std::string ScriptReferenceText() {
  return ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/script.md");
}

inline std::vector<MarkdownTable> MarkdownTables(const std::string& text) {
  static const std::regex rule("[-| ]+");
  std::istringstream in(text);
  std::vector<MarkdownTable> tables;
  std::string heading;
  std::vector<std::string> previous;  // the row above, a header when a rule follows
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) heading = line.substr(line.find(' ') + 1);
    if (line.rfind('|', 0) != 0) {
      inTable = false;
      previous.clear();
      continue;
    }
    if (std::regex_match(line, rule)) {
      tables.push_back({heading, previous, {}});
      inTable = true;
      continue;
    }
    previous = Cells(line);
    if (inTable) tables.back().rows.push_back(previous);
  }
  return tables;
}

// The words in backticks of a cell: `Message`, `M` gives Message and M.
inline std::vector<std::string> BacktickedWords(const std::string& cell) {
  static const std::regex word("`([A-Za-z]+)`");
  std::vector<std::string> words;
  for (std::sregex_iterator it(cell.begin(), cell.end(), word), end; it != end; ++it)
    words.push_back((*it)[1]);
  return words;
}

// A table of the reference itself, one command a row: not one that lists messages.
inline bool IsCommandTable(const MarkdownTable& table) {
  return table.HasHeader({"Word", "Arguments", "What it does"});
}

}  // namespace testsupport
