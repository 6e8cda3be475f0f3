// Libraries opened by path: a bare name is one of the current folder, never one found along the
// system's library path.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Platform.h"

namespace {

TEST(LibraryTest, ABareNameIsLookedForInTheCurrentFolderAlone) {
  testsupport::TempDir dir;
  testsupport::ChangeDir cd(dir.path());
  // On the system's library path, and in every process already.
  EXPECT_EQ(plat::OpenLibrary("libm.so.6", {}), nullptr);
  EXPECT_NE(plat::LibraryError(), "");
  EXPECT_EQ(plat::OpenLibrary(nullptr, {}), nullptr);
}

}  // namespace
