/*
 * Feeds tile set text to the loader and checks the tiles, frames and conditions it builds, and
 * that malformed text yields no set. Load writes the text to VTSET.dat in a temporary directory,
 * which is also the current one, and reads it back with LoadCreateVTileSet. The last test goes
 * through LoadVSets instead, which reads a tile file and a frame file from a numbered data
 * directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/VTile.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

class VTileSetFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<CVTileSet> Load(const std::string& text) {
    dir.Write("VTSET.dat", text);
    return LoadCreateVTileSet(".", "VTSET.dat");
  }

  TempDir dir;
  ChangeDir here{dir.path()};
};

TEST_F(VTileSetFileTest, TilesWithPiecesAndConditions) {
  auto set = Load(
      "QUENDALIRAFILE DATA V1\n"
      "TS: 4  # tiles\n"
      "T: 2 7 3 BLOCKED BLOCKED 4 \"Wall\"\n"
      "P: 0 20 21 22\n"
      "P: 1 30 # one column, the rest stays 0\n"
      "CDEF: 3 POS\n"
      "C: 0 POS 1 DIS 1\n"
      "C: 5 DIR N E POS 3 DIS 2-4 JUNK\n"
      "C: 6 DIS 5-3 POS 4 DIR W\n"
      "T: 9 1 1 UNBLOCKED WATER 0\n"
      "UNKNOWN: 1\n");
  ASSERT_TRUE(set);
  CVTile* wall = set->GetByID(2);
  ASSERT_TRUE(wall);
  // These checks pack several small fields into one decimal number: 7 rows and 3 columns give 73,
  // and view 2, terrain 1 and value 4 give 214.
  EXPECT_EQ(wall->GetRows() * 10 + wall->GetColumns(), 73);
  EXPECT_EQ(wall->view * 100 + wall->terrain * 10 + wall->value, 214);
  EXPECT_STREQ(wall->GetName(), "Wall");
  EXPECT_EQ(wall->GetFrame(0, 2), 22);
  // The P: line for row 1 gave a single frame, so column 0 holds 30 and column 1 adds 0.
  EXPECT_EQ(wall->GetFrame(1, 0) + wall->GetFrame(1, 1), 30);
  EXPECT_EQ(wall->conditionDefault, kCondDefaultPos);
  ASSERT_EQ(wall->GetConditionCount(), 3);
  const CVTileCondition* c = wall->GetCondition(0);
  // 111 reads as piece 1, the equality test and distance 1.
  EXPECT_EQ(c->piece * 100 + c->distanceTest * 10 + c->low, 111);
  c = wall->GetCondition(1);
  // This C: line puts DIR before POS and DIS, so the words after the row are not tied to one
  // order. N and E are gathered in one mask, and JUNK does not fail the line.
  EXPECT_EQ(c->row * 10 + c->piece, 53);
  EXPECT_EQ(c->distanceTest * 100 + c->low * 10 + c->high, 224);
  EXPECT_EQ(c->facings, kFacingBitN | kFacingBitE);
  c = wall->GetCondition(2);
  EXPECT_EQ(c->distanceTest * 10 + c->low, 15);  // low above high: equality
  EXPECT_EQ(c->piece, 4);
  EXPECT_EQ(c->facings, kFacingBitW);
  // Piece 1 at distance 1 takes row 0; any other piece the row of its number.
  uint16_t frame;
  ASSERT_TRUE(wall->GetFrameFor(&frame, 0, 1, 1, 0));
  EXPECT_EQ(frame, 20);
  // At distance 2 piece 1 fails the equality test of condition 0, so the POS default picks row 1,
  // whose first frame is 30.
  ASSERT_TRUE(wall->GetFrameFor(&frame, 0, 1, 2, 0));
  EXPECT_EQ(frame, 30);
  CVTile* water = set->GetByID(9);
  ASSERT_TRUE(water);
  EXPECT_EQ(water->GetName(), nullptr);
  EXPECT_EQ(water->terrain, 6);
}

TEST_F(VTileSetFileTest, FailuresFreeTheNewSet) {
  // A valid start for the cases that need a tile: it has 2 rows and 2 columns, both counted from
  // 0. So "P: 2 5" names a row past the end, and "P: 0 5 6 7" brings one frame too many.
  const std::string tile = "TS: 2\nT: 1 2 2 BLOCKED BLOCKED 0 \"W\"\n";
  const std::pair<const char*, std::string> cases[] = {
      {"TS: without capacity", "TS:\n"},
      {"T: before TS:", "T: 1 2 2 BLOCKED BLOCKED 0 \"W\"\n"},
      {"T: with five values", "TS: 2\nT: 1 2 2 BLOCKED BLOCKED\n"},
      {"T: with a table too big", "TS: 2\nT: 1 70000 1 BLOCKED BLOCKED 0\n"},
      {"P: before T:", "TS: 2\nP: 0 1\n"},
      {"CDEF: before T:", "TS: 2\nCDEF: 1\n"},
      {"C: before T:", "TS: 2\nC: 0\n"},
      {"P: without its frame", tile + "P: 0\n"},
      {"P: row outside", tile + "P: 2 5\n"},
      {"P: column outside", tile + "P: 0 5 6 7\n"},
      {"CDEF: without count", tile + "CDEF:\n"},
      {"CDEF: other word", tile + "CDEF: 1 ALL\n"},
      {"more C: than counted", tile + "CDEF: 1\nC: 0\nC: 1\n"},
      {"C: without CDEF:", tile + "C: 0\n"},
      {"C: without row", tile + "CDEF: 1\nC:\n"},
      {"POS without piece", tile + "CDEF: 1\nC: 0 POS\n"},
      {"DIS without number", tile + "CDEF: 1\nC: 0 DIS X\n"},
      {"a second TS:", "TS: 2\nTS: 3\n"},
  };
  for (const auto& [what, text] : cases) {
    // A capture for each case keeps the outputs apart: every failure in the table prints the
    // general line once and nothing else.
    PrintCapture cap;
    EXPECT_FALSE(Load(text)) << what;
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (LoadCreateVTileSet): Failed"}) << what;
  }
  PrintCapture cap;
  // The set has room for one tile, so the second is refused by its ID before the general line
  // follows. View and terrain are given here as numbers instead of words.
  EXPECT_FALSE(Load("TS: 1\nT: 1 1 1 1 1 0\nT: 2 1 1 1 1 0\n"));
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (LoadCreateVTileSet): Tile set full, tile 2 refused",
                                      "ERROR (LoadCreateVTileSet): Failed"}));
}

TEST_F(VTileSetFileTest, NothingToLoadIsSilent) {
  PrintCapture cap;
  // A missing file and a text without TS: also give no set, but unlike malformed text they print
  // nothing.
  EXPECT_FALSE(LoadCreateVTileSet(".", "none.dat"));
  EXPECT_FALSE(Load("# no set\nUNKNOWN: 1 2\n"));
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(VTileSetFileTest, BothSetsOrNeither) {
  dir.Write("DATA1/VFSET.dat", "FS: 1\nF: 1 1\nTEST\n");
  // This T: line is too short, so the tile set fails although the frame file is valid, and neither
  // pointer may be filled.
  dir.Write("DATA1/VTSET.dat", "TS: 1\nT: 1 1\n");
  std::unique_ptr<CVTileSet> tiles;
  std::unique_ptr<CVFrameSet> frames;
  PrintCapture cap;
  EXPECT_EQ(LoadVSets(&tiles, &frames, 1), 0);
  EXPECT_FALSE(tiles);
  EXPECT_FALSE(frames);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateVTileSet): Failed"));
  dir.Write("DATA1/VTSET.dat", "TS: 1\nT: 1 1 1 1 1 0\nP: 0 1\n");
  // With a complete tile file the same call fills both pointers. The 1 selects DATA1.
  ASSERT_EQ(LoadVSets(&tiles, &frames, 1), 1);
  EXPECT_TRUE(tiles->GetByID(1));
  EXPECT_TRUE(frames->GetByID(1));
  EXPECT_EQ(LoadVSets(&tiles, &frames, 2), 0);  // no DATA2
}

}  // namespace
