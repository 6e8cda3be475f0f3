/*
 * Checks a list of slots, counted from 0, that pairs each pointer with a 16-bit ID. Init takes the
 * capacity and the wrap start; adding moves a cursor round the slots from the wrap start to the
 * end, while slots below it are reached through SetAt. Lookup by ID must always agree with the
 * slots as they stand, so several tests look an ID up, change the slots and look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "framework/System.h"
#include "framework/VPIList.h"

namespace {

int items[8];

std::vector<uint16_t> IDs(const CVPIList& list) {
  std::vector<uint16_t> ids;
  for (int slot = 0; slot < list.GetCapacity(); ++slot) ids.push_back(list.GetIDAt(slot));
  return ids;
}

TEST(VPIListTest, AddGoesRoundFromTheWrapStart) {
  CVPIList list;
  ASSERT_EQ(list.Init(4, 2), 1);
  // Add overwrites whatever the cursor meets and still returns 1: IDs 1 to 3 are lost, and 4 and 5
  // remain.
  for (uint16_t id = 1; id <= 5; ++id) EXPECT_EQ(list.Add(id, &items[id]), 1);
  // Slots 2, 3, 2, 3, 2.
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{0, 0, 5, 4}));
  EXPECT_EQ(list.GetAt(2), &items[5]);
  EXPECT_EQ(list.SetAt(0, 9, &items[0]), 1);
  EXPECT_EQ(list.SetAt(4, 9, &items[0]), 0);
  EXPECT_EQ(list.SetAt(-1, 9, &items[0]), 0);
  EXPECT_EQ(list.GetIDAt(0), 9);
}

TEST(VPIListTest, AppendFillsTheRingOnce) {
  CVPIList list;
  ASSERT_EQ(list.Init(3, 1), 1);
  EXPECT_EQ(list.AppendIDSlot(1, &items[1]), 1);
  EXPECT_EQ(list.AppendIDSlot(2, &items[2]), 1);
  EXPECT_EQ(list.AppendIDSlot(3, &items[3]), 0);
  // The ring is slots 1 and 2. Appending past its end does not wrap, and once the cursor stands
  // there Add is refused as well.
  EXPECT_EQ(list.Add(3, &items[3]), 0);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{0, 1, 2}));
}

TEST(VPIListTest, AddToFreeSlotLooksOnceRoundTheRing) {
  CVPIList list;
  ASSERT_EQ(list.Init(5, 1), 1);
  for (uint16_t id = 1; id <= 4; ++id) EXPECT_EQ(list.AddToFreeSlot(id, &items[id]), 1);
  // Slot 0 lies below the wrap start: never used.
  EXPECT_EQ(list.AddToFreeSlot(5, &items[5]), 0);
  // The search goes on round the ring from the cursor, so 6 lands in slot 2 and 7 in slot 4, and
  // held slots are left alone.
  list.ClearAt(2);
  list.ClearAt(4);
  EXPECT_EQ(list.AddToFreeSlot(6, &items[6]), 1);
  EXPECT_EQ(list.AddToFreeSlot(7, &items[7]), 1);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{0, 1, 6, 3, 7}));
  EXPECT_EQ(list.AddToFreeSlot(5, &items[5]), 0);
}

TEST(VPIListTest, AddToFreeSlotStopsAtACursorPastTheCapacity) {
  CVPIList list;
  ASSERT_EQ(list.Init(2, 0), 1);
  list.AppendIDSlot(1, &items[1]);
  list.AppendIDSlot(2, &items[2]);
  list.ClearAt(0);
  // Two appends leave the cursor at 2, equal to the capacity. The search gives up there although
  // slot 0 is free.
  EXPECT_EQ(list.AddToFreeSlot(3, &items[3]), 0);
}

TEST(VPIListTest, LookupByID) {
  CVPIList list;
  ASSERT_EQ(list.Init(4, 0), 1);
  list.SetAt(1, 7, &items[1]);
  list.SetAt(3, 7, &items[3]);
  int slot = -1;
  // ID 7 sits in slots 1 and 3; the lowest slot wins.
  EXPECT_EQ(list.GetPos(7, &slot), 1);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(list.GetPos(8, &slot), 0);
  EXPECT_EQ(list.GetPos(7, nullptr), 0);
  EXPECT_EQ(list.GetByID(7), &items[1]);
  // Asked a second time because a remembered result must give the same answer as the first search.
  EXPECT_EQ(list.GetByID(7), &items[1]);
  EXPECT_EQ(list.GetByID(8), nullptr);
  // ID 0 marks empty slots, never an element.
  EXPECT_EQ(list.GetByID(0), nullptr);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.GetIDAt(-1), 0);
}

TEST(VPIListTest, CacheNeverOutlivesTheElement) {
  CVPIList list;
  ASSERT_EQ(list.Init(3, 0), 1);
  list.Add(7, &items[0]);
  list.Add(8, &items[1]);
  // The lookup comes first so that there is a remembered result for the clear to make stale.
  ASSERT_EQ(list.GetByID(7), &items[0]);
  EXPECT_EQ(list.ClearAt(0), 1);
  EXPECT_EQ(list.GetByID(7), nullptr);

  ASSERT_EQ(list.GetByID(8), &items[1]);
  list.SetAt(1, 9, &items[2]);  // overwritten under another ID
  EXPECT_EQ(list.GetByID(8), nullptr);

  ASSERT_EQ(list.GetByID(9), &items[2]);
  list.SetAt(0, 9, &items[3]);  // the ID now also in an earlier slot
  EXPECT_EQ(list.GetByID(9), &items[3]);

  // A new Init must drop the remembered result along with the slots.
  ASSERT_EQ(list.Init(3, 0), 1);
  EXPECT_EQ(list.GetByID(9), nullptr);
}

// The ID index against a plain scan of the slots, after adds, deletes and
// reorders with few IDs, so that IDs are often held twice.
TEST(VPIListTest, LookupAgreesWithAScanAsSlotsChange) {
  constexpr int kSlots = 8;
  constexpr uint16_t kIDs = 5;
  CVPIList list;
  ASSERT_EQ(list.Init(kSlots, 2), 1);
  // A fixed seed makes every run take the same steps, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after very few
    // steps. The result lies in 0 to n - 1.
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 2000; ++step) {
    const uint16_t id = uint16_t(1 + next(kIDs));
    const int slot = int(next(kSlots));
    switch (next(5)) {
      case 0:
        list.Add(id, &items[id]);
        break;
      case 1:
        list.SetAt(slot, id, &items[id]);
        break;
      case 2:
        list.ClearAt(slot);
        break;
      case 3:
        list.AddToFreeSlot(id, &items[id]);
        break;
      default: {  // two slots change places
        const int other = int(next(kSlots));
        // The other slot is saved before it is overwritten. An empty slot takes part as ID 0 with
        // a null pointer, so a swap can also move a gap.
        const uint16_t otherID = list.GetIDAt(other);
        void* otherItem = list.GetAt(other);
        list.SetAt(other, list.GetIDAt(slot), list.GetAt(slot));
        list.SetAt(slot, otherID, otherItem);
      }
    }
    // Steps 0, 97 and so on up to 1940 grow the list 21 times, from 8 slots to 29. The chosen slot
    // stays below 8, so the later slots are filled by the adding calls.
    if (step % 97 == 0) list.Grow(1);
    for (uint16_t look = 1; look <= kIDs; ++look) {
      int scanned = -1;
      // The forward scan from slot 0 serves as the reference, which means the index must name the
      // lowest slot holding the ID.
      const int found = list.GetPosLSForward(look, &scanned, 0);
      int indexed = -1;
      ASSERT_EQ(list.GetPos(look, &indexed), found) << "step " << step << " id " << look;
      if (!found) {
        EXPECT_EQ(list.GetByID(look), nullptr);
        continue;
      }
      ASSERT_EQ(indexed, scanned) << "step " << step << " id " << look;
      EXPECT_EQ(list.GetByID(look), list.GetAt(scanned));
    }
  }
}

TEST(VPIListTest, ClearAt) {
  CVPIList list;
  ASSERT_EQ(list.Init(2, 0), 1);
  list.SetAt(1, 4, &items[1]);
  EXPECT_EQ(list.ClearAt(1), 1);
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(list.GetIDAt(1), 0);
  // Clearing an empty slot still succeeds; the 0 below comes from a slot outside the list.
  EXPECT_EQ(list.ClearAt(1), 1);
  EXPECT_EQ(list.ClearAt(2), 0);
}

TEST(VPIListTest, DirectedSearches) {
  CVPIList list;
  ASSERT_EQ(list.Init(5, 0), 1);
  list.SetAt(0, 3, &items[0]);
  list.SetAt(2, 3, &items[2]);
  list.SetAt(4, 3, &items[4]);
  int slot = -1;
  // The start slot is part of the search in both directions. Forward from 1 and backward from 3
  // both reach slot 2, and forward from 4 finds slot 4 itself.
  EXPECT_EQ(list.GetPosLSForward(3, &slot, 1), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(list.GetPosLSBackward(3, &slot, 3), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(list.GetPosLSBackward(3, &slot, 1), 1);
  EXPECT_EQ(slot, 0);
  // A null result pointer is accepted here, whereas GetPos refuses one.
  EXPECT_EQ(list.GetPosLSForward(3, nullptr, 4), 1);
  EXPECT_EQ(list.GetPosLSForward(6, &slot, 0), 0);

  testsupport::PrintCapture cap;
  EXPECT_EQ(list.GetPosLSForward(3, &slot, 5), 0);
  EXPECT_EQ(list.GetPosLSBackward(3, &slot, -1), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "DBG (CVPIList::GetPosLSForward): Invalid start position 5",
                             "DBG (CVPIList::GetPosLSForward): Invalid start position -1"}));
}

TEST(VPIListTest, GrowKeepsContentsRingAndCursor) {
  CVPIList list;
  ASSERT_EQ(list.Init(4, 2), 1);
  list.SetAt(0, 9, &items[0]);
  list.Add(1, &items[1]);
  ASSERT_EQ(list.GetByID(1), &items[1]);
  EXPECT_EQ(list.Grow(2), 1);
  EXPECT_EQ(list.GetCapacity(), 6);
  EXPECT_EQ(list.GetByID(1), &items[1]);
  // ID 1 went to slot 2, so the cursor stands at 3 when the list grows to 6. IDs 2, 3 and 4 take
  // slots 3, 4 and 5, then 5 wraps to slot 2 and replaces ID 1. Slot 0 keeps its 9.
  for (uint16_t id = 2; id <= 5; ++id) list.Add(id, &items[id]);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{9, 0, 5, 2, 3, 4}));
  EXPECT_EQ(list.Grow(-1), 0);
  EXPECT_EQ(list.GetCapacity(), 6);
}

TEST(VPIListTest, FailedInitWritesTheLastErrorText) {
  CVPIList list;
  EXPECT_EQ(list.Init(-1, 0), 0);
  EXPECT_STREQ(GetLastErrorText(), "CVPIList::Init: Failed to create container list");
  EXPECT_EQ(list.GetCapacity(), 0);
  // After the failed Init there are no slots, so both ways of adding are refused.
  EXPECT_EQ(list.Add(1, &items[1]), 0);
  EXPECT_EQ(list.AddToFreeSlot(1, &items[1]), 0);
}

TEST(VPIListTest, TypedListGivesTheElementType) {
  struct Def {
    int value;
  } def{42};
  CVPIListOf<Def> list;
  ASSERT_EQ(list.Init(2, 0), 1);
  list.Add(5, &def);
  EXPECT_EQ(list.GetByID(5)->value, 42);
  EXPECT_EQ(list.GetAt(0), &def);
}

}  // namespace
