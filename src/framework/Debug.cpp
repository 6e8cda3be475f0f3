/*
 * Gates printing on one switch that is off at the start. While it is off the print calls return 1
 * and print nothing; while it is on they pass their arguments to the print functions and return
 * the result.
 */
#include "framework/Debug.h"

#include <cstdarg>
#include <string>

#include "framework/Print.h"

namespace {

unsigned char g_debugOn = 0;

}  // namespace

int ToggleDBG() {
  // The negation leaves exactly 0 or 1, which is also the value returned.
  g_debugOn = !g_debugOn;
  return g_debugOn;
}

int DBGMessage(const char* format, ...) {
  if (!g_debugOn) return 1;
  // The prefix goes into the format, so the line is cut where every printed line is.
  const std::string prefixed = std::string("DBG: ") + format;
  va_list args;
  va_start(args, format);
  int result = PrintLineV(prefixed.c_str(), args);
  va_end(args);
  return result;
}

int DBGPrintLine(const char* format, ...) {
  if (!g_debugOn) return 1;
  va_list args;
  va_start(args, format);
  int result = PrintLineV(format, args);
  va_end(args);
  return result;
}

int DBGPrintNoNewLine(const char* format, ...) {
  if (!g_debugOn) return 1;
  va_list args;
  va_start(args, format);
  int result = PrintNoNewLineV(format, args);
  va_end(args);
  return result;
}

int DBGPrintNewLine() { return g_debugOn ? PrintNewLine() : 1; }
