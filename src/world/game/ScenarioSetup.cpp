// The scenario set-up: the configuration, the save version and every definition set of the
// scenario loaded into the game, and freed again; the defaults of DefaultsLast.dat.
#include <cstring>
#include <string>

#include "data/defs/ObjDefsFile.h"
#include "data/items/InvOrder.h"
#include "data/rules/ClassDef.h"
#include "data/treasure/TreasureExFile.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/HeapString.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/FileKeywords.h"
#include "world/Game.h"

namespace {

// The maps load each on its own when MAPSET.dat is missing, but without their borders and
// exits: the party could never leave its first map.
void CheckMapSetFile(int scenarioID) {
  const std::string path = GetScenarioDir(scenarioID) + "\\MAPSET.dat";
  if (!FilePtr(AOpenFile(path.c_str(), "r")))
    PrintLine("WARNING: Could not open file: %s", path.c_str());
}

}  // namespace

namespace {
constexpr KeywordWord kSaveVersion{"SAVE:", KeywordReads::kLine};
constexpr KeywordWord kInvOrder{"INVORDER:", KeywordReads::kLine};
}  // namespace

int LoadScenarioVersion(CGame& game) {
  const std::string path = GetScenarioDir(game.scenarioID) + "\\version.dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) return 1;
  for (const char* token; (token = reader.NextToken());) {
    if (std::string(token) == kSaveVersion.keyword) {
      if (const char* word = reader.ReadWord()) game.saveVersion.reset(AllocString(word));
    }
    reader.SkipLine();
  }
  return 1;
}

int LoadGameDefaultsLastFile(CGame& game, const char* keyword) {
  const std::string path = GetScenarioDir(game.scenarioID) + "\\DefaultsLast.dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) return 1;
  for (const char* token; (token = reader.NextToken());) {
    const bool looked = !keyword || std::strcmp(token, keyword) == 0;
    if (looked && std::strcmp(token, kInvOrder.keyword) == 0 && !game.userInvOrder) {
      game.userInvOrder = LoadInvOrder(reader.GetFile(), game.itemDefs.get());
      if (!game.userInvOrder) {
        PrintLine("ERROR (LoadGameDefaultsLastFile): Could not load inventory order");
        return 0;
      }
    }
    reader.SkipLine();
  }
  return 1;
}

// Each step prints its own messages; a failing one leaves its member null and the others go on.
int CGame::LoadScenarioData() {
  const int n = scenarioID;
  ReadConfigFile(*this);
  LoadScenarioVersion(*this);
  CheckMapSetFile(n);
  // The loaders leave an owner as it was when they fail: each member starts empty.
  creatureDefs.reset();
  LoadCreateDefs(&creatureDefs, n);
  npcDefs.reset();
  LoadCreateDefs(&npcDefs, n);
  locationDefs.reset();
  LoadCreateDefs(&locationDefs, n);
  vehicleDefs.reset();
  LoadCreateDefs(&vehicleDefs, n);
  itemDefs.reset();
  LoadCreateDefs(&itemDefs, n);
  terrainGroups = LoadTerrainDat(n);
  terrainInfo = LoadTerrainGroupInfo(n);
  stores.reset();
  LoadCreateStoreList(&stores, n);
  LoadTreasureDat(&treasure, n);
  treasureEx = LoadTreasureExDat(n);
  LoadEffectsDat(&effects, n);
  resistances = LoadResistanceDat(n);
  classes = LoadClassesDat(n, nullptr);
  races = LoadClassesDat(n, kRacesSection.keyword);
  genders = LoadClassesDat(n, kGendersSection.keyword);
  complexSpells = LoadCSpellList(n);
  soundSet.reset(LoadSoundSet(n));
  return 1;
}

void CGame::FreeScenarioData() {
  STRREADY.reset();
  STRWEAR.reset();
  creatureDefs.reset();
  npcDefs.reset();
  locationDefs.reset();
  vehicleDefs.reset();
  itemDefs.reset();
  terrainGroups.reset();
  terrainInfo.reset();
  stores.reset();
  treasure.reset();
  treasureEx.reset();
  effects.reset();
  resistances.reset();
  soundSet.reset();
  classes.reset();
  races.reset();
  genders.reset();
  complexSpells.reset();
  // The turn-script engine must not go on pointing into the freed lines.
  if (turnScriptEngine) turnScriptEngine->Reset();
  turnScript.reset();
}

std::vector<KeywordWord> VersionFileKeywords() { return {kSaveVersion}; }

std::vector<KeywordWord> DefaultsLastFileKeywords() { return {kInvOrder}; }
