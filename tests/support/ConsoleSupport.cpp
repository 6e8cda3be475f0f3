/*
 * Sets up headless consoles for tests and checks what they show. Text is checked by drawing the
 * expected cells with the platform into a scratch window and comparing pixels, so no font data is
 * needed here. The fixtures build on each other: ConsoleTest makes the window and the console, and
 * InputTest adds a message handler that feeds the input handler.
 */
#include "ConsoleSupport.h"

#include <algorithm>

#include "framework/Print.h"
#include "framework/Window.h"

namespace consoletest {

namespace {

intptr_t NullProc(plat::WindowId, uint32_t, uintptr_t, intptr_t) { return 0; }

uint32_t Rgb(TextColor c) { return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }

}  // namespace

// ASSERT leaves just this function: after a failure the caller carries on with a console that is
// partly set up.
void OpenConsole(TextDisplay& d, int columns, int rows, int ringLines, int left, int top) {
  ASSERT_EQ(d.SetWindow(GetMainWindow(), left, top), 1);
  ASSERT_EQ(d.SetSize(columns, rows), 1);
  ASSERT_EQ(d.InitBuffer(ringLines), 1);
  ASSERT_EQ(d.SetDefaultFont(1), 1);
}

std::string Trimmed(const TextDisplay& d, int line) {
  std::string text = d.GetRingLine(line);
  // For "ab  " the last other character is at 1, so the erase starts at 2. With blanks alone the
  // search gives npos, and npos + 1 is 0, which empties the line.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool RowShows(const TextDisplay& d, int left, int top, int row, const std::string& text) {
  // Read without the caret; hiding and showing again leaves its state as it was.
  bool hid = plat::HideCaret();
  plat::headless::Frame shown = plat::headless::ReadFrame(d.GetWindow());
  if (hid) plat::ShowCaret();
  std::string cells = text;
  // Padded to the full width, so old characters to the right of the text count as a difference. A
  // longer text is cut to the columns.
  cells.resize(size_t(d.GetColumns()), ' ');
  return PictureShows(shown, d, left, top, row, 0, cells);
}

bool PictureShows(const plat::headless::Frame& shown, const TextDisplay& d, int left, int top,
                  int row, int column, const std::string& text) {
  int16_t cw = 0, ch = 0;
  d.GetCellSize(&cw, &ch);
  int width = shown.width, height = shown.height;
  if (width <= 0) return false;
  // As large as the picture, so both can be read at the same coordinates.
  plat::WindowId scratch = plat::CreateWindow("scratch", width, height, false, false, NullProc);
  plat::ValidateWindow(scratch);  // it must not ask for paint messages
  plat::FontId font =
      d.GetCreatedFont() ? d.GetCreatedFont() : plat::GetStockFont(d.GetStockFontId());
  int x = left + column * cw, y = top + row * ch;
  plat::DrawText(scratch, font, x, y, text.data(), int(text.size()), Rgb(d.GetTextColor()),
                 Rgb(d.GetBackgroundColor()));
  plat::headless::Frame want = plat::headless::ReadFrame(scratch);
  // Cells that reach past the right or bottom edge are compared up to that edge.
  for (int py = y; py < std::min(y + ch, height); ++py)
    for (int px = x; px < std::min(x + int(text.size()) * cw, width); ++px)
      if (want.At(px, py) != shown.At(px, py)) return false;
  return true;
}

void ConsoleTest::SetUp() {
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, 640, 480), 1);
  ValidateMainWindow();
  OpenConsole(d, 80, 25, 100);
}

int ShellStandIn::HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                                MessageResult*) {
  if (message == plat::kMsgDestroy) {
    QuitApp();
    return 1;
  }
  // Validated or the window would go on asking to be painted. The message is still offered to the
  // input handler afterwards.
  if (message == plat::kMsgPaint) ValidateMainWindow();
  if (input && input->HandleMessage(message, wParam)) return 1;
  // Reached by the keys the input handler did not take.
  if (message == plat::kMsgKeyDown || message == plat::kMsgChar || message == plat::kMsgKeyUp)
    passed.emplace_back(message, wParam);
  return 0;
}

void InputTest::SetUp() {
  ConsoleTest::SetUp();
  shell.input = &h;
  SetMessageHandler(&shell);
  SetTextInputHandler(&h);
}

void InputTest::TearDown() {
  // h and d die with the test object, so the framework must not keep pointers to them for the next
  // test.
  SetMessageHandler(nullptr);
  SetTextInputHandler(nullptr);
  SetTextDisplay(nullptr);
}

}  // namespace consoletest
