// What the developer tools of the special tools menu share: the main display's auto-pause off
// while a tool runs, and the settings a person types.
#pragma once

#include <string>

// Switches auto-pause off for its life and on again at the end when it was on.
class AutoPauseOff {
 public:
  AutoPauseOff();
  ~AutoPauseOff();
  AutoPauseOff(const AutoPauseOff&) = delete;
  AutoPauseOff& operator=(const AutoPauseOff&) = delete;

 private:
  int wasOn_;
};

// Typed settings keep at most this many characters.
constexpr size_t kToolSettingLimit = 511;

// A line edited from empty, cut to the limit; an empty answer clears the setting.
void ReadToolSetting(std::string* setting);
// GetKey, with 0 for a quitting engine however the key came.
int GetToolKey();
