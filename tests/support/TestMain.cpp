// The main of every test program: SDL runs on its dummy drivers, and each test begins from the
// engine's state at start-up, so that a program passes run whole in any order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StateReset.h"
#include "platform/Platform.h"

namespace testsupport {

namespace {

std::vector<StateReset>& Resets() {
  static std::vector<StateReset> resets;
  return resets;
}

// What the engine and SDL read of the environment, as the program began.
const char* const kEnvironment[] = {"ORVEL_VIDEO",     "ORVEL_KEYS",      "ORVEL_SHOT",
                                    "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY"};
std::vector<std::pair<const char*, std::optional<std::string>>>& StartEnvironment() {
  static std::vector<std::pair<const char*, std::optional<std::string>>> start;
  return start;
}

// The environment back, no injected file failures, and no backend: the first service of the test makes one afresh.
void ResetPlatform() {
  for (const auto& [name, value] : StartEnvironment()) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  plat::FailCopyAfter(-1);
  plat::FailRenames(0);
  plat::Shutdown();
}

// Before the test's fixture is made.
class StateResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetEngineState(); }
};

}  // namespace

bool AddStateReset(StateReset reset) {
  Resets().push_back(reset);
  return true;
}

void ResetEngineState() {
  for (StateReset reset : Resets()) reset();
}

}  // namespace testsupport

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  for (const char* name : testsupport::kEnvironment) {
    const char* value = std::getenv(name);
    testsupport::StartEnvironment().emplace_back(
        name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  testsupport::AddStateReset(testsupport::ResetPlatform);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::StateResetListener);
  return RUN_ALL_TESTS();
}
