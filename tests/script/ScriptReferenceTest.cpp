// docs/script.md, the script reference, has an entry for every command word a script can name,
// and names no word that is not one. An entry is a table row whose first cell holds the word in
// backticks: | `Word` | or | `Message`, `M` |.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "script/CommandNames.h"

namespace {

std::vector<std::string> AllWords() {
  std::vector<std::string> words = {
#define ORVEL_SCRIPT_COMMAND_WORD(word, id) #word,
      ORVEL_SCRIPT_COMMANDS(ORVEL_SCRIPT_COMMAND_WORD)
#undef ORVEL_SCRIPT_COMMAND_WORD
  };
  words.insert(words.end(), {"M", "CM"});
  return words;
}

// The words in backticks of the first cell of each table row of the reference.
std::set<std::string> EntryWords() {
  std::istringstream text(testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/script.md"));
  const std::regex word("`([A-Za-z]+)`");
  std::set<std::string> words;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::sregex_iterator it(cell.begin(), cell.end(), word), end; it != end; ++it)
      words.insert((*it)[1]);
  }
  return words;
}

TEST(ScriptReferenceTest, EveryCommandWordHasAnEntryAndEveryEntryIsACommand) {
  const std::set<std::string> entries = EntryWords();
  for (const std::string& word : AllWords()) EXPECT_EQ(entries.count(word), 1u) << word;
  for (const std::string& word : entries)
    EXPECT_NE(GetScriptCommandID(word.c_str()), 0) << word << " is no command word";
}

}  // namespace
