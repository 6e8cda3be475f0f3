/*
 * Checks the joining of a folder and a name and the splitting off of an extension, as plain text
 * work that needs no files. The two writers count their limit differently: MakeFilePath takes the
 * buffer size with the final zero, StripFileExtension the characters without it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/FilePath.h"

namespace {

TEST(FilePathTest, MakeFilePath) {
  struct Case {
    const char* name;
    const char* folder;
    // "save\file.dat" has 13 characters, so 14 is the smallest size that fits and 13 fails.
    size_t size;
    int result;
    const char* path;
  } cases[] = {
      {"file.dat", "save", 64, 1, "save\\file.dat"},
      {"sub\\file.dat", "save", 64, 1, "sub\\file.dat"},  // already a path
      {nullptr, "save", 64, 0, ""},
      {"file.dat", nullptr, 64, 0, ""},
      {"file.dat", "save", 13, 0, ""},  // cut, it would name another file
      {"file.dat", "save", 14, 1, "save\\file.dat"},
  };
  for (const Case& c : cases) {
    // The old text shows that a failed call empties the buffer and doesn't leave it as it was.
    char out[64] = "old";
    EXPECT_EQ(MakeFilePath(out, c.size, c.name, c.folder), c.result) << c.path;
    EXPECT_STREQ(out, c.path);
  }
}

TEST(FilePathTest, Extensions) {
  struct Case {
    const char* name;
    const char* extension;  // null: none
    const char* stripped;
  } cases[] = {
      {"save1.cf", "cf", "save1"},
      {"archive.tar.cf", "cf", "archive.tar"},
      {"noext", nullptr, "noext"},
      {"name.", "", "name"},
      {"save\\my.game\\file", nullptr, "save\\my.game\\file"},  // a dotted folder
      {"save\\my.game\\file.dat", "dat", "save\\my.game\\file"},
  };
  for (const Case& c : cases) {
    const char* extension = GetFileExtension(c.name);
    if (c.extension)
      EXPECT_STREQ(extension, c.extension) << c.name;
    else
      EXPECT_EQ(extension, nullptr) << c.name;
    char out[64];
    // One less than the buffer, to leave room for the final zero.
    StripFileExtension(out, c.name, sizeof out - 1);
    EXPECT_STREQ(out, c.stripped);
  }
  EXPECT_EQ(GetFileExtension(nullptr), nullptr);
}

TEST(FilePathTest, StripFileExtensionBounds) {
  char out[8];
  // The limit applies to the stripped name: "longername" is cut to its first 5 characters.
  StripFileExtension(out, "longername.cf", 5);
  EXPECT_STREQ(out, "longe");
  StripFileExtension(out, nullptr, 5);
  EXPECT_STREQ(out, "");
  std::strcpy(out, "kept");
  // With a limit of 0 nothing is written, not even a final zero.
  StripFileExtension(out, "a.cf", 0);
  EXPECT_STREQ(out, "kept");
}

}  // namespace
