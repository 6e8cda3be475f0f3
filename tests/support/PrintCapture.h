// What the engine prints while the object lives, line by line: a wide text
// console of its own is the current display meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/RetainedLines.h"

class TextDisplay;

namespace testsupport {

using ::RetainedLines;

class PrintCapture {
 public:
  // Makes a headless main window when there is none.
  PrintCapture();
  // The display that was current before becomes current again.
  ~PrintCapture();
  // Every retained line printed so far, the unfinished last one included,
  // trailing blanks removed. Lines longer than 256 characters come back
  // wrapped; only the last 127 lines are kept.
  std::vector<std::string> Lines();
  // All of it, lines joined by '\n'.
  std::string Text();
  // True when some line equals the text exactly.
  bool HasLine(const std::string& line);

 private:
  std::unique_ptr<TextDisplay> display_;
  TextDisplay* previous_ = nullptr;
};

}  // namespace testsupport
