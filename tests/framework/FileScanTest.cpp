/*
 * Checks the scanners of text files by what they return and by where they leave the stream, since
 * the next scan starts there. Tables run one scanner per row on a small file, and later tests
 * chain several scans on one stream. Text scanners stop before the line end, so moving to the next
 * line takes FSkipLine, while the number scanners pass over line ends by themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;

// The file holding text, open for reading.
class TextFile {
 public:
  explicit TextFile(const std::string& text) : here_(dir_.path()) {
    dir_.Write("in.dat", text);
    file_.reset(AOpenFile("in.dat", "r"));
  }
  FILE* get() const { return file_.get(); }
  // What is left of the line, its end excluded.
  std::string Rest() {
    // FReadRestOfLine gives null for an empty rest, which becomes "" here so that it can be
    // compared.
    const char* rest = FReadRestOfLine(get());
    return rest ? rest : "";
  }

 private:
  // The order of these members matters: here_ is built from the path of dir_, and as members are
  // destroyed in reverse, the file is closed before the folder objects go.
  TempDir dir_;
  ChangeDir here_;
  FilePtr file_;
};

struct TextCase {
  const char* text;
  char* (*scan)(FILE*);
  const char* result;  // null: nothing read
  const char* rest;    // the line after the scan
};

TEST(FileScanTest, TextScanners) {
  // FReadWord needs a space in front and otherwise takes nothing, while FReadWordLoose does
  // without. A tab doesn't end a word: " w\tx y" gives "w\tx". FReadToSemicolon leaves the
  // semicolon for the next read.
  const TextCase cases[] = {
      {" Bob the Great\r\nX", FReadRestOfLine, " Bob the Great", ""},
      {"\nX", FReadRestOfLine, nullptr, ""},
      {"\r\nX", FReadRestOfLine, nullptr, ""},
      {"abc;def\n", FReadToSemicolon, "abc", ";def"},
      {"abc\r\n", FReadToSemicolon, "abc", ""},
      {";x", FReadToSemicolon, nullptr, ";x"},
      {"  word rest\n", FReadWord, "word", " rest"},
      {" w\r\n", FReadWord, "w", ""},
      {" w\tx y", FReadWord, "w\tx", " y"},
      {"word rest", FReadWord, nullptr, "word rest"},
      {"   \n", FReadWord, nullptr, ""},
      {"word rest", FReadWordLoose, "word", " rest"},
      {"   w", FReadWordLoose, "w", ""},
      {"  \r\n", FReadWordLoose, nullptr, ""},
  };
  for (const TextCase& c : cases) {
    TextFile file(c.text);
    const char* result = c.scan(file.get());
    if (c.result)
      EXPECT_STREQ(result, c.result) << c.text;
    else
      EXPECT_EQ(result, nullptr) << c.text;
    // An empty rest where an X follows on the next line proves that the scan didn't cross the line
    // end.
    EXPECT_EQ(file.Rest(), c.rest) << c.text;
  }
}

TEST(FileScanTest, HeapScanners) {
  struct HeapCase {
    const char* text;
    char* (*scan)(FILE*);
    // Null stands for several cases: the text <NULL>, an empty text, no space in front, and a
    // quote that isn't closed on its own line.
    const char* result;
  } const cases[] = {
      {" \"two words\" x", FReadQuotedString, "two words"},
      {" \"<NULL>\"", FReadQuotedString, nullptr},
      {" \"\"", FReadQuotedString, nullptr},
      {"\"x\"", FReadQuotedString, nullptr},
      {" x", FReadQuotedString, nullptr},
      {" \"open\nx\"", FReadQuotedString, nullptr},
      {" \"crlf\"\r\n", FReadQuotedString, "crlf"},
      {" word x", FReadWordAlloc, "word"},
      {"word", FReadWordAlloc, nullptr},
  };
  for (const HeapCase& c : cases) {
    TextFile file(c.text);
    char* result = c.scan(file.get());
    if (c.result)
      EXPECT_STREQ(result, c.result) << c.text;
    else
      EXPECT_EQ(result, nullptr) << c.text;
    // These scanners return memory that the caller must free. Freeing null is allowed, so the rows
    // without a result need no check.
    std::free(result);
  }
  EXPECT_EQ(AllocStringOrNull("<NULL>"), nullptr);
  EXPECT_EQ(AllocStringOrNull(nullptr), nullptr);
  // The space at the end makes this an ordinary text: just the exact word <NULL> gives null.
  char* copy = AllocStringOrNull("<NULL> ");
  EXPECT_STREQ(copy, "<NULL> ");
  std::free(copy);
}

TEST(FileScanTest, Numbers) {
  {
    // The first read has to pass two line ends and two spaces to reach -42.
    TextFile file("\r\n\n  -42 65535 -1 -5 300 99999999999999999999 x");
    int i = 0;
    uint16_t u = 0;
    int16_t s = 0;
    uint8_t b = 0;
    EXPECT_EQ(FReadInt(file.get(), &i), 1);
    EXPECT_EQ(i, -42);
    EXPECT_EQ(FReadUShort(file.get(), &u), 1);
    EXPECT_EQ(u, 65535);
    EXPECT_EQ(FReadUShort(file.get(), &u), 1);
    EXPECT_EQ(u, 65535);  // as "%hu" reads "-1"
    EXPECT_EQ(FReadShort(file.get(), &s), 1);
    EXPECT_EQ(s, -5);
    EXPECT_EQ(FReadByte(file.get(), &b), 1);
    EXPECT_EQ(b, 44);  // the low byte of 300
    EXPECT_EQ(FReadInt(file.get(), &i), 1);
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(FReadInt(file.get(), &i), 0);
    // The failed read has still taken the space before the x, but not the x itself.
    EXPECT_EQ(file.Rest(), "x");
  }
  TextFile file("7");
  EXPECT_EQ(FReadByte(file.get()), 1);  // no out pointer
  // The call without an out pointer took the 7 all the same, so nothing is left to read.
  EXPECT_EQ(FReadByte(file.get()), 0);
  EXPECT_EQ(FReadInt(nullptr, nullptr), 0);
  EXPECT_EQ(WordValue("12x"), 12);
  EXPECT_EQ(WordValue("x"), 0);
}

TEST(FileScanTest, Reals) {
  // 1 and 44 zeros, e-40, is 1e4 however many digits are kept; 1e39 lies
  // beyond float.
  TextFile file("\n 0.5 -2 +.25 3e2 1.5E-1 1" + std::string(44, '0') + "e-40 1e39 -x");
  // The last two reads fail in different ways: 1e39 is a number too large for float, and "-x" is
  // no number.
  const std::pair<int, float> expected[] = {{1, 0.5f},  {1, -2.0f}, {1, 0.25f}, {1, 300.0f},
                                            {1, 0.15f}, {1, 1e4f},  {0, 0.0f},  {0, 0.0f}};
  for (const auto& [read, value] : expected) {
    float v = 0;
    EXPECT_EQ(FReadFloat(file.get(), &v), read);
    if (read) {
      EXPECT_FLOAT_EQ(v, value);
    }
  }
  // Had 1e39 not been taken whole, the last read would not have reached "-x". That read took the
  // sign before it failed.
  EXPECT_EQ(file.Rest(), "x");
}

TEST(FileScanTest, LongTextsAreCutAndPassedOver) {
  const std::string longWord(3000, 'w');
  TextFile file(" " + longWord + " next\n" + longWord + "\nlast");
  // A word keeps at most 2047 characters, but all 3000 are passed over, so the next read gives
  // "next" and not the remaining w's.
  EXPECT_EQ(std::string(FReadWord(file.get())), longWord.substr(0, 2047));
  EXPECT_STREQ(FReadWord(file.get()), "next");
  // The line end is still unread. Without this skip the read below would find an empty rest.
  FSkipLine(file.get());
  EXPECT_EQ(std::string(FReadRestOfLine(file.get())), longWord.substr(0, 2047));
  FSkipLine(file.get());
  char token[8];
  EXPECT_EQ(FReadToken(file.get(), token, sizeof token), 4u);
  EXPECT_STREQ(token, "last");
  EXPECT_EQ(FReadToken(file.get(), token, sizeof token), 0u);
  EXPECT_STREQ(token, "");
}

// A fixed run of scans over one file, written down read by read with the
// position after each.
std::string ScanTranscript(FILE* file) {
  std::string out;
  const auto note = [&](const std::string& read) {
    // The position is noted too, as a scan can return the right text and yet have read too far.
    out += read + " @" + std::to_string(std::ftell(file)) + "\n";
  };
  const auto text = [](const char* value) { return value ? std::string(value) : "null"; };
  // Room for 4 characters and the final zero. FReadToken cuts the text to fit but returns the full
  // length, so "first" is noted as "firs 5".
  char token[5];
  for (int i = 0; i < 3; ++i) {
    const size_t length = FReadToken(file, token, sizeof token);
    note(std::string(token) + " " + std::to_string(length));
  }
  int value = 0;
  // The third read meets the x and fails: value keeps the 8 of the read before, and the position
  // stays at the x.
  for (int i = 0; i < 3; ++i) {
    const int read = FReadInt(file, &value);
    note(std::to_string(read) + " " + std::to_string(value));
  }
  note(text(FReadRestOfLine(file)));
  FSkipLine(file);
  note(text(FReadQuotedValue(file)));
  note(text(FReadWord(file)));
  FSkipLine(file);
  const size_t length = FReadToken(file, token, sizeof token);
  // The token is "ab\0cdef" cut to "ab\0c". Building the string from a given length keeps the zero
  // byte, at which a plain conversion would stop.
  note(std::string(token, sizeof token - 1) + " " + std::to_string(length));
  FSkipLine(file);
  std::string line;
  const bool lineRead = ReadFileLine(file, &line);
  note(std::to_string(lineRead) + " " + line);
  // The first read gets "last" and meets the end of the file. The second finds nothing and must
  // leave an empty token.
  for (int i = 0; i < 2; ++i) {
    const size_t last = FReadToken(file, token, sizeof token);
    const bool end = std::feof(file);
    note(std::string(token) + " " + std::to_string(last) + (end ? " end" : ""));
  }
  // Going back also clears the end-of-file mark. The same start now reads as "first\tsecond",
  // since this scanner doesn't stop at a tab as FReadToken does.
  std::rewind(file);
  note(text(FReadWordLoose(file)));
  return out;
}

// The scans look at the stream's buffer in place; a buffer of a few bytes
// makes every kind of read cross its refills, and the results, positions and
// end of file must be those of one buffer holding the whole file.
TEST(FileScanTest, ScansReadTheSameAcrossBufferRefills) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte in the middle: from a plain literal the string would end at
  // "ab".
  const std::string content =
      "  first\tsecond\r\n-17 +8 x\n \"quoted text\" tail\nab\0cdef gh\n# line\r\nlast"s;
  const std::string expected =
      "firs 5 @7\n"
      "seco 6 @14\n"
      "-17 3 @19\n"
      "1 8 @22\n"
      "0 8 @23\n"
      "0 8 @23\n"
      "x @24\n"
      "quoted text @39\n"
      "tail @44\n"
      "ab\0c 7 @52\n"
      "1 # line @64\n"
      "last 4 end @68\n"
      " 0 end @68\n"
      "first\tsecond @14\n"s;
  for (const size_t buffer : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(8)}) {
    TextFile file(content);
    if (buffer) {
      // setvbuf has to come before the first read of the stream. Size 0 skips it and keeps the
      // default buffer, which gives the run to compare with.
      ASSERT_EQ(setvbuf(file.get(), nullptr, _IOFBF, buffer), 0);
    }
    EXPECT_EQ(ScanTranscript(file.get()), expected) << "buffer of " << buffer;
  }
}

}  // namespace
