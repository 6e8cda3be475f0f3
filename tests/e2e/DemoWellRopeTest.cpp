// The tile and travel commands of the demo's scripts end to end, headless, as ExeMain runs at a
// fixed local time on the key script tests/e2e/keys/well-rope.txt: the torch lit, the planks
// laid across the village lake and walked over, the rope of the well climbed down into the old
// mine and seen in first person (a turn passed at its foot staying there), the rockfall that
// closes the mine's side passage and throws the party back onto the rope's foot, where no climb
// follows, and the rope climbed back up to the well with no way back left to remember. A shot after
// every step shows what the window showed then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using e2e::TileCell;
using plat::headless::Frame;

constexpr uint16_t kMine = 3, kRock = 2, kFloor = 5, kPlanks = 45, kWell = 30;
constexpr int kPassageY = 6;

uint64_t MapPicture(const Frame& picture) {
  return testsupport::RegionChecksum(picture, 0, 0, kColumns * kCell, kRows * kCell);
}

// The mine in first person from x y facing north, the side passage open or fallen in, as a
// game of its own draws it by the light of a torch.
uint64_t MineView(CGameUI& ui, int x, int y, bool fallen) {
  CGame& game = *ui.game;
  game.facing = 0;
  game.lightPoints = 1;
  EXPECT_EQ(game.ChangeMap(kMine, x, y, 0), 1);
  for (int cell : {5, 6}) game.curTiles[kPassageY * game.mapWidth + cell] = fallen ? kRock : kFloor;
  EXPECT_EQ(game.RedrawAll(), 1);
  return MapPicture(plat::headless::ReadFrame(GetMainWindow()));
}

class DemoWellRopeTest : public e2e::DemoPlayFixture {
 protected:
  DemoWellRopeTest() {
    const e2e::DemoScreen views([this](CGameUI& ui) {
      planks_ = TileCell(ui, kPlanks);
      well_ = TileCell(ui, kWell);
      ropeFoot_ = MineView(ui, 4, 7, false);
      thrownBack_ = MineView(ui, 4, 7, true);
      open_ = MineView(ui, 4, 6, false);
      fallen_ = MineView(ui, 4, 6, true);
    });
  }

  uint64_t planks_ = 0, well_ = 0, ropeFoot_ = 0, thrownBack_ = 0, open_ = 0, fallen_ = 0;
};

TEST_F(DemoWellRopeTest, OverThePlanksDownTheRopeAndBackUp) {
  ASSERT_EQ(Run("well-rope.txt"), 1);
  for (size_t i = 0; i + 2 < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    ASSERT_TRUE(shots_[i].taken);
    e2e::ExpectNoErrorRows(shots_[i]);
  }

  // On the north shore the planks go down across the three cells of water south of it.
  const Shot& shore = After("key LEFT 4");
  EXPECT_EQ(Tail(shore.main, 3),
            (Lines{"CMD: WEST", "You lay the planks across the water.", "CMD:"}));
  for (int dy : {1, 2, 3}) EXPECT_EQ(CellAt(shore, 0, dy), planks_) << dy;
  EXPECT_EQ(Tail(After("key DOWN 4").main, 6),
            (Lines{"CMD: SOUTH", "CMD: SOUTH", "CMD: SOUTH", "CMD: SOUTH",
                   "The water is cold and still.", "CMD:"}));

  // Coming beside the well from the north does nothing; stepping up to it climbs down the rope,
  // and a turn passed at the rope's foot stays there.
  EXPECT_EQ(Tail(After("key DOWN").main, 2), (Lines{"CMD: SOUTH", "CMD:"}));
  // The south shore, now a step north of the hero, has no planks: they end after three cells.
  EXPECT_NE(CellAt(After("key DOWN"), 0, -1), planks_);
  const Shot& down = After("key RIGHT");
  EXPECT_EQ(Tail(down.main, 4),
            (Lines{"CMD: EAST", "A knotted rope hangs from the well's winch into the dark.",
                   "You climb down the rope into the dark.", "CMD:"}));
  EXPECT_EQ(MapPicture(down.picture), ropeFoot_);
  EXPECT_EQ(Tail(After("key SPACE").main, 2), (Lines{"CMD: PASS", "CMD:"}));
  EXPECT_EQ(MapPicture(After("key SPACE").picture), ropeFoot_);

  // One step up the side corridor: the side passage beside it falls in, the hero's quick feet
  // dodge the rocks, and the fall throws him back onto the rope's foot without climbing it.
  EXPECT_NE(open_, fallen_);
  EXPECT_NE(ropeFoot_, thrownBack_);
  const Shot& rockfall = After("key UP");
  EXPECT_EQ(Tail(rockfall.main, 5),
            (Lines{"CMD: ADVANCE", "Rocks crash down from the ceiling!", "Evaded!",
                   "The side passage is buried under the fall.", "CMD:"}));
  EXPECT_EQ(MapPicture(rockfall.picture), thrownBack_);
  // The rock has fallen once: stepping up again finds the passage buried.
  const Shot& again = After("key UP", 1);
  EXPECT_EQ(Tail(again.main, 2), (Lines{"CMD: ADVANCE", "CMD:"}));
  EXPECT_EQ(MapPicture(again.picture), fallen_);

  // Back onto the rope's foot and up beside the well.
  const Shot& up = After("key DOWN", 1);
  EXPECT_EQ(Tail(up.main, 3),
            (Lines{"CMD: RETREAT", "You climb back up into the daylight.", "CMD:"}));
  EXPECT_EQ(CellAt(up, 1, 0), well_);

  // Saved at the well, with no way back to remember.
  EXPECT_EQ(Tail(After("key ENTER").main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: well", "CMD:"}));
  EXPECT_NE(testsupport::ReadFile(Saved("pc.dat")).find("\nPOS: 1 8 6 "), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(Saved("save.dat")).find("EXITMAP"), std::string::npos);
}

}  // namespace
