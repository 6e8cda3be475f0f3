// The stack order file of the current map, written from the game's object lists and read back
// into its grid and overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "world/maps/StackOrder.h"

namespace {

using namespace worldtest;

// Checks that the order of objects within a cell survives a save and a load. The fixture builds a
// game by hand, Put stacks objects on a cell, and the tests then run SaveQMapStackOrder or
// LoadQMapStackOrder and look at the result through Stack (the grid's nodes), Overlay (the tile
// shown) and the captured error lines. The file names a cell and then its objects from the top
// down, so a load only reorders objects that are already on the map.
constexpr const char* kPath = "save/Default1/qmstack3.dat";
constexpr uint16_t kRatTile = kHero, kCoinsTile = kWall;

class StackOrderTest : public ::testing::Test, public GameDisplays {
 protected:
  // All four object lists have to exist even though no test adds a vehicle or a location, because
  // the save refuses to run with one missing. Creatures and items get four slots, enough for the
  // slots 1 and 2 used here.
  StackOrderTest() {
    std::filesystem::create_directories("save/Default1");
    map->mapID = 3;
    game.scenarioID = 1;
    game.mapWidth = game.mapHeight = kMapSize;
    game.CreateQMap();
    game.creatureDefs = std::make_unique<CCreatureDefList>();
    game.itemDefs = std::make_unique<CItemDefList>();
    game.creatureDefs->Init(1);
    game.itemDefs->Init(1);
    auto* rat = new CCreatureDef;
    rat->tile = kRatTile;
    game.creatureDefs->Set(1, rat);
    auto* coins = new CItemDef;
    coins->tile = kCoinsTile;
    game.itemDefs->Set(1, coins);
    game.creatures = std::make_unique<CCreatureObjList>();
    game.vehicles = std::make_unique<CVehicleObjList>();
    game.locations = std::make_unique<CLocationObjList>();
    game.items = std::make_unique<CItemObjList>();
    game.creatures->Init(4);
    game.items->Init(4);
  }

  // A rat (creature slot) or coins (item slot) at x, y, shown on top of the cell.
  void Put(uint16_t kind, uint16_t slot, int x, int y) {
    CMapObject* object = nullptr;
    uint16_t tile = 0;
    if (kind == kObjectCreature) {
      auto* rat = new CCreatureObj;
      rat->Bind(slot, game.creatureDefs->Get(1));
      game.creatures->Set(slot, rat);
      object = rat;
      tile = kRatTile;
    } else {
      auto* coins = new CItemObj;
      coins->Bind(slot, game.itemDefs->Get(1));
      game.items->Set(slot, coins);
      object = coins;
      tile = kCoinsTile;
    }
    object->x = int16_t(x);
    object->y = int16_t(y);
    // A failed ASSERT returns from Put alone and the test goes on after it. The macro also needs
    // Put to stay void.
    ASSERT_EQ(game.AddCellObject(x, y, tile, 0, kind, slot), 1);
  }

  // Pairs of kind and object id, top first: a rat in slot 2 on coins in slot 1 reads {1, 2}, {4,
  // 1}.
  std::vector<std::pair<int, int>> Stack(int x, int y) const {
    std::vector<std::pair<int, int>> out;
    for (const CQNode* node : game.qmap->GetStack(x, y))
      out.emplace_back(node->kind, node->objectId);
    return out;
  }

  uint16_t Overlay(int x, int y) const {
    uint16_t tile = 0;
    overhead.GetOverlay()->GetCell(&tile, x, y);
    return tile;
  }
};

TEST_F(StackOrderTest, ACreatureOnAnItemIsWrittenOnceAndComesBackOnTop) {
  Put(kObjectItem, 1, 4, 5);
  Put(kObjectCreature, 2, 4, 5);
  // The mark is the third number of an E line, so the rat's line ends in 1 and the coins' line in
  // 0.
  game.qmap->GetTopNode(4, 5, 0)->mark = 1;
  ASSERT_EQ(SaveQMapStackOrder(game), 1);
  EXPECT_EQ(testsupport::ReadFile(kPath),
            "STACK: 4 5\n"
            "E: 1 2 1\n"
            "E: 4 1 0\n");

  // The objects put back one by one, the other way up.
  game.CreateQMap();
  ASSERT_EQ(game.AddCellObject(4, 5, kRatTile, 0, kObjectCreature, 2), 1);
  ASSERT_EQ(game.AddCellObject(4, 5, kCoinsTile, 0, kObjectItem, 1), 1);
  // The coins went on last and show, so the rat seen after the load can only come from the file's
  // order.
  ASSERT_EQ(Overlay(4, 5), kCoinsTile);
  ASSERT_EQ(LoadQMapStackOrder(game), 1);
  EXPECT_EQ(Stack(4, 5), (std::vector<std::pair<int, int>>{{1, 2}, {4, 1}}));
  EXPECT_EQ(game.qmap->GetTopNode(4, 5, 0)->mark, 1);
  EXPECT_EQ(Overlay(4, 5), kRatTile);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(StackOrderTest, AMapWithoutStacksLeavesNoFile) {
  Put(kObjectItem, 1, 1, 1);  // alone on its cell
  Put(kObjectItem, 2, 2, 2);
  Put(kObjectCreature, 1, 2, 2);
  // Cell 2 2 holds two objects, yet with its top switched off it is not written as a stack. Cell 1
  // 1 has one object and no order to keep.
  game.creatures->Get(1)->stateOff = 1;  // a switched-off top
  dir.Write(kPath, "STACK: 9 9\n");      // from an earlier save
  ASSERT_EQ(SaveQMapStackOrder(game), 1);
  EXPECT_FALSE(std::filesystem::exists(kPath));
  // No file is no stack to restore.
  EXPECT_EQ(LoadQMapStackOrder(game), 1);
  EXPECT_EQ(cap.Text(), "");
}

// The stack that does not match is passed over with the error line; the one after it applies.
TEST_F(StackOrderTest, AStackThatDoesNotMatchIsPassedOverAndTheOthersApply) {
  Put(kObjectItem, 1, 3, 3);
  Put(kObjectCreature, 1, 3, 3);
  Put(kObjectItem, 2, 6, 6);
  Put(kObjectCreature, 2, 6, 6);
  // Both texts run on the same game, so the second one meets 3 3 as the first left it. In each,
  // the stack at 6 6 comes first and is the bad one, which shows that reading goes on after a
  // mismatch.
  for (const char* text : {
           // one E: more than the first stack holds
           "STACK: 6 6\nE: 4 2 0\nE: 1 2 0\nE: 4 2 0\nSTACK: 3 3\nE: 4 1 0\nE: 1 1 0\n",
           // an object of the other cell
           "STACK: 6 6\nE: 4 1 0\nE: 1 2 0\nSTACK: 3 3\nE: 4 1 0\nE: 1 1 0\n",
       }) {
    SCOPED_TRACE(text);
    dir.Write(kPath, text);
    // One stack passed over makes the whole load return 0, although the stack at 3 3 was applied.
    EXPECT_EQ(LoadQMapStackOrder(game), 0);
    EXPECT_EQ(Stack(6, 6), (std::vector<std::pair<int, int>>{{1, 2}, {4, 2}}));
    EXPECT_EQ(Overlay(6, 6), kRatTile);
    EXPECT_EQ(Stack(3, 3), (std::vector<std::pair<int, int>>{{4, 1}, {1, 1}}));
    EXPECT_EQ(Overlay(3, 3), kCoinsTile);
  }
  // One error line for each of the two loads.
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>(
                2, "ERROR (LoadQMapStackOrder): Load of stack order save file failed")));
}

TEST_F(StackOrderTest, ATopWithoutTilesFailsBeforeAnythingChanges) {
  Put(kObjectItem, 1, 3, 3);
  Put(kObjectCreature, 1, 3, 3);
  // The file wants the coins on top, but without a definition they have no tile to show there. The
  // load has to find this out before it reorders the nodes, or grid and overlay would disagree.
  game.items->Get(1)->def = nullptr;
  dir.Write(kPath, "STACK: 3 3\nE: 4 1 0\nE: 1 1 0\n");
  EXPECT_EQ(LoadQMapStackOrder(game), 0);
  EXPECT_EQ(Stack(3, 3), (std::vector<std::pair<int, int>>{{1, 1}, {4, 1}}));
}

TEST_F(StackOrderTest, WithoutASaveFolderNothingIsWritten) {
  // The constructor made this folder, so it is taken away again to make opening the file fail.
  std::filesystem::remove_all("save");
  EXPECT_EQ(SaveQMapStackOrder(game), 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (SaveQMapStackOrder): Could not open save\\Default1\\qmstack3.dat"});
}

TEST_F(StackOrderTest, AMissingListFailsTheSave) {
  // No vehicle is on the map, but a missing list still counts as an error and not as an empty one.
  game.vehicles.reset();
  EXPECT_EQ(SaveQMapStackOrder(game), 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (SaveQMapStackOrder): List cannot be NULL"});
  EXPECT_FALSE(std::filesystem::exists(kPath));
}

}  // namespace
