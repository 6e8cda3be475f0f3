#include "PrintCapture.h"

#include <algorithm>

#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Platform.h"

namespace testsupport {

namespace {
constexpr int kColumns = 520, kRingLines = 63;  // within the ring's limit
// Far below any window, so that the capture never changes the picture a test looks at.
constexpr int kTop = 30000;
}  // namespace

PrintCapture::PrintCapture() : display_(std::make_unique<TextDisplay>()) {
  previous_ = GetTextDisplay();
  if (!GetClientSize(nullptr, nullptr)) {
    plat::UseHeadless();
    CreateMainWindow(0, 0, 800, 650);
    ValidateMainWindow();
  }
  // One row: each line end repaints a single row.
  display_->SetWindow(GetMainWindow(), 0, kTop);
  display_->SetSize(kColumns, 1);
  display_->InitBuffer(kRingLines);
  display_->SetDefaultFont(1);
  SetTextDisplay(display_.get());
}

PrintCapture::~PrintCapture() { SetTextDisplay(previous_); }

std::vector<std::string> PrintCapture::Lines() { return RetainedLines(*display_); }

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
