// Key scripts of headless runs: one step a line.
//   key NAME [count]   press a key (NAME may carry SHIFT+ or CTRL+)
//   text STRING        type the characters of the rest of the line
//   wait MS            let MS milliseconds of the virtual clock pass
//   shot FILE.png      write the window's picture
//   # comment
#pragma once

#include <deque>
#include <string>

namespace plat {

struct ScriptStep {
  enum Kind { Press, Wait, Shot } kind = Press;
  int vkey = 0;  // 0: a character without a key of its own
  int ch = -1;   // character message after the key-down, -1 none
  bool shift = false, ctrl = false;
  unsigned ms = 0;
  std::string file;
};

// Appends the steps of the script; false with the line's fault in *error.
bool ParseKeyScript(const std::string& text, std::deque<ScriptStep>* steps, std::string* error);

}  // namespace plat
