// A container's entries taken out by position with the weight kept against a capacity, the
// weight recomputed, and the entries of a loaded container bound to their definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/items/IContainer.h"
#include "data/maps/MapObjects.h"

namespace {

// Item 1, bars, weighs 1000; item 2, sacks of type 5, 500; item 3 is a boat to carry, of
// vehicle definition 1.
class IContainerTest : public ::testing::Test {
 protected:
  // Sets up the definitions that the tests bind entries to. Each one is created with new and
  // handed to its list under its id, and the fixture does not delete it.
  IContainerTest() {
    EXPECT_EQ(container.Init(), 1);
    itemDefs.Init(3);
    vehicleDefs.Init(1);
    for (uint16_t id : {1, 2, 3}) {
      auto* def = new CItemDef;
      def->id = id;
      def->weight = id == 1 ? 1000 : id == 2 ? 500 : 0;
      def->name.Replace(id == 1 ? "Bars" : id == 2 ? "Sacks" : "Boat");
      itemDefs.Set(id, def);
    }
    // Gives bars a charge count that the binding test can find again on an entry.
    itemDefs.Get(1)->maxCharges = 9;
    itemDefs.Get(2)->kind = 5;
    // This kind makes an entry need a vehicle object: binding reports one that has none.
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
    // GetAt counts from zero while ids begin at 1, so definition 1 is at index 0.
    if (bind) entry->def = itemDefs.GetAt(defId - 1);
    container.contents->AddPos(entry, container.contents->GetTail());
    return entry;
  }

  // A bound entry in no list, for Add.
  std::unique_ptr<CItemObj> Loose(uint16_t defId, int32_t count) {
    // The caller owns the entry until Add accepts it, so a refused entry is freed with its
    // pointer.
    auto entry = std::make_unique<CItemObj>();
    entry->defId = defId;
    entry->count = count;
    entry->def = itemDefs.GetAt(defId - 1);
    return entry;
  }

  testsupport::PrintCapture cap;
  CIContainer container;
  CItemDefList itemDefs;
  CVehicleDefList vehicleDefs;
};

// Positions count from zero. The weight begins at 3 * 1000 + 2 * 500 = 4000, and taking out the
// sacks at position 1 leaves 3000. Remove gives the entry to the caller, who must free it.
TEST_F(IContainerTest, RemovingAnEntryLightensAContainerWithACapacity) {
  CItemObj* bars = Append(1, 1, 3);   // 3000
  CItemObj* sacks = Append(2, 2, 2);  // 1000
  container.RecalcWeight();
  EXPECT_EQ(container.weight, 4000);

  std::unique_ptr<CItemObj> taken(container.Remove(1, 10000));
  EXPECT_EQ(taken.get(), sacks);
  EXPECT_EQ(container.weight, 3000);
  // One entry is left, so position 1 is past the end. This and a negative position give null and
  // leave the weight alone.
  EXPECT_EQ(container.Remove(1, 10000), nullptr);
  EXPECT_EQ(container.Remove(-1, 10000), nullptr);
  // Without a capacity the weight is not kept.
  taken.reset(container.Remove(0, 0));
  EXPECT_EQ(taken.get(), bars);
  // The list is empty now, yet the old weight stands, because the removal was made with a capacity
  // of 0.
  EXPECT_EQ(container.weight, 3000);
  EXPECT_EQ(container.contents->GetHead(), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

// The stored weight is set too low on purpose. Taking out 3000 from 100 would give -2900, so the
// weight is computed anew from what remains, one sack of 500.
TEST_F(IContainerTest, AWeightThatWouldDropBelowZeroIsRecomputed) {
  Append(1, 1, 3);
  Append(2, 2, 1);
  container.weight = 100;
  std::unique_ptr<CItemObj> taken(container.Remove(0, 10000));
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CIContainer::Remove): Container weight "
                                                  "has attempted to drop to -2900; recalculating"});
  EXPECT_EQ(container.weight, 500);
  // Unbound entries weigh nothing.
  Append(3, 1, 4, false);
  container.RecalcWeight();
  EXPECT_EQ(container.weight, 500);
  // Without Init there is no list to add up, and the recomputed weight is 0, not the old value.
  CIContainer bare;  // no contents list
  bare.weight = 5;
  bare.RecalcWeight();
  EXPECT_EQ(bare.weight, 0);
}

// Binding goes on past entries it cannot complete and still returns 1. The item numbers in the
// messages are list positions from zero: unknown is item 1, empty is item 3 and lost is item 4.
TEST_F(IContainerTest, EntriesAreBoundWhereTheyCanBe) {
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
  ASSERT_EQ(InitLLInv(container.contents.get(), &itemDefs, &vehicleDefs), 1);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (InitLLInv, item 1): Could not apply item - no definition for 5",
                "ERROR (InitLLInv, item 3): Vehicle missing object reference",
                "ERROR (InitLLInv, item 4): Could not apply vehicle item - no definition for 4"}));
  EXPECT_EQ(bars->def, itemDefs.Get(1));
  EXPECT_EQ(bars->id, 7);
  // No charges were set on this entry; binding fills in the 9 of its definition.
  EXPECT_EQ(bars->charges, 9);
  EXPECT_EQ(unknown->def, nullptr);
  EXPECT_EQ(sacks->def, itemDefs.Get(2));
  // The missing vehicle object is reported, but the entry still gets its item definition.
  EXPECT_EQ(empty->def, itemDefs.Get(3));
  // A vehicle whose definition does not exist stays unbound, so code that uses it must allow for a
  // null definition.
  EXPECT_EQ(lost->vehicle->def, nullptr);
  EXPECT_EQ(boat->vehicle->def, vehicleDefs.Get(1));
}

// Without vehicle definitions the call reports the vehicle and still succeeds. The item list and
// the item definitions are required, and the lack of either gives 0.
TEST_F(IContainerTest, BindingNeedsItsLists) {
  Append(1, 3, 1, false)->vehicle = std::make_unique<CVehicleObj>();
  EXPECT_EQ(InitLLInv(container.contents.get(), &itemDefs, nullptr), 1);
  EXPECT_EQ(InitLLInv(nullptr, &itemDefs, &vehicleDefs), 0);
  EXPECT_EQ(InitLLInv(container.contents.get(), nullptr, &vehicleDefs), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (InitLLInv): Could not apply vehicle - no definitions",
                             "ERROR (InitLLInv): Missing parameter (item list)",
                             "ERROR (InitLLInv): Missing parameter (item definition list)"}));
}

// A weight equal to the capacity still fits: 9000 + 1000 = 10000 is accepted, 9001 + 1000 = 10001
// is refused. A refusal changes neither the weight nor the list.
TEST_F(IContainerTest, AnEntryIsAddedAtTheHeadWhenItFits) {
  const struct {
    int32_t capacity;
    int32_t held;   // weight before
    int32_t count;  // bars of 1000 added
    int result;
    int32_t weight;  // after
  } cases[] = {
      {10000, 9000, 1, 1, 10000},
      {10000, 9001, 1, 0, 9001},
      {10000, 0, 11, 0, 0},
      {0, 0, 1000000, 1, 0},  // no capacity: no limit and no weight kept
  };
  for (const auto& c : cases) {
    // Begins each case with a fresh list, so the sack is the only entry before the call.
    ASSERT_EQ(container.Init(), 1);
    Append(1, 2, 1);
    // Overwrites the weight by hand; the sack's own 500 is therefore not part of the sums.
    container.weight = c.held;
    std::unique_ptr<CItemObj> entry = Loose(1, c.count);
    EXPECT_EQ(container.Add(entry.get(), c.capacity), c.result) << c.capacity << " " << c.held;
    EXPECT_EQ(container.weight, c.weight) << c.capacity << " " << c.held;
    // The sack was there first, so finding the new entry at position 0 shows that it went in at
    // the head.
    EXPECT_EQ(container.contents->GetAt(0) == entry.get(), c.result == 1);
    // An accepted entry belongs to the container. Without the release it would be freed twice.
    if (c.result) entry.release();
  }
  std::unique_ptr<CItemObj> entry = Loose(1, 1);
  EXPECT_EQ(container.Add(nullptr, 0), 0);
  CIContainer bare;
  EXPECT_EQ(bare.Add(entry.get(), 0), 0);
  EXPECT_EQ(cap.Text(), "");
}

// A request for more units than the entry holds, for a negative number or without an entry is
// refused, and the count stays at 3. Taking 2 of 3 bars lowers the weight from 3000 to 1000.
TEST_F(IContainerTest, UnitsAreTakenFromAnEntryThatHoldsThem) {
  CItemObj* bars = Append(1, 1, 3);
  container.RecalcWeight();
  EXPECT_EQ(container.DecItem(bars, 4, 10000), 0);
  EXPECT_EQ(container.DecItem(bars, -1, 10000), 0);
  EXPECT_EQ(container.DecItem(nullptr, 1, 10000), 0);
  EXPECT_EQ(bars->count, 3);
  EXPECT_EQ(container.DecItem(bars, 2, 10000), 1);
  EXPECT_EQ(container.weight, 1000);
  EXPECT_EQ(container.DecItem(bars, 1, 0), 1);  // no capacity: the weight stays
  EXPECT_EQ(container.weight, 1000);
  EXPECT_EQ(bars->count, 0);
  // DecItem leaves an entry with no units in the list; taking it out is the work of DecDelItemNC.
  EXPECT_EQ(container.contents->GetAt(0), bars);
  EXPECT_EQ(cap.Text(), "");
  bars->count = 2;
  // Too low on purpose: 500 - 1000 gives -500 and forces a recomputation. The result of 1000 is
  // the one bar left, so the count must already be lowered when the weight is computed.
  container.weight = 500;
  EXPECT_EQ(container.DecItem(bars, 1, 10000), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CIContainer::DecItem): Container weight "
                                                  "has attempted to drop to -500; recalculating"});
  EXPECT_EQ(container.weight, 1000);
}

// The last unit takes the entry out and frees it: ASan tells a leak or a later use.
TEST_F(IContainerTest, OneUnitLessAndTheLastTakesTheEntryAway) {
  const struct {
    int32_t count;
    int result;
    int entries;  // left in the list
    int32_t weight;
    const char* line;
  } cases[] = {
      {2, 1, 2, 1500, ""},
      {1, 1, 1, 1500, ""},
      {0, 0, 2, 2500, "ERROR (CIContainer::DecDelItemNC): Cannot decrement item with quantity 0"},
  };
  for (const auto& c : cases) {
    // Takes the output while it lives, so that cap holds just the line of the call behind the
    // loop.
    testsupport::PrintCapture caseCap;
    ASSERT_EQ(container.Init(), 1);
    Append(1, 2, 1);
    CItemObj* bars = Append(2, 1, c.count);
    // Set by hand to the same value for each case, so one bar less gives 1500 whatever the entry's
    // count.
    container.weight = 2500;
    EXPECT_EQ(container.DecDelItemNC(bars, 1, 10000), c.result) << c.count;
    int entries = 0;
    for (CVPLinkedListNode* node = container.contents->GetHead(); node; node = node->next)
      ++entries;
    EXPECT_EQ(entries, c.entries) << c.count;
    // After the last unit the entry is freed and bars dangles, so the count is read only when both
    // entries are still listed.
    if (c.entries == 2) {
      EXPECT_EQ(bars->count, c.count > 1 ? c.count - 1 : c.count);
    }
    EXPECT_EQ(container.weight, c.weight) << c.count;
    EXPECT_EQ(caseCap.Text(), c.line) << c.count;
  }
  // The list is still that of the last case, with the sacks at position 0 and the empty bars at 1.
  CItemObj* sacks = container.contents->GetAt(0);
  // The entry and the position must name the same node. Position 1 holds the bars, so the call
  // fails and the sacks stay in the list.
  EXPECT_EQ(container.DecDelItemNC(sacks, 1, 10000), 0);  // not at that position
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (CIContainer::DecDelItemNC): Content "
                                                  "remove of item object failed"});
  EXPECT_EQ(container.contents->GetAt(0), sacks);
}

// The result is the number of units that do not fit. With 6000 held, 4 bars reach exactly 10000
// and none is over, while 5 reach 11000 and one is. Nine sacks give 10500, which is 500 or one
// sack too much. With a capacity of 5000 one bar gives 7000, which is 2000 or two bars too much.
TEST_F(IContainerTest, UnitsOverTheCapacityAreCounted) {
  container.weight = 6000;
  const struct {
    uint16_t defId;
    int32_t n;
    int32_t capacity;
    int32_t over;
  } cases[] = {
      {1, 4, 10000, 0}, {1, 5, 10000, 1}, {2, 9, 10000, 1},
      {1, 5, 0, 0},     {3, 5, 10000, 0},  // weighs nothing
      {1, 1, 5000, 2},                     // already over: more than asked for
  };
  for (const auto& c : cases)
    EXPECT_EQ(container.OverMaxItem(itemDefs.Get(c.defId), c.n, c.capacity), c.over)
        << c.defId << " " << c.n << " " << c.capacity;
  EXPECT_EQ(container.OverMaxItem(nullptr, 5, 10000), 0);
}

TEST_F(IContainerTest, EntriesAreListedFoundAndCountedInListOrder) {
  Append(1, 1, 3);
  Append(2, 2, 4);
  CItemObj* boat = Append(3, 3, 1);
  boat->vehicle = std::make_unique<CVehicleObj>();
  boat->vehicle->name.Replace("Swan");
  CItemObj* sacks = Append(4, 2, 6);
  Append(5, 3, 1)->vehicle = std::make_unique<CVehicleObj>();  // no name of its own
  {
    testsupport::PrintCapture all;
    EXPECT_EQ(container.List(), 5);
    EXPECT_EQ(all.Lines(), (std::vector<std::string>{"1: 3 Bars", "2: 4 Sacks", "3: 1 Boat (Swan)",
                                                     "4: 6 Sacks", "5: 1 Boat"}));
  }
  testsupport::PrintCapture ofType;
  // The second argument is added to the printed numbers, so the two entries of type 5 appear as 11
  // and 12; the result is still their count.
  EXPECT_EQ(container.ListType(5, 10), 2);
  EXPECT_EQ(ofType.Lines(), (std::vector<std::string>{"11: 4 Sacks", "12: 6 Sacks"}));

  int position = -1;
  // The number counts from 1 within the type, while the position counts from 0 in the whole list.
  // The second entry of type 5 is thus at position 3. Type 0 takes in all entries.
  EXPECT_EQ(container.GetListedItem(&position, 5, 2), sacks);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(container.GetListedItem(&position, 0, 3), boat);
  EXPECT_EQ(position, 2);
  position = -1;
  EXPECT_EQ(container.GetListedItem(&position, 5, 3), nullptr);
  EXPECT_EQ(container.GetListedItem(&position, 0, 0), nullptr);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(container.FindItem(&position, 3), boat);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(container.FindItem(&position, 9), nullptr);
  EXPECT_EQ(container.CountItem(2), 10);
  EXPECT_EQ(container.CountItem(9), 0);
  // The sum is held at the largest value: 4 more than INT32_MAX would overflow.
  sacks->count = INT32_MAX;
  EXPECT_EQ(container.CountItem(2), INT32_MAX);
}

}  // namespace
