// Asking the player: keys, texts, numbers, the pager and yes/no questions.
#include "framework/Prompts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"

namespace {

// Shared by the text and number prompts, so a returned text must be used or copied before the next
// one.
char g_input[kInputLimit + 1];
uint8_t g_inputMode = kInputModeNone;

constexpr const char* kPressAnyKey = "[Press any key to continue]";
constexpr int kKeyQ = 'Q', kKeyY = 'Y', kKeyN = 'N';

// An out-of-range limit gives the full buffer instead of the nearest end: both 0 and 600 become
// 512.
int ClampLimit(int limit) { return limit < 1 || limit > kInputLimit ? kInputLimit : limit; }

EditStringOptions EditOptions(bool printInitial) {
  EditStringOptions options;
  options.printInitial = printInitial;
  options.insertMode = g_inputMode == kInputModeInsert;
  return options;
}

// Leading blanks, an optional sign, digits up to the first other character;
// far too large values stop at the limits of a long long.
long long ParseNumber(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    int digit = *text - '0';
    // Tested before multiplying, since signed overflow is undefined. With 922337203685477580 held,
    // a digit 7 still fits and gives exactly LLONG_MAX, while an 8 stops here.
    if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

// Plain input of a number; false for an empty line.
bool ReadNumber(long long* value) {
  const char* text = GetString(kInputLimit);
  // Only an empty text fails; "abc" is read as 0 and counts as a number.
  if (!*text) return false;
  *value = ParseNumber(text);
  return true;
}

int Pager(TextDisplay* display) {
  display->HideCaret();  // no caret blinking at the prompt
  display->SetCaretEnabled(0);
  // ErasePrompt needs what PrintPrompt returned, so the two stay paired around the key.
  const int shown = display->PrintPrompt(kPressAnyKey);
  int key = GetKey();
  display->ErasePrompt(shown);
  display->SetCaretEnabled(1);
  display->ShowCaret();
  // 2 tells the caller that Q was pressed; any other key, or the 0 of a missing handler, gives 1.
  return key == kKeyQ ? 2 : 1;
}

}  // namespace

// ---- keys and texts

int GetKey() {
  TextInputHandler* handler = GetTextInputHandler();
  return handler ? handler->GetKey() : 0;
}

int GetKeyEcho() {
  int key = GetKey();
  if (key >= 32 && key <= 126) PrintChar(char(key));
  return key;
}

char* GetString(int limit) {
  g_input[0] = 0;
  if (TextInputHandler* handler = GetTextInputHandler())
    handler->GetString(g_input, ClampLimit(limit), 0);
  return g_input;
}

char* EditString(int limit) {
  g_input[0] = 0;
  EditStringOptions options = EditOptions(false);
  if (TextInputHandler* handler = GetTextInputHandler())
    handler->EditString(g_input, ClampLimit(limit), &options);
  return g_input;
}

char* GetStringByMode(int limit, int mode) {
  return GetEffectiveInputMode(mode) == kInputModeOriginal ? GetString(limit) : EditString(limit);
}

namespace {

// Input that starts from a default text; 1 and the text when it is not empty.
int DefaultInput(char** outText, const char* defaultText, bool editor) {
  // The default goes into g_input first, cut to 512 characters; without a handler it is itself the
  // result.
  std::snprintf(g_input, sizeof g_input, "%s", defaultText ? defaultText : "");
  if (TextInputHandler* handler = GetTextInputHandler()) {
    if (editor) {
      EditStringOptions options = EditOptions(defaultText != nullptr);
      handler->EditString(g_input, kInputLimit, &options);
    } else {
      handler->GetString(g_input, kInputLimit, 1);
    }
  }
  // outText stays untouched when the input ends up empty.
  if (!g_input[0]) return 0;
  if (outText) *outText = g_input;
  return 1;
}

}  // namespace

int GetStringDefault(char** outText, const char* defaultText) {
  return DefaultInput(outText, defaultText, false);
}

int EditStringDefault(char** outText, const char* defaultText) {
  return DefaultInput(outText, defaultText, true);
}

int GetStringDefaultByMode(char** outText, const char* defaultText, int mode) {
  return DefaultInput(outText, defaultText, GetEffectiveInputMode(mode) != kInputModeOriginal);
}

char* GetInputBuffer() { return g_input; }

int SetInputMode(int mode) {
  if (mode < kInputModeNone || mode > kInputModeInsert) return 0;
  g_inputMode = uint8_t(mode);
  return 1;
}

int GetEffectiveInputMode(int mode) {
  // The program-wide setting wins: with kInputModeInsert set, a call passing kInputModeOriginal
  // still gets the editor. With both at 0 the result is kInputModeOriginal.
  if (g_inputMode) return g_inputMode;
  return mode ? mode : kInputModeOriginal;
}

// ---- numbers

int GetInt(int* out) {
  long long value = 0;
  if (!ReadNumber(&value)) return 0;
  if (out) *out = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
  return 1;
}

int GetShort(int16_t* out) {
  int value = 0;
  if (!GetInt(&value)) return 0;
  // Keeps the low 16 bits of what GetInt clamped: 40000 gives -25536 and 70000 gives 4464.
  if (out) *out = int16_t(uint16_t(unsigned(value) & 0xFFFF));
  return 1;
}

int GetUShort(uint16_t* out) {
  long long value = 0;
  if (!ReadNumber(&value)) return 0;
  // Unlike in GetShort, nothing wraps: 65536 and -1 both store 0, and the result is still 1.
  if (out) *out = value >= 0 && value <= 65535 ? uint16_t(value) : 0;
  return 1;
}

int GetByte(uint8_t* out) {
  long long value = 0;
  if (!ReadNumber(&value)) return 0;
  if (out) *out = value >= 0 && value <= 255 ? uint8_t(value) : 0;
  return 1;
}

// ---- prompts

int OnTextDisplayPause(TextDisplay* display) { return display ? Pager(display) : 1; }

int PressAnyKey() {
  TextDisplay* display = GetTextDisplay();
  if (!display || display->IsPauseFresh()) return 1;  // a pause has just asked
  return Pager(display);
}

int GetYesNo() {
  // Every key but Y is a no, including the 0 that GetKey returns without a handler.
  if (GetKey() == kKeyY) {
    PrintLine("YES");
    return 1;
  }
  PrintLine("NO");
  return 0;
}

int ConfirmQuit() {
  PrintNoNewLine("Are you sure you want to quit? ");
  return GetYesNo();
}

int GetYesNoStrict() {
  for (;;) {
    int key = GetKey();
    if (key == kKeyY) {
      PrintLine("YES");
      return 1;
    }
    if (key == kKeyN) {
      PrintLine("NO");
      return 0;
    }
    // Without this the loop could not end once the program is quitting and no Y or N arrives; NO
    // is not printed then.
    if (IsQuitting()) return 0;
  }
}

// Words end at spaces and line ends only, so a tab belongs to the word. The result is 1 even when
// no word is left, so callers must look at word itself: at the end of the text or on a line end it
// comes back empty, and the cursor does not pass the line end.
int ParseStringArg(const char** cursor, char* word, size_t wordSize) {
  if (!cursor || !*cursor || !word || wordSize == 0) {
    PrintLine("ERROR (ParseStringArg): Missing param(s)");
    return 0;
  }
  const char* p = *cursor;
  int examined = 0;
  while (*p == ' ' && examined < kParseArgLimit) {
    ++p;
    ++examined;
  }
  size_t n = 0;
  // One byte is kept for the terminator. A word that is too long is split, not dropped: "abcdef"
  // with wordSize 4 gives "abc", and the next call gives "def".
  while (*p && *p != '\n' && *p != ' ' && examined < kParseArgLimit && n + 1 < wordSize) {
    word[n++] = *p++;
    ++examined;
  }
  word[n] = 0;
  *cursor = p;
  return 1;
}
