/*
 * Wraps the platform layer's clipboard, message box, error text and local time in C-style calls,
 * and keeps one shared buffer for the last error text.
 */
#include "framework/System.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Platform.h"

namespace {
char g_lastError[kLastErrorSize] = "";
constexpr int kClipboardMax = 1023;
}  // namespace

void SetLastErrorText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Text beyond 511 characters is cut; the arguments must not point into g_lastError, which is
  // being overwritten.
  std::vsnprintf(g_lastError, sizeof g_lastError, format, args);
  va_end(args);
}

const char* GetLastErrorText() { return g_lastError; }

int GetClipboardText(char** outText, int* outLength) {
  if (!outText) return 0;
  *outText = nullptr;
  if (outLength) *outLength = 0;
  std::string text;
  if (!plat::GetClipboardText(&text) || text.empty()) return 0;
  size_t length = std::min<size_t>(text.size(), kClipboardMax);
  // Allocated with malloc, so the caller releases it with free.
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return 0;
  std::memcpy(copy, text.data(), length);
  copy[length] = 0;
  *outText = copy;
  if (outLength) *outLength = int(length);
  return 1;
}

int ShowMessageBox(const char* text) {
  plat::ShowMessageBox(kMessageBoxCaption, text ? text : "");
  return 1;  // the OK button
}

void GetSystemErrorText(char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  std::snprintf(buffer, size, "%s", "(Error message lookup failed)");
  std::string text = plat::SystemErrorText();
  // "%s" keeps percent signs in the system's text from being taken as formats.
  if (!text.empty()) std::snprintf(buffer, size, "%s", text.c_str());
}

void GetTimeStampString(char* buffer, size_t size) {
  plat::LocalTime t = plat::GetLocalTime();
  std::snprintf(buffer, size, "H:%d M:%d S:%d MS:%d", t.hour, t.minute, t.second, t.millisecond);
}

int GetTimeSeed() {
  plat::LocalTime t = plat::GetLocalTime();
  // 30 s and 500 ms give 15000; a zero in either gives 0.
  return t.second * t.millisecond;
}
