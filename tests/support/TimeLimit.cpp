#include "TimeLimit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "ChildRun.h"

namespace testsupport {

void RunWithinSeconds(unsigned seconds, const std::function<void()>& run) {
  int status = 0;
  const bool ended = RunInChild(
      [&] {
        // The default action of the alarm ends the child wherever it waits.
        std::signal(SIGALRM, SIG_DFL);
        alarm(seconds);
        run();
      },
      &status);
  if (!ended) return;
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      << "the run did not end within " << seconds << " s";
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace testsupport
