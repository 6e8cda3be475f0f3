// Placed creatures made and removed while playing: set up from their definitions, put in the
// list and on the map, taken off again with what they leave behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MapObjectsGame.h"
#include "data/maps/QMap.h"
#include "data/zoom/EncTable.h"

namespace worldtest {
namespace {

// Makes and removes creatures in a running game and compares the creature list, the node stacks of
// the map cells and the printed errors afterwards. CreateCreature only builds an object from its
// definitions, while CreateApplyCreature also gives it a list slot, whose number becomes its id,
// and a map node that refers to it by that id. Removal has to undo both, or a node would name an
// empty slot or, later, a different creature. Printed text gathers in cap for the whole test, so
// loops compare it at the end or count the lines before and after.
class CreaturesTest : public ::testing::Test, public MapObjectsGame {
 protected:
  // The list at the size with every slot taken.
  void FillList(int size) {
    // Slots count from 1. The fillers are blank objects that only occupy slots; they are not put
    // on the map.
    game.creatures->DeleteAll();
    ASSERT_EQ(game.creatures->Init(size), 1);
    for (int slot = 1; slot <= size; ++slot) game.creatures->Set(slot, new CCreatureObj);
  }
  // Copies the whole stack of a cell as kind and id pairs, so that a test also notices a node left
  // below the top one, which Top would miss.
  std::vector<Node> Stack(int x, int y) const {
    std::vector<Node> nodes;
    for (const CQNode* node : game.qmap->GetStack(x, y))
      nodes.emplace_back(node->kind, node->objectId);
    return nodes;
  }
};

TEST_F(CreaturesTest, ACreatureIsSetUpFromItsDefinitionsInNoListAndNotShown) {
  // The first two rows use the same creature definition: with an NPC, WANDER and no targets
  // replace HOSTILE and kAttacksPCs.
  const struct {
    const char* what;
    uint16_t def, npc;
    uint8_t aiState, attackTargets, stateFlags;
  } cases[] = {
      {"hostile: it attacks the party", kRat, 0, aistate::HOSTILE, kAttacksPCs, 0},
      {"the NPC's behaviour comes first", kRat, kWanderer, aistate::WANDER, 0, 0},
      {"a CLEAR tile", kGhost, 0, 0, 0, kStateNoVisibleTile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The caller owns the result, which is freed at the end of each row. Until it is put in the
    // list and on the map, its id stays 0 and its x stays -1.
    std::unique_ptr<CCreatureObj> creature = game.CreateCreature(c.def, c.npc);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->def, game.creatureDefs->Get(c.def));
    EXPECT_EQ(creature->npcId, c.npc);
    EXPECT_EQ(creature->npc, c.npc ? game.npcDefs->Get(c.npc) : nullptr);
    EXPECT_EQ(creature->aiState, c.aiState);
    EXPECT_EQ(creature->attackTargets, c.attackTargets);
    EXPECT_EQ(creature->stateFlags, c.stateFlags);
    EXPECT_EQ(creature->id, 0);
    EXPECT_EQ(creature->x, -1);
  }
  EXPECT_EQ(game.creatures->CountUsed(), 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CreaturesTest, ACreatureMadeOnTheMapTakesTheFirstFreeSlotAsItsId) {
  // Occupies slot 1, so the first free slot, and with it the new id, is 2.
  Put(game.creatures, 1, kRat, 0, 0);
  CCreatureObj* wisp = game.CreateApplyCreature(kWisp, 4, 5, 0);
  ASSERT_NE(wisp, nullptr);
  EXPECT_EQ(wisp->id, 2);
  EXPECT_EQ(game.creatures->Get(2), wisp);
  // Packs both coordinates into one number: 4 x 10 + 5 = 45.
  EXPECT_EQ(wisp->anchorX * 10 + wisp->anchorY, 45);
  EXPECT_EQ(Top(4, 5), Node(kObjectCreature, 2));
  EXPECT_EQ(game.qmap->GetTopNode(4, 5, 0)->mark, 1);  // MOVEEFFECT
  EXPECT_EQ(Overlay(4, 5), kHero);
  EXPECT_EQ(cap.Text(), "");
}

// Every failure leaves no slot taken, nothing on the map and nothing allocated.
TEST(CreateApplyCreatureTest, AFailedStepLeavesNothingBehind) {
  // Each row breaks one step, either through its arguments or by dropping a list in prepare, and
  // expects exactly one error line. A row without an NPC passes 0, which skips the NPC setup
  // instead of failing in it.
  const struct {
    const char* what;
    uint16_t def, npc;
    int x;
    std::function<void(CGame&)> prepare;
    const char* message;
  } cases[] = {
      {"a missing NPC definition", kRat, 2, 3, nullptr,
       "ERROR (SetUpNPC): Could not get definition 2"},
      {"no NPC definitions", kRat, kWanderer, 3, [](CGame& g) { g.npcDefs.reset(); },
       "ERROR (SetUpNPC): Undefined NPC definition list"},
      {"a missing creature definition", 9, 0, 3, nullptr,
       "ERROR (SetUpCreature): Could not get definition 9"},
      {"no creature definitions", kRat, 0, 3, [](CGame& g) { g.creatureDefs.reset(); },
       "ERROR (SetUpCreature): Undefined creature definition list"},
      {"no creature list", kRat, 0, 3, [](CGame& g) { g.creatures.reset(); },
       "ERROR (CreateApplyCreature): Undefined creature list"},
      {"a cell off the map", kRat, 0, kMapSize, nullptr,
       "ERROR (CreateApplyCreature): Could not push creature to map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh game for each row, because prepare destroys parts that the next row needs.
    MapObjectsGame world;
    if (c.prepare) c.prepare(world.game);
    EXPECT_EQ(world.game.CreateApplyCreature(c.def, c.x, 3, c.npc), nullptr);
    EXPECT_EQ(world.cap.Lines(), std::vector<std::string>{c.message});
    // One row drops the creature list itself, so there is nothing to count then.
    if (world.game.creatures) {
      EXPECT_EQ(world.game.creatures->CountUsed(), 0);
    }
    EXPECT_EQ(world.Top(3, 3), Node(0, 0));
  }
}

// Ids are 16-bit: the list grows by 10 slots, but never past 65,535.
TEST_F(CreaturesTest, AFullListGrowsUpToTheLastId) {
  // A full list of 256 grows to 266 and hands out 257, an id that no longer fits in 8 bits. From
  // 65,530 a step of 10 would give 65,540, so the size stops at 65,535 and the id is 65,531. A
  // full list of 65,535 cannot grow, and id 0 stands for no creature made.
  const struct {
    int size;
    bool byEncounter;
    int id, sizeAfter;
    const char* message;
  } cases[] = {
      {256, false, 257, 266, nullptr},
      {65530, false, 65531, 65535, nullptr},
      {65535, false, 0, 65535, "ERROR (CreateApplyCreature): Could not add creature to list"},
      {65530, true, 65531, 65535, nullptr},
      {65535, true, 0, 65535, "ERROR (GenerateRandomEnc): Could not add creature to list"},
  };
  CEncEntry rat;
  rat.objectType = kEncCreature;
  rat.id = kRat;
  for (const auto& c : cases) {
    // The last digit tells the two ways of making a creature apart: 655301 is the encounter row of
    // size 65,530.
    SCOPED_TRACE(c.size * 10 + c.byEncounter);
    FillList(c.size);
    // The previous row's creature had a node on the map, but FillList has just emptied the list it
    // referred to, so the map is made anew before anything is placed.
    ASSERT_EQ(game.CreateQMap(), 1);
    const size_t printed = cap.Lines().size();
    const bool made = c.byEncounter ? game.GenerateRandomEnc(&rat) == 1
                                    : game.CreateApplyCreature(kRat, 4, 4, 0) != nullptr;
    EXPECT_EQ(made, c.id != 0);
    // GetAt counts from 0 while slots count from 1, so index 256 is slot 257. If the list could
    // not grow, the index lies past its end and null is expected.
    const CCreatureObj* creature = game.creatures->GetAt(c.size);  // the slot after the last
    ASSERT_EQ(creature ? creature->id : 0, c.id);
    if (creature) {
      // The encounter picks its own cell, so the creature's coordinates are used instead of 4,4.
      EXPECT_EQ(Top(creature->x, creature->y), Node(kObjectCreature, uint16_t(c.id)));
    }
    EXPECT_EQ(game.creatures->GetSize(), c.sizeAfter);
    const std::vector<std::string> lines = cap.Lines();
    EXPECT_EQ(lines.size() - printed, c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(lines.back(), c.message);
    }
  }
}

TEST_F(CreaturesTest, RemovingACreatureTakesOnlyItsOwnNode) {
  for (bool underTheItem : {true, false}) {
    SCOPED_TRACE(underTheItem ? "under an item" : "on top of an item");
    // The torch of the first pass stays where it is, so the second pass needs another cell for its
    // stack to hold only its own objects.
    const int x = underTheItem ? 4 : 6;
    CCreatureObj* rat = nullptr;
    CItemObj* torch = nullptr;
    // The order of creation sets the order of the stack: what is made last lies on top. Removal
    // must find the rat's node in both positions, not just take the top one.
    if (underTheItem) {
      rat = game.CreateApplyCreature(kRat, x, 4, 0);
      torch = game.CreateApplyItem(kTorch, x, 4);
    } else {
      torch = game.CreateApplyItem(kTorch, x, 4);
      rat = game.CreateApplyCreature(kRat, x, 4, 0);
    }
    ASSERT_NE(rat, nullptr);
    ASSERT_NE(torch, nullptr);
    // Copied beforehand, because the rat no longer exists after the removal.
    const uint16_t id = rat->id;
    EXPECT_EQ(game.RemoveCreature(rat), 1);
    EXPECT_EQ(game.creatures->Get(id), nullptr);
    EXPECT_EQ(Stack(x, 4), std::vector<Node>{Node(kObjectItem, torch->id)});
    EXPECT_EQ(Overlay(x, 4), kWall);  // the torch's

    // The next creature takes the emptied slot; no node of the torch's cell names it.
    CCreatureObj* wisp = game.CreateApplyCreature(kWisp, 8, 8, 0);
    ASSERT_NE(wisp, nullptr);
    EXPECT_EQ(wisp->id, id);
    EXPECT_EQ(Stack(x, 4), std::vector<Node>{Node(kObjectItem, torch->id)});
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(CreaturesTest, RemovingACreatureEndsOneEncounter) {
  // The count drops from 2 to 1, but a count of 0 stays 0 rather than going negative.
  for (int count : {2, 0}) {
    SCOPED_TRACE(count);
    game.encTable = std::make_unique<CEncTable>();
    game.encTable->Init(1, 100, 5);
    game.encTable->SetEncCount(count);
    EXPECT_EQ(game.RemoveCreature(game.CreateApplyCreature(kRat, 3, 3, 0)), 1);
    EXPECT_EQ(game.encTable->GetEncCount(), count ? count - 1 : 0);
  }
  // A creature in the list but on no cell still goes, and tells so.
  CCreatureObj* hidden = Put(game.creatures, 2, kRat, 5, 5);
  // The 0 reports that no node was found on the map; the slot is emptied all the same, so the
  // pointer must not be used after either result.
  EXPECT_EQ(game.RemoveCreature(hidden), 0);
  EXPECT_EQ(game.creatures->Get(2), nullptr);
}

TEST_F(CreaturesTest, AVehicleCreatureLeavesItsVehicleAsDamagedAsItWas) {
  CCreatureDef* rat = game.creatureDefs->Get(kRat);
  // The vehicle gets the creature's share of hit points, hp / maxHP, applied to the boat's 40 and
  // cut to a whole number. A living creature can thus leave a boat with 0 hit points, which
  // differs from the -1 of a creature at 0 or below, which leaves no boat at all.
  const struct {
    const char* what;
    uint8_t boardFlags;
    int16_t maxHP, hp;
    bool fullVehicleList;
    int result;
    int16_t vehicleHP;  // -1: none left
  } cases[] = {
      {"30 of 40", kBoardLeavesVehicle, 40, 30, false, 1, 30},  // trunc(0.75 x 40)
      {"20 of 30", kBoardLeavesVehicle, 30, 20, false, 1, 26},  // trunc(26.67)
      {"1 of 50", kBoardLeavesVehicle, 50, 1, false, 1, 0},     // trunc(0.8)
      {"no hit points", kBoardLeavesVehicle, 40, 0, false, 1, -1},
      {"below 0", kBoardLeavesVehicle, 40, -3, false, 1, -1},
      {"no VEHICLE flag", kBoardCreature, 40, 30, false, 1, -1},
      {"no room for the vehicle", kBoardLeavesVehicle, 40, 30, true, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The definition is shared by all rows, so each one sets these fields again before it creates
    // the creature.
    rat->boardFlags = c.boardFlags;
    rat->boardValue1 = kBoat;
    rat->maxHP = c.maxHP;
    game.vehicles = std::make_unique<CVehicleObjList>();
    // A list of one slot that is already taken makes the vehicle's creation fail; unlike the
    // creature list, it does not grow.
    game.vehicles->Init(c.fullVehicleList ? 1 : 4);
    if (c.fullVehicleList) Put(game.vehicles, 1, kBoat, 0, 0);
    CCreatureObj* creature = game.CreateApplyCreature(kRat, 7, 2, 0);
    ASSERT_NE(creature, nullptr);
    // Set after creation, so that the creature is wounded relative to the maxHP its definition had
    // when it was made.
    creature->hp = c.hp;
    const uint16_t id = creature->id;
    // The pointer starts at a real object, so a null afterwards proves that the call cleared it
    // and did not merely leave it alone.
    CVehicleObj stale;
    CVehicleObj* vehicle = &stale;
    // In the row without room the result is 0, yet the creature is gone: a failed vehicle does not
    // bring it back.
    EXPECT_EQ(game.RemoveCreatureLeaveVehicle(creature, &vehicle), c.result);
    EXPECT_EQ(game.creatures->Get(id), nullptr);
    if (c.vehicleHP < 0) {
      EXPECT_EQ(vehicle, nullptr);
      EXPECT_EQ(Top(7, 2), Node(0, 0));
      continue;
    }
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->hp, c.vehicleHP);
    EXPECT_EQ(vehicle->def, game.vehicleDefs->Get(kBoat));
    EXPECT_EQ(vehicle->x * 10 + vehicle->y, 72);
    EXPECT_EQ(Top(7, 2), Node(kObjectVehicle, vehicle->id));
    // Clears the boat's node from 7,2, since later rows use the same cell and expect it to be
    // empty when no vehicle is left.
    game.RemoveMapObject(kObjectVehicle, vehicle->id, true);
  }
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (CreateApplyVehicle): Could not add vehicle to list"});
}

TEST_F(CreaturesTest, VerifyingTheListDeletesCreaturesWithoutDefinition) {
  CCreatureObj* rat = game.CreateApplyCreature(kRat, 2, 2, 0);
  // Number 9 has no definition. Slot 2 stays empty, so the check has to go on past a gap to reach
  // slot 3.
  Put(game.creatures, 3, 9, 5, 5);
  // Deleting a creature counts as success: the result is 1 although an error was printed.
  EXPECT_EQ(game.VerifyCreatureList(), 1);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (VerifyCreatureList): Creature 3 missing definition; "
                                     "deleting creature"});
  EXPECT_EQ(game.creatures->Get(1), rat);
  EXPECT_EQ(game.creatures->Get(3), nullptr);
}

TEST_F(CreaturesTest, RemovingAllCreatures) {
  game.CreateApplyCreature(kRat, 2, 2, 0);
  game.CreateApplyCreature(kWisp, 3, 2, 0);
  EXPECT_EQ(game.RemoveAllCreatures(), 1);
  EXPECT_EQ(game.creatures->CountUsed(), 0);
  EXPECT_EQ(Top(2, 2), Node(0, 0));
  EXPECT_EQ(game.redrawPending, 1);

  // One that is on no cell stops the removal there.
  game.redrawPending = 0;
  // Put fills the slot without a map node, so removing this creature fails. The wisp made next
  // takes slot 1, the first free one, and the error names id 2.
  Put(game.creatures, 2, kRat, 5, 5);
  game.CreateApplyCreature(kWisp, 3, 2, 0);
  EXPECT_EQ(game.RemoveAllCreatures(), 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (RemoveAllCreatures): Could not remove object 2"});
  // A removal that stops early asks for no redraw, unlike the complete one above.
  EXPECT_EQ(game.redrawPending, 0);
  game.creatures.reset();
  EXPECT_EQ(game.RemoveAllCreatures(), 0);
}

}  // namespace
}  // namespace worldtest
