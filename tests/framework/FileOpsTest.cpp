/*
 * Runs the file helpers on real files in a temporary folder. They take names with backslashes in
 * any case, answer 1 or 0, and are checked both by that answer and by what is then on disk.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "framework/FileOps.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;

TEST(FileOpsTest, OpenNeedsAName) {
  TempDir dir;
  ChangeDir here(dir.path());
  EXPECT_EQ(AOpenFile("", "wb"), nullptr);
  EXPECT_EQ(AOpenFile(nullptr, "wb"), nullptr);
  EXPECT_EQ(AFileExists(""), 0);
  FilePtr f(AOpenFile("new.dat", "wb"));
  EXPECT_NE(f, nullptr);
}

TEST(FileOpsTest, LengthExistsAndFolders) {
  TempDir dir;
  dir.Write("Data/Five.dat", "12345");
  ChangeDir here(dir.path());
  long length = -1;
  // The -1 set above shows that each call writes the length: 5 on success, and 0 when the file is
  // missing.
  EXPECT_EQ(AGetFileLength(&length, "DATA\\five.dat"), 1);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(AGetFileLength(&length, "DATA\\missing.dat"), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(AGetFileLength(&length, "DATA"), 0);  // a folder has no length
  // A folder counts as existing although AGetFileLength refuses it.
  EXPECT_EQ(AFileExists("data"), 1);
  EXPECT_EQ(AFileExists("data\\FIVE.DAT"), 1);
  // This must come before "new" is made, as the missing parent is what makes it fail.
  EXPECT_EQ(AMakeDir("new\\sub"), 0);  // parents are not made
  EXPECT_EQ(AMakeDir("new"), 1);
  EXPECT_EQ(ACopyFile("data\\five.dat", "new\\copy.dat"), 1);
  EXPECT_EQ(ARenameFile("new\\copy.dat", "new\\moved.dat"), 1);
  EXPECT_EQ(testsupport::ReadFile(dir.File("new/moved.dat")), "12345");
  EXPECT_EQ(ARemoveFile("new\\moved.dat"), 1);
  EXPECT_EQ(ARemoveFile("new\\moved.dat"), 0);
}

TEST(FileOpsTest, Int32IsLittleEndian) {
  TempDir dir;
  ChangeDir here(dir.path());
  {
    // The inner scope closes the file before its bytes are read back, so that nothing is still
    // waiting in the stream's buffer.
    FilePtr f(AOpenFile("n.bin", "wb"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FWriteInt32(f.get(), 0x12345678), 1);
    EXPECT_EQ(FWriteInt32(f.get(), -2), 1);
  }
  // The low byte comes first: 0x12345678 is stored as 78 56 34 12, and -2, which is 0xFFFFFFFE, as
  // FE FF FF FF.
  EXPECT_EQ(testsupport::ReadFile(dir.File("n.bin")),
            std::string("\x78\x56\x34\x12\xFE\xFF\xFF\xFF", 8));
  FilePtr f(AOpenFile("n.bin", "rb"));
  int value = 0;
  EXPECT_EQ(FReadInt32(f.get(), &value), 1);
  EXPECT_EQ(value, 0x12345678);
  EXPECT_EQ(FReadInt32(f.get(), &value), 1);
  EXPECT_EQ(value, -2);
  EXPECT_EQ(FReadInt32(f.get(), &value), 0);  // at the end
  EXPECT_EQ(FReadInt32(nullptr, &value), 0);
  EXPECT_EQ(FWriteInt32(nullptr, 1), 0);
}

}  // namespace
