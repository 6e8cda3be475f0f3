// The enemies of a zoom battle placed in rows along a side or on a formation's offsets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PrintCapture.h"
#include "data/zoom/ZoomPlacement.h"
#include "framework/Debug.h"

namespace {

using Cell = std::pair<int, int>;

// The size is the most creatures the list can hold, so it also limits a placement.
std::unique_ptr<CCreatureObjList> EmptyList(int size) {
  auto list = std::make_unique<CCreatureObjList>();
  list->Init(size);
  return list;
}

// The cells of the creatures in slot order, each with its slot as object id.
std::vector<Cell> Cells(const CCreatureObjList& list) {
  std::vector<Cell> cells;
  // Slots run from 1 up to and including the size, and empty ones are skipped.
  for (int slot = 1; slot <= list.GetSize(); ++slot) {
    const CCreatureObj* creature = list.Get(slot);
    if (!creature) continue;
    EXPECT_EQ(creature->id, slot);
    cells.emplace_back(creature->x, creature->y);
  }
  return cells;
}

std::vector<uint16_t> Kinds(const CCreatureObjList& list) {
  std::vector<uint16_t> kinds;
  for (int slot = 1; slot <= list.GetSize(); ++slot)
    if (const CCreatureObj* creature = list.Get(slot)) kinds.push_back(creature->defId);
  return kinds;
}

std::unique_ptr<ZMSpecList> KindList(const std::vector<ZMEncSpec>& specs) {
  auto list = std::make_unique<ZMSpecList>();
  // One slot for each spec, filled in the order given, which is the order in which the placement
  // uses the kinds.
  list->Init(int(specs.size()));
  for (const ZMEncSpec& spec : specs) list->AddToFreeSlot(nullptr, new ZMEncSpec(spec));
  return list;
}

TEST(ZoomPlacementTest, RowsFillFromTheMiddleOutwardsTheFarthestRowFirst) {
  std::unique_ptr<CCreatureObjList> list = EmptyList(16);
  int made = 0;
  ASSERT_EQ(PlaceZMRows(list.get(), 10, 8, 10, 7, nullptr, 0, {}, &made), 1);
  EXPECT_EQ(made, 10);
  // Rows on a map 10 wide are 10 - 2 = 8 long, so ten creatures make a full row and a row of two.
  // The full one stands farther from the side, at y 2; each row begins at x 5 and alternates
  // outwards, 4, 6, 3, 7 and so on.
  EXPECT_EQ(Cells(*list),
            (std::vector<Cell>{
                {5, 2}, {4, 2}, {6, 2}, {3, 2}, {7, 2}, {2, 2}, {8, 2}, {1, 2}, {5, 1}, {4, 1}}));
  EXPECT_EQ(Kinds(*list), std::vector<uint16_t>(10, 7));
}

TEST(ZoomPlacementTest, OneCreatureStandsInTheMiddleOfItsSideOneCellIn) {
  // The same cells that GetSideStart gives for a 10 by 8 map.
  const Cell expected[] = {{5, 1}, {8, 4}, {5, 6}, {1, 4}};
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    std::unique_ptr<CCreatureObjList> list = EmptyList(4);
    int made = 0;
    ASSERT_EQ(PlaceZMRows(list.get(), 10, 8, 1, 7, nullptr, side, {}, &made), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Cells(*list), std::vector<Cell>{expected[side]});
  }
}

TEST(ZoomPlacementTest, RowsTurnWithTheirSide) {
  // Four creatures in rows of three give a full far row and one creature nearer the side. The
  // whole pattern is rotated, so the second creature stands left of the middle on side 0, above it
  // on side 1, right of it on side 2 and below it on side 3.
  const struct {
    int side;
    std::vector<Cell> cells;
  } cases[] = {
      {0, {{4, 2}, {3, 2}, {5, 2}, {4, 1}}},
      {1, {{6, 4}, {6, 3}, {6, 5}, {7, 4}}},
      {2, {{4, 5}, {5, 5}, {3, 5}, {4, 6}}},
      {3, {{2, 4}, {2, 5}, {2, 3}, {1, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    std::unique_ptr<CCreatureObjList> list = EmptyList(8);
    int made = 0;
    // Rows of three on a map whose rows would be seven long.
    ASSERT_EQ(PlaceZMRows(list.get(), 9, 8, 4, 7, nullptr, c.side, {false, -2}, &made), 1);
    EXPECT_EQ(Cells(*list), c.cells);
  }
}

TEST(ZoomPlacementTest, TheBackFlagMovesTheRowsToTheEdge) {
  std::unique_ptr<CCreatureObjList> list = EmptyList(16);
  int made = 0;
  ASSERT_EQ(PlaceZMRows(list.get(), 10, 8, 10, 7, nullptr, 0, {true, 0}, &made), 1);
  const std::vector<Cell> cells = Cells(*list);
  ASSERT_EQ(cells.size(), 10u);
  // Without the flag these two creatures stand at y 2 and y 1; the flag moves both rows one cell
  // towards the side, the nearer one onto the edge.
  EXPECT_EQ(cells[0], Cell(5, 1));
  EXPECT_EQ(cells[9], Cell(4, 0));
}

// Rows that reach beyond the map make no creature there, and the count says so.
TEST(ZoomPlacementTest, CellsOffTheMapArePassedOver) {
  // In the first case the length falls to its least, one, so forty rows reach from y 40 to y 1 and
  // only y 1 to 5 lie on the map. In the second the row is 8 + 2 * 3 = 14 long, and 10 of its
  // cells are on the map.
  const struct {
    const char* name;
    int width, height, n;
    ZMRowRule rule;
    int side;
    int made;
  } cases[] = {
      {"rows of one deeper than the map", 10, 6, 40, {false, -10}, 0, 5},
      {"rows longer than the map is wide", 10, 6, 14, {false, 3}, 0, 10},
      {"the back flag on the bottom side", 10, 6, 30, {true, 0}, 2, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Room for more than the 40 creatures of the largest case, so a lower count can only come from
    // cells off the map.
    std::unique_ptr<CCreatureObjList> list = EmptyList(64);
    int made = -1;
    ASSERT_EQ(PlaceZMRows(list.get(), c.width, c.height, c.n, 7, nullptr, c.side, c.rule, &made),
              1);
    EXPECT_EQ(made, c.made);
    const std::vector<Cell> cells = Cells(*list);
    EXPECT_EQ(int(cells.size()), c.made);
    for (const auto& [x, y] : cells) {
      EXPECT_TRUE(x >= 0 && x < c.width && y >= 0 && y < c.height) << x << "," << y;
    }
  }
}

TEST(ZoomPlacementTest, KindsComeInTheListsOrderEachForItsCount) {
  testsupport::PrintCapture cap;
  // This is a switch, not a setting: the second call below turns the output off again, or later
  // tests would print too.
  ToggleDBG();
  std::unique_ptr<ZMSpecList> kinds = KindList({{12, 3}, {14, 2}});
  std::unique_ptr<CCreatureObjList> list = EmptyList(16);
  int made = 0;
  // Seven asked for, five in the list: the list running out ends the placement.
  ASSERT_EQ(PlaceZMRows(list.get(), 10, 8, 7, 0, kinds.get(), 0, {}, &made), 1);
  ToggleDBG();
  EXPECT_EQ(made, 5);
  // The kind argument of 0 is accepted because the list supplies the kinds. Each is used up before
  // the next begins, with one debug line as it starts.
  EXPECT_EQ(Kinds(*list), (std::vector<uint16_t>{12, 12, 12, 14, 14}));
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"DBG: Creating 3 of type 12", "DBG: Creating 2 of type 14"}));
}

TEST(ZoomPlacementTest, AFormationGrowsFromTheSidesCorner) {
  // Offsets are measured from the corner and turn with the side. For side 2 the corner is 9, 7,
  // where {1, 0} leads left to 8, 7 and {0, 1} up to 9, 6, while {-1, 0} would be 10, 7. For side
  // 1 the same {1, 0} leads down from 9, 0 to 9, 1.
  const ZMOffset formation[] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}};
  std::unique_ptr<CCreatureObjList> list = EmptyList(8);
  int made = 0;
  ASSERT_EQ(PlaceZMFormation(list.get(), 10, 8, formation, 4, 7, nullptr, 2, &made), 1);
  // The last offset falls beyond the bottom right corner.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(Cells(*list), (std::vector<Cell>{{9, 7}, {8, 7}, {9, 6}}));

  list = EmptyList(8);
  // Only the first two offsets are used, as the count says, though the array holds more.
  ASSERT_EQ(PlaceZMFormation(list.get(), 10, 8, formation, 2, 7, nullptr, 1, &made), 1);
  EXPECT_EQ(Cells(*list), (std::vector<Cell>{{9, 0}, {9, 1}}));
}

TEST(ZoomPlacementTest, PlacementsAreRefusedWithoutWhatTheyNeed) {
  std::unique_ptr<CCreatureObjList> list = EmptyList(8);
  const ZMOffset formation[] = {{0, 0}};
  // Starts at -1 to show that even a refused call sets the count to 0.
  int made = -1;
  EXPECT_EQ(PlaceZMRows(nullptr, 10, 8, 1, 7, nullptr, 0, {}, &made), 0);
  EXPECT_EQ(made, 0);
  // Three cells are too few in either direction, whatever the number of creatures.
  EXPECT_EQ(PlaceZMRows(list.get(), 3, 8, 1, 7, nullptr, 0, {}, &made), 0);
  EXPECT_EQ(PlaceZMRows(list.get(), 10, 3, 1, 7, nullptr, 0, {}, &made), 0);
  EXPECT_EQ(PlaceZMRows(list.get(), 10, 8, 0, 7, nullptr, 0, {}, &made), 0);
  EXPECT_EQ(PlaceZMRows(list.get(), 10, 8, 1, 7, nullptr, 4, {}, &made), 0);
  EXPECT_EQ(PlaceZMFormation(list.get(), 10, 8, formation, 0, 7, nullptr, 0, &made), 0);
  // Kind 0 is refused when no kind list is given to replace it.
  EXPECT_EQ(PlaceZMFormation(list.get(), 10, 8, formation, 1, 0, nullptr, 0, &made), 0);
  // The braces pass a null formation although the count asks for one offset.
  EXPECT_EQ(PlaceZMFormation(list.get(), 10, 8, {}, 1, 7, nullptr, 0, &made), 0);
  // No refused call may leave a creature behind.
  EXPECT_EQ(list->CountUsed(), 0);
}

TEST(ZoomPlacementTest, AFullCreatureListStopsThePlacement) {
  std::unique_ptr<CCreatureObjList> list = EmptyList(3);
  int made = 0;
  // Unlike a kind list that runs out, a full creature list is a failure. The three creatures
  // already placed stay in the list and are counted.
  EXPECT_EQ(PlaceZMRows(list.get(), 10, 8, 5, 7, nullptr, 0, {}, &made), 0);
  EXPECT_EQ(made, 3);
}

}  // namespace
