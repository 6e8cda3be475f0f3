/*
 * Tests how the inventory section of a character file becomes a slot list and how it is written
 * out again. Each test loads a short text through the fixture, then compares the resulting entries
 * and the captured messages. INV starts the list with a size, INVEX adds entries to it, and lines
 * such as CHARGES or V apply to the entry read just before them. An entry that cannot be placed is
 * reported and the load goes on, whereas a line that is itself faulty makes the load return 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PCFileFixture.h"
#include "data/characters/PCFileInventory.h"
#include "data/items/Inventory.h"

namespace {

class PCFileInventoryTest : public PCFileFixture {
 protected:
  // The entries of the loaded inventory: slot, definition id, count.
  std::vector<std::vector<int>> Entries() const {
    // Slots count from 1 while GetAt counts from 0, hence the shift by one. Empty slots hold null
    // and are left out, so a list of 40 with three items yields three rows.
    std::vector<std::vector<int>> entries;
    const CItemObjList& list = *loaded->inventory->entries;
    for (int slot = 1; slot <= list.GetSize(); ++slot)
      if (const CItemObj* e = list.GetAt(slot - 1)) entries.push_back({slot, e->defId, e->count});
    return entries;
  }
};

TEST_F(PCFileInventoryTest, EntriesSitInTheSlotsOfTheirIdsInAListOfAtLeastTheMinimum) {
  pc.inventory->entries = std::make_unique<CItemObjList>();
  // Set takes the slot number counted from 1, here equal to the entry's id. The test never deletes
  // the entries it creates; they are handed over to the list.
  CItemObjList& items = *pc.inventory->entries;
  ASSERT_EQ(items.Init(10), 1);
  for (uint16_t id : {2, 5, 9}) {
    auto* entry = new CItemObj;
    entry->id = id;
    entry->defId = id;
    entry->count = id * 10;
    items.Set(id, entry);
  }
  const std::string text = Saved(pc);
  // The line begins with the size of the list, then gives id, definition id and count of each
  // filled slot. Empty slots are not written, which is why the size has to be.
  EXPECT_NE(text.find("\n!INVENTORY\nINV: 10; 2 2 20; 5 5 50; 9 9 90\n"), std::string::npos);

  // The list gets the larger of the file's size and the caller's minimum: 10 in the file with a
  // minimum of 40 gives 40, and with a minimum of 4 it stays 10.
  ASSERT_EQ(Load(text, 40), 1);
  EXPECT_EQ(loaded->inventory->entries->GetSize(), 40);
  EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{2, 2, 20}, {5, 5, 50}, {9, 9, 90}}));
  ASSERT_EQ(Load(text, 4), 1);
  EXPECT_EQ(loaded->inventory->entries->GetSize(), 10);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileInventoryTest, LinesOfTheirOwnGoToTheEntryReadLast) {
  // CHARGES comes after entry 1 and so belongs to it. SECCHECK, V and VNAME come after INVEX has
  // read entries 3 and 4, so they go to 4 and leave 3 alone. The empty text between the two
  // semicolons and the unknown WHATEVER line are passed over without a message.
  ASSERT_EQ(Load("!INVENTORY\nINV: 4; 1 1 1\nCHARGES: 7\nINVEX: 3 3 2 ;; 4 4 1\nSECCHECK\n"
                 "V: 2 1 5 5 10\nVNAME: \"Punt\"\nWHATEVER 1\n"),
            1);
  const CItemObjList& list = *loaded->inventory->entries;
  EXPECT_EQ(list.GetAt(0)->charges, 7);
  EXPECT_EQ(list.GetAt(2)->itemFlags, 0);
  const CItemObj& boat = *list.GetAt(3);
  EXPECT_EQ(boat.itemFlags, kItemObjSecCheck);
  ASSERT_NE(boat.vehicle, nullptr);
  EXPECT_STREQ(boat.vehicle->name.Get(), "Punt");
  EXPECT_EQ(cap.Text(), "");
}

// A slot holds one stack: a second entry of an id would take the place of the first, which
// would be lost. The refused entry is freed (ASan).
TEST_F(PCFileInventoryTest, AnEntryWhoseSlotIsTakenOrMissingIsRefused) {
  // With four slots, the second entry 2 finds its slot taken, 6 lies past the end, and the INVEX
  // entry collides with the 1 read before it. The load still returns 1, and the first entry of
  // each id keeps its count.
  ASSERT_EQ(Load("!INVENTORY\nINV: 4; 2 2 5; 2 2 7; 6 6 1; 1 1 1\nINVEX: 1 1 3\n"), 1);
  EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{1, 1, 1}, {2, 2, 5}}));
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (LoadInventoryEntry): Could not load item 2",
                             "ERROR (LoadInventoryEntry): Could not load item 6",
                             "ERROR (LoadInventoryEntry): Could not load item 1",
                         }));
  // Its own lines have no entry to go to.
  testsupport::PrintCapture lines;
  EXPECT_EQ(Load("!INVENTORY\nINV: 4; 2 2 5; 2 2 7\nCHARGES: 3\n"), 0);
  // The charges must not fall back to the entry that holds the slot, which is a different stack
  // from the refused one.
  EXPECT_EQ(loaded->inventory->entries->GetAt(1)->charges, 0);
  EXPECT_TRUE(lines.HasLine("ERROR (LoadInventorySecEntries): Failed"));
}

// Only a hand-written file holds an entry whose id is not its item's: kept under its own id, a
// store buying the item of that id would take it, at that item's price.
TEST_F(PCFileInventoryTest, AnEntryHoldingAnotherItemIsKeptAsItsItemsEntry) {
  const std::string moved = "WARNING (LoadInventoryEntry): Entry 5 holds item 12; kept as entry 12",
                    refused = "ERROR (LoadInventoryEntry): Could not load item 12";
  struct Case {
    const char* lines;
    std::vector<std::vector<int>> entries;
    std::vector<std::string> messages;
  };
  // The definition id decides the slot, and whichever entry claims it first stays. In the second
  // row 5 moves to 12 and the real 12 is then refused; in the third the order is reversed and the
  // moved one loses. With a size of 10, slot 12 does not exist, so the fourth row reports a
  // refusal and no move. The last row shows that an entry with a count of 0 still occupies its
  // slot.
  const Case cases[] = {
      {"INV: 20; 5 12 1", {{12, 12, 1}}, {moved}},
      {"INV: 20; 5 12 1; 12 12 2", {{12, 12, 1}}, {moved, refused}},
      {"INV: 20; 12 12 2; 5 12 1", {{12, 12, 2}}, {refused}},
      {"INV: 10; 5 12 1", {}, {refused}},
      {"INV: 20; 1 1 1\nINVEX: 5 12 3", {{1, 1, 1}, {12, 12, 3}}, {moved}},
      {"INV: 20; 5 5 0; 12 12 1", {{5, 5, 0}, {12, 12, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testsupport::PrintCapture lines;
    ASSERT_EQ(Load(std::string("!INVENTORY\n") + c.lines + "\n"), 1);
    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(lines.Lines(), c.messages);
    const CItemObjList& list = *loaded->inventory->entries;
    for (int slot = 1; slot <= list.GetSize(); ++slot) {
      if (const CItemObj* e = list.GetAt(slot - 1)) {
        // After any load an entry's id equals its slot number, including entries that were moved.
        EXPECT_EQ(e->id, slot);
      }
    }
  }
  // Its own lines go with it.
  ASSERT_EQ(Load("!INVENTORY\nINV: 20; 5 12 1\nCHARGES: 4\n"), 1);
  // Index 11 is slot 12, where the entry written as 5 now sits.
  const CItemObj* jerkin = loaded->inventory->entries->GetAt(11);
  ASSERT_NE(jerkin, nullptr);
  EXPECT_EQ(jerkin->charges, 4);
}

TEST_F(PCFileInventoryTest, AFaultyLineFailsTheLoad) {
  struct Case {
    const char* lines;
    std::vector<std::string> messages;
  };
  // A definition id of 0 is refused both for an item and for a vehicle. The vehicle's failure is
  // reported twice, first by the reader of the type and then by the caller handling the entry's
  // own lines.
  const Case cases[] = {
      {"INV: 4; 1 0 1", {"ERROR: Must define type ID"}},
      {"INVEX: 1 1 1", {"ERROR (LoadPC): INVEX: without an inventory list"}},
      {"CHARGES: 4", {"ERROR (LoadInventorySecEntries): Failed"}},
      {"INV: 4; 1 1 1\nV: 1 0 0 0 0",
       {"ERROR: Must define type ID", "ERROR (LoadInventorySecEntries): Failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load(std::string("!INVENTORY\n") + c.lines + "\n"), 0);
    EXPECT_EQ(lines.Lines(), c.messages);
  }
}

// The text of one entry is bounded: a longer one is no entry, whatever it begins with.
TEST_F(PCFileInventoryTest, AnEntryTextPastItsBoundIsNoEntry) {
  // Pads the entry with blanks to an exact length. No blank follows the semicolon, so the text
  // between the two semicolons is exactly that long: 255 characters are still read, 256 are not,
  // and the entry after it is read either way.
  auto file = [](size_t length) {
    std::string entry = "1 1 3";
    entry.resize(length, ' ');
    return "!INVENTORY\nINV: 4;" + entry + "; 2 2 2\n";
  };
  ASSERT_EQ(Load(file(255)), 1);
  EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{1, 1, 3}, {2, 2, 2}}));
  ASSERT_EQ(Load(file(256)), 1);
  EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{2, 2, 2}}));
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileInventoryTest, ASecondINVLineStartsTheListAgainAndTextsWithoutANumberArePassedOver) {
  // The second INV drops entry 1 and starts afresh. Its size of -5 is raised to the minimum of 6,
  // "x" holds no number, and the last semicolon is followed by nothing.
  ASSERT_EQ(Load("!INVENTORY\nINV: 3; 1 1 1\nINV: -5; x; 2 2 2;\n", 6), 1);
  EXPECT_EQ(loaded->inventory->entries->GetSize(), 6);
  EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{2, 2, 2}}));
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
