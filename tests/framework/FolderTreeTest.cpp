/*
 * Copies, fills up and deletes small folder trees and then looks at the disk, with much of the
 * care going to symbolic links. Link targets are written relative to the folder that holds the
 * link. Where a link itself matters, the checks use symlink_status, which doesn't follow it, so
 * that a link left behind isn't taken for its target or, when dangling, for nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "framework/FileCompare.h"
#include "framework/FolderTree.h"
#include "framework/System.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChangeDir;
using testsupport::ReadFile;
using testsupport::TempDir;

TEST(FolderTreeTest, CopyIsRecursiveAndReplaces) {
  TempDir dir;
  dir.Write("src/a.dat", "a");
  dir.Write("src/Sub/b.dat", "b");
  dir.Write("src/Sub/Deep/c.dat", "c");
  dir.Write("dst/a.dat", "old");
  ChangeDir here(dir.path());
  EXPECT_EQ(ACopyDir("SRC", "dst"), 1);
  EXPECT_EQ(ReadFile("dst/a.dat"), "a");
  EXPECT_EQ(ReadFile("dst/Sub/b.dat"), "b");
  EXPECT_EQ(ReadFile("dst/Sub/Deep/c.dat"), "c");
  // A missing source counts as an empty one: the call succeeds and the target folder is still
  // made.
  EXPECT_EQ(ACopyDir("missing", "made"), 1);  // nothing to list
  EXPECT_TRUE(fs::is_directory("made"));
}

TEST(FolderTreeTest, CopyGoesOnAfterAFailingFile) {
  TempDir dir;
  dir.Write("src/a.dat", "a");
  dir.Write("src/b.dat", "b");
  dir.Write("src/c.dat", "c");
  dir.Write("dst/b.dat/in-the-way", "");  // a folder where b.dat should go
  ChangeDir here(dir.path());
  // Sets a known text first, so that a message left by an earlier call can't satisfy the check
  // below.
  SetLastErrorText("none");
  EXPECT_EQ(ACopyDir("src", "dst"), 0);
  // rfind with position 0 tests just the start of the message, as what follows the colon is left
  // open.
  EXPECT_EQ(std::string(GetLastErrorText())
                .rfind("ERROR (ACopyDir): CopyFile system function failed: ", 0),
            0u)
      << GetLastErrorText();
  EXPECT_EQ(ReadFile("dst/a.dat"), "a");
  // c.dat is listed after b.dat, so finding it shows that the copy went on past the failure.
  EXPECT_EQ(ReadFile("dst/c.dat"), "c");
}

// A save without checks is read through a link to a file of its own folder: a copy of it holds
// that file, in the copy of the tree and in the copy of the files another folder lacks.
TEST(FolderTreeTest, ALinkToAFileOfItsOwnFolderIsCopiedAsThatFile) {
  TempDir dir;
  dir.Write("src/hero.dat", "hero");
  dir.Write("src/Sub/x.dat", "x");
  dir.Write("lacking/kept.dat", "kept");
  ChangeDir here(dir.path());
  ASSERT_EQ(symlink("hero.dat", "src/pc.dat"), 0);
  ASSERT_EQ(symlink("../hero.dat", "src/Sub/up.dat"), 0);  // out of its own folder
  EXPECT_EQ(ACopyDir("src", "dst"), 1);
  // Following the link would also report a regular file. This form proves that pc.dat is a file of
  // its own, not a copied link.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("dst/pc.dat")));
  EXPECT_EQ(ReadFile("dst/pc.dat"), "hero");
  // The link leads out of src/Sub, so it is left out although its target lies within the copied
  // tree.
  EXPECT_FALSE(fs::exists(fs::symlink_status("dst/Sub/up.dat")));
  EXPECT_EQ(CopyDirMissingFiles("src", "lacking"), 1);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("lacking/pc.dat")));
  EXPECT_EQ(ReadFile("lacking/pc.dat"), "hero");
}

TEST(FolderTreeTest, CopyLeavesLinksBehindAndDoesNotWriteThroughThem) {
  TempDir dir;
  dir.Write("outside/secret.dat", "secret");
  dir.Write("outside/folder/x.dat", "x");
  dir.Write("outside/victim.dat", "victim");
  dir.Write("src/a.dat", "a");
  dir.Write("src/v.dat", "new");
  // Creates dst, which has to exist before a link can be put into it below.
  dir.Write("dst/keep.dat", "");
  ChangeDir here(dir.path());
  ASSERT_EQ(symlink("../outside/secret.dat", "src/s.dat"), 0);
  ASSERT_EQ(symlink("../outside/folder", "src/linked"), 0);
  // A link waiting in the target: writing v.dat through it would overwrite the file outside.
  ASSERT_EQ(symlink("../outside/victim.dat", "dst/v.dat"), 0);
  // Links that are left out don't count as failures.
  EXPECT_EQ(ACopyDir("src", "dst"), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status("dst/s.dat")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("dst/linked")));
  EXPECT_EQ(ReadFile("dst/v.dat"), "new");
  EXPECT_FALSE(fs::is_symlink("dst/v.dat"));
  // Together with the two checks above, this shows that the link was replaced by a new file and
  // its target not touched.
  EXPECT_EQ(ReadFile("outside/victim.dat"), "victim");
}

TEST(FolderTreeTest, DeleteRemovesLinksNotTheirTargets) {
  TempDir dir;
  dir.Write("outside/kept.dat", "kept");
  dir.Write("outside/folder/x.dat", "x");
  dir.Write("tree/a.dat", "a");
  dir.Write("tree/Sub/b.dat", "b");
  ChangeDir here(dir.path());
  ASSERT_EQ(symlink("../outside/kept.dat", "tree/file-link"), 0);
  ASSERT_EQ(symlink("../../outside/folder", "tree/Sub/folder-link"), 0);
  // This link has no target, so a test that follows it would call it missing. It must be removed
  // all the same, or the folder would not be empty and could not go.
  ASSERT_EQ(symlink("gone", "tree/dangling"), 0);
  ASSERT_EQ(symlink("outside", "root-link"), 0);
  EXPECT_EQ(ADeleteDir("TREE"), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status("tree")));
  EXPECT_EQ(ADeleteDir("root-link"), 1);  // a linked folder: the link goes
  EXPECT_FALSE(fs::exists(fs::symlink_status("root-link")));
  // The files outside are still there, though links in the tree and root-link led to them or to
  // their folders.
  EXPECT_EQ(ReadFile("outside/kept.dat"), "kept");
  EXPECT_EQ(ReadFile("outside/folder/x.dat"), "x");
}

TEST(FolderTreeTest, DeleteOfAMissingFolderFails) {
  TempDir dir;
  ChangeDir here(dir.path());
  EXPECT_EQ(ADeleteDir("missing"), 0);
  EXPECT_STREQ(GetLastErrorText(), "ERROR (ADeleteDir): _rmdir system function failed");
  EXPECT_EQ(ADeleteDir(""), 0);
}

TEST(FolderTreeTest, CopyMissingFilesKeepsWhatIsThere) {
  TempDir dir;
  dir.Write("a/one.dat", "new one");
  dir.Write("a/Two.dat", "two");
  dir.Write("a/sub/three.dat", "");
  dir.Write("b/ONE.dat", "old one");
  ChangeDir here(dir.path());
  EXPECT_EQ(CopyDirMissingFiles("a", "b"), 1);
  // one.dat and ONE.dat count as the same file, so the old one is kept and no second one is
  // wanted.
  EXPECT_EQ(ReadFile("b/ONE.dat"), "old one");
  EXPECT_EQ(ReadFile("b/Two.dat"), "two");
  EXPECT_FALSE(fs::exists("b/sub"));
  // Unlike ACopyDir, this function makes no target folder and takes a missing source as a failure.
  EXPECT_EQ(CopyDirMissingFiles("a", "missing"), 0);
  EXPECT_EQ(CopyDirMissingFiles("missing", "b"), 0);
}

TEST(FolderTreeTest, CopiesOfEmptyAndSmallFilesCompareEqual) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    Files files;
  } cases[] = {
      {"an empty file", {{"empty.dat", ""}}},
      {"a one-byte file", {{"one.dat", "x"}}},
      {"an empty file beside a subfolder",
       {{"empty.dat", ""}, {"a.dat", "abc"}, {"sub/empty.dat", ""}, {"sub/b.dat", "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write("src/" + name, text);
    ChangeDir here(dir.path());
    EXPECT_EQ(ACopyDir("src", "copy"), 1) << GetLastErrorText();
    EXPECT_EQ(CompareDirs("src", "copy"), 1);
    // CompareDirs doesn't look into subfolders, so the copied one needs a comparison of its own.
    if (fs::is_directory("src/sub")) {
      EXPECT_EQ(CompareDirs("src/sub", "copy/sub"), 1);
    }
    // Starts from an empty folder, so that every file counts as missing and is copied.
    ASSERT_TRUE(fs::create_directory("into"));
    EXPECT_EQ(CopyDirMissingFiles("src", "into"), 1);
    // This holds for the case with a subfolder too: "into" doesn't get it, but the comparison
    // passes over it.
    EXPECT_EQ(CompareDirs("src", "into"), 1);
  }
}

}  // namespace
