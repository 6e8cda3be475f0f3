// The demo's trigger lists load from the built scenario folder without a message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/QMap.h"
#include "data/TriggerList.h"
#include "script/ScriptLine.h"

namespace {

// The first argument of the first line of a trigger's script. A null trigger, a missing script or
// a line without arguments gives an empty string, so a badly loaded trigger fails the comparison
// instead of crashing the test.
std::string Said(const CTrigger* trigger) {
  const CScriptLine* line = trigger && trigger->script ? trigger->script->GetAt(0) : nullptr;
  return line && line->GetArgCount() ? line->GetArg(0) : "";
}

TEST(DemoTriggerListTest, TheVillageTriggersLoad) {
  testsupport::ChangeDir in(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture cap;
  CQMap qmap;
  // The map needs its size before the list is loaded, because loading writes the trigger numbers
  // into its cells, which GetTriggerID reads back below.
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);  // Brindlemoor's size
  std::unique_ptr<CTriggerZoneList> zones;
  // The second argument picks the list: 1 is the village's, 2 the marsh's and 3 the mine's.
  std::unique_ptr<CTriggerList> list = LoadTriggerListByID(1, 1, &qmap, &zones);
  EXPECT_EQ(cap.Text(), "");
  ASSERT_NE(list, nullptr);

  const CTrigger* gate = list->GetByID(1);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->flags, kTriggerOnce);
  EXPECT_EQ(Said(gate), "The marsh road leads east.");
  // The trigger lies one cell west of the gate, so the text comes before the party reaches the
  // gate at 23.
  EXPECT_EQ(qmap.GetTriggerID(22, 7), 1);
  EXPECT_EQ(qmap.GetTriggerID(23, 7), 0);  // the gate itself

  const CTrigger* lake = list->GetByID(2);
  ASSERT_NE(lake, nullptr);
  EXPECT_EQ(Said(lake), "The water is cold and still.");
  const CTrigger* inn = list->GetByID(3);
  ASSERT_NE(inn, nullptr);
  EXPECT_EQ(Said(inn), "Smoke and ale: the inn.");
  ASSERT_NE(zones, nullptr);
  // Zones have numbers of their own, apart from those of the triggers: zone 1 belongs to trigger 2
  // and zone 2 to trigger 3.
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

  // The well's rope and the lake's planks run scripts of their own files.
  for (const auto& [id, x, y] : {std::tuple{4, 8, 6}, std::tuple{5, 4, 1}}) {
    // Each tuple is a trigger's number and its cell, so trigger 4 is looked for at (8, 6). Their
    // flags must be 0, which means neither ONCE nor REMOVE is set.
    SCOPED_TRACE(id);
    const CTrigger* trigger = list->GetByID(uint16_t(id));
    ASSERT_NE(trigger, nullptr);
    EXPECT_NE(trigger->script, nullptr);
    EXPECT_EQ(trigger->flags, 0);
    EXPECT_EQ(qmap.GetTriggerID(x, y), id);
  }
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

  const CTrigger* rope = list->GetByID(1);
  ASSERT_NE(rope, nullptr);
  EXPECT_NE(rope->script, nullptr);
  EXPECT_EQ(qmap.GetTriggerID(4, 7), 1);
  const CTrigger* rockfall = list->GetByID(2);
  ASSERT_NE(rockfall, nullptr);
  EXPECT_EQ(rockfall->flags, kTriggerOnce);
  EXPECT_EQ(qmap.GetTriggerID(4, 6), 2);
  // A list without zones leaves the pointer null, so code using the zones has to check it first.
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
  // The flags are compared as a whole: REMOVE stands alone here, without ONCE.
  EXPECT_EQ(mud->flags, kTriggerRemove);
  EXPECT_EQ(Said(mud), "You sink to your knees in the mud.");
  EXPECT_EQ(qmap.GetTriggerID(2, 7), 2);
  EXPECT_EQ(zones, nullptr);
}

}  // namespace
