/*
 * Checks the text block a container's entries are kept in by writing it, reading it back and
 * writing it again. The fixture works in a temporary directory through one file name: Saved turns
 * a container into text, and Load turns text into a new container and reports the token behind the
 * block. Tests of valid text compare entries and text, while tests of faulty text compare the null
 * result and the exact printed lines. The vehicle test at the end calls the entry reader directly
 * on single lines, without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/items/ContainerBlock.h"
#include "data/maps/VehicleEntry.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"

namespace {

// Hands a new entry to the container's list. Nothing here deletes it; the returned pointer is only
// for setting further fields or comparing.
CItemObj* Append(CIContainer& container, uint16_t id, uint16_t defId, int32_t count) {
  auto* item = new CItemObj;
  item->id = id;
  item->defId = defId;
  item->count = count;
  // The new entry goes in behind the tail, so the list keeps the order of the calls, which the
  // expected texts depend on.
  container.contents->AddPos(item, container.contents->GetTail());
  return item;
}

// Collects the entries in list order for access by index. The pointers are borrowed and hold only
// as long as the container keeps its entries.
std::vector<CItemObj*> Entries(const CIContainer& container) {
  std::vector<CItemObj*> entries;
  for (CVPLinkedListNode* node = container.contents->GetHead(); node; node = node->next)
    entries.push_back(static_cast<CItemObj*>(node->data));
  return entries;
}

class ContainerBlockTest : public ::testing::Test {
 protected:
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  ContainerBlockTest() : cd_(dir_.path()) { EXPECT_EQ(container.Init(), 1); }

  // The block as SaveContainerEntries writes it.
  std::string Saved(const CIContainer& c) {
    FilePtr file(AOpenFile("block.dat", "w"));
    EXPECT_EQ(SaveContainerEntries(file.get(), &c), 1);
    // The file is closed before it is read by name, since text still in the stream's buffer would
    // be missing from the result.
    file.reset();
    return testsupport::ReadFile(dir_.File("block.dat"));
  }
  // The text read from its first token on ("INV:"), and where the reader was left.
  IContainerPtr Load(const std::string& text, std::string* next = nullptr) {
    dir_.Write("block.dat", text);
    CDataFileReader reader;
    EXPECT_EQ(reader.Open("block.dat"), 1);
    // The loader begins behind the block's keyword, so the keyword is consumed here.
    reader.NextToken();
    IContainerPtr loaded = LoadContainerEntries(&reader);
    // A successful load leaves the reader on the block's last line. Skipping the rest of that line
    // makes the next token the first one behind the block.
    reader.SkipLine();
    const char* token = reader.NextToken();
    // At the end of the file there is no token, and a std::string must not be assigned from a null
    // pointer.
    if (next) *next = token ? token : "";
    return loaded;
  }

  // Declared before cd_, which is constructed from its path; members are destroyed in reverse, so
  // cd_ also goes first.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
  CIContainer container;
};

// Entries share a line until one needs a line of its own. Here 1 2 3 and 4 5 6 stand behind the
// weight, the charges of the second entry break the line, and 8 9 10 continues the block under
// INVEX. An entry with zero charges gets no CHARGES line and reads back as zero.
TEST_F(ContainerBlockTest, PlainEntriesShareALineAndChargesTakeOneOfTheirOwn) {
  container.weight = 1500;
  Append(container, 1, 2, 3);
  Append(container, 4, 5, 6)->charges = 7;
  Append(container, 8, 9, 10);
  const std::string text = Saved(container);
  EXPECT_EQ(text, "INV: 1500; 1 2 3; 4 5 6\nCHARGES: 7\nINVEX: 8 9 10\nEND\n");

  std::string next;
  IContainerPtr loaded = Load(text + "NEXT\n", &next);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(next, "NEXT");  // the reader stopped on END's line
  EXPECT_EQ(loaded->weight, 1500);
  std::vector<CItemObj*> entries = Entries(*loaded);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1]->id, 4);
  EXPECT_EQ(entries[1]->defId, 5);
  EXPECT_EQ(entries[1]->count, 6);
  EXPECT_EQ(entries[1]->charges, 7);
  EXPECT_EQ(entries[2]->charges, 0);
  // Writing the loaded container again must give the same text, which also covers the fields not
  // compared one by one.
  EXPECT_EQ(Saved(*loaded), text);
  EXPECT_EQ(cap.Text(), "");
}

// The lines behind an entry belong to the last entry read. The V: line holds id, defId, x, y and
// hp in that order, so the boat gives 9 1 2 -1 10; its name comes next, then SECCHECK for the
// entry's flag.
TEST_F(ContainerBlockTest, AHeldVehicleAndSECCHECKFollowTheirEntry) {
  CItemObj* boat = Append(container, 4, 5, 1);
  boat->vehicle = std::make_unique<CVehicleObj>();
  boat->vehicle->id = 9;
  boat->vehicle->defId = 1;
  boat->vehicle->x = 2;
  boat->vehicle->y = -1;
  boat->vehicle->hp = 10;
  boat->vehicle->name.Replace("Punt");
  boat->itemFlags = kItemObjSecCheck;
  Append(container, 6, 7, 8);
  const std::string text = Saved(container);
  EXPECT_EQ(text,
            "INV: 0; 4 5 1\nV: 9 1 2 -1 10\nVNAME: \"Punt\"\n\nSECCHECK\nINVEX: 6 7 8\nEND\n");

  IContainerPtr loaded = Load(text);
  ASSERT_NE(loaded, nullptr);
  std::vector<CItemObj*> entries = Entries(*loaded);
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_NE(entries[0]->vehicle, nullptr);
  EXPECT_EQ(entries[0]->vehicle->y, -1);
  EXPECT_STREQ(entries[0]->vehicle->name.Get(), "Punt");
  EXPECT_EQ(entries[0]->itemFlags, kItemObjSecCheck);
  EXPECT_EQ(Saved(*loaded), text);
}

// Both entries share a definition with 7 charges. The first holds 7 as well and writes nothing
// extra; the second holds 5 and gets a CHARGES line.
TEST_F(ContainerBlockTest, ABoundEntryWritesOnlyChargesThatDifferFromItsDefinitions) {
  CItemDef wand;
  wand.maxCharges = 7;
  CItemObj* full = Append(container, 1, 2, 1);
  full->def = &wand;
  full->charges = 7;
  CItemObj* used = Append(container, 3, 2, 1);
  used->def = &wand;
  used->charges = 5;
  EXPECT_EQ(Saved(container), "INV: 0; 1 2 1; 3 2 1\nCHARGES: 5\nEND\n");
}

// One fault is enough to lose the whole block: the loader returns null, not the entries read so
// far. The faults are a weight that is no number, a zero type ID, text that is no entry, CHARGES
// without an entry or without a value, a vehicle name without a vehicle, and a vehicle with a zero
// type ID. The last prints two lines, one from the vehicle reader and one from its caller.
TEST_F(ContainerBlockTest, AFaultyLineFailsTheBlock) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"INV: x\nEND\n", {"ERROR (LoadContainerEntries): Could not read weight"}},
      {"INV: 0; 1 0 2\nEND\n", {"ERROR (LoadLLInventoryEntry): Must define type ID"}},
      {"INV: 0; one\nEND\n", {"ERROR (LoadLLInventoryEntry): Invalid syntax: one"}},
      {"INV: 0\nCHARGES: 3\nEND\n", {"ERROR (LoadInventorySecEntries): Failed"}},
      {"INV: 0; 1 2 3\nCHARGES:\nEND\n", {"ERROR (LoadInventorySecEntries): Failed"}},
      {"INV: 0; 1 2 3\nVNAME: \"Punt\"\nEND\n", {"ERROR (LoadInventorySecEntries): Failed"}},
      {"INV: 0; 1 2 3\nV: 9 0 1 1 1\nEND\n",
       {"ERROR: Must define type ID", "ERROR (LoadInventorySecEntries): Failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A capture for each case keeps the lines of one case out of the next comparison.
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load(c.text), nullptr);
    EXPECT_EQ(lines.Lines(), c.lines);
  }
}

// The text of one entry is bounded: a longer one is no entry, whatever it begins with.
TEST_F(ContainerBlockTest, AnEntryTextPastItsBoundIsInvalid) {
  auto block = [](size_t length) {
    std::string entry = "1 2 3";
    // Pads the valid entry with spaces, so only its length differs between the calls: 255
    // characters still load and 256 do not.
    entry.resize(length, ' ');
    return "INV: 0;" + entry + ";\nEND\n";
  };
  EXPECT_NE(Load(block(255)), nullptr);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(Load(block(256)), nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (LoadLLInventoryEntry): Invalid syntax: 1 2 3"});
}

// Empty pieces between semicolons, an INVEX line without entries, a note and an unknown keyword
// add nothing and print nothing. Three entries remain, the last from a line with neither a newline
// nor END behind it.
TEST_F(ContainerBlockTest, UnknownLinesArePassedOverAndTheFileMayEndTheBlock) {
  IContainerPtr loaded =
      Load("INV: 0 ; 1 2 3 ;; 4 5 6 ;\nWHATEVER 1\n# note\nINVEX:\nINVEX: 7 8 9");
  ASSERT_NE(loaded, nullptr);
  std::vector<CItemObj*> entries = Entries(*loaded);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1]->count, 6);
  EXPECT_EQ(entries[2]->id, 7);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ContainerBlockTest, MissingParametersAreRefused) {
  CItemObj* last = nullptr;
  CVPLinkedListNode* current = nullptr;
  // Never opened, so it passes the null check and reaches the check for an open file.
  CDataFileReader closed;
  // Opening for writing is enough even for the load calls, because each call that gets this handle
  // lacks another parameter and is refused for that.
  FilePtr file(AOpenFile("any.dat", "w"));
  EXPECT_EQ(SaveContainerEntries(nullptr, &container), 0);
  EXPECT_EQ(SaveContainerEntries(file.get(), nullptr), 0);
  EXPECT_EQ(LoadLLInventoryOpenFile(nullptr, container.contents.get()), 0);
  EXPECT_EQ(LoadLLInventoryOpenFile(&closed, nullptr), 0);
  EXPECT_EQ(LoadLLInventoryOpenFile(&closed, container.contents.get()), 0);
  EXPECT_EQ(LoadLLInventoryEntry(nullptr, container.contents.get(), &last, &current), 0);
  EXPECT_EQ(LoadLLInventoryEntry(file.get(), nullptr, &last, &current), 0);
  EXPECT_EQ(LoadLLInventoryEntry(file.get(), container.contents.get(), nullptr, &current), 0);
  EXPECT_EQ(LoadLLInventoryEntry(file.get(), container.contents.get(), &last, nullptr), 0);
  EXPECT_EQ(SaveLLInventoryEntries(file.get(), nullptr), 1);  // nothing to write
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (SaveContainerEntries): Missing parameter (file handle)",
                "ERROR (SaveContainerEntries): Missing parameter (container object)",
                "ERROR (LoadLLInventoryOpenFile): Missing parameter (loader object)",
                "ERROR (LoadLLInventoryOpenFile): Missing parameter (inventory list)",
                "ERROR (LoadLLInventoryOpenFile): File not opened",
                "ERROR (LoadLLInventoryEntry): Missing parameter (file handle)",
                "ERROR (LoadLLInventoryEntry): Missing parameter (inventory list)",
                "ERROR (LoadLLInventoryEntry): Missing parameter (last item pointer)",
                "ERROR (LoadLLInventoryEntry): Missing parameter (current node pointer)",
            }));
}

// The result and the pointer must agree: a vehicle is handed out only with result 1. A zero type
// ID prints its reason, while an empty line fails silently.
TEST(VehicleEntryTest, AFailingLineHandsOutNoVehicle) {
  testsupport::TempDir dir;
  testsupport::PrintCapture cap;
  struct Case {
    const char* line;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {" 3 1 4 5 6\n", 1, ""},
      {" 3 0 4 5 6\n", 0, "ERROR: Must define type ID"},
      {"\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::PrintCapture lines;
    dir.Write("v.dat", c.line);
    // The full path is needed because this test does not change into the temporary directory.
    FilePtr file(AOpenFile(dir.File("v.dat").c_str(), "r"));
    std::unique_ptr<CVehicleObj> vehicle;
    EXPECT_EQ(LoadVehicleEntry(file.get(), &vehicle), c.result);
    EXPECT_EQ(vehicle != nullptr, c.result == 1);
    EXPECT_EQ(lines.Text(), c.message);
  }
  EXPECT_EQ(SaveVehicleEntry(nullptr, nullptr), 0);
  EXPECT_EQ(SaveVehicleName(nullptr, nullptr), 0);
}

}  // namespace
