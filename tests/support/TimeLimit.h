// A test's run that could block for ever (a FIFO opened, a device read) held to a generous time
// limit: in a child process, so that a hang fails the test instead of stalling the whole run,
// and whatever the run changes in the process goes with the child.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace testsupport {

inline void RunWithinSeconds(unsigned seconds, const std::function<void()>& run) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    alarm(seconds);
    run();
    // What the run's failures printed; _exit leaves the buffers unwritten.
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      << "the run did not end within " << seconds << " s: it blocks";
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace testsupport
