// The object lists of the current map come from the first source that has them: the buffer
// folder of a map with FBUFFER, the current save, the scenario's named or numbered file, or
// none at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/MapGameData.h"
#include "world/Game.h"

namespace {

// Writes small map files into a temporary folder and checks which of them the game's list loaders
// read. In the intact files the x of the single object is the number of its source, so the x
// loaded tells where the list came from. The tests go through the order of the sources, the
// refusal of damaged files the engine wrote, the locations, which ignore save and buffer, and
// several sections sharing one file. The loaders find the files through the map id, buffer group
// and map data set in the fixture.
constexpr uint16_t kMap = 3;
constexpr int kBuffer = 2;

// A section of one creature whose x tells the file it came from.
std::string Creatures(int x) { return "CLIST: 4\nC: 1 1 " + std::to_string(x) + " 0\nEND\n"; }
std::string Locations(int x) { return "LLIST: 4\nL: 1 1 " + std::to_string(x) + " 0\nEND\n"; }

// Buffer2 and map3 repeat kBuffer and kMap, so the paths must change together with those
// constants.
const char* const kBufferFile = "save/Buffer2/map3.dat";
const char* const kSaveFile = "save/Default1/map3.dat";
const char* const kNamedFile = "DATA1/village.dat";
const char* const kDataFile = "DATA1/map3.dat";
// The numbers start at 1 because 0 in the case table stands for a list that no file supplied.
constexpr int kFromBuffer = 1, kFromSave = 2, kFromNamed = 3, kFromData = 4;

struct File {
  const char* path;
  std::string text;
};

class MapObjectListsTest : public ::testing::Test {
 protected:
  MapObjectListsTest() {
    game.scenarioID = 1;
    game.bufferGroup = kBuffer;
    game.curMap = std::make_unique<CTileMap>();
    game.curMap->mapID = kMap;
    game.curMapData = std::make_unique<CMapGameData>();
  }

  // Members are destroyed in reverse order, so the game and the directory change are gone before
  // the temporary folder is.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  CGame game;
};

TEST_F(MapObjectListsTest, EachListFromTheFirstSourceThatHasIt) {
  const struct {
    const char* what;
    uint8_t fbuffer;
    const char* dataFileName;
    std::vector<File> files;
    int from;  // 0: an empty list
  } cases[] = {
      {"the buffer while the map has FBUFFER",
       1,
       "",
       {{kBufferFile, Creatures(kFromBuffer)},
        {kSaveFile, Creatures(kFromSave)},
        {kDataFile, Creatures(kFromData)}},
       kFromBuffer},
      {"no buffer without FBUFFER",
       0,
       "",
       {{kBufferFile, Creatures(kFromBuffer)}, {kSaveFile, Creatures(kFromSave)}},
       kFromSave},
      {"no buffer file", 1, "", {{kSaveFile, Creatures(kFromSave)}}, kFromSave},
      {"no save: the named file",
       0,
       "village",
       {{kNamedFile, Creatures(kFromNamed)}, {kDataFile, Creatures(kFromData)}},
       kFromNamed},
      {"no save: the numbered file", 0, "", {{kDataFile, Creatures(kFromData)}}, kFromData},
      {"nothing anywhere", 1, "", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are emptied, since a file left by the case before could be found as an earlier
    // source.
    std::filesystem::remove_all("save");
    std::filesystem::remove_all("DATA1");
    for (const File& file : c.files) dir.Write(file.path, file.text);
    game.curMapData->FBUFFER = c.fbuffer;
    game.curMap->dataFileName = c.dataFileName;
    game.creatures = std::make_unique<CCreatureObjList>();
    ASSERT_EQ(game.LoadCreatureList(), 1);
    ASSERT_NE(game.creatures, nullptr);
    if (c.from) {
      ASSERT_NE(game.creatures->Get(1), nullptr);
      EXPECT_EQ(game.creatures->Get(1)->x, c.from);
    } else {
      // The files declare a size of 4, so 256 shows that the list was made without any of them.
      EXPECT_EQ(game.creatures->GetSize(), 256);
      EXPECT_EQ(game.creatures->CountUsed(), 0);
    }
  }
  EXPECT_EQ(cap.Text(), "");
}

// The engine writes each list but the locations into a save's or a buffer's map file, to its
// END: such a file without the section, cut inside it, or with a line that fails, is refused
// rather than replaced by an older one.
TEST_F(MapObjectListsTest, ADamagedFileOfTheEngineIsRefused) {
  // A type ID of 0, as in "C: 1 0 1 0", is refused with the same message as a line cut off after
  // its id.
  const struct {
    const char* file;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {kSaveFile,
       "ILIST: 1\nEND\n",
       {"ERROR (LoadObjectList): save\\Default1\\map3.dat has no C list"}},
      {kSaveFile,
       "CLIST: 4\nC: 1 1 2 0\n",
       {"ERROR (LoadObjectList): C list of save\\Default1\\map3.dat ends before its END"}},
      {kSaveFile,
       "CLIST: 4\nC: 1\nEND\n",
       {"ERROR: Must define type ID",
        "ERROR (LoadObjectList): C list of save\\Default1\\map3.dat could not be read"}},
      {kBufferFile,
       "ILIST: 1\nEND\n",
       {"ERROR (LoadObjectList): save\\Buffer2\\map3.dat has no C list"}},
      {kBufferFile,
       "CLIST: 4\nC: 1 0 1 0\nEND\n",
       {"ERROR: Must define type ID",
        "ERROR (LoadObjectList): C list of save\\Buffer2\\map3.dat could not be read"}},
  };
  game.curMapData->FBUFFER = 1;
  dir.Write(kDataFile, Creatures(kFromData));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove_all("save");
    // An intact save comes first: the save cases overwrite it, while in the buffer cases it stays
    // beside the damaged buffer file. The intact scenario file is there in every case, so a loader
    // that fell back to an older source would succeed and fail the test.
    dir.Write(kSaveFile, Creatures(kFromSave));
    dir.Write(c.file, c.text);
    // The capture gathers the output of all cases, so only the lines after this count belong to
    // the current one.
    const size_t printed = cap.Lines().size();
    EXPECT_EQ(game.LoadCreatureList(), 0);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(printed), lines.end()), c.lines);
  }
}

TEST_F(MapObjectListsTest, LocationsComeFromTheScenarioOnly) {
  game.curMapData->FBUFFER = 1;
  dir.Write(kBufferFile, Locations(kFromBuffer));
  dir.Write(kSaveFile, Locations(kFromSave));
  dir.Write(kDataFile, Locations(kFromData));
  ASSERT_EQ(game.LoadLocationList(), 1);
  EXPECT_EQ(game.locations->Get(1)->x, kFromData);
  std::filesystem::remove(kDataFile);
  // With no file left, the empty list takes its size from this setting.
  game.newObjectListSize = 12;
  ASSERT_EQ(game.LoadLocationList(), 1);
  EXPECT_EQ(game.locations->GetSize(), 12);
  EXPECT_EQ(game.locations->CountUsed(), 0);
}

TEST_F(MapObjectListsTest, EveryKindHasItsOwnSection) {
  // Item 2 is the only entry of its section and is still found under number 2: the id in the line
  // picks the slot, not its position.
  dir.Write(kDataFile,
            "VLIST: 2\nV: 1 1 4 0 0\nEND\nILIST: 2\nI: 2 1 5 0\nEND\n" + Creatures(kFromData));
  ASSERT_EQ(game.LoadVehicleList(), 1);
  ASSERT_EQ(game.LoadItemList(), 1);
  ASSERT_EQ(game.LoadCreatureList(), 1);
  EXPECT_EQ(game.vehicles->Get(1)->x, 4);
  EXPECT_EQ(game.items->Get(2)->x, 5);
  EXPECT_EQ(game.creatures->Get(1)->x, kFromData);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
