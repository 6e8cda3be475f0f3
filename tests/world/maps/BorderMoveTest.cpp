// Crossing a map edge: the border record of the side decides whether the party is refused,
// taken round to the opposite edge or taken to another map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MovementGame.h"
#include "framework/Print.h"
#include "platform/Platform.h"
#include "world/maps/BorderMove.h"

namespace {

using namespace worldtest;

constexpr int kLast = kMapSize - 1;

CMapBorder* Border(uint8_t linkType, const char* message = "") {
  auto* border = new CMapBorder;
  border->linkType = linkType;
  border->message = message;
  return border;
}

class BorderMoveTest : public ::testing::Test, public MovementGame {
 protected:
  BorderMoveTest() { UseSound(3); }
};

TEST_F(BorderMoveTest, AClosedEdgeRefusesWithItsMessageOrTheModesLine) {
  map->SetBorder(kSideN, Border(kBorderBlocked, "The cliffs rise sheer."));
  map->SetBorder(kSideE, Border(kBorderBlocked));
  const struct {
    const char* what;
    int x, y, dx, dy;
    uint8_t mode;
    const char* line;
  } cases[] = {
      {"its message", 4, 0, 0, -1, 1, "The cliffs rise sheer."},
      {"overhead", kLast, 4, 1, 0, 1, "--INVALID MOVE!"},
      {"in first person", kLast, 4, 1, 0, 2, "--BLOCKED!"},
      {"no record at all", 4, kLast, 0, 1, 1, "--INVALID MOVE!"},
  };
  int sounds = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.displayMode = c.mode;
    game.pcX = c.x;
    game.pcY = c.y;
    PrintNoNewLine("Move");
    EXPECT_EQ(game.MovePC(c.dx, c.dy), 1);
    EXPECT_EQ(game.pcX, c.x);
    EXPECT_EQ(game.pcY, c.y);
    const std::vector<std::string> lines = cap.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Move", c.line, "CMD:"}));
    EXPECT_EQ(PlayedSounds(), ++sounds);
    PrintNewLine();
  }
}

TEST_F(BorderMoveTest, ABorderMessageIsPrintedAsWritten) {
  map->SetBorder(kSideW, Border(kBorderBlocked, "100% sure: %s %n %d"));
  game.pcX = 0;
  EXPECT_EQ(game.MovePC(-1, 0), 1);
  EXPECT_TRUE(cap.HasLine("100% sure: %s %n %d"));
}

TEST_F(BorderMoveTest, ADiagonalStepOffACornerLeavesByTheWestOrEastBorder) {
  map->SetBorder(kSideN, Border(kBorderBlocked, "North"));
  map->SetBorder(kSideW, Border(kBorderBlocked, "West"));
  map->SetBorder(kSideE, Border(kBorderBlocked, "East"));
  map->SetBorder(kSideNW, Border(kBorderBlocked, "Corner"));
  game.pcX = game.pcY = 0;
  EXPECT_EQ(game.MovePC(-1, -1), 1);
  EXPECT_TRUE(cap.HasLine("West"));
  game.pcX = kLast;
  EXPECT_EQ(game.MovePC(1, -1), 1);
  EXPECT_TRUE(cap.HasLine("East"));
  EXPECT_FALSE(cap.HasLine("North"));
  EXPECT_FALSE(cap.HasLine("Corner"));
  EXPECT_EQ(game.borderDir, 0);  // the step's direction
}

TEST_F(BorderMoveTest, AWrapBorderKeepsTheMapAndTheStepGoesOn) {
  map->SetBorder(kSideE, Border(kBorderWrap, "Round the world."));
  map->SetBorder(kSideN, Border(kBorderWrap));
  game.pcX = kLast;
  game.pcY = 4;
  EXPECT_EQ(game.MovePC(1, 0), 2);
  EXPECT_EQ(game.pcX, 0);
  EXPECT_EQ(game.pcY, 4);
  // On a row of its own, not run on after the command's word.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"", "Round the world."}));
  // The wrapped cell is checked as any other: water there blocks.
  SetTile(4, kLast, kWater);
  game.pcX = 4;
  game.pcY = 0;
  EXPECT_EQ(game.MovePC(0, -1), 3);
  EXPECT_EQ(game.pcY, 0);
  SetTile(4, kLast, kFloor);
  EXPECT_EQ(game.MovePC(0, -1), 2);
  EXPECT_EQ(game.pcY, kLast);
  EXPECT_EQ(game.lastMoveKind, 1);  // no turn has passed: the caller ends it
}

TEST_F(BorderMoveTest, BadRecordsFail) {
  CMapBorder* fifth = Border(5);
  map->SetBorder(kSideW, fifth);
  map->SetBorder(kSideE, Border(kBorderLink));  // no target map
  game.pcX = 0;
  EXPECT_EQ(game.MovePC(-1, 0), 0);
  game.pcX = kLast;
  EXPECT_EQ(game.MovePC(1, 0), 0);
  EXPECT_EQ(game.pcX, kLast);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"", "ERROR (BorderMove): Invalid border type 5",
                                                   "", "ERROR (BorderMove): Link map undefined"}));
  EXPECT_EQ(PlayedSounds(), 0);
}

TEST_F(BorderMoveTest, NoAtTheQuestionChangesNothing) {
  CMapBorder* link = Border(kBorderLink, "East: the marsh.");
  link->targetMap = 2;
  map->SetBorder(kSideE, link);
  game.pcX = kLast;
  game.pcY = 4;
  Keys("key N");
  EXPECT_EQ(game.MovePC(1, 0), 1);
  EXPECT_EQ(game.pcX, kLast);
  EXPECT_EQ(game.curMap->mapID, 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"", "Are you sure you wish to exit? NO", "CMD:"}));
  EXPECT_EQ(game.arrivalCheck, 1);  // no turn has passed
}

TEST_F(BorderMoveTest, InAZoomBattleAnEdgeIsARetreat) {
  game.zoomProvoked = 1;
  game.pcX = 0;
  Keys("key N");
  EXPECT_EQ(game.MovePC(-1, 0), 1);
  EXPECT_EQ(game.pcX, 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"", "Are you sure you wish to retreat? NO", "CMD:"}));
}

TEST_F(BorderMoveTest, ASplitPartyLeavesOnlyWhereTheMapAllowsIt) {
  CMapBorder* link = Border(kBorderLink);
  link->targetMap = 2;
  map->SetBorder(kSideE, link);
  game.curMapData = std::make_unique<CMapGameData>();
  game.splitSlot = 1;
  game.pcX = kLast;
  EXPECT_EQ(game.MovePC(1, 0), 1);
  game.curMapData->PARTYSPLIT = 3;
  game.partyExit = 1;  // a member left by the north border
  EXPECT_EQ(game.MovePC(1, 0), 1);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "", "You may not exit here when the party is split", "CMD:",
                             "You must use the same exit as the rest of your party", "CMD:"}));
  EXPECT_EQ(PlayedSounds(), 2);
  EXPECT_EQ(game.pcX, kLast);
}

// Links between the maps of the map set: map 2 (8 x 8) links round by its west border, map 4
// (6 x 6) has no borders. The party sets out from map 1 (8 x 6) at its east edge.
class BorderLinkTest : public BorderMoveTest {
 protected:
  BorderLinkTest() {
    Write("MAPSET.dat",
          "M: 1 ; 2 3 1\nM: 2 ; 4 4\nB: W ; WRAP ; WRAP\nM: 3 ; 1 1\nFP\nM: 4 ; 5 5\nM: 9\n");
    UseSound(uint16_t(game.stepSound));
  }
  // Map 1 current, the party on its east edge, a link of its east border to the map at x, y.
  CMapBorder* SetOut(uint16_t target, int x, int y, uint8_t linkType = kBorderLink) {
    Start(kMapA);
    CMapBorder* link = Border(linkType, "East: the other map.");
    link->targetMap = target;
    link->x = int16_t(x);
    link->y = int16_t(y);
    game.curMap->SetBorder(kSideE, link);
    game.pcX = 7;
    game.pcY = 3;
    return link;
  }
  int Cross(const char* answer = "key Y") {
    Keys(answer);
    return game.MovePC(1, 0);
  }
  int16_t ViewX() const {
    int x = 0, y = 0;
    overhead.GetPosition(&x, &y);
    return int16_t(x * 100 + y);
  }
};

TEST_F(BorderLinkTest, ALinkTakesThePartyToTheOtherMap) {
  SetOut(kMapB, 1, 5);
  EXPECT_EQ(Cross(), 1);
  ASSERT_TRUE(game.curMap);
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 15);
  EXPECT_EQ(ViewX(), 105);
  EXPECT_EQ(game.arrivalKind, 3);
  // The message was kept from the map left; the step sound plays and the turn ends, which puts
  // the figure on the party's cell and prompts.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"", "Are you sure you wish to exit? YES",
                                                   "East: the other map.", "CMD:"}));
  EXPECT_EQ(PlayedSounds(), 1);
  EXPECT_EQ(game.arrivalCheck, 0);
  EXPECT_EQ(game.activeChar->creature->x * 10 + game.activeChar->creature->y, 15);
}

TEST_F(BorderLinkTest, TheArrivalIsBroughtOntoTheNewMapByItsBorders) {
  const struct {
    uint16_t map;
    int x, y;
    int pcX, pcY;
  } cases[] = {
      {kMapB, -1, 2, 7, 2},  // its west border links round
      {kMapC, -1, 2, 0, 2},  // no border: the near edge
      {kMapC, 9, 6, 5, 5},   // beyond east and south
      {kMapB, 3, -4, 3, 0},  // beyond north
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << ": " << c.x << "," << c.y);
    SetOut(c.map, c.x, c.y);
    EXPECT_EQ(Cross(), 1);
    EXPECT_EQ(game.curMap->mapID, c.map);
    EXPECT_EQ(game.pcX, c.pcX);
    EXPECT_EQ(game.pcY, c.pcY);
  }
}

TEST_F(BorderLinkTest, AnExitBorderReturnsToTheExitPoint) {
  const struct {
    int dx, dy;
    int pcX, pcY;
    uint8_t borderDir;
  } cases[] = {
      {0, 0, 3, 4, 3},   // straight back: the party faces about
      {-1, 0, 2, 4, 1},  // one cell further out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    SetOut(0, c.dx, c.dy, kBorderExit);
    game.exitMap = kMapC;
    game.exitX = 1;
    game.exitY = 1;
    game.PushExitPoint(kMapB, 3, 4);
    EXPECT_EQ(Cross(), 1);
    EXPECT_EQ(game.curMap->mapID, kMapB);
    EXPECT_EQ(game.pcX, c.pcX);
    EXPECT_EQ(game.pcY, c.pcY);
    EXPECT_EQ(game.borderDir, c.borderDir);
    // The innermost exit point is taken; the one below stays.
    EXPECT_EQ(game.exitMap2, 0);
    EXPECT_EQ(game.exitMap, kMapC);
  }
}

TEST_F(BorderLinkTest, TheBordersFlagsMarkTheArrival) {
  const struct {
    uint8_t flags;
    uint8_t arrivalKind;
    bool creaturesFirstTurn;
  } cases[] = {{0, 3, false},
               {kBorderDoTriggers, 4, false},
               {kBorderCrFirstTurn, 3, true},
               {kBorderDoTriggers | kBorderCrFirstTurn, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.flags));
    SetOut(kMapB, 1, 1)->flags = c.flags;
    EXPECT_EQ(Cross(), 1);
    EXPECT_EQ(game.arrivalKind, c.arrivalKind);
    EXPECT_EQ((game.mapFlags & kMapFlagCreaturesFirstTurn) != 0, c.creaturesFirstTurn);
  }
}

TEST_F(BorderLinkTest, ABlockedArrivalShiftsByTheBordersPattern) {
  // A torch drawn as a wall lies on the arrival cell (1, 5) of map 2.
  WriteMapData(kMapB, "ILIST: 4\nI: 1 1 1 5; 1 0\nEND\n");
  // Pattern 1 turned to the east side is pattern 2: back west first.
  SetOut(kMapB, 1, 5)->shift = 1;
  EXPECT_EQ(Cross(), 1);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 5);
  // The map's default shift stands in for none; a move that does not ask takes no shift.
  const struct {
    uint8_t defaultShift;
    bool interactive;
    int at;
  } cases[] = {{1, true, 5}, {0, true, 15}, {1, false, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.defaultShift) << c.interactive);
    SetOut(kMapB, 1, 5);
    game.curMap->defaultBorderShift = c.defaultShift;
    EXPECT_EQ(c.interactive ? Cross() : game.MoveWithoutChecks(1, 0), 1);
    EXPECT_EQ(game.pcX * 10 + game.pcY, c.at);
  }
}

TEST_F(BorderLinkTest, AFailedLoadBringsThePartyBack) {
  SetOut(kMapMissing, 1, 1);
  game.facing = 2;
  game.inPlay = 1;
  EXPECT_EQ(Cross(), 0);
  ASSERT_TRUE(game.curMap);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 73);
  EXPECT_EQ(game.facing, 2);
  EXPECT_EQ(ViewX(), 703);
  EXPECT_EQ(game.inPlay, 1);
  EXPECT_TRUE(cap.HasLine("ERROR (BorderMove): Map change failed; back on map 1"));
  EXPECT_EQ(game.arrivalCheck, 1);  // no turn has passed

  // When the map left cannot come back either, play ends.
  SetOut(kMapMissing, 1, 1);
  std::filesystem::remove(dir.File("DATA1/1.map"));
  EXPECT_EQ(Cross(), 0);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(control.endMenuRequest, 1);
  EXPECT_EQ(control.saveAllowed, 0);
}

// A map whose save fails is not left by its border: the party stays, with the way back it had
// and facing as it came in.
TEST_F(BorderLinkTest, AMapWhoseSaveFailsIsNotLeft) {
  WriteMapData(kMapA, "SAVE: 1\n");
  SetOut(kMapB, 0, 0, kBorderExit);
  game.PushExitPoint(kMapB, 1, 5);
  game.borderDir = 1;
  std::filesystem::create_directories(dir.File("save/Default1"));
  plat::FailRenames(1);
  EXPECT_EQ(Cross(), 0);
  plat::FailRenames(0);
  ASSERT_TRUE(game.curMap);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 73);
  EXPECT_EQ(game.borderDir, 1);
  EXPECT_EQ(game.exitMap, kMapB);
  EXPECT_EQ(game.securityCheckPending, 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LeaveMap): Map 1 could not be saved; the party stays on it"))
      << cap.Text();
  // Once the save goes through, the party crosses.
  EXPECT_EQ(Cross(), 1);
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 15);
  EXPECT_EQ(game.borderDir, 3);
}

TEST_F(BorderLinkTest, TheNextMapsSecurityRollFollowsTheMapLeft) {
  // Map 2 takes every item that rolls; the map left, buffered with its data, has
  // NOEXITMAPISC, so there is no roll.
  WriteMapData(kMapA, "GROUP: 1\nMBUFFER: 1\nNOEXITMAPISC: 1\n");
  WriteMapData(kMapB, "GROUP: 1\nSECURITY: 102\nILIST: 4\nI: 1 2 3 3; 1 0\n  SECCHECK\nEND\n");
  SetOut(kMapB, 1, 1);
  EXPECT_EQ(Cross(), 1);
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_NE(game.items->Get(1), nullptr);
}

}  // namespace
