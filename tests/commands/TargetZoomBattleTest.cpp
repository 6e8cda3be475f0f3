// The target commands in a zoom battle: a kill by an effect that wins the battle concludes the
// player's command and takes DoEffectSelectedTarget's -DTAG jump.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZoomGame.h"
#include "commands/CommandFamilies.h"
#include "data/maps/MapObjects.h"
#include "data/rules/Effects.h"
#include "script/RunScript.h"
#include "world/PlacedObjects.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// Effect 1: a blow of 50 points, more than any of the pack has.
constexpr uint16_t kBlow = 1;

class TargetZoomBattleTest : public ::testing::Test, public ZoomGame {
 protected:
  TargetZoomBattleTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    WriteZoomDefs({"MAP: 7\n"});
    game.effects = std::make_unique<CEffectList>();
    EXPECT_EQ(game.effects->Init(1), 1);
    auto* blow = new CGEffect;
    blow->type = kEffectPOWER;
    blow->power = std::make_unique<CPowerDef>();
    blow->power->effectId = kBlow;
    blow->power->powerType = powerkind::DAMAGE;
    blow->power->diceBonus = 50;
    game.effects->Set(kBlow, blow);
  }

  // The line run as script 60; whether it jumped to tag 9.
  bool Jumps(const std::string& command) {
    Write("script60.dat", "SCRIPT: 10\n1 " + command + "\n2 BREAK\n9 Message \"won\"\nEND\n");
    const size_t before = cap.Lines().size();
    EXPECT_EQ(RunScriptByID(game, 60, stype::TRIGGER), 1) << command << cap.Text();
    const Lines all = cap.Lines();
    const Lines lines(all.begin() + long(before), all.end());
    return !lines.empty() && lines.back().ends_with("won");  // after the victory's prompt
  }

  // The battle begun with one kill still to make; a creature of the pack as the target.
  void OneKillLeft() {
    StartOnParent();
    ASSERT_EQ(game.StartZoomBattle(kLeaderX, kLeaderY, Leader(), 1), 1);
    game.killCount = int16_t(game.zoomProvoked - 1);
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      if (const CCreatureObj* creature = AtPosition(game.creatures.get(), slot)) {
        game.scriptX = creature->x;
        game.scriptY = creature->y;
        return;
      }
    }
    FAIL() << "no creature on the zoom map";
  }
};

TEST_F(TargetZoomBattleTest, AKillThatWinsTheBattleTakesTheDTagJump) {
  OneKillLeft();
  game.scriptConcluded = 0;
  EXPECT_TRUE(Jumps("DoEffectSelectedTarget 1 -QUIET -DTAG N9"));
  EXPECT_EQ(game.scriptConcluded, 1);
  EXPECT_TRUE(cap.HasLine("Victory!")) << cap.Text();
  EXPECT_NE(game.curMap->mapID, kZoomMap);
}

TEST_F(TargetZoomBattleTest, AKillThatLeavesTheBattleGoingOnGoesOn) {
  OneKillLeft();
  --game.killCount;
  game.scriptConcluded = 0;
  EXPECT_FALSE(Jumps("DoEffectSelectedTarget 1 -QUIET -DTAG N9"));
  EXPECT_EQ(game.scriptConcluded, 0);
  EXPECT_EQ(game.curMap->mapID, kZoomMap);
}

}  // namespace
}  // namespace worldtest
