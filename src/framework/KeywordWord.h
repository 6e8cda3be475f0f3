// The keywords of a data file as words: what follows each, and the list of a file's keywords
// that its reference is held against.
#pragma once

#include <vector>

// What a keyword's handler reads after the keyword.
enum class KeywordReads : unsigned char {
  kNothing,  // the keyword alone: a flag, a block marker
  kLine,     // values on the keyword's own line
  kValues,   // values that may run on across line ends
  kBlock,    // lines up to a closing keyword
};

// A keyword of a file as a reader knows it, for the file's reference to be held against: the word
// and what follows it. Readers that compare a word in their own code keep it as one of these, so
// the word they compare and the word they list are the same.
struct KeywordWord {
  const char* keyword;
  KeywordReads reads;
};

// The keywords of rule tables and word lists, in order.
template <class... Tables>
std::vector<KeywordWord> KeywordWordsOf(const Tables&... tables) {
  std::vector<KeywordWord> words;
  auto add = [&words](const auto& table) {
    for (const auto& rule : table) words.push_back({rule.keyword, rule.reads});
  };
  (add(tables), ...);
  return words;
}
