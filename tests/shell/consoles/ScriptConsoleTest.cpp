// The script console on the demo's village: typed lines parsed into the kept script line and
// run on the game's level-0 engine, "!!", "e" and "t", and the Shift+F12 way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "commands/CommandFamilies.h"
#include "shell/consoles/ScriptConsole.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kHeading = {"*** Script Console ***", "!!: Repeat",     "e: Edit previous command",
                        "t: Display tag",         "<Return>: Exit", ""};

// Each line typed and entered, then the empty line that leaves.
std::string Typed(const Lines& typed) {
  std::string keys;
  for (const std::string& line : typed) keys += "text " + line + "\nkey ENTER\n";
  return keys + "key ENTER\n";
}

class ScriptConsoleTest : public CommandGameTest {
 protected:
  // The executors of the command families, which the game's set-up registers.
  void SetUp() override {
    CommandGameTest::SetUp();
    ASSERT_EQ(RegisterScriptCommands(game()), 1);
  }
  // What the console printed after its heading.
  Lines Session(const std::string& keys) {
    Lines lines = Run(ScriptConsole, keys);
    EXPECT_GE(lines.size(), kHeading.size());
    if (lines.size() < kHeading.size()) return lines;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(kHeading.size())), kHeading);
    return Lines(lines.begin() + long(kHeading.size()), lines.end());
  }
};

TEST_F(ScriptConsoleTest, TypedLinesAreParsedAndRun) {
  const struct {
    const char* what;
    Lines typed;
    Lines printed;  // the prompts with what was typed, and the lines between them
  } cases[] = {
      {"nothing to repeat yet", {"!!"}, {"> !!", "No previous command defined", ">"}},
      {"a quoted text is one argument, its blanks kept",
       {"Message \"two  words\""},
       {"> Message \"two  words\"", "two  words", ">"}},
      {"an unclosed quote runs to the line end",
       {"Message \"open  end"},
       {"> Message \"open  end", "open  end", ">"}},
      {"blanks between arguments are skipped",
       {"Message   first second"},
       {"> Message   first second", "first", ">"}},
      {"a quote inside a word belongs to it",
       {"Message a\"b c\""},
       {"> Message a\"b c\"", "a\"b", ">"}},
      {"the short word", {"M hello"}, {"> M hello", "hello", ">"}},
      {"a misspelt name", {"Mesage x"}, {"> Mesage x", "Invalid command Mesage", ">"}},
      {"names are matched with their case",
       {"message x"},
       {"> message x", "Invalid command message", ">"}},
      {"a line that begins with a blank has no name",
       {" Message x"},
       {">  Message x", "Invalid command", ">"}},
      {"an invalid line keeps the command before it for !!",
       {"Message again", "Bogus", "!!"},
       {"> Message again", "again", "> Bogus", "Invalid command Bogus", "> !!", "again", ">"}},
      {"a jump of the engine leaves its tag, until the next command",
       {"GOTO 12", "t", "Message x", "t"},
       {"> GOTO 12", "Tag: 12", "> t", "Tag: 12", "> Message x", "x", "> t", "Tag: 0", ">"}},
      // The line is the console's own, not where the village's greeting, the last script the
      // level-0 engine ran, ended.
      {"a failing core command",
       {"GOTO"},
       {"> GOTO", "SCRIPT ERROR (GOTO): Argument underrun", "SCRIPT ERROR: Line 0",
        "Result state: ERROR", ">"}},
      {"a failing executor command",
       {"Image"},
       {"> Image", "SCRIPT ERROR (Image): Argument underrun", "SCRIPT ERROR: Line 0",
        "Result state: ERROR", ">"}},
      {"the other result states",
       {"BREAK ABORT", "BREAK INC", "BREAK TRM", "BREAK 9", "BREAK NORM"},
       {"> BREAK ABORT", "Result state: ABORT", "> BREAK INC", "Result state: INCOMPLETE",
        "> BREAK TRM", "Result state: 4", "> BREAK 9", "Result state: 9", "> BREAK NORM", ">"}},
      {"printf directives in typed text are text",
       {"Bogus%s%n", "Message %d%s"},
       {"> Bogus%s%n", "Invalid command Bogus%s%n", "> Message %d%s", "%d%s", ">"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Session(Typed(c.typed)), c.printed);
  }
}

TEST_F(ScriptConsoleTest, EditOffersTheLastCommandTextOnce) {
  // Return on the offered text runs it again.
  EXPECT_EQ(Session("text Message hi\nkey ENTER\ntext e\nkey ENTER\nkey ENTER\nkey ENTER\n"),
            (Lines{"> Message hi", "hi", "> e", "> Message hi", "hi", ">"}));
  // An edited text runs as edited; the offer is gone after one line.
  EXPECT_EQ(Session("text Message hi\nkey ENTER\ntext e\nkey ENTER\nkey BACK 2\ntext yo\n"
                    "key ENTER\nkey ENTER\n"),
            (Lines{"> Message hi", "hi", "> e", "> Message yo", "yo", ">"}));
  // The text of an invalid command is offered too.
  EXPECT_EQ(Session("text Mesage x\nkey ENTER\ntext e\nkey ENTER\nkey BACK 8\ntext Message x\n"
                    "key ENTER\nkey ENTER\n"),
            (Lines{"> Mesage x", "Invalid command Mesage", "> e", "> Message x", "x", ">"}));
  // Nothing to offer before the first command: an empty line, which leaves.
  EXPECT_EQ(Session(Typed({"e"})), (Lines{"> e", ">"}));
}

// How often the text was printed, wrapped lines joined.
size_t Count(testsupport::PrintCapture& cap, const std::string& text) {
  std::string all = cap.Text();
  all.erase(std::remove(all.begin(), all.end(), '\n'), all.end());
  size_t n = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
  return n;
}

TEST_F(ScriptConsoleTest, TheInputEndsAtItsLimitAndTheRestIsTheNextLine) {
  // 512 characters, which end the input by themselves.
  const std::string jump = "GOTO " + std::string(506, '0') + "7";
  const std::string spill = "M " + std::string(86, 'y');
  {
    testsupport::PrintCapture cap;
    ASSERT_TRUE(plat::headless::SetKeyScript("text " + jump + spill + "\nkey ENTER\nkey ENTER\n"));
    EXPECT_EQ(ScriptConsole(game()), 1);
    EXPECT_EQ(Count(cap, "Tag: 7"), 1u);
    EXPECT_TRUE(cap.HasLine(std::string(86, 'y')));
  }
  // The whole text offered by "e" fills the input at once.
  testsupport::PrintCapture cap;
  ASSERT_TRUE(plat::headless::SetKeyScript("text " + jump +
                                           "\ntext e\nkey ENTER\ntext !!\nkey ENTER\nkey ENTER\n"));
  EXPECT_EQ(ScriptConsole(game()), 1);
  EXPECT_EQ(Count(cap, "Tag: 7"), 3u);
}

TEST_F(ScriptConsoleTest, ShiftF12OpensItOnlyWhereTheScenarioAllowsCheats) {
  game().CHEAT = 0;
  EXPECT_EQ(Run(OpenScriptConsole, "text Message x\nkey ENTER\n"), Lines{});
  game().CHEAT = 1;
  Lines expected = {""};
  expected.insert(expected.end(), kHeading.begin(), kHeading.end());
  for (const char* line : {"> Message x", "x", ">", "CMD:"}) expected.push_back(line);
  EXPECT_EQ(Run(OpenScriptConsole, Typed({"Message x"})), expected);
  EXPECT_EQ(TurnsTaken(), 0);
}

}  // namespace
