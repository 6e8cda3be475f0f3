// The option reader on a table of every kind: what lands in the options, what the line reads as
// a value, and the messages of a missing value and an unknown option.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "commands/OptionTable.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

// The fields kRules writes. Their defaults matter: a case expects them for whatever it doesn't
// name, so an option that writes when it should not shows up as a value other than zero or false.
struct Options {
  bool flag = false;
  int number = 0;
  int x = 0, y = 0;
  const char* text = nullptr;
  int calls = 0;
};

// The words share beginnings (-S, -SR and -STOP; -C, -C0 and -C2), so a word has to match as a
// whole. Were -C2 taken for -C, passing over "-C2 -O -O -O" would count three -O instead of one.
// The registry test lists these words in this order, so a rule added or moved here needs the same
// change there.
constexpr OptionRule<Options> kRules[] = {
    Flag<&Options::flag>("-F"),
    Ints<&Options::number>("-N"),
    Ints<&Options::x, &Options::y>("-P"),
    Text<&Options::text>("-T"),
    Skip<Options>("-S", 1),
    Skip<Options>("-SR", 1, true),
    Call<Options>("-C", [](OptionReader&, Options& o) { return ++o.calls, int(kOptionGoOn); }),
    Call<Options>("-STOP", [](OptionReader&, Options&) { return int(kOptionStop); }),
    Call<Options>("-END", [](OptionReader&, Options&) { return int(kOptionDone); }),
    Call<Options>(
        "-C0", [](OptionReader&, Options& o) { return ++o.calls, int(kOptionGoOn); }, 0),
    Call<Options>(
        "-C2",
        [](OptionReader& r, Options&) {
          // The callback reads its two numbers itself; the 2 given to the rule after it is only a
          // declaration, used to pass over the option without running it. The two counts have to
          // agree.
          int values[2] = {};
          return r.ReadNumbers(2, values) ? int(kOptionGoOn) : int(kOptionFailed);
        },
        2),
};

// A script line made straight from its arguments, with no script text parsed. Tests hand it a
// temporary vector and read a text option afterwards, so the arguments have to outlive the vector
// they come from.
struct Line : CScriptLine {
  explicit Line(const std::vector<std::string>& args) {
    Init(int(args.size()));
    for (size_t i = 0; i < args.size(); ++i) SetArgCopy(int(i), args[i].c_str());
  }
};

// The line read through the table from its first argument, and what it printed.
template <class O>
struct Reading {
  Reading(std::span<const OptionRule<O>> rules, const std::vector<std::string>& args,
          OtherOptions others)
      : line(args) {
    // The capture is set up before the reader so that it sees everything the reading prints. It
    // ends with the constructor, which is why the lines are stored in a member.
    testsupport::PrintCapture cap;
    OptionReader reader("Cmd", engine, line, 0);
    step = reader.Read(rules, got, others);
    lines = cap.Lines();
  }

  // Engine and line stay with the result because tests look at them later: the engine for its
  // error state, the line because a text option is only a pointer and holds no characters of its
  // own.
  CScriptEngine engine;
  Line line;
  O got;
  int step = 0;
  std::vector<std::string> lines;
};

// Designated initialisers name just the fields a case changes. The text field is not compared by
// the loop over these cases; a test of its own covers it.
struct Case {
  const char* name;
  std::vector<std::string> args;
  OtherOptions others;
  int step;
  Options expect;
  std::string message;  // the first line printed; none when empty
};

// A failure keeps what earlier options have set: "-F -N" leaves the flag true though -N has no
// value. Within one option it is all or nothing, so "-P 4" leaves x at 0. A value is taken by
// position, whatever it looks like: in "-P -F 2" the word -F is read as the number 0 and the flag
// stays false. After -STOP the unknown -X is never reached, and the result is still kOptionGoOn.
const Case kCases[] = {
    {"a flag", {"-F"}, OtherOptions::kRefused, kOptionGoOn, {.flag = true}, ""},
    {"an int", {"-N", "12"}, OtherOptions::kRefused, kOptionGoOn, {.number = 12}, ""},
    {"an int with a missing value",
     {"-F", "-N"},
     OtherOptions::kRefused,
     kOptionFailed,
     {.flag = true},
     "SCRIPT ERROR (Cmd -N): Argument underrun"},
    {"an int given twice: the last holds",
     {"-N", "3", "-N", "7"},
     OtherOptions::kRefused,
     kOptionGoOn,
     {.number = 7},
     ""},
    {"a pair", {"-P", "4", "-5"}, OtherOptions::kRefused, kOptionGoOn, {.x = 4, .y = -5}, ""},
    {"a pair with one value: nothing set",
     {"-P", "4"},
     OtherOptions::kRefused,
     kOptionFailed,
     {},
     "SCRIPT ERROR (Cmd -P): Argument underrun"},
    {"a pair's value that looks like an option is a value",
     {"-P", "-F", "2"},
     OtherOptions::kRefused,
     kOptionGoOn,
     {.x = 0, .y = 2},
     ""},
    {"an unknown option refused",
     {"-F", "-X", "-N", "1"},
     OtherOptions::kRefused,
     kOptionFailed,
     {.flag = true},
     "SCRIPT ERROR (Cmd): Invalid option: -X"},
    {"an unknown option passed over, without its values",
     {"-X", "-N", "1", "9"},
     OtherOptions::kPassedOver,
     kOptionGoOn,
     {.number = 1},
     ""},
    {"a skipped option's value is never read",
     {"-S", "-F", "-N", "2"},
     OtherOptions::kRefused,
     kOptionGoOn,
     {.number = 2},
     ""},
    {"a skip that runs on passes every value up to the next option",
     {"-SR", "1", "2", "3", "-N", "4"},
     OtherOptions::kRefused,
     kOptionGoOn,
     {.number = 4},
     ""},
    {"a call each time it is given",
     {"-C", "-C"},
     OtherOptions::kRefused,
     kOptionGoOn,
     {.calls = 2},
     ""},
    {"a stop reads no further", {"-STOP", "-X"}, OtherOptions::kRefused, kOptionGoOn, {}, ""},
    {"an end ends the command", {"-END", "-F"}, OtherOptions::kRefused, kOptionDone, {}, ""},
};

TEST(OptionTableTest, ReadsEachKindAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Reading<Options> r(kRules, c.args, c.others);
    EXPECT_EQ(r.step, c.step);
    EXPECT_EQ(r.got.flag, c.expect.flag);
    EXPECT_EQ(r.got.number, c.expect.number);
    EXPECT_EQ(r.got.x, c.expect.x);
    EXPECT_EQ(r.got.y, c.expect.y);
    EXPECT_EQ(r.got.calls, c.expect.calls);
    if (c.message.empty()) {
      EXPECT_TRUE(r.lines.empty());
      EXPECT_NE(r.engine.GetState(), sstate::ERROR);
    } else {
      // An ASSERT, because front() on an empty vector is undefined.
      ASSERT_FALSE(r.lines.empty());
      EXPECT_EQ(r.lines.front(), c.message);
      EXPECT_EQ(r.engine.GetState(), sstate::ERROR);
    }
  }
}

TEST(OptionTableTest, TextIsTheArgumentAsItStands) {
  testsupport::PrintCapture cap;
  CScriptEngine engine;
  // The second -T is the last argument, so it has no value. The reading fails there, yet the text
  // stored by the first -T must survive.
  Line line({"first", "-T", "a b", "-T"});
  Options got;
  // Reading starts at argument 1. From 0 the word "first" would be met as an unknown option, which
  // kRefused turns into a failure.
  OptionReader reader("Cmd", engine, line, 1);
  EXPECT_EQ(reader.Read(kRules, got, OtherOptions::kRefused), kOptionFailed);
  EXPECT_STREQ(got.text, "a b");
  EXPECT_EQ(cap.Lines().front(), "SCRIPT ERROR (Cmd -T): Argument underrun");
}

// A second reading of the same line: its own word, counted, and the words of kRules passed
// over.
struct Other {
  int own = 0;
};

// A word that is not -O falls to the Plain rule, which tries it against kRules. A word that
// neither table has, such as -X, comes back as a failure with its message.
constexpr OptionRule<Other> kOtherRules[] = {
    Call<Other>("-O", [](OptionReader&, Other& o) { return ++o.own, int(kOptionGoOn); }),
    Plain<Other>([](OptionReader& r, Other&) { return r.PassOver(kRules); }),
};

// The values are themselves the word -O, so a wrong count shows in own. In "-P -O -O -O" two are
// passed over as values and one is counted; skipping only one value would give 2, skipping three
// would give 0.
TEST(OptionTableTest, PassingOverAnotherTableSkipsTheValuesItsRulesTake) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int step;
    int own;
    std::string message;
  } cases[] = {
      {"a flag takes none", {"-F", "-O"}, kOptionGoOn, 1, ""},
      {"an int takes one", {"-N", "-O", "-O"}, kOptionGoOn, 1, ""},
      {"a pair takes two", {"-P", "-O", "-O", "-O"}, kOptionGoOn, 1, ""},
      {"a text takes one", {"-T", "-O", "-O"}, kOptionGoOn, 1, ""},
      {"a skip its own", {"-S", "-O", "-O"}, kOptionGoOn, 1, ""},
      {"a skip that runs on up to the next option", {"-SR", "1", "2", "-O"}, kOptionGoOn, 1, ""},
      {"a call the count it is given", {"-C2", "-O", "-O", "-O"}, kOptionGoOn, 1, ""},
      {"a call given no values none", {"-C0", "-O"}, kOptionGoOn, 1, ""},
      {"a call that reads its own none", {"-C", "-O"}, kOptionGoOn, 1, ""},
      {"a missing value is for the other reading to find", {"-O", "-N"}, kOptionGoOn, 1, ""},
      {"a word of neither table refused",
       {"-O", "-X"},
       kOptionFailed,
       1,
       "SCRIPT ERROR (Cmd): Invalid option: -X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading<Other> r(kOtherRules, c.args, OtherOptions::kPlain);
    EXPECT_EQ(r.step, c.step);
    EXPECT_EQ(r.got.own, c.own);
    // No output compares as an empty message, so the cases without a message also check that
    // nothing was reported.
    EXPECT_EQ(r.lines.empty() ? "" : r.lines.front(), c.message);
  }
}

// What the command registry holds of a command's tables, in an optimised build too.
TEST(OptionTableTest, TheRegistryHasEveryRulesWordWithItsCount) {
  // A count of -1 marks a rule whose number of values is not fixed or not declared: -SR, and the
  // calls given no count. So -C has -1 while -C0, which declares none, has 0. The 11 rules of
  // kRules come first, then the 2 of kOtherRules.
  const struct {
    const char* word;
    int values;
  } expected[] = {{"-F", 0},    {"-N", 1},     {"-P", 2},    {"-T", 1},  {"-S", 1},
                  {"-SR", -1},  {"-C", -1},    {"-STOP", -1}, {"-END", -1}, {"-C0", 0},
                  {"-C2", 2},   {"-O", -1},    {nullptr, 0}};
  const auto& words = kOptionWordsOf<kRules, kOtherRules>;
  // The loop indexes expected by the size of words, so a difference in size has to end the test
  // here.
  ASSERT_EQ(words.size(), std::size(expected));
  for (size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(i);
    if (expected[i].word)
      EXPECT_STREQ(words[i].word, expected[i].word);
    else
      EXPECT_EQ(words[i].word, nullptr);  // a Plain rule
    EXPECT_EQ(words[i].values, expected[i].values);
  }
}

// The options given first: fields the options have from a base.
struct Base {
  bool flag = false;
  int number = 0;
  const char* text = nullptr;
};
// The type of &Derived::flag is bool Base::*, since the field is declared in the base. Derived
// can't be deduced from it, so the rules in the test below name the options type before the
// members.
struct Derived : Base {
  int own = 0;
};

TEST(OptionTableTest, RulesWriteFieldsTheOptionsHaveFromABase) {
  // -P fills one inherited field and one of Derived's own from a single option, in the order the
  // members are given: 3 goes to number, 4 to own.
  static constexpr OptionRule<Derived> kDerivedRules[] = {
      Flag<Derived, &Derived::flag>("-F"),
      Ints<Derived, &Derived::number, &Derived::own>("-P"),
      Text<Derived, &Derived::text>("-T"),
  };
  const Reading<Derived> r(kDerivedRules, {"-F", "-P", "3", "4", "-T", "word"},
                           OtherOptions::kRefused);
  EXPECT_EQ(r.step, kOptionGoOn);
  EXPECT_TRUE(r.got.flag);
  EXPECT_EQ(r.got.number, 3);
  EXPECT_EQ(r.got.own, 4);
  EXPECT_STREQ(r.got.text, "word");
  EXPECT_TRUE(r.lines.empty());
}

}  // namespace
