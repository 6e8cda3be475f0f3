// A change of the disk run in a child process that ends before one of its file operations, as
// if killed there.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/Platform.h"

namespace testsupport {

// run in a child stopped before its file operation number stop (counted from the start of run).
inline void RunStoppedAt(int stop, const std::function<void()>& run) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    plat::StopAtFileOperation(stop);
    run();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), plat::kStoppedExitCode);
}

}  // namespace testsupport
