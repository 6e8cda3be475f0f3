// Moving the party: the step's direction, the facing's offset and the square a command acts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovementGame.h"
#include "framework/Print.h"

namespace {

using namespace worldtest;

class MovementTest : public ::testing::Test, public MovementGame {};

TEST_F(MovementTest, DiagonalStepsCountAsNorthEastOrSouth) {
  const struct {
    int dx, dy;
    uint8_t direction;
  } cases[] = {{0, -1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {1, 1, 1},
               {0, 1, 2},  {-1, 1, 2}, {-1, 0, 3},  {0, 0, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(game.GetStepDirection(c.dx, c.dy), c.direction);
  }
}

TEST_F(MovementTest, TheFacingsOffset) {
  const struct {
    uint8_t facing;
    int n, dx, dy;
  } cases[] = {{0, 1, 0, -1}, {1, 2, 2, 0}, {2, 3, 0, 3}, {3, 1, -1, 0}, {255, 4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.facing));
    game.facing = c.facing;
    int dx = 9, dy = 9;
    game.GetFacingOffset(&dx, &dy, c.n);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

TEST_F(MovementTest, TheTargetSquareAheadOrInADirection) {
  int x = -9, y = -9;
  // First person: the cell ahead, no key read.
  game.displayMode = 2;
  game.facing = 3;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, kStart - 1);
  EXPECT_EQ(y, kStart);
  // Overhead: a direction from a key; Space and other keys cancel.
  game.displayMode = 1;
  const struct {
    const char* keys;
    int result, x, y;
    const char* printed;
  } cases[] = {
      {"key DOWN", 1, kStart, kStart + 1, "-SOUTH"},
      {"key SPACE", 0, 0, 0, "-NOT HERE!"},
      {"key Q", 0, 0, 0, "-NOTHING!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Keys(c.keys);
    const std::vector<std::string> before = cap.Lines();
    x = y = 0;
    EXPECT_EQ(game.PromptTargetSquare(&x, &y), c.result);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    const std::vector<std::string> after = cap.Lines();
    EXPECT_EQ(after.back(), c.printed);
    PrintNewLine();
  }
}

TEST_F(MovementTest, TheTargetSquareBeyondTheMapsEdges) {
  // At the north-west corner: north has a FILL border, west a WRAP link, south nothing.
  auto border = [](uint8_t linkType) {
    auto* record = new CMapBorder;
    record->fillMode = kBorderFillTile;
    record->linkType = linkType;
    return record;
  };
  map->SetBorder(kSideN, border(kBorderBlocked));
  map->SetBorder(kSideW, border(kBorderWrap));
  game.displayMode = 2;
  game.pcX = game.pcY = 0;
  int x = -9, y = -9;
  game.facing = 0;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"NOT HERE!"});
  EXPECT_EQ(x, -9);
  game.facing = 3;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, kMapSize - 1);
  EXPECT_EQ(y, 0);
  // A side without a border record gives the cell off the map as it is.
  game.pcY = kMapSize - 1;
  game.facing = 2;
  EXPECT_EQ(game.PromptTargetSquare(&x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, kMapSize);
}

}  // namespace
