// Writing the object lists of a map data file, and reading back what was written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/MapGameDataFile.h"
#include "data/maps/ObjectListFile.h"
#include "data/maps/ObjectListSave.h"
#include "framework/FileOps.h"

namespace {

// As the paths are relative, cd_ must be in place before a test reads or writes, and dir_ before
// cd_, which the member order ensures.
class ObjectListSaveTest : public ::testing::Test {
 protected:
  ObjectListSaveTest() : cd_(dir_.path()) {}

  template <class List>
  std::unique_ptr<List> Load(const std::string& text) {
    // Reading and writing use two separate files, so a saved section never mixes with the text it
    // was read from.
    dir_.Write("in.dat", text);
    std::unique_ptr<List> list;
    EXPECT_EQ(LoadObjectList(&list, "in.dat"), 1);
    return list;
  }
  // The section as SaveObjectList writes it into a file of its own.
  template <class List>
  std::string Saved(const List* list) {
    // SaveObjectList adds its section to the end of the file. Without this removal a second call
    // would return both sections.
    ARemoveFile("out.dat");
    EXPECT_EQ(SaveObjectList("out.dat", list), 1);
    return testsupport::ReadFile(dir_.File("out.dat"));
  }
  // Read, written, read again and written again: both writes give the expected text.
  template <class List>
  void ExpectReadBack(const std::string& text, const std::string& written) {
    // The input may use any accepted spelling, while the writer has one form. Reading that form
    // and writing it again must change nothing, which shows that the writer loses nothing the
    // reader can take from it.
    auto list = Load<List>(text);
    // ASSERT_NE leaves this helper, not the test that called it, so a caller goes on after a
    // failure here.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Saved(list.get()), written);
    auto again = Load<List>(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Saved(again.get()), written);
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

TEST_F(ObjectListSaveTest, ACreatureWithEveryLine) {
  // The writer brings the text into its own form. State words become numbers, WANDER 5 and RETREAT
  // 6; MET moves behind TEMPREPDEF, since flags have a fixed order; ATTACKSPCENEMIES: 1 becomes
  // the four switches 0 0 1 0; and creature 3 gets the part after the semicolon it lacked.
  ExpectReadBack<CCreatureObjList>(
      "CLIST: 4\n"
      "C: 1 2 3 4; 5 6 WANDER\n"
      "CSTATEOFF\nANCHOR: 7 8\nAIDIST: 9\nAIDIR: 2\nDELAY: 3\nCONDITION: 1 2 3 4\nPOISON: 5\n"
      "GROUPID: 6\nTARGETGROUP: 7\nCREDIT: -8\nATTACKTARGET: 1 0 1 0\nDEFENDER\nAGROLOS\n"
      "PEACEFUL\nNOGROUPREWARDS\nMET\nTEMPDEF\nTEMPREPDEF\nSAVESPC\n"
      "C: 2 2 -1 5; 0 0 RETREAT\nRETREAT: 4\nANCHOR: 3 3\nATTACKSPCENEMIES: 1\n"
      "C: 3 2 1 1\n"
      "END\n",
      "CLIST: 4\n"
      "C: 1 2 3 4; 5 6 5\n"
      "CSTATEOFF\nANCHOR: 7 8\nAIDIST: 9\nAIDIR: 2\nDELAY: 3\nCONDITION: 1 2 3 4\nPOISON: 5\n"
      "GROUPID: 6\nTARGETGROUP: 7\nCREDIT: -8\nATTACKTARGET: 1 0 1 0\nDEFENDER\nAGROLOS\n"
      "PEACEFUL\nNOGROUPREWARDS\nTEMPDEF\nTEMPREPDEF\nMET\nSAVESPC\n"
      "C: 2 2 -1 5; 0 0 6\nRETREAT: 4\nATTACKTARGET: 0 0 1 0\n"  // its anchor is not needed
      "C: 3 2 1 1; 0 0 0\n"
      "END\n");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ObjectListSaveTest, AnNPCWithAnAnchorDistanceKeepsItsAnchor) {
  // State 0 alone would not call for an anchor, as nothing in this entry makes the creature move
  // around it.
  auto list = Load<CCreatureObjList>("CLIST: 1\nC: 1 2 3 4\nANCHOR: 5 6\nEND\n");
  ASSERT_NE(list, nullptr);
  CNPCDef npc;
  npc.anchorDistance = 3;
  // The anchor distance of 3 in the NPC's definition makes the writer keep the ANCHOR: line. The
  // definition lives on the stack, so the pointer is good for this test alone.
  list->Get(1)->npc = &npc;
  EXPECT_EQ(Saved(list.get()), "CLIST: 1\nC: 1 2 3 4; 0 0 0\nANCHOR: 5 6\nEND\n");
}

TEST_F(ObjectListSaveTest, ItemsWithEveryLineAndWhatTheyHold) {
  // A missing part after the semicolon is written out as 1 0, the count being 1 when not given.
  // INV: and TRTAB: blocks close with an END of their own, while a V: line with its VNAME: has
  // none.
  ExpectReadBack<CItemObjList>(
      "ILIST: 5\n"
      "I: 1 3 2 -2; 4 7\n"
      "ISTATEOFF\nIREFTYPE: SCRIPT\nIREFID: 12\nIREFID2: 13\nSECCHECK\nUSED\nLOOKSCRIPT\n"
      "IDEFENDER: 2\nBPARAM: 9\n"
      "I: 2 15 4 4\nV: 7 1 4 4 10\nVNAME: \"Punt\"\n"
      "I: 3 16 5 5; 1 0\nINV: 30; 1 2 3; 4 5 6\nCHARGES: 2\nEND\n"
      "I: 4 12 6 6; 1 0\nTRTAB: 2 SELECT\nE: 10 2 0 0 1\nE: 30 3 1 6 0\nEND\n"
      "I: 5 1 7 7; 1 0\nIREFTYPE: 77\n"
      "END\n",
      "ILIST: 5\n"
      "I: 1 3 2 -2; 4 7\n"
      "ISTATEOFF\nIREFTYPE: SCRIPT\nIREFID: 12\nIREFID2: 13\nSECCHECK\nUSED\nLOOKSCRIPT\n"
      "IDEFENDER: 2\nBPARAM: 9\n"
      "I: 2 15 4 4; 1 0\nV: 7 1 4 4 10\nVNAME: \"Punt\"\n"
      "I: 3 16 5 5; 1 0\nINV: 30; 1 2 3; 4 5 6\nCHARGES: 2\nEND\n"
      "I: 4 12 6 6; 1 0\nTRTAB: 2 SELECT\nE: 10 2 0 0 1\nE: 30 3 1 6 0\nEND\n"
      "I: 5 1 7 7; 1 0\nIREFTYPE: 77\n"  // a type without a keyword keeps its number
      "END\n");
  EXPECT_EQ(cap.Text(), "");
}

// An item is written by what it holds, not by what its definition says it should hold.
TEST_F(ObjectListSaveTest, AnItemIsWrittenByWhatItHolds) {
  auto list = Load<CItemObjList>(
      "ILIST: 2\n"
      "I: 1 12 0 0; 1 0\nINV: 0; 1 2 3\nEND\n"
      "I: 2 15 0 0; 1 0\nTRTAB: 1\nA: 4 5\nEND\n"
      "END\n");
  ASSERT_NE(list, nullptr);
  CItemDef chest, boat;
  chest.kind = 12;  // CONTAINER
  boat.kind = 15;   // VEHICLE
  // The definitions are attached after reading, so they can affect the writer alone. The boat's
  // kind is VEHICLE, yet it holds a treasure table, and that table is what must be written.
  list->Get(1)->def = &chest;
  list->Get(2)->def = &boat;
  EXPECT_EQ(Saved(list.get()),
            "ILIST: 2\n"
            "I: 1 12 0 0; 1 0\nINV: 0; 1 2 3\nEND\n"
            "I: 2 15 0 0; 1 0\nTRTAB: 1\nA: 4 5\nEND\n"
            "END\n");
}

TEST_F(ObjectListSaveTest, AVehicleWithItsCargoAndName) {
  // This text is already in the writer's form, so it serves as both input and expected output.
  const std::string written =
      "VLIST: 3\n"
      "V: 1 1 6 3 12\nVDEFENDER: 2\nINV: 500; 4 2 10\nEND\nAMMO: 3\nNAME: \"Swan\"\n"
      "V: 2 1 0 0 0\n"
      "END\n";
  ExpectReadBack<CVehicleObjList>(written, written);

  // A definition without cargo space has no cargo to write.
  auto list = Load<CVehicleObjList>(written);
  ASSERT_NE(list, nullptr);
  CVehicleDef raft;
  // With a plain CVehicleDef the INV: line, its entries and its END vanish together, while the
  // lines around them stay. Without a definition, as in the first half, the cargo is written.
  list->Get(1)->def = &raft;
  EXPECT_EQ(Saved(list.get()),
            "VLIST: 3\nV: 1 1 6 3 12\nVDEFENDER: 2\nAMMO: 3\nNAME: \"Swan\"\nV: 2 1 0 0 0\nEND\n");
}

TEST_F(ObjectListSaveTest, LocationsAreNeverWritten) {
  auto list = Load<CLocationObjList>("LLIST: 3\nL: 1 1 2 2; \"Sign\"\nLMESSAGE: \"Hi\"\nEND\n");
  ASSERT_NE(list, nullptr);
  // The header keeps the capacity of 3, but neither the entry nor its message follows.
  EXPECT_EQ(Saved(list.get()), "LLIST: 3\nEND\n");
  // No list counts as success with nothing to do. The file from the line above is left in place on
  // purpose, to show that it does not grow. The type is spelled out because nullptr does not tell
  // it.
  EXPECT_EQ(SaveObjectList<CLocationObjList>("out.dat", nullptr), 1);
  EXPECT_EQ(testsupport::ReadFile(dir_.File("out.dat")), "LLIST: 3\nEND\n");  // nothing added
}

// Settings and the three lists, as saving a map writes them, read back from the save folder.
TEST_F(ObjectListSaveTest, AMapFileTheEngineWritesReadsBack) {
  // The folders are made one level at a time, as the save functions expect them to exist.
  ASSERT_EQ(AMakeDir("save"), 1);
  ASSERT_EQ(AMakeDir("save\\Default1"), 1);
  auto creatures = Load<CCreatureObjList>("CLIST: 2\nC: 1 1 2 3\nEND\n");
  auto vehicles = Load<CVehicleObjList>("VLIST: 2\nV: 1 1 4 5 6\nEND\n");
  auto items = Load<CItemObjList>("ILIST: 2\nI: 2 1 6 7; 3 0\nEND\n");
  CMapGameData data;
  data.TRIGGERLIST = 4;
  // The settings and the three lists share save\Default1\map2.dat. The settings go in first and
  // the lists are added behind them; each loader then finds its own part by its header, whatever
  // stands before it.
  ASSERT_EQ(SaveMapGameDatToSaveDir(data, 1, 2), 1);
  EXPECT_EQ(SaveObjectListToSaveDir(creatures.get(), 1, 2), 1);
  EXPECT_EQ(SaveObjectListToSaveDir(vehicles.get(), 1, 2), 1);
  EXPECT_EQ(SaveObjectListToSaveDir(items.get(), 1, 2), 1);

  auto readData = LoadMapGameDatFromSaveDir(1, 2);
  ASSERT_NE(readData, nullptr);
  EXPECT_EQ(readData->TRIGGERLIST, 4);
  std::unique_ptr<CCreatureObjList> c;
  std::unique_ptr<CVehicleObjList> v;
  std::unique_ptr<CItemObjList> i;
  ASSERT_EQ(LoadObjectListFromSaveDir(&c, 1, 2), 1);
  ASSERT_EQ(LoadObjectListFromSaveDir(&v, 1, 2), 1);
  ASSERT_EQ(LoadObjectListFromSaveDir(&i, 1, 2), 1);
  // Each value checked stands late in its entry and differs from its neighbours: y is the 3 of C:
  // 1 1 2 3, hp the 6 of V: 1 1 4 5 6, count the 3 after the semicolon.
  EXPECT_EQ(c->Get(1)->y, 3);
  EXPECT_EQ(v->Get(1)->hp, 6);
  EXPECT_EQ(i->Get(2)->count, 3);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ObjectListSaveTest, ABufferFileHasTheMagicLineAlone) {
  ASSERT_EQ(AMakeDir("save"), 1);
  // The function does not make the folder: without save\Buffer2 it returns 0 and prints the first
  // of the two lines checked below. The same call succeeds once the folder is there.
  EXPECT_EQ(CreateBufferDirOLSaveFile(2, 5), 0);
  ASSERT_EQ(AMakeDir("save\\Buffer2"), 1);
  EXPECT_EQ(CreateBufferDirOLSaveFile(2, 5), 1);
  auto items = Load<CItemObjList>("ILIST: 1\nI: 1 1 0 0\nEND\n");
  // The file must have been created first, as this adds the section below the magic line and does
  // not write that line itself.
  EXPECT_EQ(SaveObjectListToBufferDir(items.get(), 2, 5), 1);
  EXPECT_EQ(testsupport::ReadFile(dir_.File("save/Buffer2/map5.dat")),
            "QUENDALIRAFILE DATA V1\nILIST: 1\nI: 1 1 0 0; 1 0\nEND\n");
  std::unique_ptr<CItemObjList> read;
  // The magic line is no obstacle to the reader, which goes on to the ILIST: header below it.
  EXPECT_EQ(LoadObjectListFromBufferDir(&read, 2, 5), 1);
  EXPECT_EQ(SaveObjectList("nowhere\\map1.dat", items.get()), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (CreateOLSaveFile): Could not open file: save\\Buffer2\\map5.dat",
                "ERROR (SaveObjectList): Could not open file: nowhere\\map1.dat",
            }));
}

}  // namespace
