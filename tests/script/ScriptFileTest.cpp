/*
 * Loads script text from files in a temporary folder and compares the result, slot by slot, with
 * the lines expected. The header's number fixes how many slots a script has, and each numbered
 * line then takes the next one, with its tag, command id and arguments. Included files add their
 * lines at the place of the INCLUDE. A fault drops the whole script, so failure tests expect a
 * null result and the exact messages, with the place named by file line and not by tag or slot.
 * The last test loads a script from the middle of an open file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/FileOps.h"
#include "script/CommandNames.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"

namespace {

// A plain copy of a loaded line that can be compared and outlives the script. In the tables below
// command 1 is NOOP, 2 is BREAK, 6 is Message or M, and 23 is CM.
struct Line {
  uint16_t tag;
  uint16_t command;
  std::vector<std::string> args;
  bool operator==(const Line&) const = default;
};

std::vector<Line> LinesOf(CScript* script) {
  std::vector<Line> lines;
  for (int slot = 0; slot < script->GetCapacity(); ++slot) {
    const CScriptLine* line = script->GetAt(slot);
    // A script may have more slots than lines; the empty ones are null and are skipped.
    if (!line) continue;
    Line l{script->GetIDAt(slot), line->commandID, {}};
    for (int i = 0; i < line->GetArgCount(); ++i) l.args.push_back(line->GetArg(i));
    lines.push_back(l);
  }
  return lines;
}

class ScriptFileTest : public ::testing::Test {
 protected:
  ScriptFileTest() : cd_(dir_.path()) {}

  // Writes DATA1\script5.dat and loads it by id.
  ScriptPtr Load(const std::string& text) {
    dir_.Write("DATA1/script5.dat", text);
    return ScriptPtr(LoadScriptByID(1, 5));
  }

  // The order matters: cd_ is built from dir_'s path, and members are destroyed in reverse, so cd_
  // goes before the folder does.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
};

TEST_F(ScriptFileTest, CapacityComesFromTheHeader) {
  testsupport::PrintCapture cap_;
  // A comment may come before the header. Three lines fill slots 0 to 2 of 5, so slot 3 is empty.
  ScriptPtr script = Load("# a script\nSCRIPT: 5\n10 NOOP\n20 NOOP\n30 BREAK\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->GetCapacity(), 5);
  EXPECT_EQ(
      LinesOf(script.get()),
      (std::vector<Line>{{10, scmd::kNOOP, {}}, {20, scmd::kNOOP, {}}, {30, scmd::kBREAK, {}}}));
  EXPECT_EQ(script->GetAt(3), nullptr);

  // A capacity of 0 is valid and gives an empty script, not a failure.
  script = Load("SCRIPT: 0\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->GetCapacity(), 0);
  EXPECT_TRUE(cap_.Lines().empty());

  // The fourth line has no slot. The load fails as a whole instead of keeping the first three, and
  // the message names the capacity.
  script = Load("SCRIPT: 3\n1 NOOP\n2 NOOP\n3 NOOP\n4 NOOP\n");
  EXPECT_FALSE(script);
  EXPECT_TRUE(cap_.HasLine("ERROR (SCRIPT LOADER): Too few lines (3)"));
}

TEST_F(ScriptFileTest, HeaderFailures) {
  testsupport::PrintCapture cap_;
  // A missing file, an empty name, a missing header and a count that is not a number all fail
  // without a message, so callers have to go by the null result. A count that can be read but not
  // used is reported.
  EXPECT_EQ(LoadScriptByID(1, 77), nullptr);  // no such file
  EXPECT_EQ(LoadScriptFile(nullptr, 1), nullptr);
  EXPECT_EQ(LoadScriptFile("", 1), nullptr);
  EXPECT_FALSE(Load("10 NOOP\n"));  // no SCRIPT: line
  EXPECT_FALSE(Load("SCRIPT: lots\n10 NOOP\n"));
  EXPECT_FALSE(Load("SCRIPT:"));
  EXPECT_TRUE(cap_.Lines().empty());
  EXPECT_FALSE(Load("SCRIPT: -1\n"));
  EXPECT_TRUE(cap_.HasLine("ERROR (SCRIPT LOADER): Invalid buffer size -1"));
  // A count too large for an int is held at 2147483647 and then refused, which is why the message
  // shows that number.
  EXPECT_FALSE(Load("SCRIPT: 99999999999999\n"));
  EXPECT_TRUE(cap_.HasLine("ERROR (SCRIPT LOADER): Invalid buffer size 2147483647"));
}

struct ArgCase {
  const char* what;
  const char* body;  // after "SCRIPT: 4\n"
  std::vector<Line> lines;
};

TEST_F(ScriptFileTest, CommandLinesAndArguments) {
  testsupport::PrintCapture cap_;
  // Blanks separate arguments, however many there are, but a tab does not. Quotes keep blanks and
  // line ends, and may hold nothing at all; a CRLF inside them arrives as a single line feed. Text
  // that touches a closing quote ends the arguments, so "a"b c leaves just "a".
  const ArgCase cases[] = {
      {"quoted and bare", "10 Message \"two words\" bare\n", {{10, 6, {"two words", "bare"}}}},
      {"short words", "1 M a\n2 CM b\n", {{1, 6, {"a"}}, {2, 23, {"b"}}}},
      {"quote over two line ends",
       "10 M \"one\ntwo\nthree\" after\n20 NOOP\n",
       {{10, 6, {"one\ntwo\nthree", "after"}}, {20, 1, {}}}},
      {"several blanks", "10   M   a    b   \n", {{10, 6, {"a", "b"}}}},
      {"a tab belongs to the word", "10 M a\tb\n", {{10, 6, {"a\tb"}}}},
      {"empty quotes", "10 M \"\" x\n", {{10, 6, {"", "x"}}}},
      {"text after a closing quote", "10 M \"a\"b c\n", {{10, 6, {"a"}}}},
      {"CRLF line ends",
       "10 M a b\r\n20 M \"x\r\ny\"\r\n",
       {{10, 6, {"a", "b"}}, {20, 6, {"x\ny"}}}},
      {"tags need not be unique", "5 NOOP\n5 BREAK\n", {{5, 1, {}}, {5, 2, {}}}},
      {"tag low 16 bits", "65537 NOOP\n", {{1, 1, {}}}},
      {"lines that are not numbered",
       "foo 10 M x\n#10 M x\n# 10 M x\nMessage 1\n\n20 NOOP\n",
       {{20, 1, {}}}},
      {"block comment", "/* 10 M x\n30 M y\n*/ 40 M z\n50 NOOP\n", {{50, 1, {}}}},
      {"a later */ on the opening line does not close",
       "/* */\n10 NOOP\n*/\n20 NOOP\n",
       {{20, 1, {}}}},
      {"END ends the script", "10 NOOP\nEND\n20 NOOP\n", {{10, 1, {}}}},
  };
  // Lines that do not start with a number are passed over without a message. A block comment takes
  // whole lines: the text after its closing mark is dropped too, and a closing mark on the opening
  // line is not seen. Tags keep their low 16 bits, so 65537 is stored as 1.
  for (const ArgCase& c : cases) {
    ScriptPtr script = Load(std::string("SCRIPT: 4\n") + c.body);
    ASSERT_TRUE(script) << c.what;
    EXPECT_EQ(LinesOf(script.get()), c.lines) << c.what;
  }
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(ScriptFileTest, AtMost256Arguments) {
  std::string line = "10 M";
  // The names run from a0 to a299. Those past the 256th are dropped without failing the load, so
  // the last one kept is a255.
  for (int i = 0; i < 300; ++i) line += " a" + std::to_string(i);
  ScriptPtr script = Load("SCRIPT: 1\n" + line + "\n");
  ASSERT_TRUE(script);
  const CScriptLine* first = script->GetAt(0);
  ASSERT_EQ(first->GetArgCount(), 256);
  EXPECT_STREQ(first->GetArg(255), "a255");
}

struct FailCase {
  const char* what;
  const char* body;
  const char* message;          // null: none
  // Used when the message does not itself say where the fault is.
  const char* where = nullptr;  // the line after it that names its place, or none
};

TEST_F(ScriptFileTest, LinesThatFailTheLoad) {
  const std::string longWord(3000, 'x');
  // The table below keeps pointers into these strings, so they need names that last as long as it
  // does.
  const std::string longLine = "10 M " + longWord + "\n";
  const std::string longQuote = "10 M \"" + longWord + "\"\n";
  // The places count the file's own lines from 1, with the header, comments and blank lines
  // included. In the case with comments the faulty line is the eighth of the file, although its
  // tag is 30 and a line with the same tag stands two above it.
  const FailCase cases[] = {
      {"command word in small letters", "10 message hi\n",
       "ERROR (SCRIPT LOADER): Invalid command \"message\""},
      {"command word unknown", "10 Teleportx\n",
       "ERROR (SCRIPT LOADER): Invalid command \"Teleportx\""},
      {"tag alone", "10 NOOP\n20\n30 NOOP\n",
       "ERROR (SCRIPT LOADER): Line 3 (tag 20): no command after the tag"},
      {"tag and blanks", "20   \n",
       "ERROR (SCRIPT LOADER): Line 2 (tag 20): no command after the tag"},
      {"tag and tab", "20\tNOOP\n",
       "ERROR (SCRIPT LOADER): Line 2 (tag 20): a tab after the tag, where a space must be"},
      {"the file's line, not the tag, after comments and a tag out of order",
       "# a comment\n\n/* x\n*/\n30 NOOP\n10 NOOP\n30\tNOOP\n",
       "ERROR (SCRIPT LOADER): Line 8 (tag 30): a tab after the tag, where a space must be"},
      {"unterminated quote", "10 M \"never closed\n20 NOOP\n",
       "ERROR (SCRIPT LOADER): Unterminated quoted argument"},
      {"overlong argument", longLine.c_str(),
       "ERROR (SCRIPT LOADER): Token longer than 2047 characters"},
      {"overlong quoted argument", longQuote.c_str(),
       "ERROR (SCRIPT LOADER): Token longer than 2047 characters"},
  };
  for (const FailCase& c : cases) {
    testsupport::PrintCapture cap;
    EXPECT_FALSE(Load(std::string("SCRIPT: 4\n") + c.body)) << c.what;
    if (c.message) {
      // Comparing the full output shows that one fault gives one message, with no others following
      // from it.
      EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.message}) << c.what;
    } else {
      EXPECT_TRUE(cap.Lines().empty()) << c.what;
    }
  }
}

TEST_F(ScriptFileTest, IncludedFiles) {
  testsupport::PrintCapture cap_;
  dir_.Write("DATA1/plain.dat", "20 M b\nEND\n25 M never\n");
  dir_.Write("DATA1/own.dat", "# header first\nSCRIPT: 4\n21 NOOP\n22 NOOP\n");
  ScriptPtr script = Load("SCRIPT: 3\n10 M a\nINCLUDE: plain.dat\n30 M c\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(LinesOf(script.get()),
            (std::vector<Line>{{10, 6, {"a"}}, {20, 6, {"b"}}, {30, 6, {"c"}}}));

  script = Load("SCRIPT: 2\n10 NOOP\nINCLUDE: own.dat -SCRIPT\n30 NOOP\n");
  ASSERT_TRUE(script);
  // With -SCRIPT the included header's 4 is added to the script's own 2.
  EXPECT_EQ(script->GetCapacity(), 6);
  EXPECT_EQ(LinesOf(script.get()),
            (std::vector<Line>{{10, 1, {}}, {21, 1, {}}, {22, 1, {}}, {30, 1, {}}}));

  // Without -SCRIPT the included header is no command line and its lines take the
  // including script's room.
  EXPECT_FALSE(Load("SCRIPT: 2\n10 NOOP\nINCLUDE: own.dat\n"));
  EXPECT_TRUE(cap_.HasLine("ERROR (SCRIPT LOADER): Too few lines (2)"));
  EXPECT_EQ(cap_.Lines().size(), 1u);
}

TEST_F(ScriptFileTest, IncludeFailures) {
  dir_.Write("DATA1/nested.dat", "20 NOOP\nINCLUDE: plain.dat\n");
  dir_.Write("DATA1/noheader.dat", "20 NOOP\n");
  // A count of 0 is accepted in a script's own header but not in an included one.
  dir_.Write("DATA1/zero.dat", "SCRIPT: 0\n20 NOOP\n");
  dir_.Write("DATA1/good.dat", "20 NOOP\n");
  dir_.Write("DATA1/untagged.dat", "30 NOOP\n31\n");
  dir_.Write("DATA1/misspelt.dat", "30 NOOP\n\n31 Teleportx\n");
  dir_.Write("DATA1/sub/untagged.dat", "30 NOOP\n31\n");
  const FailCase cases[] = {
      {"include in an include", "INCLUDE: nested.dat\n",
       "ERROR (SCRIPT LOADER): Cannot include from an include",
       "ERROR (SCRIPT LOADER): Line 2 of include file DATA1\\nested.dat"},
      {"a command word unknown in the included file", "10 NOOP\nINCLUDE: misspelt.dat\n",
       "ERROR (SCRIPT LOADER): Invalid command \"Teleportx\"",
       "ERROR (SCRIPT LOADER): Line 3 of include file DATA1\\misspelt.dat (tag 31)"},
      {"no name", "INCLUDE:   \n10 NOOP\n", "ERROR (SCRIPT LOADER): Include filename missing"},
      {"no file", "INCLUDE: absent.dat\n",
       "ERROR (SCRIPT LOADER): Could not open include file DATA1\\absent.dat"},
      {"no header", "INCLUDE: noheader.dat -SCRIPT\n",
       "ERROR (SCRIPT LOADER): SCRIPT command missing in include file DATA1\\noheader.dat"},
      {"header of 0", "INCLUDE: zero.dat -SCRIPT\n",
       "ERROR (SCRIPT LOADER): Missing or invalid buffer size in include file DATA1\\zero.dat"},
      {"a fault in the included file, named with its line there",
       "10 NOOP\nINCLUDE: untagged.dat\n",
       "ERROR (SCRIPT LOADER): Line 2 of include file DATA1\\untagged.dat (tag 31): no command "
       "after the tag"},
      {"a fault in the script's own file after an include", "INCLUDE: good.dat\n40\n",
       "ERROR (SCRIPT LOADER): Line 3 (tag 40): no command after the tag"},
      {"an include in a sub-folder: its name as written", "INCLUDE: sub/untagged.dat\n",
       "ERROR (SCRIPT LOADER): Line 2 of include file DATA1\\sub/untagged.dat (tag 31): no "
       "command after the tag"},
      {"a sub-folder that holds no such file", "INCLUDE: sub/absent.dat\n",
       "ERROR (SCRIPT LOADER): Could not open include file DATA1\\sub/absent.dat"},
      {"a name written with backslashes", "INCLUDE: sub\\absent.dat\n",
       "ERROR (SCRIPT LOADER): Could not open include file DATA1\\sub\\absent.dat"},
  };
  for (const FailCase& c : cases) {
    testsupport::PrintCapture cap;
    EXPECT_FALSE(Load(std::string("SCRIPT: 4\n") + c.body)) << c.what;
    // Some faults name their place in the message; others print it as a second line, which must
    // follow directly.
    std::vector<std::string> said{c.message};
    if (c.where) said.push_back(c.where);
    EXPECT_EQ(cap.Lines(), said) << c.what;
  }
}

TEST_F(ScriptFileTest, OpenFileLoaderStopsJustAfterEnd) {
  dir_.Write("triggers.dat", "T: 1\nSCRIPT: 2\n10 M \"hi there\"\nEND more\nNEXT: 5\n");
  FilePtr file(AOpenFile("triggers.dat", "r"));
  ASSERT_TRUE(file);
  char word[64];
  // All three words go into the same buffer, so the last one, "SCRIPT:", is what remains. The
  // loader expects the file to stand just after that word and reads the count itself.
  ASSERT_EQ(std::fscanf(file.get(), "%63s %63s %63s", word, word, word), 3);
  EXPECT_STREQ(word, "SCRIPT:");
  ScriptPtr script(LoadScriptOpenFile(file.get(), 1));
  ASSERT_TRUE(script);
  EXPECT_EQ(LinesOf(script.get()), (std::vector<Line>{{10, 6, {"hi there"}}}));
  // The loader must not read past the word END, since the caller goes on reading its own data from
  // the same file. Even the rest of the END line is left for the caller.
  char rest[64];
  ASSERT_TRUE(std::fgets(rest, sizeof rest, file.get()));
  EXPECT_STREQ(rest, " more\n");
  ASSERT_EQ(std::fscanf(file.get(), "%63s", word), 1);
  EXPECT_STREQ(word, "NEXT:");
  int next = 0;
  ASSERT_EQ(std::fscanf(file.get(), "%d", &next), 1);
  EXPECT_EQ(next, 5);

  EXPECT_EQ(LoadScriptOpenFile(file.get(), 1), nullptr);  // no count left to read
  EXPECT_EQ(LoadScriptOpenFile(nullptr, 1), nullptr);
}

}  // namespace
