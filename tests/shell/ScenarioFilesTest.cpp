// Every file of the demo and skeleton scenarios as the build makes them, the text files of
// scenarios/ and what the tools and docs/manual.md add to them, is read by the loader of its kind
// without a message. A file of a kind that this test does not know fails it, so a file added to a
// scenario later is loaded here as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjDefsFile.h"
#include "data/maps/MapGameDataFile.h"
#include "data/maps/MapObjects.h"
#include "data/maps/ObjectListFile.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/rules/CSpells.h"
#include "data/rules/ClassDef.h"
#include "data/rules/Effects.h"
#include "data/rules/Resistances.h"
#include "data/rules/TerrainGroups.h"
#include "data/rules/TerrainInfo.h"
#include "data/saves/SaveConvList.h"
#include "data/stores/Stores.h"
#include "data/treasure/TreasureExFile.h"
#include "data/zoom/DynMapDefs.h"
#include "data/zoom/EGroup.h"
#include "data/zoom/EncTable.h"
#include "data/zoom/ZoomMapDefs.h"
#include "display/MVDisplay.h"
#include "display/MapSet.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "display/TileSetFile.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArray.h"
#include "framework/BArraySet.h"
#include "framework/SoundSet.h"
#include "framework/WaveSound.h"
#include "framework/Window.h"
#include "platform/Platform.h"
#include "plugins/PlugInManager.h"
#include "script/ScriptFile.h"
#include "shell/app/GameUI.h"
#include "shell/app/Keymap.h"
#include "shell/tools/DataFileStripTool.h"
#include "shell/tools/VFDisplayTool.h"
#include "world/Game.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kScenario = 1;

// The engine's own path of a file of DATA1.
std::string InData(const std::string& name) { return "DATA1\\" + name; }

// A file's name within DATA1.
std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

// The number in a name such as map2.dat or 5.map.
uint16_t NumberIn(const std::string& name) {
  std::smatch number;
  return std::regex_search(name, number, std::regex("[0-9]+")) ? uint16_t(std::stoi(number[0])) : 0;
}

int ItemSlots() {
  std::unique_ptr<CItemDefList> items;
  return LoadCreateDefs(&items, kScenario) ? items->GetSize() : 0;
}

// A file's text opens the list of the letter (CLIST:, ILIST: ...) on a line.
bool OpensList(const std::string& text, char letter) {
  return std::regex_search(text, std::regex(std::string("(^|\n)") + letter + "LIST:"));
}

// The object lists that the definitions file has: its item list, from which every inventory is
// made, and those of the other kinds it opens.
template <class List>
bool LoadDefinitions(const std::string& text, char letter) {
  if (!OpensList(text, letter)) return true;
  std::unique_ptr<List> list;
  return LoadCreateDefs(&list, kScenario) == 1;
}

bool LoadObjectDefinitions(const std::string& path) {
  const std::string text = testsupport::ReadFile(path);
  std::unique_ptr<CItemDefList> items;
  return LoadDefinitions<CCreatureDefList>(text, 'C') && LoadDefinitions<CNPCDefList>(text, 'N') &&
         LoadDefinitions<CLocationDefList>(text, 'L') &&
         LoadDefinitions<CVehicleDefList>(text, 'V') && LoadCreateDefs(&items, kScenario);
}

// The map data file's list of one kind of object, when it has one.
template <class List>
bool LoadObjects(const std::string& text, uint16_t map) {
  if (!OpensList(text, ObjectListLetter(static_cast<List*>(nullptr)))) return true;
  std::unique_ptr<List> list;
  return LoadObjectListFromDataDir(&list, kScenario, map) == 1;
}

// A map data file, and the creatures, locations, vehicles and items it places.
bool LoadMapData(const std::string& path) {
  const uint16_t map = NumberIn(Name(path));
  const std::string text = testsupport::ReadFile(path);
  return LoadMapGameDatFromDataDir(kScenario, map) && LoadObjects<CCreatureObjList>(text, map) &&
         LoadObjects<CLocationObjList>(text, map) && LoadObjects<CVehicleObjList>(text, map) &&
         LoadObjects<CItemObjList>(text, map);
}

// Every map that has a grid, through the map set.
bool LoadMapSet() {
  int maps = 0;
  for (const auto& entry : fs::directory_iterator("DATA1")) {
    if (entry.path().extension() != ".map") continue;
    std::unique_ptr<CTileMap> map;
    if (!LoadCreateMap(&map, kScenario, NumberIn(entry.path().filename().string()))) return false;
    ++maps;
  }
  return maps > 0;
}

bool LoadTileSet(const char* prefix) {
  std::unique_ptr<CTileSet> tiles;
  std::unique_ptr<CBArraySet> frames;
  return LoadTS(&tiles, kScenario, prefix) && LoadFS(&frames, kScenario, prefix);
}

bool LoadGrid(const std::string& name) {
  CBArray grid;
  return grid.Load(InData(name).c_str()) == 1;
}

bool LoadTriggers(uint16_t list) {
  CQMap qmap;
  std::unique_ptr<CTriggerZoneList> zones;
  return qmap.Init(64, 64, 256) && LoadTriggerListByID(kScenario, list, &qmap, &zones);
}

// The groups that the creature definitions bring to their fights.
bool LoadEncounterGroups(uint16_t file) {
  std::unique_ptr<CCreatureDefList> creatures;
  if (!LoadCreateDefs(&creatures, kScenario)) return false;
  int groups = 0;
  for (int id = 1; id <= creatures->GetSize(); ++id) {
    const CCreatureDef* def = creatures->Get(id);
    if (!def || !def->encounterGroup) continue;
    if (!LoadEGroup(kScenario, file, def->encounterGroup, 0)) return false;
    ++groups;
  }
  return groups > 0;
}

bool LoadCharacter(const std::string& name) {
  CPCRecord pc;
  return pc.Init() && LoadPC(pc, InData(name).c_str(), uint16_t(ItemSlots())) == 1;
}

// The saves of each release before the present one are converted.
bool LoadSaveConversions() {
  for (const char* version : {"0", "1", "2"})
    if (!LoadSaveConvList(version, kScenario)) return false;
  return true;
}

bool LoadClasses() {
  for (const char* section : {static_cast<const char*>(nullptr), "RACES", "GENDER"})
    if (!LoadClassesDat(kScenario, section)) return false;
  return true;
}

// The application object offers the game its plug-ins, which the file names.
bool LoadScenarioSettings() {
  CGameUI ui;
  CGame game;
  return ReadConfigFile(game) == 1;
}

bool LoadSaveVersion() {
  CGame game;
  return LoadScenarioVersion(game) && game.saveVersion;
}

bool LoadFirstPersonView() {
  CMVDisplay view;
  return LoadCVMDisplayConfig(&view, kScenario) == 1;
}

bool LoadSound(const std::string& name) {
  return std::unique_ptr<CWaveSound>(LoadCreateSound(0, InData(name).c_str())) != nullptr;
}

bool LoadBitmap(const std::string& name) {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  return testsupport::LoadBitmapCells(name, &pixels, &width, &height) && width > 0 && height > 0;
}

// The corridor of the special tools menu's A, drawn as it lays it out.
bool DrawCorridor() {
  VFDisplayTest test;
  const bool drawn = SetGameTimer(100) && VFDisplayRun(&test, kScenario, 0);
  KillGameTimer();
  return drawn;
}

struct Kind {
  const char* pattern;  // the path from the scenario folder
  std::function<bool(const std::string& path)> load;
  // A tool's menu comes with what it shows; none of its lines is an error.
  bool menu = false;
};

bool IsMessage(const std::string& line) {
  return line.rfind("ERROR", 0) == 0 || line.rfind("WARNING", 0) == 0 ||
         line.rfind("SCRIPT ERROR", 0) == 0;
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"DATA1/main.cfg", [](const std::string&) { return CGameUI().LoadMainConfig(nullptr); }},
      {"DATA1/scenario1.dat", [](const std::string&) { return LoadScenarioSettings(); }},
      {"DATA1/version.dat", [](const std::string&) { return LoadSaveVersion(); }},
      {"DATA1/objdefs.dat", LoadObjectDefinitions},
      {"DATA1/map[0-9]+\\.dat", LoadMapData},
      {"DATA1/triglist[0-9]+\\.dat",
       [](const std::string& path) { return LoadTriggers(NumberIn(Name(path))); }},
      {"DATA1/script.*\\.dat",
       [](const std::string& path) {
         ScriptPtr script{LoadScriptFile(InData(Name(path)).c_str(), kScenario)};
         return script && script->GetAt(0);
       }},
      {"DATA1/MAPSET.dat", [](const std::string&) { return LoadMapSet(); }},
      {"DATA1/[0-9]+\\.map",
       [](const std::string& path) { return LoadMapGrid(InData(Name(path))) != nullptr; }},
      {"DATA1/TILESET.dat", [](const std::string&) { return LoadTileSet(""); }},
      {"DATA1/VMTILESET.dat", [](const std::string&) { return LoadTileSet("VM"); }},
      {"DATA1/(VM)?[0-9]+\\.til|DATA1/crest\\.til|DATA1/notice\\.grd",
       [](const std::string& path) { return LoadGrid(Name(path)); }},
      {"DATA1/VConfig.dat", [](const std::string&) { return LoadFirstPersonView(); }},
      {"DATA1/VFSET.dat",
       [](const std::string&) { return LoadCreateVFrameSet("DATA1", "VFSET.dat") != nullptr; }},
      {"DATA1/VTSET.dat",
       [](const std::string&) { return LoadCreateVTileSet("DATA1", "VTSET.dat") != nullptr; }},
      {"DATA1/Terrain.dat",
       [](const std::string&) { return LoadTerrainDat(kScenario) != nullptr; }},
      {"DATA1/TerrainInfo.dat",
       [](const std::string&) { return LoadTerrainGroupInfo(kScenario) != nullptr; }},
      {"DATA1/classes.dat", [](const std::string&) { return LoadClasses(); }},
      {"DATA1/cspells.dat",
       [](const std::string&) { return LoadCSpellList(kScenario) != nullptr; }},
      {"DATA1/effects.dat",
       [](const std::string&) {
         std::unique_ptr<CEffectList> effects;
         return LoadEffectsDat(&effects, kScenario) && effects;
       }},
      {"DATA1/resistance.dat",
       [](const std::string&) { return LoadResistanceDat(kScenario) != nullptr; }},
      {"DATA1/stores.dat",
       [](const std::string&) {
         std::unique_ptr<CStoreList> stores;
         return LoadCreateStoreList(&stores, kScenario) && stores;
       }},
      {"DATA1/treasureex.dat",
       [](const std::string&) { return LoadTreasureExDat(kScenario) != nullptr; }},
      {"DATA1/enctab[0-9]+\\.dat",
       [](const std::string& path) {
         std::unique_ptr<CEncTable> table;
         return LoadEncTableByID(&table, kScenario, NumberIn(Name(path))) && table;
       }},
      {"DATA1/egroup[0-9]+\\.dat",
       [](const std::string& path) { return LoadEncounterGroups(NumberIn(Name(path))); }},
      {"DATA1/zoommapdef[0-9]+\\.dat",
       [](const std::string& path) {
         return LoadZoomMapDefs(kScenario, NumberIn(Name(path))) != nullptr;
       }},
      {"DATA1/dynmapdef[0-9]+\\.dat",
       [](const std::string& path) {
         return LoadDynamicMapDefs(kScenario, NumberIn(Name(path))) != nullptr;
       }},
      // The hero's template and the companion, who has the same format.
      {"DATA1/pc\\.dat|DATA1/companion\\.dat",
       [](const std::string& path) { return LoadCharacter(Name(path)); }},
      {"DATA1/saveconv.dat", [](const std::string&) { return LoadSaveConversions(); }},
      {"DATA1/keymap.dat",
       [](const std::string&) { return LoadScenarioKeymap(kScenario) != nullptr; }},
      // The set owns its sounds, which only DeleteSoundSet frees.
      {"DATA1/SSET.dat",
       [](const std::string&) {
         CSoundSet* set = LoadSoundSet(kScenario);
         const bool loaded = set != nullptr;
         DeleteSoundSet(set);
         return loaded;
       }},
      {"DATA1/[^/]+\\.wav", [](const std::string& path) { return LoadSound(Name(path)); }},
      {"DATA1/demoplug.so",
       [](const std::string&) { return PlugInLoad("demoplug.so", kScenario) != nullptr; }},
      // The files of the special tools menu: the corridor's layout, the crest to convert and
      // the strip tool's folders, shown by its V.
      {"DATA1/VFDisplay.cfg", [](const std::string&) { return DrawCorridor(); }},
      {"DATA1/art/[^/]+\\.bmp", [](const std::string& path) { return LoadBitmap(path); }},
      {"DFStrip.cfg",
       [](const std::string&) {
         if (!plat::headless::SetKeyScript("key V\nkey ESC\n")) return false;
         UIDataFileStripTool();
         return true;
       },
       true},
      // Read by people.
      {"README.md|manual.txt|stripped/README.txt", [](const std::string&) { return true; }},
  };
  return kinds;
}

const Kind* KindOf(const std::string& path) {
  for (const Kind& kind : Kinds())
    if (std::regex_match(path, std::regex(kind.pattern))) return &kind;
  return nullptr;
}

// A scenario as the build makes it, what its files show by design, the least number of files
// it has, and how many of its creature definitions are boarded and how many are not.
struct Scenario {
  const char* name;
  const char* folder;
  std::map<std::string, Lines> shown;
  int least;
  int boarded, unboarded;
};

// Shown in the test's name by its own name.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const Scenario kScenarios[] = {
    {"Demo",
     ORVEL_SCENARIO_DIR,
     // Its plug-in greets as it loads, and rings the bell of the scenario's PLUGINCMD.
     {{"DATA1/scenario1.dat",
       {"The bell tower plug-in is listening.", "The bell of Brindlemoor rings."}},
      {"DATA1/demoplug.so", {"The bell tower plug-in is listening."}},
      {"DFStrip.cfg", {"SDir: DATA1", "DDir: stripped"}}},
     101,
     1,
     8},
    {"Skeleton", ORVEL_SKELETON_DIR, {}, 14, 0, 0},
};

class ScenarioFilesTest : public consoletest::InputTest,
                          public testing::WithParamInterface<Scenario> {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    fs::copy(GetParam().folder, play_.path(), fs::copy_options::recursive);
  }
  testsupport::TempDir play_;
};

TEST_P(ScenarioFilesTest, EveryFileOfTheScenarioLoadsWithoutAMessage) {
  testsupport::ChangeDir in(play_.path());
  int loaded = 0;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), ".").generic_string();
    SCOPED_TRACE(path);
    const Kind* kind = KindOf(path);
    if (!kind) {
      ADD_FAILURE() << "no loader for this kind of file";
      continue;
    }
    const auto shown = GetParam().shown.find(path);
    const Lines expected = shown == GetParam().shown.end() ? Lines{} : shown->second;
    testsupport::PrintCapture cap;
    EXPECT_TRUE(kind->load(path));
    const Lines printed = cap.Lines();
    if (kind->menu) {
      for (const std::string& line : expected)
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
      EXPECT_TRUE(std::none_of(printed.begin(), printed.end(), IsMessage))
          << testing::PrintToString(printed);
    } else {
      EXPECT_EQ(printed, expected);
    }
    ++loaded;
  }
  EXPECT_GE(loaded, GetParam().least);
}

// The move classes of the party on foot: the hero's template's and the companion's, when the
// scenario has one.
std::vector<uint16_t> WalkerClasses() {
  std::vector<uint16_t> classes;
  for (const char* name : {"pc.dat", "companion.dat"}) {
    if (!fs::exists(std::string("DATA1/") + name)) continue;
    CPCRecord pc;
    if (pc.Init() && LoadPC(pc, InData(name).c_str(), uint16_t(ItemSlots())) == 1)
      classes.push_back(pc.baseMoveClass);
  }
  return classes;
}

// A step is tried against the top object's tile alone: a creature's figure must stop every
// walker, or the party steps onto the creature and hides it. A creature that is boarded is
// stepped onto.
TEST_P(ScenarioFilesTest, EveryCreatureStopsTheWalkersByItsTileButOneThatIsBoarded) {
  testsupport::ChangeDir in(play_.path());
  testsupport::PrintCapture cap;
  CGame game;
  game.terrainGroups = LoadTerrainDat(kScenario);
  std::unique_ptr<CTileSet> tiles;
  ASSERT_EQ(LoadTS(&tiles, kScenario, ""), 1);
  const std::vector<uint16_t> walkers = WalkerClasses();
  ASSERT_FALSE(walkers.empty());
  std::unique_ptr<CCreatureDefList> creatures;
  if (OpensList(testsupport::ReadFile("DATA1/objdefs.dat"), 'C')) {
    ASSERT_EQ(LoadCreateDefs(&creatures, kScenario), 1);
  }
  int boarded = 0, unboarded = 0;
  for (int id = 1; creatures && id <= creatures->GetSize(); ++id) {
    const CCreatureDef* def = creatures->Get(id);
    if (!def) continue;
    const bool board = (def->boardFlags & kBoardCreature) != 0;
    ++(board ? boarded : unboarded);
    const CTile* tile = tiles->GetByID(def->tile);
    ASSERT_NE(tile, nullptr) << def->name.Get() << ": tile " << def->tile;
    for (const uint16_t walker : walkers)
      EXPECT_EQ(game.IsTerrainBlocked(tile->terrain, walker), board ? 0 : 1)
          << def->name.Get() << ": tile " << def->tile << ", walker of move class " << walker;
  }
  EXPECT_EQ(boarded, GetParam().boarded);
  EXPECT_EQ(unboarded, GetParam().unboarded);
  EXPECT_EQ(cap.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioFilesTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

// The quick help's last line sends the player to manual.txt: the build puts the manual there.
TEST(ScenarioManualTest, TheManualTheQuickHelpNamesLiesBesideTheDemo) {
  const std::string manual =
      testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/manual.md");
  EXPECT_NE(manual, "");
  EXPECT_EQ(testsupport::ReadFile(std::string(ORVEL_SCENARIO_DIR) + "/manual.txt"), manual);
}

}  // namespace
