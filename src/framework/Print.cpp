// Until the text console exists, printed text goes to standard output.
#include "framework/Print.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kFormatBufferSize = 516;
char g_format[kFormatBufferSize];

const char* Format(const char* format, va_list args) {
  std::vsnprintf(g_format, sizeof g_format, format, args);
  return g_format;
}

}  // namespace

int PrintLine(const char* format, ...) {
  if (format) {
    va_list args;
    va_start(args, format);
    std::fputs(Format(format, args), stdout);
    va_end(args);
  }
  std::fputc('\n', stdout);
  return 1;
}

int PrintNoNewLine(const char* format, ...) {
  if (!format) return 1;
  va_list args;
  va_start(args, format);
  std::fputs(Format(format, args), stdout);
  va_end(args);
  return 1;
}

int PrintLineClipped(const char* format, ...) {
  if (format) {
    va_list args;
    va_start(args, format);
    std::fputs(Format(format, args), stdout);
    va_end(args);
  }
  std::fputc('\n', stdout);
  return 1;
}

int PrintStringLine(const char* text) {
  std::printf("%s\n", text ? text : "");
  return 1;
}

int PrintMultiLine(const char* text) { return PrintStringLine(text); }

int PrintChar(char c) {
  std::fputc(c, stdout);
  return 1;
}

int PrintNewLine() {
  std::fputc('\n', stdout);
  return 1;
}
