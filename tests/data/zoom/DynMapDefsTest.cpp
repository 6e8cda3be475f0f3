// Dynamic map definitions: the file's keywords and faults, and the entry of a tile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/zoom/DynMapDefs.h"

namespace {

using testsupport::PrintCapture;

class DynMapDefsTest : public ::testing::Test {
 protected:
  // cd_ needs the folder's path, so dir_ must stay declared before it. Members are destroyed in
  // reverse, so cd_ also goes before the folder does.
  DynMapDefsTest() : cd_(dir_.path()) {}

  // The fixture as DATA1\dynmapdef2.dat.
  std::unique_ptr<CDynMapDefs> Load(const std::string& fixture) {
    dir_.Write("DATA1/dynmapdef2.dat",
               testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/dynmapdef/" +
                                     fixture));
    // The second number selects the file, here the 2 in the name written above.
    return LoadDynamicMapDefs(1, 2);
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(DynMapDefsTest, EveryKeywordFillsItsField) {
  std::unique_ptr<CDynMapDefs> defs = Load("every-keyword.dat");
  ASSERT_NE(defs, nullptr);
  EXPECT_EQ(defs->width, 9);
  EXPECT_EQ(defs->height, 7);
  EXPECT_EQ(defs->FLOOR, 5);
  EXPECT_EQ(defs->WALL, 2);
  ASSERT_EQ(defs->entries.GetSize(), 2);
  int position = 0;
  // The position counts from 1, so the 2 means the second and last entry. Starting from 0 shows
  // that the call really wrote it.
  const CDynMapDef* mud = defs->FindByTile(8, &position);
  ASSERT_NE(mud, nullptr);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(mud->DTILE, 12);
  EXPECT_EQ(mud->DTYPE, 4);  // the low byte of 260
  EXPECT_EQ(mud->WPARAM, 3);
  EXPECT_EQ(mud->EFLOOR, 11);
  EXPECT_EQ(defs->FindByTile(2)->DTILE, 9);
  EXPECT_EQ(defs->FindByTile(3), nullptr);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(DynMapDefsTest, KeywordsBeforeWhatTheyFillAreReportedAndPassedOver) {
  std::unique_ptr<CDynMapDefs> defs = Load("keyword-before-defs.dat");
  ASSERT_NE(defs, nullptr);
  // The early keyword's value is dropped and not kept for the main object that follows, so FLOOR
  // stays at 0.
  EXPECT_EQ(defs->FLOOR, 0);
  EXPECT_EQ(defs->entries.Get(1)->TILE, 4);
  EXPECT_EQ(cap_.Lines(), (std::vector<std::string>{
                              "ERROR (LoadDynamicMapDefs): Main object has not been defined",
                              "ERROR (LoadDynamicMapDefs): Main object has not been defined",
                              "ERROR (LoadDynamicMapDefs): Entry object has not been defined",
                              "ERROR (LoadDynamicMapDefs): Entry object has not been defined"}));
}

// Each of these fails the whole read; the sanitizers see that nothing it built is lost.
TEST_F(DynMapDefsTest, FaultsFailTheRead) {
  const struct {
    const char* fixture;
    // An empty list means that the read fails silently. Of these faults only the second main
    // object prints a message.
    std::vector<std::string> lines;
  } cases[] = {
      {"size-missing.dat", {}},
      {"value-missing.dat", {}},
      {"more-entries-than-list.dat", {}},
      {"second-defs.dat", {"ERROR (LoadDynamicMapDefs): Main object already defined"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // A capture for each case keeps the messages of one fixture out of the comparison for the
    // next.
    PrintCapture cap;
    EXPECT_EQ(Load(c.fixture), nullptr);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

}  // namespace
