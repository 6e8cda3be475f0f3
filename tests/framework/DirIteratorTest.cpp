/*
 * Checks a folder listing that is walked forward once: asking for files passes over folders and
 * the other way round, so the second kind needs a new Open. Links are in neither list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "framework/DirIterator.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;

std::vector<std::string> Collect(CDirIterator* dir, const char* (CDirIterator::*next)()) {
  std::vector<std::string> names;
  while (const char* name = (dir->*next)()) names.push_back(name);
  return names;
}

TEST(DirIteratorTest, FilesAndFoldersInListingOrder) {
  TempDir dir;
  for (const char* name : {"b.dat", "A.dat", ".hidden", "Sub/x", "again/x"}) dir.Write(name, "");
  ChangeDir here(dir.path());
  ASSERT_EQ(symlink("Sub", "linkedSub"), 0);
  ASSERT_EQ(symlink("b.dat", "linked.dat"), 0);
  CDirIterator it;
  ASSERT_EQ(it.Open("."), 1);
  EXPECT_EQ(Collect(&it, &CDirIterator::NextFile),
            (std::vector<std::string>{".hidden", "A.dat", "b.dat"}));
  // NextFile has run to the end, so the folders it passed over can't be had from Next any more,
  // and there is no current name.
  EXPECT_EQ(it.Next(), 0);
  EXPECT_EQ(it.Name(), nullptr);
  ASSERT_EQ(it.Open("."), 1);  // open again from the start
  // Case is ignored in the order: by byte value "Sub" would come before "again".
  EXPECT_EQ(Collect(&it, &CDirIterator::NextDir), (std::vector<std::string>{"again", "Sub"}));
  it.Close();
  EXPECT_EQ(it.Next(), 0);
}

TEST(DirIteratorTest, MissingAndEmptyFolders) {
  TempDir dir;
  dir.Write("file.dat", "");
  ChangeDir here(dir.path());
  CDirIterator it;
  EXPECT_EQ(it.Open("missing"), 0);
  EXPECT_EQ(it.Open("file.dat"), 0);
  EXPECT_EQ(it.Open(""), 0);
  EXPECT_EQ(it.Next(), 0);
  std::filesystem::create_directory("Empty");
  // The folder was made as "Empty", so Open finds it whatever the case.
  ASSERT_EQ(it.Open("empty"), 1);
  EXPECT_EQ(it.Next(), 0);
}

}  // namespace
