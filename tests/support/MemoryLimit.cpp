#include "MemoryLimit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "ChildRun.h"

namespace testsupport {

namespace {

constexpr int kOverLimit = 97;

// GCC says so by a macro of its own, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORVEL_ADDRESS_SANITIZER)
// The sanitizer's allocator reserves far more address space than it uses, so the limit is on
// what it hands out, checked at every allocation.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
size_t g_limit = 0;

void Limit(size_t bytes) {
  g_limit = __sanitizer_get_current_allocated_bytes() + bytes;
  __sanitizer_install_malloc_and_free_hooks(
      [](const volatile void*, size_t) {
        if (__sanitizer_get_current_allocated_bytes() > g_limit) _exit(kOverLimit);
      },
      [](const volatile void*) {});
}
#else
void Limit(size_t bytes) {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + bytes;
  const rlimit held{limit, limit};
  setrlimit(RLIMIT_AS, &held);
  // Past the limit an allocation throws, which ends the child with a signal.
}
#endif

}  // namespace

void RunWithinMemory(size_t bytes, const std::function<void()>& run) {
  int status = 0;
  if (!RunInChild(
          [&] {
            Limit(bytes);
            run();
          },
          &status))
    return;
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended with signal " << WTERMSIG(status);
  EXPECT_NE(WEXITSTATUS(status), kOverLimit) << "the run took more than " << bytes << " bytes";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace testsupport
