// Clipboard, message box, local time and the shared last-error text.
#pragma once

#include <cstddef>

constexpr const char* kMessageBoxCaption = "MESSAGE, Orvel Framework (v2.0)";
constexpr size_t kLastErrorSize = 512;

// The last-error text of failing framework operations (printf-style).
void SetLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* GetLastErrorText();

int GetClipboardText(char** outText, int* outLength);
int ShowMessageBox(const char* text);
void GetSystemErrorText(char* buffer, size_t size);
void GetTimeStampString(char* buffer, size_t size);
int GetTimeSeed();
