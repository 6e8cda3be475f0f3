// docs/script.md, the script reference, has one entry for every command word a script can name,
// and names no word that is not one. An entry is a row of a reference table (Word | Arguments |
// What it does) whose first cell holds the word in backticks: | `Word` | or | `Message`, `M` |.
// The table of error texts names only words that have an entry, and stands in for none.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScriptReferenceTables.h"
#include "script/CommandNames.h"

namespace {

using testsupport::BacktickedWords;
using testsupport::MarkdownTables;

std::vector<std::string> AllWords() {
  std::vector<std::string> words = {
#define ORVEL_SCRIPT_COMMAND_WORD(word, id) #word,
      ORVEL_SCRIPT_COMMANDS(ORVEL_SCRIPT_COMMAND_WORD)
#undef ORVEL_SCRIPT_COMMAND_WORD
  };
  words.insert(words.end(), {"M", "CM"});
  return words;
}

// What is wrong with the reference's entries, one line a fault.
std::vector<std::string> EntryFaults(const std::string& text) {
  std::map<std::string, int> entries;
  std::vector<std::string> listed;  // the words of the error texts' table
  for (const auto& table : MarkdownTables(text)) {
    const bool reference = testsupport::IsCommandTable(table);
    const bool messages = table.HasHeader({"Word", "Messages"});
    for (const auto& row : table.rows) {
      if (row.empty()) continue;
      for (const std::string& word : BacktickedWords(row[0])) {
        if (reference) ++entries[word];
        if (messages) listed.push_back(word);
      }
    }
  }
  std::vector<std::string> faults;
  for (const std::string& word : AllWords()) {
    const auto found = entries.find(word);
    const int count = found == entries.end() ? 0 : found->second;
    if (count != 1) faults.push_back(word + " has " + std::to_string(count) + " entries");
  }
  for (const auto& [word, count] : entries)
    if (!GetScriptCommandID(word.c_str())) faults.push_back(word + " is no command word");
  for (const std::string& word : listed)
    if (!entries.count(word)) faults.push_back(word + "'s messages have no entry");
  return faults;
}

TEST(ScriptReferenceTest, EveryCommandWordHasOneEntryAndEveryEntryIsACommand) {
  EXPECT_EQ(EntryFaults(testsupport::ScriptReferenceText()), std::vector<std::string>{});
}

// The reference with the first line that begins with `start` taken out, or replaced.
std::string Changed(const std::string& start, const std::string& by = "") {
  std::string text = testsupport::ScriptReferenceText();
  const size_t at = text.find("\n" + start);
  if (at == std::string::npos) return "";
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at, by.empty() ? "" : by + "\n");
  return text;
}

TEST(ScriptReferenceTest, AFaultOfTheEntriesIsFound) {
  const struct {
    const char* change;
    std::string text;
    std::string fault;
  } cases[] = {
      // The error texts' row of Random stays.
      {"Random's row deleted", Changed("| `Random` |"), "Random has 0 entries"},
      {"the error texts of a word with no entry",
       Changed("| `Random` | \"SCRIPT",
               "| `Ramdon` | \"SCRIPT ERROR (Random): Invalid tag <n>\" |"),
       "Ramdon's messages have no entry"},
      {"an entry of no command", Changed("| `PING` |", "| `PING` | | a |\n| `PONG` | | b |"),
       "PONG is no command word"},
      {"a second entry", Changed("| `PING` |", "| `PING` | | a |\n| `PING` | | b |"),
       "PING has 2 entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_FALSE(c.text.empty());
    const std::vector<std::string> faults = EntryFaults(c.text);
    EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
        << testing::PrintToString(faults);
  }
}

}  // namespace
