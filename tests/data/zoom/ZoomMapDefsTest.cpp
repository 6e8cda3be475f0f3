// Zoom map definitions: the file's keywords and faults, and the entry an encounter finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/zoom/ZoomMapDefs.h"
#include "framework/Random.h"
#include "platform/Headless.h"

namespace {

using testsupport::PrintCapture;

// Seeds the generator (second x millisecond of the local time) so that its next roll of 1..100
// is above 50 or not.
void SeedForHalf(bool above) {
  // Tries clock times until one gives the wanted roll, so the test relies on no particular seed.
  for (int second = 0; second < 60; ++second)
    for (int ms = 0; ms < 1000; ++ms) {
      plat::LocalTime t;
      t.second = second;
      t.millisecond = ms;
      plat::headless::SetLocalTime(t);
      SeedRandom();
      if ((RandomInt(1, 100) > 50) != above) continue;
      // The trial roll has used up the first number. Seeding again under the same clock time makes
      // the next roll repeat it, so nothing else may roll between this call and the code under
      // test.
      SeedRandom();
      return;
    }
  // Reached only when no second and millisecond give the wanted half.
  FAIL() << "no seed";
}

class ZoomMapDefsTest : public ::testing::Test {
 protected:
  ZoomMapDefsTest() : cd_(dir_.path()) { plat::headless::Reset(); }

  // The fixture as DATA1\zoommapdef4.dat.
  std::unique_ptr<CZoomMapDefList> Load(const std::string& fixture) {
    // The fixture is copied into the temporary folder because the loader looks for a path relative
    // to the working directory. It is always written as number 4, so a later Load in the same test
    // replaces the earlier file.
    dir_.Write("DATA1/zoommapdef4.dat",
               testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/zoommapdef/" +
                                     fixture));
    return LoadZoomMapDefs(1, 4);
  }

  static uint16_t MapOf(const CZoomMapDefList& list, const ZoomEncounter& encounter) {
    const CZoomMapDef* def = FindZoomMapDef(list, encounter);
    // Turns "no entry found" into 0, so tests can compare plain numbers; the entries they expect
    // all have a nonzero MAP.
    return def ? def->MAP : 0;
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(ZoomMapDefsTest, APartyOnWaterGetsItsMapAndEveryOtherEncounterTheLastEntry) {
  std::unique_ptr<CZoomMapDefList> list = Load("water-or-any.dat");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(MapOf(*list, {.partyTerrain = 6}), 301);
  // Terrain 6 under the enemy does not count: the entry for 301 asks for the party's terrain, so
  // the last entry answers.
  EXPECT_EQ(MapOf(*list, {.partyTerrain = 5, .enemyTerrain = 6}), 300);
  // The values fill the struct in declaration order, so moving a field of ZoomEncounter would
  // silently change what is tested here.
  ZoomEncounter anything{2, 3, 4, 5, 6, 7, 8, 9, true};
  EXPECT_EQ(MapOf(*list, anything), 300);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZoomMapDefsTest, EveryKeywordFillsItsField) {
  std::unique_ptr<CZoomMapDefList> list = Load("every-keyword.dat");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetSize(), 1);
  const CZoomMapDef& def = *list->Get(1);
  EXPECT_EQ(def.PTERRAIN, 6);
  EXPECT_EQ(def.ETERRAIN, 5);
  EXPECT_EQ(def.PTILE, 11);
  EXPECT_EQ(def.ETILE, 12);
  EXPECT_EQ(def.TTILE, 13);
  EXPECT_EQ(def.EDEF, 14);
  EXPECT_EQ(def.VTYPE, 2);  // the low byte of 258
  EXPECT_EQ(def.ETYPE, 7);
  // Equality, not a bit test: no other flag may be set by the file.
  EXPECT_EQ(def.flags, kZoomDefEBMCol);
  // 306 is 256 + 50, so here too only the low byte is left.
  EXPECT_EQ(def.RANDOM, 50);  // of 306
  EXPECT_EQ(def.MAP, 15);
  EXPECT_EQ(def.DEDEF, 16);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZoomMapDefsTest, EachConditionMustHoldWhenSet) {
  std::unique_ptr<CZoomMapDefList> list = Load("every-keyword.dat");
  ASSERT_NE(list, nullptr);
  // With 50 left in place the entry would also depend on a roll, and the match below could fail by
  // chance.
  list->Get(1)->RANDOM = 0;
  // These are the values that the keyword test above reads from the same fixture, in the order of
  // the struct's fields.
  const ZoomEncounter match{6, 5, 11, 12, 13, 14, 2, 7, true};
  EXPECT_EQ(MapOf(*list, match), 15);
  // Each field in turn differs.
  using Change = void (*)(ZoomEncounter&);
  const Change changes[] = {
      [](ZoomEncounter& e) { e.partyTerrain = 5; },
      [](ZoomEncounter& e) { e.enemyTerrain = 6; },
      [](ZoomEncounter& e) { e.partyTile = 1; },
      [](ZoomEncounter& e) { e.enemyTile = 1; },
      [](ZoomEncounter& e) { e.targetTile = 1; },
      [](ZoomEncounter& e) { e.enemyDef = 1; },
      [](ZoomEncounter& e) { e.vehicleType = 1; },
      [](ZoomEncounter& e) { e.enemyType = 1; },
      [](ZoomEncounter& e) { e.enemyBlocked = false; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    // Starting afresh from match leaves exactly one field different. The list has a single entry,
    // so one failed condition gives 0 with no later entry to catch it.
    ZoomEncounter other = match;
    changes[i](other);
    EXPECT_EQ(MapOf(*list, other), 0);
  }
}

TEST_F(ZoomMapDefsTest, EBMColAppliesOnlyWithTheBitAndRandomTakesItsRoll) {
  std::unique_ptr<CZoomMapDefList> list = Load("blocked-random-any.dat");
  ASSERT_NE(list, nullptr);
  // The blocked entry comes first and needs no roll, so no seed is set for it.
  EXPECT_EQ(MapOf(*list, {.enemyBlocked = true}), 20);
  // A roll above 50 passes over the random entry and reaches 22, while a roll of 50 or less takes
  // 21. In both cases the entry for 20 is skipped because enemyBlocked is false.
  SeedForHalf(true);
  EXPECT_EQ(MapOf(*list, {}), 22);
  SeedForHalf(false);
  EXPECT_EQ(MapOf(*list, {}), 21);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZoomMapDefsTest, AKeywordBeforeTheFirstEntryIsReportedAndPassedOver) {
  std::unique_ptr<CZoomMapDefList> list = Load("keyword-before-entry.dat");
  ASSERT_NE(list, nullptr);
  // The read goes on after the stray keyword, and the entry that follows still lands in slot 1.
  EXPECT_EQ(list->Get(1)->MAP, 8);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{"ERROR (LoadZoomMapDefs): Entry object has not been defined"});
}

TEST_F(ZoomMapDefsTest, AnEntryBeforeTheListIsReportedAndPassedOver) {
  std::unique_ptr<CZoomMapDefList> list = Load("entry-before-defs.dat");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Get(1)->MAP, 2);
  // One early entry causes both messages: it is refused for want of a list, and its keyword then
  // finds no entry to fill. It takes no slot, so the later entry with MAP 2 is the first.
  EXPECT_EQ(cap_.Lines(), (std::vector<std::string>{
                              "ERROR (LoadZoomMapDefs): Main object has not been defined",
                              "ERROR (LoadZoomMapDefs): Entry object has not been defined"}));
}

// Each of these fails the whole read; the sanitizers see that nothing it built is lost.
TEST_F(ZoomMapDefsTest, FaultsFailTheRead) {
  // An empty list of lines means that the read fails silently: a missing value and too many
  // entries give null without a message, and only the second list definition is reported.
  const struct {
    const char* fixture;
    std::vector<std::string> lines;
  } cases[] = {
      {"value-missing.dat", {}},
      {"more-entries-than-list.dat", {}},
      {"second-defs.dat", {"ERROR (LoadZoomMapDefs): Main object already defined"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    PrintCapture cap;
    EXPECT_EQ(Load(c.fixture), nullptr);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

TEST_F(ZoomMapDefsTest, AMissingFileGivesNoList) {
  // Nothing has been written here, and a missing file is no reported fault.
  EXPECT_EQ(LoadZoomMapDefs(1, 9), nullptr);
  EXPECT_EQ(cap_.Text(), "");
}

}  // namespace
