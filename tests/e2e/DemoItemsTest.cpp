// Items in hand on the demo end to end, headless, as ExeMain runs at a fixed local time on the
// key script tests/e2e/keys/play-items.txt: a created Warden picks up the coins on the path and
// the torch by the inn, lights the torch, picks up the smithy's dagger and leather jerkin from
// one cell, readies the one and wears the other, drops some coins, saves and quits. The main
// text display and the status panel are read from a shot after every step; the save holds the
// character's coins and equipment and the coins left on the map, flagged for its security.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/Entry.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

// The demo's dagger and leather jerkin, and the smithy's forge where they lie.
constexpr int kDagger = 8, kJerkin = 12;
constexpr int kForgeX = 19, kForgeY = 8;

class DemoItemsTest : public e2e::DemoPlayFixture {};

TEST_F(DemoItemsTest, PickedUpLitReadiedWornDroppedAndSaved) {
  ASSERT_EQ(Run("play-items.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    // The quit's last answer ends the run before its shot.
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shots_[i]);
  }
  // The hero starts with the template's twelve coins and its torch.
  const Shot& coins = After("key G", 0);
  EXPECT_EQ(Tail(coins.main, 2), (Lines{"CMD: GET 12 Gold coin", "CMD:"}));
  ASSERT_GE(coins.side.size(), 5u);
  EXPECT_EQ(coins.side[3], "GOLD=0024");
  EXPECT_EQ(Tail(After("key G", 1).main, 2), (Lines{"CMD: GET 1 Torch", "CMD:"}));
  const Shot& lit = After("key I");
  EXPECT_EQ(Tail(lit.main, 2), (Lines{"CMD: IGNITE A Torch", "CMD:"}));
  EXPECT_EQ(lit.side[4], "TRCH=0001");

  EXPECT_EQ(Tail(After("key G", 2).main, 4),
            (Lines{"CMD: GET", "1: Leather jerkin", "2: Dagger", "Which?"}));
  EXPECT_EQ(Tail(After("key ENTER", 10).main, 2), (Lines{"GET 1 Dagger", "CMD:"}));
  EXPECT_EQ(Tail(After("key G", 3).main, 2), (Lines{"CMD: GET 1 Leather jerkin", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 11).main, 6),
            (Lines{"CMD: READY WEAPON:", "0: Hands", "1: Dagger", "? 1", "Dagger ready.", "CMD:"}));
  EXPECT_EQ(Tail(After("key ENTER", 12).main, 6),
            (Lines{"CMD: WEAR ARMOR:", "0: Skin", "1: Leather jerkin", "? 1",
                   "Leather jerkin worn.", "CMD:"}));
  const Shot& dropped = After("key ENTER", 14);
  const Lines& asked = dropped.main;
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Area security: Unsafe"), asked.end());
  EXPECT_EQ(Tail(asked, 3), (Lines{"WHICH? 2", "You own 24; drop how many? 5", "CMD:"}));
  ASSERT_GE(dropped.side.size(), 4u);
  EXPECT_EQ(dropped.side[3], "GOLD=0019");
  EXPECT_EQ(Tail(After("key ENTER", 15).main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: arms", "CMD:"}));

  // The character: the coins it kept, the dagger as its weapon and the jerkin as its armour.
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 2 2 19;"), std::string::npos) << inventory[0];
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "EQUIPMENT: "),
            Lines{"EQUIPMENT: " + std::to_string(kDagger) + " " + std::to_string(kJerkin) + " 0"});
  EXPECT_EQ(LinesOf(Saved("pc.dat"), "POS: "),
            Lines{"POS: 1 " + std::to_string(kForgeX) + " " + std::to_string(kForgeY) + " 1"});
  // The village: five coins at the forge, flagged, and nothing left of the smithy's arms.
  const Lines map = LinesOf(Saved("map1.dat"), "");
  const std::string pile =
      " 2 " + std::to_string(kForgeX) + " " + std::to_string(kForgeY) + "; 5 0";
  const auto at = std::find_if(map.begin(), map.end(), [&](const std::string& line) {
    return line.rfind("I: ", 0) == 0 && line.find(pile) != std::string::npos;
  });
  ASSERT_NE(at, map.end()) << testing::PrintToString(map);
  ASSERT_NE(at + 1, map.end());
  EXPECT_EQ(at[1], "SECCHECK");
  for (const std::string& line : LinesOf(Saved("map1.dat"), "I: ")) {
    int slot = 0, def = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "I: %d %d", &slot, &def), 2) << line;
    EXPECT_NE(def, kDagger) << line;
    EXPECT_NE(def, kJerkin) << line;
  }
}

}  // namespace
