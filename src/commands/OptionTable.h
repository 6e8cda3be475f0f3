// A script command's options as one table, as KeywordRule is for a file's keywords: each option
// word, what it reads after it and where that goes. One reader walks the line left to right
// through the table and prints the command's own messages for what it cannot read, so that a
// command keeps only its checks and its effect.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include "script/ExecutorFrame.h"
#include "script/OptionWords.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"

class CScriptEngine;

// What a rule reads after its word.
enum class OptionKind : unsigned char {
  kNumbers,  // `values` numbers (none for a flag), checked together, into fields
  kText,     // one argument as it stands, into a field
  kSkip,     // passed over with `values` arguments, and up to the next option when `run`
  kCall,     // the command's own reading, for options whose meaning depends on what came before
};

// How a reading goes on; a rule of the command's own gives one of these.
enum OptionStep : int {
  kOptionFailed = 0,  // after the error exit
  kOptionGoOn = 1,    // on to the next option
  kOptionStop = 2,    // read no further options; the command goes on
  kOptionDone = 3,    // the command is done, with success
};

// What becomes of a word that no rule names.
enum class OtherOptions : unsigned char {
  kRefused,     // "Invalid option" and the error exit
  kPassedOver,  // left as it is, without its values
  kPlain,       // read as a plain argument by the table's Plain rule
};

class OptionReader;

template <class Options>
struct OptionRule {
  const char* word;
  OptionKind kind;
  // The arguments the option takes after its word. A Call reads its own: its count, where it
  // has one, serves a reading that passes the option over and the registry; kOwnValues where
  // it reads as many as it finds.
  int values = 0;
  bool run = false;
  void (*numbers)(Options&, const int*) = nullptr;
  void (*text)(Options&, const char*) = nullptr;
  int (*call)(OptionReader&, Options&) = nullptr;
};

// Reads a command's options from argument `first` on; its messages name the command.
class OptionReader {
 public:
  OptionReader(const char* command, CScriptEngine& engine, const CScriptLine& line, int first);
  OptionReader(const OptionReader&) = delete;
  OptionReader& operator=(const OptionReader&) = delete;

  // Every option through the rules, in the line's order: kOptionFailed after the error exit,
  // kOptionDone when a rule ended the command, else kOptionGoOn.
  template <class Options>
  int Read(std::span<const OptionRule<std::type_identity_t<Options>>> rules, Options& options,
           OtherOptions others);

  // For the rules' own reading. The option at hand and its place on the line.
  const char* Command() const { return command_; }
  const char* Word() const { return word_; }
  int& Index() { return index_; }
  int Count() const { return count_; }
  const CScriptLine& Line() const { return line_; }
  CScriptEngine& Engine() const { return engine_; }
  CScriptArgs& Args() { return args_; }
  // The option's values: "SCRIPT ERROR (<command> <option>): Argument underrun" and the error
  // exit (0) when the line has too few.
  int ReadNumbers(int n, int* values);
  int ReadNumber(int* value) { return ReadNumbers(1, value); }
  int ReadText(const char** text);
  // The option refused as invalid: the error exit.
  int Refuse();
  // The option at hand as one of another reading's table, passed over with the values its rule
  // takes, unchecked: that reading checks them. One that no rule names is refused.
  template <class Rules>
  int PassOver(const Rules& rules);

 private:
  void Skip(int values, bool run);

  const char* command_;
  CScriptEngine& engine_;
  const CScriptLine& line_;
  const int count_;
  int index_;
  const char* word_ = nullptr;
  CScriptArgs args_;
};

// The options of a command that takes one flag alone, from argument `first` on: 1 and whether
// the line gives it, or the error exit (0) after any other word.
int ReadLoneFlag(const char* command, CScriptEngine& engine, const CScriptLine& line, int first,
                 const char* word, bool* given);

// The options of a line that needs an argument, from argument `first` on, as Read gives them;
// an underrun and the error exit (kOptionFailed) on a line without arguments.
template <class Options, std::size_t N>
int ReadOptionLine(const char* command, CScriptEngine& engine, const CScriptLine& line, int first,
                   const OptionRule<Options> (&rules)[N], Options& options);

// The most numbers one rule reads.
inline constexpr int kMaxOptionNumbers = 8;

template <class Options>
int OptionReader::Read(std::span<const OptionRule<std::type_identity_t<Options>>> rules,
                       Options& options, OtherOptions others) {
  for (; index_ < count_; ++index_) {
    word_ = line_.GetArg(index_);
    const OptionRule<Options>* rule = nullptr;
    for (const OptionRule<Options>& candidate : rules) {
      if (candidate.word ? word_ && std::strcmp(candidate.word, word_) == 0
                         : others == OtherOptions::kPlain || !IsOptionArg(line_, index_)) {
        rule = &candidate;
        break;
      }
    }
    if (!rule) {
      if (others == OtherOptions::kRefused) return Refuse();
      continue;
    }
    int step = kOptionGoOn;
    switch (rule->kind) {
      case OptionKind::kNumbers: {
        int numbers[kMaxOptionNumbers] = {};
        if (!ReadNumbers(rule->values, numbers)) return kOptionFailed;
        rule->numbers(options, numbers);
        break;
      }
      case OptionKind::kText: {
        const char* text = nullptr;
        if (!ReadText(&text)) return kOptionFailed;
        rule->text(options, text);
        break;
      }
      case OptionKind::kSkip:
        Skip(rule->values, rule->run);
        break;
      case OptionKind::kCall:
        step = rule->call(*this, options);
        break;
    }
    if (step == kOptionStop) break;
    if (step != kOptionGoOn) return step;
  }
  return kOptionGoOn;
}

template <class Options, std::size_t N>
int ReadOptionLine(const char* command, CScriptEngine& engine, const CScriptLine& line, int first,
                   const OptionRule<Options> (&rules)[N], Options& options) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, command);
  OptionReader reader(command, engine, line, first);
  return reader.Read<Options>(rules, options, OtherOptions::kRefused);
}

template <class Rules>
int OptionReader::PassOver(const Rules& rules) {
  for (const auto& rule : rules) {
    if (rule.word && word_ && std::strcmp(rule.word, word_) == 0) {
      Skip(rule.values, rule.run);
      return kOptionGoOn;
    }
  }
  return Refuse();
}

namespace optiontable {
template <class>
struct Member;
template <class Owner_, class Type_>
struct Member<Type_ Owner_::*> {
  using Owner = Owner_;
  using Type = Type_;
};
template <auto Field>
using OwnerOf = typename Member<decltype(Field)>::Owner;
template <auto Field>
using TypeOf = typename Member<decltype(Field)>::Type;
}  // namespace optiontable

// Flag, Ints and Text write into the class that declares the field; given the options first,
// they write a field that the options have from a base.

// The word alone sets the field to the value.
template <class Options, auto Field, auto Value = true>
constexpr OptionRule<Options> Flag(const char* word) {
  return {word, OptionKind::kNumbers, 0, false,
          [](Options& o, const int*) { o.*Field = optiontable::TypeOf<Field>(Value); }};
}
template <auto Field, auto Value = true>
constexpr OptionRule<optiontable::OwnerOf<Field>> Flag(const char* word) {
  return Flag<optiontable::OwnerOf<Field>, Field, Value>(word);
}

// One number per field, in the fields' order, each cast to its field's type.
template <class Options, auto Field, auto... More>
constexpr OptionRule<Options> Ints(const char* word) {
  static_assert(1 + sizeof...(More) <= kMaxOptionNumbers);
  return {word, OptionKind::kNumbers, int(1 + sizeof...(More)), false,
          [](Options& o, const int* v) {
            o.*Field = optiontable::TypeOf<Field>(v[0]);
            int n = 1;
            ((o.*More = optiontable::TypeOf<More>(v[n++])), ...);
          }};
}
template <auto Field, auto... More>
constexpr OptionRule<optiontable::OwnerOf<Field>> Ints(const char* word) {
  return Ints<optiontable::OwnerOf<Field>, Field, More...>(word);
}

// One argument as it stands.
template <class Options, auto Field>
constexpr OptionRule<Options> Text(const char* word) {
  return {word, OptionKind::kText, 1, false, nullptr,
          [](Options& o, const char* text) { o.*Field = text; }};
}
template <auto Field>
constexpr OptionRule<optiontable::OwnerOf<Field>> Text(const char* word) {
  return Text<optiontable::OwnerOf<Field>, Field>(word);
}

// The word and its values left for another reading of the line.
template <class Options>
constexpr OptionRule<Options> Skip(const char* word, int values, bool run = false) {
  return {word, OptionKind::kSkip, values, run};
}

template <class Options>
constexpr OptionRule<Options> Call(const char* word, int (*call)(OptionReader&, Options&),
                                   int values = kOwnValues) {
  return {word, OptionKind::kCall, values, false, nullptr, nullptr, call};
}

// A member function of the options' own reads the option.
template <auto Run>
constexpr OptionRule<optiontable::OwnerOf<Run>> Method(const char* word, int values = kOwnValues) {
  using Options = optiontable::OwnerOf<Run>;
  return {word, OptionKind::kCall, values, false, nullptr, nullptr,
          [](OptionReader&, Options& o) { return (o.*Run)(); }};
}

// The reading of each argument that is no option, where a command takes values among its
// options; it stands last in its table.
template <class Options>
constexpr OptionRule<Options> Plain(int (*call)(OptionReader&, Options&)) {
  return {nullptr, OptionKind::kCall, 0, false, nullptr, nullptr, call};
}

namespace optiontable {
// A rule's word and the values a reference may show after it.
template <class Options>
constexpr OptionWord WordOf(const OptionRule<Options>& rule) {
  const bool own = rule.values < 0 || rule.run;
  return {rule.word, own ? kOwnValues : rule.values};
}

// The table's words into words from n on; where the next table's begin.
template <class Options, std::size_t N, std::size_t M>
constexpr std::size_t AppendWords(std::array<OptionWord, M>& words, std::size_t n,
                                  const OptionRule<Options> (&table)[N]) {
  for (const auto& rule : table) words[n++] = WordOf(rule);
  return n;
}
}  // namespace optiontable

// The words of a command's tables, in order, for its registry entry; a Plain rule has none.
// kOptionWordsOf holds them for the life of the program.
template <class... Options, std::size_t... N>
constexpr auto OptionWords(const OptionRule<Options> (&... tables)[N]) {
  std::array<OptionWord, (N + ... + 0)> words{};
  std::size_t n = 0;
  ((n = optiontable::AppendWords(words, n, tables)), ...);
  return words;
}

// Whether a rule was written out: a table declared in its class with a bound larger than its
// list ends in value-initialized rules, which read nothing and would match any plain argument.
// Only a Plain rule, a Call, has no word.
template <class Options>
constexpr bool IsWrittenRule(const OptionRule<Options>& rule) {
  return rule.word || rule.kind == OptionKind::kCall;
}

template <class Options, std::size_t N>
constexpr bool IsWrittenTable(const OptionRule<Options> (&table)[N]) {
  for (const auto& rule : table)
    if (!IsWrittenRule(rule)) return false;
  return true;
}

// The words of a table that a command reads by hand, for its registry entry: each entry's `word`,
// with its `values` where it has them.
template <const auto& Table>
inline constexpr auto kHandWordsOf = [] {
  std::array<OptionWord, std::size(Table)> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    if constexpr (requires { Table[0].values; })
      words[i] = {Table[i].word, Table[i].values};
    else
      words[i] = {Table[i].word, 0};
  }
  return words;
}();

template <const auto&... Tables>
inline constexpr auto kOptionWordsOf = [] {
  static_assert((IsWrittenTable(Tables) && ...), "an option table's bound exceeds its rules");
  return OptionWords(Tables...);
}();
