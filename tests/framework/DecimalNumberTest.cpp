// Numbers of many digits read by both scanners of the text files: the 16-bit and byte forms keep
// the number's own low bits, the int form holds it to the range of int.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "TestSupport.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"

namespace {

// One number as each form reads it.
struct Read {
  int held = 0;
  uint16_t u16 = 0;
  int16_t s16 = 0;
  uint8_t byte = 0;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* out) {
  *out << r.held << " " << r.u16 << " " << r.s16 << " " << int(r.byte);
}

// 14 digits and more. The 16-bit values are the number modulo 65536, as the C library's "%hu"
// gives them below 2^64; counting stopped at 2^40 once gave the low bits of a prefix (40959 for
// the first row).
const struct {
  const char* text;
  Read read;
} kLongNumbers[] = {
    {"99999999999999", {INT_MAX, 16383, 16383, 255}},
    {"-99999999999999", {INT_MIN, 49153, -16383, 1}},
    {"12345678901234567890", {INT_MAX, 2770, 2770, 210}},
    {"18446744073709551617", {INT_MAX, 1, 1, 1}},  // 2^64 + 1
    {"-18446744073709551617", {INT_MIN, 65535, -1, 255}},
    {"987654321098765432109876543217", {INT_MAX, 32497, 32497, 241}},
    {"-987654321098765432109876543217", {INT_MIN, 33039, -32497, 15}},
    {"+000000000000000000000000000042", {42, 42, 42, 42}},
};

// The number four times on a line, read by each form in turn.
std::string FourTimes(const std::string& number) {
  return number + " " + number + " " + number + " " + number;
}

Read FromFile(const std::string& number) {
  testsupport::TempDir dir;
  testsupport::ChangeDir here(dir.path());
  dir.Write("in.dat", FourTimes(number));
  FilePtr file(AOpenFile("in.dat", "r"));
  Read r;
  EXPECT_TRUE(FReadInt(file.get(), &r.held) && FReadUShort(file.get(), &r.u16) &&
              FReadShort(file.get(), &r.s16) && FReadByte(file.get(), &r.byte));
  return r;
}

Read FromLine(const std::string& number) {
  CLineScan scan(FourTimes(number), CLineScan::kFormatted);
  Read r;
  EXPECT_TRUE(scan.Int(&r.held) && scan.Short(&r.u16) && scan.Short(&r.s16) && scan.Short(&r.byte));
  return r;
}

TEST(DecimalNumberTest, BothScannersKeepTheLowBitsOfNumbersOfEveryLength) {
  for (const auto& n : kLongNumbers) {
    SCOPED_TRACE(n.text);
    EXPECT_EQ(FromFile(n.text), n.read);
    EXPECT_EQ(FromLine(n.text), n.read);
  }
}

}  // namespace
