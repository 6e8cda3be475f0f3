// The largest save the demo can hold, made by the engine: a full party, and on every map the
// party can save on as many former members as a party of the largest size leaves behind, each a
// creature of the map that keeps its record, with each map's grid kept too. Packed as F3 packs
// it, the title screen's 4 loads it: the bound on a combined save's count of files holds room
// for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoParty.h"
#include "DemoPlayFixture.h"
#include "ScreenText.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "framework/CombinedFile.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/party/ActiveCharacter.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using Tree = std::map<std::string, std::string>;

// The maps of the demo a save can be written on: the village, the marsh and the mine.
constexpr uint16_t kSavedMaps[] = {1, 2, 3};

// A companion who left the party where it stands, as the party options' R leaves one: a
// creature of the map with a definition of its own that holds the record.
void LeaveFormerMember(CGame& game, uint16_t charID) {
  int loaded = 0;
  std::unique_ptr<CPCRecord> member = LoadNewPCRecord(game, "DATA1\\companion.dat", &loaded);
  ASSERT_TRUE(member && loaded);
  member->charID = charID;
  const CCreatureObj& figure = *member->creature;
  CCreatureObj* creature = game.CreateApplyCreature(figure.defId, game.pcX, game.pcY, figure.npcId);
  ASSERT_NE(creature, nullptr);
  auto def = std::make_unique<CCreatureDef>();
  ASSERT_EQ(CopyCreatureDef(creature->def, def.get()), 1);
  creature->def = def.release();
  creature->stateFlags |= kStatePrivateDef | kStateSaveSPC;
  creature->def->pcRecord = member.release();
  creature->def->defFlags |= kDefOwnsPCRecord;
  game.partyFlags |= kPartyFormerMembers;
}

class DemoLargestSaveTest : public e2e::DemoPlayFixture {};

TEST_F(DemoLargestSaveTest, TheLargestSaveTheDemoCanHoldLoadsPacked) {
  e2e::SaveDemoPartyOfTwo();
  {
    auto ui = std::make_unique<CGameUI>();
    ASSERT_EQ(ui->Start(), 1);
    ASSERT_EQ(ui->InitGame(), 1);
    CGame& game = *ui->game;
    ASSERT_EQ(LoadCurrentGame(game), 1);
    ASSERT_EQ(game.PARTY, 2);
    uint16_t charID = 100;
    for (const uint16_t map : kSavedMaps) {
      SCOPED_TRACE(map);
      ASSERT_EQ(game.ChangeMap(map, -1, -1, 1), 1);
      game.saveMapGrid = 1;
      for (int left = 0; left < UINT8_MAX; ++left) LeaveFormerMember(game, charID++);
      ASSERT_EQ(game.SaveGame(), 1);
    }
    ui.reset();
    plat::headless::Reset();
  }
  const Tree saved = testsupport::ReadTree(play_.File("save/Default1"));
  // Every map's files, both members' and each former member's.
  EXPECT_GE(saved.size(), 5 + 3 * 5 + 3 * UINT8_MAX);
  for (const char* name : {"pc2.dat", "pcid100.dat", "pcid864.dat", "3.map", "3.chk", "map3.dat"})
    EXPECT_TRUE(saved.count(name)) << name;
  ASSERT_EQ(CFCombineDirFiles("save\\Default1", "save\\largest.cf"), 1);
  fs::remove_all(play_.File("save/Default1"));

  std::vector<e2e::Shot> shots;
  ASSERT_EQ(Run("largest-save.txt", &shots), 1);
  e2e::ExpectNoErrorRows(shots);
  const Lines& loaded = e2e::After(shots, "key ENTER").main;
  EXPECT_EQ(e2e::Tail(loaded, 1), Lines{"CMD:"}) << testing::PrintToString(loaded);
  EXPECT_EQ(testsupport::ReadTree(play_.File("save/Default1")), saved);
}

}  // namespace
