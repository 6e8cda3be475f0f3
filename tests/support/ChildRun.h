// A test's run in a child process of its own, for the guards that hold a run to a limit.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace testsupport {

// run in a forked child that exits with 1 when it failed, else 0; *status how the child ended
// (as waitpid gives it). False, after a failure, when there was no child.
inline bool RunInChild(const std::function<void()>& run, int* status) {
  const pid_t child = fork();
  EXPECT_NE(child, -1);
  if (child == -1) return false;
  if (child == 0) {
    run();
    // What the run's failures printed; _exit leaves the buffers unwritten.
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  const bool waited = waitpid(child, status, 0) == child;
  EXPECT_TRUE(waited);
  return waited;
}

}  // namespace testsupport
