// What the engine prints while the object lives, line by line.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class PrintCapture {
 public:
  PrintCapture();
  ~PrintCapture();
  // Every line printed so far, the unfinished last one included.
  std::vector<std::string> Lines();
  // All of it, lines joined by '\n'.
  std::string Text();
  // True when some line equals the text exactly.
  bool HasLine(const std::string& line);

 private:
  bool active_ = false;
  std::string captured_;
  void Collect();
};

}  // namespace testsupport
