/*
 * Feeds keyboard input to a TextInputHandler at three levels: single messages handed to
 * HandleMessage and read back with PollKey, the blocking calls GetKey, GetString and EditString,
 * and the CGetString functions that take one key per step. The fixture's handler h and display d
 * are shared by the tests, and Keys queues a script that the blocking calls then use up. Results
 * are checked in the caller's buffer and on the display, since the two can differ. A script that
 * runs out while a call still waits sets the quitting state, so a script that must not quit ends
 * with Enter or reaches the length limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"

namespace {

using consoletest::InputTest;
using consoletest::Trimmed;
using plat::kMsgChar;
using plat::kMsgKeyDown;
using plat::kMsgKeyUp;

using TextInputHandlerTest = InputTest;

// The answer is the key's code, not the character, so A gives 65 with and without Shift. Each
// GetKey uses up one scripted key and leaves the mode at none.
TEST_F(TextInputHandlerTest, KeyRequestAnswersTheVirtualKeyCode) {
  Keys("key A\nkey SHIFT+A\nkey F2");
  EXPECT_EQ(h.GetKey(), 65);
  EXPECT_EQ(h.GetKey(), 65);
  EXPECT_EQ(h.GetKey(), vk::F1 + 1);
  EXPECT_EQ(h.GetInputMode(), kInputNone);
  EXPECT_TRUE(shell.passed.empty());  // characters and key-ups never get through
}

// The value of HandleMessage says whether the handler kept the message (1) or leaves it to others
// (0). Being consumed does not mean being an answer: Page Up is kept for scrolling even during a
// key request, and the request goes on waiting.
TEST_F(TextInputHandlerTest, FilterTable) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint32_t message;
    int code;
    int consumed;
    int answer;  // -1: none
  } cases[] = {
      {"key-down, no request", kInputNone, kMsgKeyDown, 'A', 0, -1},
      {"character, no request", kInputNone, kMsgChar, 'a', 1, -1},
      {"key-up", kInputNone, kMsgKeyUp, 'A', 1, -1},
      {"page down scrolls", kInputNone, kMsgKeyDown, vk::PageDown, 1, -1},
      {"page up in a key request", kInputKey, kMsgKeyDown, vk::PageUp, 1, -1},
      {"code 255", kInputKey, kMsgKeyDown, 255, 1, -1},
      {"paint", kInputNone, plat::kMsgPaint, 0, 0, -1},
      {"other message", kInputNone, plat::kMsgUser, 0, 0, -1},
      {"key request", kInputKey, kMsgKeyDown, vk::Return, 1, vk::Return},
      {"string: left is a key", kInputString, kMsgKeyDown, vk::Left, 1, vk::Left},
      {"string: delete is a key", kInputString, kMsgKeyDown, vk::Delete, 1, vk::Delete},
      {"string: F12 is a key", kInputString, kMsgKeyDown, vk::F12, 1, vk::F12},
      {"string: a letter waits for its character", kInputString, kMsgKeyDown, 'A', 1, -1},
      {"string: shift is tracked, no answer", kInputString, kMsgKeyDown, vk::Shift, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new handler for each row, so that a Shift held down or an answer left over in one row
    // cannot reach the next.
    TextInputHandler t(&d);
    t.SetInputMode(c.mode);
    EXPECT_EQ(t.HandleMessage(c.message, uintptr_t(c.code)), c.consumed);
    int key = -1;
    // In string mode the key-down of A gives no answer because the letter arrives later as a
    // character message, while keys such as Left or F12 have no such message to wait for and
    // answer here.
    EXPECT_EQ(t.PollKey(&key), c.answer >= 0 ? 1 : 0);
    if (c.answer >= 0) {
      EXPECT_EQ(key, c.answer);
    }
  }
}

// One handler is used throughout, so the order matters: the Control pressed in the middle is still
// held when Up is first sent.
TEST_F(TextInputHandlerTest, FilterAnswersAndModifiers) {
  TextInputHandler t(&d);
  int key = 0;
  t.BeginKeyWait();
  EXPECT_EQ(t.PollKey(&key), 0);
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, 'A'), 1);
  EXPECT_EQ(t.HandleMessage(kMsgChar, 'a'), 1);  // ignored after the key answered
  EXPECT_EQ(t.PollKey(&key), 1);
  EXPECT_EQ(key, 'A');
  // An answer is handed out once. After it is collected the mode is none and the next poll returns
  // 0.
  EXPECT_EQ(t.GetInputMode(), kInputNone);
  EXPECT_EQ(t.PollKey(&key), 0);

  t.SetInputMode(kInputString);
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, 'A'), 1);
  // BeginKeyWait starts a request that a key-down would answer, so string mode has to be set again
  // after it for the character to be the answer.
  t.BeginKeyWait();
  t.SetInputMode(kInputString);
  EXPECT_EQ(t.HandleMessage(kMsgChar, 'a'), 1);
  EXPECT_EQ(t.PollKey(&key), 1);
  EXPECT_EQ(key, 'a');

  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, vk::Shift), 1);
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, vk::Control), 1);
  EXPECT_EQ(t.IsShiftDown(), 1);
  EXPECT_EQ(t.IsCtrlDown(), 1);
  // Shift and Control are tracked apart: releasing one leaves the other down.
  EXPECT_EQ(t.HandleMessage(kMsgKeyUp, vk::Shift), 1);
  EXPECT_EQ(t.IsShiftDown(), 0);
  EXPECT_EQ(t.IsCtrlDown(), 1);

  // Ctrl+Up scrolls back one line; Up alone is an ordinary key.
  for (int i = 0; i < 80; ++i) d.Print("line", 1);
  // Control is still held here, so Up scrolls by one line to -1. Once it is released, Up with no
  // request open is passed on with 0. Page Up then moves a page of 25 rows, from -1 to -26.
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, vk::Up), 1);
  EXPECT_EQ(d.GetScrollOffset(), -1);
  t.HandleMessage(kMsgKeyUp, vk::Control);
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, vk::Up), 0);
  EXPECT_EQ(t.HandleMessage(kMsgKeyDown, vk::PageUp), 1);
  EXPECT_EQ(d.GetScrollOffset(), -26);
}

// The script has six keys but only five answers, because Page Up is used for scrolling and the
// wait goes on to Insert. The isChar flag tells a typed character from a key, so their codes may
// overlap.
TEST_F(TextInputHandlerTest, StringModeNavigationKeysAnswerAsKeysWhilePageUpScrolls) {
  for (int i = 0; i < 80; ++i) d.Print("line", 1);
  Keys("key LEFT\nkey HOME\nkey F1\nkey PGUP\nkey INS\ntext %");
  char buffer[8] = "";
  int16_t length = 0;
  ASSERT_EQ(CGetStringInit(&h, buffer, &length, 0), 1);
  std::vector<std::pair<int, int>> answers;
  for (int i = 0; i < 5; ++i) {
    int key = 0, isChar = 0;
    ASSERT_EQ(CGetStringGetKey(&h, &key, &isChar), 1);
    answers.emplace_back(key, isChar);
  }
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{
                         {vk::Left, 0}, {vk::Home, 0}, {vk::F1, 0}, {vk::Insert, 0}, {'%', 1}}));
  EXPECT_EQ(d.GetScrollOffset(), -25);
  EXPECT_TRUE(shell.passed.empty());
  // String mode stays on between the single steps; it is this call that sets it back to none.
  CGetStringEnd(&h, buffer, length);
  EXPECT_EQ(h.GetInputMode(), kInputNone);
}

// The limit counts characters without the terminator: with 3, the text fills buffer[0] to
// buffer[2], the terminator goes to buffer[3], and the x in buffer[4] shows that nothing was
// written beyond. The third character ends the input, so no Enter is needed and the script does
// not run dry.
TEST_F(TextInputHandlerTest, GetStringEndsAtTheLimitWithoutEnter) {
  Keys("text abcd");
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(h.GetString(buffer, 3, 0), 1);
  EXPECT_EQ(std::string(buffer), "abc");
  EXPECT_EQ(buffer[4], 'x');
  EXPECT_EQ(d.GetCursorLine(), 0);  // no line end
  EXPECT_EQ(Trimmed(d, 0), "abc");
  EXPECT_FALSE(IsQuitting());
}

// The text goes abc, ab, abd, empty, xy. F3 adds nothing, and Enter ends the input and moves the
// cursor to the next line.
TEST_F(TextInputHandlerTest, GetStringBackspaceAndEscapeEraseTheEcho) {
  d.Print("> ", 0);
  Keys("text abc\nkey BACK\ntext d\nkey ESC\ntext xy\nkey F3\nkey ENTER");
  char buffer[16] = "";
  EXPECT_EQ(h.GetString(buffer, 15, 0), 1);
  EXPECT_EQ(std::string(buffer), "xy");
  EXPECT_EQ(Trimmed(d, 0), "> xy");  // Esc erased the echo, not the prompt
  EXPECT_EQ(d.GetCursorLine(), 1);
}

// A last argument of 1 keeps what the buffer holds and echoes it before reading; with 0 the input
// starts empty.
TEST_F(TextInputHandlerTest, GetStringGoesOnAfterAnInitialText) {
  Keys("text es\nkey ENTER");
  char buffer[16] = "hero";
  h.GetString(buffer, 15, 1);
  EXPECT_EQ(std::string(buffer), "heroes");
  EXPECT_EQ(Trimmed(d, 0), "heroes");
  EXPECT_TRUE(Shows(0, "heroes"));
}

// Enter returns only the text before the cursor. After abcdef, Home, Right twice and Delete, the
// line is abdef with the cursor at 2: End before Enter gives abdef, Enter alone gives ab. That is
// why many scripts press End first.
TEST_F(TextInputHandlerTest, LineEditor) {
  struct Case {
    const char* name;
    const char* script;
    // The most characters, terminator not counted. In the row with limit 4, inserting X makes
    // Xabc, Y no longer fits, and End puts the cursor at 4, which ends the input without Enter.
    int limit;
    // The mode the editing starts in; Ctrl+Insert can change it on the way.
    bool insert;
    const char* result;
    // Compared without trailing blanks, so the result "path/to " goes with the screen "path/to".
    const char* screen;
  } cases[] = {
      {"delete after home", "text abcdef\nkey HOME\nkey RIGHT 2\nkey DEL\nkey END\nkey ENTER", 20,
       false, "abdef", "abdef"},
      {"enter keeps the text before the cursor",
       "text abcdef\nkey HOME\nkey RIGHT 2\nkey DEL\nkey ENTER", 20, false, "ab", "ab"},
      {"overtype", "text abc\nkey HOME\ntext XY\nkey ENTER", 20, false, "XY", "XY"},
      {"insert", "text abc\nkey HOME\ntext XY\nkey END\nkey ENTER", 20, true, "XYabc", "XYabc"},
      {"ctrl+insert toggles insert", "text abc\nkey HOME\nkey CTRL+INS\ntext X\nkey END\nkey ENTER",
       20, false, "Xabc", "Xabc"},
      {"insert key opens a blank", "text abc\nkey HOME\nkey INS\nkey END\nkey ENTER", 20, false,
       " abc", " abc"},
      {"backspace closes up", "text abcd\nkey LEFT 2\nkey BACK\nkey END\nkey ENTER", 20, false,
       "acd", "acd"},
      {"backspace at the end", "text abcd\nkey BACK 2\nkey ENTER", 20, false, "ab", "ab"},
      {"ctrl+backspace leaves a blank", "text abc\nkey LEFT\nkey CTRL+BACK\nkey END\nkey ENTER", 20,
       false, "a c", "a c"},
      {"escape empties it", "text abc\nkey LEFT\nkey ESC\ntext xy\nkey ENTER", 20, false, "xy",
       "xy"},
      {"ctrl+left once", "text path/to file\nkey CTRL+LEFT\nkey ENTER", 20, false, "path/to ",
       "path/to"},
      {"ctrl+left twice", "text path/to file\nkey CTRL+LEFT 2\nkey ENTER", 20, false, "path/",
       "path/"},
      {"ctrl+left three times", "text path/to file\nkey CTRL+LEFT 3\nkey ENTER", 20, false, "", ""},
      {"ctrl+right", "text path/to file\nkey HOME\nkey CTRL+RIGHT 2\nkey ENTER", 20, false,
       "path/to ", "path/to"},
      {"right", "text abc\nkey HOME\nkey RIGHT\nkey ENTER", 20, false, "a", "a"},
      {"insertion at the limit is ignored", "text abc\nkey HOME\ntext XY\nkey END", 4, true, "Xabc",
       "Xabc"},
      {"the limit ends the input", "text abcdef", 4, false, "abcd", "abcd"},
      {"other keys do nothing", "text ab\nkey F5\nkey UP\nkey ENTER", 20, false, "ab", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Clear();
    Keys(c.script);
    char buffer[32] = "";
    EditStringOptions options;
    options.insertMode = c.insert;
    EXPECT_EQ(h.EditString(buffer, c.limit, &options), 1);
    EXPECT_EQ(std::string(buffer), c.result);
    EXPECT_EQ(Trimmed(d, 0), c.screen);
    // Trimmed reads the display's stored text and Shows the picture in the window; a change that
    // was stored but not drawn would fail only here.
    EXPECT_TRUE(Shows(0, c.screen));
    // Quitting would end the input of every later row at once, so the table stops at the first
    // script that ran out.
    ASSERT_FALSE(IsQuitting());
  }
}

// The line break in the clipboard is dropped, which leaves ten characters. After ab with limit 6
// only HELL fits, and that ends the input. In the last row the cursor stands after the pasted
// text, so Enter cuts off what follows it.
TEST_F(TextInputHandlerTest, LineEditorPastesWhatFits) {
  plat::headless::SetClipboardText("HELLO\nWORLD");
  struct Case {
    const char* script;
    int limit;
    const char* result;
    const char* screen;
  } cases[] = {
      {"text ab\nkey CTRL+V\nkey ENTER", 20, "abHELLOWORLD", "abHELLOWORLD"},
      {"text ab\nkey CTRL+V", 6, "abHELL", "abHELL"},  // reaching the limit ends it
      {"text abcdefghijklmnop\nkey HOME\nkey CTRL+V\nkey ENTER", 20, "HELLOWORLD", "HELLOWORLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    d.Clear();
    Keys(c.script);
    char buffer[32] = "";
    h.EditString(buffer, c.limit, nullptr);
    EXPECT_EQ(std::string(buffer), c.result);
    EXPECT_EQ(Trimmed(d, 0), c.screen);
  }
}

TEST_F(TextInputHandlerTest, LineEditorShowsTheWholeTextWhileEditing) {
  // Insert mode, abc, Left, X: the screen shows abXc; quitting returns abX.
  Keys("text abc\nkey LEFT\ntext X");
  char buffer[16] = "";
  EditStringOptions options;
  options.insertMode = 1;
  EXPECT_EQ(h.EditString(buffer, 15, &options), 1);
  // The script has no Enter, so the next wait finds no key and quits. The call still returns 1 and
  // cuts the text at the cursor, as Enter does.
  EXPECT_TRUE(IsQuitting());
  EXPECT_EQ(std::string(buffer), "abX");
  EXPECT_EQ(Trimmed(d, 0), "abXc");
  EXPECT_TRUE(Shows(0, "abXc"));
}

// With ten columns, a to j fill the first row and kl the second. Deleting the a has to pull k back
// over the row end, leaving only l below.
TEST_F(TextInputHandlerTest, LineEditorWorksAcrossRowEnds) {
  TextDisplay n;
  consoletest::OpenConsole(n, 10, 3, 10, 0, 400);
  h.SetDisplay(&n);
  // Twelve characters wrap onto the second row; Home goes back over the row end.
  Keys("text abcdefghijkl\nkey HOME\nkey DEL\nkey END\nkey ENTER");
  char buffer[32] = "";
  EditStringOptions options;
  h.EditString(buffer, 30, &options);
  EXPECT_EQ(std::string(buffer), "bcdefghijkl");
  EXPECT_EQ(Trimmed(n, 0), "bcdefghijk");
  EXPECT_EQ(Trimmed(n, 1), "l");
  EXPECT_TRUE(consoletest::RowShows(n, 0, 400, 1, "l"));
  EXPECT_EQ(n.GetCursorLine(), 2);
}

// The cursor starts behind the printed text. Left and Delete remove the s, and End and a typed s
// put it back; had the initial text not been taken into the editing, the result would be only s.
TEST_F(TextInputHandlerTest, EditStringPrintsTheInitialText) {
  Keys("key LEFT\nkey DEL\nkey END\ntext s\nkey ENTER");
  char buffer[16] = "heros";
  EditStringOptions options;
  options.printInitial = 1;
  h.EditString(buffer, 15, &options);
  EXPECT_EQ(std::string(buffer), "heros");
  EXPECT_EQ(Trimmed(d, 0), "heros");
}

// The first GetString runs out of keys and sets the quitting state, which the calls after it
// depend on. It returns what was typed so far, while EditString, begun when already quitting,
// empties the buffer.
TEST_F(TextInputHandlerTest, QuittingEndsEveryWaitAtOnce) {
  Keys("text ab");
  char buffer[16] = "";
  EXPECT_EQ(h.GetString(buffer, 15, 0), 1);
  EXPECT_EQ(std::string(buffer), "ab");
  ASSERT_TRUE(IsQuitting());
  EXPECT_EQ(h.GetKey(), 0);
  std::strcpy(buffer, "zz");
  EXPECT_EQ(h.EditString(buffer, 15, nullptr), 1);
  EXPECT_EQ(std::string(buffer), "");
  int key = 0, isChar = 0;
  // 2 stands for quitting, apart from 1 for an answer and 0 for a missing parameter.
  EXPECT_EQ(CGetStringGetKey(&h, &key, &isChar), 2);
  testsupport::PrintCapture cap;
  EXPECT_EQ(GetYesNoStrict(), 0);
  EXPECT_TRUE(cap.Lines().empty());
}

// The caller owns the buffer and the length and passes both to every step. Init with 1 takes over
// the text already there, so the length goes from -1 to 2 and ab is echoed.
TEST_F(TextInputHandlerTest, NonBlockingStringInput) {
  testsupport::PrintCapture cap;
  h.SetDisplay(&d);
  char buffer[4] = "ab";
  int16_t length = -1;
  ASSERT_EQ(CGetStringInit(&h, buffer, &length, 1), 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(Trimmed(d, 0), "ab");
  // A buffer of 4 holds three characters and the terminator, so d leaves the length at 3. Left,
  // sent as a key, changes nothing; Backspace, Escape and Return come as characters. The result is
  // 1 while input goes on and 2 at Return.
  struct Step {
    int key, isChar, result, length;
  } steps[] = {
      {'c', 1, 1, 3},      {'d', 1, 1, 3},  // the buffer is full
      {vk::Left, 0, 1, 3}, {vk::Back, 1, 1, 2},   {vk::Escape, 1, 1, 0},
      {'x', 1, 1, 1},      {vk::Return, 1, 2, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(CGetStringProcessKey(&h, buffer, sizeof buffer, &length, s.key, s.isChar), s.result);
    EXPECT_EQ(length, s.length) << s.key;
  }
  ASSERT_EQ(CGetStringEnd(&h, buffer, length), 1);
  EXPECT_EQ(std::string(buffer), "x");
  EXPECT_EQ(Trimmed(d, 0), "x");

  // Each function refuses a null pointer with 0 and reports it under its own name. The captured
  // lines must come in the order of these calls.
  EXPECT_EQ(CGetStringInit(&h, nullptr, &length, 0), 0);
  EXPECT_EQ(CGetStringGetKey(&h, nullptr, nullptr), 0);
  EXPECT_EQ(CGetStringProcessKey(&h, buffer, 4, nullptr, 'a', 1), 0);
  EXPECT_EQ(CGetStringEnd(&h, nullptr, 0), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (CGetStringInit): Missing parameter(s)",
                                      "ERROR (CGetStringGetKey): Missing parameter(s)",
                                      "ERROR (CGetStringProcessKey): Missing parameter(s)",
                                      "ERROR (CGetStringEnd): Missing parameter(s)"}));
}

TEST_F(TextInputHandlerTest, FocusCreatesAndDestroysTheCaret) {
  d.SetCaretEnabled(1);
  EXPECT_EQ(h.HandleMessage(plat::kMsgSetFocus, 0), 1);
  EXPECT_EQ(Frame().At(1, 1), 0xFFFFFFu);  // the caret on the blank first cell
  EXPECT_EQ(h.HandleMessage(plat::kMsgKillFocus, 0), 1);
  EXPECT_EQ(Frame().At(1, 1), 0u);
  // Losing the focus again fails: there is no caret to destroy.
  EXPECT_EQ(h.HandleMessage(plat::kMsgKillFocus, 0), 1);
  // The failure does not show in HandleMessage, which still returns 1; it is printed on the
  // display, which was blank until now.
  EXPECT_EQ(Trimmed(d, 0), "UI ERROR:");
  EXPECT_EQ(Trimmed(d, 1), "ERROR (TextDisplay::DestroyCaret): Could not destroy caret");
}

// The functions return a distance, not a position. The words of "path/to file" start at 0, 5 and
// 8, so going left from 12 gives 4, then 3, then 5, and going right from 0 gives 5, 3 and 4, the
// last one to the end. A null text or a position outside 0 to length gives 0.
TEST(WordDistanceTest, JumpsStopAtWordStarts) {
  const char* text = "path/to file";
  struct Case {
    bool right;
    const char* text;
    int length, position, want;
  } cases[] = {
      {false, text, 12, 12, 4}, {false, text, 12, 8, 3},  {false, text, 12, 5, 5},
      {false, text, 12, 0, 0},  {false, text, 12, 13, 0}, {false, "ab  ", 4, 4, 4},
      {true, text, 12, 0, 5},   {true, text, 12, 5, 3},   {true, text, 12, 8, 4},
      {true, text, 12, 12, 0},  {true, "a\\b", 3, 0, 2},  {true, nullptr, 12, 0, 0},
      {true, "a", 1, 0, 0},     {false, "a", 1, 1, 0},    {true, text, 12, -1, 0},
  };
  for (const Case& c : cases) {
    int got = c.right ? WordRightDistance(c.text, c.length, c.position)
                      : WordLeftDistance(c.text, c.length, c.position);
    EXPECT_EQ(got, c.want) << (c.right ? "right " : "left ") << c.position;
  }
}

}  // namespace
