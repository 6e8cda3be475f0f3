// Reading the object lists of a map data file: capacities, ids and the keyword lines of each
// kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/items/IContainer.h"
#include "data/maps/ObjectListFile.h"

namespace {

// The member order matters: cd_ is built from the path of dir_, so dir_ must come first, and on
// destruction cd_ goes before dir_. The loaders take relative paths, which therefore resolve
// inside the temporary folder.
class ObjectListFileTest : public ::testing::Test {
 protected:
  ObjectListFileTest() : cd_(dir_.path()) {}

  // DATA1\map1.dat with the text, its section of the list's kind read.
  template <class List>
  std::unique_ptr<List> Load(const std::string& text) {
    // A second Load in the same test replaces the file, so a list already returned must not depend
    // on it.
    dir_.Write("DATA1/map1.dat", text);
    std::unique_ptr<List> list;
    // The first number picks the DATA folder, the second the map, so 1, 1 reads the file written
    // above.
    const int loaded = LoadObjectListFromDataDir(&list, 1, 1);
    // The return value must be exactly 1 with a list and 0 without one. EXPECT lets the test go
    // on, so callers still check the pointer before using it.
    EXPECT_EQ(loaded, list != nullptr);
    return list;
  }

  // The ids of the list's objects, in slot order.
  template <class List>
  static std::vector<int> Ids(const List& list) {
    std::vector<int> ids;
    // Slots run from 0 to GetSize() - 1 and a free one gives null, so gaps between ids leave no
    // trace in the result. GetAt takes a slot, while Get takes an id.
    for (int slot = 0; slot < list.GetSize(); ++slot)
      if (const auto* object = list.GetAt(slot)) ids.push_back(object->id);
    return ids;
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

TEST_F(ObjectListFileTest, TheHeaderGivesTheCapacity) {
  // CLIST: without a number falls back to 64 slots. The DARK: line before the section belongs to
  // no list and is passed over.
  auto list = Load<CCreatureObjList>("DARK: 1\nCLIST:\nEND\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSize(), 64);
  // The items' section comes first and has an END of its own, which must not end the search for
  // CLIST:.
  list = Load<CCreatureObjList>("ILIST: 3\nEND\nCLIST: 5");  // the file may end after it
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSize(), 5);
  EXPECT_EQ(Load<CCreatureObjList>("ILIST: 3\nEND\n"), nullptr);  // no section of the kind
  // A file without the wanted section gives no list, but that is not reported as an error: nothing
  // is printed.
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ObjectListFileTest, AnIdOutsideTheListIsDroppedAndReadingGoesOn) {
  // With a capacity of 10, id 11 has no slot. The entry is dropped with a message, but the lines
  // after it must still be taken as its own, up to the next C: line.
  auto list = Load<CCreatureObjList>(
      "CLIST: 10\n"
      "C: 2 1 0 0\n"
      "C: 11 1 5 5\nAIDIST: 4\n"  // the dropped creature's own line
      "C: 3 1 6 6\nEND\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Ids(*list), (std::vector<int>{2, 3}));
  // If AIDIST: 4 fell back to the last creature stored, creature 2 would hold 4 here.
  EXPECT_EQ(list->Get(2)->aiDist, 0);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (LoadObjectList): Could not load creature 11"});
}

TEST_F(ObjectListFileTest, IdZeroTakesTheNextAutomaticId) {
  auto list = Load<CCreatureObjList>(
      "CLIST: 30\n"
      "C: 0 1 0 0\nC: 0 1 0 0\nC: 5 1 0 0\nC: 0 1 0 0\n"
      "AUTOID: 20\nC: 0 1 0 0\n"
      "C: 3 1 0 0\nC: 0 1 0 0\nEND\n");  // an id below the automatic one leaves it
  ASSERT_NE(list, nullptr);
  // The first two zeros give 1 and 2. The explicit 5 moves the counter to 6, which the next zero
  // takes. AUTOID: 20 gives 20, the explicit 3 leaves the counter at 21, and the last zero takes
  // that.
  EXPECT_EQ(Ids(*list), (std::vector<int>{1, 2, 3, 5, 6, 20, 21}));
  EXPECT_EQ(cap.Text(), "");
}

// An id whose slot is taken would overwrite the object there, which would be lost.
TEST_F(ObjectListFileTest, AnIdWhoseSlotIsTakenIsRefusedForEveryKind) {
  // The two zeros take ids 1 and 2, so the explicit 1 finds its slot in use. Its AIDIST: 5 must
  // vanish with it, and the zero after it goes on with 3, since a refused entry uses up no id.
  auto creatures = Load<CCreatureObjList>(
      "CLIST: 4\nC: 0 1 7 7\nC: 0 1 0 0\nC: 1 2 9 9\nAIDIST: 5\nC: 0 1 0 0\nEND\n");
  ASSERT_NE(creatures, nullptr);
  EXPECT_EQ(Ids(*creatures), (std::vector<int>{1, 2, 3}));
  // The refused entry had definition 2 at 9, 9. Definition 1 at x 7 shows that the first creature
  // is still the one in the slot.
  EXPECT_EQ(creatures->Get(1)->defId, 1);
  EXPECT_EQ(creatures->Get(1)->x, 7);
  EXPECT_EQ(creatures->Get(1)->aiDist, 0);

  // The same three entries for the other kinds: two automatic ids, then an explicit 1 that
  // collides with the first. The refusal does not fail the load, so three lists come back.
  auto locations = Load<CLocationObjList>("LLIST: 4\nL: 0 1 0 0\nL: 0 1 0 0\nL: 1 1 0 0\nEND\n");
  auto items = Load<CItemObjList>("ILIST: 4\nI: 0 1 0 0\nI: 0 1 0 0\nI: 1 1 0 0\nEND\n");
  auto vehicles = Load<CVehicleObjList>("VLIST: 4\nV: 0 1 0 0\nV: 0 1 0 0\nV: 1 1 0 0\nEND\n");
  ASSERT_TRUE(locations && items && vehicles);
  EXPECT_EQ(Ids(*locations), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(*items), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(*vehicles), (std::vector<int>{1, 2}));
  // One capture spans the four loads, so the messages stand in the order of the loads and differ
  // in the kind's name.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (LoadObjectList): Could not load creature 1",
                             "ERROR (LoadObjectList): Could not load location 1",
                             "ERROR (LoadObjectList): Could not load item 1",
                             "ERROR (LoadObjectList): Could not load vehicle 1",
                         }));
}

TEST_F(ObjectListFileTest, AnEntryWithoutADefinitionFailsTheLoad) {
  // The second number of an entry is its definition id, 0 in each of these. Unlike an id that does
  // not fit, which costs one entry, this gives up the whole list.
  const char* sections[] = {"CLIST: 2\nC: 1 0 0 0\nEND\n", "LLIST: 2\nL: 1 0 0 0\nEND\n",
                            "ILIST: 2\nI: 1 0 0 0\nEND\n", "VLIST: 2\nV: 1 0 0 0 0\nEND\n"};
  EXPECT_EQ(Load<CCreatureObjList>(sections[0]), nullptr);
  EXPECT_EQ(Load<CLocationObjList>(sections[1]), nullptr);
  EXPECT_EQ(Load<CItemObjList>(sections[2]), nullptr);
  EXPECT_EQ(Load<CVehicleObjList>(sections[3]), nullptr);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>(4, "ERROR: Must define type ID"));
}

TEST_F(ObjectListFileTest, TheDefaultCreatureStartsEveryCreatureAfterIt) {
  // DEFAULT: opens a template that later entries start from, and the lines after it fill the
  // template until the next C: line. A second DEFAULT: returns to the same template, so DELAY: 2
  // joins the AIDIST: 3 already there. DEFAULT: DEL ends it.
  auto list = Load<CCreatureObjList>(
      "CLIST: 5\n"
      "C: 1 1 0 0\n"
      "DEFAULT:\nAIDIST: 3\nPEACEFUL\n"
      "C: 2 1 0 0; 4\n"
      "DEFAULT:\nDELAY: 2\n"  // the same default again
      "C: 3 1 0 0\nAIDIST: 6\n"
      "DEFAULT: DEL\n"
      "C: 4 1 0 0\nEND\n");
  ASSERT_NE(list, nullptr);
  // Creature 1 was read before the template and is not changed by it afterwards.
  EXPECT_EQ(list->Get(1)->aiDist, 0);
  EXPECT_EQ(list->Get(2)->aiDist, 3);
  EXPECT_EQ(list->Get(2)->stateFlags, kStatePeaceful);
  // Values on the entry's own line are still read on top of the template: the 4 after the
  // semicolon is the hp.
  EXPECT_EQ(list->Get(2)->hp, 4);
  // The creature's own AIDIST: 6 replaces the template's 3, while the delay of 2 is still
  // inherited.
  EXPECT_EQ(list->Get(3)->aiDist, 6);
  EXPECT_EQ(list->Get(3)->delay, 2);
  EXPECT_EQ(list->Get(4)->aiDist, 0);
  EXPECT_EQ(list->Get(4)->stateFlags, 0);
  EXPECT_EQ(cap.Text(), "");

  // Once the default is gone, its lines have no creature to fill.
  EXPECT_EQ(Load<CCreatureObjList>("CLIST: 2\nDEFAULT:\nDEFAULT: DEL\nAIDIST: 3\nEND\n"), nullptr);
}

// Lines that fill an object before any entry: some are passed over, some fail the load.
TEST_F(ObjectListFileTest, KeywordsBeforeTheFirstEntry) {
  // These three keywords need a current object and fail the load without one, even though a valid
  // entry follows them.
  EXPECT_EQ(Load<CCreatureObjList>("CLIST: 2\nAIDIST: 3\nC: 1 1 0 0\nEND\n"), nullptr);
  EXPECT_EQ(Load<CVehicleObjList>("VLIST: 2\nAMMO: 3\nV: 1 1 0 0 0\nEND\n"), nullptr);
  EXPECT_EQ(Load<CItemObjList>("ILIST: 2\nSECCHECK\nI: 1 1 0 0\nEND\n"), nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (LoadObjectList): AIDIST: without a current creature",
                             "ERROR (LoadObjectList): AMMO: without a current vehicle",
                             "ERROR (LoadObjectList): SECCHECK without a current item",
                         }));
  // IREFID:, BPARAM: and SCRIPT: are passed over instead. Their values must not be held back for
  // the entry that follows, hence the zeros checked below.
  auto items = Load<CItemObjList>("ILIST: 2\nIREFID: 4\nBPARAM: 2\nI: 1 1 0 0\nEND\n");
  auto locations = Load<CLocationObjList>("LLIST: 2\nSCRIPT: 4\nL: 1 1 0 0\nEND\n");
  ASSERT_TRUE(items && locations);
  EXPECT_EQ(items->Get(1)->refId, 0);
  EXPECT_EQ(locations->Get(1)->script, 0);
}

TEST_F(ObjectListFileTest, CreatureLinesFillTheCreatureBeforeThem) {
  // An entry reads id, definition, x and y, then after the semicolon hp, NPC id and AI state. The
  // keyword lines are indented here to show that leading spaces do not matter.
  auto list = Load<CCreatureObjList>(
      "CLIST: 3\n"
      "C: 1 2 3 4; 5 6 WANDER\n"
      "  ANCHOR: 7 8\n  AGRO: 9\n  CONDITION: 1 2 3 4\n  POISON: 5\n  CREDIT: -8\n"
      "  ATTACKTARGET: 1 0 1 0\n  ATTACKSALL: 1\n  ATTACKSPCS: 0\n  DEFENDER\n  MET\n"
      "C: 2 2 0 0; 0 0 12\n"
      "  ATTACKSDEFENDERS: 1\n"
      "END\n");
  ASSERT_NE(list, nullptr);
  const CCreatureObj* c = list->Get(1);
  EXPECT_EQ(c->aiState, aistate::WANDER);
  EXPECT_EQ(c->hp, 5);
  EXPECT_EQ(c->npcId, 6);
  EXPECT_EQ(c->anchorX, 7);
  // AGRO: fills the same field as AIDIST:.
  EXPECT_EQ(c->aiDist, 9);
  // CONDITION: takes four values in a fixed order, and the last three land in these fields: 2, 3
  // and 4.
  EXPECT_EQ(c->legsParalysed, 2);
  EXPECT_EQ(c->poisoned, 3);
  EXPECT_EQ(c->asleep, 4);
  EXPECT_EQ(c->poisonTimer, 5);
  EXPECT_EQ(c->credit, -8);
  // The attack lines build up one set of bits. ATTACKTARGET: gives four switches at once, the
  // third being the PC enemies; ATTACKSALL: 1 and ATTACKSPCS: 0 then change single bits and leave
  // the others alone.
  EXPECT_EQ(c->attackTargets, kAttackTargetsSet | kAttacksAll | kAttacksPCEnemies);
  EXPECT_EQ(c->creatureFlags, kCreatureDefender);
  EXPECT_EQ(c->stateFlags, kStateMet);
  // The state may be a number instead of a word: 12 is MERCHANT.
  EXPECT_EQ(list->Get(2)->aiState, aistate::MERCHANT);
  // A single switch also sets kAttackTargetsSet, which tells a creature with targets of its own
  // from one that was given none.
  EXPECT_EQ(list->Get(2)->attackTargets, kAttackTargetsSet | kAttacksDefenders);
}

TEST_F(ObjectListFileTest, ALocationsNameAndDestination) {
  auto list = Load<CLocationObjList>(
      "LLIST: 6\n"
      "L: 1 1 2 3; \"Gate\" 4 5 6 1\n"
      "L: 2 1 2 3; \"<NULL>\" 4 5 6\n"
      "L: 3 1 2 3; \"\" 4 5 6 1\n"  // an empty name ends the line
      "L: 4 1 2 3\n"
      "  NEXT: 0\n  OBJLINK: 7 8\n  LTYPE: EXIT\n  POSTYPE: OFFSET\n  DIRTYPE: MAP\n"
      "  LMESSAGE: \"Down the ladder.\"\n  EXIT\n  VERIFYNM\n  DOAUTOSAVE\n"
      "L: 0 1 2 3\n"  // after NEXT:, switched off
      "L: 0 1 2 3\n"
      "END\n");
  ASSERT_NE(list, nullptr);
  const CLocationObj* gate = list->Get(1);
  EXPECT_STREQ(gate->name.Get(), "Gate");
  EXPECT_EQ(gate->linkMap, 4);
  EXPECT_EQ(gate->targetFacing, 1);
  // The quoted <NULL> stands for no name, but unlike an empty name it does not end the line: the 4
  // 5 6 after it are still read.
  EXPECT_EQ(list->Get(2)->name.Get(), nullptr);
  EXPECT_EQ(list->Get(2)->targetY, 6);
  // 255 is the facing when none is given, as the line of location 2 stops after the target's y.
  EXPECT_EQ(list->Get(2)->targetFacing, 255);
  const CLocationObj* unnamed = list->Get(3);
  EXPECT_EQ(unnamed->name.Get(), nullptr);
  // The 4 5 6 1 after the empty name were never read, so these are the values of a location
  // without a destination.
  EXPECT_EQ(unnamed->linkMap, 0);
  EXPECT_EQ(unnamed->targetX, -1);
  EXPECT_EQ(unnamed->targetY, -1);
  EXPECT_EQ(unnamed->targetFacing, 255);
  const CLocationObj* ladder = list->Get(4);
  // NEXT: 0 means the next automatic id. The highest id so far is 4, so the link becomes 5, and
  // the L: 0 that follows takes that same id.
  EXPECT_EQ(ladder->nextLocation, 5);
  EXPECT_EQ(ladder->linkType, 3);  // LTYPE: after OBJLINK:
  // OBJLINK: 7 8 gives the map and the target object. The LTYPE: line after it changes the link
  // type and leaves these two in place.
  EXPECT_EQ(ladder->linkMap, 7);
  EXPECT_EQ(ladder->targetObject, 8);
  EXPECT_EQ(ladder->targetFacing, 255);
  EXPECT_EQ(ladder->posType, 2);
  EXPECT_EQ(ladder->dirType, 4);
  EXPECT_STREQ(ladder->message.Get(), "Down the ladder.");
  // The EXIT line on its own sets a flag here. It is separate from LTYPE: EXIT, which sets
  // linkType.
  EXPECT_EQ(ladder->linkFlags, kLinkExit | kLinkVerifyNM);
  EXPECT_EQ(ladder->autoSave, 1);
  EXPECT_EQ(ladder->stateOff, 0);
  // Location 5 is the one NEXT: pointed to and starts switched off. This holds for that one alone,
  // as location 6 shows.
  EXPECT_EQ(list->Get(5)->stateOff, 1);
  EXPECT_EQ(list->Get(6)->stateOff, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ObjectListFileTest, AnItemsReferenceIsTakenOnce) {
  // The reference type marks the reference as taken. On item 1 IREFTYPE: KEY comes first, so TRAP:
  // 9 is refused. On item 2 CONSCRIPT: 6 sets type and id together, so CONKEY: 7 finds them in
  // use. A refusal prints a line but does not fail the load.
  auto list = Load<CItemObjList>(
      "ILIST: 4\n"
      "I: 1 1 0 0\n  IREFTYPE: KEY\n  IREFID2: 4\n  TRAP: 9\n"
      "I: 2 1 0 0\n  CONSCRIPT: 6\n  CONKEY: 7\n"
      "I: 3 1 0 0\n  IREFTYPE: 77\n  TRAP: 8\n"
      "I: 4 1 -2 -3\n  ITREASURE: 5\n"
      "END\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Get(1)->refType, kItemRefKey);
  EXPECT_EQ(list->Get(1)->refId2, 4);
  EXPECT_EQ(list->Get(2)->refType, kItemRefScript);
  EXPECT_EQ(list->Get(2)->refId2, 6);
  // A type number without a keyword is kept as it is and blocks the reference like a known one.
  EXPECT_EQ(list->Get(3)->refType, 77);
  EXPECT_EQ(list->Get(4)->count, 1);  // not given
  EXPECT_EQ(list->Get(4)->x, -2);
  // ITREASURE: stores its number in refId, not in refId2 as CONSCRIPT: does.
  EXPECT_EQ(list->Get(4)->refId, 5);
  // The brackets name the type already there, not the refused one, and fall back to the number
  // where it has no word.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (LoadObjectList/TRAP): Reference field in use (KEY)",
                             "ERROR (LoadObjectList/CONKEY): Reference field in use (SCRIPT)",
                             "ERROR (LoadObjectList/TRAP): Reference field in use (77)",
                         }));
}

// What an item holds is one block at most: a second would take the place of the first.
TEST_F(ObjectListFileTest, AnItemHoldsOneObject) {
  // Two blocks of the same sort come first, then mixed pairs of inventory, vehicle and treasure
  // table. The mixed pairs show that the sorts share one place in the item.
  const char* sections[] = {
      "ILIST: 2\nI: 1 16 0 0\nINV: 0; 1 2 3\nEND\nINV: 0; 4 5 6\nEND\nEND\n",
      "ILIST: 2\nI: 1 15 0 0\nV: 1 1 0 0 0\nINV: 0; 1 2 3\nEND\nEND\n",
      "ILIST: 2\nI: 1 12 0 0\nTRTAB: 1\nA: 2 3\nEND\nV: 1 1 0 0 0\nEND\n",
      "ILIST: 2\nI: 1 16 0 0\nINV: 0; 1 2 3\nEND\nTRTAB: 1\nA: 2 3\nEND\nEND\n",
  };
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    // A capture for each pass, so that the lines compared come from this section alone.
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load<CItemObjList>(section), nullptr);
    EXPECT_EQ(lines.Lines(),
              std::vector<std::string>{"ERROR (LoadObjectList): Object reference already in use"});
  }
  testsupport::PrintCapture lines;
  // A vehicle's cargo follows the same rule. The second INV: is refused at its first line, before
  // it has any entries.
  EXPECT_EQ(Load<CVehicleObjList>("VLIST: 2\nV: 1 1 0 0 0\nINV: 0; 1 2 3\nEND\nINV: 0\nEND\n"),
            nullptr);
  EXPECT_EQ(lines.Lines(),
            std::vector<std::string>{"ERROR (LoadObjectList): Object reference already in use"});
}

// A pack item that is no container would carry its INV: hidden and lose it at the next save:
// the scenario's list keeps INV: on containers only.
TEST_F(ObjectListFileTest, OnlyAContainerKeepsItsInvBlock) {
  CItemDefList defs;
  ASSERT_TRUE(defs.Init(3));
  // The kinds by id: 1 is a tool, 2 and 3 are the two sorts of container. Each definition takes
  // kinds[id - 1].
  const uint16_t kinds[] = {kItemTypeTool, kItemTypeIContainer, kItemTypeContainer};
  for (uint16_t id = 1; id <= 3; ++id) {
    auto* def = new CItemDef;
    def->id = id;
    def->kind = kinds[id - 1];
    defs.Set(id, def);
  }
  // The block has its own END. For the tool it must be skipped up to and including that END, or
  // the END would close the ILIST section and items 2 and 3 would be lost.
  const std::string block = "INV: 0; 1 1 2\nINVEX: 2 2 1\nEND\n";
  dir_.Write("DATA1/map1.dat", "ILIST: 3\n# a tool, a box, a chest\nI: 1 1 0 0\n" + block +
                                   "I: 2 2 1 0\n" + block + "I: 3 3 2 0\n" + block + "END\n");
  std::unique_ptr<CItemObjList> list;
  ASSERT_EQ(LoadObjectListFromDataDir(&list, 1, 1, &defs), 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"WARNING (LoadObjectList): DATA1\\map1.dat "
                                                  "line 4: INV: of item 1 ignored: definition "
                                                  "1 is no container"});
  EXPECT_EQ(list->Get(1)->contents, nullptr);
  for (int id = 2; id <= 3; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(list->Get(id)->contents, nullptr);
    // INV: gives the entry at position 0 and INVEX: the one at position 1, so position 2 must be
    // empty.
    const CItemObjLinkedList& held = *list->Get(id)->contents->contents;
    ASSERT_NE(held.GetAt(1), nullptr);
    EXPECT_EQ(held.GetAt(1)->defId, 2);
    EXPECT_EQ(held.GetAt(2), nullptr);
  }
  // Without definitions (the engine's own files) every block is kept.
  testsupport::PrintCapture quiet;
  // The same file is read again into the same pointer, which replaces the first list. The tool now
  // keeps its block, so the definitions alone made the difference.
  ASSERT_EQ(LoadObjectListFromDataDir(&list, 1, 1), 1);
  EXPECT_NE(list->Get(1)->contents, nullptr);
  EXPECT_EQ(quiet.Text(), "");
}

TEST_F(ObjectListFileTest, AFailingBlockFailsTheLoad) {
  struct Case {
    const char* section;
    std::vector<std::string> lines;
  };
  // An error inside a nested block gives up the whole list, not just the item holding it. The
  // message comes from the reader that failed. A V: without numbers fails without printing, hence
  // its empty list of lines.
  const Case cases[] = {
      {"ILIST: 2\nI: 1 15 0 0\nV: 3 0 1 1 1\nEND\n", {"ERROR: Must define type ID"}},
      {"ILIST: 2\nI: 1 15 0 0\nV:\nEND\n", {}},
      {"ILIST: 2\nI: 1 15 0 0\nVNAME: \"Punt\"\nEND\n",
       {"ERROR (LoadObjectList): VNAME: without a vehicle"}},
      {"ILIST: 2\nI: 1 16 0 0\nINV: 0; 1 0 1\nEND\nEND\n",
       {"ERROR (LoadLLInventoryEntry): Must define type ID"}},
      {"ILIST: 2\nI: 1 12 0 0\nTRTAB: 0\nEND\nEND\n",
       {"ERROR (LoadTreasureExTable): Invalid table size"}},
      {"VLIST: 2\nV: 0 0 1 1 1\nEND\n", {"ERROR: Must define type ID"}},
      {"VLIST: 2\nV: 1 1 1 1 1\nINV: x\nEND\n",
       {"ERROR (LoadContainerEntries): Could not read weight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    testsupport::PrintCapture lines;
    if (c.section[0] == 'I')
      EXPECT_EQ(Load<CItemObjList>(c.section), nullptr);
    else
      EXPECT_EQ(Load<CVehicleObjList>(c.section), nullptr);
    EXPECT_EQ(lines.Lines(), c.lines);
  }
}

TEST_F(ObjectListFileTest, TheFourPlacesOfAMapFile) {
  const std::string section = "VLIST: 2\nV: 1 1 0 0 0\nEND\n";
  dir_.Write("DATA1/marsh.dat", section);
  dir_.Write("save/Default1/map2.dat", section);
  dir_.Write("save/Buffer3/map2.dat", section);
  std::unique_ptr<CVehicleObjList> list;
  EXPECT_EQ(LoadObjectListFromNamedFile(&list, 1, "marsh"), 1);
  EXPECT_EQ(LoadObjectListFromSaveDir(&list, 1, 2), 1);
  EXPECT_EQ(LoadObjectListFromBufferDir(&list, 3, 2), 1);
  // Emptied so that the null check below shows that the failing loads put nothing here.
  list.reset();
  // This path would lead back to the marsh.dat just read, so it is the name with folders in it
  // that is refused, not a missing file.
  EXPECT_EQ(LoadObjectListFromNamedFile(&list, 1, "..\\DATA1\\marsh"), 0);
  // DATA1 holds no map2.dat. A missing file gives 0 and prints nothing.
  EXPECT_EQ(LoadObjectListFromDataDir(&list, 1, 2), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(cap.Text(), "");
}

// Each malformed file: whether its list loads, how many objects it keeps, what it prints (the
// start of it, for a line that quotes a long text).
TEST(ObjectListFixtureTest, MalformedFiles) {
  struct Case {
    const char* file;
    char kind;
    bool loads;
    int used;
    std::string printed;
  };
  // A file that breaks off keeps the objects read so far and loads without a message. A capacity
  // that is too large is cut, a negative one fails the load, and ids out of range cost their own
  // entries alone.
  const Case cases[] = {
      {"truncated-creature.dat", 'C', true, 1, ""},
      {"truncated-location.dat", 'L', true, 1, ""},
      {"missing-end.dat", 'I', true, 2, ""},
      {"container-missing-end.dat", 'I', true, 1, ""},
      {"treasure-missing-end.dat", 'I', true, 1, ""},
      {"huge-capacity.dat", 'C', true, 1,
       "WARNING (LoadObjectList): C list size 2000000000 cut to 65535"},
      {"negative-capacity.dat", 'V', false, 0, "ERROR (LoadObjectList): Invalid list size -3"},
      {"long-entry-text.dat", 'I', false, 0,
       "ERROR (LoadLLInventoryEntry): Invalid syntax: 1 2 3xxx"},
      {"long-name.dat", 'L', true, 1, ""},
      {"negative-numbers.dat", 'C', true, 1,
       "ERROR (LoadObjectList): Could not load creature 65535\n"
       "ERROR (LoadObjectList): Could not load creature -7"},
      {"huge-autoid.dat", 'C', true, 0,
       "ERROR (LoadObjectList): Could not load creature 2147483647\n"
       "ERROR (LoadObjectList): Could not load creature 2147483648"},
      {"keyword-before-entry.dat", 'C', false, 0,
       "ERROR (LoadObjectList): AIDIST: without a current creature"},
      {"unclosed-comment.dat", 'I', true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture cap;
    // The fixtures are read from the source tree by full path, so these tests need no temporary
    // folder.
    const std::string path = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/objlist/" + c.file;
    int loaded = 0, used = 0;
    // The empty pointer passed in exists for its type, which picks the list kind. It is taken by
    // value, so the list is freed when the lambda returns, and the counts must be taken inside.
    auto load = [&](auto list) {
      loaded = LoadObjectList(&list, path.c_str());
      used = list ? list->CountUsed() : 0;
    };
    switch (c.kind) {
      case 'C':
        load(std::unique_ptr<CCreatureObjList>());
        break;
      case 'L':
        load(std::unique_ptr<CLocationObjList>());
        break;
      case 'I':
        load(std::unique_ptr<CItemObjList>());
        break;
      default:
        load(std::unique_ptr<CVehicleObjList>());
    }
    EXPECT_EQ(loaded, c.loads);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(cap.Text().substr(0, c.printed.size()), c.printed);
    // The three x mark a message that quotes a long text, for which the start is enough. The
    // others must match to the end, so that an extra line does not go unnoticed.
    if (c.printed.find("xxx") == std::string::npos) {
      EXPECT_EQ(cap.Text(), c.printed);
    }
  }
}

TEST(ObjectListFixtureTest, WhatTheMalformedFilesKeep) {
  testsupport::PrintCapture cap;
  const std::string folder = std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/objlist/";
  std::unique_ptr<CCreatureObjList> creatures;
  ASSERT_EQ(LoadObjectList(&creatures, (folder + "huge-capacity.dat").c_str()), 1);
  EXPECT_EQ(creatures->GetSize(), 65535);
  // The pointer is used again: each load puts its own list in place of the one before.
  ASSERT_EQ(LoadObjectList(&creatures, (folder + "negative-numbers.dat").c_str()), 1);
  const CCreatureObj* c = creatures->Get(1);
  EXPECT_EQ(c->x, -2);
  EXPECT_EQ(c->y, -3);
  EXPECT_EQ(c->hp, -4);
  // The field is unsigned with 16 bits, where -5 becomes 65536 - 5 = 65531. The negative hp above
  // keeps its sign.
  EXPECT_EQ(c->npcId, 65531);
  ASSERT_EQ(LoadObjectList(&creatures, (folder + "truncated-creature.dat").c_str()), 1);
  EXPECT_EQ(creatures->Get(1)->x, 3);
  EXPECT_EQ(creatures->Get(1)->y, -1);

  std::unique_ptr<CLocationObjList> locations;
  ASSERT_EQ(LoadObjectList(&locations, (folder + "long-name.dat").c_str()), 1);
  EXPECT_EQ(locations->Get(1)->name.Get(), nullptr);  // its line was cut before the quote
  std::unique_ptr<CItemObjList> items;
  ASSERT_EQ(LoadObjectList(&items, (folder + "container-missing-end.dat").c_str()), 1);
  ASSERT_NE(items->Get(1)->contents, nullptr);
  // The block without an END keeps one entry: there is a head and nothing after it.
  EXPECT_EQ(items->Get(1)->contents->contents->GetHead()->next, nullptr);
}

}  // namespace
