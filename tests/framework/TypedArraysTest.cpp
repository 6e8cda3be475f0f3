/*
 * Checks the flag, byte, word and counted-array containers together with the text loaders and
 * writers that go with them. The file tests work in a temporary directory made current, so plain
 * file names are enough. A loader reads values from the line the file stands on and stays on that
 * line, so the caller must skip to the next one before loading again. Loader refusals show both in
 * the return value and in a printed message, which the tests capture and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/SizedArrays.h"
#include "framework/TypedArrays.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

TEST(TypedArraysTest, FlagPositionsAreOneBased) {
  CBList flags;
  EXPECT_EQ(flags.Set(1, 1), 0);  // not initialised
  EXPECT_EQ(flags.Init(-1), 0);
  ASSERT_EQ(flags.Init(5), 1);
  EXPECT_EQ(flags.GetSize(), 5);
  EXPECT_EQ(flags.Set(0, 1), 0);
  EXPECT_EQ(flags.Set(6, 1), 0);
  EXPECT_EQ(flags.Set(5, 9), 1);
  uint8_t value = 0;
  EXPECT_EQ(flags.Get(5, &value), 1);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(flags.Get(0, &value), 0);

  // The value is spread over flags 1 to 4: position 1 gets 4 and position 4 gets 1, which is what
  // 5 - position yields.
  EXPECT_EQ(flags.SetDWord(1, 0x01020304), 1);
  for (int position = 1; position <= 4; ++position) {
    flags.Get(position, &value);
    EXPECT_EQ(value, 5 - position);  // low byte first
  }
  uint32_t dword = 0;
  EXPECT_EQ(flags.GetDWord(1, &dword), 1);
  EXPECT_EQ(dword, 0x01020304u);
  EXPECT_EQ(flags.SetDWord(2, 7), 1);  // flags 2..5, the last four
  // Starting at 3 would need flags 3 to 6, one more than the 5 there are, so both the write and
  // the read are refused.
  EXPECT_EQ(flags.SetDWord(3, 7), 0);
  EXPECT_EQ(flags.GetDWord(3, &dword), 0);
  EXPECT_EQ(flags.SetDWord(0, 7), 0);
}

TEST(TypedArraysTest, PrintFlagList) {
  CBList flags;
  ASSERT_EQ(flags.Init(4), 1);
  flags.Set(2, 5);
  flags.Set(4, 128);
  PrintCapture cap;
  // A null list prints "None!" alone, while a real list ends with an empty line. Flags that are 0
  // are left out. The second argument 1 adds the bits, highest first: 5 is 4 + 1 and ends in 1 0
  // 1, and 128 sets just the leading bit.
  PrintFlagList(nullptr, 0);
  PrintFlagList(&flags, 0);
  PrintFlagList(&flags, 1);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"None!", "2: 5", "4: 128", "", "2: 5 ( 0 0 0 0 0 1 0 1)",
                                      "4: 128 ( 1 0 0 0 0 0 0 0)", ""}));
}

// The file holding text, open for reading.
struct TextFile {
  explicit TextFile(const std::string& text) : here(dir.path()) {
    dir.Write("in.dat", text);
    // The plain name works because here has already changed into the temporary directory by the
    // time the constructor body runs.
    file.reset(AOpenFile("in.dat", "r"));
  }
  // The order of these members matters: here is built from dir's path, and destruction runs in
  // reverse, so the file is let go before the directory is left and removed.
  TempDir dir;
  ChangeDir here;
  FilePtr file;
};

TEST(TypedArraysTest, ByteListFromFile) {
  {
    TextFile in(" 3 7 8\n");
    std::unique_ptr<CBListEx> list;
    ASSERT_EQ(LoadCreateBListExOpenFile(in.file.get(), &list), 1);
    ASSERT_EQ(list->GetSize(), 3);
    // The leading 3 is the size and not a value. Two values follow it, so the third byte stays 0.
    EXPECT_EQ(std::vector<int>(list->GetData(), list->GetData() + 3), (std::vector<int>{7, 8, 0}));
    EXPECT_EQ(list->Contains(8), 1);
    EXPECT_EQ(list->Contains(9), 0);
  }
  // The first two lines fail on the declared size itself; the last declares 2 values but holds 3.
  struct {
    const char* line;
    const char* message;
  } const bad[] = {
      {" 0\n", "ERROR (LoadCreateBListExOpenFile): Size out of range (0)"},
      {" 300 1\n", "ERROR (LoadCreateBListExOpenFile): Size out of range (300)"},
      {" 2 1 2 3\n", "ERROR (LoadCreateBListExOpenFile): List exceeds declared size"},
  };
  for (const auto& c : bad) {
    TextFile in(c.line);
    // The pointer starts out holding a list, so the null check below proves that a failed load
    // clears what the caller had.
    std::unique_ptr<CBListEx> list(new CBListEx);
    PrintCapture cap;
    EXPECT_EQ(LoadCreateBListExOpenFile(in.file.get(), &list), 0) << c.line;
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(cap.Text(), c.message);
  }
  PrintCapture cap;
  EXPECT_EQ(LoadCreateBListExOpenFile(nullptr, nullptr), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateBListExOpenFile): Missing param(s)"));
  EXPECT_EQ(CBListEx().Contains(0), 0);
}

TEST(TypedArraysTest, WordListKeepsTheFirstValues) {
  TextFile in(" 5 6 7\n\n 1 2 3\n");
  std::unique_ptr<uint16_t[]> array;
  int count = -1;
  PrintCapture cap;
  // Too many values is reported but is no failure: 5 and 6 are kept, 7 is dropped, and the call
  // still returns 1.
  ASSERT_EQ(LoadCreateWORDArrayOpenFile(in.file.get(), 2, &array, &count), 1);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateWORDArrayOpenFile): Array exceeds max size (2)"));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(array[0], 5);
  EXPECT_EQ(array[1], 6);
  FSkipLine(in.file.get());
  // Success with a count of 0 and a null array, the earlier one being released. A caller must
  // therefore judge failure by the result, not by the pointer.
  ASSERT_EQ(LoadCreateWORDArrayOpenFile(in.file.get(), 2, &array, &count), 1);  // empty line
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  FSkipLine(in.file.get());
  std::unique_ptr<CWList> list = LoadCreateWORDListOpenFile(in.file.get(), 256);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetData()[2], 3);

  EXPECT_EQ(LoadCreateWORDArrayOpenFile(in.file.get(), 0, &array, &count), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateWORDArrayOpenFile): Max size out of range (0)"));
  // The list form reports its bad maximum under the array loader's name, since it loads through
  // that function.
  EXPECT_EQ(LoadCreateWORDListOpenFile(in.file.get(), 70000), nullptr);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateWORDArrayOpenFile): Max size out of range (70000)"));
  EXPECT_EQ(LoadCreateWORDArrayOpenFile(in.file.get(), 2, nullptr, &count), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateWORDArrayOpenFile): Missing param(s)"));
}

TEST(TypedArraysTest, FileFormsReadBack) {
  TempDir dir;
  ChangeDir here(dir.path());
  CWList order;
  order.Attach(std::unique_ptr<uint16_t[]>(new uint16_t[3]{5, 0, 7}), 3);
  const uint16_t types[] = {7, 8, 9};
  {
    // The inner block closes the file at its end, so all the text is written out before it is read
    // back below.
    FilePtr out(AOpenFile("forms.dat", "w"));
    // This form writes the label and the values but no count. WriteSizedWordArray puts the count
    // first, as in "3 7 8 9", and leaves the label to its caller.
    EXPECT_EQ(WriteSizedWordArraySW(out.get(), &order, "INVORDER: "), 1);
    std::fputs("TYPES: ", out.get());
    EXPECT_EQ(WriteSizedWordArray(out.get(), types, 3), 1);
    EXPECT_EQ(WriteSizedWordArraySW(out.get(), &order, "MULTI: "), 1);
    EXPECT_EQ(WriteSizedWordArraySW(out.get(), &order, "MULTI: "), 1);
  }
  EXPECT_EQ(testsupport::ReadFile("forms.dat"),
            "INVORDER: 5 0 7 \nTYPES: 3 7 8 9 \nMULTI: 5 0 7 \nMULTI: 5 0 7 \n");

  CDataFileReader reader;
  ASSERT_EQ(reader.Open("forms.dat"), 1);
  PrintCapture cap;
  EXPECT_STREQ(reader.NextToken(), "INVORDER:");
  // The size comes from the argument and not from the line, so the three values 5 0 7 are filled
  // up to four with a 0.
  std::unique_ptr<CWList> sized = LoadCreateWListSWOpenFile(reader.GetFile(), 4);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(std::vector<int>(sized->GetData(), sized->GetData() + 4),
            (std::vector<int>{5, 0, 7, 0}));
  reader.SkipLine();
  EXPECT_STREQ(reader.NextToken(), "TYPES:");
  std::unique_ptr<CBListEx> bytes;
  // The word writer's counted form is also what the byte loader expects: 3 is taken as the size,
  // then 7 8 9 as the values.
  ASSERT_EQ(LoadCreateBListExOpenFile(reader.GetFile(), &bytes), 1);
  EXPECT_EQ(bytes->Contains(9), 1);
  reader.SkipLine();
  EXPECT_STREQ(reader.NextToken(), "MULTI:");
  std::unique_ptr<CWList> words = LoadCreateWORDListOpenFile(reader.GetFile(), 256);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetCount(), 3);
  EXPECT_EQ(words->GetData()[2], 7);
  reader.SkipLine();
  EXPECT_STREQ(reader.NextToken(), "MULTI:");
  // With size 0 the line itself must supply the size. Of "5 0 7" the 5 becomes the count, and 0
  // and 7 land at indexes 0 and 1.
  std::unique_ptr<CWList> counted = LoadCreateWListSWOpenFile(reader.GetFile(), 0);
  ASSERT_NE(counted, nullptr);  // the first value read as the size
  EXPECT_EQ(counted->GetCount(), 5);
  EXPECT_EQ(counted->GetData()[1], 7);
  // Lines shorter than the size asked for are accepted without a message.
  EXPECT_EQ(cap.Text(), "");
}

TEST(TypedArraysTest, WriteSizedWordArraySWEdges) {
  TempDir dir;
  ChangeDir here(dir.path());
  CWList empty;
  {
    FilePtr out(AOpenFile("empty.dat", "w"));
    // An empty list counts as success and writes nothing, not even the label, so the file stays
    // empty.
    EXPECT_EQ(WriteSizedWordArraySW(out.get(), &empty, "INVORDER: "), 1);
    PrintCapture cap;
    EXPECT_EQ(WriteSizedWordArraySW(out.get(), nullptr, "INVORDER: "), 0);
    EXPECT_EQ(WriteSizedWordArraySW(nullptr, &empty, "INVORDER: "), 0);
    EXPECT_TRUE(cap.HasLine("ERROR (WriteSizedWordArraySW): Missing or invalid parameter(s)"));
  }
  EXPECT_EQ(testsupport::ReadFile("empty.dat"), "");
}

TEST(TypedArraysTest, GrowableWordList) {
  CWListEx spells;
  EXPECT_EQ(spells.Append(3), 1);
  EXPECT_EQ(spells.GetCapacity(), 8);
  uint16_t many[20];
  for (int i = 0; i < 20; ++i) many[i] = uint16_t(100 + i);
  EXPECT_EQ(spells.AppendArray(many, 20), 1);
  // The 21 values needed do not fit in 8, and the capacity becomes 8 + 20 = 28, which leaves room
  // to spare.
  EXPECT_EQ(spells.GetCapacity(), 28);
  EXPECT_EQ(spells.GetCount(), 21);
  EXPECT_EQ(spells.Contains(3), 1);
  EXPECT_EQ(spells.Contains(119), 1);
  EXPECT_EQ(spells.Contains(0), 0);  // zeroed room is not held
  EXPECT_EQ(spells.AppendArray(many, 0), 1);
  // Reserve asks for room beyond the values held: 21 + 7 is exactly the capacity of 28, so nothing
  // grows.
  EXPECT_EQ(spells.Reserve(7), 1);  // fits
  EXPECT_EQ(spells.GetCapacity(), 28);

  CWListEx full;
  full.Attach(std::unique_ptr<uint16_t[]>(new uint16_t[65530]()), 65530, 65530);
  // 65530 + 10 would be 65540. The whole append is refused and no part of it is stored.
  EXPECT_EQ(full.AppendArray(many, 10), 0);  // past 65535 values
  EXPECT_EQ(full.GetCount(), 65530);
  EXPECT_EQ(full.Append(1), 1);
  // Growing by 8 would give 65538, so the capacity stops at the limit of 65535 instead.
  EXPECT_EQ(full.GetCapacity(), 65535);
}

struct Resistance {
  uint16_t type;
  uint8_t chance;
};

TEST(TypedArraysTest, CountedArraysAndTheirLists) {
  CCountedArray bad;
  EXPECT_EQ(bad.Init(-1, 4), nullptr);
  auto* groups = new CVPList;
  ASSERT_EQ(groups->Init(3), 1);
  auto* ids = new CVPIList;
  ASSERT_EQ(ids->Init(3, 0), 1);
  for (int i = 1; i <= 2; ++i) {
    auto* entries = new CCountedArray;
    ASSERT_NE(entries->Init(i, sizeof(Resistance)), nullptr);
    // Looks at the last element before anything is written, to show that Init zeroes the storage.
    EXPECT_EQ(entries->DataAs<Resistance>()[i - 1].chance, 0);
    entries->DataAs<Resistance>()[0].type = uint16_t(i);
    groups->Set(i, entries);
    auto* terrain = new CCountedArray;
    terrain->Init(i, sizeof(uint16_t));
    ids->Add(uint16_t(i), terrain);
  }
  EXPECT_EQ(static_cast<CCountedArray*>(groups->Get(2))->GetCount(), 2);
  // Each helper deletes the arrays and then the list itself, all of which came from new above. Two
  // of the three places in each list are filled, so the helpers must also cope with an empty one.
  DeleteCountedArrayList(groups);  // the leak checker sees what is left behind
  DeleteCountedArrayIDList(ids);
  DeleteCountedArrayList(nullptr);
  DeleteCountedArrayIDList(nullptr);
}

}  // namespace
