#include "shell/TestPicture.h"

#include <vector>

#include "framework/Window.h"

uint32_t TestPictureColor(int x, int y) {
  // Four bands, red, green, blue and white, with a dark frame.
  if (x == 0 || y == 0 || x == kTestPictureWidth - 1 || y == kTestPictureHeight - 1)
    return 0x202020;
  static const uint32_t bands[] = {0xC03030, 0x30C030, 0x3030C0, 0xF0F0F0};
  return bands[(y - 1) * 4 / (kTestPictureHeight - 2)];
}

void ShowTestPicture() {
  std::vector<uint8_t> pixels(size_t(kTestPictureWidth) * kTestPictureHeight * 4);
  for (int y = 0; y < kTestPictureHeight; ++y)
    for (int x = 0; x < kTestPictureWidth; ++x) {
      uint32_t c = TestPictureColor(x, y);
      // Rows are stored bottom-up, each pixel blue, green, red, 0.
      uint8_t* p = &pixels[(size_t(kTestPictureHeight - 1 - y) * kTestPictureWidth + x) * 4];
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
      p[3] = 0;
    }
  DisplayScaledBitmap(pixels.data(), kTestPictureWidth, kTestPictureHeight, 0, 0,
                      kTestPictureScale, kTestPictureScale);
}
