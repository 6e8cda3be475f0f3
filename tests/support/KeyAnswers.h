// Keys typed at the game's questions: an input handler that reads where the game prints,
// handed the window's messages as the shell hands them, and fed by a key script. Made after the
// print capture it answers on.
#pragma once

#include <string>

#include "ConsoleSupport.h"

namespace worldtest {

class KeyAnswers {
 public:
  KeyAnswers();
  ~KeyAnswers();
  KeyAnswers(const KeyAnswers&) = delete;
  KeyAnswers& operator=(const KeyAnswers&) = delete;

  // The keys of the next questions, as a key script.
  void Type(const std::string& script);

 private:
  TextInputHandler input_;
  consoletest::ShellStandIn shell_;
};

}  // namespace worldtest
