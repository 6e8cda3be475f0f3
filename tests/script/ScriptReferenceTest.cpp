// docs/script.md, the script reference, has one entry for every command word a script can name,
// and names no word that is not one. An entry is a row of a reference table (Word | Arguments |
// What it does) whose first cell holds the word in backticks: | `Word` | or | `Message`, `M` |.
// The table of error texts names only words that have an entry, and stands in for none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DocumentFaults.h"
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

// The reference with the first `from` in it replaced.
std::string Replaced(const std::string& from, const std::string& to) {
  return testsupport::ReplacedFirst(testsupport::ScriptReferenceText(), from, to);
}

TEST(ScriptReferenceTest, AFaultOfTheEntriesIsFound) {
  const testsupport::DocumentFault cases[] = {
      // The error texts' row of Random stays.
      {"Random's row deleted", Replaced("| `Random` | chance tag |", "| x |"),
       "Random has 0 entries"},
      {"the error texts of a word with no entry",
       Replaced("| `Random` | \"SCRIPT", "| `Ramdon` | \"SCRIPT"),
       "Ramdon's messages have no entry"},
      {"an entry of no command", Replaced("| `PING` |", "| `PONG` | | b |\n| `PING` |"),
       "PONG is no command word"},
      {"a second entry", Replaced("| `PING` |", "| `PING` | | a |\n| `PING` |"),
       "PING has 2 entries"},
  };
  testsupport::ExpectFaultsFound(cases, EntryFaults);
}

}  // namespace
