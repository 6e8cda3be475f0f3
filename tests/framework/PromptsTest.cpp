#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"

namespace {

using consoletest::InputTest;
using consoletest::Trimmed;

using PromptsTest = InputTest;

TEST_F(PromptsTest, NumbersAreReadWithRangeRules) {
  struct Case {
    const char* typed;
    int intResult, intValue;
    int16_t shortValue;
    uint16_t ushortValue;
    uint8_t byteValue;
  } cases[] = {
      {"42", 1, 42, 42, 42, 42},
      {"  -12abc", 1, -12, -12, 0, 0},
      {"+7", 1, 7, 7, 7, 7},
      {"abc", 1, 0, 0, 0, 0},
      {"300", 1, 300, 300, 300, 0},
      {"255", 1, 255, 255, 255, 255},
      {"65535", 1, 65535, -1, 65535, 0},
      {"70000", 1, 70000, 4464, 0, 0},  // low 16 bits of 70000
      {"99999999999999999999", 1, INT_MAX, -1, 0, 0},
      {"-99999999999999999999", 1, INT_MIN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string script = std::string("text ") + c.typed + "\nkey ENTER\n";
    int i = -5;
    int16_t s = -5;
    uint16_t u = 5;
    uint8_t b = 5;
    Keys(script + script + script + script);
    EXPECT_EQ(GetInt(&i), c.intResult);
    EXPECT_EQ(i, c.intValue);
    EXPECT_EQ(GetShort(&s), 1);
    EXPECT_EQ(s, c.shortValue);
    EXPECT_EQ(GetUShort(&u), 1);
    EXPECT_EQ(u, c.ushortValue);
    EXPECT_EQ(GetByte(&b), 1);
    EXPECT_EQ(b, c.byteValue);
  }
}

TEST_F(PromptsTest, AnEmptyLineLeavesTheTargetAlone) {
  Keys("key ENTER\nkey ENTER\nkey ENTER\nkey ENTER\ntext  \nkey ENTER");
  int i = 9;
  int16_t s = 9;
  uint16_t u = 9;
  uint8_t b = 9;
  EXPECT_EQ(GetInt(&i), 0);
  EXPECT_EQ(GetShort(&s), 0);
  EXPECT_EQ(GetUShort(&u), 0);
  EXPECT_EQ(GetByte(&b), 0);
  EXPECT_EQ(i + s + u + b, 36);
  EXPECT_EQ(GetInt(&i), 1);  // a line of blanks is not empty
  EXPECT_EQ(i, 0);
}

TEST_F(PromptsTest, StringInputUsesTheSharedBuffer) {
  Keys("text hello\nkey ENTER\ntext abc\nkey ENTER");
  char* first = GetString(0);  // limit 0 means 512
  EXPECT_STREQ(first, "hello");
  EXPECT_EQ(first, GetInputBuffer());
  EXPECT_STREQ(GetString(2), "ab");
}

TEST_F(PromptsTest, InputModeChoosesPlainInputOrTheEditor) {
  // Plain input ignores Home; the editor moves back to the start and overtypes.
  struct Case {
    int setting, callerMode;
    const char* result;
  } cases[] = {
      {0, 0, "abX"}, {0, 1, "abX"}, {0, 2, "X"}, {1, 3, "abX"}, {2, 1, "X"}, {3, 0, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.callerMode);
    ASSERT_EQ(SetInputMode(c.setting), 1);
    Keys("text ab\nkey HOME\ntext X\nkey ENTER");
    EXPECT_STREQ(GetStringByMode(100, c.callerMode), c.result);
  }
  EXPECT_EQ(SetInputMode(4), 0);
  SetInputMode(0);
  EXPECT_EQ(GetEffectiveInputMode(0), 1);
  EXPECT_EQ(GetEffectiveInputMode(2), 2);
  SetInputMode(3);
  EXPECT_EQ(GetEffectiveInputMode(2), 3);
  Keys("text ab\nkey HOME\ntext X\nkey END\nkey ENTER");
  EXPECT_STREQ(EditString(100), "Xab");  // setting 3 inserts
}

TEST_F(PromptsTest, DefaultTexts) {
  char* text = nullptr;
  Keys("text es\nkey ENTER");
  EXPECT_EQ(GetStringDefault(&text, "hero"), 1);
  EXPECT_STREQ(text, "heroes");
  EXPECT_EQ(Trimmed(d, 0), "heroes");

  Keys("key HOME\nkey DEL\nkey END\nkey ENTER");
  EXPECT_EQ(EditStringDefault(&text, "hero"), 1);
  EXPECT_STREQ(text, "ero");

  text = nullptr;
  Keys("key ENTER");
  EXPECT_EQ(GetStringDefault(&text, nullptr), 0);
  EXPECT_EQ(text, nullptr);
  Keys("key ESC\nkey ENTER");
  EXPECT_EQ(GetStringDefaultByMode(&text, "gone", 2), 0);
  Keys("key ENTER");
  EXPECT_EQ(GetStringDefaultByMode(&text, std::string(600, 'q').c_str(), 1), 1);
  EXPECT_EQ(std::string(text), std::string(512, 'q'));
}

TEST_F(PromptsTest, KeyEchoPrintsPrintableCodes) {
  Keys("key LEFT\nkey F1\nkey A");
  EXPECT_EQ(GetKeyEcho(), vk::Left);
  EXPECT_EQ(GetKeyEcho(), vk::F1);
  EXPECT_EQ(GetKeyEcho(), 'A');
  EXPECT_EQ(Trimmed(d, 0), "%pA");  // the codes as characters: 37 '%', 112 'p'
  Keys("key ENTER");
  EXPECT_EQ(GetKeyEcho(), vk::Return);
  EXPECT_EQ(Trimmed(d, 0), "%pA");
}

TEST_F(PromptsTest, YesNoQuestions) {
  Keys("key Y\nkey Z\nkey Q\nkey A\nkey B\nkey N\nkey Y");
  EXPECT_EQ(ConfirmQuit(), 1);
  EXPECT_EQ(GetYesNo(), 0);
  EXPECT_EQ(GetYesNo(), 0);
  EXPECT_EQ(GetYesNoStrict(), 0);  // A and B are ignored
  EXPECT_EQ(GetYesNoStrict(), 1);
  EXPECT_EQ(Trimmed(d, 0), "Are you sure you want to quit? YES");
  EXPECT_EQ(Trimmed(d, 1), "NO");
  EXPECT_EQ(Trimmed(d, 2), "NO");
  EXPECT_EQ(Trimmed(d, 3), "NO");
  EXPECT_EQ(Trimmed(d, 4), "YES");
  EXPECT_FALSE(IsQuitting());
}

TEST_F(PromptsTest, PressAnyKeyShowsThePromptAndErasesIt) {
  ASSERT_EQ(d.IsCaretEnabled(), 0);
  PrintNoNewLine("abc");
  Keys("key SPACE\nkey Q");
  EXPECT_EQ(PressAnyKey(), 1);
  EXPECT_EQ(Trimmed(d, 0), "abc");
  int16_t column = 0;
  d.GetCursor(nullptr, &column);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(d.IsCaretEnabled(), 1);  // switched on, whatever it was before
  EXPECT_EQ(PressAnyKey(), 2);       // Q
  EXPECT_TRUE(Shows(0, "abc"));
}

// Notes where each pause came, then pauses as the engine does.
std::vector<int> g_pausedAt;
int RecordingPause(TextDisplay* display) {
  g_pausedAt.push_back(display->GetLinesUsed() - 1);
  return OnTextDisplayPause(display);
}

TEST_F(PromptsTest, AutoPauseStopsEveryPageUntilQ) {
  g_pausedAt.clear();
  d.SetPauseCallback(RecordingPause, 3);
  d.SetAutoPause(1);
  Keys("key SPACE\nkey Q");
  for (int i = 0; i < 12; ++i) PrintLine("line %d", i);
  EXPECT_EQ(g_pausedAt, (std::vector<int>{3, 6}));  // then Q: no more pauses
  EXPECT_EQ(d.GetAutoPause(), 2);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Trimmed(d, i), "line " + std::to_string(i));
  EXPECT_FALSE(IsQuitting());

  // The next input request lets pausing start again.
  Keys("key A\nkey SPACE");
  GetKey();
  EXPECT_EQ(d.GetAutoPause(), 1);
  for (int i = 0; i < 3; ++i) PrintLine("more");
  EXPECT_EQ(g_pausedAt.size(), 3u);
  EXPECT_EQ(PressAnyKey(), 1);  // right after a pause: no prompt, no key taken
  EXPECT_FALSE(IsQuitting());
}

// Passes every message on as the shell does, noting what the bottom row of the display shows
// as each key arrives, and whether the window shows it there.
struct RowAtKeys : consoletest::ShellStandIn {
  const TextDisplay* display = nullptr;
  std::vector<std::string> rows;
  bool drawn = true;
  int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override {
    if (message == plat::kMsgKeyDown) {
      const std::string row = display->GetRingLine(display->GetViewLine());
      rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
      drawn = drawn && consoletest::RowShows(*display, 0, 0, display->GetRows() - 1, row);
    }
    return ShellStandIn::HandleMessage(window, message, wParam, lParam, result);
  }
};

std::string WithoutBlanks(const TextDisplay& t) {
  std::string text;
  for (int i = 0; i < t.GetLinesUsed(); ++i)
    for (char c : t.GetRingLine(i))
      if (c != ' ') text += c;
  return text;
}

TEST_F(PromptsTest, EveryDisplaySizePausesAndGoesOn) {
  const std::string prompt = "[Press any key to continue]";
  RowAtKeys watch;
  watch.input = &h;
  SetMessageHandler(&watch);
  std::string keys;
  for (int i = 0; i < 100; ++i) keys += "key SPACE\n";
  for (bool fitted : {false, true})
    for (int rows = 1; rows <= 3; ++rows)
      for (int columns = 1; columns <= 30; ++columns) {
        SCOPED_TRACE(testing::Message() << columns << " x " << rows << (fitted ? " fitted" : ""));
        TextDisplay t;
        if (fitted) {
          consoletest::OpenConsole(t, 80, 25, 200);
          int16_t width = 0, height = 0;
          t.GetCellSize(&width, &height);
          ASSERT_EQ(t.AutoTextSize(columns * width, rows * height), 1);
        } else {
          consoletest::OpenConsole(t, columns, rows, 200);
        }
        ASSERT_EQ(t.GetColumns(), columns);
        ASSERT_EQ(t.GetRows(), rows);
        t.SetPauseCallback(OnTextDisplayPause, 0);
        t.FitPauseLines();
        t.SetAutoPause(1);
        SetTextDisplay(&t);
        watch.display = &t;
        watch.rows.clear();
        Keys(keys);
        for (int i = 0; i < 3; ++i) PrintLine("one two three");
        SetTextDisplay(&d);
        // Each pause showed its prompt, cut where the row ends, and took it away again: all that
        // was printed is there, and nothing else. With more rows the prompt has a row of its own
        // below the lines it is for; the only row shows the line the pause is for beside it, so
        // that every line printed is read at its pause.
        ASSERT_FALSE(watch.rows.empty());
        EXPECT_TRUE(watch.drawn);
        std::string read;
        for (const std::string& row : watch.rows) {
          const std::string line = rows == 1 ? row.substr(0, row.find('[')) : "";
          const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
          std::string shown = (trimmed.empty() ? prompt : trimmed + " " + prompt);
          shown = shown.substr(0, size_t(columns));
          EXPECT_EQ(row, shown.substr(0, shown.find_last_not_of(' ') + 1));
          for (char c : trimmed)
            if (c != ' ') read += c;
        }
        if (rows == 1) {
          EXPECT_EQ(read, "onetwothreeonetwothreeonetwothree");
        }
        EXPECT_EQ(WithoutBlanks(t), "onetwothreeonetwothreeonetwothree");
        EXPECT_FALSE(IsQuitting());
      }
  SetMessageHandler(&shell);
}

TEST_F(PromptsTest, OnANarrowDisplayThePagerTakesARowOfItsOwn) {
  TextDisplay t;
  consoletest::OpenConsole(t, 10, 3, 20);
  SetTextDisplay(&t);
  RowAtKeys watch;
  watch.input = &h;
  watch.display = &t;
  SetMessageHandler(&watch);
  PrintNoNewLine("abc");
  Keys("key SPACE");
  EXPECT_EQ(PressAnyKey(), 1);
  SetTextDisplay(&d);
  EXPECT_EQ(watch.rows, std::vector<std::string>{"[Press any"});
  EXPECT_EQ(Trimmed(t, 0), "abc");
  EXPECT_EQ(Trimmed(t, 1), "");
  int16_t line = 0, column = 0;
  t.GetCursor(&line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 0);
  SetMessageHandler(&shell);
}

// On a display of one row the prompt shares the row with what it follows, cut at the row end,
// and once answered the row is as it was.
TEST_F(PromptsTest, OnOneRowThePagerSharesTheRowWithItsText) {
  struct Case {
    const char* printed;
    bool endLine;
    const char* during;  // the row while the pager waits
    const char* after;   // the row shown once it is answered
    int column;          // the cursor's column then
  } cases[] = {
      {"", false, "[Press any k", "", 0},          {"abc", false, "abc[Press an", "abc", 3},
      {"EAST", true, "EAST [Press", "", 0},        {"abc def", true, "abc def [Pre", "", 0},
      {"abcdefghijk", true, "abcdefghijk", "", 0},  // no room left beside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    TextDisplay t;
    consoletest::OpenConsole(t, 12, 1, 20);
    SetTextDisplay(&t);
    RowAtKeys watch;
    watch.input = &h;
    watch.display = &t;
    SetMessageHandler(&watch);
    t.Print(c.printed, c.endLine);
    const int line = t.GetCursorLine();
    Keys("key SPACE");
    EXPECT_EQ(PressAnyKey(), 1);
    SetTextDisplay(&d);
    SetMessageHandler(&shell);
    EXPECT_EQ(watch.rows, std::vector<std::string>{c.during});
    EXPECT_TRUE(watch.drawn);
    EXPECT_EQ(Trimmed(t, 0), c.endLine ? c.printed : c.after);
    EXPECT_EQ(t.GetViewLine(), line);
    EXPECT_EQ(t.GetScrollOffset(), 0);
    EXPECT_TRUE(consoletest::RowShows(t, 0, 0, 0, t.GetRingLine(line)));
    EXPECT_EQ(Trimmed(t, line), c.after);
    int16_t column = 0;
    t.GetCursor(nullptr, &column);
    EXPECT_EQ(column, c.column);
  }
}

TEST_F(PromptsTest, ParseStringArgTakesWords) {
  char word[kParseArgLimit + 1];
  const char* text = "   abc def\nghi";
  const char* cursor = text;
  EXPECT_EQ(ParseStringArg(&cursor, word, sizeof word), 1);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(cursor, text + 6);  // on the blank after it
  ParseStringArg(&cursor, word, sizeof word);
  EXPECT_STREQ(word, "def");
  EXPECT_EQ(*cursor, '\n');
  ParseStringArg(&cursor, word, sizeof word);
  EXPECT_STREQ(word, "");  // a line feed ends a word and is not taken

  cursor = "";
  EXPECT_EQ(ParseStringArg(&cursor, word, sizeof word), 1);
  EXPECT_STREQ(word, "");

  char small[4];
  cursor = "abcdef";
  ParseStringArg(&cursor, small, sizeof small);
  EXPECT_STREQ(small, "abc");
  EXPECT_STREQ(cursor, "def");

  std::string blanks(5000, ' ');
  blanks += "x";
  cursor = blanks.c_str();
  ParseStringArg(&cursor, word, sizeof word);
  EXPECT_STREQ(word, "");
  EXPECT_EQ(cursor, blanks.c_str() + kParseArgLimit);

  testsupport::PrintCapture cap;
  EXPECT_EQ(ParseStringArg(nullptr, word, sizeof word), 0);
  EXPECT_EQ(ParseStringArg(&cursor, nullptr, 5), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"ERROR (ParseStringArg): Missing param(s)",
                                                   "ERROR (ParseStringArg): Missing param(s)"}));
}

}  // namespace
