// The current text display and input handler, and printing on the display.
#include "framework/Print.h"

#include <cstdarg>
#include <cstdio>

#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"

namespace {

// SetTextInputHandler and SetTextDisplay set this together with the handler's display; the
// printing functions test it for null before use.
TextDisplay* g_display = nullptr;
TextInputHandler* g_handler = nullptr;
// Overwritten by each Format call, so a formatted text lasts only until the next one.
char g_format[kFormatBufferSize];

const char* Format(const char* format, va_list args) {
  std::vsnprintf(g_format, sizeof g_format, format, args);
  return g_format;
}

}  // namespace

// ---- current display and handler

int SetTextInputHandler(TextInputHandler* handler) {
  g_handler = handler;
  // A null handler leaves the current display in place, so printing goes on without input.
  if (handler) g_display = handler->GetDisplay();
  return 1;
}

int SetTextDisplay(TextDisplay* display) {
  g_display = display;
  if (g_handler) g_handler->SetDisplay(display);
  return 1;
}

int SwitchTextDisplay(TextDisplay* display) {
  if (!display) return 0;
  // Without this, switching to the current display would blank its own window.
  if (display == g_display) return 1;
  // The old display gives up its caret and is blanked before the new one becomes current and gets
  // a caret of its own.
  if (g_display) {
    g_display->DestroyCaret();
    g_display->BlankWindow();
  }
  SetTextDisplay(display);
  display->CreateCaret();
  return 1;
}

TextDisplay* GetTextDisplay() { return g_display; }

TextInputHandler* GetTextInputHandler() { return g_handler; }

// ---- printing

int PrintLineV(const char* format, va_list args) {
  if (!g_display) return 0;
  // A null format prints an empty line here, while PrintNoNewLineV prints nothing and returns 1.
  return g_display->Print(format ? Format(format, args) : "", 1);
}

int PrintNoNewLineV(const char* format, va_list args) {
  if (!g_display) return 0;
  return format ? g_display->Print(Format(format, args), 0) : 1;
}

int PrintLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = PrintLineV(format, args);
  va_end(args);
  return result;
}

int PrintNoNewLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = PrintNoNewLineV(format, args);
  va_end(args);
  return result;
}

int PrintLineClipped(const char* format, ...) {
  if (!g_display) return 0;
  if (!format) return g_display->PrintClipped("", 1);
  va_list args;
  va_start(args, format);
  const char* text = Format(format, args);
  va_end(args);
  return g_display->PrintClipped(text, 1);
}

// The text goes to the display as it is, so a percent sign has no special meaning and the cut at
// the size of g_format does not apply.
int PrintStringLine(const char* text) { return g_display ? g_display->Print(text, 1) : 0; }

int PrintMultiLine(const char* text) { return g_display ? g_display->PrintMultiLine(text) : 0; }

int PrintChar(char c) { return g_display ? g_display->PrintChar(c) : 0; }

int PrintNewLine() { return g_display ? g_display->NewLine() : 0; }

int SetTextAutoPause(int on) {
  if (!g_display) return 0;
  g_display->SetAutoPause(on);
  return 1;
}

int GetTextAutoPause() { return g_display ? g_display->GetAutoPause() : 0; }
