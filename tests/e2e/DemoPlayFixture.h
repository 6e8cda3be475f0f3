// A test that plays the demo on key scripts in a play folder of its own, seeded with the
// demo's DATA1, from a fixed local time, and reads the shots and the current save back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace e2e {

class DemoPlayFixture : public ::testing::Test {
 protected:
  DemoPlayFixture();
  ~DemoPlayFixture() override;

  // ExeMain on the key script from tests/e2e/keys, a shot after every step; its result.
  int Run(const std::string& script);
  const Shot& After(const std::string& step, int nth = 0) const;
  // The path of a file of the current save.
  std::string Saved(const std::string& file) const;

  // Noon of the first day of 2026: the walks of the key scripts were picked for it.
  const plat::LocalTime start_{2026, 1, 1, 12, 0, 0, 0};
  DemoScreen screen_;
  testsupport::TempDir play_;
  testsupport::ChangeDir cd_{play_.path()};
  std::vector<Shot> shots_;
};

}  // namespace e2e
