// Zoom battles on the demo end to end, headless, as ExeMain runs at a fixed local time on key
// scripts: a marsh rat attacked takes the party onto zoom map 4, where its pack is beaten for the
// leader's coins and the party comes back to the cell where the fight began
// (tests/e2e/keys/zoom-victory.txt); fled from over the zoom map's edge, the pack chases the
// party, the save keeps it, and after the load the same rat brings the same pack
// (tests/e2e/keys/zoom-retreat.txt); the mine's warden fought on an arena built around the
// party, seen overhead, and fled from back into the first-person view
// (tests/e2e/keys/zoom-mine.txt). A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "framework/CombinedFile.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
constexpr uint16_t kMarsh = 2, kRat = 1, kRatTile = 7, kWardenTile = 36;
// Where the party meets the rat on the marsh, and the rat's cell east of it.
constexpr int kMeetX = 1, kMeetY = 7;

// The view's rows above the party, where the zoom map and its pack show as the fight opens.
uint64_t AboveParty(const plat::headless::Frame& picture) {
  return testsupport::RegionChecksum(picture, 0, 0, kColumns * kCell, (kRows / 2) * kCell);
}

// The zoom map a fight with a marsh rat on the marsh opens, as a game of its own draws it at
// each step of the tiles' animation: the step a run shows follows how long its waits took.
std::set<uint64_t> MarshPatch(CGameUI& ui) {
  CGame& game = *ui.game;
  EXPECT_EQ(game.ChangeMap(kMarsh, kMeetX, kMeetY, 1), 1);
  CCreatureObj* rat = game.CreateApplyCreature(kRat, kMeetX + 1, kMeetY, 0);
  EXPECT_NE(rat, nullptr);
  EXPECT_EQ(game.StartZoomBattle(kMeetX + 1, kMeetY, rat, 1), 1);
  EXPECT_EQ(game.RedrawAll(), 1);
  std::set<uint64_t> pictures;
  for (int step = 0; step < kAnimSteps; ++step) {
    pictures.insert(AboveParty(plat::headless::ReadFrame(GetMainWindow())));
    EXPECT_EQ(ui.ohDisplay->Animate(0), 1);
  }
  return pictures;
}

// The definition of a creature row of a saved map, "C: id definition x y; ...".
int Definition(const std::string& row) {
  std::istringstream fields(row.substr(3));
  int id = 0, definition = 0;
  fields >> id >> definition;
  return definition;
}

class DemoZoomPlayTest : public e2e::DemoPlayFixture {
 protected:
  DemoZoomPlayTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      ratCell_ = e2e::TileCell(ui, kRatTile);
      wardenCell_ = e2e::TileCell(ui, kWardenTile);
      patch_ = MarshPatch(ui);
    });
  }

  // The marsh rats the view shows.
  int RatsInView(const Shot& shot) const { return e2e::InView(shot, ratCell_); }

  // The run of the key script, no row of any shot an error or a warning.
  void Play(const std::string& script) {
    ASSERT_EQ(Run(script), 1);
    e2e::ExpectNoErrorRows(shots_);
  }

  std::set<uint64_t> patch_;
  uint64_t ratCell_ = 0, wardenCell_ = 0;
};

TEST_F(DemoZoomPlayTest, ARatPackIsBeatenOnTheMarshPatchForTheLeadersCoins) {
  Play("zoom-victory.txt");
  // The attack opens zoom map 4 and its start script speaks.
  const Shot& opened = After("key RIGHT", 1);
  EXPECT_EQ(patch_.count(AboveParty(opened.picture)), 1u);
  EXPECT_EQ(Tail(opened.main, 3),
            (Lines{"CMD: ATTACK--EAST--Marsh rat", "The reeds close in around you.", "CMD:"}));
  // The pack lines up within the view: its rats are in sight before they take a step.
  EXPECT_GE(RatsInView(opened), 1);

  // The third blow north fells the last of the pack: the victory brings the leader's coins and
  // the party back onto the marsh.
  const Shot& won = After("key UP", 2);
  EXPECT_EQ(Tail(won.main, 5), (Lines{"Marsh wisp KILLED!", "Victory!", "You gain: Gold coin: 3",
                                      "Mist hangs over the reeds.", "CMD:"}));
  EXPECT_EQ(patch_.count(AboveParty(won.picture)), 0u);

  // The save: the party on the marsh where the fight began, the leader gone from the marsh's
  // list, the coins on the panel in the character's inventory.
  const Lines position = LinesOf(Saved("pc.dat"), "POS: ");
  ASSERT_EQ(position.size(), 1u);
  EXPECT_EQ(position[0].rfind("POS: 2 1 7 ", 0), 0u) << position[0];
  // C: id definition x y: of the marsh rats only the one on the southern branch is left.
  const Lines rats = LinesOf(Saved("map2.dat"), "C: ");
  EXPECT_EQ(std::count_if(rats.begin(), rats.end(),
                          [](const std::string& row) { return Definition(row) == kRat; }),
            1)
      << testing::PrintToString(rats);
  EXPECT_EQ(LinesOf(Saved("map2.dat"), "C: 2 1 8 8;").size(), 1u);
  ASSERT_GE(won.side.size(), 4u);
  const std::string gold = won.side[3];
  ASSERT_EQ(gold.rfind("GOLD=", 0), 0u) << gold;
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 2 2 " + std::to_string(std::stoi(gold.substr(5))) + ";"),
            std::string::npos)
      << inventory[0];
}

TEST_F(DemoZoomPlayTest, APackFledFromChasesThePartyAndComesBackAsItWasLeft) {
  Play("zoom-retreat.txt");
  // Over the zoom map's south edge, the retreat asked for and the escape found; the pack
  // chases the party, back on the marsh.
  EXPECT_EQ(Tail(After("key DOWN", 1).main, 1), Lines{"Are you sure you wish to retreat?"});
  const Lines fled = Tail(After("key Y", 1).main, 5);
  EXPECT_EQ(fled, (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                         "The marsh rat group chases you!", "Mist hangs over the reeds.", "CMD:"}));

  // The save after the retreat holds the pack under its leader's id (5: the marsh's start script
  // puts the bog lurker first); met again after the load, the leader brings the same pack,
  // which the second retreat leaves as it was.
  testsupport::TempDir first;
  ASSERT_EQ(CFUncombineDirFiles(play_.File("save/fled.cf").c_str(), first.path().c_str()), 1);
  const Lines kept = LinesOf(first.File("egsave2.dat"), "EI: ");
  ASSERT_EQ(kept.size(), 1u) << testsupport::ReadFile(first.File("egsave2.dat"));
  EXPECT_EQ(kept[0].rfind("EI: 5 ", 0), 0u) << kept[0];
  EXPECT_EQ(Tail(After("key RIGHT", 2).main, 3),
            (Lines{"CMD: ATTACK--EAST--Marsh rat", "The reeds close in around you.", "CMD:"}));
  EXPECT_EQ(Tail(After("key Y", 2).main, 4)[1], "The marsh rat group chases you!");
  EXPECT_EQ(testsupport::ReadFile(Saved("egsave2.dat")),
            testsupport::ReadFile(first.File("egsave2.dat")));
}

TEST_F(DemoZoomPlayTest, TheMineWardenIsFoughtOnAnArenaSeenOverheadAndFledFromInFirstPerson) {
  Play("zoom-mine.txt");
  // Above the first-person view the window is black; the arena, seen overhead, fills it.
  const auto aboveView = [](const Shot& shot) {
    int lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < kColumns * kCell; ++x) lit += (shot.picture.At(x, y) & 0xFFFFFF) != 0;
    return lit;
  };
  const Shot& before = After("key UP 6", 1);
  EXPECT_EQ(Tail(before.main, 2),
            (Lines{"You find a miner's lantern, still half full of oil.", "CMD:"}));
  EXPECT_EQ(aboveView(before), 0);
  const Shot& arena = After("key SPACE 3");
  EXPECT_EQ(Tail(arena.main, 3), (Lines{"Mine warden ATTACKS", "CMD: PASS", "CMD:"}));
  EXPECT_GT(aboveView(arena), 0);
  // The warden in its own figure, not a rat's.
  EXPECT_NE(wardenCell_, ratCell_);
  EXPECT_EQ(e2e::InView(arena, wardenCell_), 1);
  EXPECT_EQ(RatsInView(arena), 0);
  // Over the arena's edge and away: back in the mine, in first person.
  const Shot& fled = After("key Y");
  EXPECT_EQ(Tail(fled.main, 4),
            (Lines{"Are you sure you wish to retreat? YES", "You find an escape route",
                   "The mine warden group chases you!", "CMD:"}));
  EXPECT_EQ(aboveView(fled), 0);
}

}  // namespace
