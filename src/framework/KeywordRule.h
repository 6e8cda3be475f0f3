// A data file's grammar as one table: each keyword, what its handler reads after it, and the
// handler that fills the record being loaded. Loaders keep their table beside their handlers,
// so the table is the file's grammar at a glance.
#pragma once

#include <cstring>
#include <span>

// What a keyword's handler reads after the keyword.
enum class KeywordReads : unsigned char {
  kNothing,  // the keyword alone: a flag, a block marker
  kLine,     // values on the keyword's own line
  kValues,   // values that may run on across line ends
  kBlock,    // lines up to a closing keyword
};

template <class Load>
struct KeywordRule {
  const char* keyword;
  KeywordReads reads;
  // 1: the load goes on; 0 ends it.
  int (*handle)(Load& load);
};

// The rule of the word, compared exactly and with case; null for a word that no rule names.
template <class Load>
const KeywordRule<Load>* FindKeywordRule(std::span<const KeywordRule<Load>> rules,
                                         const char* word) {
  if (!word) return nullptr;
  for (const KeywordRule<Load>& rule : rules) {
    if (std::strcmp(rule.keyword, word) == 0) return &rule;
  }
  return nullptr;
}
