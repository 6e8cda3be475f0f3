// Containers and cargo holds by weight: stacks made in a container within its capacity, a
// vehicle's cargo hold made on demand, counted and given to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HandItemsGame.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/items/IContainer.h"
#include "world/items/Containers.h"
#include "world/items/ItemOverflow.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// Rope weighs 1000, arrows 1500; the hero is aboard a boat.
class ContainersTest : public ::testing::Test, public HandItemsGame {
 protected:
  // The weights are round enough to work out by hand what fits. The boat has to be created before
  // Boat() can be used, since that dereferences the hero's vehicle.
  ContainersTest() {
    Def(kRope).weight = 1000;
    Def(kArrows).weight = 1500;
    pc().vehicle = std::make_unique<CVehicleObj>();
    EXPECT_EQ(Boat().Bind(1, game.vehicleDefs->Get(kBoat)), 1);
  }
  CVehicleObj& Boat() { return *pc().vehicle; }
  // A container with a stack of rope weighing held, or none for 0.
  void Fill(CIContainer& container, int32_t held) {
    // A failed ASSERT leaves only Fill, not the test that called it.
    ASSERT_EQ(container.Init(), 1);
    if (held) {
      // Made with capacity 0, so no limit applies while the bag is prepared. The count is held /
      // 1000, so held should be a multiple of a rope's weight.
      ASSERT_NE(CreateContainerItem(game, &container, 0, kRope, held / 1000), nullptr);
    }
    // Set by hand because a stack made under capacity 0 adds nothing to the container's weight;
    // without this line a bag "holding 9000" would count as empty.
    container.weight = held;
  }
  static int Entries(const CIContainer& container) {
    int entries = 0;
    // Walks the nodes themselves, so an empty list gives 0.
    for (CVPLinkedListNode* node = container.contents->GetHead(); node; node = node->next)
      ++entries;
    return entries;
  }
};

TEST_F(ContainersTest, StacksGoInWithinTheCapacity) {
  // One row is one call and its full outcome. The action receives game, bag and boat, so that
  // making, putting in and cargo share a table and each uses what it needs. An inHand of -1 means
  // the hand is not checked.
  struct Case {
    const char* what;
    int32_t capacity;  // of the container, or the boat's CARGOCAP
    int32_t held;
    std::function<int(CGame&, CIContainer&, CVehicleObj&)> action;
    int result;
    Lines lines;
    int32_t weight;       // after
    int entries;          // after
    int32_t inHand = -1;  // of the item put in, when one is
  };
  auto create = [](uint16_t id, int32_t count, int32_t capacity) {
    // Copies the parameters, as they are gone by the time the returned function runs.
    return [=](CGame& g, CIContainer& c, CVehicleObj&) {
      return CreateContainerItem(g, &c, capacity, id, count) != nullptr;
    };
  };
  auto give = [](uint16_t id, int32_t count) {
    return [=](CGame& g, CIContainer&, CVehicleObj& v) { return GiveCargo(g, &v, id, count); };
  };
  // count units of the item in hand, n of them put into a bag of that capacity.
  auto put = [this](uint16_t id, int32_t count, int32_t n, int32_t capacity) {
    // Captures this for Hold and Keys. The typed 1 picks the only item in hand; the second number
    // answers "move how many?", a question the menu skips when not even one unit fits.
    return [=, this](CGame& g, CIContainer& c, CVehicleObj&) {
      Hold(id, count);
      Keys("text 1\nkey ENTER\ntext " + std::to_string(n) + "\nkey ENTER\n");
      return g.PutInContainer(&c, capacity, 0);
    };
  };
  // The limit is inclusive: 9000 + 1000 fills 10000 exactly. Putting in may be partial: 4000 free
  // takes 4000 / 1500 = 2 of 5 arrows, weight 6000 + 3000 = 9000, with 3 left in hand. GiveCargo
  // is all or nothing: 3 arrows weigh 4500, more than 4000, so it returns 2 and stores none. Its 1
  // means stored, and its 0 a failure.
  const Case cases[] = {
      {"a bag of 10000 holding 9000 takes 1000",
       10000,
       9000,
       create(kRope, 1, 10000),
       1,
       {},
       10000,
       2},
      {"but not 1000 more",
       10000,
       10000,
       create(kRope, 1, 10000),
       0,
       {"ERROR (CreateContainerItem): Failed to create 1 Rope"},
       10000,
       1},
      {"capacity 0 takes anything, weighing nothing", 0, 0, create(kRope, 1000000, 0), 1, {}, 0, 1},
      {"put in, a rope of 1000 fits",
       10000,
       9000,
       put(kRope, 2, 1, 10000),
       1,
       {"0: None", "1: Rope (2)", "Which? 1", "You own 2; move how many? 1"},
       10000,
       2,
       1},
      {"a second does not",
       10000,
       10000,
       put(kRope, 1, 1, 10000),
       1,
       {"0: None", "1: Rope (1)", "Which? 1", "There is not enough room"},
       10000,
       1,
       1},
      {"5 arrows of 1500 into 4000 free",
       10000,
       6000,
       put(kArrows, 5, 5, 10000),
       1,
       {"0: None", "1: Arrows (5)", "Which? 1", "You own 5; move how many? 5",
        "Could not put 3 Arrows (too heavy)"},
       9000,
       2,
       3},
      {"a negative count",
       10000,
       3000,
       create(kRope, -3, 10000),
       0,
       {"ERROR (CreateContainerItem): Failed to create -3 Rope"},
       3000,
       1},
      {"cargo of 3 arrows where 2 fit",
       4000,
       0,
       give(kArrows, 3),
       2,
       {"There is not enough room"},
       0,
       0},
      {"cargo of 2 arrows where 2 fit", 4000, 0, give(kArrows, 2), 1, {}, 3000, 1},
      {"cargo of -3 arrows", 4000, 0, give(kArrows, -3), 0, {"ERROR (GiveCargo): Failed"}, 0, 0},
      {"cargo of an item without definition",
       4000,
       0,
       give(99, 1),
       0,
       {"ERROR (GiveCargo): Failed"},
       0,
       0},
      {"10 ropes over the hand with cargo room for 4",
       4000,
       0,
       [](CGame& g, CIContainer&, CVehicleObj&) {
         // The hold takes 4000 / 1000 = 4 of the ten ropes and the other 6 go to the ground; the
         // call still counts as done.
         return PlaceOverflowItem(g, g.itemDefs->Get(kRope), 10);
       },
       1,
       {"4 Rope placed in cargo", "6 Rope placed on the ground"},
       4000,
       1},
      {"a hold without CARGOCAP",
       0,
       0,
       [](CGame& g, CIContainer&, CVehicleObj& v) { return g.UseVehicleContainer(&v); },
       1,
       {"You may not store items here."},
       0,
       0},
  };
  for (const Case& c : cases) {
    CIContainer bag;
    Fill(bag, c.held);
    // The capacity belongs to the definition the boat is bound to, so it is changed there and
    // holds for the boat at once.
    game.vehicleDefs->Get(kBoat)->cargoCapacity = c.capacity;
    // Removes the hold left by the case before. The choice of target below depends on it too: with
    // an old hold in place, a case about the bag would be checked against the cargo.
    Boat().cargo.reset();
    // A fresh inventory makes the item put in number 1 of the list, whatever earlier cases held.
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    // Starts after the preparation, so only what the action prints is compared.
    testsupport::PrintCapture printed;
    EXPECT_EQ(c.action(game, bag, Boat()), c.result) << c.what;
    EXPECT_EQ(printed.Lines(), c.lines) << c.what;
    // If the action made a cargo hold, the results are expected there, otherwise in the bag.
    const CIContainer& target = Boat().cargo ? *Boat().cargo : bag;
    EXPECT_EQ(target.weight, c.weight) << c.what;
    EXPECT_EQ(Entries(target), c.entries) << c.what;
    if (c.inHand >= 0) {
      // Takes the id from the head of the bag, where a newly put stack is expected: with arrows
      // put in beside ropes, entry 0 is the arrows.
      EXPECT_EQ(pc().inventory->GetItemCount(bag.contents->GetAt(0)->defId), c.inHand) << c.what;
    }
  }
}

TEST_F(ContainersTest, AStackMadeInAContainerHasFullCharges) {
  CIContainer bag;
  ASSERT_EQ(bag.Init(), 1);
  // Returns the stack that is in the bag, not a copy: its address is compared with entry 0 below.
  CItemObj* wands = CreateContainerItem(game, &bag, 0, kWand, 3);
  ASSERT_NE(wands, nullptr);
  EXPECT_EQ(wands->count, 3);
  EXPECT_EQ(wands->charges, kWandCharges);
  EXPECT_EQ(bag.contents->GetAt(0), wands);
  // A missing container gives null and an error line.
  EXPECT_EQ(CreateContainerItem(game, nullptr, 0, kWand, 1), nullptr);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (CreateContainerItem): Missing container object"});
}

TEST_F(ContainersTest, AVehicleGetsItsCargoHoldWhenFirstAskedAndCountsWhatItHolds) {
  // Counting must not make the hold, for a vehicle without one or for no vehicle at all; the null
  // check below shows that it is still absent.
  EXPECT_EQ(GetCargoItemCount(&Boat(), kArrows), 0);
  EXPECT_EQ(GetCargoItemCount(nullptr, kArrows), 0);
  EXPECT_EQ(Boat().cargo, nullptr);
  CIContainer* cargo = GetVehicleContainer(&Boat());
  ASSERT_NE(cargo, nullptr);
  // The second request returns the hold already made, so its contents survive repeated asking.
  EXPECT_EQ(GetVehicleContainer(&Boat()), cargo);
  EXPECT_EQ(GetVehicleContainer(nullptr), nullptr);
  EXPECT_EQ(GiveCargo(game, &Boat(), kArrows, 4), 1);
  EXPECT_EQ(GiveCargo(game, &Boat(), kRope, 1), 1);
  EXPECT_EQ(GiveCargo(game, &Boat(), kArrows, 5), 1);
  EXPECT_EQ(GetCargoItemCount(&Boat(), kArrows), 9);
  EXPECT_EQ(GetCargoItemCount(&Boat(), kRope), 1);
  // Nine arrows of 1500 and one rope of 1000: 13500 + 1000. The two gifts of arrows, 4 and 5, are
  // counted together.
  EXPECT_EQ(cargo->weight, 14500);
  // No vehicle is a failure, 0, as distinct from the 2 that means no room.
  EXPECT_EQ(GiveCargo(game, nullptr, kArrows, 1), 0);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (GiveCargo): Failed"});
}

}  // namespace
