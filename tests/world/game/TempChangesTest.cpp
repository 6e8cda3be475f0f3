// The reversal of temporary changes with entries recorded by hand, on a game wired to real
// displays.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "PrintCapture.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"
#include "world/maps/MapBuffer.h"

namespace {

using Lines = std::vector<std::string>;
using worldtest::GameDisplays;

// Records temporary changes by hand and checks how a game takes them back. An entry names a kind
// and an ID and may carry the object that was displaced: with one, processing puts it back;
// without one, processing removes what was added. Entries that cannot be undone are reported and
// either freed or kept for a later attempt, and the list goes away once it has been worked off
// without failure. Creatures in buffered maps point to definitions, so restoring or removing a
// definition has to take care of them too. The frame buffers made here pass into the display's
// list or into an entry.
uint8_t* NewFrameBuffer(uint8_t fill) {
  uint8_t* buffer = AllocGridBuffer(size_t(worldtest::kFrameSize) * worldtest::kFrameSize * 4, 1);
  std::memset(buffer, fill, size_t(worldtest::kFrameSize) * worldtest::kFrameSize * 4);
  return buffer;
}

class TempChangesTest : public ::testing::Test, public GameDisplays {
 protected:
  // Expectations are used because a fatal assertion returns from its function, which a constructor
  // does not allow. The definition lists must exist before a test can put definitions in them.
  TempChangesTest() {
    game.creatureDefs = std::make_unique<CCreatureDefList>();
    EXPECT_EQ(game.creatureDefs->Init(16), 1);
    game.npcDefs = std::make_unique<CNPCDefList>();
    EXPECT_EQ(game.npcDefs->Init(16), 1);
    EXPECT_EQ(game.CreateMapBufferList(), 1);
  }

  // What the processing printed, and its result.
  Lines Process(int expect) {
    // A fresh capture for each call, so the returned lines belong to this run alone.
    testsupport::PrintCapture capture;
    EXPECT_EQ(game.CGProcessTCRevList(), expect);
    return capture.Lines();
  }

  // A null pointer records an addition to be deleted, any other an object to be restored. That
  // object then belongs to the entry, and its real type must match the kind, since the pointer no
  // longer tells.
  void Record(uint8_t kind, uint16_t id, void* displaced) {
    EXPECT_EQ(game.RecordTempChange(kind, id, displaced), nullptr);
  }

  // Having no list counts as having no entries, which is the state before the first record and
  // after a complete reversal.
  int EntriesLeft() const { return game.tcRevList ? game.tcRevList->CountUsed() : 0; }

  // The game's list keeps the definition; the pointer is returned for comparing and binding.
  CCreatureDef* AddCreatureDef(uint16_t id, const char* name) {
    auto* def = new CCreatureDef;
    def->name.Replace(name);
    EXPECT_EQ(game.creatureDefs->Set(id, def), 1);
    return def;
  }

  // A creature of a map kept in the memory buffer, bound to the definition.
  CCreatureObj* BufferedCreature(uint16_t defId, CCreatureDef* def) {
    auto buffer = std::make_unique<CMapBuffer>();
    buffer->creatures = std::make_unique<CCreatureObjList>();
    EXPECT_EQ(buffer->creatures->Init(4), 1);
    auto* creature = new CCreatureObj;
    creature->defId = defId;
    creature->def = def;
    EXPECT_EQ(buffer->creatures->Set(1, creature), 1);
    // The buffer is moved into the game's list, but the creature stays where it is, so the
    // returned pointer holds until the map buffers are released. A test may call this twice with
    // the same map number and keep both creatures.
    EXPECT_EQ(game.memBufferedMaps->AddBuffer(7, std::move(buffer)), 1);
    return creature;
  }
};

TEST_F(TempChangesTest, NothingRecordedSucceedsWithoutAList) {
  EXPECT_EQ(Process(1), Lines{});
  EXPECT_EQ(game.tcRevList, nullptr);
}

TEST_F(TempChangesTest, AVectorEntryWaitsForAFirstPersonDisplay) {
  auto* vframe = new CVFrame;
  ASSERT_EQ(vframe->Init(1), 1);
  ASSERT_EQ(fpFrames.AppendIDSlot(77, vframe), 1);
  ASSERT_EQ(frames.AppendIDSlot(500, NewFrameBuffer(9)), 1);
  // The vector entry goes first, into slot 1, to show that its failure does not stop the frame
  // entry behind it.
  Record(tcrev::VFRAME, 77, nullptr);
  Record(tcrev::FRAME, 500, nullptr);
  game.fpDisplay = nullptr;
  EXPECT_EQ(Process(0), Lines{"ERROR (ProcessTCRevList): Missing vector frameset param"});
  EXPECT_EQ(frames.GetByID(500), nullptr);
  ASSERT_NE(game.tcRevList, nullptr);
  // One of two entries is done. The other stays in its slot, and the list stays with it.
  EXPECT_EQ(EntriesLeft(), 1);
  EXPECT_EQ(game.tcRevList->Get(1)->kind, tcrev::VFRAME);
  // A new change fills the slot before the one left over.
  Record(tcrev::FRAME, 501, nullptr);
  EXPECT_EQ(game.tcRevList->Get(2)->id, 501);
  game.SetFPDisplay(&firstPerson);
  // Frame 501 was recorded but not added to the display, and deleting it still counts as a
  // success.
  EXPECT_EQ(Process(1), Lines{});
  EXPECT_EQ(game.tcRevList, nullptr);
  EXPECT_EQ(fpFrames.GetByID(77), nullptr);
}

TEST_F(TempChangesTest, UnsupportedEntriesAreReportedAndFreed) {
  const struct {
    uint8_t kind, reverseType;
    const char* message;
  } cases[] = {
      {9, kTCRevDelete, "ERROR (ProcessTCRevList): Unsupported type 9 for ID 5"},
      {tcrev::FRAME, 3, "ERROR (ProcessTCRevList): Unsupported reverse type 3 for frame 5"},
      {tcrev::NPCDEF, 0, "ERROR (ProcessTCRevList): Unsupported reverse type 0 for NPC def 5"},
      {tcrev::VTILE, 7, "ERROR (ProcessTCRevList): Unsupported reverse type 7 for vector tile 5"},
  };
  for (const auto& c : cases) {
    Record(c.kind, 5, nullptr);
    // Recording chooses the reverse type itself, so it is overwritten here to reach the branch for
    // unsupported types.
    game.tcRevList->Get(1)->reverseType = c.reverseType;
    EXPECT_EQ(Process(0), Lines{c.message});
    // Unlike a vector entry without a display, such an entry could not succeed later, so it is
    // dropped although the result is 0.
    EXPECT_EQ(EntriesLeft(), 0) << c.message;
    // Starts the next case with no list, so its record is again the first slot.
    game.tcRevList.reset();
  }
}

TEST_F(TempChangesTest, ARestoreWhoseIDWasDeletedFreesWhatItSaved) {
  const struct {
    uint8_t kind;
    const char* message;
  } cases[] = {
      {tcrev::FRAME, "ERROR (ProcessTCRevList): Could not find frame ID 300"},
      {tcrev::TILE, "ERROR (ProcessTCRevList): Could not find tile ID 300"},
      {tcrev::CREATUREDEF, "ERROR (ProcessTCRevList): Could not get creature def 300"},
      {tcrev::NPCDEF, "ERROR (ProcessTCRevList): Could not get NPC def 300"},
      {tcrev::VFRAME, "ERROR (ProcessTCRevList): Could not find vector frame ID 300"},
      {tcrev::VTILE, "ERROR (ProcessTCRevList): Could not find vector tile ID 300"},
  };
  for (const auto& c : cases) {
    void* saved = nullptr;
    // Each object is made with the type its kind stands for, because the entry holds a bare
    // pointer and must be freed as that type.
    switch (c.kind) {
      case tcrev::FRAME:
        saved = NewFrameBuffer(1);
        break;
      case tcrev::TILE:
        saved = new CTile;
        break;
      case tcrev::CREATUREDEF:
        saved = new CCreatureDef;
        break;
      case tcrev::NPCDEF:
        saved = new CNPCDef;
        break;
      case tcrev::VFRAME:
        saved = new CVFrame;
        break;
      default:
        saved = new CVTile;
    }
    // ID 300 was not added to any of the lists, so the restore finds no place for the saved
    // object.
    Record(c.kind, 300, saved);
    EXPECT_EQ(Process(0), Lines{c.message});  // LeakSanitizer sees whether it was freed
    game.tcRevList.reset();
  }
}

TEST_F(TempChangesTest, TheKeepOnceFlagLeavesTheListAloneOnce) {
  ASSERT_EQ(frames.AppendIDSlot(500, NewFrameBuffer(9)), 1);
  Record(tcrev::FRAME, 500, nullptr);
  game.mapFlags |= kMapFlagKeepTempChanges;
  // The first call uses up the flag and reports success without touching the list; the frame and
  // its entry are still there for the second.
  EXPECT_EQ(game.CheckProcessTCRevList(), 1);
  EXPECT_EQ(game.mapFlags & kMapFlagKeepTempChanges, 0);
  EXPECT_NE(frames.GetByID(500), nullptr);
  EXPECT_EQ(game.CheckProcessTCRevList(), 1);
  EXPECT_EQ(frames.GetByID(500), nullptr);
  EXPECT_EQ(game.tcRevList, nullptr);
}

TEST_F(TempChangesTest, ARestoredCreatureDefinitionRebindsTheBufferedCreatures) {
  CCreatureDef* original = AddCreatureDef(5, "Marsh rat");
  auto* replacement = new CCreatureDef;
  replacement->name.Replace("Glowing rat");
  // The original leaves the list without being freed, and the record on the next line takes it
  // over.
  ASSERT_EQ(game.creatureDefs->Set(5, replacement), 1);
  Record(tcrev::CREATUREDEF, 5, original);
  CCreatureObj* rat = BufferedCreature(5, replacement);
  // A private copy is the creature's own and stays.
  auto* privateDef = new CCreatureDef;
  CCreatureObj* copy = BufferedCreature(5, privateDef);
  // Marks the definition as the creature's own, so rebinding has to pass it by even though the
  // creature has the same defId.
  copy->stateFlags |= kStatePrivateDef;
  EXPECT_EQ(Process(1), Lines{});
  EXPECT_EQ(game.creatureDefs->Get(5), original);
  // The pointer has to move before the replacement is freed, or the creature would be left
  // pointing to freed memory.
  EXPECT_EQ(rat->def, original);
  EXPECT_STREQ(rat->def->name.Get(), "Marsh rat");
  EXPECT_EQ(copy->def, privateDef);
  // After rebinding no creature uses the replacement, so it need not be held back.
  EXPECT_TRUE(game.retiredCreatureDefs.empty());
}

TEST_F(TempChangesTest, ARemovedDefinitionStaysRetiredWhileACreatureUsesIt) {
  CCreatureDef* added = AddCreatureDef(6, "Wisp");
  Record(tcrev::CREATUREDEF, 6, nullptr);
  CCreatureObj* wisp = BufferedCreature(6, added);
  EXPECT_EQ(Process(1), Lines{});
  EXPECT_EQ(game.creatureDefs->Get(6), nullptr);
  // There is no original to rebind to, so the definition leaves the list but is kept alive for the
  // wisp that still points to it.
  ASSERT_EQ(game.retiredCreatureDefs.size(), 1u);
  EXPECT_STREQ(wisp->def->name.Get(), "Wisp");
  EXPECT_EQ(game.CheckProcessTCRevList(), 1);  // the next set-up: still pointed to
  EXPECT_EQ(game.retiredCreatureDefs.size(), 1u);
  // Once its map is gone, the next set-up frees it.
  ReleaseMapBuffers(*game.memBufferedMaps);
  // With the buffers released no creature points to the definition. This call has no entries to
  // process and still clears the retired ones.
  EXPECT_EQ(game.CheckProcessTCRevList(), 1);
  EXPECT_TRUE(game.retiredCreatureDefs.empty());
}

TEST_F(TempChangesTest, NPCDefinitionsAreRestoredAndRebound) {
  auto* original = new CNPCDef;
  auto* replacement = new CNPCDef;
  ASSERT_EQ(game.npcDefs->Set(3, replacement), 1);
  Record(tcrev::NPCDEF, 3, original);
  CCreatureObj* villager = BufferedCreature(1, nullptr);
  // Rebinding goes by npcId here; the creature has no definition of its own kind, and that must do
  // no harm.
  villager->npcId = 3;
  villager->npc = replacement;
  EXPECT_EQ(Process(1), Lines{});
  EXPECT_EQ(game.npcDefs->Get(3), original);
  EXPECT_EQ(villager->npc, original);
}

TEST_F(TempChangesTest, TheGameFreesEveryEntryItCouldNotUndo) {
  // No first-person display: the vector entries stay, with what they saved, until the game goes.
  auto* vtile = new CVTile;
  ASSERT_EQ(fpTiles.AppendIDSlot(60, vtile), 1);
  Record(tcrev::VTILE, 60, new CVTile);
  Record(tcrev::VFRAME, 61, new CVFrame);
  auto* def = new CCreatureDef;
  // The restore fails for good, so the entry and its definition are freed during processing, while
  // the two vector entries wait.
  Record(tcrev::CREATUREDEF, 9, def);  // position 9 holds nothing: its restore fails
  game.fpDisplay = nullptr;
  testsupport::PrintCapture capture;
  EXPECT_EQ(game.CGProcessTCRevList(), 0);
  // Of three entries two remain, each still holding an object that the game has to free when it is
  // destroyed.
  EXPECT_EQ(EntriesLeft(), 2);
  // The fixture's game is destroyed next; LeakSanitizer checks that nothing was left.
}

}  // namespace
