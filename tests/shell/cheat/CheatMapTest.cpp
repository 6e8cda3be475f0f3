// The console's map commands on the demo: tiles, jumps, teleports, exits and the reloaded map,
// with the current save it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CheatGame.h"
#include "PrintCapture.h"
#include "StoppedRun.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "platform/Platform.h"
#include "data/maps/MapGameData.h"
#include "display/TileMap.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kVillageWidth = 24, kVillageHeight = 16;
constexpr uint16_t kVillage = 1, kMarsh = 2, kMine = 3;

class CheatMapTest : public CheatGameTest {
 protected:
  uint16_t MapID() { return game().curMap->mapID; }
  std::string Position() {
    return std::to_string(game().pcX) + " " + std::to_string(game().pcY) + " " +
           std::to_string(hero().x) + " " + std::to_string(hero().y);
  }
};

TEST_F(CheatMapTest, AlterTileSetsABorderOrTheBaseTile) {
  game().curMap->SetBorder(kSideW, new CMapBorder);
  EXPECT_EQ(Console("key A\nkey T\ntext 12 w\nkey ENTER\n"),
            (Lines{"> ALTER TILE", "Tile ID? 12 w", "CMD:"}));
  EXPECT_EQ(game().curMap->borders[kSideW]->fillTile, 12);
  EXPECT_EQ(Console("key A\nkey T\ntext 12 Q\nkey ENTER\n"),
            (Lines{"> ALTER TILE", "Tile ID? 12 Q", "ERROR (CheatAlterTile): Unknown position: Q",
                   "ERROR: Command failed", "CMD:"}));
  Console("key A\nkey T\ntext 12\nkey ENTER\n");
  EXPECT_EQ(game().GetMapCellTile(6, 7), 12);
  EXPECT_EQ(game().redrawPending, 0);
}

TEST_F(CheatMapTest, AJumpLandsOnAnEdgeOrTheCentre) {
  const struct {
    const char* key;
    const char* word;
    int x, y;
  } cases[] = {
      {"SPACE", "CENTER", kVillageWidth / 2, kVillageHeight / 2},
      {"LEFT", "WEST", 0, 7},
      {"UP", "NORTH", 6, 0},
      {"RIGHT", "EAST", kVillageWidth - 1, 7},
      {"DOWN", "SOUTH", 6, kVillageHeight - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    StandAt(6, 7);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    EXPECT_EQ(Console("key J\nkey " + std::string(c.key) + "\n"),
              (Lines{std::string("> JUMP-") + c.word, "DBG: Position: " + at + ", Facing: EAST",
                     "CMD:"}));
    EXPECT_EQ(Position(), at + " " + at);
  }
  EXPECT_EQ(Console("key J\nkey Q\n"), (Lines{"> JUMP-NONE", "CMD:"}));
}

TEST_F(CheatMapTest, AJumpUpWithoutAMapAboveStays) {
  EXPECT_EQ(Console("key J\nkey U\n"), (Lines{"> JUMP-UP", "NOT HERE!", "CMD:"}));
  EXPECT_EQ(MapID(), kVillage);
  EXPECT_EQ(Position(), "6 7 6 7");
}

// The mine is 12 by 10: a jump down keeps the coordinates only where the mine has them.
TEST_F(CheatMapTest, AJumpDownKeepsTheCoordinatesInsideTheMapBelow) {
  game().curMapData->downMap = kMine;
  StandAt(20, 7);
  const Lines lines = Console("key J\nkey D\n");
  EXPECT_TRUE(Has(lines, "ERROR (cheat): Position 20 7 outside map 3")) << lines.size();
  EXPECT_TRUE(Has(lines, "ERROR (cheat jump): Map change failed"));
  EXPECT_EQ(MapID(), kMine);
  EXPECT_EQ(Position(), "1 8 1 8");
  EXPECT_EQ(game().arrivalCheck, 0);
}

TEST_F(CheatMapTest, AJumpDownLandsOnTheSameCell) {
  game().curMapData->downMap = kMine;
  Console("key J\nkey D\n");
  EXPECT_EQ(MapID(), kMine);
  EXPECT_EQ(Position(), "6 7 6 7");
  EXPECT_EQ(game().facing, 1);
}

TEST_F(CheatMapTest, TeleportWithoutCoordinatesKeepsThemAndTakesTheStartFacing) {
  const Lines lines = Console("key T\nkey E\ntext 3\nkey ENTER\nkey ENTER\n");
  EXPECT_FALSE(Has(lines, "ERROR: Command failed"));
  EXPECT_EQ(MapID(), kMine);
  EXPECT_EQ(Position(), "6 7 6 7");
  EXPECT_EQ(game().facing, 0);
  EXPECT_EQ(hero().facing, 0);
  EXPECT_EQ(game().arrivalCheck, 0);
}

TEST_F(CheatMapTest, TeleportToCoordinatesKeepsTheFacing) {
  Console("key T\nkey E\ntext 2\nkey ENTER\ntext 3\nkey ENTER\ntext 7\nkey ENTER\n");
  EXPECT_EQ(MapID(), kMarsh);
  EXPECT_EQ(Position(), "3 7 3 7");
  EXPECT_EQ(game().facing, 1);
}

TEST_F(CheatMapTest, ATeleportOutsideTheMapIsRefused) {
  const struct {
    const char* what;
    const char* map;
    uint16_t landsOn;
    const char* message;
    const char* position;
  } cases[] = {
      {"on this map the party stays", "1", kVillage, "ERROR (cheat): Position 30 2 outside map 1",
       "6 7 6 7"},
      {"on another the party stays on its start", "3", kMine,
       "ERROR (cheat): Position 30 2 outside map 3", "1 8 1 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = Console("key T\nkey E\ntext " + std::string(c.map) +
                                "\nkey ENTER\ntext 30\nkey ENTER\ntext 2\nkey ENTER\n");
    EXPECT_TRUE(Has(lines, c.message));
    EXPECT_TRUE(Has(lines, "ERROR: Command failed"));
    EXPECT_EQ(MapID(), c.landsOn);
    EXPECT_EQ(Position(), c.position);
  }
}

TEST_F(CheatMapTest, AnEmptyTeleportDoesNothing) {
  EXPECT_EQ(Console("key T\nkey E\nkey ENTER\n"), (Lines{"> TELEPORT", "Map?", "CMD:"}));
  EXPECT_EQ(MapID(), kVillage);
}

TEST_F(CheatMapTest, ExitTakesTheInnermostExitAndClearsIt) {
  game().PushExitPoint(kVillage, 6, 7);
  game().PushExitPoint(kMarsh, 3, 7);
  game().PushExitPoint(kMine, 5, 3);
  const Lines lines = Console("key X\n");
  EXPECT_FALSE(Has(lines, "ERROR: Command failed"));
  EXPECT_EQ(MapID(), kMine);
  EXPECT_EQ(Position(), "5 3 5 3");
  EXPECT_EQ(game().exitMap3, 0);
  EXPECT_EQ(game().exitMap2, kMarsh);
}

TEST_F(CheatMapTest, ExitWithoutAStoredExitMovesOnThisMapInsideItOnly) {
  game().exitX = 9;
  game().exitY = 8;
  Console("key X\n");
  EXPECT_EQ(MapID(), kVillage);
  EXPECT_EQ(Position(), "9 8 9 8");
  game().exitX = 40;
  const Lines lines = Console("key X\n");
  EXPECT_TRUE(Has(lines, "ERROR (cheat): Position 40 8 outside map 1"));
  EXPECT_EQ(Position(), "9 8 9 8");
}

// Twice, so that the sanitizers see the old map go as the new one comes. The save held the
// marsh: it holds the fresh one now, without the grid the scenario has anyway.
TEST_F(CheatMapTest, ReloadingReplacesTheSavedMapAndRunsTheStartScript) {
  ASSERT_EQ(game().ChangeMap(kMarsh, 3, 7, 0), 1);
  const char* saved[] = {"map2.dat", "2.map", "trigsave2.dat", "qmstack2.dat"};
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    for (const char* file : saved) dir.Write(std::string("save/Default1/") + file, "stale\n");
    game().RemoveAllCreatures();
    const Lines lines = Console("key R\nkey L\n");
    EXPECT_EQ(lines, (Lines{"> RELOAD MAP", "Mist hangs over the reeds.", "CMD:"}));
    for (const auto& [file, text] : testsupport::ReadTree(dir.File("save/Default1")))
      EXPECT_NE(text, "stale\n") << file;
    EXPECT_FALSE(std::filesystem::exists(dir.File("save/Default1/2.map")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("save/Default1/map2.dat")));
    EXPECT_EQ(MapID(), kMarsh);
    EXPECT_EQ(Position(), "3 7 3 7");
    // The rats are back from the scenario's map data.
    EXPECT_NE(game().GetCreatureAt(7, 6, false), nullptr);
  }
}

// The village saved without its people, then reloaded: the current save is at every moment one
// that loads, the old one or the one with the village as the scenario has it, whether play is
// left without a save, the reload killed at any of its file operations, or its renames fail.
class CheatReloadSaveTest : public CheatMapTest {
 protected:
  using Tree = std::map<std::string, std::string>;
  void SetUp() override {
    CheatMapTest::SetUp();
    game().RemoveAllCreatures();
    ASSERT_EQ(game().SaveGame(), 1);
    before_ = Current();
  }
  void TearDown() override {
    plat::StopAtFileOperation(0);
    plat::FailRenames(0);
    CheatMapTest::TearDown();
  }
  Tree Current() { return testsupport::ReadTree(dir.File("save/Default1")); }
  void Restore() {
    std::filesystem::remove_all(dir.File("save/Default1"));
    for (const auto& [name, text] : before_) dir.Write("save/Default1/" + name, text);
  }
  Lines Reload() { return Console("key R\nkey L\n"); }
  // What start-up settles loads, as the old save (no one in the village) or as the new one
  // (Mara back at 12 4); nothing else is left in save.
  void ExpectLoads(const Tree& after) {
    SettleInterruptedSaves(1);
    const Tree settled = Current();
    EXPECT_TRUE(settled == before_ || settled == after);
    EXPECT_EQ(testsupport::ReadTree(dir.File("save")).size(), settled.size() + 1);
    testsupport::PrintCapture cap;
    ASSERT_EQ(LoadCurrentGame(game()), 1) << cap.Text();
    EXPECT_EQ(game().GetCreatureAt(12, 4, false) != nullptr, settled == after);
  }

  Tree before_;
};

TEST_F(CheatReloadSaveTest, LeftWithoutASaveTheCurrentSaveLoads) {
  EXPECT_EQ(Reload(), (Lines{"> RELOAD MAP", "CMD:"}));
  EXPECT_NE(game().GetCreatureAt(12, 4, false), nullptr);
  const Tree after = Current();
  EXPECT_NE(after, before_);
  // Beside the fresh map, the save is as it was.
  for (const char* same : {"pc.dat", "version.dat"}) EXPECT_EQ(after.at(same), before_.at(same));
  game().RemoveAllCreatures();
  ExpectLoads(after);
  EXPECT_EQ(Position(), "6 7 6 7");
}

TEST_F(CheatReloadSaveTest, AKillAtAnyFileOperationLeavesASaveThatLoads) {
  plat::StopAtFileOperation(0);
  ASSERT_EQ(Reload(), (Lines{"> RELOAD MAP", "CMD:"}));
  const int operations = plat::FileOperationsCounted();
  ASSERT_GT(operations, 10);
  const Tree after = Current();
  for (int stop = 1; stop <= operations; ++stop) {
    SCOPED_TRACE(stop);
    Restore();
    testsupport::RunStoppedAt(stop, [&] { Reload(); });
    ExpectLoads(after);
  }
}

// Every pattern of the first four renames failing.
TEST_F(CheatReloadSaveTest, FailedRenamesLeaveASaveThatLoads) {
  Reload();
  const Tree after = Current();
  for (unsigned failing = 1; failing < 16; ++failing) {
    SCOPED_TRACE(failing);
    Restore();
    plat::FailRenames(failing);
    const Lines lines = Reload();
    plat::FailRenames(0);
    // Play goes on on the fresh map, the save as it was when it could not be replaced.
    EXPECT_NE(game().GetCreatureAt(12, 4, false), nullptr);
    EXPECT_EQ(Position(), "6 7 6 7");
    if (Current() == before_) {
      EXPECT_TRUE(Has(lines, "ERROR: Command failed"));
    }
    ExpectLoads(after);
  }
}

// Overhead, the zoom map of the definition file (the marsh grass of zoommapdef0.dat); without
// a battle there is nothing to win.
TEST_F(CheatMapTest, AZoomBattleEnteredIsWonAtOnce) {
  EXPECT_EQ(Console("key Z\nkey W\n"), (Lines{"> ZOOM WIN", "CMD:"}));
  game().zoomLeader = 9;
  const Lines entered = Console("key Z\nkey E\nkey ENTER\n");
  EXPECT_FALSE(Has(entered, "ERROR: Command failed"));
  EXPECT_EQ(MapID(), 4);
  EXPECT_EQ(game().zoomLeader, 0);
  // The console places no enemies: one as a battle of the marsh would have.
  game().zoomProvoked = 1;
  const Lines won = Console("key Z\nkey W\n");
  ASSERT_GE(won.size(), 2u);
  EXPECT_EQ(won[1], "Victory!");
  EXPECT_EQ(MapID(), kVillage);
  EXPECT_EQ(Position(), "6 7 6 7");
}

TEST_F(CheatMapTest, TileInfoDescribesThePartysTile) {
  const Lines lines = Console("key T\nkey I\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Tile ID: 5");
  EXPECT_EQ(lines[2].rfind("Name: ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(", View: UNBLOCKED, Terrain: "), std::string::npos) << lines[2];
  StandAt(8, 7);
  EXPECT_TRUE(Has(Console("key T\nkey I\n"), "OL tile ID: 8"));
  game().curTiles[7 * kVillageWidth + 8] = 999;
  EXPECT_EQ(Console("key T\nkey I\n"),
            (Lines{"> TILE INFO", "Tile ID: 999", "Tile object undefined", "CMD:"}));
}

class CheatStartFacingTest : public CheatMapTest {
 protected:
  void EditScenario() override {
    const std::string path = dir.File("DATA1/MAPSET.dat");
    std::string text = testsupport::ReadFile(path);
    text.replace(text.find("M: 3 ; 1 8 0"), 12, "M: 3 ; 1 8 255");
    dir.Write("DATA1/MAPSET.dat", text);
  }
};

TEST_F(CheatStartFacingTest, AMapWithoutStartFacingKeepsThePartys) {
  Console("key T\nkey E\ntext 3\nkey ENTER\nkey ENTER\n");
  EXPECT_EQ(MapID(), kMine);
  EXPECT_EQ(game().facing, 1);
}

}  // namespace
