// Key scripts of headless runs: one step a line.
//   key NAME [count]   press a key (NAME may carry SHIFT+ or CTRL+), count times
//   text STRING        type the characters of the rest of the line
//   wait MS            let MS milliseconds of the virtual clock pass
//   shot FILE.png      write the window's picture
//   start HH:MM:SS.mmm the local time the run starts at and keeps (first step only)
//   # comment
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/Platform.h"

namespace plat {

// A count is a whole decimal number up to this; a text line holds at most this many
// characters; a wait is a whole decimal number of milliseconds that fits 32 bits; a script
// makes at most this many steps.
constexpr int kMaxKeyRepeat = 100000;
constexpr size_t kMaxTextLength = 10000;
constexpr size_t kMaxScriptSteps = 1000000;

struct ScriptStep {
  enum Kind { Press, Wait, Shot, Start } kind = Press;
  int vkey = 0;  // 0: a character without a key of its own
  int ch = -1;   // character message after the key-down, -1 none
  bool shift = false, ctrl = false;
  unsigned ms = 0;
  std::string file;
  LocalTime start;  // of 1 January 2026
};

// Appends the steps of the script; false, nothing appended, with the faulty line's number and
// fault in *error.
bool ParseKeyScript(const std::string& text, std::deque<ScriptStep>* steps, std::string* error);

}  // namespace plat
