#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/saves/TriggerSave.h"

namespace {

// Three triggers in slots 0-2 (ids 4, 7, 9); 7 marks a row of three cells, 9 one cell.
constexpr const char* kScenarioList =
    "LIST: 4\n"
    "T: 4\nREMOVE\n"
    "T: 7\nONCE\nP: 0 1 2\n"
    "T: 9\nP: 3 2\n";

class TriggerSaveTest : public ::testing::Test {
 protected:
  TriggerSaveTest() : cd_(dir_.path()) {
    std::filesystem::create_directories("save/Default1");
    dir_.Write("DATA1/triglist2.dat", kScenarioList);
  }

  // The scenario's list, as a map loads it.
  std::unique_ptr<CTriggerList> LoadScenario(CQMap* qmap) {
    qmap->Init(5, 3, 16);
    return LoadTriggerListByID(1, 2, qmap, nullptr);
  }

  // Each trigger's flags, then each cell's trigger id, row by row.
  static std::vector<int> State(const CTriggerList& list, const CQMap& qmap) {
    std::vector<int> state;
    for (int slot = 0; slot < list.GetCapacity(); ++slot)
      state.push_back(list.GetAt(slot) ? list.GetAt(slot)->flags : -1);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) state.push_back(qmap.GetTriggerID(x, y));
    return state;
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

TEST_F(TriggerSaveTest, AFiredRemovedTriggerIsWrittenWithoutItsCell) {
  CQMap qmap;
  auto list = LoadScenario(&qmap);
  ASSERT_NE(list, nullptr);
  qmap.SetTriggerID(4, 4, 0, -1, -1);
  // Trigger 4 fired and took its id off its cell; 9 fired and stays.
  list->GetByID(4)->flags |= kTriggerDone;
  qmap.SetTriggerID(0, 4, 0, -1, -1);
  list->GetByID(9)->flags |= kTriggerDone;
  ASSERT_EQ(SaveTriggerList(1, 2, list.get(), &qmap), 1);
  EXPECT_EQ(testsupport::ReadFile("save/Default1/trigsave2.dat"),
            "QUENDALIRAFILE DATA V1\n"
            "\n"
            "TRIGGERS: 4\n"
            "T: 0 4 1\n"
            "REMOVE\n"
            "T: 1 7 0\n"
            "T: 2 9 1\n"
            "\n"
            "POSITIONS: 5 3\n"
            "P: 0 1 7\n"
            "P: 1 1 7\n"
            "P: 2 1 7\n"
            "P: 3 2 9\n");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(TriggerSaveTest, ASaveReadBackGivesTheSameState) {
  CQMap played;
  auto list = LoadScenario(&played);
  list->GetByID(7)->flags |= kTriggerDone;
  list->GetByID(9)->flags |= kTriggerRemove;
  played.SetTriggerID(0, 1, 1, -1, -1);
  played.SetTriggerID(9, 0, 0, -1, -1);
  ASSERT_EQ(SaveTriggerList(1, 2, list.get(), &played), 1);

  CQMap qmap;
  auto fresh = LoadScenario(&qmap);
  ASSERT_EQ(LoadSavedTriggerList(1, 2, fresh.get(), &qmap), 1);
  EXPECT_EQ(State(*fresh, qmap), State(*list, played));
  EXPECT_EQ(cap.Text(), "");
}

// A save that stops matching keeps the flags it gave before; the grid keeps the scenario's
// cells unless every P: line is good. A save that ends before what every save writes (or with
// a line that does) is told apart from one written for another list.
TEST_F(TriggerSaveTest, ASaveThatDoesNotMatchKeepsTheFlagsGivenBeforeIt) {
  const std::string head = "TRIGGERS: 4\nT: 0 4 1\nT: 1 7 1\nREMOVE\nPOSITIONS: 5 3\n";
  // The scenario's flags of slots 0-3: 4 REMOVE, 7 ONCE, 9 none, and an empty slot.
  const std::vector<int> scenario = {4, 1, 0, -1};
  const std::vector<int> firstDone = {6, 1, 0, -1};
  const struct {
    const char* what;
    std::string save;
    std::vector<int> flags;
    bool cutShort;
  } cases[] = {
      {"a short P: line", head + "P: 4 0 4\nP: 1\n", {6, 7, 0, -1}, true},
      {"a cell off the map", head + "P: 4 0 4\nP: 5 0 7\n", {6, 7, 0, -1}, false},
      {"a negative slot", "TRIGGERS: 4\nT: -1 4 1\nPOSITIONS: 5 3\n", scenario, false},
      {"a slot past the list", "TRIGGERS: 4\nT: 4 4 1\nPOSITIONS: 5 3\n", scenario, false},
      {"an empty slot", "TRIGGERS: 4\nT: 3 0 1\nPOSITIONS: 5 3\n", scenario, false},
      {"another id", "TRIGGERS: 4\nT: 0 5 1\nPOSITIONS: 5 3\n", scenario, false},
      {"another id after a match", "TRIGGERS: 4\nT: 0 4 1\nT: 1 5 1\nREMOVE\nPOSITIONS: 5 3\n",
       firstDone, false},
      {"a short T: line", "TRIGGERS: 4\nT: 0 4\nPOSITIONS: 5 3\n", scenario, true},
      {"a short T: line after a match", "TRIGGERS: 4\nT: 0 4 1\nT: 2 9\nPOSITIONS: 5 3\n",
       firstDone, true},
      {"REMOVE before any T:", "TRIGGERS: 4\nREMOVE\nPOSITIONS: 5 3\n", scenario, false},
      {"no size of the map", "TRIGGERS: 4\nT: 0 4 1\nPOSITIONS: 5\n", firstDone, true},
      {"no positions", "TRIGGERS: 4\nT: 0 4 1\n", firstDone, true},
      {"no count", "T: 0 4 1\nPOSITIONS: 5 3\n", scenario, true},
      {"a count with no number", "TRIGGERS:\nT: 0 4 1\nPOSITIONS: 5 3\n", scenario, true},
      {"an empty file", "", scenario, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture lines;
    CQMap qmap;
    auto list = LoadScenario(&qmap);
    std::vector<int> expected = State(*list, qmap);
    std::copy(c.flags.begin(), c.flags.end(), expected.begin());
    dir_.Write("save/Default1/trigsave2.dat", c.save);
    bool cutShort = !c.cutShort;
    EXPECT_EQ(LoadSavedTriggerList(1, 2, list.get(), &qmap, &cutShort), 0);
    EXPECT_EQ(cutShort, c.cutShort);
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{
                                 "ERROR (LoadSavedTriggerList): Trigger load of save file failed"});
    EXPECT_EQ(State(*list, qmap), expected);
  }
}

TEST_F(TriggerSaveTest, ASaveOfAnotherSizeIsRefused) {
  dir_.Write("DATA1/triglist3.dat", "LIST: 5\nT: 1\nP: 0 0\n");
  CQMap other;
  other.Init(5, 3, 16);
  auto five = LoadTriggerListByID(1, 3, &other, nullptr);
  ASSERT_EQ(SaveTriggerList(1, 2, five.get(), &other), 1);
  dir_.Write("DATA1/triglist2.dat", "LIST: 6\nT: 1\nP: 1 1\n");
  CQMap qmap;
  auto six = LoadScenario(&qmap);
  bool cutShort = true;
  EXPECT_EQ(LoadSavedTriggerList(1, 2, six.get(), &qmap, &cutShort), 0);
  EXPECT_FALSE(cutShort);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (LoadSavedTriggerList): Size 5 of saved list mismatch, 6 expected",
                "ERROR (LoadSavedTriggerList): Trigger load of save file failed",
            }));
  EXPECT_EQ(qmap.GetTriggerID(1, 1), 1);
  EXPECT_EQ(qmap.GetTriggerID(0, 0), 0);
}

TEST_F(TriggerSaveTest, ListZeroIsNeitherWrittenNorRead) {
  CQMap qmap;
  auto list = LoadScenario(&qmap);
  EXPECT_EQ(SaveTriggerList(1, 0, list.get(), &qmap), 1);
  EXPECT_FALSE(std::filesystem::exists("save/Default1/trigsave0.dat"));
  dir_.Write("save/Default1/trigsave0.dat", "TRIGGERS: 4\nT: 0 4 1\nPOSITIONS: 5 3\n");
  const std::vector<int> before = State(*list, qmap);
  EXPECT_EQ(LoadSavedTriggerList(1, 0, list.get(), &qmap), 1);
  EXPECT_EQ(State(*list, qmap), before);
  // Nor is a save that is not there: the scenario's state stands.
  EXPECT_EQ(LoadSavedTriggerList(1, 2, list.get(), &qmap), 1);
  EXPECT_EQ(State(*list, qmap), before);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(TriggerSaveTest, WithoutListOrGridThereIsNothingToSaveOrApply) {
  CQMap qmap;
  auto list = LoadScenario(&qmap);
  // A map whose list did not load keeps no trigger state: nothing to write is no failure.
  EXPECT_EQ(SaveTriggerList(1, 2, nullptr, &qmap), 1);
  EXPECT_FALSE(std::filesystem::exists("save/Default1/trigsave2.dat"));
  EXPECT_EQ(SaveTriggerList(1, 2, list.get(), nullptr), 0);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(LoadSavedTriggerList(1, 2, nullptr, &qmap), 0);
  EXPECT_EQ(LoadSavedTriggerList(1, 2, list.get(), nullptr), 0);
  EXPECT_EQ(cap.Lines().size(), 2u);
  // A save folder that is not there cannot take the file.
  std::filesystem::remove_all("save");
  EXPECT_EQ(SaveTriggerList(1, 2, list.get(), &qmap), 0);
  EXPECT_TRUE(
      cap.HasLine("ERROR (SaveTriggerList): Could not open file: save\\Default1\\trigsave2.dat"));
}

}  // namespace
