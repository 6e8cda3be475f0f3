/*
 * Tests the reading and writing of number lists stored as one text line: a size, then that many
 * values. Small files are written to a temporary folder, opened and passed to the readers, and the
 * tests then check the return value, the array, the counts and the printed messages. A bad size
 * fails and leaves no array, while too few or too many values still load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/SizedArrays.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// Callers declare the TempDir before the returned FilePtr, so the file handle is destroyed before
// the folder object.
FilePtr OpenText(const TempDir& dir, const std::string& text) {
  dir.Write("in.dat", text);
  return FilePtr(AOpenFile((dir.path() + "/in.dat").c_str(), "r"));
}

// One input line with its outcome under a limit of 10. Empty values mean that the read fails with
// a null array and a count of 0. The limit itself is refused, so 9 is the largest size that
// passes; missing values read as 0, and a surplus value is reported but does not fail the read.
struct SizedCase {
  const char* line;
  int result;
  std::vector<int> values;
  const char* message;  // null: none
};

TEST(SizedArraysTest, WordArrays) {
  const SizedCase cases[] = {
      {" 3 7 8 9\n", 1, {7, 8, 9}, nullptr},
      {"3 7 8 9\r\n", 1, {7, 8, 9}, nullptr},
      {" 3 7\n", 1, {7, 0, 0}, nullptr},
      {" 2 1 2 3\n", 1, {1, 2}, "ERROR (ReadSizedWordArray): Allocation size 2 too small"},
      {" 12 1\n", 0, {}, "ERROR (ReadSizedWordArray): Invalid list size 12"},
      {" 10 1\n", 0, {}, "ERROR (ReadSizedWordArray): Invalid list size 10"},
      {" 0\n", 0, {}, "ERROR (ReadSizedWordArray): Invalid list size 0"},
      {" -2 1\n", 0, {}, "ERROR (ReadSizedWordArray): Invalid list size -2"},
      {" x\n", 0, {}, "ERROR (ReadSizedWordArray): Invalid list size 0"},
  };
  for (const SizedCase& c : cases) {
    TempDir dir;
    FilePtr file = OpenText(dir, c.line);
    PrintCapture cap;
    // The array starts non-null and the count at -1, so a failing read passes only if it clears
    // both.
    std::unique_ptr<uint16_t[]> array(new uint16_t[1]);
    int count = -1;
    EXPECT_EQ(ReadSizedWordArray(file.get(), &array, &count, 10), c.result) << c.line;
    EXPECT_EQ(count, int(c.values.size())) << c.line;
    EXPECT_EQ(array == nullptr, c.values.empty()) << c.line;
    for (size_t i = 0; array && i < c.values.size(); ++i) EXPECT_EQ(array[i], c.values[i]);
    EXPECT_EQ(cap.Text(), c.message ? c.message : "") << c.line;
  }
}

TEST(SizedArraysTest, ByteArrayKeepsLowBytes) {
  TempDir dir;
  FilePtr file = OpenText(dir, " 3 1 2 300\n");
  std::unique_ptr<uint8_t[]> array;
  int count = 0;
  ASSERT_EQ(ReadSizedByteArray(file.get(), &array, &count, 256), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(array[0], 1);
  // 300 does not fit in a byte: 300 - 256 = 44 is kept, without failing the read.
  EXPECT_EQ(array[2], 44);
  PrintCapture cap;
  // The count is still 3 from the first read; this refused call must set it to 0, as the next one
  // gets no count pointer.
  EXPECT_EQ(ReadSizedByteArray(file.get(), nullptr, &count, 256), 0);
  EXPECT_EQ(ReadSizedByteArray(nullptr, &array, nullptr, 256), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (ReadSizedByteArray): Missing or invalid parameter(s)"));
  EXPECT_EQ(count, 0);
}

TEST(SizedArraysTest, SizeGivenOrRead) {
  TempDir dir;
  FilePtr file = OpenText(dir, " 3 5 6\n 5 6 7\n 0\n");
  std::unique_ptr<uint16_t[]> array;
  int size = 0, read = 0;
  // A size argument of 0 means that the size is read from the line. Here it is 3 but two values
  // follow, so read is 2 and the last element stays 0.
  ASSERT_EQ(ReadSizedWordArraySW(file.get(), &array, 0, &size, &read), 1);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(array[1], 6);
  EXPECT_EQ(array[2], 0);
  // The reader stays on the line it has read, so the caller must skip to the next one.
  FSkipLine(file.get());
  PrintCapture cap;
  // With the size given as 2, the whole line counts as values: 5 and 6 are stored, and 7 is the
  // surplus that gets reported.
  ASSERT_EQ(ReadSizedWordArraySW(file.get(), &array, 2, &size, &read), 1);
  EXPECT_EQ(read, 2);
  EXPECT_TRUE(cap.HasLine("ERROR (ReadSizedWordArraySW): Allocation size 2 too small"));
  FSkipLine(file.get());
  EXPECT_EQ(ReadSizedWordArraySW(file.get(), &array, 0, &size, &read), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (ReadSizedWordArraySW): Invalid list size 0"));
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(ReadSizedWordArraySW(nullptr, &array, 3), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (ReadSizedWordArraySW): Missing or invalid parameter(s)"));
}

TEST(SizedArraysTest, WrittenLineReadsBack) {
  TempDir dir;
  ChangeDir here(dir.path());
  const uint16_t values[] = {1, 65535, 0};
  {
    // The block ends the writer's lifetime before the file is read back below.
    FilePtr out(AOpenFile("out.dat", "w"));
    EXPECT_EQ(WriteSizedWordArray(out.get(), values, 3), 1);
  }
  EXPECT_EQ(testsupport::ReadFile("out.dat"), "3 1 65535 0 \n");
  FilePtr in(AOpenFile("out.dat", "r"));
  std::unique_ptr<uint16_t[]> array;
  int count = 0;
  PrintCapture cap;
  // The written line ends in a blank, which must not be taken for a fourth value; the empty
  // capture below confirms it.
  ASSERT_EQ(ReadSizedWordArray(in.get(), &array, &count, 4096), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(array[1], 65535);
  EXPECT_EQ(cap.Text(), "");
  FilePtr out(AOpenFile("out2.dat", "w"));
  // Size 0 is refused on writing too, since the readers would reject such a line.
  EXPECT_EQ(WriteSizedWordArray(out.get(), values, 0), 0);
  EXPECT_EQ(WriteSizedWordArray(out.get(), nullptr, 3), 0);
  EXPECT_EQ(WriteSizedWordArray(nullptr, values, 3), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (WriteSizedWordArray): Missing or invalid parameter(s)"));
}

}  // namespace
