// A test that plays the demo (or another scenario folder) on key scripts in a play folder of its
// own, seeded with the scenario's DATA1, from a fixed local time, and reads the shots and the
// current save back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace e2e {

// Noon of the first day of 2026: most walks of the key scripts were picked for it.
inline const plat::LocalTime kNoon{2026, 1, 1, 12, 0, 0, 0};

class DemoPlayFixture : public ::testing::Test {
 protected:
  explicit DemoPlayFixture(const plat::LocalTime& start = kNoon,
                           const std::string& scenario = ORVEL_SCENARIO_DIR);
  ~DemoPlayFixture() override;

  // ExeMain on the key script from tests/e2e/keys, a shot after every step into shots_ (or the
  // given shots); its result.
  int Run(const std::string& script) { return Run(script, &shots_); }
  int Run(const std::string& script, std::vector<Shot>* shots);
  const Shot& After(const std::string& step, int nth = 0) const;
  // The path of a file of the current save.
  std::string Saved(const std::string& file) const;
  // The current save of a new game with the scenario's hero, as the title screen's 1 starts it.
  static void SaveNewGame();

  const plat::LocalTime start_;
  DemoScreen screen_;
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
  std::vector<Shot> shots_;
};

}  // namespace e2e
