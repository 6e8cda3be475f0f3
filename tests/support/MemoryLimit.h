// A test's run held to a memory limit: in a child process, so that a fault that would take
// gigabytes ends there at once, and whatever the run changes goes with the child.
#pragma once

#include <cstddef>
#include <functional>

namespace testsupport {

// run in a child process that may take at most bytes more than the process held when it began;
// its failures and a run past the limit fail the test.
void RunWithinMemory(size_t bytes, const std::function<void()>& run);

}  // namespace testsupport
