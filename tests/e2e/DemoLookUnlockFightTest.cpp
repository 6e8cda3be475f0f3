// Looking, unlocking and fighting on the demo end to end, headless, as ExeMain runs at a fixed
// local time on the key script tests/e2e/keys/look-unlock-fight.txt: the signpost looked at,
// the locked house door tried without its key, a marsh rat that comes at the party attacked and
// fought with its pack on a zoom map until they fall and drop their purses, the experience and
// gold on the status panel, and the quit with the save, whose marsh no longer holds the rat and
// whose character holds the coins. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/Entry.h"
#include "world/Game.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;
using plat::headless::Frame;

// The local time the run starts at, which seeds the dice.
const plat::LocalTime kStartTime{2026, 1, 1, 12, 0, 0, 0};

class DemoLookUnlockFightTest : public e2e::DemoPlayFixture {
 protected:
  DemoLookUnlockFightTest() : DemoPlayFixture(kStartTime) {}
};

TEST_F(DemoLookUnlockFightTest, TheSignpostTheLockedDoorAndAMarshRatFought) {
  std::vector<Shot> shots;
  ASSERT_EQ(Run("look-unlock-fight.txt", &shots), 1);
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].step);
    // The quit's last answer ends the run before its shot.
    EXPECT_EQ(shots[i].taken, i + 2 < shots.size());
    for (const std::string& row : shots[i].main) {
      EXPECT_NE(row.rfind("ERROR", 0), 0u) << row;
      EXPECT_NE(row.rfind("WARNING", 0), 0u) << row;
    }
  }
  EXPECT_EQ(
      Tail(e2e::After(shots, "key DOWN", 0).main, 3),
      (Lines{"CMD: LOOK -- SOUTH -- Signpost", "A weathered signpost at the crossroads.", "CMD:"}));
  EXPECT_EQ(Tail(e2e::After(shots, "key DOWN", 2).main, 3),
            (Lines{"CMD: UNLOCK DIRECTION-SOUTH", "NO KEY WILL FIT!", "CMD:"}));

  // The rat that came along the causeway waits beside the party; attacked, it takes the party
  // onto the marsh patch, where its pack comes at it. The first blow kills the first rat, which
  // drops its purse. (The first "key RIGHT" is the step into the marsh, the first "key UP" the step
  // back onto the village path.)
  const Shot& before = e2e::After(shots, "key A");
  ASSERT_GE(before.side.size(), 4u);
  EXPECT_EQ(before.side[2], "EXP.=0000");
  EXPECT_EQ(before.side[3], "GOLD=0012");
  const std::string gain = "You gain: Gold coin: ";
  const Shot& fought = e2e::After(shots, "key UP", 1);
  const Lines killed = Tail(fought.main, 4);
  ASSERT_EQ(killed.size(), 4u);
  EXPECT_EQ(killed[0].rfind("CMD: ATTACK--NORTH--HIT!!! (", 0), 0u) << killed[0];
  EXPECT_EQ(killed[1], "Marsh rat KILLED!");
  ASSERT_EQ(killed[2].rfind(gain, 0), 0u) << killed[2];
  int coins = std::stoi(killed[2].substr(gain.size()));
  EXPECT_GT(coins, 1);
  EXPECT_EQ(killed[3], "CMD:");
  char gold[24];
  std::snprintf(gold, sizeof gold, "GOLD=%.4d", 12 + coins);
  ASSERT_GE(fought.side.size(), 4u);
  EXPECT_EQ(fought.side[2], "EXP.=0015");
  EXPECT_EQ(fought.side[3], gold);
  // The second falls with its purse too, which wins the fight: the leader's coins come with the
  // victory.
  const Shot& won = e2e::After(shots, "key UP", 2);
  const Lines victory = Tail(won.main, 6);
  ASSERT_EQ(victory.size(), 6u);
  EXPECT_EQ(victory[0], "Marsh rat KILLED!");
  ASSERT_EQ(victory[1].rfind(gain, 0), 0u) << victory[1];
  coins += std::stoi(victory[1].substr(gain.size()));
  EXPECT_EQ(victory[2], "Victory!");
  EXPECT_EQ(victory[3], gain + "3");
  coins += 3;
  std::snprintf(gold, sizeof gold, "GOLD=%.4d", 12 + coins);
  ASSERT_GE(won.side.size(), 4u);
  EXPECT_EQ(won.side[2], "EXP.=0030");
  EXPECT_EQ(won.side[3], gold);
  // The last attack strikes the empty causeway.
  EXPECT_EQ(Tail(e2e::After(shots, "key RIGHT", 2).main, 2),
            (Lines{"CMD: ATTACK--EAST--MISS", "CMD:"}));

  // The save: the marsh's list keeps the other rat, which never noticed the party, where it
  // waited (and what the encounters brought) but not the pack's leader, which the start script
  // moved to the bog lurker's place in the list; the character holds the coins.
  const Lines creatures = LinesOf(play_.File("save/Default1/map2.dat"), "C: ");
  EXPECT_TRUE(LinesOf(play_.File("save/Default1/map2.dat"), "C: 5 ").empty())
      << testing::PrintToString(creatures);
  EXPECT_EQ(LinesOf(play_.File("save/Default1/map2.dat"), "C: 2 1 8 8;").size(), 1u)
      << testing::PrintToString(creatures);
  const Lines inventory = LinesOf(play_.File("save/Default1/pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 2 2 " + std::to_string(12 + coins) + ";"), std::string::npos)
      << inventory[0];
}

}  // namespace
