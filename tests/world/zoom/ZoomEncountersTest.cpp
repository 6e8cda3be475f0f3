// The zoom-map encounter list of the current map: counted from the zoom map's creatures, kept
// under the leader and taken back, loaded with the map, saved with the game, and carried through
// the memory buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "MapChangeGame.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "data/saves/SaveFolders.h"
#include "framework/HeapString.h"

namespace worldtest {
namespace {

// A missing spec list gives an empty map. Slots run from 1 to GetSize() inclusive, and a kind held
// in two slots would show only the later count, since the entry is assigned and not added to.
std::map<uint16_t, int> Counts(const ZMEncInfo& info) {
  std::map<uint16_t, int> counts;
  for (int slot = 1; info.specs && slot <= info.specs->GetSize(); ++slot)
    if (const ZMEncSpec* spec = info.specs->Get(slot)) counts[spec->id] = spec->count;
  return counts;
}

// Builds a one-slot list. The total is passed apart from the count, so the two may differ, as they
// do for a group that has already lost members.
std::unique_ptr<ZMEncInfo> InfoOf(uint16_t kind, int16_t count, int16_t origTotal) {
  auto info = std::make_unique<ZMEncInfo>();
  info->origTotal = origTotal;
  info->specs = std::make_unique<ZMSpecList>();
  info->specs->Init(1);
  info->specs->Set(1, new ZMEncSpec{kind, count});
  return info;
}

class ZoomEncountersTest : public ::testing::Test, public MapChangeGame {
 protected:
  // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor does
  // not allow.
  ZoomEncountersTest() { EXPECT_EQ(VerifyCreateBaseDirs(), 1); }

  // The encounter of the leader kept in the list.
  void Keep(uint16_t leader, uint16_t kind, int16_t count) {
    // StoreZMEncInfo takes no leader argument and files the encounter under zoomLeader, so this
    // must be set first.
    game.zoomLeader = leader;
    ASSERT_EQ(game.StoreZMEncInfo(InfoOf(kind, count, 6)), 1);
  }
};

TEST_F(ZoomEncountersTest, TheEnemiesStillOnTheZoomMapAreCountedByKind) {
  Start(kMapA);
  // HOSTILE, ATTACK and ENRAGED all count. The rats in slots 1 and 3 merge into one entry of 2,
  // beside the single wisp.
  Put(game.creatures, 1, kRat, 1, 1)->aiState = aistate::HOSTILE;
  Put(game.creatures, 2, kWisp, 2, 1)->aiState = aistate::ATTACK;
  Put(game.creatures, 3, kRat, 3, 1)->aiState = aistate::ENRAGED;
  // At peace, attacking everyone, or at peace before it was provoked: not the group's.
  Put(game.creatures, 4, kGhost, 4, 1)->aiState = aistate::WANDER;
  CCreatureObj* wild = Put(game.creatures, 5, kGhost, 5, 1);
  wild->aiState = aistate::HOSTILE;
  wild->attackTargets = kAttackTargetsSet | kAttacksAll;
  Put(game.creatures, 6, kGhost, 6, 1)->aiState = aistate::HOSTILE;
  game.creatures->Get(6)->stateFlags = kStatePeaceful;
  game.zoomKinds = 1;
  // Handed on as it stands: the result reports 7 although only three creatures are counted.
  game.zoomOrigTotal = 7;
  std::unique_ptr<ZMEncInfo> info = game.GetZMEncInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Counts(*info), (std::map<uint16_t, int>{{kRat, 2}, {kWisp, 1}}));
  EXPECT_EQ(info->origTotal, 7);

  // The ghosts were left out already, so with these three set to STATIC nobody counts, and the
  // answer is null instead of an info with no entries.
  for (int slot : {1, 2, 3}) game.creatures->Get(slot)->aiState = aistate::STATIC;
  EXPECT_EQ(game.GetZMEncInfo(), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ZoomEncountersTest, AKeptEncounterIsTakenBackByItsLeader) {
  Start(kMapA);
  // Storing null succeeds and does not even create the list.
  EXPECT_EQ(game.StoreZMEncInfo(nullptr), 1);
  EXPECT_EQ(game.zmEncList, nullptr);
  Keep(3, kRat, 4);
  Keep(5, kWisp, 2);
  ZMEncTaken taken;
  // A leader with nothing kept is no failure: the call still returns 1, and only the null info and
  // the 0 remaining tell.
  game.zoomLeader = 4;
  ASSERT_EQ(game.TakeZMEncInfo(&taken), 1);
  EXPECT_EQ(taken.info, nullptr);
  EXPECT_EQ(taken.remaining, 0);
  game.zoomLeader = 3;
  ASSERT_EQ(game.TakeZMEncInfo(&taken), 1);
  ASSERT_NE(taken.info, nullptr);
  EXPECT_EQ(Counts(*taken.info), (std::map<uint16_t, int>{{kRat, 4}}));
  EXPECT_EQ(taken.remaining, 4);
  // Taken once, it is gone; the other leader's stays.
  ASSERT_EQ(game.TakeZMEncInfo(&taken), 1);
  EXPECT_EQ(taken.info, nullptr);
  ASSERT_NE(game.zmEncList->GetHead(), nullptr);
  EXPECT_EQ(game.zmEncList->GetHead()->id, 5);
}

TEST_F(ZoomEncountersTest, AMapSetUpFromItsFilesTakesTheListTheSaveKeepsOfIt) {
  std::filesystem::create_directories("save/Default1");
  // Leader 3 with an original total of 5, then one spec: four of kind 1. The number in the file
  // name is the map's, here kMapB.
  dir.Write("save/Default1/egsave2.dat", "QUENDALIRAFILE DATA V1\n\nEI: 3 5\nSL: 1\nE: 1 4\n");
  Start(kMapA);
  EXPECT_EQ(game.zmEncList, nullptr);
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  ASSERT_NE(game.zmEncList, nullptr);
  ASSERT_NE(game.zmEncList->GetHead(), nullptr);
  EXPECT_EQ(game.zmEncList->GetHead()->id, 3);
  // Map A has no such file, so map B's list must not linger after the change.
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(game.zmEncList, nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ZoomEncountersTest, TheGameIsSavedWithTheCurrentMapsList) {
  std::filesystem::create_directories("save/Default1");
  game.activeChar = std::make_unique<CPCRecord>();
  ASSERT_EQ(game.activeChar->Init(), 1);
  Start(kMapB);
  Keep(3, kRat, 4);
  ASSERT_EQ(game.SaveGame(), 1) << cap.Text();
  // Keep(3, kRat, 4) always stores a total of 6, hence "EI: 3 6", and "E: 1 4" for the four rats.
  EXPECT_EQ(testsupport::Unchecked(testsupport::ReadFile("save/Default1/egsave2.dat")),
            "QUENDALIRAFILE DATA V1\n\nEI: 3 6\nSL: 1\nE: 1 4\n");
  for (const auto& entry : std::filesystem::directory_iterator("save/Default1")) {
    const std::string name = entry.path().filename().string();
    // A prefix test: no other map may get an egsave file.
    if (name.rfind("egsave", 0) == 0) {
      EXPECT_EQ(name, "egsave2.dat");
    }
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ZoomEncountersTest, AMemoryBufferedMapKeepsItsList) {
  WriteMapData(kMapA, "GROUP: 3\nMBUFFER: 1\n");
  WriteMapData(kMapB, "GROUP: 3\n");
  Start(kMapA);
  Keep(3, kRat, 4);
  // The address is kept to show later that the very same list object comes back through the
  // buffer, not a copy or one read from a file.
  const CZMEncList* kept = game.zmEncList.get();
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  EXPECT_EQ(game.zmEncList, nullptr);
  ASSERT_EQ(game.ChangeMap(kMapA, -1, -1, 1), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagRestored, kMapFlagRestored);
  EXPECT_EQ(game.zmEncList.get(), kept);
  // Left again, the buffer holds the list when the game goes: its end frees it.
  ASSERT_EQ(game.ChangeMap(kMapB, -1, -1, 1), 1);
  EXPECT_NE(game.memBufferedMaps->FindBuffer(kMapA)->zmEncList, nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ZoomEncountersTest, ALeaderRemovedTakesItsEncounterWithIt) {
  // The rats stand in slots 1 and 2, the numbers their encounters are kept under below.
  WriteMapData(kMapA, "CLIST: 4\nC: 1 1 3 3\nC: 2 1 4 3\nEND\n");
  Start(kMapA);
  Keep(1, kRat, 4);
  Keep(2, kRat, 2);
  ASSERT_EQ(game.RemoveCreature(Creature(1)), 1);
  ASSERT_NE(game.zmEncList->GetHead(), nullptr);
  EXPECT_EQ(game.zmEncList->GetHead()->id, 2);
  EXPECT_EQ(game.zmEncList->GetHead()->next, nullptr);
  ASSERT_EQ(game.RemoveCreature(Creature(2)), 1);
  // The list itself remains once its last entry is gone; only its head is null.
  EXPECT_EQ(game.zmEncList->GetHead(), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
}  // namespace worldtest
