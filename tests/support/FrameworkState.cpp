// The framework's program-wide state as at start-up, before each test: a quit, the debug switch,
// the current text display and input handler, the input mode and the dice of one test never
// reach the next.
#include "StateReset.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Random.h"
#include "framework/WindowState.h"

namespace {

void ResetFramework() {
  ResetWindowState();
  // Off, whichever way it stood.
  if (ToggleDBG()) ToggleDBG();
  SetTextInputHandler(nullptr);
  SetTextDisplay(nullptr);
  SetInputMode(kInputModeNone);
  SeedRandom(0);
}

[[maybe_unused]] const bool kRegistered = testsupport::AddStateReset(ResetFramework);

}  // namespace
