// A container's entries taken out by position with the weight kept against a capacity, the
// weight recomputed, and the entries of a loaded container bound to their definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/IContainer.h"
#include "data/MapObjects.h"

namespace {

// Item 1 weighs 1000, item 2 500; item 3 is a boat to carry, of vehicle definition 1.
class IContainerTest : public ::testing::Test {
 protected:
  // The definition lists get their size before anything is set in them. Item 3 weighs 0, so the
  // boat adds nothing to a container's weight.
  IContainerTest() {
    EXPECT_EQ(container.Init(), 1);
    itemDefs.Init(3);
    vehicleDefs.Init(1);
    for (uint16_t id : {1, 2, 3}) {
      auto* def = new CItemDef;
      def->id = id;
      def->weight = id == 1 ? 1000 : id == 2 ? 500 : 0;
      itemDefs.Set(id, def);
    }
    // Binding copies this maximum into an entry's charges, which EntriesAreBoundWhereTheyCanBe
    // checks with the same 9.
    itemDefs.Get(1)->maxCharges = 9;
    itemDefs.Get(3)->kind = kItemTypeVehicle;
    auto* boat = new CVehicleDef;
    boat->id = 1;
    vehicleDefs.Set(1, boat);
  }

  // An entry after the last, bound when asked.
  CItemObj* Append(uint16_t id, uint16_t defId, int32_t count, bool bind = true) {
    auto* entry = new CItemObj;
    entry->id = id;
    entry->defId = defId;
    entry->count = count;
    // GetAt counts from 0 while definitions count from 1, hence the minus one.
    if (bind) entry->def = itemDefs.GetAt(defId - 1);
    // Adding after the tail keeps the entries in the order of the calls, and Remove and the error
    // messages go by that position. The container's weight is not touched here, so tests call
    // RecalcWeight or set it themselves.
    container.contents->AddPos(entry, container.contents->GetTail());
    return entry;
  }

  testsupport::PrintCapture cap;
  CIContainer container;
  CItemDefList itemDefs;
  CVehicleDefList vehicleDefs;
};

TEST_F(IContainerTest, RemovingAnEntryLightensAContainerWithACapacity) {
  CItemObj* bars = Append(1, 1, 3);   // 3000
  CItemObj* sacks = Append(2, 2, 2);  // 1000
  // 3 * 1000 + 2 * 500 = 4000.
  container.RecalcWeight();
  EXPECT_EQ(container.weight, 4000);

  // Positions count from 0, so 1 is the second entry, the sacks, and 4000 - 1000 leaves 3000. The
  // removed entry belongs to the caller, who has to delete it.
  std::unique_ptr<CItemObj> taken(container.Remove(1, 10000));
  EXPECT_EQ(taken.get(), sacks);
  EXPECT_EQ(container.weight, 3000);
  // One entry is left, so position 1 is now past the end. That and a negative position give null
  // without a message.
  EXPECT_EQ(container.Remove(1, 10000), nullptr);
  EXPECT_EQ(container.Remove(-1, 10000), nullptr);
  // Without a capacity the weight is not kept.
  taken.reset(container.Remove(0, 0));
  EXPECT_EQ(taken.get(), bars);
  EXPECT_EQ(container.weight, 3000);
  EXPECT_EQ(container.contents->GetHead(), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(IContainerTest, AWeightThatWouldDropBelowZeroIsRecomputed) {
  Append(1, 1, 3);
  Append(2, 2, 1);
  // Set far below the true 3500. Removing the bars would give 100 - 3000 = -2900, so the weight is
  // taken afresh from what is left: one item of 500.
  container.weight = 100;
  std::unique_ptr<CItemObj> taken(container.Remove(0, 10000));
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CIContainer::Remove): Container weight "
                                                  "has attempted to drop to -2900; recalculating"});
  EXPECT_EQ(container.weight, 500);
  // Unbound entries weigh nothing.
  Append(3, 1, 4, false);
  container.RecalcWeight();
  EXPECT_EQ(container.weight, 500);
  CIContainer bare;  // no contents list
  bare.weight = 5;
  bare.RecalcWeight();
  EXPECT_EQ(bare.weight, 0);
}

TEST_F(IContainerTest, EntriesAreBoundWhereTheyCanBe) {
  // The entry numbers 7 to 12 differ from the positions 0 to 5 on purpose: the messages below name
  // positions, so "item 1" is the entry with number 8.
  CItemObj* bars = Append(7, 1, 1, false);
  CItemObj* unknown = Append(8, 5, 1, false);
  CItemObj* sacks = Append(9, 2, 2, false);
  CItemObj* empty = Append(10, 3, 1, false);
  CItemObj* lost = Append(11, 3, 1, false);
  lost->vehicle = std::make_unique<CVehicleObj>();
  lost->vehicle->defId = 4;
  CItemObj* boat = Append(12, 3, 1, false);
  boat->vehicle = std::make_unique<CVehicleObj>();
  boat->vehicle->defId = 1;
  // The result is 1 in spite of three faulty entries: each is reported and passed over, and the
  // boat after them is still bound.
  ASSERT_EQ(InitLLInv(container.contents.get(), &itemDefs, &vehicleDefs), 1);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (InitLLInv, item 1): Could not apply item - no definition for 5",
                "ERROR (InitLLInv, item 3): Vehicle missing object reference",
                "ERROR (InitLLInv, item 4): Could not apply vehicle item - no definition for 4"}));
  EXPECT_EQ(bars->def, itemDefs.Get(1));
  EXPECT_EQ(bars->id, 7);
  EXPECT_EQ(bars->charges, 9);
  EXPECT_EQ(unknown->def, nullptr);
  EXPECT_EQ(sacks->def, itemDefs.Get(2));
  // An entry of a vehicle kind without a vehicle still gets its item definition; only the vehicle
  // part is reported.
  EXPECT_EQ(empty->def, itemDefs.Get(3));
  EXPECT_EQ(lost->vehicle->def, nullptr);
  EXPECT_EQ(boat->vehicle->def, vehicleDefs.Get(1));
}

TEST_F(IContainerTest, BindingNeedsItsLists) {
  // Missing vehicle definitions only cost a message, as items can be bound without them. Without
  // the entries or the item definitions there is nothing to bind, and the result is 0.
  Append(1, 3, 1, false)->vehicle = std::make_unique<CVehicleObj>();
  EXPECT_EQ(InitLLInv(container.contents.get(), &itemDefs, nullptr), 1);
  EXPECT_EQ(InitLLInv(nullptr, &itemDefs, &vehicleDefs), 0);
  EXPECT_EQ(InitLLInv(container.contents.get(), nullptr, &vehicleDefs), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (InitLLInv): Could not apply vehicle - no definitions",
                             "ERROR (InitLLInv): Missing parameter (item list)",
                             "ERROR (InitLLInv): Missing parameter (item definition list)"}));
}

}  // namespace
