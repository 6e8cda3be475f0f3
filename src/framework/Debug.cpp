#include "framework/Debug.h"

#include <cstdarg>
#include <cstdio>

#include "framework/Print.h"

namespace {

unsigned char g_debugOn = 0;

// The message text of a DBG: line is cut at 511 characters.
constexpr int kMessageSize = 512;
// Larger than any line the print functions show, so they do the cutting.
constexpr int kLineSize = 516;

}  // namespace

int ToggleDBG() {
  g_debugOn = !g_debugOn;
  return g_debugOn;
}

int DBGMessage(const char* format, ...) {
  if (!g_debugOn) return 1;
  char text[kMessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return PrintLine("DBG: %s", text);
}

int DBGPrintLine(const char* format, ...) {
  if (!g_debugOn) return 1;
  char text[kLineSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return PrintLine("%s", text);
}

int DBGPrintNoNewLine(const char* format, ...) {
  if (!g_debugOn) return 1;
  char text[kLineSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return PrintNoNewLine("%s", text);
}

int DBGPrintNewLine() { return g_debugOn ? PrintNewLine() : 1; }
