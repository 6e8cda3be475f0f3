// Map set-up: what a map's data gives the game on arrival, what the save folder keeps of it,
// the warnings that do not stop it, and the exit points.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"

namespace worldtest {
namespace {

// Loads small map files written by each test and checks the game state that results. LoadMap is
// the centre: it reads the map's data, prefers what SaveMapData kept, and resets or carries over
// fields left from the previous map. Tests therefore set those fields before the load and compare
// them after it. The exit point tests work on the game's three exit levels, which a map change
// leaves in place for finding the buffered map.
class MapSetUpTest : public ::testing::Test, public MapChangeGame {};

TEST_F(MapSetUpTest, TheSavedMapDataKeepsWhatPlayChanged) {
  std::filesystem::create_directories("save/Default1");
  Write("enctab1.dat", "ENCTABLE: 1 5 40 3\nENC: 1 CREATURE 1\n");
  WriteMapData(kMapA, "ENCTABLE: 1\nCLIST: 4\nC: 1 1 3 3\nEND\n");
  Start(kMapA);
  game.creatureResume = 2;
  game.windDir = 3;
  game.encTable->SetEncCount(2);
  ASSERT_EQ(game.SaveMapData(), 1);
  const std::string text = testsupport::ReadFile("save/Default1/map1.dat");
  for (const char* line : {"CRTURN: 2", "WIND: 3", "ENCCOUNT: 2", "CLIST:"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  // Cleared so that the values checked after the load can only come from the saved file.
  game.creatureResume = 0;
  game.windDir = 0;
  ASSERT_EQ(game.LoadMap(kMapA), 1);
  EXPECT_EQ(game.creatureResume, 2);
  EXPECT_EQ(game.curMapData->WIND, 3);
  EXPECT_EQ(game.encTable->GetEncCount(), 2);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapSetUpTest, MissingFilesWarnAndTheSetUpGoesOn) {
  std::filesystem::create_directories("save/Default1");
  dir.Write("save/Default1/qmstack1.dat", "STACK: 3 3\nE: 1 1 0\nE: 4 1 0\n");
  WriteMapData(kMapA, "TRIGGERLIST: 7\nENCTABLE: 7\nCLIST: 4\nC: 1 1 3 3\nEND\n");
  ASSERT_EQ(game.LoadMap(kMapA), 1);
  for (const char* line :
       {"WARNING: Could not load stack order", "WARNING: Could not create random encounter table",
        "WARNING: Could not create trigger list"})
    EXPECT_TRUE(cap.HasLine(line)) << line;
  // The creature list is still set up although the loads named before it failed.
  EXPECT_NE(Creature(1), nullptr);
  // A failed load leaves these null while LoadMap still returns 1, so a successful load does not
  // promise either object.
  EXPECT_EQ(game.triggers, nullptr);
  EXPECT_EQ(game.encTable, nullptr);
}

// With light points left, DARK 3 needs power 3 and stays dark at 2, while DARK 1 is lit even at
// power 0. GetMapDarkness gives the map's own value whatever the light.
TEST_F(MapSetUpTest, DarknessByTheMapAndTheLight) {
  struct Case {
    int dark;
    int16_t lightPoints, lightPower;
    uint8_t isDark;
  } cases[] = {
      {0, 0, 0, 0},                // never dark
      {1, 0, 0, 1},                // no light left
      {1, 5, 0, 0}, {3, 5, 2, 1},  // light too weak
      {3, 5, 3, 0},
  };
  for (const Case& c : cases) {
    // Packs the case into one number: 352 is DARK 3, 5 points, power 2.
    SCOPED_TRACE(c.dark * 100 + c.lightPoints * 10 + c.lightPower);
    WriteMapData(kMapA, "DARK: " + std::to_string(c.dark) + "\n");
    // The light has to be set before the load, which works out dark on arrival.
    game.lightPoints = c.lightPoints;
    game.lightPower = c.lightPower;
    ASSERT_EQ(game.LoadMap(kMapA), 1);
    EXPECT_EQ(game.dark, c.isDark);
    EXPECT_EQ(game.GetMapDarkness(), c.dark);
  }
}

TEST_F(MapSetUpTest, TheMapsRuleSettingsOnArrival) {
  WriteMapData(kMapA, "EXITMAP: 7 4 5\nAIMOVETYPE: 3\nAIATTACKTYPE: 2\nDOTRIGGERS\n");
  game.exitMap = 2;
  game.exitMap2 = 3;
  game.killCount = 4;
  game.mapFlags = kMapFlagCreaturesFirstTurn;
  // This flag spares the script context for one load and is then cleared, so scriptX is still 6 on
  // the first map and 0 on the second.
  game.scriptFlags = kScriptKeepContext;
  game.scriptX = 6;
  ASSERT_EQ(game.LoadMap(kMapA), 1);
  EXPECT_EQ(game.exitMap * 100 + game.exitX * 10 + game.exitY, 745);  // the first level only
  EXPECT_EQ(game.exitMap2, 3);
  EXPECT_EQ(game.aiMoveType, 3);
  EXPECT_EQ(game.attackClosest, 1);
  EXPECT_EQ(game.killCount, 0);
  EXPECT_EQ(game.mapFlags, kMapFlagDoTriggers);
  EXPECT_EQ(game.scriptX, 6);  // kept once
  EXPECT_EQ(game.scriptFlags, 0);
  EXPECT_EQ(game.curMapData->flags & kMapInitDone, kMapInitDone);
  ASSERT_EQ(game.LoadMap(kMapB), 1);
  EXPECT_EQ(game.scriptX, 0);
  // Without a setting of its own the map gets the game-wide value, not the 3 of the map before.
  EXPECT_EQ(game.aiMoveType, game.AIMOVETYPE);
  EXPECT_EQ(game.attackClosest, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapSetUpTest, TheExitPointsAreAStackOfThree) {
  for (uint16_t map : {1, 2, 3, 4}) game.PushExitPoint(map, int16_t(map), int16_t(map + 10));
  // Levels 1 and 2 keep maps 1 and 2. The fourth push finds the stack full and replaces the top,
  // so map 3 is lost.
  EXPECT_EQ(game.exitMap * 100 + game.exitMap2 * 10 + game.exitMap3, 124);
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  EXPECT_EQ(map * 100 + x * 10 + y, 4 * 100 + 4 * 10 + 14);
  game.PopExitPoint();
  EXPECT_EQ(game.exitMap3, 0);
  EXPECT_EQ(game.exitX3 * 100 + game.exitY3, 414);  // only the map is cleared
  game.GetExitPoint(&map, &x, &y);
  EXPECT_EQ(map, 2);
  game.PopExitPoint();
  game.PopExitPoint();
  game.GetExitPoint(&map, &x, &y);
  // Popping the last level leaves its position, 1 and 11, behind, so map 0 is the sign of an empty
  // stack.
  EXPECT_EQ(map * 100 + x * 10 + y, 1 * 10 + 11);  // level 1, its map 0
}

TEST_F(MapSetUpTest, TheExitMapBufferHoldsTheInnermostExitPointsMap) {
  EXPECT_EQ(VerifyCreateBaseDirs(), 1);
  WriteMapData(kMapA, "GROUP: 1\nMBUFFER: 1\n");
  WriteMapData(kMapB, "GROUP: 1\n");
  Start(kMapA);
  game.PushExitPoint(kMapA, 2, 3);
  EXPECT_EQ(game.GetExitMapBuffer(), nullptr);  // map 1 is current, not buffered
  // Map A has to be left before it can be found in a buffer; the exit point pushed earlier still
  // names it.
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  const CMapBuffer* buffer = game.GetExitMapBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->map->mapID, kMapA);
}

TEST_F(MapSetUpTest, AnEncounterRoomSetsTheGroupRetreatThreshold) {
  // Five hostile rats and a ghost that is not hostile; 75% of five rounded up to whole kills.
  WriteMapData(kMapRoom,
               "CLIST: 8\nC: 1 1 1 1\nC: 2 1 2 1\nC: 3 1 3 1\nC: 4 1 4 1\nC: 5 1 5 1\n"
               "C: 6 2 1 2\nEND\n");
  ASSERT_EQ(game.LoadMap(kMapRoom), 1);
  // 75% of 5 is 3.75, rounded up to 4. Counting the ghost would give 4.5 and so 5.
  EXPECT_EQ(game.groupRetreatThreshold, 4);
  // The map file has no such line; the value comes with the room's rules.
  EXPECT_EQ(game.curMapData->PARTYSPLIT, 3);
  EXPECT_EQ(game.CalcGroupRetreatThreshold(0), 0);
  // Without the room's rules, or with NOGROUPRETREAT, there is none.
  ASSERT_EQ(game.LoadMap(kMapA), 1);
  EXPECT_EQ(game.groupRetreatThreshold, 0);
  // One rat alone would give 0.75, rounded up to 1, so the 0 below is due to the option.
  Write("map5.dat", "NOGROUPRETREAT\nCLIST: 8\nC: 1 1 1 1\nEND\n");
  ASSERT_EQ(game.LoadMap(kMapRoom), 1);
  EXPECT_EQ(game.groupRetreatThreshold, 0);
}

}  // namespace
}  // namespace worldtest
