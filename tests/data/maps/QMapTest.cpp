/*
 * Checks CQMap, a grid whose cells each hold a stack of nodes and a trigger ID. The nodes live in
 * one list that grows on demand; they are numbered from 1 with 16 bits, and 0 stands for no node.
 * AddObject does in one call what CreateNode and PushNode do in two, and the popping and removing
 * calls either free the node or just unlink it, depending on their last argument. Init must
 * succeed before the rest is used. The fixture's map is 6 by 4; tests of growth, sizes and
 * rectangles build maps of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "data/maps/QMap.h"

namespace {

// The (kind, object id) pairs of a cell from the top down.
std::vector<std::pair<int, int>> Stack(const CQMap& qmap, int x, int y) {
  std::vector<std::pair<int, int>> out;
  for (const CQNode* node : qmap.GetStack(x, y)) out.emplace_back(node->kind, node->objectId);
  return out;
}

class QMapTest : public ::testing::Test {
 protected:
  // The third number is how many nodes the list starts with, and also its growth step. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override { ASSERT_EQ(qmap.Init(6, 4, 256), 1); }
  CQMap qmap;
};

TEST_F(QMapTest, TheNewestObjectIsOnTopAndPopsFirst) {
  ASSERT_NE(qmap.AddObject(2, 1, kObjectItem, 5), nullptr);
  ASSERT_NE(qmap.AddObject(2, 1, kObjectCreature, 3), nullptr);
  // The pairs hold kinds as plain numbers: 1 is a creature, 4 an item. The creature was added last
  // and so comes first.
  EXPECT_EQ(Stack(qmap, 2, 1), (std::vector<std::pair<int, int>>{{1, 3}, {4, 5}}));
  EXPECT_EQ(qmap.IsCellEmpty(2, 1), 0);

  // With false the node is unlinked from the cell but keeps its id, so it can be pushed onto
  // another cell later.
  const uint16_t second = qmap.PopNode(2, 1, false);
  ASSERT_NE(second, 0);
  // Popped without remove, the node stays in the list, free of its old cell.
  ASSERT_NE(qmap.GetNode(second, kObjectCreature), nullptr);
  // The link to the item below must be cut. Otherwise, pushing this node elsewhere would bring the
  // old stack along.
  EXPECT_EQ(qmap.GetNode(second, 0)->next, 0);
  const uint16_t first = qmap.PopNode(2, 1, true);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(qmap.GetNode(first, 0), nullptr);
  // 0 is never a valid id, so it can serve as the answer for an empty cell.
  EXPECT_EQ(qmap.PopNode(2, 1, true), 0);
  EXPECT_EQ(qmap.IsCellEmpty(2, 1), 1);
}

TEST_F(QMapTest, TheTopNodeIsTheOnlyOneLookedAt) {
  qmap.AddObject(0, 0, kObjectItem, 1);
  qmap.AddObject(0, 0, kObjectCreature, 2);
  // The item lies under the creature. The search does not go down the stack, so a different kind
  // on top gives null.
  EXPECT_EQ(qmap.GetTopNode(0, 0, kObjectItem), nullptr);
  ASSERT_NE(qmap.GetTopNode(0, 0, kObjectCreature), nullptr);
  // Kind 0 matches whatever is on top.
  EXPECT_EQ(qmap.GetTopNode(0, 0, 0)->objectId, 2);
  EXPECT_EQ(qmap.GetTopNode(1, 0, 0), nullptr);
}

TEST_F(QMapTest, RemovingTellsHowDeepTheObjectLay) {
  for (uint16_t id : {1, 2, 3}) qmap.AddObject(4, 3, kObjectItem, id);
  int depth = -1;
  EXPECT_NE(qmap.RemoveObjectAt(&depth, 4, 3, kObjectItem, 1, true), 0);
  // Depth counts from 0 at the top. Items 1, 2, 3 were added in this order, so 3 has depth 0, 2
  // has 1 and 1 has 2.
  EXPECT_EQ(depth, 2);
  // Taking the lowest node must leave the two above it linked in their old order.
  EXPECT_EQ(Stack(qmap, 4, 3), (std::vector<std::pair<int, int>>{{4, 3}, {4, 2}}));
  // The kind must match too; 0 matches any.
  EXPECT_EQ(qmap.RemoveObjectAt(&depth, 4, 3, kObjectCreature, 2, true), 0);
  EXPECT_NE(qmap.RemoveObjectAt(&depth, 4, 3, 0, 2, true), 0);
  EXPECT_EQ(depth, 1);
  const CQNode* top = qmap.GetTopNode(4, 3, 0);
  // Here the node itself is looked for, by its address, not by kind and object id.
  EXPECT_NE(qmap.RemoveNodeAt(&depth, 4, 3, top, true), 0);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(qmap.IsCellEmpty(4, 3), 1);
  // A node that is not in the cell is not found there.
  const CQNode* elsewhere = qmap.AddObject(0, 0, kObjectItem, 9);
  EXPECT_EQ(qmap.RemoveNodeAt(&depth, 4, 3, elsewhere, true), 0);
  EXPECT_EQ(qmap.RemoveNodeAt(&depth, 4, 3, nullptr, true), 0);
}

TEST_F(QMapTest, PositionsOffTheMapAreRefused) {
  int depth = 0;
  // Valid positions run from 0, 0 to 5, 3. Each pair is one step beyond one edge, which catches a
  // bound that is off by one.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {6, 0}, {0, 4}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(qmap.IsCellEmpty(x, y), 0);  // not empty: nothing can be put there
    EXPECT_EQ(qmap.AddObject(x, y, kObjectItem, 1), nullptr);
    EXPECT_EQ(qmap.PopNode(x, y, true), 0);
    EXPECT_EQ(qmap.DeleteTopNode(x, y), 0);
    EXPECT_EQ(qmap.GetTopNode(x, y, 0), nullptr);
    EXPECT_EQ(qmap.RemoveObjectAt(&depth, x, y, 0, 1, true), 0);
    EXPECT_EQ(qmap.GetTriggerID(x, y), 0);
    EXPECT_TRUE(qmap.GetStack(x, y).empty());
  }
}

TEST_F(QMapTest, AStaleNodeIDIsNotPushed) {
  uint16_t id = 0;
  // CreateNode puts the node in the list but on no cell, so it still has to be pushed.
  ASSERT_NE(qmap.CreateNode(&id, kObjectItem, 1), nullptr);
  // TakeNode hands the node to the caller and frees its slot, so from here on the id names
  // nothing.
  std::unique_ptr<CQNode> taken = qmap.TakeNode(id, 0);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(qmap.PushNode(1, 1, id), 0);
  EXPECT_EQ(qmap.PushNode(1, 1, 0), 0);
  // Nor a node under an id that is another's.
  uint16_t other = 0;
  qmap.CreateNode(&other, kObjectItem, 2);
  // This form checks that the id really belongs to the given node. The node taken out is still
  // alive, so the new one cannot share its address, even if it was given the same id.
  EXPECT_EQ(qmap.PushNode(1, 1, other, taken.get()), 0);
  EXPECT_EQ(qmap.IsCellEmpty(1, 1), 1);
  // The refused calls have not harmed the node: its own id still pushes it.
  EXPECT_EQ(qmap.PushNode(1, 1, other), 1);
  EXPECT_EQ(qmap.GetTopNode(1, 1, 0)->objectId, 2);
}

TEST_F(QMapTest, NodesAreLookedUpByIDAndKind) {
  uint16_t id = 0;
  qmap.CreateNode(&id, kObjectLocation, 7);
  EXPECT_EQ(id, 1);
  EXPECT_NE(qmap.GetNode(id, 0), nullptr);
  EXPECT_NE(qmap.GetNode(id, kObjectLocation), nullptr);
  EXPECT_EQ(qmap.GetNode(id, kObjectVehicle), nullptr);
  // A kind that does not match takes nothing out. The node is still there for the TakeNode with
  // kind 0 further down.
  EXPECT_EQ(qmap.TakeNode(id, kObjectVehicle), nullptr);
  EXPECT_EQ(qmap.GetNode(0, 0), nullptr);
  // The list has 256 places, so 300 lies beyond its end and must give null, not a read outside it.
  EXPECT_EQ(qmap.GetNode(300, 0), nullptr);
  // A freed slot is the next one taken.
  EXPECT_NE(qmap.TakeNode(id, 0), nullptr);
  uint16_t again = 0;
  qmap.CreateNode(&again, kObjectItem, 1);
  EXPECT_EQ(again, id);
}

TEST(QMapGrowthTest, TheListGrowsByItsStepUpToTheLastID) {
  CQMap qmap;
  ASSERT_EQ(qmap.Init(2, 2, 256), 1);
  uint16_t id = 0;
  // Fills the list exactly, as ids start at 1 and the last is 256. The next node forces the first
  // growth.
  for (int i = 0; i < 256; ++i) ASSERT_NE(qmap.CreateNode(&id, kObjectItem, 1), nullptr);
  EXPECT_EQ(id, 256);
  ASSERT_NE(qmap.CreateNode(&id, kObjectItem, 2), nullptr);
  EXPECT_EQ(id, 257);
  // The list grew to 512: the 512th node still fits before the next growth.
  for (int i = 257; i < 512; ++i) ASSERT_NE(qmap.CreateNode(&id, kObjectItem, 3), nullptr);
  EXPECT_EQ(id, 512);

  // The id is always one above i here, so node 65535 carries object id 65534, which is checked
  // below.
  for (int i = 512; i < kMaxQMapNodes; ++i)
    ASSERT_NE(qmap.CreateNode(&id, kObjectItem, uint16_t(i)), nullptr);
  EXPECT_EQ(id, 65535);
  // Puts a live node on a cell, so that the refusal can be checked against the stacks as well as
  // the list.
  ASSERT_EQ(qmap.PushNode(0, 0, 1), 1);
  // The 65,536th node would be numbered 0: refused, and no live node changes.
  uint16_t refused = 77;
  EXPECT_EQ(qmap.CreateNode(&refused, kObjectCreature, 9), nullptr);
  // The marker value 77 shows that a refused call does not write to the id it was given.
  EXPECT_EQ(refused, 77);
  EXPECT_EQ(qmap.AddObject(1, 1, kObjectCreature, 9), nullptr);
  EXPECT_EQ(qmap.IsCellEmpty(1, 1), 1);
  EXPECT_EQ(qmap.GetNode(65535, 0)->objectId, 65534);
  EXPECT_EQ(qmap.GetNode(1, 0)->objectId, 1);
  // The cell must still lead to node 1 after all the growth in between.
  EXPECT_EQ(qmap.GetTopNode(0, 0, 0), qmap.GetNode(1, 0));
  // Once a node goes, its id is free again.
  EXPECT_NE(qmap.TakeNode(300, 0), nullptr);
  // Being full is not final: freeing node 300 makes room for one more, which takes that number.
  EXPECT_NE(qmap.CreateNode(&id, kObjectCreature, 9), nullptr);
  EXPECT_EQ(id, 300);
}

TEST(QMapGrowthTest, ASmallListGrowsByItsOwnSize) {
  CQMap qmap;
  // Starting with 2 places, the list must grow to 4 and then 6 to take five nodes. The stack of
  // five shows that links survive the growth, and the next node gets id 6.
  ASSERT_EQ(qmap.Init(1, 1, 2), 1);
  uint16_t id = 0;
  for (int i = 0; i < 5; ++i) ASSERT_NE(qmap.AddObject(0, 0, kObjectItem, uint16_t(i)), nullptr);
  EXPECT_EQ(qmap.GetStack(0, 0).size(), 5u);
  qmap.CreateNode(&id, kObjectItem, 9);
  EXPECT_EQ(id, 6);
}

TEST(QMapGrowthTest, SizesOutsideTheMapRangeAreRefused) {
  CQMap qmap;
  EXPECT_EQ(qmap.Init(0, 5, 256), 0);
  EXPECT_EQ(qmap.Init(5, -1, 256), 0);
  // 32767 is the largest value of the 16-bit signed sizes that GetSize returns.
  EXPECT_EQ(qmap.Init(32768, 1, 256), 0);
  ASSERT_EQ(qmap.Init(32767, 1, 0), 1);  // n below 1 counts as 1
  int16_t width = 0, height = 0;
  qmap.GetSize(&width, &height);
  EXPECT_EQ(width, 32767);
  EXPECT_EQ(height, 1);
  EXPECT_NE(qmap.AddObject(32766, 0, kObjectItem, 1), nullptr);
  // The list began with one place, so this second node needs it to grow.
  EXPECT_NE(qmap.AddObject(32766, 0, kObjectItem, 2), nullptr);
}

TEST_F(QMapTest, FreeingTheNodesEmptiesEveryStack) {
  qmap.AddObject(1, 1, kObjectItem, 1);
  qmap.AddObject(1, 1, kObjectItem, 2);
  // With -1 for x2 and y2 the rectangle is the single cell 1, 1.
  qmap.SetTriggerID(4, 1, 1, -1, -1);
  EXPECT_EQ(qmap.FreeNodes(), 1);
  EXPECT_EQ(qmap.IsCellEmpty(1, 1), 1);
  // Trigger IDs are kept apart from the nodes and survive FreeNodes.
  EXPECT_EQ(qmap.GetTriggerID(1, 1), 4);
  // A node made afterwards is not taken for one of the old stacks.
  ASSERT_NE(qmap.AddObject(2, 2, kObjectCreature, 5), nullptr);
  EXPECT_EQ(qmap.IsCellEmpty(1, 1), 1);
}

// The cells AnyTopNode visits over a rectangle, sorted, against those GetTopNode names there,
// after nodes were added, moved across blocks, popped, buried and freed.
TEST(QMapAnyTopNodeTest, VisitsTheCellsGetTopNodeNames) {
  CQMap qmap;
  ASSERT_EQ(qmap.Init(11, 9, 64), 1);
  using Cells = std::vector<std::pair<int, int>>;
  auto visited = [&](int x1, int y1, int x2, int y2) {
    Cells out;
    qmap.AnyTopNode(x1, y1, x2, y2, kObjectCreature, [&](int x, int y, const CQNode& node) {
      // The callback must be given the very node GetTopNode returns, not just a matching position.
      EXPECT_EQ(&node, qmap.GetTopNode(x, y, kObjectCreature));
      out.emplace_back(x, y);
      // False asks for the next cell; true would end the walk.
      return false;
    });
    // The order of the visits is left open, so both sides are compared sorted. The list built by
    // named is already in this order, by x and then y.
    std::sort(out.begin(), out.end());
    return out;
  };
  auto named = [&](int x1, int y1, int x2, int y2) {
    Cells out;
    // GetTopNode is asked within the 11 by 9 map alone, which is the same cutting that AnyTopNode
    // has to do for a rectangle reaching over the edge.
    for (int x = std::max(x1, 0); x <= std::min(x2, 10); ++x)
      for (int y = std::max(y1, 0); y <= std::min(y2, 8); ++y)
        if (qmap.GetTopNode(x, y, kObjectCreature)) out.emplace_back(x, y);
    return out;
  };
  auto same = [&](const char* step) {
    // The whole map, rectangles reaching over two opposite corners, a single column, and one with
    // x1 above x2, which must visit nothing.
    const int rects[][4] = {
        {0, 0, 10, 8}, {-5, -5, 3, 3}, {4, 4, 20, 20}, {5, 0, 5, 8}, {7, 3, 6, 8}};
    for (const auto& r : rects)
      EXPECT_EQ(visited(r[0], r[1], r[2], r[3]), named(r[0], r[1], r[2], r[3]))
          << step << " over " << r[0] << "," << r[1] << ".." << r[2] << "," << r[3];
  };
  // Spreads the creatures over the map: id 1 lands on 17 % 11, 5 % 9 = 6, 5 and id 2 on 34 % 11,
  // 10 % 9 = 1, 1. The steps below use these two cells.
  for (uint16_t id = 1; id <= 6; ++id)
    qmap.AddObject(id * 17 % 11, id * 5 % 9, kObjectCreature, id);
  qmap.AddObject(10, 8, kObjectCreature, 7);
  same("added");
  const uint16_t moved = qmap.PopNode(6, 5, false);
  ASSERT_NE(moved, 0);
  // The node keeps its id while moving, so the old place must stop being visited and the new one
  // start.
  ASSERT_EQ(qmap.PushNode(1, 7, moved), 1);
  same("moved");
  EXPECT_EQ(qmap.DeleteTopNode(10, 8), 1);
  qmap.AddObject(1, 1, kObjectItem, 1);  // on the creature of 1, 1, which no longer counts
  same("popped and buried");
  qmap.FreeNodes();
  // After everything was freed, this one creature must be the only cell found, with nothing left
  // over from before.
  qmap.AddObject(9, 2, kObjectCreature, 8);
  same("freed");
  // The callback would stop at the first item, so false means that it was never called: a creature
  // is the one node left.
  EXPECT_FALSE(
      qmap.AnyTopNode(0, 0, 10, 8, kObjectItem, [](int, int, const CQNode&) { return true; }));
}

TEST_F(QMapTest, TriggerIDsFillRectanglesInsideTheMap) {
  struct Case {
    int x1, y1, x2, y2;
    int result;
    std::vector<std::pair<int, int>> cells;  // those given id 7
  };
  // An x2 or y2 of -1 means the same as x1 or y1, so 1, 2, 3, -1 is a row of three cells. A
  // rectangle reaching off the map is refused whole and not cut to fit, while one with its ends
  // reversed succeeds without setting anything.
  const Case cases[] = {
      {2, 3, -1, -1, 1, {{2, 3}}},
      {1, 2, 3, -1, 1, {{1, 2}, {2, 2}, {3, 2}}},
      {4, 0, 5, 1, 1, {{4, 0}, {5, 0}, {4, 1}, {5, 1}}},
      {0, 0, 6, 0, 0, {}},   // x2 at the width
      {0, 0, 0, 4, 0, {}},   // y2 at the height
      {-1, 0, 2, 0, 0, {}},  // x1 off the map
      {0, 4, -1, -1, 0, {}},
      {3, 1, 2, 1, 1, {}},  // x2 < x1: nothing to set
      {3, 2, 3, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
    // A fresh map for each case, so that the ids of one do not show up in the next.
    CQMap grid;
    ASSERT_EQ(grid.Init(6, 4, 16), 1);
    EXPECT_EQ(grid.SetTriggerID(7, c.x1, c.y1, c.x2, c.y2), c.result);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        if (grid.GetTriggerID(x, y) == 7) set.emplace_back(x, y);
    std::sort(set.begin(), set.end(), [](auto a, auto b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(set, c.cells);
  }
}

TEST_F(QMapTest, TriggerIDsAreClearedAndReplaced) {
  qmap.SetTriggerID(3, 0, 0, 2, 0);
  // Where rectangles overlap the later call wins, so the row 3 3 3 becomes 3 5 3.
  qmap.SetTriggerID(5, 1, 0, -1, -1);
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 3);
  EXPECT_EQ(qmap.GetTriggerID(1, 0), 5);
  EXPECT_EQ(qmap.GetTriggerIDUnchecked(2, 0), 3);
  // Setting 0 clears the cell, as 0 stands for no trigger.
  EXPECT_EQ(qmap.SetTriggerID(0, 2, 0, -1, -1), 1);
  EXPECT_EQ(qmap.GetTriggerID(2, 0), 0);
  EXPECT_EQ(qmap.ClearTriggerIDs(), 1);
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 0);
  EXPECT_EQ(qmap.GetTriggerID(1, 0), 0);
}

}  // namespace
