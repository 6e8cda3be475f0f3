// Temporary changes across a zoom battle: entering the zoom map keeps them, and its end undoes
// those made before the battle and during it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZoomGame.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"
#include "world/zoom/ZoomMaps.h"

namespace worldtest {
namespace {

class ZoomTempChangesTest : public ::testing::Test, public ZoomGame {
 protected:
  ZoomTempChangesTest() { WriteZoomDefs({"MAP: 7\n"}); }

  // A frame added under the ID, recorded as a script's Create would record it.
  void AddRecordedFrame(uint16_t id) {
    const size_t bytes = size_t(kFrameSize) * kFrameSize * 4;
    uint8_t* buffer = AllocGridBuffer(bytes, true);
    ASSERT_EQ(frames.AppendIDSlot(id, buffer), 1);
    ASSERT_EQ(game.RecordTempChange(tcrev::FRAME, id, nullptr), nullptr);
  }
  bool HasFrame(uint16_t id) const {
    int slot = 0;
    return frames.FindIDSlot(id, &slot);
  }
};

TEST_F(ZoomTempChangesTest, AWonBattleUndoesWhatWasChangedBeforeAndDuringIt) {
  StartOnParent();
  AddRecordedFrame(500);
  ASSERT_EQ(game.StartZoomBattle(kLeaderX, kLeaderY, Leader(), 1), 1);
  ASSERT_EQ(game.curMap->mapID, kZoomMap) << cap.Text();
  EXPECT_TRUE(HasFrame(500));
  EXPECT_EQ(game.mapFlags & kMapFlagKeepTempChanges, 0);
  AddRecordedFrame(501);
  game.killCount = game.zoomProvoked;
  EXPECT_EQ(ZoomAttackResult(game, 0), 1);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_FALSE(HasFrame(500));
  EXPECT_FALSE(HasFrame(501));
  EXPECT_EQ(game.tcRevList, nullptr);
  EXPECT_EQ(game.mapFlags & kMapFlagKeepTempChanges, 0);
}

}  // namespace
}  // namespace worldtest
