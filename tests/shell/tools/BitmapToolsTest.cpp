#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "platform/Platform.h"
#include "shell/tools/BitmapTools.h"

namespace {

using testsupport::RetainedLines;
using Lines = std::vector<std::string>;

// A 3 x 2 picture, bottom row first, as cells: blue, green, red, 0.
const std::vector<uint8_t> kCells = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0,
                                     1,  2,  3,  0, 4,  5,  6,  0, 7,  8,  9,  0};

// The value's low bytes at the offset, lowest first, as a bitmap keeps its numbers.
void PutLittle(std::string* file, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*file)[at + size_t(i)] = char(value >> (8 * i));
}

uint32_t Rgb(const uint8_t* cell) { return uint32_t(cell[2]) << 16 | cell[1] << 8 | cell[0]; }

// The tools draw at the window's top left corner: the console prints further down.
class BitmapToolsTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    consoletest::OpenConsole(d, 80, 12, 100, 0, 240);
    ASSERT_TRUE(plat::SaveBitmapFile(dir.File("pic.bmp"), kCells.data(), 3, 2));
  }
  Lines Printed() const { return RetainedLines(d); }
  long Count(const std::string& line) const {
    const Lines printed = Printed();
    return std::count(printed.begin(), printed.end(), line);
  }
  // Each pixel of the picture as a 4 x 4 block from the top left corner of the window.
  void ExpectShown() const {
    const plat::headless::Frame shown = Frame();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x)
        ASSERT_EQ(shown.At(x, y), Rgb(&kCells[size_t((1 - y / 4) * 3 + x / 4) * 4])) << x << y;
  }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
};

TEST_F(BitmapToolsTest, ABitmapBecomesAGridOfItsPixelsAfterAPreview) {
  const std::unique_ptr<CBArray> grid = BitmapToGrid("pic.bmp");
  ASSERT_TRUE(grid);
  int width = 0, height = 0, cellSize = 0;
  grid->GetDims(&width, &height, &cellSize);
  EXPECT_EQ(width * 10 + height, 32);
  EXPECT_EQ(cellSize, 4);
  EXPECT_EQ(std::vector<uint8_t>(grid->GetFirstField(), grid->GetFirstField() + kCells.size()),
            kCells);
  ExpectShown();
  EXPECT_FALSE(BitmapToGrid("missing.bmp"));
  EXPECT_FALSE(BitmapToGrid(nullptr));
}

// The file's header alone decides: a short file naming a huge image never reaches the loader,
// which would ask for all of it first.
TEST_F(BitmapToolsTest, ABitmapLargerThanAGridMayHoldIsRefusedByItsHeader) {
  const std::string small = testsupport::ReadFile(dir.File("pic.bmp"));
  const auto withSize = [&](int32_t width, int32_t height) {
    std::string file = small;
    for (int i = 0; i < 4; ++i) {
      file[size_t(18 + i)] = char(uint32_t(width) >> (8 * i));
      file[size_t(22 + i)] = char(uint32_t(height) >> (8 * i));
    }
    return file;
  };
  const struct {
    int32_t width, height;
    const char* line;
  } cases[] = {
      {70000, 70000, "ERROR (BitmapToGrid): Invalid bitmap size 70000 x 70000"},
      {65536, 65537, "ERROR (BitmapToGrid): Invalid bitmap size 65536 x 65537"},
      {2147483647, 1, "ERROR (BitmapToGrid): Invalid bitmap size 2147483647 x 1"},
      {-5, 2, "ERROR (BitmapToGrid): Invalid bitmap size -5 x 2"},
      {0, 2, "ERROR (BitmapToGrid): Invalid bitmap size 0 x 2"},
      {3, -2147483647 - 1, "ERROR (BitmapToGrid): Invalid bitmap size 3 x 2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    dir.Write("huge.bmp", withSize(c.width, c.height));
    testsupport::PrintCapture cap;
    EXPECT_FALSE(BitmapToGrid("huge.bmp"));
    EXPECT_EQ(cap.Lines(), Lines{c.line});
  }
  // Rows stored top first give the height as a negative number.
  dir.Write("topdown.bmp", withSize(3, -2));
  EXPECT_TRUE(BitmapToGrid("topdown.bmp"));
}

// A header naming more pixels than the file holds is refused before the loader asks for all of
// them (a grid's worth, for the first), wherever the pixels would start.
TEST_F(BitmapToolsTest, ABitmapShorterThanItsPixelsIsRefusedByItsHeader) {
  // The 14-byte file header, then an information header of `size` bytes.
  const auto header = [](uint32_t size, int32_t width, int32_t height, uint16_t bits,
                         uint32_t compression) {
    std::string file(14 + size, '\0');
    file[0] = 'B';
    file[1] = 'M';
    PutLittle(&file, 10, 14 + size, 4);  // the pixels follow the headers
    PutLittle(&file, 14, size, 4);
    PutLittle(&file, 18, uint32_t(width), 4);
    PutLittle(&file, 22, uint32_t(height), 4);
    PutLittle(&file, 26, 1, 2);
    PutLittle(&file, 28, bits, 2);
    PutLittle(&file, 30, compression, 4);
    return file;
  };
  // 8192 x 65535 at 32 bits: 54 bytes, no pixels.
  dir.Write("tall.bmp", header(40, 8192, 65535, 32, 0));
  // 3 x 50,331,651 at 32 bits in colour masks: 158 bytes, three rows.
  std::string thin = header(108, 3, 50331651, 32, 3);
  // Red, green, blue and alpha.
  const uint32_t masks[] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
  for (size_t i = 0; i < 4; ++i) PutLittle(&thin, 54 + 4 * i, masks[i], 4);
  thin += std::string(36, '\x7f');
  ASSERT_EQ(thin.size(), 158u);
  dir.Write("thin.bmp", thin);
  // The first of them cut before its compression: the loader still takes the size it names.
  dir.Write("head.bmp", header(40, 8192, 65535, 32, 0).substr(0, 33));
  // One byte short of the last row's pixels; only its padding may be missing.
  const std::string pic = testsupport::ReadFile(dir.File("pic.bmp"));
  dir.Write("cut.bmp", pic.substr(0, pic.size() - 4));
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"tall.bmp", "ERROR (BitmapToGrid): tall.bmp is too short for a bitmap of 8192 x 65535"},
      {"thin.bmp", "ERROR (BitmapToGrid): thin.bmp is too short for a bitmap of 3 x 50331651"},
      {"head.bmp", "ERROR (BitmapToGrid): head.bmp is too short for a bitmap of 8192 x 65535"},
      {"cut.bmp", "ERROR (BitmapToGrid): cut.bmp is too short for a bitmap of 3 x 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PrintCapture cap;
    EXPECT_FALSE(BitmapToGrid(c.name));
    EXPECT_EQ(cap.Lines(), Lines{c.line});
  }
}

TEST_F(BitmapToolsTest, TheConverterWritesNameTilAndAsksAgain) {
  Keys("text missing\nkey ENTER\ntext pic\nkey ENTER\nkey SPACE\nkey ENTER\n");
  BitmapConversionTool();
  EXPECT_EQ(Printed().front(), "*** Bitmap Conversion ***");
  EXPECT_EQ(Count("Enter filename (no extension)"), 3);
  EXPECT_EQ(Count("> missing"), 1);
  EXPECT_EQ(Count("Converting bitmap ... ERROR: Could not convert missing.bmp"), 1);
  EXPECT_EQ(Count("Converting bitmap ... DONE"), 1);
  EXPECT_EQ(Count("Displaying converted image ... DONE"), 1);
  ExpectShown();
  CBArray saved;
  ASSERT_EQ(saved.Load("pic.til"), 1);
  EXPECT_EQ(std::vector<uint8_t>(saved.GetFirstField(), saved.GetFirstField() + kCells.size()),
            kCells);
}

TEST_F(BitmapToolsTest, TheViewerTakesTheFullName) {
  ASSERT_TRUE(BitmapToGrid("pic.bmp")->Save("pic.til"));
  plat::FillRect(GetMainWindow(), 0, 0, 12, 8, 0);
  Keys("text pic\nkey ENTER\ntext pic.til\nkey ENTER\nkey ENTER\n");
  ImageViewer();
  EXPECT_EQ(Printed().front(), "*** Image Viewer ***");
  EXPECT_EQ(Count("Enter filename or <return> to exit"), 3);
  EXPECT_EQ(Count("ERROR: Could not load pic"), 1);
  ExpectShown();
}

TEST_F(BitmapToolsTest, AnEmptyLineLeavesAtOnceAndLongNamesAreHeld) {
  const std::string name(600, 'n');
  Keys("key ENTER\nkey ENTER\ntext " + name + "\nkey ENTER\nkey ENTER\ntext " + name +
       "\nkey ENTER\nkey ENTER\n");
  BitmapConversionTool();
  ImageViewer();
  EXPECT_EQ(Count("Enter filename (no extension)"), 1);
  EXPECT_EQ(Count("Enter filename or <return> to exit"), 1);
  BitmapConversionTool();
  ImageViewer();
  const Lines printed = Printed();
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& line) {
    return line.starts_with("Converting bitmap ... ERROR: Could not convert nnn");
  }));
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& line) {
    return line.starts_with("ERROR: Could not load nnn");
  }));
}

}  // namespace
