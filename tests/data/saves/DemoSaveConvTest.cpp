// The demo's saveconv.dat turns a save from before the inn's trigger into one that the
// village's present trigger list takes, with the lake's shore, the inn and the triggers of the
// third release after the gate; the marsh's list of an older save gains the wisp's hollow.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/saves/SaveConv.h"
#include "data/saves/SaveConvList.h"
#include "data/saves/TriggerSave.h"

namespace {

namespace fs = std::filesystem;

class DemoSaveConvTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    cap = std::make_unique<testsupport::PrintCapture>();
    fs::create_directories("DATA1");
    // The village's list with the scripts of its triggers.
    for (const char* name :
         {"saveconv.dat", "triglist1.dat", "script40.dat", "script41.dat", "script44.dat",
          "script50.dat", "script52.dat", "script53.dat", "script61.dat", "script62.dat",
          "script64.dat", "triglist2.dat", "script55.dat", "script66.dat"})
      fs::copy_file(std::string(ORVEL_SCENARIO_DIR) + "/DATA1/" + name,
                    std::string("DATA1/") + name);
    fs::create_directories("save");
    fs::copy(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/save-before-inn", "save/Default1");
  }
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }
  // The village's list with the current save applied to it.
  int ApplySave() {
    list = LoadTriggerListByID(1, 1, &qmap, &zones);
    return list ? LoadSavedTriggerList(1, 1, list.get(), &qmap) : -1;
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  std::unique_ptr<testsupport::PrintCapture> cap;
  CQMap qmap;
  std::unique_ptr<CTriggerList> list;
  std::unique_ptr<CTriggerZoneList> zones;
};

TEST_F(DemoSaveConvTest, TheOldSaveConvertsToTheVillagesList) {
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);  // Brindlemoor's size
  EXPECT_NE(LoadSaveConvList("0", 1), nullptr);
  EXPECT_EQ(cap->Text(), "");
  // Unconverted, the save does not fit the list.
  EXPECT_EQ(ApplySave(), 0);
  EXPECT_TRUE(
      cap->HasLine("ERROR (LoadSavedTriggerList): Size 1 of saved list mismatch, 14 expected"));

  Keys("key Y");
  ASSERT_EQ(CheckConvertSave("save\\Default1", "3", 1), 1);
  EXPECT_EQ(cap->Lines().back(), "Done");
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/version.dat")),
            "QUENDALIRAFILE DATA V1\n\nMAIN: 3\n");
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);
  const size_t printed = cap->Lines().size();
  EXPECT_EQ(ApplySave(), 1);
  EXPECT_EQ(cap->Lines().size(), printed) << cap->Text();
  EXPECT_EQ(list->GetByID(1)->flags, kTriggerOnce | kTriggerDone);  // the gate's, kept
  EXPECT_EQ(list->GetByID(2)->flags, kTriggerMoveOnly);             // the lake's, new
  EXPECT_EQ(list->GetByID(3)->flags, kTriggerMoveOnly);             // the inn's, new
  EXPECT_EQ(list->GetByID(4)->flags, kTriggerMoveOnly);             // the hearth's, new
  EXPECT_EQ(list->GetByID(5)->flags, kTriggerOnce);                 // the woodpile's, new
  EXPECT_EQ(list->GetByID(11)->flags, 0);                           // the planks', new
  EXPECT_EQ(qmap.GetTriggerID(22, 7), 1);
}

// A save of the second release, with the gate's and the inn's triggers fired: the hearth and the
// woodpile come after them, and their states stay theirs.
TEST_F(DemoSaveConvTest, ASaveOfTheSecondReleaseGainsTheHearthAndTheWoodpile) {
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);
  dir_.Write("save/Default1/version.dat", "QUENDALIRAFILE DATA V1\n\nMAIN: 2\n");
  dir_.Write("save/Default1/trigsave1.dat",
             "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 3\nT: 0 1 1\nT: 2 3 1\n\n"
             "POSITIONS: 24 16\nP: 22 7 1\n");
  Keys("key Y");
  ASSERT_EQ(CheckConvertSave("save\\Default1", "3", 1), 1);
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/version.dat")),
            "QUENDALIRAFILE DATA V1\n\nMAIN: 3\n");
  const size_t printed = cap->Lines().size();
  EXPECT_EQ(ApplySave(), 1);
  EXPECT_EQ(cap->Lines().size(), printed);
  EXPECT_EQ(list->GetByID(1)->flags, kTriggerOnce | kTriggerDone);
  EXPECT_EQ(list->GetByID(2)->flags, kTriggerMoveOnly);
  EXPECT_EQ(list->GetByID(3)->flags, kTriggerMoveOnly | kTriggerDone);
  EXPECT_EQ(list->GetByID(4)->flags, kTriggerMoveOnly);
  EXPECT_EQ(list->GetByID(5)->flags, kTriggerOnce);
  EXPECT_EQ(qmap.GetTriggerID(22, 7), 1);
}

TEST_F(DemoSaveConvTest, ASaveOfTheSecondReleaseGainsTheTriggersAddedSince) {
  // The gate fired and the inn's done, in the three triggers the village had then.
  const std::string second =
      "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 3\nT: 0 1 1\nT: 2 3 1\n\nPOSITIONS: 24 16\n"
      "P: 22 7 1\n";
  dir_.Write("save/Default1/trigsave1.dat", second);
  dir_.Write("save/Default1/version.dat", "QUENDALIRAFILE DATA V1\n\nMAIN: 2\n");
  Keys("key Y");
  ASSERT_EQ(CheckConvertSave("save\\Default1", "3", 1), 1);
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/trigsave1.dat")),
            "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 14\nT: 0 1 1\nT: 2 3 1\n\nPOSITIONS: 24 16\n"
            "P: 22 7 1\n");
  ASSERT_EQ(qmap.Init(24, 16, 256), 1);
  EXPECT_EQ(ApplySave(), 1);
  EXPECT_EQ(list->GetByID(3)->flags, kTriggerMoveOnly | kTriggerDone);
  EXPECT_EQ(list->GetByID(7)->flags, 0);  // the crier's
}

// A save of any older release that visited the marsh holds its list of three: the wisp's hollow
// comes after them, unfired, and the village's list is converted as well.
TEST_F(DemoSaveConvTest, AnOlderSaveOfTheMarshGainsTheWispsHollow) {
  const struct {
    const char* version;
    const char* village;
  } cases[] = {
      {"0", "TRIGGERS: 1\nT: 0 1 1\n\nPOSITIONS: 24 16\nP: 22 7 1\n"},
      {"1", "TRIGGERS: 2\nT: 0 1 1\n\nPOSITIONS: 24 16\nP: 22 7 1\n"},
      {"2", "TRIGGERS: 3\nT: 0 1 1\n\nPOSITIONS: 24 16\nP: 22 7 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    fs::remove_all("save/Default1");
    fs::create_directories("save/Default1");
    dir_.Write("save/Default1/version.dat",
               std::string("QUENDALIRAFILE DATA V1\n\nMAIN: ") + c.version + "\n");
    dir_.Write("save/Default1/trigsave1.dat",
               std::string("QUENDALIRAFILE DATA V1\n\n") + c.village);
    // The causeway's end fired, the soft patch given way.
    dir_.Write("save/Default1/trigsave2.dat",
               "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 3\nT: 0 1 1\nT: 1 2 1\nREMOVE\n\n"
               "POSITIONS: 24 16\nP: 7 7 1\nP: 1 6 3\n");
    Keys("key Y");
    ASSERT_EQ(CheckConvertSave("save\\Default1", "3", 1), 1);
    EXPECT_NE(testsupport::ReadFile("save/Default1/trigsave1.dat").find("TRIGGERS: 14\n"),
              std::string::npos);
    // The hollow's cell comes from the marsh's list.
    EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/trigsave2.dat")),
              "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 4\nT: 0 1 1\nT: 1 2 1\nREMOVE\n\n"
              "POSITIONS: 24 16\nP: 1 9 4\nP: 7 7 1\nP: 1 6 3\n");
    CQMap marsh;
    ASSERT_EQ(marsh.Init(24, 16, 256), 1);
    std::unique_ptr<CTriggerZoneList> marshZones;
    std::unique_ptr<CTriggerList> marshList = LoadTriggerListByID(1, 2, &marsh, &marshZones);
    ASSERT_NE(marshList, nullptr);
    const size_t printed = cap->Lines().size();
    EXPECT_EQ(LoadSavedTriggerList(1, 2, marshList.get(), &marsh), 1);
    EXPECT_EQ(cap->Lines().size(), printed) << cap->Text();
    EXPECT_EQ(marshList->GetByID(1)->flags, kTriggerOnce | kTriggerDone);
    EXPECT_EQ(marshList->GetByID(4)->flags, kTriggerOnce);
    EXPECT_EQ(marsh.GetTriggerIDUnchecked(1, 9), 4);
  }
}

}  // namespace
