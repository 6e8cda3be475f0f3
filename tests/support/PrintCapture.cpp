#include "PrintCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testsupport {

// The print functions write to standard output for now.
PrintCapture::PrintCapture() {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  active_ = true;
}

PrintCapture::~PrintCapture() { Collect(); }

void PrintCapture::Collect() {
  if (!active_) return;
  std::fflush(stdout);
  captured_ += testing::internal::GetCapturedStdout();
  active_ = false;
}

std::vector<std::string> PrintCapture::Lines() {
  Collect();
  std::vector<std::string> lines;
  std::istringstream in(captured_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Keep capturing what comes later.
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  active_ = true;
  return lines;
}

std::string PrintCapture::Text() {
  std::string out;
  std::vector<std::string> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out.push_back('\n');
    out.append(lines[i]);
  }
  return out;
}

bool PrintCapture::HasLine(const std::string& line) {
  std::vector<std::string> lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testsupport
