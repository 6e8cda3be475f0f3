// The option words of each entry of docs/script.md against the option tables the command reads
// its options through. A row's Arguments cell, or the section of the command's own, names every
// word of the tables, each followed by as many values as the table reads after it; a cell that
// says "option ..." and has no section names only some.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "script/CommandNames.h"

namespace {

// The cells of a table row; "\|" belongs to its cell.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

struct Entry {
  std::string arguments;
  bool open = false;  // names only some of the options
};

// The Arguments cell of every entry, by the words of its first cell; the first table that names
// a word is the reference, a later one lists its messages. A section headed by the word lists
// its options one a row, as the first cell of rows that begin with one.
std::map<std::string, Entry> Entries() {
  std::istringstream text(testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/script.md"));
  const std::regex word("`([A-Za-z]+)`");
  std::map<std::string, Entry> entries;
  Entry* section = nullptr;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("#", 0) == 0) {
      const auto found = entries.find(line.substr(line.find(' ') + 1));
      section = line.rfind("### ", 0) == 0 && found != entries.end() ? &found->second : nullptr;
      if (section) section->open = false;
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    if (section && line.rfind("| -", 0) == 0 && !cells.empty()) {
      section->arguments += " |" + cells[0];
      continue;
    }
    if (line.rfind("| `", 0) != 0 || cells.size() < 2) continue;
    for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), word), end; it != end; ++it) {
      const bool open = cells[1].find("option ...") != std::string::npos;
      entries.emplace((*it)[1], Entry{cells[1], open});
    }
  }
  return entries;
}

// A cell's words, with brackets and choice bars as words of their own.
std::vector<std::string> Tokens(std::string cell) {
  std::string spaced;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') continue;
    if (cell[i] == '[' || cell[i] == ']' || cell[i] == '|')
      spaced += std::string(" ") + cell[i] + " ";
    else
      spaced += cell[i];
  }
  std::istringstream in(spaced);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

bool IsOptionToken(const std::string& token) {
  static const std::regex option("-[A-Z][A-Z0-9]*");
  return std::regex_match(token, option);
}

// The option words the cell names, with the values written after each: the words up to the
// next bracket, choice bar, "..." or option word.
std::map<std::string, std::vector<int>> NamedOptions(const std::vector<std::string>& tokens,
                                                     const std::map<std::string, int>& table) {
  std::map<std::string, std::vector<int>> named;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!IsOptionToken(tokens[i]) && !table.count(tokens[i])) continue;
    int values = 0;
    for (size_t k = i + 1; k < tokens.size(); ++k) {
      const std::string& t = tokens[k];
      if (t == "[" || t == "]" || t == "|" || t == "/" || t == "..." || IsOptionToken(t) ||
          table.count(t))
        break;
      ++values;
    }
    named[tokens[i]].push_back(values);
  }
  return named;
}

TEST(ScriptReferenceTest, EveryEntryNamesItsCommandsOptionsWithTheirValues) {
  const std::map<std::string, Entry> entries = Entries();
  int checked = 0;
  for (auto family : GetCommandFamilies()) {
    for (const ScriptCommandEntry& entry : family) {
      if (entry.options.empty()) continue;
      const std::string command = GetScriptCommandWord(entry.id);
      SCOPED_TRACE(command);
      const auto documented = entries.find(command);
      ASSERT_NE(documented, entries.end());
      std::map<std::string, int> table;
      for (const OptionWord& option : entry.options) {
        if (!option.word) continue;
        auto [at, added] = table.emplace(option.word, option.values);
        if (!added && at->second < 0) at->second = option.values;
      }
      const std::vector<std::string> tokens = Tokens(documented->second.arguments);
      const auto named = NamedOptions(tokens, table);
      for (const auto& [word, counts] : named) {
        const auto rule = table.find(word);
        EXPECT_NE(rule, table.end()) << word << " is no option of the command";
        if (rule == table.end() || rule->second < 0) continue;
        for (int values : counts) EXPECT_EQ(values, rule->second) << word << "'s values";
      }
      if (!documented->second.open) {
        for (const auto& [word, values] : table)
          EXPECT_EQ(named.count(word), 1u) << word << " is not named";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
