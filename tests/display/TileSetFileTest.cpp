/*
 * Checks the reading of tile sets and frame sets from text, first single tile lines through
 * LoadCreateTile, then whole files through LoadFS, LoadTS and LoadFSTS. The file tests write a
 * TILESET.dat and small grid files into a temporary working folder, load them by relative path,
 * and compare the sets, the return value and the captured output. Each grid is filled with its own
 * ID, so a loaded frame can be told by its bytes. A frame file that cannot be loaded prints an
 * error, while a full set or a missing header fails without a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/TileSetFile.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// A frame grid file filled with one byte.
void WriteFrame(const std::string& path, int width, int height, int cellSize, uint8_t byte) {
  // A failing ASSERT leaves this helper but not the calling test, which then goes on without the
  // file.
  CBArray grid;
  ASSERT_TRUE(grid.Init(width, height, cellSize));
  grid.FillBytes(byte);
  ASSERT_TRUE(grid.Save(path.c_str()));
}

// GetFrame wraps a step past the last frame round to the first, so the check against the count is
// what ends the loop. A null tile gives an empty list.
std::vector<uint16_t> Frames(const CTile* tile) {
  std::vector<uint16_t> frames;
  uint16_t frame;
  for (int i = 0; tile && tile->GetFrame(i, &frame) && i < tile->GetFrameCount(); ++i)
    frames.push_back(frame);
  return frames;
}

TEST(TileSetFileTest, TileLines) {
  const std::vector<uint16_t> kUnset;
  // Without a ";" the name stays null; with one it is at least "". A tile without a frame list
  // shows its own ID as its frame. A 0 counts as a frame in first place but is dropped later: "9 0
  // 10" gives 0 and 10, "9 10 0 11" gives 10 and 11. A ";" also splits inside quotes, which cuts
  // "Semi;colon" to "Semi".
  const struct {
    const char* rest;  // after "T:"
    uint16_t id;
    std::vector<uint16_t> frames;
    int view, terrain, value;
    const char* name;
  } cases[] = {
      {" 9", 9, {9}, 1, 0, 0, nullptr},
      {" 12 ; BLOCKED BLOCKED 0 \"Wall\"", 12, {12}, 2, 1, 0, "Wall"},
      {" 12;BLOCKED", 12, {12}, 2, 0, 0, ""},
      {" 40 40 41 42 41 ; UNBLOCKED WATER 3 \"Water\"", 40, {40, 41, 42, 41}, 1, 6, 3, "Water"},
      {" 9 0 10", 9, {0, 10}, 1, 0, 0, nullptr},
      {" 9 10 0 11", 9, {10, 11}, 1, 0, 0, nullptr},
      {" 9 10 11;", 9, {10, 11}, 1, 0, 0, ""},
      {" 9 ; CLEAR", 9, {9}, 3, 0, 0, ""},
      {" 9 ; 2 LAND", 9, {9}, 2, 5, 0, ""},
      {" 9 ; 2 LAND 4", 9, {9}, 2, 5, 4, ""},
      {" 9 ; 2 LAND 4 \"Open", 9, {9}, 2, 5, 4, "Open"},
      {" 9 ; 2 LAND 4 \"Semi;colon\"", 9, {9}, 2, 5, 4, "Semi"},
      {" 9 ;; 2 ; LAND ; 4 \"Spread\"", 9, {9}, 2, 5, 4, "Spread"},
  };
  for (const auto& c : cases) {
    CTileSet set;
    // Default ID 0 turns the fallback off, so GetByID answers with the tile of that ID or with
    // null.
    ASSERT_EQ(set.Init(2, 0, 0), 1);
    CLineScan line(c.rest);
    ASSERT_EQ(LoadCreateTile(&line, &set), 1) << c.rest;
    const CTile* tile = set.GetByID(c.id);
    ASSERT_NE(tile, nullptr) << c.rest;
    EXPECT_EQ(Frames(tile), c.frames) << c.rest;
    EXPECT_EQ(tile->view, c.view) << c.rest;
    EXPECT_EQ(tile->terrain, c.terrain) << c.rest;
    EXPECT_EQ(tile->value, c.value) << c.rest;
    if (c.name)
      EXPECT_STREQ(tile->GetName(), c.name) << c.rest;
    else
      EXPECT_EQ(tile->GetName(), nullptr) << c.rest;
  }
}

TEST(TileSetFileTest, TileLinesThatAddNothing) {
  CTileSet set;
  ASSERT_EQ(set.Init(1, 0, 0), 1);
  // An ID that is 0, missing or unreadable makes no tile, even with a frame number behind it.
  for (const char* rest : {" 0 5", " x", "", " 0"}) {
    CLineScan line(rest);
    EXPECT_EQ(LoadCreateTile(&line, &set), 0) << rest;
  }
  // The refused lines took no slot, so the single one is still free for tile 3.
  EXPECT_EQ(set.GetAt(0), nullptr);
  CLineScan first(" 3");
  EXPECT_EQ(LoadCreateTile(&first, &set), 1);
  CLineScan full(" 4");
  EXPECT_EQ(LoadCreateTile(&full, &set), 0);  // no room: the tile is dropped
  EXPECT_EQ(set.GetByID(4), nullptr);
}

TEST(TileSetFileTest, FrameListHoldsAtMostItsRoom) {
  std::string rest = " 5";
  // The numbers count up from 1, so the last frame kept equals the count of frames kept. The 20
  // beyond the room are read and dropped.
  for (int i = 1; i <= kMaxTileFrames + 20; ++i) rest += " " + std::to_string(i);
  CTileSet set;
  ASSERT_EQ(set.Init(1, 0, 0), 1);
  CLineScan line(rest + " ; BLOCKED WATER 2 \"Long\"");
  ASSERT_EQ(LoadCreateTile(&line, &set), 1);
  const std::vector<uint16_t> frames = Frames(set.GetByID(5));
  ASSERT_EQ(frames.size(), size_t(kMaxTileFrames));
  EXPECT_EQ(frames.back(), kMaxTileFrames);
  EXPECT_EQ(set.GetByID(5)->terrain, kTerrainWater);  // the rest of the line still counts
}

class TileSetFolder : public testing::Test {
 protected:
  // The relative DATA1 lands in the temporary folder because here_ is set up before this body
  // runs.
  TileSetFolder() : here_(dir_.path()) { std::filesystem::create_directory("DATA1"); }
  void Write(const std::string& text) { dir_.Write("DATA1/TILESET.dat", text); }
  // The default size matches the "2 2 4" in the FS: lines; another size makes a file that the set
  // must refuse.
  void Frame(int id, int width = 2, int height = 2, int cellSize = 4) {
    WriteFrame("DATA1\\" + std::to_string(id) + ".til", width, height, cellSize, uint8_t(id));
  }
  // The IDs below 100 in slot order.
  static std::vector<uint16_t> FrameIDs(const CBArraySet& frames) {
    // IDs are probed in rising order, and the map keyed by slot puts them back in the order they
    // were stored.
    std::map<int, uint16_t> bySlot;
    int slot;
    for (uint16_t id = 1; id < 100; ++id)
      if (frames.FindIDSlot(id, &slot)) bySlot[slot] = id;
    std::vector<uint16_t> ids;
    for (const auto& [at, id] : bySlot) ids.push_back(id);
    return ids;
  }

  // dir_ must stay ahead of here_, which is built from its path.
  TempDir dir_;
  ChangeDir here_;
};

TEST_F(TileSetFolder, FrameLinesUpToEnd) {
  // There is no 4.til or 5.til, so the load would fail if "F: 5 3" were not an empty range, if "F:
  // x 4" gave a frame, or if reading went on past "F: END".
  for (int id : {1, 2, 3, 7}) Frame(id);
  // A frame ID that is no number leaves that word to start the line.
  Write("FS: 1 2 2 4 8\nF: 5 3\nF: 7\n  F: 1 2 # ranges\nF: x 4\nF: 3\nF: END\nF: 4\n");
  PrintCapture cap;
  std::unique_ptr<CBArraySet> frames;
  ASSERT_EQ(LoadFS(&frames, 1, nullptr), 1);
  EXPECT_EQ(FrameIDs(*frames), (std::vector<uint16_t>{7, 1, 2, 3}));  // file order
  EXPECT_EQ(frames->GetByID(7)[0], 7);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(TileSetFolder, FramesOfAnotherSizeOrCutShortFailTheSet) {
  // First the width is 3 where the set says 2, then the cells have 2 bytes where it says 4.
  for (const auto& [width, cellSize] : {std::pair{3, 4}, std::pair{2, 2}}) {
    Frame(1, width, 2, cellSize);
    Write("FS: 1 2 2 4 8\nF: 1\n");
    PrintCapture cap;
    std::unique_ptr<CBArraySet> frames;
    EXPECT_EQ(LoadFS(&frames, 1, nullptr), 0);
    EXPECT_EQ(frames, nullptr);
    EXPECT_TRUE(cap.HasLine("ERROR (LoadFrameByID): Could not load DATA1\\1.til"));
  }
  ChangeDir fixtures(ORVEL_SOURCE_DIR "/tests/fixtures");
  PrintCapture cap;
  std::unique_ptr<CBArraySet> frames;
  EXPECT_EQ(LoadCreateFS(&frames, "tileset-truncated", nullptr), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{
                             "ERROR (LoadFrameByID): Could not load tileset-truncated\\2.til"});
}

TEST_F(TileSetFolder, MissingFramesAndAFullSetFailTheSet) {
  Frame(1);
  Frame(2);
  // The last number is the room of the set: 1 is too small for frames 1 to 2. The second file has
  // room for 4, so there the missing 3.til is what fails.
  Write("FS: 1 2 2 4 1\nF: 1 2\n");
  PrintCapture cap;
  std::unique_ptr<CBArraySet> frames;
  EXPECT_EQ(LoadFS(&frames, 1, nullptr), 0);  // full: no message
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
  Write("FS: 1 2 2 4 4\nF: 1 3\n");
  EXPECT_EQ(LoadFS(&frames, 1, nullptr), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadFrameByID): Could not load DATA1\\3.til"));
}

TEST_F(TileSetFolder, HeadersAreFoundAnywhereAndTheirAbsenceIsSilent) {
  Frame(1);
  // Tile 1 and frame 1 stand before their headers, and tile 2 comes after a bare END line, yet all
  // three load. The last number of "TS: 1 4 1" makes tile 1 the default.
  Write("T: 1 ; BLOCKED BLOCKED 0 \"Wall\"\nF: 1\nEND\nTS: 1 4 1\nFS: 1 2 2 4 2\nT: 2\n");
  PrintCapture cap;
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  ASSERT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
  EXPECT_EQ(tiles->GetByID(1)->view, kViewBlocked);
  EXPECT_NE(tiles->GetByID(2), nullptr);
  EXPECT_EQ(tiles->GetByID(9), tiles->GetByID(1));  // the default tile
  EXPECT_NE(frames->GetByID(1), nullptr);

  // No "TS:": the frames stay with the caller.
  Write("FS: 1 2 2 4 2\nF: 1\nTSX: 1 4 1\nTS:1 4 1\n");
  // Neither "TSX:" nor "TS:1" passes for the header, which must be a word by itself. The resets
  // make sure that the checks below see the result of this load.
  tiles.reset();
  frames.reset();
  EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 0);
  EXPECT_EQ(tiles, nullptr);
  EXPECT_NE(frames, nullptr);
  frames.reset();
  EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, "VM"), 0);  // no VMTILESET.dat
  // There is no DATA2 folder here. The file written next asks for a set of 0 tiles, which is
  // refused as well.
  EXPECT_EQ(LoadTS(&tiles, 2, nullptr), 0);
  Write("TS: 1 0 0\n");
  EXPECT_EQ(LoadTS(&tiles, 1, nullptr), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(TileSetFolder, DebugLinesListWhatLoads) {
  Frame(1);
  Frame(2);
  Write("FS: 1 2 2 4 2\nF: 1 2\nEND\nTS: 1 4 0\nT: 5\nT: 0\nT: 6\n");
  // The debug switch is global, so it is flipped back below. The loads in between use EXPECT,
  // which lets that second toggle run even when they fail.
  ToggleDBG();
  PrintCapture cap;
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, nullptr), 1);
  EXPECT_EQ(LoadFSTS(&tiles, &frames, 1, "VM"), 0);
  ToggleDBG();
  // "T: 0" makes no tile and is missing from the list. The warning about the file that did not
  // open belongs to debug mode; with it off, the same failure prints nothing.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "DBG: Loading TileSet: DATA1\\TILESET.dat",
                             "DBG: Creating frames: 1 2",
                             "DBG: Creating tiles: 5 6",
                             "DBG: WARNING: Could not open file: DATA1\\VMTILESET.dat",
                         }));
}

TEST_F(TileSetFolder, PrefixNamesTheFileAndTheFrames) {
  dir_.Write("DATA1/VMATILESET.dat", "FS: 1 2 2 4 2\nF: 4\nTS: 1 2 0\nT: 4\n");
  // Frame() knows no prefix, so the grid is written directly; the prefix goes in front of the ID
  // just as it does in front of TILESET.dat.
  WriteFrame("DATA1\\VMA4.til", 2, 2, 4, 4);
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  ASSERT_EQ(LoadFSTS(&tiles, &frames, 1, "VMA"), 1);
  EXPECT_NE(frames->GetByID(4), nullptr);
  ASSERT_EQ(LoadTS(&tiles, 1, "VMA"), 1);
  EXPECT_NE(tiles->GetByID(4), nullptr);
}

}  // namespace
