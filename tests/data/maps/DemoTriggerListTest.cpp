// The demo's trigger lists load from the built scenario folder without a message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "script/ScriptLine.h"

namespace {

std::string Said(const CTrigger* trigger) {
  const CScriptLine* line = trigger && trigger->script ? trigger->script->GetAt(0) : nullptr;
  return line && line->GetArgCount() ? line->GetArg(0) : "";
}

TEST(DemoTriggerListTest, TheVillageTriggersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CQMap qmap;
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);  // Brindlemoor's size
  std::unique_ptr<CTriggerZoneList> zones;
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 1, &qmap, &zones);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_NE(list, nullptr);

  const CTrigger* gate = list->GetByID(1);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->flags, kTriggerOnce);
  EXPECT_EQ(Said(gate), "The marsh road leads east.");
  EXPECT_EQ(qmap.GetTriggerID(22, 7), 1);
  EXPECT_EQ(qmap.GetTriggerID(23, 7), 0);  // the gate itself

  const CTrigger* lake = list->GetByID(2);
  ASSERT_NE(lake, nullptr);
  EXPECT_EQ(Said(lake), "The water is cold and still.");
  const CTrigger* inn = list->GetByID(3);
  ASSERT_NE(inn, nullptr);
  // Said only on the step into the yard: its last line, after the tests of the step.
  ASSERT_NE(inn->script, nullptr);
  const CScriptLine* word = inn->script->GetAt(10);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(std::string(word->GetArg(0)), "Smoke and ale: the inn.");
  // The notice board's, north of it, with its script from script40.dat.
  const CTrigger* board = list->GetByID(6);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->flags, 0);
  EXPECT_EQ(Said(board), "Welcome to Brindlemoor, ");
  EXPECT_EQ(qmap.GetTriggerID(9, 5), 6);
  // The crier's by the inn door (script41.dat), and the two his script runs, on no cell.
  const CTrigger* crier = list->GetByID(7);
  ASSERT_NE(crier, nullptr);
  EXPECT_EQ(crier->flags, 0);
  EXPECT_EQ(Said(crier), "TRIGGER");
  EXPECT_EQ(qmap.GetTriggerID(9, 3), 7);
  EXPECT_EQ(Said(list->GetByID(8)), "The crier's warning echoes: beware the rockfall.");
  EXPECT_EQ(Said(list->GetByID(9)), "A dog barks somewhere.");
  ASSERT_NE(zones, nullptr);
  const CTriggerZone* shore = zones->Get(1);
  ASSERT_NE(shore, nullptr);
  EXPECT_EQ(shore->triggerId, 2);
  EXPECT_EQ(shore->x1, 2);
  EXPECT_EQ(shore->y2, 5);
  const CTriggerZone* zone = zones->Get(2);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->triggerId, 3);
  EXPECT_EQ(zone->x1, 10);
  EXPECT_EQ(zone->y2, 4);
  // The inn's hearth, one cell, with the cat's script of its own file.
  const CTrigger* hearth = list->GetByID(4);
  ASSERT_NE(hearth, nullptr);
  EXPECT_EQ(hearth->flags, kTriggerMoveOnly);
  EXPECT_NE(hearth->script, nullptr);
  const CTriggerZone* cell = zones->Get(3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->triggerId, 4);
  EXPECT_EQ(cell->x1 * 100 + cell->y1, 1403);
  EXPECT_EQ(cell->x2 * 100 + cell->y2, 1403);
  // The woodpile behind the smithy runs its script once; one cell too.
  const CTrigger* woodpile = list->GetByID(5);
  ASSERT_NE(woodpile, nullptr);
  EXPECT_EQ(woodpile->flags, kTriggerOnce);
  EXPECT_EQ(Said(woodpile), "Something stirs in the woodpile...");
  const CTriggerZone* pile = zones->Get(4);
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->triggerId, 5);
  EXPECT_EQ(pile->x1 * 100 + pile->y1, 2011);
  EXPECT_EQ(pile->x2 * 100 + pile->y2, 2011);

  // The well's rope, the lake's planks and the guard's word run scripts of their own files.
  for (const auto& [id, x, y] :
       {std::tuple{10, 8, 6}, std::tuple{11, 4, 1}, std::tuple{12, 21, 6}}) {
    SCOPED_TRACE(id);
    const CTrigger* trigger = list->GetByID(uint16_t(id));
    ASSERT_NE(trigger, nullptr);
    EXPECT_NE(trigger->script, nullptr);
    EXPECT_EQ(trigger->flags, 0);
    EXPECT_EQ(qmap.GetTriggerID(x, y), id);
  }
  // The inn's bed, behind the hearth: a turn passed on it is no new night's rest.
  const CTrigger* bed = list->GetByID(14);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->flags, kTriggerMoveOnly);
  EXPECT_NE(bed->script, nullptr);
  EXPECT_EQ(qmap.GetTriggerID(14, 1), 14);
}

TEST(DemoTriggerListTest, TheMineTriggersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CQMap qmap;
  ASSERT_EQ(qmap.Init(12, 10, 256), 1);  // the old mine's size
  std::unique_ptr<CTriggerZoneList> zones;
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 3, &qmap, &zones);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_NE(list, nullptr);
  const CTrigger* chamber = list->GetByID(1);
  ASSERT_NE(chamber, nullptr);
  EXPECT_EQ(chamber->flags, kTriggerOnce);
  EXPECT_EQ(Said(chamber), "Something heavy stirs in the dark.");
  EXPECT_EQ(qmap.GetTriggerID(6, 3), 1);

  const CTrigger* rope = list->GetByID(2);
  ASSERT_NE(rope, nullptr);
  EXPECT_NE(rope->script, nullptr);
  EXPECT_EQ(qmap.GetTriggerID(4, 7), 2);
  const CTrigger* rockfall = list->GetByID(3);
  ASSERT_NE(rockfall, nullptr);
  EXPECT_EQ(rockfall->flags, kTriggerOnce);
  EXPECT_EQ(Said(rockfall), "Rocks crash down from the ceiling!");
  EXPECT_EQ(qmap.GetTriggerID(4, 6), 3);
  const CTrigger* lantern = list->GetByID(4);
  ASSERT_NE(lantern, nullptr);
  EXPECT_EQ(lantern->flags, kTriggerOnce);
  EXPECT_EQ(qmap.GetTriggerID(7, 3), 4);
  // The gold vein halfway down the corridor to the rope's foot, seen once (script54.dat).
  const CTrigger* vein = list->GetByID(5);
  ASSERT_NE(vein, nullptr);
  EXPECT_EQ(vein->flags, kTriggerOnce);
  EXPECT_NE(vein->script, nullptr);
  EXPECT_EQ(qmap.GetTriggerID(4, 5), 5);
  EXPECT_EQ(zones, nullptr);
}

TEST(DemoTriggerListTest, TheMarshTriggersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CQMap qmap;
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);  // the Sedge Marsh's size
  std::unique_ptr<CTriggerZoneList> zones;
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 2, &qmap, &zones);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_NE(list, nullptr);

  const CTrigger* causeway = list->GetByID(1);
  ASSERT_NE(causeway, nullptr);
  EXPECT_EQ(causeway->flags, kTriggerOnce);
  EXPECT_EQ(qmap.GetTriggerID(7, 7), 1);

  const CTrigger* mud = list->GetByID(2);
  ASSERT_NE(mud, nullptr);
  EXPECT_EQ(mud->flags, kTriggerRemove);
  EXPECT_EQ(Said(mud), "You sink to your knees in the mud.");
  EXPECT_EQ(qmap.GetTriggerID(2, 7), 2);

  const CTrigger* hollow = list->GetByID(4);
  ASSERT_NE(hollow, nullptr);
  EXPECT_EQ(hollow->flags, kTriggerOnce);
  EXPECT_EQ(qmap.GetTriggerID(1, 9), 4);
  EXPECT_EQ(zones, nullptr);
}

}  // namespace
