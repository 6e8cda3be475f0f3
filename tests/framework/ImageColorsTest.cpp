/*
 * Checks colour adjustment, greyscale conversion and the white disc on small images with four
 * bytes a pixel. Make builds a one-row image, the function under test changes it in place, and At
 * reads single pixels back for comparison. Disc draws a whole image as rows of characters, so that
 * a shape can be compared as a picture. Pixel bytes are in the order blue, green, red and a fourth
 * byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "framework/ImageColors.h"

namespace {

using Pixel = std::array<uint8_t, 4>;

// A one-row image of the given pixels.
void Make(CBArray* g, const std::vector<Pixel>& pixels) {
  // A failed ASSERT returns from this helper only, not from the test that called it, and it
  // compiles only because the function returns void.
  ASSERT_TRUE(g->Init(int(pixels.size()), 1, 4));
  for (int x = 0; x < int(pixels.size()); ++x) g->SetCell(pixels[x].data(), x, 0);
}

Pixel At(const CBArray& g, int x, int y = 0) {
  Pixel p{};
  g.GetCell(p.data(), x, y);
  return p;
}

TEST(ImageColorsTest, AdjustClampsAndSparesTheKeyColour) {
  CBArray g;
  Make(&g, {{10, 200, 100, 0}, {1, 2, 3, 0}});
  // With mode 0 these are added: 10 - 300 is held at 0, 200 stays, and 100 + 5.9 is cut to 105.
  const float add[] = {-300, 0, 5.9f, 0};
  const Pixel key = {1, 2, 3, 0};
  // The second pixel equals the key and is skipped. Without the key it would become {0, 2, 8, 0}.
  EXPECT_TRUE(CBAAdjustAllColors(&g, 0, add, key.data()));
  EXPECT_EQ(At(g, 0), (Pixel{0, 200, 105, 0}));  // 105.9 cut towards zero
  EXPECT_EQ(At(g, 1), key);
  float times[4];
  // The arguments come as red, green, blue but are stored in pixel byte order, so 0.5 for red
  // lands in the third place and 1.0 for blue in the first.
  CBAMakeAdjustValues(times, 0.5f, 2.0f, 1.0f);  // red, green, blue
  EXPECT_EQ(std::vector<float>(times, times + 4), (std::vector<float>{1.0f, 2.0f, 0.5f, 0}));
  // Mode 1 multiplies. With no key the second pixel changes too: 2 x 2 gives 4, and 3 x 0.5 = 1.5
  // is cut to 1.
  EXPECT_TRUE(CBAAdjustAllColors(&g, 1, times, nullptr));
  EXPECT_EQ(At(g, 0), (Pixel{0, 255, 52, 0}));  // 200 x 2 held to 255
  EXPECT_EQ(At(g, 1), (Pixel{1, 4, 1, 0}));

  // Lowest values allowed for each byte. 100 x 0.1 gives 10 everywhere, and only the third byte is
  // raised, to 50.
  const uint8_t limits[] = {0, 0, 50, 0};
  CBArray red;
  Make(&red, {{100, 100, 100, 0}});
  const float tenth[] = {0.1f, 0.1f, 0.1f, 1};
  EXPECT_TRUE(CBAAdjustAllColorsEx(&red, 1, tenth, nullptr, limits));
  EXPECT_EQ(At(red, 0), (Pixel{10, 10, 50, 0}));
}

TEST(ImageColorsTest, MissingParamsAndBadImagesPrintErrors) {
  testsupport::PrintCapture cap;
  const float v[4] = {};
  CBArray empty, bytes;
  // This image does have an array, but with one byte a cell it is refused with the same message as
  // an empty one.
  ASSERT_TRUE(bytes.Init(2, 2, 1));
  EXPECT_FALSE(CBAAdjustAllColors(nullptr, 1, v, nullptr));
  EXPECT_FALSE(CBAAdjustAllColors(&empty, 1, v, nullptr));
  // Both the values and the image are unusable here. The missing parameter is the one reported, so
  // parameters are checked before the array.
  EXPECT_FALSE(CBAAdjustAllColorsEx(&empty, 1, nullptr, nullptr, nullptr));
  EXPECT_FALSE(CBAAdjustAllColorsEx(&bytes, 1, v, nullptr, nullptr));  // not 4-byte pixels
  EXPECT_FALSE(CBASetGreyscale(nullptr, v, 0));
  EXPECT_FALSE(CBASetGreyscale(&empty, v, 0));
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (CBAAdjustAllColors): Missing param(s)",
                             "ERROR (CBAAdjustAllColors): Could not get array",
                             "ERROR (CBAAdjustAllColorsEx): Missing param(s)",
                             "ERROR (CBAAdjustAllColorsEx): Could not get array",
                             "ERROR (CBASetGreyscale): Missing param(s)",
                             "ERROR (CBASetGreyscale): Could not get array",
                         }));
}

TEST(ImageColorsTest, GreyscaleAveragesTheWeightedBytes) {
  // A negative weight keeps a byte out of the mean and leaves it unchanged. For {10, 20, 30, 7}
  // the mean is 60 / 3 = 20 and the 7 stays.
  const float weights[] = {1, 1, 1, -1};
  struct Case {
    Pixel in;
    uint8_t key;
    Pixel out;
  };
  const Case cases[] = {
      {{10, 20, 30, 0}, 255, {20, 20, 20, 0}},
      {{10, 20, 30, 7}, 20, {21, 21, 21, 7}},         // the mean may not become the key
      {{255, 255, 255, 9}, 255, {255, 255, 255, 9}},  // all weighted bytes are the key
      {{1, 1, 2, 0}, 255, {1, 1, 1, 0}},              // 4 / 3 + 0.5 cut to 1
  };
  for (const Case& c : cases) {
    CBArray g;
    Make(&g, {c.in});
    EXPECT_TRUE(CBASetGreyscale(&g, weights, c.key));
    // The casts make the failure message show numbers, since a uint8_t is streamed as a character.
    EXPECT_EQ(At(g, 0), c.out) << int(c.in[0]) << " key " << int(c.key);
  }
}

// Returns the image as text: '#' for white with a zero fourth byte, '.' for a pixel left at zero,
// and '?' for anything else, so a partly written pixel also fails the comparison.
std::vector<std::string> Disc(int w, int h) {
  CBArray g;
  g.Init(w, h, 4);
  // Pixels outside the disc are not written, so they must start at zero to show as '.'.
  g.FillBytes(0);
  EXPECT_TRUE(CBAFillWhiteCircle(&g));
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      Pixel p = At(g, x, y);
      row += p == Pixel{255, 255, 255, 0} ? '#' : p == Pixel{} ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// The shorter side sets the diameter. A disc of 6 has rows of 2, 4, 6, 6, 4 and 2 pixels; at 6 x
// 10 four full rows go in the middle, and at 10 x 6 each row grows by 4.
TEST(ImageColorsTest, WhiteCircleFitsTheImage) {
  EXPECT_EQ(Disc(16, 16), (std::vector<std::string>{
                              "......####......",
                              "....########....",
                              "...##########...",
                              "..############..",
                              ".##############.",
                              ".##############.",
                              "################",
                              "################",
                              "################",
                              "################",
                              ".##############.",
                              ".##############.",
                              "..############..",
                              "...##########...",
                              "....########....",
                              "......####......",
                          }));
  // Taller than wide: half-discs at top and bottom with straight sides between.
  EXPECT_EQ(Disc(6, 10), (std::vector<std::string>{
                             "..##..",
                             ".####.",
                             "######",
                             "######",
                             "######",
                             "######",
                             "######",
                             "######",
                             ".####.",
                             "..##..",
                         }));
  // Wider than tall: the same turned a quarter.
  EXPECT_EQ(Disc(10, 6), (std::vector<std::string>{
                             "..######..",
                             ".########.",
                             "##########",
                             "##########",
                             ".########.",
                             "..######..",
                         }));
}

}  // namespace
