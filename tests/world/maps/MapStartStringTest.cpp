// Map start options: side letters select the arrival, CRA takes the leading creatures away,
// TD marks a trigger done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "data/maps/QMap.h"

namespace worldtest {
namespace {

class MapStartStringTest : public ::testing::Test, public MapChangeGame {
 protected:
  // Rats in slots 1 to 3 and 5, trigger 5 in the list.
  MapStartStringTest() {
    WriteMapData(kMapA,
                 "TRIGGERLIST: 1\nCLIST: 6\nC: 1 1 1 1\nC: 2 1 2 1\nC: 3 1 3 1\nC: 5 1 5 1\nEND\n");
    Write("triglist1.dat", "LIST: 5\nT: 5\nP: 0 0\nEND\n");
  }
  // The occupied creature slots.
  std::vector<int> Slots() const {
    std::vector<int> slots;
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
      if (Creature(slot)) slots.push_back(slot);
    return slots;
  }
};

TEST_F(MapStartStringTest, TheOptions) {
  struct Case {
    const char* text;
    uint8_t side;
    int result;
    std::vector<int> slots;  // the creatures left
    bool done;               // trigger 5
    const char* message;
  } cases[] = {
      {"N CRA", 1, 1, {1, 2, 3, 5}, false, nullptr},
      {"E CRA W TD 5", 1, 1, {5}, true, nullptr},  // W does not turn the switch off
      {"O CRA", 255, 1, {5}, false, nullptr},
      {"", 1, 1, {1, 2, 3, 5}, false, nullptr},
      {"TD", 1, 0, {1, 2, 3, 5}, false, "ERROR (ProcessMapStartString TD): Missing param"},
      {"E TD 99",
       1,
       0,
       {1, 2, 3, 5},
       false,
       "ERROR (ProcessMapStartString TD): Invalid trigger 99"},
      {"N TD 99", 1, 1, {1, 2, 3, 5}, false, nullptr},  // not this arrival
      {"XYZ", 1, 0, {1, 2, 3, 5}, false, "ERROR (ProcessMapStartString): Invalid option: XYZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Start(kMapA);
    const size_t printed = cap.Lines().size();
    EXPECT_EQ(ProcessMapStartString(game, c.text, c.side), c.result);
    EXPECT_EQ(Slots(), c.slots);
    EXPECT_EQ((game.triggers->GetByID(5)->flags & kTriggerDone) != 0, c.done);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(lines.size(), printed + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(lines.back(), c.message);
    }
  }
}

TEST_F(MapStartStringTest, ACreatureUnderAnItemGoesAndTheItemStays) {
  Start(kMapA);
  // The stack order can leave an item over a creature.
  CItemObj* torch = game.CreateApplyItem(kTorch, 2, 1);
  ASSERT_NE(torch, nullptr);
  ASSERT_EQ(Top(2, 1), Node(kObjectItem, torch->id));
  EXPECT_EQ(ProcessMapStartString(game, "E CRA", 1), 1);
  EXPECT_EQ(Top(2, 1), Node(kObjectItem, torch->id));
  EXPECT_EQ(game.qmap->GetTopNode(2, 1, kObjectCreature), nullptr);
  EXPECT_EQ(Overlay(2, 1), kWall);  // the torch's tile
  EXPECT_EQ(Top(1, 1), Node(0, 0));
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
}  // namespace worldtest
