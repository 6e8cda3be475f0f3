// The player's answers to the game's questions, typed by a key script: an input handler on the
// current text display sees every message first, as the shell's does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ConsoleSupport.h"
#include "framework/Print.h"
#include "framework/TextInputHandler.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace worldtest {

class KeyAnswers {
 public:
  KeyAnswers() : input_(GetTextDisplay()) {
    shell_.input = &input_;
    SetMessageHandler(&shell_);
    SetTextInputHandler(&input_);
  }
  ~KeyAnswers() {
    SetMessageHandler(nullptr);
    SetTextInputHandler(nullptr);
  }
  // The keys of the questions to come; running out of them ends the program.
  void Keys(const std::string& script) { ASSERT_TRUE(plat::headless::SetKeyScript(script)); }

 private:
  TextInputHandler input_;
  consoletest::ShellStandIn shell_;
};

}  // namespace worldtest
