// A data file's grammar as one table: each keyword, what its handler reads after it, and the
// handler that fills the record being loaded. Loaders keep their table beside their handlers,
// so the table is the file's grammar at a glance.
#pragma once

#include <cstring>
#include <span>
#include <type_traits>

#include "framework/DataFileReader.h"
#include "framework/KeywordWord.h"

template <class Load>
struct KeywordRule {
  const char* keyword;
  KeywordReads reads;
  // 1: the load goes on; 0 ends it.
  int (*handle)(Load& load);
};

// A rule with an extra of the loader's own, which its reading looks at before it calls the
// handler: what the keyword needs before it can fill anything, or its name in messages.
template <class Load, class Extra>
struct KeywordRuleWith {
  const char* keyword;
  KeywordReads reads;
  Extra extra;
  int (*handle)(Load& load);
};

namespace keywordrule {
template <class Rule>
const Rule* Find(std::span<const Rule> rules, const char* word) {
  if (!word) return nullptr;
  for (const Rule& rule : rules) {
    if (std::strcmp(rule.keyword, word) == 0) return &rule;
  }
  return nullptr;
}
}  // namespace keywordrule

// The rule of the word, compared exactly and with case; null for a word that no rule names.
template <class Load>
const KeywordRule<Load>* FindKeywordRule(std::span<const KeywordRule<Load>> rules,
                                         const char* word) {
  return keywordrule::Find(rules, word);
}

template <class Load, class Extra>
const KeywordRuleWith<Load, Extra>* FindKeywordRule(
    std::span<const KeywordRuleWith<Load, Extra>> rules, const char* word) {
  return keywordrule::Find(rules, word);
}

// Reads the file's keyword lines to its end: the handler of each token that a rule names reads
// what follows it, then the rest of the line is passed over, as is every line that no rule
// names. 0 as soon as a handler gives 0.
template <class Load>
int ReadKeywordLines(CDataFileReader& reader,
                     std::span<const KeywordRule<std::type_identity_t<Load>>> rules, Load& load) {
  while (const char* token = reader.NextToken()) {
    const KeywordRule<Load>* rule = FindKeywordRule(rules, token);
    if (rule && !rule->handle(load)) return 0;
    reader.SkipLine();
  }
  return 1;
}

// For the files read by other means: the handler of the rule the word names; 1, nothing done,
// for a word that no rule names.
template <class Load>
int HandleKeyword(std::span<const KeywordRule<std::type_identity_t<Load>>> rules, const char* word,
                  Load& load) {
  const KeywordRule<Load>* rule = FindKeywordRule(rules, word);
  return !rule || rule->handle(load);
}
