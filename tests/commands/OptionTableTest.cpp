// The option reader on a table of every kind: what lands in the options, what the line reads as
// a value, and the messages of a missing value and an unknown option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "commands/OptionTable.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

struct Options {
  bool flag = false;
  int number = 0;
  int x = 0, y = 0;
  const char* text = nullptr;
  int calls = 0;
};

constexpr OptionRule<Options> kRules[] = {
    Flag<&Options::flag>("-F"),
    Ints<&Options::number>("-N"),
    Ints<&Options::x, &Options::y>("-P"),
    Text<&Options::text>("-T"),
    Skip<Options>("-S", 1),
    Call<Options>("-C", [](OptionReader&, Options& o) { return ++o.calls, int(kOptionGoOn); }),
    Call<Options>("-STOP", [](OptionReader&, Options&) { return int(kOptionStop); }),
    Call<Options>("-END", [](OptionReader&, Options&) { return int(kOptionDone); }),
};

struct Line : CScriptLine {
  explicit Line(const std::vector<std::string>& args) {
    Init(int(args.size()));
    for (size_t i = 0; i < args.size(); ++i) SetArgCopy(int(i), args[i].c_str());
  }
};

struct Case {
  const char* name;
  std::vector<std::string> args;
  OtherOptions others;
  int step;
  Options expect;
  std::string message;  // the first line printed; none when empty
};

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
    {"a call each time it is given", {"-C", "-C"}, OtherOptions::kRefused, kOptionGoOn,
     {.calls = 2}, ""},
    {"a stop reads no further", {"-STOP", "-X"}, OtherOptions::kRefused, kOptionGoOn, {}, ""},
    {"an end ends the command", {"-END", "-F"}, OtherOptions::kRefused, kOptionDone, {}, ""},
};

TEST(OptionTableTest, ReadsEachKindAsTheTableSays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::PrintCapture cap;
    CScriptEngine engine;
    Line line(c.args);
    Options got;
    OptionReader reader("Cmd", engine, line, 0);
    EXPECT_EQ(reader.Read(kRules, got, c.others), c.step);
    EXPECT_EQ(got.flag, c.expect.flag);
    EXPECT_EQ(got.number, c.expect.number);
    EXPECT_EQ(got.x, c.expect.x);
    EXPECT_EQ(got.y, c.expect.y);
    EXPECT_EQ(got.calls, c.expect.calls);
    const std::vector<std::string> lines = cap.Lines();
    if (c.message.empty()) {
      EXPECT_TRUE(lines.empty());
      EXPECT_NE(engine.GetState(), sstate::ERROR);
    } else {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), c.message);
      EXPECT_EQ(engine.GetState(), sstate::ERROR);
    }
  }
}

TEST(OptionTableTest, TextIsTheArgumentAsItStands) {
  testsupport::PrintCapture cap;
  CScriptEngine engine;
  Line line({"first", "-T", "a b", "-T"});
  Options got;
  OptionReader reader("Cmd", engine, line, 1);
  EXPECT_EQ(reader.Read(kRules, got, OtherOptions::kRefused), kOptionFailed);
  EXPECT_STREQ(got.text, "a b");
  EXPECT_EQ(cap.Lines().front(), "SCRIPT ERROR (Cmd -T): Argument underrun");
}

}  // namespace
