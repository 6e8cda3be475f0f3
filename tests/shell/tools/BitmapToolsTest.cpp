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
