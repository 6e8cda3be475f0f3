// An animation step in full-screen-buffer mode draws only the cells whose
// pixels changed; the window must show what composing and drawing the whole
// buffer shows, whatever happened to the frames, the view or the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using namespace displaytest;

constexpr int kWindowWidth = 40, kWindowHeight = 30;

std::vector<uint32_t> Shown() { return plat::headless::ReadFrame(GetMainWindow()).pixels; }

struct Placement {
  const char* what;
  int x, y, columns, rows, scale;
};

struct Scene {
  explicit Scene(const Placement& at)
      : map(MakeMap({"..~..#.~", "~~.x..~.", "#..~~..#", ".~..#.~~", "..#~..x.", "~..~.#.."}, 4,
                    3)) {
    EXPECT_EQ(display.SetView(at.x, at.y, at.columns, at.rows, at.scale), 1);
    EXPECT_EQ(display.SetSets(&sets.tiles, &sets.frames), 1);
    EXPECT_EQ(display.SetMap(map.get()), 1);
    EXPECT_EQ(display.SetFSBMode(1), 1);
    // The && chain runs the steps in this order and stops at the first that returns 0: tiles, then
    // their frames, then the buffer, then the window.
    EXPECT_EQ(display.CreateSTMap() && display.CreateSFMap() && display.RenderFSBuffer() &&
                  display.Display(),
              1);
  }
  // The sets and the map are declared before the display, so they are destroyed after it; the
  // display was given pointers to them.
  Sets sets;
  std::unique_ptr<CTileMap> map;
  CMDisplay display;
};

TEST(MDisplayAnimateTest, AnimationShowsWhatDrawingTheWholeBufferShows) {
  // Frames are 2 pixels a side, so the third view measures 6 * 2 * 2 = 24 by 5 * 2 * 2 = 20 pixels
  // and crosses the edges of the 40 by 30 window.
  const Placement placements[] = {
      {"inside", 0, 0, 3, 3, 1},
      {"scaled up", 3, 2, 5, 4, 3},
      {"beyond the right and bottom edges", 30, 20, 6, 5, 2},
      {"outside the window", 50, 0, 4, 4, 1},
  };
  // What happens before each step, by the step's number.
  const std::function<void(Scene&, int)> disturbances[] = {
      [](Scene&, int) {},
      [](Scene&, int i) {
        // Paints straight onto the window, without going through the display, at a spot that moves
        // with the step.
        if (i % 3 == 1) plat::FillRect(GetMainWindow(), 2 + i, 1 + i, 9, 7, 0x00FF00);
      },
      [](Scene& s, int i) {
        // The tile ID serves as a frame ID here because the wall's only frame is also 2.
        if (i % 3 == 1) s.display.DisplayCellImage(s.sets.frames.GetByID(kWall), 1, 1);
      },
      [](Scene& s, int i) {
        // The water's first frame repainted in place: same frame, new pixels.
        if (i % 4 == 2) s.sets.frames.GetByID(3)[i % 16] ^= 0x5A;
      },
      [](Scene& s, int i) {
        // Only the tile map is rebuilt after the scroll; frames and buffer are left for the
        // animation step to bring up to date.
        if (i % 3 == 0) {
          s.display.Scroll(1, i % 2);
          s.display.CreateSTMap();
        }
      },
      [](Scene& s, int i) {
        if (i % 4 == 1) s.display.Clear();
        // Steps 3, 7 and 11 move the view to x = 3, 2 and 1.
        if (i % 4 == 3) s.display.SetView(i % 5, 1, -1, -1, -1);
      },
  };
  for (const Placement& at : placements)
    for (size_t d = 0; d < std::size(disturbances); ++d) {
      SCOPED_TRACE(std::string(at.what) + ", disturbance " + std::to_string(d));
      plat::headless::Reset();
      ASSERT_EQ(CreateMainWindow(0, 0, kWindowWidth, kWindowHeight), 1);
      ValidateMainWindow();
      // A new scene for each pair, because the disturbances change frames and view in place.
      Scene s(at);
      for (int i = 0; i < 12; ++i) {
        disturbances[d](s, i);
        ASSERT_EQ(s.display.Animate(0), 1);
        // The window is read before the whole buffer is drawn over it. In the other order, the
        // full drawing would hide any cell that the step had missed.
        const std::vector<uint32_t> stepped = Shown();
        ASSERT_EQ(s.display.RenderFSBuffer(), 1);
        ASSERT_EQ(s.display.DisplayFSB(), 1);
        ASSERT_EQ(Shown(), stepped) << "step " << i;
      }
    }
}

TEST(MDisplayAnimateTest, AStepDrawsOnlyTheCellsThatChanged) {
  plat::headless::Reset();
  ASSERT_EQ(CreateMainWindow(0, 0, kWindowWidth, kWindowHeight), 1);
  Scene s({"", 0, 0, 5, 5, 2});
  // Counts the cells whose tile has two frames. A cell without a tile gives null, which is tested
  // first.
  int water = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const CTile* tile = s.display.GetViewTile(c, r);
      water += tile && tile->GetFrameCount() == 2;
    }
  // Without water in view, a step that draws nothing would pass the comparison below.
  ASSERT_GT(water, 0);
  const uint64_t before = plat::LastChange();
  ASSERT_EQ(s.display.Animate(0), 1);
  EXPECT_EQ(plat::LastChange() - before, uint64_t(water));  // one draw for each water cell
}

}  // namespace
