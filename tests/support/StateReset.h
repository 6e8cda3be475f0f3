// Every test of a program begins from the engine's state at start-up: before each test the main
// of every test program runs each reset registered here, whatever the tests before it left.
#pragma once

namespace testsupport {

using StateReset = void (*)();

// For a static initialiser of the support library that knows the state; true.
bool AddStateReset(StateReset reset);

// Runs every registered reset, in the order they were added.
void ResetEngineState();

}  // namespace testsupport
