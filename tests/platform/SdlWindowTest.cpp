// The SDL window under SDL's dummy video driver: how the picture is shown at
// the window's size while the engine keeps drawing at its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "SdlDummyWindow.h"
#include "platform/AreaShrink.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;

// Never black, every pixel different.
uint32_t Pattern(int x, int y) { return 0x400000u | uint32_t(y << 8) | uint32_t(x); }

// What the window shows, top row first, 0x00RRGGBB.
plat::headless::Frame Shown(SDL_Window* window) {
  plat::headless::Frame f;
  SDL_Surface* s =
      SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGB888, 0);
  if (!s) return f;
  f.width = s->w;
  f.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        size_t(y) * size_t(s->pitch));
    for (int x = 0; x < s->w; ++x) f.pixels.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(s);
  return f;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sdltest::OpenDummyWindow(kWidth, kHeight);
    ASSERT_NE(window, 0u);
    plat::ValidateWindow(window);  // its first paint clears it
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) plat::FillRect(window, x, y, 1, 1, Pattern(x, y));
    sdl = sdltest::OnlySdlWindow();
    ASSERT_NE(sdl, nullptr);
  }
  void TearDown() override { plat::Shutdown(); }

  // Lets the backend take the window's events.
  void Pump() {
    plat::SetTimer(window, 99, 30);
    plat::Message m;
    while (plat::GetMessage(&m) && m.id != plat::kMsgTimer) {
    }
    plat::KillTimer(window, 99);
  }

  plat::WindowId window = 0;
  SDL_Window* sdl = nullptr;
};

TEST_F(SdlWindowTest, OpensAtTheLargestWholeMultipleTheScreenHolds) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const int factor = std::min(usable.w / kWidth, usable.h / kHeight);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, kWidth * factor);
  EXPECT_EQ(h, kHeight * factor);
}

TEST_F(SdlWindowTest, AResizedWindowShowsThePictureScaledToFitBetweenBlackBars) {
  struct Case {
    int windowWidth, windowHeight;
    SDL_Rect picture;  // where the picture shows
  } cases[] = {
      {kWidth * 2 + 20, kHeight * 2, {10, 0, kWidth * 2, kHeight * 2}},  // twice, bars aside
      {kWidth, kHeight * 2, {0, kHeight / 2, kWidth, kHeight}},          // once, bars above
      {130, 90, {5, 0, 120, 90}},                                        // thrice
      {90, 65, {5, 2, 80, 60}},                                          // twice, wasting little
      {55, 40, {1, 0, 53, 40}},  // once would waste a quarter
      {kWidth, kHeight, {0, 0, kWidth, kHeight}},
  };
  const plat::headless::Frame drawn = plat::headless::ReadFrame(window);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
    SDL_SetWindowSize(sdl, c.windowWidth, c.windowHeight);
    Pump();
    const plat::headless::Frame shown = Shown(sdl);
    ASSERT_EQ(shown.width, c.windowWidth);
    ASSERT_EQ(shown.height, c.windowHeight);
    const SDL_Rect& r = c.picture;
    const bool whole = r.w % kWidth == 0;  // enlarged by a whole factor
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        const uint32_t got = shown.At(x, y);
        if (!inside) {
          wrong += got != 0;
        } else if (whole) {  // every pixel of the picture is a block of the same size
          wrong += got != Pattern((x - r.x) * kWidth / r.w, (y - r.y) * kHeight / r.h);
        } else {  // some pixel of the picture
          wrong += got == 0;
        }
      }
    EXPECT_EQ(wrong, 0);

    // The engine draws at its own size as before.
    int w = 0, h = 0;
    ASSERT_TRUE(plat::GetClientSize(window, &w, &h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(plat::headless::ReadFrame(window).pixels, drawn.pixels);
  }
}

// A smaller window would drop rows and columns of every glyph.
TEST_F(SdlWindowTest, AWindowAskedBelowThePicturesSizeKeepsIt) {
  for (const auto& [askedWidth, askedHeight] :
       {std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth - 1, kHeight * 3}, std::pair{1, 1}}) {
    SCOPED_TRACE(testing::Message() << askedWidth << "x" << askedHeight);
    SDL_SetWindowSize(sdl, askedWidth, askedHeight);
    Pump();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, std::max(askedWidth, kWidth));
    EXPECT_EQ(h, std::max(askedHeight, kHeight));
  }
}

// A picture larger than the screen's usable area: the window opens as large as that area and may
// be no smaller, and the picture is shown shrunk by averaging.
TEST(SdlLargeWindowTest, APictureBeyondTheScreenIsShownAveraged) {
  SDL_Rect usable{0, 0, 0, 0};
  {
    const plat::WindowId probe = sdltest::OpenDummyWindow(kWidth, kHeight);
    ASSERT_NE(probe, 0u);
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    plat::Shutdown();
  }
  const int width = usable.w + usable.w / 4, height = usable.h + usable.h / 4;
  const plat::WindowId window = sdltest::OpenDummyWindow(width, height);
  ASSERT_NE(window, 0u);
  plat::ValidateWindow(window);
  for (int y = 0; y < height; y += 3) plat::FillRect(window, 0, y, width, 1, 0xFFFFFF);
  SDL_Window* sdl = sdltest::OnlySdlWindow();
  ASSERT_NE(sdl, nullptr);
  int least = 0, leastHeight = 0;
  SDL_GetWindowMinimumSize(sdl, &least, &leastHeight);
  EXPECT_EQ(least, usable.w);
  EXPECT_EQ(leastHeight, usable.h);

  int openedWidth = 0, openedHeight = 0;
  SDL_GetWindowSize(sdl, &openedWidth, &openedHeight);
  EXPECT_EQ(openedWidth, usable.w);
  EXPECT_EQ(openedHeight, usable.h);

  plat::Present(window);
  const plat::headless::Frame shown = Shown(sdl);
  ASSERT_EQ(shown.width, usable.w);
  ASSERT_EQ(shown.height, usable.h);
  // Four fifths of the size each way: the whole window is the picture.
  const plat::headless::Frame drawn = plat::headless::ReadFrame(window);
  std::vector<uint32_t> shrunk;
  plat::AreaShrink().Shrink(drawn.pixels, width, height, usable.w, usable.h, &shrunk);
  EXPECT_TRUE(shown.pixels == shrunk);
  plat::Shutdown();
}

}  // namespace
