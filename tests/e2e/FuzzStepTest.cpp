// The fuzz step of ./test (scripts/fuzz) in a scratch copy of the tree, on a stub target, with a
// cmake on the path that builds nothing: what fails the step, what lets it pass, and the seconds
// it counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

class FuzzStepTest : public ::testing::Test {
 protected:
  FuzzStepTest() {
    fs::create_directories(tree_.File("scripts"));
    for (const char* script : {"scripts/fuzz", "scripts/configure"})
      fs::copy_file(std::string(ORVEL_SOURCE_DIR) + "/" + script, tree_.File(script));
    tree_.Write("fuzz/corpus/Stub/seed", "seed");
    // Fails on an input file that reads "crash"; fuzzing its folders finds nothing, and it says
    // it ran 2 seconds longer than asked, as a target slow to start does.
    Program("build/test/fuzz/fuzz_Stub",
            "for arg; do [ -f \"$arg\" ] && [ \"$(cat \"$arg\")\" = crash ] && exit 1; done\n"
            "for arg; do case $arg in -max_total_time=*)\n"
            "  echo \"Done 9 runs in $((${arg#*=} + 2)) second(s)\" >&2;; esac; done\n"
            "exit 0\n");
    Program("bin/cmake", "exit 0\n");
  }

  // A shell script of the tree that may be run.
  void Program(const std::string& name, const std::string& body) const {
    tree_.Write(name, "#!/bin/sh\n" + body);
    fs::permissions(tree_.File(name), fs::perms::owner_all);
  }

  // scripts/fuzz for 1 second on the stub, under a generous limit so that a hang fails the
  // test; its exit status (-1 when it did not exit), what it printed in output_.
  int Run(std::vector<std::pair<std::string, std::string>> env = {}) {
    env.emplace_back("PATH", tree_.File("bin") + ":" + std::getenv("PATH"));
    const int status = testsupport::RunProgram(
        {"timeout", "300", "bash", tree_.File("scripts/fuzz"), "1", "Stub"}, env,
        tree_.File("output"));
    output_ = testsupport::ReadFile(tree_.File("output"));
    return status;
  }

  bool Printed(const std::string& line) const {
    return ("\n" + output_).find("\n" + line + "\n") != std::string::npos;
  }

  testsupport::TempDir tree_;
  std::string output_;
};

TEST_F(FuzzStepTest, ACleanRunPassesWithTheSecondsTheTargetRan) {
  EXPECT_EQ(Run(), 0) << output_;
  EXPECT_TRUE(Printed("fuzz: Stub ran clean, 3 s, 0 inputs found so far")) << output_;
}

// Ended before it began, the step still gives the target its first run and one turn.
TEST_F(FuzzStepTest, ATargetGetsATurnThoughTheTestsHaveEnded) {
  tree_.Write("tests-done", "");
  EXPECT_EQ(Run({{"ORVEL_FUZZ_UNTIL", tree_.File("tests-done")}, {"ORVEL_FUZZ_SLICE", "4"}}), 0)
      << output_;
  EXPECT_TRUE(Printed("fuzz: Stub ran clean, 9 s, 0 inputs found so far")) << output_;
}

TEST_F(FuzzStepTest, AKeptCorpusThatIsAFileFailsTheStep) {
  tree_.Write("build/fuzz/corpus/Stub", "not a folder");
  EXPECT_EQ(Run(), 1) << output_;
  EXPECT_TRUE(Printed("fuzz: Stub failed")) << output_;
  EXPECT_EQ(output_.find("ran clean"), std::string::npos) << output_;
}

TEST_F(FuzzStepTest, AKeptCrashThatStillFailsFailsTheStepAndStaysKept) {
  tree_.Write("build/fuzz/crashes/Stub-crash-1", "crash");
  EXPECT_EQ(Run(), 1) << output_;
  EXPECT_TRUE(Printed("fuzz: Stub still fails on build/fuzz/crashes/Stub-crash-1")) << output_;
  EXPECT_TRUE(Printed("fuzz: Stub failed")) << output_;
  EXPECT_TRUE(fs::is_regular_file(tree_.File("build/fuzz/crashes/Stub-crash-1")));
}

TEST_F(FuzzStepTest, AKeptCrashThatNoLongerFailsJoinsTheCorpus) {
  tree_.Write("build/fuzz/crashes/Stub-crash-1", "mended");
  EXPECT_EQ(Run(), 0) << output_;
  EXPECT_TRUE(Printed("fuzz: Stub passes build/fuzz/crashes/Stub-crash-1 now; moved into "
                      "build/fuzz/corpus/Stub"))
      << output_;
  EXPECT_TRUE(Printed("fuzz: Stub ran clean, 3 s, 1 inputs found so far")) << output_;
  EXPECT_FALSE(fs::exists(tree_.File("build/fuzz/crashes/Stub-crash-1")));
  EXPECT_EQ(testsupport::ReadFile(tree_.File("build/fuzz/corpus/Stub/Stub-crash-1")), "mended");
}

}  // namespace
