// A guard against a hang: a test's run in a child process that is ended when it takes longer
// than a generous limit, so that the hang fails the test instead of holding the whole run.
#pragma once

#include <functional>

namespace testsupport {

// run in a child process ended after seconds; its failures, and a run that did not end in time,
// fail the test. Whatever the run changes goes with the child.
void RunWithinSeconds(unsigned seconds, const std::function<void()>& run);

}  // namespace testsupport
