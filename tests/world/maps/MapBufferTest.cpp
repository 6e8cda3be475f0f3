// Map buffering: maps left kept in memory or in their group's buffer folder while the party is
// away, released when it enters a map of another group.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "world/maps/MapBuffer.h"

namespace worldtest {
namespace {

class MapBufferTest : public ::testing::Test, public MapChangeGame {
 protected:
  MapBufferTest() { EXPECT_EQ(VerifyCreateBaseDirs(), 1); }

  // Map 1 with its buffering lines and a rat, left after the rat moved.
  void LeaveMapA(const std::string& buffering, uint16_t target) {
    WriteMapData(kMapA, buffering + "CLIST: 4\nC: 1 1 3 3\nEND\n");
    Start(kMapA);
    MoveCreature(1, 6, 2);
    ASSERT_EQ(game.ChangeMap(target, -1, -1, 1), 1) << cap.Text();
  }
  bool Buffered(uint16_t map) { return game.memBufferedMaps->FindBuffer(map) != nullptr; }
  int RatCell() const { return Creature(1) ? Creature(1)->x * 10 + Creature(1)->y : -1; }
};

TEST_F(MapBufferTest, AMapOfNoGroupIsNotBuffered) {
  LeaveMapA("MBUFFER: 1\n", kMapB);
  EXPECT_FALSE(Buffered(kMapA));
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, 0);
  EXPECT_EQ(RatCell(), 33);
}

TEST_F(MapBufferTest, AMemoryBufferedMapComesBackAsItWasLeft) {
  WriteMapData(kMapB, "GROUP: 3\n");
  LeaveMapA("GROUP: 3\nMBUFFER: 1\n", kMapB);
  EXPECT_TRUE(Buffered(kMapA));
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, kMapFlagRestored);
  EXPECT_FALSE(Buffered(kMapA));
  EXPECT_EQ(RatCell(), 62);
  EXPECT_EQ(game.GetCreatureAt(6, 2, false), Creature(1));
  EXPECT_EQ(Overlay(6, 2), kHero);  // the overlay came back with its map
  EXPECT_EQ(Overlay(3, 3), 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MapBufferTest, ADiskBufferedMapTakesItsListsFromTheBufferFolder) {
  WriteMapData(kMapB, "GROUP: 3\n");
  LeaveMapA("GROUP: 3\nFBUFFER: 1\n", kMapB);
  const std::string text = testsupport::ReadFile("save/Buffer3/map1.dat");
  for (const char* section : {"CLIST:", "VLIST:", "ILIST:"})
    EXPECT_NE(text.find(section), std::string::npos) << section;
  EXPECT_EQ(text.find("LLIST:"), std::string::npos);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, 0);
  EXPECT_EQ(RatCell(), 62);
}

TEST_F(MapBufferTest, AnotherGroupReleasesTheBuffersAndTheFolderTheGameMade) {
  struct Case {
    const char* buffering;
    bool folderMade;
  } cases[] = {{"GROUP: 3\nMBUFFER: 1\nFBUFFER: 1\n", true}, {"GROUP: 3\nMBUFFER: 1\n", false}};
  WriteMapData(kMapB, "GROUP: 3\n");
  WriteMapData(kMapC, "GROUP: 4\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffering);
    std::filesystem::create_directories("save/Buffer3");
    LeaveMapA(c.buffering, kMapB);
    EXPECT_TRUE(Buffered(kMapA));
    ASSERT_EQ(game.ChangeMap(kMapC, -1, -1, 1), 1);
    EXPECT_FALSE(Buffered(kMapA));
    EXPECT_EQ(game.bufferGroup, 4);
    EXPECT_EQ(std::filesystem::exists("save/Buffer3"), !c.folderMade);
  }
}

TEST_F(MapBufferTest, AConditionalBufferingSparesTheSaveAndKeepsTheGroup) {
  std::filesystem::create_directories("save/Default1");
  WriteMapData(kMapA,
               "SAVE: 1\nGROUP: 3\nMBUFFER: 1\nUSECBUFFERING: 1\nCLIST: 4\nC: 1 1 3 3\nEND\n");
  WriteMapData(kMapC, "GROUP: 4\n");
  Start(kMapA);
  MoveCreature(1, 6, 2);
  game.cBuffering = 1;  // leaving through a location with CBUFFERING
  ASSERT_EQ(game.ChangeMap(kMapC, -1, -1, 1), 1);
  EXPECT_FALSE(std::filesystem::exists("save/Default1/map1.dat"));
  EXPECT_TRUE(Buffered(kMapA));
  EXPECT_EQ(game.cBuffering, 0);
  EXPECT_EQ(game.bufferGroup, 3);  // map 4 keeps the group buffer of the map left
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(RatCell(), 62);
}

TEST_F(MapBufferTest, TheBufferOverwrittenInAFullRingIsFreed) {
  game.bufferGroup = 1;
  for (int id = 1; id <= 257; ++id) {
    game.curMap = std::make_unique<CTileMap>();
    game.curMap->mapID = uint16_t(id);
    game.curMapData = std::make_unique<CMapGameData>();
    game.curMapData->MBUFFER = 1;
    game.creatures = std::make_unique<CCreatureObjList>();
    ASSERT_EQ(game.creatures->Init(4), 1);
    game.creatures->Set(1, new CCreatureObj);
    ASSERT_EQ(game.MemoryBufferMap(), 1);
  }
  // Map 1 was buffered longest ago: map 257 took its slot, and the map it held went with it
  // (LeakSanitizer).
  EXPECT_FALSE(Buffered(1));
  EXPECT_TRUE(Buffered(2));
  EXPECT_TRUE(Buffered(257));
}

}  // namespace
}  // namespace worldtest
