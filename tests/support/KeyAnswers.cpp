/*
 * Fills the program-wide message and text input handler slots for as long as the object lives.
 */
#include "KeyAnswers.h"

#include <gtest/gtest.h>

#include "framework/Print.h"

namespace worldtest {

KeyAnswers::KeyAnswers() {
  input_.SetDisplay(GetTextDisplay());
  shell_.input = &input_;
  SetMessageHandler(&shell_);
  SetTextInputHandler(&input_);
}

KeyAnswers::~KeyAnswers() {
  // Read before the handlers are cleared and set again last, so the same display stays current.
  TextDisplay* shown = GetTextDisplay();
  SetMessageHandler(nullptr);
  SetTextInputHandler(nullptr);
  SetTextDisplay(shown);
}

void KeyAnswers::Type(const std::string& script) {
  ASSERT_TRUE(plat::headless::SetKeyScript(script));
}

}  // namespace worldtest
