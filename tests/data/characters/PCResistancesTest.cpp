/*
 * Exercises the linked list of charge-based resistances a character carries. One list mixes point
 * definitions, the pools they draw on and entries brought by items, told apart by kind. The Add
 * calls link at the head, so the expected sequences read newest first. A pool has to exist before
 * a definition can be tied to it; it counts its users and leaves with the last one. The later
 * tests fill the list from item definitions and a resistance table instead, and compare the
 * printed error lines whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/characters/PCResistances.h"
#include "data/maps/MapObjects.h"

namespace {

using List = CPCResList;

// The kinds of the entries in list order.
std::vector<int> Kinds(const List& list) {
  std::vector<int> kinds;
  for (const CPCResEntry* e = list.first; e; e = e->next) kinds.push_back(e->kind);
  return kinds;
}

TEST(PCResistancesTest, APointDefinitionOfAnRIGivesWayOnlyToAsGoodAChance) {
  List list;
  // After the list come RI, chance, points, TRID and pool. Without a pool the points are the
  // definition's own, read by PT(); with one they are what a use costs, read by UPT().
  CPCResEntry* old = List::AddPointDef(&list, 4, 50, 3, 0, nullptr);
  ASSERT_NE(old, nullptr);
  // Chance decides before points: 40 is below the 50 already held, so 9 points against 3 do not
  // help. The refusal returns null and leaves the old entry linked.
  EXPECT_EQ(List::AddPointDef(&list, 4, 40, 9, 0, nullptr), nullptr);
  EXPECT_EQ(list.first, old);
  EXPECT_EQ(old->PT(), 3);

  CPCResEntry* better = List::AddPointDef(&list, 4, 60, 5, 0, nullptr);
  ASSERT_NE(better, nullptr);
  // The old definition has been removed, so the pointer to it may not be read from here on.
  EXPECT_EQ(Kinds(list), std::vector<int>{kPCResPointDef});
  EXPECT_EQ(List::Find(&list, 4), better);
  EXPECT_EQ(better->CH, 60);
  EXPECT_EQ(better->PT(), 5);
  // Another RI is left alone; an ITEM entry of the same RI is no point definition.
  List::AddItemRes(&list, 4, 10, 2, 0, 0);
  ASSERT_NE(List::AddPointDef(&list, 5, 10, 1, 0, nullptr), nullptr);
  // Newest first: the definition for RI 5, the item entry, then the one for RI 4.
  EXPECT_EQ(Kinds(list), (std::vector<int>{kPCResPointDef, kPCResItem, kPCResPointDef}));
}

TEST(PCResistancesTest, APoolGoesWithItsLastUser) {
  testsupport::PrintCapture cap;
  List list;
  CPCResEntry* pool = List::AddPointPool(&list, 20);
  CPCResEntry* a = List::AddPointDef(&list, 1, 100, 2, 0, pool);
  CPCResEntry* b = List::AddPointDef(&list, 2, 100, 3, 0, pool);
  ASSERT_TRUE(pool && a && b);
  // Tying a definition to the pool raises its user count, so two definitions make 2. That count
  // decides when the pool may go.
  EXPECT_EQ(pool->UC(), 2);
  EXPECT_EQ(a->UPT(), 2);
  EXPECT_EQ(a->pool, pool);

  RemoveDecRefUsage(&list, a);
  EXPECT_EQ(pool->UC(), 1);
  EXPECT_EQ(Kinds(list), (std::vector<int>{kPCResPointDef, kPCResPointPool}));
  // With the count falling from 1 to 0 the pool is unlinked in the same call, which leaves the
  // list empty.
  RemoveDecRefUsage(&list, b);
  EXPECT_EQ(list.first, nullptr);

  List other;
  // This entry was never linked and sits on the stack, so both removals have to report failure
  // instead of freeing it.
  CPCResEntry stray;
  RemoveDecRefUsage(&other, &stray);
  RemovePPoolAndRefs(&other, &stray);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"ERROR (RemoveDecRefUsage): Remove failed",
                                                   "ERROR (RemovePPoolAndRefs): Remove failed"}));
}

TEST(PCResistancesTest, TheSameTRIDReplacesTheWholePoolOfTheOldDefinition) {
  List list;
  CPCResEntry* pool = List::AddPointPool(&list, 20);
  List::AddPointDef(&list, 1, 100, 2, 7, pool);
  List::AddPointDef(&list, 2, 100, 2, 7, pool);
  List::AddItemRes(&list, 1, 100, 3, 0, 0);
  // TRID 7 matches the earlier definitions. The old pool goes, and with it the definition for RI
  // 2, although RI 1 alone is given anew. The item entry for RI 1 stays, as it is no point
  // definition.
  CPCResEntry* fresh = List::AddPointDef(&list, 1, 100, 4, 7, nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Kinds(list), (std::vector<int>{kPCResPointDef, kPCResItem}));
  EXPECT_EQ(fresh->PT(), 4);
  EXPECT_EQ(fresh->TR(), 7);
}

// A script giving the same pooled resistance twice: the pool the new definition is tied to
// must outlive the old definition (ASan reports a freed pool).
TEST(PCResistancesTest, ANewDefinitionOnTheOldOnesPoolKeepsThePool) {
  // TRID 7 replaces by matching TRID, while 0 leaves the match to RI and chance. Both ways remove
  // a definition whose pool is about to be used again.
  for (uint16_t tr : {7, 0}) {
    SCOPED_TRACE(tr);
    testsupport::PrintCapture cap;
    List list;
    CPCResEntry* pool = List::AddPointPool(&list, 20);
    ASSERT_NE(List::AddPointDef(&list, 1, 100, 2, tr, pool), nullptr);
    CPCResEntry* again = List::AddPointDef(&list, 1, 100, 3, tr, pool);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Kinds(list), (std::vector<int>{kPCResPointDef, kPCResPointPool}));
    EXPECT_EQ(again->pool, pool);
    EXPECT_EQ(again->UPT(), 3);
    // One user leaves and one arrives, so the count ends at 1. A count left at 2 would keep the
    // pool in the list after the removal below.
    EXPECT_EQ(pool->UC(), 1);
    EXPECT_EQ(pool->PT(), 20);
    EXPECT_EQ(cap.Text(), "");
    RemoveDecRefUsage(&list, again);
    EXPECT_EQ(list.first, nullptr);
  }
}

TEST(PCResistancesTest, PointsSumInUnitsOfFive) {
  List list;
  CPCResEntry* pool = List::AddPointPool(&list, 4);
  List::SetTRID(pool, 2);
  List::AddPointDef(&list, 1, 100, 1, 0, pool);  // draws from the pool: not counted again
  List::AddPointDef(&list, 2, 100, 3, 0, nullptr);
  List::AddItemRes(&list, 3, 100, 5, 9, 0);
  // The free pool gives 4 * 5 = 20 and the definition without a pool 3 * 5 = 15, together 35. The
  // item entry adds nothing, whatever its charges.
  EXPECT_EQ(List::SumPoints(&list, 0), 35);
  // The second argument names a TRID to leave out. The pool carries 2, so its 20 drop away and 15
  // remain.
  EXPECT_EQ(List::SumPoints(&list, 2), 15);
  EXPECT_EQ(List::SumPoints(nullptr, 0), 0);

  struct Case {
    int current, wanted, maximum, allowed;
  } caps[] = {
      {90, 3, 100, 2}, {85, 3, 100, 3}, {100, 1, 100, 0}, {120, 1, 100, 0}, {96, 1, 100, 0}};
  // The answer is in points, the other numbers in units of five to a point. From 90, 3 points
  // would reach 105, so the room of 10 allows 2. At 96 the room of 4 is less than one point, and a
  // value already past the maximum gives 0, not a negative.
  for (const Case& c : caps) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.wanted << " " << c.maximum);
    EXPECT_EQ(CapPCResPoints(c.current, c.wanted, c.maximum), c.allowed);
  }
}

TEST(PCResistancesTest, PositionsTRIDsAndRemovals) {
  List list;
  // The insert calls hand back blank entries, so the kinds are set by hand below. The order is
  // item, definition, pool.
  CPCResEntry* item = List::InsertHead(&list);
  CPCResEntry* def = List::InsertAfter(&list, item);
  CPCResEntry* pool = List::InsertAfter(&list, def);
  ASSERT_TRUE(item && def && pool);
  item->kind = kPCResItem;
  item->I = 6;
  def->kind = kPCResPointDef;
  pool->kind = kPCResPointPool;
  // Positions start at 1, which leaves 0 free to mean that an entry is not in the list.
  EXPECT_EQ(List::GetPos(&list, pool), 3);
  EXPECT_EQ(List::GetAtPos(&list, 2), def);
  EXPECT_EQ(List::GetAtPos(&list, 4), nullptr);
  EXPECT_EQ(List::GetAtPos(&list, 0), nullptr);
  CPCResEntry absent;
  EXPECT_EQ(List::GetPos(&list, &absent), 0);

  List::SetTRID(item, 5);
  List::SetTRID(def, 5);
  // An item entry has no TRID: setting one must not spill into its replacement item, and asking
  // for it gives 0.
  EXPECT_EQ(item->REP, 0);
  EXPECT_EQ(List::GetTRID(item), 0);
  EXPECT_EQ(List::GetTRID(def), 5);
  EXPECT_EQ(List::GetTRID(nullptr), 0);

  // Item entries are removed by the item's number in I, here 6, and the result tells whether one
  // was found.
  EXPECT_EQ(List::RemoveItemRes(&list, 7), 0);
  EXPECT_EQ(List::RemoveItemRes(&list, 6), 1);
  // Definition and pool both go in this call, so the 1 says that something was removed and is no
  // count.
  EXPECT_EQ(List::RemovePointEntries(&list), 1);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(List::RemovePointEntries(&list), 0);
  EXPECT_EQ(List::Remove(&list, &absent), 0);

  CPCResEntry* empty = List::AddPointPool(&list, 0);
  List::AddPointDef(&list, 1, 100, 1, 0, empty);
  CPCResEntry* full = List::AddPointPool(&list, 1);
  // A pool with a point left stays. The pool at 0 goes and takes its definition along, though that
  // definition still counts as a user.
  List::RemoveIfEmpty(&list, full);
  List::RemoveIfEmpty(&list, empty);
  EXPECT_EQ(list.first, full);
  EXPECT_EQ(full->next, nullptr);
  List::FreeAll(&list);
  EXPECT_EQ(list.first, nullptr);
}

TEST(PCResistancesTest, ListingsOfEveryKind) {
  testsupport::PrintCapture cap;
  List list;
  CPCResEntry* pool = List::AddPointPool(&list, 12);
  List::SetTRID(pool, 4);
  List::AddPointDef(&list, 3, 80, 2, 0, pool);
  List::AddPointDef(&list, 5, 60, 7, 9, nullptr);
  List::AddItemRes(&list, 1, 75, 3, 0, 0);
  List::AddItemRes(&list, 2, 50, 4, 2, 8);
  // The pool was added first and is therefore the tail, so this entry of an unknown kind comes
  // last in the listing.
  List::InsertAfter(&list, pool)->kind = 7;
  List::Display(&list);
  List::DebugDisplay(&list);
  // Display shows the point definitions alone, each with its cost per use and the points left; a
  // pooled one shows its pool's 12. DebugDisplay lists each entry and leaves out a TRID of 0, as
  // well as the charges and replacement of an item entry without charges.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "Charge-based resistances:",
                             " Type: 5  Chance: 60  Points: 1 7",
                             " Type: 3  Chance: 80  Points: 2 12 (pool)",
                             "ITEM: ResID: 2  Chance: 50  ID: 4  Charges: 2  RepItem: 8",
                             "ITEM: ResID: 1  Chance: 75  ID: 3",
                             "POINTDEF: ResID: 5  Chance: 60  UsePoints: 1  Points: 7  TRID: 9",
                             "POINTDEF: ResID: 3  Chance: 80  UsePoints: 2  Points: 12 (pool)",
                             "POINTPOOL: Points: 12  TRID: 4",
                             "UNKNOWN",
                         }));
}

// An inventory entry of an item that carries the resistance, holding count units.
struct Carried {
  explicit Carried(int count) {
    def.id = 3;
    def.itemFlags |= kItemHasRes;
    def.res = std::make_unique<CItemRes>();
    def.res->useCharges = 2;
    def.res->replacementItem = 9;
    entry.Bind(3, &def);
    entry.count = count;
  }
  // Declared before entry, so it is destroyed after the entry that is bound to it.
  CItemDef def;
  CItemObj entry;
};

// Group 1 of two entries, group 2 empty.
std::unique_ptr<CResistanceList> Table() {
  auto table = std::make_unique<CResistanceList>();
  table->Init(2);
  auto group = new CResistanceGroup;
  group->count = 2;
  // Each row is a resistance and its chance, which become RI and CH of the entries made from it.
  group->entries.reset(new CResistanceEntry[2]{{1, 75}, {6, 30}});
  table->Set(1, group);
  // A group that exists but has no rows, which the loader of item resistances reports differently
  // from an absent one.
  table->Set(2, new CResistanceGroup);
  return table;
}

struct ItemEntry {
  uint16_t RI;
  uint8_t CH;
  uint16_t I;
  int16_t CRG;
  uint16_t REP;
  bool operator==(const ItemEntry&) const = default;
};

// Accepts a null list and reads it as empty, since a refused item may leave the list unmade.
std::vector<ItemEntry> ItemEntries(const List* list) {
  std::vector<ItemEntry> entries;
  for (const CPCResEntry* e = list ? list->first : nullptr; e; e = e->next) {
    EXPECT_EQ(e->kind, kPCResItem);
    entries.push_back({e->RI, e->CH, e->I, e->CRG, e->REP});
  }
  return entries;
}

TEST(PCResistancesTest, AnItemsResistancesArriveWithItsFirstUnitsAndLeaveWithItsLast) {
  testsupport::PrintCapture cap;
  const auto table = Table();
  // The count is still 0 when the resistances are added: the call belongs before the first unit is
  // counted in, just as the drop below comes after the last is counted out.
  Carried own(0);
  own.def.res->id = 4;
  own.def.res->chance = 90;
  std::unique_ptr<List> list;
  EXPECT_EQ(CheckAddItemPCRes(&list, &own.entry, table.get()), 1);
  EXPECT_EQ(ItemEntries(list.get()), (std::vector<ItemEntry>{{4, 90, 3, 2, 9}}));

  Carried grouped(0);
  grouped.def.res->flags = kItemResGroup;
  grouped.def.res->id = 1;
  list.reset();
  EXPECT_EQ(CheckAddItemPCRes(&list, &grouped.entry, table.get()), 1);
  // One entry per group entry, each linked first.
  EXPECT_EQ(ItemEntries(list.get()), (std::vector<ItemEntry>{{6, 30, 3, 2, 9}, {1, 75, 3, 2, 9}}));

  // Later units bring nothing more, and take nothing away while any stay.
  grouped.entry.count = 1;
  EXPECT_EQ(CheckAddItemPCRes(&list, &grouped.entry, table.get()), 1);
  DropItemPCRes(list.get(), &grouped.entry);
  EXPECT_EQ(ItemEntries(list.get()).size(), 2u);
  // Shares RI 1 with the dropped item but belongs to item 4. It survives because the drop goes by
  // item, not by resistance.
  List::AddItemRes(list.get(), 1, 100, 4, 0, 0);  // another item's
  grouped.entry.count = 0;
  DropItemPCRes(list.get(), &grouped.entry);
  EXPECT_EQ(ItemEntries(list.get()), (std::vector<ItemEntry>{{1, 100, 4, 0, 0}}));
  EXPECT_EQ(cap.Text(), "");
}

TEST(PCResistancesTest, AnItemsResistanceThatCannotBeFoundIsReported) {
  const auto table = Table();
  struct Case {
    const char* what;
    bool res;
    int16_t group;
    bool withTable;
    std::string line;
  } cases[] = {
      {"no resistance object", false, 1, true,
       "ERROR (CheckAddItemPCRes): Could not get resistance object for item 3"},
      {"no table", true, 1, false,
       "ERROR (CheckAddItemPCRes): Missing PC resistance table for item 3"},
      {"an absent group", true, 3, true,
       "ERROR (CheckAddItemPCRes): Missing resistance table entry 3 for item 3"},
      {"group 0", true, 0, true,
       "ERROR (CheckAddItemPCRes): Missing resistance table entry 0 for item 3"},
      {"an empty group", true, 2, true,
       "ERROR (CheckAddItemPCRes): Invalid size 0 in resistance table entry 2 for item 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture cap;
    Carried charm(0);
    // The item's flag still says that it has resistances, so the absent object is an error and not
    // a plain item.
    if (!c.res) charm.def.res.reset();
    if (charm.def.res) {
      charm.def.res->flags = kItemResGroup;
      charm.def.res->id = c.group;
    }
    std::unique_ptr<List> list;
    // A refusal returns 0, adds no entry and prints exactly one line naming the item.
    EXPECT_EQ(CheckAddItemPCRes(&list, &charm.entry, c.withTable ? table.get() : nullptr), 0);
    EXPECT_EQ(ItemEntries(list.get()).size(), 0u);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line});
  }
  // An item without resistances is no concern of the list.
  Carried plain(0);
  // The resistance object is still there; the cleared flag alone makes the call succeed without
  // creating a list.
  plain.def.itemFlags = 0;
  std::unique_ptr<List> list;
  EXPECT_EQ(CheckAddItemPCRes(&list, &plain.entry, table.get()), 1);
  EXPECT_EQ(list, nullptr);
}

TEST(PCResistancesTest, TheRecordsListIsMadeOnce) {
  testsupport::PrintCapture cap;
  EXPECT_EQ(CheckCreatePCResList(nullptr), 0);
  std::unique_ptr<List> list;
  EXPECT_EQ(CheckCreatePCResList(&list), 1);
  ASSERT_NE(list, nullptr);
  List* made = list.get();
  EXPECT_EQ(CheckCreatePCResList(&list), 1);
  EXPECT_EQ(list.get(), made);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (CheckCreatePCResList): Missing param(s)"});
}

}  // namespace
