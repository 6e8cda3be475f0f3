/*
 * Feeds small trigger list texts to the loader and checks the returned list, the trigger ids
 * marked in the grid, the zones and the printed error lines. The fixture's tests write their text
 * under DATA1 in a temporary folder and load it by scenario and list number. Keywords such as P:,
 * ZONE: and SCRIPT: act on the trigger made last, so the order of the lines in a text matters.
 * Grid, zones and capture carry over between loads within one test. The last two tests read
 * fixture files by path and bring their own grid and capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "display/Tile.h"
#include "script/CommandNames.h"
#include "script/ScriptLine.h"

namespace {

// The text of the script's line in slot 0, a Message.
std::string FirstMessage(const CTrigger* trigger) {
  // A null trigger gives the same text as a trigger without a script, so a test that must tell
  // them apart has to check GetByID itself.
  if (!trigger || !trigger->script) return "<no script>";
  const CScriptLine* line = trigger->script->GetAt(0);
  if (!line || line->commandID != scmd::kMessage || line->GetArgCount() < 1) return "<other>";
  return line->GetArg(0);
}

// Each test gets its own folder, grid and capture. The grid is 8 cells wide and 6 high, so the
// last cell is (7, 5).
class TriggerListTest : public ::testing::Test {
 protected:
  TriggerListTest() : cd_(dir_.path()) { qmap.Init(8, 6, 16); }

  // DATA1\triglist1.dat with the text, loaded into the grid.
  std::unique_ptr<CTriggerList> Load(const std::string& text, bool withZones = true,
                                     bool withGrid = true) {
    dir_.Write("DATA1/triglist1.dat", text);
    // A null grid or null zones pointer is how a caller goes without them. The zone list comes
    // back through the pointer, the trigger list as the return value.
    return LoadTriggerListByID(1, 1, withGrid ? &qmap : nullptr, withZones ? &zones : nullptr);
  }

  // The cells of the grid that hold the trigger id, row by row.
  std::vector<std::pair<int, int>> CellsOf(uint16_t id) const {
    // The bounds repeat the size given to Init and must change with it. With y in the outer loop,
    // a rectangle comes out as (5, 2), (6, 2), (5, 3) and so on, which is the order the expected
    // lists need.
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        if (qmap.GetTriggerID(x, y) == id) cells.emplace_back(x, y);
    return cells;
  }

  // The folder must be declared before cd_: members are built in this order and cd_ takes the
  // folder's path. They are destroyed in reverse, cd_ before the folder.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
  CQMap qmap;
  std::unique_ptr<CTriggerZoneList> zones;
};

// T: 0 asks for the next automatic id, which starts at 1. AUTOID: 10 moves it to 10, three
// triggers take 10 to 12, and the given id 20 moves it on to 21.
TEST_F(TriggerListTest, AutomaticIDsCountOnFromAUTOIDAndFromGivenIDs) {
  auto list = Load(
      "LIST: 10\n"
      "T: 0\nT: 0\nT: 0\n"
      "AUTOID: 10\n"
      "T: 0\nT: 0\nT: 0\n"
      "T: 20\nT: 0\n"
      "T: 5\nT: 0\n");  // an id below the automatic one leaves it
  ASSERT_NE(list, nullptr);
  const uint16_t expected[] = {1, 2, 3, 10, 11, 12, 20, 21, 5, 22};
  // Slots count from 0 in the order of the file, not of the ids: 5 stays in slot 8, between 21 and
  // 22.
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(list->GetIDAt(slot), expected[slot]);
  EXPECT_EQ(cap.Text(), "");
}

// Two numbers are one cell, three are x, y and the last x of a row, four are two opposite corners.
// Both ends count: 5 2 6 4 covers 2 columns by 3 rows, six cells.
TEST_F(TriggerListTest, PositionsMarkACellARowOrARectangle) {
  auto list = Load(
      "LIST: 3\n"
      "T: 1\nP: 2 3\n"
      "T: 2\nP: 1 0 3\n"
      "T: 3\nP: 5 2 6 4\n"
      "END\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(CellsOf(1), (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(CellsOf(2), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(CellsOf(3),
            (std::vector<std::pair<int, int>>{{5, 2}, {6, 2}, {5, 3}, {6, 3}, {5, 4}, {6, 4}}));
  EXPECT_EQ(cap.Text(), "");
}

// A faulty P: costs only itself. The first comes before any trigger, P: 3 lacks its y, and 7 0 8 0
// reaches column 8 where the last is 7.
TEST_F(TriggerListTest, PositionFaultsAreReportedAndTheLoadGoesOn) {
  auto list = Load(
      "P: 1 1\n"
      "LIST: 2\n"
      "T: 4\nP: 3\nP: 7 0 8 0\nP: 1 1\n"
      "T: 5\nP: 2 2\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Trigger not created",
                             "ERROR (Trigger loader): Must provide x,y pair (trigger 4)",
                             "ERROR (Trigger loader): Failed to set triggers into qmap (trigger 4)",
                         }));
  EXPECT_EQ(qmap.GetTriggerID(1, 1), 4);
  EXPECT_EQ(qmap.GetTriggerID(2, 2), 5);
  // Cell (7, 0) lies on the map but stays unmarked: a rectangle that leaves the map is refused
  // whole, not clipped.
  EXPECT_EQ(qmap.GetTriggerID(7, 0), 0);
}

// P: and ZONE: ALL both need the grid, the latter for the size of the map, and print the same
// message. ZONE: 0 0 2 2 brings its own corners and is the one zone counted.
TEST_F(TriggerListTest, WithoutAGridPositionsAndWholeMapZonesAreRefused) {
  auto list = Load("LIST: 1\nZLIST: 2\nT: 1\nP: 1 1\nZONE: ALL\nZONE: 0 0 2 2\n", true, false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (Trigger loader): Invalid quality map preventing setting position",
                "ERROR (Trigger loader): Invalid quality map preventing setting position",
            }));
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->CountUsed(), 1);
}

// ZONE: ALL takes its corners from the grid, 0 0 to 7 5 for 8 by 6 cells. ZONE: 1 2 is short and
// uses up no place, so two zones are counted in a list with room for three.
TEST_F(TriggerListTest, ZonesCoverTheirRectangleOrTheWholeMap) {
  auto list = Load(
      "LIST: 2\nZLIST: 3\n"
      "T: 1\nZONE: ALL\n"
      "T: 2\nZONE: 1 2 3 4\nZONE: 1 2\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (Trigger loader): Missing params (trigger 2)"});
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->CountUsed(), 2);
  const CTriggerZone* all = zones->Get(1);
  EXPECT_EQ((std::vector<int>{all->x1, all->y1, all->x2, all->y2, all->triggerId}),
            (std::vector<int>{0, 0, 7, 5, 1}));
  const CTriggerZone* box = zones->Get(2);
  EXPECT_EQ((std::vector<int>{box->x1, box->y1, box->x2, box->y2, box->triggerId}),
            (std::vector<int>{1, 2, 3, 4, 2}));
}

// When the caller passes no zones pointer, ZLIST: itself is refused, so the ZONE: lines after it
// still find no list. These faults do not stop the trigger list from loading.
TEST_F(TriggerListTest, ZonesNeedTheirListAndTheCallersWish) {
  auto list = Load("LIST: 1\nZONE: ALL\nZLIST: 1\nZONE: ALL\nT: 1\nZONE: ALL\n", false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Zone list not created",
                             "ERROR (Trigger loader): Missing zone trigger param",
                             "ERROR (Trigger loader): Zone list not created",
                             "ERROR (Trigger loader): Zone list not created",
                         }));
  EXPECT_EQ(zones, nullptr);
  // Zones without a trigger list are none.
  EXPECT_EQ(Load("ZLIST: 1\nT: 1\n"), nullptr);
  EXPECT_EQ(zones, nullptr);
  // The zone list is looked for before the trigger.
  list = Load("LIST: 1\nZLIST: 1\nZONE: ALL\n");
  // The capture still holds the lines of the earlier loads, so this looks for a single line
  // instead of comparing them all.
  EXPECT_TRUE(cap.HasLine("ERROR (Trigger loader): Trigger not created"));
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->CountUsed(), 0);
}

// ONCE and REDRAW: ahead of the first T: have no trigger to act on and print one error each.
TEST_F(TriggerListTest, FlagsAndValuesGoToTheCurrentTrigger) {
  auto list = Load(
      "LIST: 3\n"
      "ONCE\nREDRAW: 0\n"
      "T: 1 0 1\nREMOVE\nNOINCAP\nMOVEONLY\nIMMEDIATE\nNODARK\n"
      "T: 2\nDONE\nREDRAW: 0\nSFLAG: 300\nTCAP: WATER\nNPCTERRAIN: 5\n"
      "T: 3\nTCAP:\nREDRAW:\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Trigger not created",
                             "ERROR (Trigger loader): Trigger not created",
                         }));
  const CTrigger* first = list->GetByID(1);
  // The text has no ONCE for this trigger: the flag comes from the third number of T: 1 0 1.
  // NODARK goes to the second flag field.
  EXPECT_EQ(first->flags,
            kTriggerOnce | kTriggerRemove | kTriggerNoIncap | kTriggerMoveOnly | kTriggerImmediate);
  EXPECT_EQ(first->flags2, kTriggerNoDark);
  EXPECT_EQ(first->redraw, 1);
  const CTrigger* second = list->GetByID(2);
  // DONE alone sets the once flag as well.
  EXPECT_EQ(second->flags, kTriggerOnce | kTriggerDone);
  EXPECT_EQ(second->redraw, 0);
  // The script flag keeps the low 8 bits: 300 - 256 = 44.
  EXPECT_EQ(second->scriptFlag, 300 & 0xFF);
  EXPECT_EQ(second->terrainCap, kTerrainWater);
  EXPECT_EQ(second->creatureTerrain, 5);
  // Keywords without values leave the defaults.
  const CTrigger* third = list->GetByID(3);
  EXPECT_EQ(third->terrainCap, 0);
  EXPECT_EQ(third->redraw, 1);
}

// A script's lines must be consumed up to its END even when the script is refused, or that END
// would close the whole list. The first SCRIPT: has no trigger and the one of trigger 2 has a bad
// command, yet reading goes on behind both. An END inside a block comment does not count, and
// words after END do no harm.
TEST_F(TriggerListTest, InternalScriptsAreReadAndTheListGoesOnAfterThem) {
  auto list = Load(
      "LIST: 3\n"
      "SCRIPT: 1\n"
      "10 Message \"lost\"\n"
      "END\n"
      "T: 1\n"
      "SCRIPT: 2\n"
      "/* a block\n"
      "END\n"
      "*/\n"
      "10 Message \"one\"\n"
      "END\n"
      "P: 0 0\n"
      "T: 2\n"
      "SCRIPT: 1\n"
      "10 NOSUCHCOMMAND\n"
      "END\n"
      "P: 1 0\n"
      "T: 3\n"
      "SCRIPT: 1\n"
      "10 Message \"old\"\n"
      "END\n"
      "SCRIPT: 1\n"
      "10 Message \"new\"\n"
      "END trailing words\n"
      "P: 2 0\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Trigger not created",
                             "ERROR (SCRIPT LOADER): Invalid command \"NOSUCHCOMMAND\"",
                             "ERROR (Trigger loader): Could not load internal script (trigger 2)",
                         }));
  EXPECT_EQ(FirstMessage(list->GetByID(1)), "one");
  EXPECT_EQ(FirstMessage(list->GetByID(2)), "<no script>");
  EXPECT_EQ(FirstMessage(list->GetByID(3)), "new");  // the old one freed (ASan)
  // The P: lines stand after the scripts, so these marks show that the list was picked up again at
  // the right line each time.
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 1);
  EXPECT_EQ(qmap.GetTriggerID(1, 0), 2);
  EXPECT_EQ(qmap.GetTriggerID(2, 0), 3);
}

// The second number of T: names an external script, here 5 for DATA1/script5.dat. A missing one is
// reported and its trigger stays in the list without a script. An internal script given later
// replaces the external one.
TEST_F(TriggerListTest, ExternalScriptsComeFromTheScenarioFolder) {
  dir_.Write("DATA1/script5.dat", "SCRIPT: 1\n10 Message \"outside\"\nEND\n");
  auto list = Load(
      "LIST: 3\n"
      "T: 1 5\n"
      "T: 2 9\n"
      "T: 3 5\nSCRIPT: 1\n10 Message \"inside\"\nEND\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (Trigger loader): Could not load external script 9 (trigger 2)"});
  EXPECT_EQ(FirstMessage(list->GetByID(1)), "outside");
  EXPECT_EQ(FirstMessage(list->GetByID(2)), "<no script>");
  EXPECT_EQ(FirstMessage(list->GetByID(3)), "inside");
}

// A refused T: leaves no current trigger. After the second T: 2, both P: 1 0 and ONCE are
// therefore reported instead of falling to the first trigger 2.
TEST_F(TriggerListTest, AnIDGivenTwiceOrNoneAtAllIsRefused) {
  auto list = Load(
      "LIST: 4\n"
      "T: 2\nP: 0 0\n"
      "T: 2\nP: 1 0\nONCE\n"
      "AUTOID: 0\nT: 0\n"
      "T: 3\nP: 2 0\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Trigger ID 2 already defined",
                             "ERROR (Trigger loader): Trigger not created",
                             "ERROR (Trigger loader): Trigger not created",
                             "ERROR (Trigger loader): Invalid trigger ID 0",
                         }));
  // The refused triggers took no slot, so 3 directly follows 2.
  EXPECT_EQ(list->GetIDAt(1), 3);
  EXPECT_EQ(list->GetByID(2)->flags, 0);
  EXPECT_EQ(qmap.GetTriggerID(1, 0), 0);
  EXPECT_EQ(qmap.GetTriggerID(2, 0), 3);
}

// 2147483647 is the largest 32-bit int. A refused automatic id does not move the counter, so the
// second T: 0 reports the same number, where adding one would overflow.
TEST_F(TriggerListTest, AnAutomaticIDPastTheLastIsRefusedEachTime) {
  auto list = Load("LIST: 3\nAUTOID: 2147483647\nT: 0\nT: 0\nT: 1\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (Trigger loader): Invalid trigger ID 2147483647",
                             "ERROR (Trigger loader): Invalid trigger ID 2147483647",
                         }));
  EXPECT_EQ(list->GetIDAt(0), 1);
}

// The file outside really exists, so its error shows that the path was refused and not that there
// was nothing to open.
TEST_F(TriggerListTest, IncludesStayInsideTheScenarioFolder) {
  dir_.Write("DATA1/more.dat", "T: 2\nP: 1 1\n");
  dir_.Write("outside.dat", "T: 3\n");
  auto list =
      Load("LIST: 3\nT: 1\nINCLUDE: more.dat\nP: 0 0\nINCLUDE: ..\\outside.dat\nEND\nT: 4\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "ERROR (Include): Could not open file DATA1\\..\\outside.dat"});
  EXPECT_EQ(list->GetIDAt(1), 2);
  EXPECT_EQ(list->GetByID(3), nullptr);
  EXPECT_EQ(list->GetByID(4), nullptr);  // after END
  EXPECT_EQ(qmap.GetTriggerID(1, 1), 2);
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 2);  // the include's last trigger is still the current one
}

// The first number picks the folder DATA1, the second the file triglist7.dat, which is not written
// here.
TEST_F(TriggerListTest, AMissingFileIsReported) {
  EXPECT_EQ(LoadTriggerListByID(1, 7, &qmap, &zones), nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (Trigger loader): Could not open file \"DATA1\\triglist7.dat\""});
}

// Faults in the lists themselves, such as a bad size or one entry too many, give no list at all. A
// faulty script costs its trigger the script, and the list still loads.
TEST(TriggerListFixtureTest, MalformedListsEachSayWhatIsWrong) {
  const struct {
    const char* file;
    bool loads;
    std::vector<std::string> lines;
  } cases[] = {
      {"no-list.dat",
       false,
       {"ERROR (Trigger loader): List not created", "ERROR (Trigger loader): Trigger not created"}},
      {"more-triggers-than-list.dat",
       false,
       {"ERROR (Trigger loader): Could not add trigger ID 3"}},
      {"script-without-end.dat",
       true,
       {"ERROR (Trigger loader): Internal script without END (trigger 1)"}},
      {"negative-list.dat", false, {"ERROR (Trigger loader): Could not create trigger list"}},
      {"huge-script-count.dat",
       true,
       {"ERROR (SCRIPT LOADER): Invalid buffer size 2147483647",
        "ERROR (Trigger loader): Could not load internal script (trigger 1)"}},
      {"negative-zone-list.dat", false, {"ERROR (Trigger loader): Could not create zone list"}},
      {"more-zones-than-list.dat",
       false,
       {"ERROR (Trigger loader): Could not add zone (trigger 1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A capture and a grid of its own for each case keep the lines of one file out of the next
    // comparison.
    testsupport::PrintCapture cap;
    CQMap qmap;
    ASSERT_EQ(qmap.Init(4, 4, 16), 1);
    std::unique_ptr<CTriggerZoneList> zones;
    const std::string path = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/triggers/" + c.file;
    std::unique_ptr<CTriggerList> list = LoadTriggerList(path.c_str(), 1, &qmap, &zones);
    EXPECT_EQ(list != nullptr, c.loads);
    EXPECT_EQ(cap.Lines(), c.lines);
    // A failed load hands over no zones either, even when the fault lies in a zone list already
    // begun.
    if (!list) {
      EXPECT_EQ(zones, nullptr);
    }
  }
}

// A script without END or with a huge count must not swallow the triggers behind it: trigger 1
// loses its script, trigger 2 is still there.
TEST(TriggerListFixtureTest, TheListsAfterAFaultyScriptStillLoad) {
  testsupport::PrintCapture cap;
  CQMap qmap;
  ASSERT_EQ(qmap.Init(4, 4, 16), 1);
  for (const char* file : {"script-without-end.dat", "huge-script-count.dat"}) {
    SCOPED_TRACE(file);
    const std::string path = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/triggers/" + file;
    std::unique_ptr<CTriggerList> list = LoadTriggerList(path.c_str(), 1, &qmap, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetByID(2), nullptr);
    EXPECT_EQ(list->GetByID(1)->script, nullptr);
  }
  // Both files mark the same grid, so these marks may come from either. What holds for each file
  // is checked inside the loop.
  EXPECT_EQ(qmap.GetTriggerID(1, 1), 2);
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 2);
}

}  // namespace
