// Trigger scripts that change the map: the trigger after its run is found where its map went,
// in the memory buffer of the innermost exit point or in the list loaded again on a return, or
// its script goes with the map that was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/maps/QMap.h"
#include "data/zoom/EncTable.h"
#include "framework/Debug.h"
#include "script/CommandNames.h"
#include "world/maps/MapBuffer.h"

namespace worldtest {
namespace {

CGame* g_game = nullptr;
// The maps that the Teleport of a trigger script changes to, in turn.
std::vector<uint16_t> g_route;

int Teleport(CScriptHost&, CScriptEngine&, CScriptLine&) {
  for (uint16_t map : g_route)
    if (!g_game->ChangeMap(map, -1, -1, 1)) return 0;
  return 1;
}

// Map 1's trigger 1 on its start cell (2 3), and a zone over the whole map.
constexpr const char* kTriggers =
    "LIST: 2\nZLIST: 1\n"
    "T: 1\nP: 2 3\nREMOVE\nSCRIPT: 2\n10 Message \"away\"\n20 Teleport\nEND\n"
    "T: 2\nZONE: ALL\nSCRIPT: 1\n10 Message \"zone\"\nEND\n"
    "END\n";

class TriggerMapChangeTest : public ::testing::Test, public MapChangeGame {
 protected:
  TriggerMapChangeTest() {
    g_game = &game;
    game.commands.Set(scmd::kTeleport, Teleport);
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    Write("triglist1.dat", kTriggers);
  }
  ~TriggerMapChangeTest() override {
    g_game = nullptr;
    g_route.clear();
  }

  // Map 1 with the trigger list and the lines, the party on its start.
  void StartOnMapA(const std::string& lines) {
    WriteMapData(kMapA, "TRIGGERLIST: 1\n" + lines);
    Start(kMapA);
    game.arrivalCheck = 0;
    hero().x = int16_t(game.pcX);
    hero().y = int16_t(game.pcY);
  }
  // The triggers under the party, whose script takes the route.
  int Fire(std::vector<uint16_t> route) {
    g_route = std::move(route);
    return game.CheckTriggersAt(&hero());
  }
  CCreatureObj& hero() { return *game.activeChar->creature; }
};

TEST_F(TriggerMapChangeTest, TheScriptGoesWithAMapThatWasNotBuffered) {
  StartOnMapA("");
  ToggleDBG();
  EXPECT_EQ(Fire({kMapB}), 1);
  ToggleDBG();
  EXPECT_EQ(game.curMap->mapID, kMapB);
  EXPECT_TRUE(cap.HasLine("DBG (CheckPosTriggers): Script deleted after load"));
  EXPECT_FALSE(cap.HasLine("zone"));  // the zones went with their map
}

TEST_F(TriggerMapChangeTest, AOnceTriggerIsDoneWhenItsMapIsLoadedAgain) {
  Write(
      "triglist1.dat",
      "LIST: 1\nT: 1 0 1\nP: 2 3\nREMOVE\nSCRIPT: 2\n10 Message \"away\"\n20 Teleport\nEND\nEND\n");
  Write("enctab1.dat", "ENCTABLE: 1 5 40 3\nENC: 1 CREATURE 1\n");
  StartOnMapA("ENCTABLE: 1\nENCCOUNT: 3\n");
  EXPECT_EQ(Fire({kMapB}), 1);
  ASSERT_EQ(game.pendingTriggers.size(), 1u);
  ASSERT_EQ(game.ChangeMap(kMapA, 4, 4, 0), 1);
  EXPECT_TRUE(game.pendingTriggers.empty());
  const CTrigger* trigger = game.triggers->GetByID(1);
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->flags & kTriggerDone, kTriggerDone);
  EXPECT_EQ(game.qmap->GetTriggerID(2, 3), 0);
  EXPECT_EQ(game.encTable->GetEncCount(), 2);

  // Ended short, the script leaves it to fire again.
  game.triggers->GetByID(1)->flags &= uint8_t(~kTriggerDone);
  ASSERT_EQ(game.qmap->SetTriggerID(1, 2, 3, -1, -1), 1);
  Write("script9.dat", "SCRIPT: 2\n10 Teleport\n20 BREAK INC\nEND\n");
  game.triggers->GetByID(1)->script.reset(LoadScriptByID(1, 9));
  hero().x = 2;
  hero().y = 3;
  EXPECT_EQ(Fire({kMapB}), 1);
  EXPECT_TRUE(game.pendingTriggers.empty());
}

// A load refused for a damaged file leaves the running game as it was, down to what its ONCE
// trigger is owed: back on the trigger's map, it is done.
TEST_F(TriggerMapChangeTest, ARefusedLoadKeepsWhatAOnceTriggerIsOwed) {
  Write("triglist1.dat",
        "LIST: 1\nT: 1 0 1\nP: 2 3\nREMOVE\nSCRIPT: 2\n10 Teleport\nEND\nEND\n");
  StartOnMapA("");
  std::filesystem::create_directories("save/Default1");
  ASSERT_EQ(game.SaveGame(), 1);
  EXPECT_EQ(Fire({kMapB}), 1);
  ASSERT_EQ(game.pendingTriggers.size(), 1u);
  const std::string pc = testsupport::ReadFile("save/Default1/pc.dat");
  dir.Write("save/Default1/pc.dat", "#" + pc);
  EXPECT_EQ(LoadCurrentGame(game), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCurrentGame): Save file save\\Default1\\pc.dat is damaged"));
  dir.Write("save/Default1/pc.dat", pc);
  ASSERT_EQ(game.ChangeMap(kMapA, 4, 4, 0), 1);
  const CTrigger* trigger = game.triggers->GetByID(1);
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->flags & kTriggerDone, kTriggerDone);
  EXPECT_EQ(game.qmap->GetTriggerID(2, 3), 0);
}

TEST_F(TriggerMapChangeTest, InTheExitPointsMemoryBufferTheTriggerIsDone) {
  WriteMapData(kMapB, "GROUP: 1\n");
  game.PushExitPoint(kMapA, 2, 3);
  StartOnMapA("GROUP: 1\nMBUFFER: 1\n");
  game.encTable = std::make_unique<CEncTable>();
  game.encTable->Init(1, 0, 5);
  game.encTable->SetEncCount(3);
  EXPECT_EQ(Fire({kMapB}), 1);
  CMapBuffer* buffer = game.GetExitMapBuffer();
  ASSERT_NE(buffer, nullptr);
  const CTrigger* trigger = buffer->triggers->GetByID(1);
  EXPECT_EQ(trigger->flags & (kTriggerDone | kTriggerRunning), kTriggerDone);
  EXPECT_NE(trigger->script, nullptr);
  EXPECT_EQ(buffer->qmap->GetTriggerID(2, 3), 0);  // removed at the exit point
  EXPECT_EQ(buffer->encTable->GetEncCount(), 2);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"away"});
}

// The fault: the map left and loaded again from its files freed the trigger meanwhile, and the
// steps after the run wrote into the freed record (ASan).
TEST_F(TriggerMapChangeTest, BackOnTheMapReloadedTheTriggerIsFoundAgainByItsID) {
  StartOnMapA("");
  EXPECT_EQ(Fire({kMapB, kMapA}), 1);
  EXPECT_EQ(game.curMap->mapID, kMapA);
  const CTrigger* trigger = game.triggers->GetByID(1);
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->flags & (kTriggerDone | kTriggerRunning), kTriggerDone);
  EXPECT_NE(trigger->script, nullptr);  // its own, loaded anew
  EXPECT_EQ(game.qmap->GetTriggerID(2, 3), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"away"});
}

TEST_F(TriggerMapChangeTest, BackOnTheMapFromItsMemoryBufferTheTriggerTakesItsScriptBack) {
  WriteMapData(kMapB, "GROUP: 1\n");
  StartOnMapA("GROUP: 1\nMBUFFER: 1\n");
  const CScript* script = game.triggers->GetByID(1)->script.get();
  EXPECT_EQ(Fire({kMapB, kMapA}), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, kMapFlagRestored);
  const CTrigger* trigger = game.triggers->GetByID(1);
  EXPECT_EQ(trigger->flags & (kTriggerDone | kTriggerRunning), kTriggerDone);
  EXPECT_EQ(trigger->script.get(), script);
  EXPECT_EQ(game.qmap->GetTriggerID(2, 3), 0);
  EXPECT_FALSE(cap.HasLine("zone"));
}

}  // namespace
}  // namespace worldtest
