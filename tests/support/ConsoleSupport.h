// A headless window with text consoles, and ways to read them back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace consoletest {

// Binds a console to the main window and gives it a ring and the default font.
void OpenConsole(TextDisplay& d, int columns, int rows, int ringLines, int left = 0, int top = 0);

// The ring line with trailing blanks removed.
std::string Trimmed(const TextDisplay& d, int line);

// Whether the screen row of a console at (left, top) shows the text, in the
// console's present colours: compared pixel by pixel with the same cells
// drawn by the platform into a scratch window.
bool RowShows(const TextDisplay& d, int left, int top, int row, const std::string& text);
// Whether a picture shows the text from a column of a row of the console, drawn as it draws:
// only the text's own cells are compared.
bool PictureShows(const plat::headless::Frame& shown, const TextDisplay& d, int left, int top,
                  int row, int column, const std::string& text);

// A fresh headless 640 x 480 main window with an 80 x 25 console holding
// 100 lines at its top-left corner.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  bool Shows(int row, const std::string& text) const { return RowShows(d, 0, 0, row, text); }
  plat::headless::Frame Frame() const { return plat::headless::ReadFrame(d.GetWindow()); }
  TextDisplay d;
};

// Offers every message to the input handler first, as the shell does, and
// records the key messages that get through to it.
struct ShellStandIn : CMessageHandler {
  TextInputHandler* input = nullptr;
  std::vector<std::pair<uint32_t, uintptr_t>> passed;
  int HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                    MessageResult*) override;
};

// The console of ConsoleTest with an input handler bound to it and current,
// keys typed by a key script.
class InputTest : public ConsoleTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Keys(const std::string& script) { ASSERT_TRUE(plat::headless::SetKeyScript(script)); }
  TextInputHandler h{&d};
  ShellStandIn shell;
};

}  // namespace consoletest
