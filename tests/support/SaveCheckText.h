// Save files written by hand in a test, with or without the check line the engine closes them
// with: a file of a save the engine checks must carry its own.
#pragma once

#include <string>

#include "data/saves/SaveChecks.h"

namespace testsupport {

inline std::string Checked(const std::string& text) { return text + MakeCheckLine(text); }

// The text before the check line.
inline std::string Unchecked(const std::string& text) {
  size_t body = 0;
  ExamineFileCheck(text, &body);
  return text.substr(0, body);
}

}  // namespace testsupport
