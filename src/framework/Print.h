// The program-wide print and prompt functions: every message and question of
// the engine goes to the current text display and input handler. With no
// current display, printing does nothing and returns 0.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

class TextDisplay;
class TextInputHandler;

// The shared buffers: formatted output is cut at 515 characters; the input
// buffer holds 512 characters and a terminator and is valid until the next
// input request.
constexpr int kFormatBufferSize = 516;
constexpr int kInputLimit = 512;
// ParseStringArg examines at most this many characters.
constexpr int kParseArgLimit = 4096;

// Input mode settings (main.cfg INPUTMODE).
constexpr uint8_t kInputModeNone = 0, kInputModeOriginal = 1, kInputModeOvertype = 2,
                  kInputModeInsert = 3;

// ---- current display and handler
int SetTextInputHandler(TextInputHandler* handler);
int SetTextDisplay(TextDisplay* display);
int SwitchTextDisplay(TextDisplay* display);
TextDisplay* GetTextDisplay();
TextInputHandler* GetTextInputHandler();

// ---- printing. Text from data files, scripts or plug-ins is printed with
// PrintStringLine or PrintLine("%s", text), never used as a format.
int PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintNoNewLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintLineClipped(const char* format, ...) __attribute__((format(printf, 1, 2)));
// PrintLine and PrintNoNewLine with the values in a va_list, for printf-style functions of their
// own.
int PrintLineV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
int PrintNoNewLineV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
int PrintStringLine(const char* text);
int PrintMultiLine(const char* text);
int PrintChar(char c);
int PrintNewLine();
int SetTextAutoPause(int on);
int GetTextAutoPause();
