// The check line closing a save file: the CRC-32 it carries, and which damage it tells.
#include <gtest/gtest.h>

#include <string>

#include "data/saves/Crc32.h"
#include "data/saves/SaveChecks.h"

namespace {

TEST(SaveChecksTest, TheChecksumIsTheStandardCrc32) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  // Continued over two pieces as over the whole.
  EXPECT_EQ(Crc32("6789", 4, Crc32("12345", 5)), 0xCBF43926u);
  EXPECT_EQ(MakeCheckLine("123456789"), "FILECHECK: 9 cbf43926\n");
}

TEST(SaveChecksTest, TheLastLineTellsWhetherTheFileIsAsWritten) {
  const std::string body = "QUENDALIRAFILE DATA V1\n\nLVLXP: 2 150\n";
  const std::string whole = body + MakeCheckLine(body);
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* what;
    std::string text;
    FileCheck check;
    size_t body;
  } cases[] = {
      {"as written", whole, FileCheck::kHolds, body.size()},
      {"no check line", body, FileCheck::kNone, body.size()},
      {"a changed digit", changed("150", "151"), FileCheck::kBroken, body.size()},
      {"a line replaced", changed("LVLXP: 2 150", "x#@!garbled"), FileCheck::kBroken,
       body.size() - 1},
      {"the line break before it", changed("150\n", "150 "), FileCheck::kBroken, body.size()},
      {"its own length", changed("FILECHECK: 37", "FILECHECK: 38"), FileCheck::kBroken,
       body.size()},
      {"its last line break", whole.substr(0, whole.size() - 1), FileCheck::kBroken, body.size()},
      {"its keyword", changed("FILECHECK:", "FILECHECX:"), FileCheck::kNone, whole.size()},
      {"the keyword on an earlier line", whole + "NAME: x\n", FileCheck::kNone,
       whole.size() + 8},
      {"an empty file", "", FileCheck::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    size_t at = 0;
    EXPECT_EQ(ExamineFileCheck(c.text, &at), c.check);
    EXPECT_EQ(at, c.body);
  }
}

}  // namespace
