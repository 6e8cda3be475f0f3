/*
 * Checks how LoadCreateMap turns the text of DATA1\MAPSET.dat and the grid files around it into a
 * CTileMap, and how SaveMap writes a grid back. The fixture moves into a temporary folder, so the
 * relative paths the loader uses land there. A test writes its grids and the map text, starts a
 * PrintCapture, loads by map ID, then compares the records and the printed lines. The text is read
 * anew by each load, so a test can rewrite or remove the file between two loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MapSet.h"
#include "framework/Debug.h"
#include "framework/ScenarioPaths.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

using Lines = std::vector<std::string>;

uint16_t CellAt(const CTileMap& map, int x, int y) {
  // Starts at 0, so a GetCell that writes nothing reads as 0 and fails against the nonzero tiles
  // the tests expect.
  uint16_t tile = 0;
  map.grid->GetCell(&tile, x, y);
  return tile;
}

// Gives each test an empty game folder with a data folder and the save folder of slot 1. No folder
// for slot 2 is made, which the failing save in SaveMapWritesIntoTheSaveFolder depends on.
class MapSetFolder : public testing::Test {
 protected:
  MapSetFolder() : here_(dir_.path()) {
    // Both paths are relative, so they must be created after here_ has changed the working
    // directory in the initializer list.
    std::filesystem::create_directories("DATA1");
    std::filesystem::create_directories("save/Default1");
  }
  void MapSet(const std::string& text) { dir_.Write("DATA1/MAPSET.dat", text); }
  // A grid of the size whose every cell holds the tile; cell (0, 0) holds
  // first when it is given.
  static void Grid(const std::string& path, int width, int height, uint16_t tile,
                   uint16_t first = 0) {
    // ASSERT macros need a function returning void, and a failure here leaves only this helper;
    // the calling test runs on without its grid.
    CBArray grid;
    // The 2 is the cell size in bytes, matching the uint16_t that SetCell and CellAt pass by
    // address.
    ASSERT_TRUE(grid.Init(width, height, 2));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) grid.SetCell(&tile, x, y);
    // A first of 0 means not given, so this helper cannot put a lone 0 into the corner of a grid
    // of other tiles.
    if (first) grid.SetCell(&first, 0, 0);
    ASSERT_TRUE(grid.Save(path.c_str()));
  }
  // Loads from save slot 1 and checks the return value, but returns the map even on a mismatch; it
  // is null after a failed load, so tests that dereference it rely on the load having worked.
  std::unique_ptr<CTileMap> Load(uint16_t id, int expected = 1) {
    std::unique_ptr<CTileMap> map;
    EXPECT_EQ(LoadCreateMap(&map, 1, id), expected);
    return map;
  }

  // Must stay above here_, whose initializer reads its path. Members are destroyed in reverse
  // order, so here_ goes first and the folder is not removed while here_ still exists.
  TempDir dir_;
  ChangeDir here_;
};

TEST_F(MapSetFolder, SectionsRunToTheNextMapLine) {
  Grid("DATA1\\3.map", 4, 3, 1);
  Grid("DATA1\\marsh.map", 5, 5, 2);
  // The first FP stands before any M line and belongs to no map. The second section for map 3 also
  // holds an FP, yet town keeps displayMode 0, so the first section with the ID is used and
  // reading stops at the next M line.
  MapSet(
      "FP\n"
      "M: 3 ; 2 1 1\n"
      "GAMEDAT: town.dat\n"
      "DR\n"
      "ALTSTART: 3 2\n"
      "M: 4 marsh ; 7 8\n"
      "FP\n"
      "GAMEDAT: marsh.dat\n"
      "ALTSTART: 1 1 2\n"
      "M: 3\n"
      "FP\n");
  PrintCapture cap;
  std::unique_ptr<CTileMap> town = Load(3);
  EXPECT_EQ(town->mapID, 3);
  EXPECT_EQ(town->displayMode, 0);
  EXPECT_EQ(town->startX, 2);
  EXPECT_EQ(town->startY, 1);
  EXPECT_EQ(town->startFacing, 1);
  EXPECT_EQ(town->dataFileName, "town.dat");
  // Both flags come from the single DR line.
  EXPECT_EQ(town->flags, kMapLockedView | kMapEncounterRoom);
  EXPECT_EQ(town->altStartX, 3);
  EXPECT_EQ(town->altStartY, 2);
  // ALTSTART gave only two numbers; a facing left out becomes kKeepFacing, where the third number
  // of marsh's line gives 2.
  EXPECT_EQ(town->altFacing, kKeepFacing);
  EXPECT_EQ(CellAt(*town, 3, 2), 1);

  std::unique_ptr<CTileMap> marsh = Load(4);
  EXPECT_EQ(marsh->displayMode, kDisplayFirstPerson);
  EXPECT_EQ(marsh->startX, 7);
  EXPECT_EQ(marsh->startY, 8);
  EXPECT_EQ(marsh->startFacing, kKeepFacing);
  EXPECT_EQ(marsh->dataFileName, "marsh.dat");
  EXPECT_EQ(marsh->altFacing, 2);
  EXPECT_EQ(marsh->flags, 0);
  // The section's M line names marsh, so the grid comes from marsh.map and not from 4.map; (4, 4)
  // is the last cell of its 5 by 5 grid.
  EXPECT_EQ(CellAt(*marsh, 4, 4), 2);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(MapSetFolder, SavedGridWinsOnlyForAMapWithASection) {
  Grid("DATA1\\3.map", 4, 3, 1);
  Grid("DATA1\\5.map", 4, 3, 1);
  Grid("save\\Default1\\3.map", 4, 3, 9);
  Grid("save\\Default1\\5.map", 4, 3, 9);
  MapSet("M: 3\n");
  // Tile 9 marks the saved grids and tile 1 the original ones, so the cell tells which file was
  // read. Map 3 has a section and gets 9; map 5 has none and gets 1 although a saved grid exists.
  EXPECT_EQ(CellAt(*Load(3), 1, 1), 9);
  std::unique_ptr<CTileMap> plain = Load(5);
  EXPECT_EQ(CellAt(*plain, 1, 1), 1);
  EXPECT_EQ(plain->startX, -1);
  EXPECT_EQ(plain->startY, -1);
  EXPECT_EQ(plain->borders[kSideN], nullptr);

  // With no map text at all, map 3 has no section either and falls back to the original grid.
  std::filesystem::remove("DATA1/MAPSET.dat");
  EXPECT_EQ(CellAt(*Load(3), 1, 1), 1);
}

TEST_F(MapSetFolder, BorderLines) {
  Grid("DATA1\\1.map", 4, 4, 1);
  // Lines such as BMESSAGE and BSTART change the record made by the last border line before them.
  // B: ALL puts one record on all eight sides, and the later lines replace it on E, SE, W, S and
  // N, leaving it on NE, SW and NW. BCSHIFT: ALL is the exception: it sets the map's default shift
  // and leaves the current record at 4.
  MapSet(
      "M: 1 ; 2 3\n"
      "B: ALL ; FILL 7 ; EXIT 0 0 0\n"
      "BMESSAGE: \"You leave the village.\"\n"
      "DOTRIGGERS\n"
      "BCSHIFT: 4\n"
      "BCSHIFT: ALL 6\n"
      "B: E SE ; WRAP ; LINK 2 0 5 1\n"
      "BSTART: 9 10\n"
      "CRFIRSTTURN\n"
      "B: W ; ECHO ; LINKWRAP 4 -1 2\n"
      "BMESSAGE: \"<NULL>\"\n"
      "B: S ; NONE\n"
      "DRB: N 5 6\n");
  PrintCapture cap;
  std::unique_ptr<CTileMap> map = Load(1);
  EXPECT_EQ(cap.Lines(), Lines{});
  // Compared as pointers, since the sides must share one record and not hold equal copies.
  const CMapBorder* all = map->borders[kSideNE];
  for (int side : {kSideNE, kSideSW, kSideNW}) EXPECT_EQ(map->borders[side], all);
  EXPECT_EQ(all->fillMode, kBorderFillTile);
  EXPECT_EQ(all->fillTile, 7);
  EXPECT_EQ(all->linkType, kBorderExit);
  EXPECT_EQ(all->facing, kKeepFacing);
  // No BSTART follows this EXIT, so the start is the map's own, the 2 3 of the M line.
  EXPECT_EQ(all->startX, 2);
  EXPECT_EQ(all->startY, 3);
  EXPECT_EQ(all->message, "You leave the village.");
  EXPECT_EQ(all->flags, kBorderDoTriggers);
  EXPECT_EQ(all->shift, 4);
  EXPECT_EQ(map->defaultBorderShift, 6);

  const CMapBorder* east = map->borders[kSideE];
  EXPECT_EQ(map->borders[kSideSE], east);
  EXPECT_EQ(east->fillMode, kBorderFillWrap);
  EXPECT_EQ(east->linkType, kBorderLink);
  EXPECT_EQ(east->targetMap, 2);
  EXPECT_EQ(east->x, 0);
  EXPECT_EQ(east->y, 5);
  EXPECT_EQ(east->facing, 1);
  EXPECT_EQ(east->startX, 9);
  EXPECT_EQ(east->startY, 10);
  EXPECT_EQ(east->flags, kBorderCrFirstTurn);

  const CMapBorder* west = map->borders[kSideW];
  EXPECT_EQ(west->fillMode, kBorderFillEcho);
  EXPECT_EQ(west->linkType, kBorderLinkWrap);
  EXPECT_EQ(west->targetMap, 4);
  EXPECT_EQ(west->x, -1);
  EXPECT_EQ(west->y, 2);
  // LINKWRAP 4 -1 2 has a target and a cell but no fourth number, so the facing is kept.
  EXPECT_EQ(west->facing, kKeepFacing);
  // The word <NULL> in the file stands for no message and is not stored as text.
  EXPECT_EQ(west->message, "");

  const CMapBorder* south = map->borders[kSideS];
  EXPECT_EQ(south->fillMode, kBorderFillNone);
  EXPECT_EQ(south->linkType, kBorderBlocked);
  EXPECT_EQ(south->startX, 0);  // no link word: the start stays

  // DRB is a whole border in one line: an exit that runs triggers, with the cell fixed at (0, -1)
  // and facing 0 for the north side, and its two numbers as the start.
  const CMapBorder* north = map->borders[kSideN];
  EXPECT_EQ(north->linkType, kBorderExit);
  EXPECT_EQ(north->flags, kBorderDoTriggers);
  EXPECT_EQ(north->x, 0);
  EXPECT_EQ(north->y, -1);
  EXPECT_EQ(north->facing, 0);
  EXPECT_EQ(north->startX, 5);
  EXPECT_EQ(north->startY, 6);
}

TEST_F(MapSetFolder, UpAndDownLines) {
  Grid("DATA1\\1.map", 2, 2, 1);
  // UDB: U D makes one record for both directions, and the next three lines fill it. UDBG: D then
  // gives down a record of its own and makes it current, so the closing UDBEXIT must not reach the
  // up record.
  MapSet(
      "M: 1\n"
      "UDB: U D\n"
      "UDBMAP: 3\n"
      "UDBSTART: 4 5\n"
      "UDCBUFFERING\n"
      "UDBG: D EXIT\n"
      "UDBEXIT\n");
  std::unique_ptr<CTileMap> map = Load(1);
  EXPECT_EQ(map->upBorder->targetMap, 3);
  EXPECT_EQ(map->upBorder->startX, 4);
  EXPECT_EQ(map->upBorder->startY, 5);
  EXPECT_EQ(map->upBorder->buffering, 1);
  EXPECT_EQ(map->upBorder->exit, 0);
  EXPECT_NE(map->downBorder, map->upBorder);
  EXPECT_EQ(map->downBorder->exit, 1);
  // The new down record starts from the defaults and takes nothing from the record it replaced.
  EXPECT_EQ(map->downBorder->startX, -1);

  // The UDB line replaces the up record made just before, so the long number is gone and targetMap
  // is back at 0.
  MapSet("M: 1\nUDBG: U 12345678901\nUDB: D U\n");
  map = Load(1);
  EXPECT_EQ(map->upBorder, map->downBorder);  // freed once
  EXPECT_EQ(map->upBorder->targetMap, 0);
  MapSet("M: 1\nUDBG: U 9\n");
  EXPECT_EQ(Load(1)->upBorder->targetMap, 9);
}

TEST_F(MapSetFolder, FaultyLinesAreReportedAndPassedOver) {
  Grid("DATA1\\1.map", 2, 2, 1);
  // Each line is loaded alone under M: 1, so no border record exists when it is reached. A missing
  // parameter is reported ahead of a missing border, as the bare BCSHIFT shows, and UDBG reports
  // under the name UDB. The last case has a lowercase keyword, which is passed over without a
  // message.
  const struct {
    const char* line;
    Lines messages;
  } cases[] = {
      {"BSTART: 1 2",
       {"ERROR (LoadCreateMapMS, BSTART): Can't set border entry; border not defined"}},
      {"BMESSAGE: \"x\"",
       {"ERROR (LoadCreateMapMS, BMESSAGE): Can't set border entry; border not defined"}},
      {"BCSHIFT: 3",
       {"ERROR (LoadCreateMapMS, BCSHIFT): Can't set border entry; border not defined"}},
      {"DOTRIGGERS",
       {"ERROR (LoadCreateMapMS, DOTRIGGERS): Can't set border entry; border not defined"}},
      {"CRFIRSTTURN",
       {"ERROR (LoadCreateMapMS, CRFIRSTTURN): Can't set border entry; border not defined"}},
      {"BCSHIFT:", {"ERROR (LoadCreateMapMS, BCSHIFT): Missing parameter"}},
      {"BCSHIFT: ALL", {"ERROR (LoadCreateMapMS, BCSHIFT ALL): Missing parameter"}},
      {"UDBMAP: 2",
       {"ERROR (LoadCreateMapMS, UDBMAP): Can't set UD border entry; border not defined"}},
      {"UDBSTART: 2 2",
       {"ERROR (LoadCreateMapMS, UDBSTART): Can't set UD border entry; border not defined"}},
      {"UDBEXIT",
       {"ERROR (LoadCreateMapMS, UDBEXIT): Can't set UD border entry; border not defined"}},
      {"UDCBUFFERING",
       {"ERROR (LoadCreateMapMS, UDCBUFFERING): Can't set UD border entry; border not defined"}},
      {"UDB: X", {"ERROR (LoadCreateMapMS, UDB): Invalid UD border X"}},
      {"UDBG: X 4 more", {"ERROR (LoadCreateMapMS, UDB): Invalid UD border X 4 more"}},
      {"B: Q ; FILL 1", {"ERROR (LoadCreateMapMS, B): Invalid border Q"}},
      {"TEMPLATE:", {"ERROR (LoadCreateMapMS, TEMPLATE): Missing file param"}},
      {"TEMPLATE: none", {"ERROR (LoadCreateMapMS, TEMPLATE): Could not load none"}},
      {"TEMPLATE: ..\\DATA1\\1",
       {"ERROR (LoadCreateMapMS, TEMPLATE): Could not load ..\\DATA1\\1"}},
      {"b: N ; FILL 1", {}},
  };
  for (const auto& c : cases) {
    MapSet(std::string("M: 1\n") + c.line + "\n");
    // Made anew for each case, so lines from one load do not count for the next.
    PrintCapture cap;
    std::unique_ptr<CTileMap> map = Load(1);
    EXPECT_EQ(cap.Lines(), c.messages) << c.line;
    ASSERT_NE(map, nullptr);
    // A refused line must leave no half-made record on any side.
    for (CMapBorder* border : map->borders) EXPECT_EQ(border, nullptr) << c.line;
    EXPECT_EQ(map->upBorder, nullptr) << c.line;
  }
}

// A start beyond 16 bits would wrap onto another cell; any that fits keeps its low bits.
TEST_F(MapSetFolder, AStartBeyondSixteenBitsIsRefused) {
  Grid("DATA1\\1.map", 2, 2, 1);
  const auto load = [&](const std::string& v) {
    // Puts the same value into the five places that take a start, so one load covers them all.
    MapSet("M: 1 ; " + v + "\nALTSTART: " + v + "\nB: N ; FILL 1 ; LINK 2 0 0 0\nBSTART: " + v +
           "\nDRB: S " + v + "\nUDB: U\nUDBSTART: " + v + "\n");
    return Load(1);
  };
  const auto starts = [](const CTileMap& map) {
    return std::vector<int>{map.startX, map.altStartX, map.borders[kSideN]->startX,
                            map.borders[kSideS]->startX, map.upBorder->startX};
  };
  // Measured with the number left out instead of written as constants, because the records do not
  // share one default: a fresh CTileMap starts at -1 and a fresh CMapBorder at 0.
  const std::vector<int> none = starts(*load(""));
  const struct {
    const char* value;
    // The marker for none is -99, as -1 is a real result here: 65535 fits in 16 bits and its low
    // bits read as -1. 65536 would wrap to 0 and 65537 to 1, so both are refused.
    int kept;  // every start's x afterwards; none: as without the number
    bool refused;
  } cases[] = {
      {"0", 0, false},         {"nan", -99, false},     {"inf", -99, false},
      {"-inf", -99, false},    {"-5", -5, false},       {"65535", -1, false},
      {"65536", -99, true},    {"65537", -99, true},    {"99999999999", -99, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    PrintCapture cap;
    std::unique_ptr<CTileMap> map = load(c.value);
    ASSERT_NE(map, nullptr);
    Lines expected;
    // The messages come in the order of the lines in the file. The words nan and inf count as no
    // number and print nothing.
    if (c.refused)
      for (const char* keyword : {"M", "ALTSTART", "BSTART", "DRB", "UDBSTART"})
        expected.push_back(std::string("ERROR (LoadCreateMapMS, ") + keyword + "): Invalid start " +
                           c.value);
    EXPECT_EQ(cap.Lines(), expected);
    EXPECT_EQ(starts(*map), c.kept == -99 ? none : std::vector<int>(5, c.kept));
  }
}

TEST_F(MapSetFolder, DiscardedRecordsStopBeingCurrent) {
  Grid("DATA1\\1.map", 2, 2, 1);
  // An invalid side ends the current record instead of leaving the earlier one in place. Otherwise
  // BSTART: 4 4 would move the start of the north border and UDBMAP: 7 would change the target of
  // the up record.
  MapSet(
      "M: 1\n"
      "B: N ; FILL 3\n"
      "DRB: X 1 1\n"
      "BSTART: 4 4\n"
      "B: Q\n"
      "DOTRIGGERS\n"
      "UDB: U\n"
      "UDB: Z\n"
      "UDBMAP: 7\n");
  PrintCapture cap;
  std::unique_ptr<CTileMap> map = Load(1);
  EXPECT_EQ(
      cap.Lines(),
      (Lines{"ERROR (LoadCreateMapMS, DRB): Invalid border X",
             "ERROR (LoadCreateMapMS, BSTART): Can't set border entry; border not defined",
             "ERROR (LoadCreateMapMS, B): Invalid border Q",
             "ERROR (LoadCreateMapMS, DOTRIGGERS): Can't set border entry; border not defined",
             "ERROR (LoadCreateMapMS, UDB): Invalid UD border Z",
             "ERROR (LoadCreateMapMS, UDBMAP): Can't set UD border entry; border not defined"}));
  EXPECT_EQ(map->borders[kSideN]->startX, 0);
  EXPECT_EQ(map->borders[kSideN]->flags, 0);
  EXPECT_EQ(map->upBorder->targetMap, 0);
}

TEST_F(MapSetFolder, TemplateCopiesItsTilesOverTheGrid) {
  Grid("DATA1\\1.map", 3, 2, 1);
  Grid("save\\Default1\\1.map", 3, 2, 2);
  // Roof is 0 except for an 8 at (0, 0). Tile 0 in a template means leave the cell alone, so (0,
  // 0) becomes 8 and (1, 0) keeps the 2 of the saved grid.
  Grid("DATA1\\roof.map", 3, 2, 0, 8);
  Grid("DATA1\\small.map", 2, 2, 8);
  MapSet("M: 1\nTEMPLATE: roof\n");
  std::unique_ptr<CTileMap> map = Load(1);
  EXPECT_EQ(CellAt(*map, 0, 0), 8);
  EXPECT_EQ(CellAt(*map, 1, 0), 2);  // over the saved grid

  MapSet("M: 1\nTEMPLATE: small\n");
  PrintCapture cap;
  map = Load(1);
  // The dims are width, height and bytes per cell. On a mismatch nothing is copied, so (0, 0)
  // still holds the saved 2.
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (LoadCreateMapMS, TEMPLATE): Template dims 2 2 2 do not "
                               "match 3 2 2"});
  EXPECT_EQ(CellAt(*map, 0, 0), 2);
}

TEST_F(MapSetFolder, GridsThatDoNotLoad) {
  MapSet("M:\nM: 2 ..\\DATA1\\2\nM: 3 town\n");
  Grid("DATA1\\2.map", 2, 2, 1);
  PrintCapture cap;
  // The faulty M line at the top is met again on each load that has the file, hence its three
  // reports. Map 3 then fails on town.map and on the bare 3.map. Map 4 has no section and fails in
  // both loaders, and after the file is removed only the bare loader is left to report.
  Load(3, 0);
  Load(2, 1);  // a name that leaves the folder; the bare grid then loads
  Load(4, 0);
  std::filesystem::remove("DATA1/MAPSET.dat");
  Load(4, 0);
  EXPECT_EQ(cap.Lines(), (Lines{
                             "ERROR (LoadCreateMapMS, M): Missing map ID",
                             "ERROR (LoadCreateMapMS, M): Could not load DATA1\\town.map",
                             "ERROR: Could not load DATA1\\3.map",
                             "ERROR (LoadCreateMapMS, M): Missing map ID",
                             "ERROR (LoadCreateMapMS, M): Could not load DATA1\\..\\DATA1\\2.map",
                             "ERROR (LoadCreateMapMS, M): Missing map ID",
                             "ERROR (LoadCreateMapMS): Could not load DATA1\\4.map",
                             "ERROR: Could not load DATA1\\4.map",
                             "ERROR: Could not load DATA1\\4.map",
                         }));
}

// Without a section every map plays on the defaults of its bare grid: an empty or damaged file is
// named on screen, as the rule files are; a missing one only in the debug lines.
TEST_F(MapSetFolder, AFileWithoutSectionsIsNamedOnScreen) {
  Grid("DATA1\\1.map", 2, 2, 1);
  const char* nothingUsable = "WARNING: Nothing usable in file: DATA1\\MAPSET.dat";
  const struct {
    const char* what;
    const char* text;  // null: no file
    // Given apart from the text because the binary case holds a zero byte, at which a plain C
    // string would end. That literal is split after \x7f since the E that follows would otherwise
    // be read as a hex digit.
    size_t size;
    const char* line;  // shown whether the debug lines are on or not
    const char* debugLine;
  } cases[] = {
      {"empty", "", 0, nothingUsable, nullptr},
      {"binary",
       "\x7f"
       "ELF\x02\x01\0\xff\xfe\nM\x01",
       11, nothingUsable, nullptr},
      {"another map's section", "M: 2\n", 5, nullptr, nullptr},
      {"missing", nullptr, 0, nullptr, "DBG: WARNING: Could not open file: DATA1\\MAPSET.dat"},
  };
  for (const auto& c : cases)
    for (bool debug : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (debug ? " with" : " without") << " DBG");
      if (c.text)
        MapSet(std::string(c.text, c.size));
      else
        std::filesystem::remove("DATA1/MAPSET.dat");
      if (debug) ToggleDBG();
      PrintCapture cap;
      // EXPECT and not ASSERT, so that the toggle below still runs after a failure and the debug
      // lines do not stay on for later tests.
      EXPECT_NE(Load(1), nullptr);
      if (debug) ToggleDBG();
      Lines want;
      if (c.line) want.push_back(c.line);
      if (debug && c.debugLine) want.push_back(c.debugLine);
      EXPECT_EQ(cap.Lines(), want);
    }
}

// Reads a folder kept in the source tree, as Grid only writes cells of two bytes. The grid is
// refused both through its section and as a bare grid, and the map pointer stays null.
TEST(MapSetFixtures, GridsOfFourByteCellsAreRefused) {
  ChangeDir here(ORVEL_SOURCE_DIR "/tests/fixtures/map-cell4");
  PrintCapture cap;
  std::unique_ptr<CTileMap> map;
  EXPECT_EQ(LoadCreateMap(&map, 1, 1), 0);
  EXPECT_EQ(map, nullptr);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (LoadCreateMapMS, M): Could not load DATA1\\1.map",
                                "ERROR: Could not load DATA1\\1.map"}));
}

TEST_F(MapSetFolder, SaveMapWritesIntoTheSaveFolder) {
  EXPECT_EQ(GetSaveMapPath(1, 12), "save\\Default1\\12.map");
  Grid("DATA1\\12.map", 3, 3, 4);
  std::unique_ptr<CTileMap> map = Load(12);
  const uint16_t tile = 6;
  map->grid->SetCell(&tile, 1, 1);
  ASSERT_EQ(SaveMap(map.get(), 1), 1);
  // A section is needed here, because the saved grid is read only for a map that has one.
  MapSet("M: 12\n");
  EXPECT_EQ(CellAt(*Load(12), 1, 1), 6);

  PrintCapture cap;
  // A map without an array and one whose new array was never given a size both end in the same
  // error.
  map->grid.reset();
  EXPECT_EQ(SaveMap(map.get(), 1), 0);
  map->CreateArray();
  EXPECT_EQ(SaveMap(map.get(), 1), 0);
  map = Load(12);
  EXPECT_EQ(SaveMap(map.get(), 2), 0);  // no save\Default2
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (SaveMap): Could not get map array for map 12",
                                "ERROR (SaveMap): Could not get map array for map 12",
                                "ERROR (SaveMap): Could not save map save\\Default2\\12.map"}));
}

}  // namespace
