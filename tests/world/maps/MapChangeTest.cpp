// Changing maps: the party's position and facing on arrival, the exit and start scripts, and
// a change that fails bringing the party back to the map it left, or ending play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "data/maps/QMap.h"
#include "world/maps/MapBuffer.h"

namespace worldtest {
namespace {

class MapChangeTest : public ::testing::Test, public MapChangeGame {};

TEST_F(MapChangeTest, TheSameMapOnlyMovesTheParty) {
  WriteMapData(kMapA, "STARTSCRIPT: 11\nEXITSCRIPT: 12\n");
  WriteMapData(kMapB, "STARTSCRIPT: 21\n");
  for (uint16_t id : {11, 12, 21}) WriteScript(id);
  Start(kMapA);
  ASSERT_EQ(game.ChangeMap(kMapA, 5, 4, 1), 1);
  EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
  EXPECT_EQ(game.facing, 1);
  EXPECT_EQ(cap.Text(), "");  // neither script ran

  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"script 12", "script 21"}));
  EXPECT_EQ(game.arrivalKind, 3);
  EXPECT_EQ(game.redrawPending, 1);
}

TEST_F(MapChangeTest, ThePositionAndFacingOnArrival) {
  struct Case {
    uint16_t map;
    int x, y;
    uint8_t takeFacing;
    int pcX, pcY;
    uint8_t facing;  // the party faces west before the change
  } cases[] = {
      {kMapB, -1, 6, 1, 4, 6, 0},  // x kept from the start; 255 faces north overhead
      {kMapB, 7, -1, 1, 7, 4, 0},
      {kMapFP, -1, -1, 1, 1, 1, 3},  // 255 keeps the facing in first person
      {kMapA, -1, -1, 1, 2, 3, 1},   // the map's own facing
      {kMapA, -1, -1, 0, 2, 3, 3},   // not taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map * 10 + c.takeFacing);
    Start(kMapC);
    game.facing = 3;
    ASSERT_EQ(game.ChangeMap(c.map, c.x, c.y, c.takeFacing), 1) << cap.Text();
    EXPECT_EQ(game.curMap->mapID, c.map);
    EXPECT_EQ(game.pcX, c.pcX);
    EXPECT_EQ(game.pcY, c.pcY);
    EXPECT_EQ(game.facing, c.facing);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapChangeTest, APositionOffTheMapArrivedOnKeepsThePartyOnIt) {
  // Map A is 8 x 6, map B 8 x 8: every later read of the party's cell must stay in the grid.
  struct Case {
    uint16_t map;
    int x, y;
    int pcX, pcY;
    const char* warning;
  } cases[] = {
      {kMapA, 500, 3, 2, 3, "WARNING (ChangeMap): Position 500 3 is off map 1"},
      {kMapA, -1, 6, 2, 3, "WARNING (ChangeMap): Position -1 6 is off map 1"},
      {kMapA, 7, 5, 7, 5, nullptr},
      {kMapB, 8, -1, 4, 4, "WARNING (ChangeMap): Position 8 -1 is off map 2"},
      {kMapB, 7, 7, 7, 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map * 1000 + c.x * 10 + c.y);
    Start(kMapA);
    const size_t printed = cap.Lines().size();
    ASSERT_EQ(game.ChangeMap(c.map, c.x, c.y, 1), 1);
    EXPECT_EQ(game.curMap->mapID, c.map);
    EXPECT_EQ(game.pcX, c.pcX);
    EXPECT_EQ(game.pcY, c.pcY);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(lines.size(), printed + (c.warning ? 1 : 0));
    if (c.warning) {
      EXPECT_EQ(lines.back(), c.warning);
    }
  }
}

TEST_F(MapChangeTest, LoadMapByIDRunsTheStartScriptAndRedraws) {
  WriteMapData(kMapB, "STARTSCRIPT: 21\n");
  WriteScript(21);
  Start(kMapA);
  game.securityCheckPending = 1;
  game.redrawPending = 1;
  EXPECT_EQ(game.LoadMapByID(kMapB), 1);
  EXPECT_EQ(game.securityCheckPending, 0);
  EXPECT_EQ(game.redrawPending, 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"script 21"});
  EXPECT_EQ(game.LoadMapByID(kMapMissing), 0);
}

TEST_F(MapChangeTest, TheNextMapsSecurityRollFollowsTheMapLeft) {
  // An UNSAFE map takes every item that rolls; leaving a map with NOEXITMAPISC there is no
  // roll, also when the map left went into its buffer with its data.
  WriteMapData(kMapB, "GROUP: 1\nSECURITY: 102\nILIST: 4\nI: 1 2 3 3; 1 0\n  SECCHECK\nEND\n");
  for (bool noCheck : {false, true}) {
    SCOPED_TRACE(noCheck);
    ReleaseMapBuffers(*game.memBufferedMaps);
    WriteMapData(kMapA,
                 std::string("GROUP: 1\nMBUFFER: 1\n") + (noCheck ? "NOEXITMAPISC: 1\n" : ""));
    Start(kMapA);
    ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
    EXPECT_EQ(game.items->Get(1) != nullptr, noCheck);
  }
}

// Map 1 holds a rat and trigger 5 in its corner, and the party stands on it, the rat moved
// from its place, when a change fails.
class FailedChangeTest : public MapChangeTest {
 protected:
  void Prepare(const char* buffering) {
    WriteMapData(kMapA,
                 std::string("TRIGGERLIST: 1\n") + buffering + "CLIST: 4\nC: 1 1 3 3\nEND\n");
    Write("triglist1.dat", "LIST: 5\nT: 5\nP: 0 0\nEND\n");
  }
  void StandOnMapA() {
    MoveCreature(1, 6, 2);
    game.pcX = 5;
    game.pcY = 1;
    game.facing = 2;
    game.inPlay = 1;
  }
  // The map left, as the party left it: buffered, it comes back with the rat where it was.
  void ExpectBackOnMapA(bool buffered) {
    ASSERT_TRUE(game.curMap);
    EXPECT_EQ(game.curMap->mapID, kMapA);
    EXPECT_EQ(game.pcX * 10 + game.pcY, 51);
    EXPECT_EQ(game.facing, 2);
    EXPECT_EQ(game.displayMode, 1);
    const CCreatureObj* rat = Creature(1);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(game.GetCreatureAt(rat->x, rat->y, false), rat);
    EXPECT_EQ(rat->x * 10 + rat->y, buffered ? 62 : 33);
    ASSERT_TRUE(game.triggers && game.triggers->GetByID(5));
    EXPECT_EQ(game.qmap->GetTriggerID(0, 0), 5);
    EXPECT_EQ(game.inPlay, 1);
    EXPECT_TRUE(cap.HasLine("ERROR (ChangeMap): Map change failed; back on map 1"));
  }
};

TEST_F(FailedChangeTest, TheMapLeftComesBack) {
  struct Case {
    const char* what;
    uint16_t target;
    bool buffered;
  } cases[] = {
      {"a map that does not load", kMapMissing, false},
      {"a map that does not load", kMapMissing, true},
      {"a map the display cannot show", kMapOffStart, false},
      {"a map the display cannot show", kMapOffStart, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.buffered ? ", buffered" : ""));
    Prepare(c.buffered ? "GROUP: 1\nMBUFFER: 1\n" : "");
    Start(kMapA);
    StandOnMapA();
    EXPECT_EQ(game.ChangeMap(c.target, -1, -1, 1), 0);
    ExpectBackOnMapA(c.buffered);
  }
}

// A list of the map entered that the engine wrote, damaged, is not replaced by the scenario's.
TEST_F(FailedChangeTest, AMapWhoseSavedOrBufferedListIsDamagedIsNotEntered) {
  const struct {
    const char* buffering;  // of both maps
    const char* file;
    const char* named;  // in the message
  } cases[] = {
      {"", "save/Default1/map2.dat", "save\\Default1\\map2.dat"},
      {"GROUP: 1\nFBUFFER: 1\n", "save/Buffer1/map2.dat", "save\\Buffer1\\map2.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(dir.File("save"));
    Prepare(c.buffering);
    WriteMapData(kMapB, std::string(c.buffering) + "CLIST: 4\nC: 1 1 2 2\nEND\n");
    Start(kMapA);
    StandOnMapA();
    dir.Write(c.file, "CLIST: 4\nC: 1\nEND\nVLIST: 4\nEND\nILIST: 4\nEND\n");  // cut after an id
    const size_t printed = cap.Lines().size();
    EXPECT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 0);
    ExpectBackOnMapA(*c.buffering);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(printed), lines.end() - 1),
              (std::vector<std::string>{"ERROR: Must define type ID",
                                        std::string("ERROR (LoadObjectList): C list of ") +
                                            c.named + " could not be read",
                                        "ERROR: Could not create creature list"}));
  }
}

TEST_F(FailedChangeTest, AFirstPersonMapWithoutItsDisplay) {
  Prepare("GROUP: 1\nMBUFFER: 1\n");
  Start(kMapA);
  StandOnMapA();
  game.SetFPDisplay(nullptr);
  EXPECT_EQ(game.ChangeMap(kMapFP, -1, -1, 1), 0);
  ExpectBackOnMapA(true);
  EXPECT_TRUE(cap.HasLine("ERROR: FP map display undefined"));
}

TEST_F(FailedChangeTest, ABufferedMapThatCannotComeBack) {
  // The first-person map waits in its buffer, and then its display is gone: its parts go
  // once (ASan), and the party is back where it stood.
  Prepare("GROUP: 1\nMBUFFER: 1\n");
  WriteMapData(kMapFP, "GROUP: 1\nMBUFFER: 1\n");
  Start(kMapFP);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  ASSERT_NE(game.memBufferedMaps->FindBuffer(kMapFP), nullptr);
  StandOnMapA();
  game.SetFPDisplay(nullptr);
  EXPECT_EQ(game.ChangeMap(kMapFP, -1, -1, 1), 0);
  ExpectBackOnMapA(true);
  EXPECT_EQ(game.memBufferedMaps->FindBuffer(kMapFP), nullptr);
}

TEST_F(FailedChangeTest, PlayEndsWhenTheMapLeftCannotComeBack) {
  WriteMapData(kMapA, "CLIST: 4\nC: 1 1 3 3\nEND\n");
  Start(kMapA);
  game.inPlay = 1;
  std::filesystem::remove(dir.File("DATA1/1.map"));
  EXPECT_EQ(game.ChangeMap(kMapMissing, -1, -1, 1), 0);
  EXPECT_EQ(game.inPlay, 0);
  EXPECT_EQ(control.endMenuRequest, 1);
  EXPECT_EQ(control.saveAllowed, 0);
  EXPECT_TRUE(cap.HasLine(
      "ERROR (ChangeMap): Map change failed and map 1 could not be restored; the game ends"));
}

}  // namespace
}  // namespace worldtest
