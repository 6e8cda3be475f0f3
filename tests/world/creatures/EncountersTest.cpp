// Random encounters: the free cells they take, what a map's first visit and the world's turns
// bring from the tables of the fixture scenario, and the creature a table gives for a terrain.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "MapChangeGame.h"
#include "data/maps/QMap.h"
#include "data/zoom/EncTable.h"
#include "display/Tile.h"
#include "framework/Random.h"
#include "script/CommandNames.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;

// Builds tiny maps by hand, so that the only cell an encounter can take is known in advance. The
// game reads its tiles straight from the grid held here, so the grid has to stay alive as long as
// the game uses the map.
class SmallMapTest : public ::testing::Test, public MapObjectsGame {
 protected:
  // The game's map becomes the rows ('#' wall, '.' floor); the grid is new.
  void UseMap(const std::vector<std::string>& rows) {
    // The first row sets the width for all rows: there must be at least one, and none may be
    // shorter, or the lookup below reads past its end.
    game.mapWidth = int(rows[0].size());
    game.mapHeight = int(rows.size());
    grid = std::make_unique<CBArray>();
    // Two bytes a cell, to match the uint16_t that SetCell is handed a pointer to. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ(grid->Init(game.mapWidth, game.mapHeight, 2), 1);
    for (int y = 0; y < game.mapHeight; ++y)
      for (int x = 0; x < game.mapWidth; ++x) {
        const uint16_t tile = rows[size_t(y)][size_t(x)] == '#' ? kWall : kFloor;
        grid->SetCell(&tile, x, y);
      }
    // Replacing the grid freed the one curTiles pointed into, so the pointer is set again for
    // every map. The size and the tiles both come before CreateQMap, which takes no arguments and
    // has only the game's own fields to work from.
    game.curTiles = reinterpret_cast<uint16_t*>(grid->GetFirstField());
    ASSERT_EQ(game.CreateQMap(), 1);
  }

  std::unique_ptr<CBArray> grid;
};

// Seeds so that the search's random tries on a width x height map all miss the cell.
bool SeedSoThatTheTriesMiss(int tries, int width, int height, int x, int y) {
  // Up to 60,000 seeds are rehearsed, each by making the same draws the search is expected to
  // make.
  for (int second = 0; second < 60; ++second)
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
      Seed(second, millisecond);
      bool hit = false;
      for (int i = 0; i < tries; ++i) {
        const int tryX = RandomInt(0, width - 1);
        // The row is drawn only when the column matches, as && stops early, so a try takes one
        // RandomInt call or two. The prediction holds only while the search under test draws in a
        // matching way.
        if (tryX == x && RandomInt(0, height - 1) == y) hit = true;
      }
      if (hit) continue;
      // The rehearsal used up random numbers; seeding again puts the generator back at the start
      // of the sequence just found to miss.
      Seed(second, millisecond);
      return true;
    }
  return false;
}

TEST_F(SmallMapTest, AFreeCellByTheRandomTriesThenTheScan) {
  const std::vector<std::string> onlyCorner = {"###", "###", "##."};
  const struct {
    const char* what;
    std::vector<std::string> map;
    int pcX, pcY;
    uint16_t onCell;  // kind of an object on (2, 2)
    int found;
  } cases[] = {
      {"the scan after the misses", onlyCorner, 0, 0, 0, 1},
      {"the party's cell", onlyCorner, 2, 2, 0, 0},
      {"a creature there", onlyCorner, 0, 0, kObjectCreature, 0},
      {"any object keeps EMPTY out", onlyCorner, 0, 0, kObjectItem, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseMap(c.map);
    // At 0, 0 the party stands on a wall, out of the way of the one floor cell; at 2, 2 it
    // occupies that cell itself.
    game.pcX = c.pcX;
    game.pcY = c.pcY;
    if (c.onCell == kObjectCreature) {
      ASSERT_NE(game.CreateApplyCreature(kRat, 2, 2, 0), nullptr);
    }
    if (c.onCell == kObjectItem) {
      ASSERT_NE(game.CreateApplyItem(kCoins, 2, 2), nullptr);
    }
    // Seeded last, right before the search, so that creating the object cannot shift the sequence.
    // One try hits the corner with a chance of 1 in 9, so all eight miss for about 39% of seeds
    // and one is soon found.
    ASSERT_TRUE(SeedSoThatTheTriesMiss(8, 3, 3, 2, 2));
    int x = -1, y = -1;
    // Move class 0 asks for an EMPTY cell.
    EXPECT_EQ(game.GetRandomFreeCell(&x, &y, 0), c.found);
    if (c.found) {
      // Column and row packed into one number: 2 * 10 + 2 = 22.
      EXPECT_EQ(x * 10 + y, 22);
    }
  }
  // A search that finds nothing is silent; the message about it comes from GenerateRandomEnc.
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(SmallMapTest, AOneCellMapHasNoFreeCellToTry) {
  UseMap({"."});
  Seed(0, 0);
  // Notes the first number of this seed, then seeds again. If the search returns without using up
  // a random number, the draw after it gives the same value.
  const int next = RandomInt(0, 32767);
  Seed(0, 0);
  int x = 0, y = 0;
  EXPECT_EQ(game.GetRandomFreeCell(&x, &y, kTerrainUnblocked), 0);
  EXPECT_EQ(RandomInt(0, 32767), next);
}

// No seed is needed here: with a single floor cell the encounter lands on 2, 2 whether a random
// try or the scan finds it.
TEST_F(SmallMapTest, AnEncounterThatCannotBeShownLeavesNoSlot) {
  UseMap({"###", "###", "##."});
  game.pcX = game.pcY = 0;
  CEncEntry rat;
  rat.objectType = kEncCreature;
  rat.id = kRat;
  CMDisplay* display = game.ohDisplay;
  game.ohDisplay = nullptr;
  EXPECT_EQ(game.GenerateRandomEnc(&rat), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "ERROR (GenerateRandomEnc): Could not push creature to map at 2 2"});
  // The creature was already made when placing it failed, so its slot, the cell and the redraw
  // flag must all look as they did before the call.
  EXPECT_EQ(game.creatures->CountUsed(), 0);
  EXPECT_EQ(Top(2, 2), Node(0, 0));
  EXPECT_EQ(game.redrawPending, 0);

  game.ohDisplay = display;
  EXPECT_EQ(game.GenerateRandomEnc(&rat), 1);
  // Creature 1 shows that the slot of the failed attempt is free to be used again.
  EXPECT_EQ(Top(2, 2), Node(kObjectCreature, 1));
  EXPECT_EQ(game.redrawPending, 1);  // to be drawn
}

// A game on map A (8 x 6 floor) of the map change tests with the fixture scenario's
// encounter tables, trigger list and script.
class EncountersTest : public ::testing::Test, public MapChangeGame {
 protected:
  // The base class has set up its folder by now; files of the same name are overwritten, so the
  // encounter fixtures win. The fixed seed makes the table draws repeatable.
  EncountersTest() {
    for (const auto& file :
         fs::directory_iterator(ORVEL_SOURCE_DIR "/tests/fixtures/encounters/DATA1"))
      fs::copy(file.path(), dir.File("DATA1/" + file.path().filename().string()),
               fs::copy_options::overwrite_existing);
    Seed(0, 0);
  }

  std::vector<CCreatureObj*> Listed() const {
    std::vector<CCreatureObj*> listed;
    // Slots count from 1 up to and including GetSize; empty ones are passed over.
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
      if (CCreatureObj* creature = Creature(slot)) listed.push_back(creature);
    return listed;
  }
};

TEST_F(EncountersTest, AFillTablePeoplesAMapOnItsFirstVisitOnly) {
  fs::create_directories("save/Default1");
  WriteMapData(kMapA, "ENCTABLE: 1\n");
  Start(kMapA);
  ASSERT_EQ(Listed().size(), 4u);
  for (CCreatureObj* creature : Listed()) {
    EXPECT_NE(creature->def, nullptr);
    EXPECT_EQ(Top(creature->x, creature->y), Node(kObjectCreature, creature->id));
    // The packed form is unique because both coordinates stay below 10 on an 8 x 6 map.
    EXPECT_NE(creature->x * 10 + creature->y, game.pcX * 10 + game.pcY);
  }
  EXPECT_EQ(game.encTable->GetEncCount(), 4);

  // Left and entered again: the map's data has INITDONE now.
  ASSERT_EQ(game.SaveMapData(), 1);
  ASSERT_EQ(game.LoadMap(kMapA), 1);
  EXPECT_EQ(Listed().size(), 4u);  // the four saved with the map, and no more
  EXPECT_EQ(game.encTable->GetEncCount(), 4);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(EncountersTest, WhatThreeTurnsBring) {
  // Static, so that the lambda can write to it without a capture. 255 stands for a script that has
  // not run.
  static uint8_t scriptType = 255;
  // Replaces the real command with one that only records which script type the host had while the
  // encounter's script ran.
  game.commands.Set(scmd::kCheckTriggers, [](CScriptHost& host, CScriptEngine&, CScriptLine&) {
    scriptType = host.scriptType;
    return 1;
  });
  const std::string noCell =
      "ERROR (GenerateRandomEnc): Could not generate random location for Rat (terrain 1)";
  const std::string noList = "ERROR (GenerateRandomEnc): Trigger list undefined";
  const struct {
    const char* what;
    uint16_t table;
    bool triggerList;
    int result;
    std::vector<std::string> lines;
    size_t listed;
    bool shown;  // bound, with a node on its cell
    int16_t aiDist;
    // Counts encounters even when they fail to appear: without a free cell each turn returns 0,
    // yet three turns end at 3. The script table leaves it at 0.
    int activeCount;
    uint8_t scriptType;
    bool triggerSet;
  } cases[] = {
      {"a script", 2, false, 1, {}, 0, false, 0, 0, stype::RENC, false},
      {"AGRO: 3", 3, false, 1, {}, 3, true, 3, 3, 255, false},
      {"TEMPDEF", 4, false, 1, {}, 3, false, 0, 3, 255, false},
      {"a trigger", 5, true, 1, {}, 0, false, 0, 3, 255, true},
      {"a trigger without list", 5, false, 0, {noList, noList, noList}, 0, false, 0, 3, 255, false},
      {"no free cell", 6, false, 0, {noCell, noCell, noCell}, 0, false, 0, 3, 255, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMapData(kMapA, "ENCTABLE: " + std::to_string(c.table) + "\n" +
                            (c.triggerList ? "TRIGGERLIST: 1\n" : ""));
    Start(kMapA);
    scriptType = 255;
    // The capture keeps growing from case to case, so only the lines after this point belong to
    // the current one.
    const size_t printed = cap.Lines().size();
    for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(game.DoRandomEncounter(), c.result);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(printed), lines.end()), c.lines);
    ASSERT_EQ(Listed().size(), c.listed);
    for (CCreatureObj* creature : Listed()) {
      EXPECT_EQ(creature->def != nullptr, c.shown);
      // A TEMPDEF creature holds a slot but is switched off, has no definition bound and leaves
      // its cell empty; the three checks and the flag change together.
      EXPECT_EQ(creature->stateOff, !c.shown);
      EXPECT_EQ((creature->stateFlags & kStateTempDef) != 0, !c.shown);
      EXPECT_EQ(Top(creature->x, creature->y),
                c.shown ? Node(kObjectCreature, creature->id) : Node(0, 0));
      EXPECT_EQ(creature->aiDist, c.aiDist);
    }
    EXPECT_EQ(game.encTable->GetEncCount(), c.activeCount);
    EXPECT_EQ(scriptType, c.scriptType);
    bool triggerSet = false;
    for (int y = 0; y < game.mapHeight; ++y)
      for (int x = 0; x < game.mapWidth; ++x) triggerSet |= game.qmap->GetTriggerID(x, y) == 2;
    EXPECT_EQ(triggerSet, c.triggerSet);
    // The trigger list is looked into only in the case whose map data names one.
    if (c.triggerSet) {
      EXPECT_NE(game.triggers->GetByID(2)->flags & kTriggerRemove, 0);
    }
  }
}

// The move classes are set here rather than taken from the fixture, so that the terrain alone
// decides who can stand where. A drawn creature that cannot is replaced by the first entry that
// can, and 0 means there is none.
TEST_F(EncountersTest, ACreatureForATerrain) {
  game.creatureDefs->Get(kRat)->moveClass = kTerrainLand;
  game.creatureDefs->Get(kGhost)->moveClass = kTerrainWater;
  game.creatureDefs->Get(kWisp)->moveClass = kTerrainAll;
  const struct {
    const char* what;
    uint16_t table, terrain, creature;
  } cases[] = {
      {"the rat drawn stands on land", 7, kTerrainLand, kRat},
      {"any terrain", 8, 0, kRat},
      {"water: the first creature entry that can stand there", 7, kTerrainWater, kGhost},
      {"water: no creature can", 8, kTerrainWater, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game.GetRandomEncCreatureByID(c.table, c.terrain), c.creature);
  }
  // Checked before the missing table is asked for: finding no fitting creature is a plain 0
  // without a message, while a table that cannot be loaded gives 0 and an error.
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(game.GetRandomEncCreatureByID(9, 0), 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (GetRandomEncCreature): Could not load table 9"});
  // Looking up a creature reads the table without making it the game's current one.
  EXPECT_EQ(game.encTable, nullptr);
}

}  // namespace
}  // namespace worldtest
