#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "TimeLimit.h"
#include "framework/BArray.h"
#include "framework/System.h"
#include "platform/Platform.h"

namespace {

class GridFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};

  static std::string Header(const std::string& sizes) {
    return "QUENDALIRAFILE B1 V1\n" + sizes + "\n<Data>\n";
  }
};

TEST_F(GridFileTest, SaveWritesHeightFirstAndLoadReproducesTheGrid) {
  CBArray g;
  ASSERT_TRUE(g.Init(3, 2, 2));
  for (int i = 0; i < 12; ++i) g.GetFirstField()[i] = uint8_t(i * 7 + 1);
  dir.Write("maps/keep", "");
  ASSERT_TRUE(g.Save("MAPS\\1.map")) << GetLastErrorText();

  std::string bytes = testsupport::ReadFile(dir.File("maps/1.map"));
  const std::string header = Header("2 3 2");
  ASSERT_EQ(bytes.size(), header.size() + 12);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_EQ(std::memcmp(bytes.data() + header.size(), g.GetFirstField(), 12), 0);

  CBArray back;
  ASSERT_TRUE(back.Load("maps\\1.map")) << GetLastErrorText();
  int w, h, cs;
  back.GetDims(&w, &h, &cs);
  EXPECT_EQ(w * 100 + h * 10 + cs, 322);
  EXPECT_EQ(std::memcmp(back.GetFirstField(), g.GetFirstField(), 12), 0);

  // A second load of the same byte size reuses the buffer.
  uint8_t* before = back.GetFirstField();
  dir.Write("same.til", Header("3 2 2") + std::string(12, 'x'));
  ASSERT_TRUE(back.Load("same.til"));
  EXPECT_EQ(back.GetFirstField(), before);
  back.GetDims(&w, &h, &cs);
  EXPECT_EQ(w * 100 + h * 10 + cs, 232);
}

TEST_F(GridFileTest, HeaderVariantsThatLoad) {
  const std::string cases[] = {
      // extra words before the tag, other whitespace, the B1 V1 words unchecked
      "QUENDALIRAFILE B9 V7\n1  2\t1\nsome words <Data>\nAB",
      "QUENDALIRAFILE\n1 2 1\n\n<Data>\rAB",
  };
  for (const std::string& text : cases) {
    dir.Write("v.til", text);
    CBArray g;
    ASSERT_TRUE(g.Load("v.til")) << GetLastErrorText() << " for " << text;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g.GetFirstField()), 2), "AB");
  }
}

TEST_F(GridFileTest, BrokenFilesFailCleanly) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"empty.til", "", "CBArray::Load: Failed to load file type header"},
      {"magic.til", "QUENDALIRA B1 V1\n1 1 1\n<Data>\nA", "CBArray::Load: Incorrect header"},
      {"nosize.til", "QUENDALIRAFILE B1 V1\n", "CBArray::Load: Failed to load data header"},
      {"zero.til", Header("0 4 1") + "AAAA", "CBArray::Load: Failed to load data header"},
      {"words.til", Header("two by one") + "AA", "CBArray::Load: Failed to load data header"},
      {"notag.til", "QUENDALIRAFILE B1 V1\n1 1 1\nA", "CBArray::Load: Failed to find data tag"},
      {"short.til", Header("2 2 4") + "0123456789", "CBArray::Load: Failed to load byte data"},
      // The header claims far more than the file holds.
      {"huge.til", Header("10000 10000 4") + "AAAA", "CBArray::Load: Failed to load byte data"},
      // Products that wrap in 32 bits (to 65536 and to 0 bytes) or pass the limit.
      {"wrap1.til", Header("65536 65537 1") + "AAAA", "CBArray::Load: Failed to resize memory"},
      {"wrap2.til", Header("16384 65536 4") + "AAAA", "CBArray::Load: Failed to resize memory"},
      {"wrap3.til", Header("4294967295 4294967295 4294967295") + "A",
       "CBArray::Load: Failed to resize memory"},
      {"digits.til", Header("99999999999999999999 1 1") + "A",
       "CBArray::Load: Failed to resize memory"},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, c.text);
    CBArray g;
    ASSERT_TRUE(g.Init(2, 1, 1));
    g.GetFirstField()[0] = 'o';
    g.GetFirstField()[1] = 'k';
    SetLastErrorText("none");
    EXPECT_FALSE(g.Load(c.name)) << c.name;
    EXPECT_STREQ(GetLastErrorText(), c.error) << c.name;
    // The grid is left as it was.
    int w, h, cs;
    g.GetDims(&w, &h, &cs);
    EXPECT_EQ(w * 100 + h * 10 + cs, 211) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g.GetFirstField()), 2), "ok") << c.name;
  }
}

// A word or a header line without end (the zeros of a sparse file as large as a binary file may
// be) is cut at once, never read to its end: such a file is refused on its first bytes.
TEST_F(GridFileTest, AHeaderWithoutEndIsRefusedOnItsFirstBytes) {
  const struct {
    const char* name;
    std::string begins;
    const char* error;
  } cases[] = {
      {"zeros.til", "", "CBArray::Load: Failed to load file type header"},
      {"line.til", "QUENDALIRAFILE ", "CBArray::Load: Failed to load file type header"},
      {"tag.til", "QUENDALIRAFILE B1 V1\n1 1 1\n", "CBArray::Load: Failed to find data tag"},
      // Longer than any size: the digits of a damaged file could go on to its end.
      {"digits.til", "QUENDALIRAFILE B1 V1\n" + std::string(33, '1') + " 1 1\n<Data>\n",
       "CBArray::Load: Failed to load data header"},
  };
  for (const auto& c : cases) {
    dir.Write(c.name, c.begins);
    std::filesystem::resize_file(c.name, plat::kMaxBinaryFileBytes);
  }
  testsupport::RunWithinSeconds(60, [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      CBArray g;
      EXPECT_FALSE(g.Load(c.name));
      EXPECT_STREQ(GetLastErrorText(), c.error);
    }
  });
}

TEST_F(GridFileTest, PathErrors) {
  CBArray g;
  EXPECT_FALSE(g.Load(""));
  EXPECT_STREQ(GetLastErrorText(), "CBArray::Load: Empty string invalid file name");
  EXPECT_FALSE(g.Load("DATA1\\none.til"));
  EXPECT_STREQ(GetLastErrorText(), "CBArray::Load: Failed to open file \"DATA1\\none.til\"");
  ASSERT_TRUE(g.Init(1, 1, 1));
  EXPECT_FALSE(g.Save("nofolder\\x.til"));
  EXPECT_STREQ(GetLastErrorText(), "CBArray::Save: Failed to open file \"nofolder\\x.til\"");
}

}  // namespace
