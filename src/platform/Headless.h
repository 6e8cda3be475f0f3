// Extra services of the headless backend, for tests and scripted runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat::headless {

// Clears every window, message, timer, font and script: a fresh machine.
void Reset();
// Queues a message as if the system had sent it.
void InjectMessage(const Message& m);
// Replaces the key script (the ORVEL_KEYS format); false with a message on a bad line.
bool SetKeyScript(const std::string& text, std::string* error = nullptr);
bool LoadKeyScript(const std::string& nativePath, std::string* error = nullptr);
// Sound buffers due by the new time finish on the audio thread meanwhile;
// SleepMs and the message loop's waits wait for them.
void AdvanceClock(uint64_t ms);
uint64_t Clock();
void SetClipboardText(const std::string& text);
void SetLocalTime(const LocalTime& t);
void SetScreenSize(int width, int height);
// Makes window creation fail, as on a system out of resources.
void FailWindowCreation(bool fail);

// The window's picture as the player sees it (caret included), top row
// first, 0x00RRGGBB per pixel.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
Frame ReadFrame(WindowId w);
bool WritePng(WindowId w, const std::string& nativePath);

}  // namespace plat::headless
