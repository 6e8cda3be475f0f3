/*
 * Tests the character file as a whole: saving a record, loading it again and refusing damaged
 * files. The round trip rests on FillEveryField, which sets the values, and Dump, which turns a
 * record into text so that two records can be compared as strings. Other tests load short
 * hand-written texts to check sections, missing values, failing lines and size limits. The last
 * ones go through the save folder functions, which demand more of a file than LoadPC does. Files
 * are named relative to the temporary folder that the fixture makes current.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PCFileFixture.h"
#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "data/items/Inventory.h"

namespace {

// The path starts at the source directory because the fixture has moved the current directory to a
// temporary folder, where a relative path would not find the stored files.
std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/pcfile/" + name;
}

// Returns a raw pointer that callers pass straight on to a list's Set or AddPos; nothing in the
// tests deletes it.
CItemObj* NewEntry(uint16_t id, uint16_t defId, int32_t count) {
  auto* item = new CItemObj;
  item->id = id;
  item->defId = defId;
  item->count = count;
  return item;
}

// Every value of a record that its file holds, sub-lists and vehicle included, one per line.
std::string Dump(const CPCRecord& pc) {
  // One-byte values are cast to int on the way, since a uint8_t streamed as it is would appear as
  // a character instead of a number.
  std::ostringstream o;
  const CCreatureObj& f = *pc.creature;
  const CCreatureDef& d = *f.def;
  o << pc.mapID << ' ' << pc.baseTile << ' ' << pc.baseMoveClass << ' ' << d.tile << ' '
    << d.moveClass << ' ' << f.x << ' ' << f.y << ' ' << int(f.facing) << '\n';
  // An unset name is a null pointer, which must not be streamed as a C string, so a dash stands
  // for it.
  o << (d.name.Get() ? d.name.Get() : "-") << ' ' << pc.classID << ' ' << pc.raceID << ' '
    << int(pc.genderID) << ' ' << pc.level << ' ' << pc.xp << '\n';
  for (int16_t a : pc.attrib) o << a << ' ';
  for (int16_t b : pc.bcStats) o << b << ' ';
  o << '\n'
    << d.ac << ' ' << d.ab << ' ' << d.damageDiceCount << ' ' << d.damageDiceSides << ' '
    << d.damageBonus << ' ' << d.range << ' ' << int(d.attackDelay) << ' ' << d.attackEffect << ' '
    << d.refSave << ' ' << d.fortSave << ' ' << d.willSave << ' ' << f.hp << ' ' << d.maxHP << ' '
    << pc.sp << ' ' << pc.spMax << '\n';
  o << int(f.armsParalysed) << ' ' << int(f.legsParalysed) << ' ' << f.poisoned << ' ' << f.asleep
    << ' ' << int(f.poisonTimer) << ' ' << pc.weapon << ' ' << pc.armour << ' ' << pc.readySpell
    << ' ' << pc.shield << ' ' << pc.ammo << ' ' << pc.weight << ' ' << pc.maxWeight << ' '
    << pc.vehicleAC << ' ' << int(pc.ammoReq[0]) << ' ' << int(pc.ammoReq[1]) << ' ' << f.defId
    << ' ' << f.npcId << ' ' << pc.charID << '\n';
  o << "morale " << pc.moraleTotal;
  if (const CCountedArray* c = pc.moraleCategories.get())
    for (int i = 0; i < c->GetCount(); ++i) o << ' ' << c->DataAs<int16_t>()[i];
  o << "\nmods";
  if (pc.pointMods)
    for (const CPointCounterMod* m = pc.pointMods->first; m; m = m->next)
      o << " [" << int(m->MT) << ' ' << m->GR << ' ' << m->PTS << ' ' << int(m->UM) << ']';
  o << "\nresists";
  // The pool is printed as its position in the list. Its address would differ between the saved
  // and the loaded record even when both are equal.
  if (pc.resists)
    for (const CPCResEntry* e = pc.resists->first; e; e = e->next)
      o << " [" << int(e->kind) << ' ' << e->RI << ' ' << int(e->CH) << ' ' << e->I << ' ' << e->REP
        << ' ' << e->CRG << " pool " << CPCResList::GetPos(pc.resists.get(), e->pool) << ']';
  o << "\nflags";
  if (const CBList* flags = pc.gameFlags.get()) {
    // The size comes first and then the flags that are not zero, numbered from 1. The flags set by
    // FillEveryField print as "16 3=1 16=255".
    o << ' ' << flags->GetSize();
    for (int i = 1; i <= flags->GetSize(); ++i) {
      uint8_t v = 0;
      flags->Get(i, &v);
      if (v) o << ' ' << i << '=' << int(v);
    }
  }
  o << "\nspells";
  if (pc.spells)
    for (int i = 0; i < pc.spells->GetCount(); ++i) o << ' ' << pc.spells->GetItems()[i];
  // Shared by the vehicle's cargo and the inventory. Of a vehicle attached to an item it prints
  // just the two ids, so a difference in that vehicle's other values would not show up here.
  auto entry = [&o](const CItemObj& e) {
    o << " [" << e.id << ' ' << e.defId << ' ' << e.count << ' ' << e.charges << ' '
      << int(e.itemFlags);
    if (e.vehicle) o << " V" << e.vehicle->id << ' ' << e.vehicle->defId;
    o << ']';
  };
  o << "\nvehicle";
  if (const CVehicleObj* v = pc.vehicle.get()) {
    o << ' ' << v->id << ' ' << v->defId << ' ' << v->x << ' ' << v->y << ' ' << v->hp << ' '
      << v->ammo << ' ' << (v->name.Get() ? v->name.Get() : "-");
    if (v->cargo) {
      o << " cargo " << v->cargo->weight;
      // The nodes carry untyped data, which in a cargo list is an item entry. They are printed in
      // list order, so a changed order counts as a difference.
      for (CVPLinkedListNode* n = v->cargo->contents->GetHead(); n; n = n->next)
        entry(*static_cast<CItemObj*>(n->data));
    }
  }
  const CItemObjList* items = pc.inventory->entries.get();
  // A null list and a list of size 0 both print as 0. A record without a list is saved as "INV:
  // 0", so the two have to compare equal after a round trip.
  o << "\ninventory " << (items ? items->GetSize() : 0);
  if (items) {
    for (int slot = 0; slot < items->GetSize(); ++slot)
      if (const CItemObj* e = items->GetAt(slot)) entry(*e);
  }
  return o.str();
}

class PCFileTest : public PCFileFixture {
 protected:
  // A character with every value of its file set.
  void FillEveryField() {
    // Fields that stand next to each other get different values, so writing or reading two of them
    // in the wrong order changes the result. Negative numbers are mixed in to catch a lost sign. A
    // new field of the file belongs both here and in Dump; set in neither, it would go untested.
    CCreatureObj& f = *pc.creature;
    CCreatureDef& d = *f.def;
    pc.mapID = 2;
    pc.baseTile = 6;
    pc.baseMoveClass = 1000;
    d.tile = 13;
    d.moveClass = 1001;
    f.x = 6;
    f.y = -3;
    f.facing = 1;
    d.name.Replace("Wren of the Marsh");
    pc.classID = 2;
    pc.raceID = 1;
    pc.genderID = 2;
    pc.level = 3;
    pc.xp = 450;
    const int16_t attrib[6] = {12, 14, 13, 10, 11, 9};
    const int16_t stats[5] = {14, 15, 1, 8, -1};
    std::copy(attrib, attrib + 6, pc.attrib);
    std::copy(stats, stats + 5, pc.bcStats);
    d.ac = 16;
    d.ab = 17;
    d.damageDiceCount = 2;
    d.damageDiceSides = 6;
    d.damageBonus = -2;
    d.range = 4;
    d.attackDelay = 1;
    d.attackEffect = 3;
    d.refSave = 4;
    d.fortSave = 5;
    d.willSave = -1;
    f.hp = 20;
    d.maxHP = 24;
    pc.sp = 3;
    pc.spMax = 7;
    f.armsParalysed = 1;
    f.legsParalysed = 2;
    f.poisoned = 3;
    f.asleep = 4;
    f.poisonTimer = 5;
    pc.weapon = 5;
    pc.armour = 6;
    pc.readySpell = 2;
    pc.shield = 7;
    pc.ammo = 8;
    pc.weight = 1500;
    pc.maxWeight = 3000000000u;  // past the range of %d
    pc.vehicleAC = 9;
    pc.ammoReq[0] = 2;
    pc.ammoReq[1] = 3;
    f.defId = 12;
    f.npcId = 3;
    pc.charID = 4;

    pc.moraleTotal = 12;
    pc.moraleCategories = std::make_unique<CCountedArray>();
    // Init returns the raw storage, here room for three 16-bit values, so its element size must
    // match the type of the cast.
    auto* categories = static_cast<int16_t*>(pc.moraleCategories->Init(3, sizeof(int16_t)));
    categories[0] = 5;
    categories[1] = 4;
    categories[2] = 3;
    // An ASSERT inside this helper leaves the helper alone; the calling test would run on with a
    // record that is partly filled.
    ASSERT_EQ(CheckCreatePointCMList(&pc.pointMods), 1);
    CPointCounterMod* mod = CPointCounterModList::AddAfter(pc.pointMods.get(), nullptr);
    *mod = {kModAB, 3, 5, 2, nullptr};
    // Assigning the whole struct also sets its link to null. The second modifier can therefore be
    // added only after the first has been filled; added earlier, it would be cut off by that
    // assignment.
    mod = CPointCounterModList::AddAfter(pc.pointMods.get(), mod);
    *mod = {kModALL, 0, -2, 1, nullptr};
    // A point definition before the pool it draws from: its REF looks ahead.
    ASSERT_EQ(CheckCreatePCResList(&pc.resists), 1);
    CPCResList* r = pc.resists.get();
    // All four entries are created before any is filled, because def needs the address of pool.
    // Each assignment overwrites the entry's link as well, so its last value must name the
    // following entry: pool, item, own, then null. A wrong value there would drop the rest of the
    // list. The value before it is the pool an entry draws from, null for all but def.
    CPCResEntry* def = CPCResList::InsertAfter(r, nullptr);
    CPCResEntry* pool = CPCResList::InsertAfter(r, def);
    CPCResEntry* item = CPCResList::InsertAfter(r, pool);
    CPCResEntry* own = CPCResList::InsertAfter(r, item);
    *def = {2, kPCResPointDef, 75, 0, 9, 5, pool, pool};
    *pool = {0, kPCResPointPool, 0, 1, 9, 40, nullptr, item};
    *item = {4, kPCResItem, 50, 3, 2, 1, nullptr, own};
    *own = {5, kPCResPointDef, 100, 0, 0, 10, nullptr, nullptr};
    // Flag 16 is the last one of the list and 255 the largest value a flag's byte can hold, so
    // both upper limits are covered.
    pc.gameFlags = std::make_unique<CBList>();
    ASSERT_EQ(pc.gameFlags->Init(16), 1);
    pc.gameFlags->Set(3, 1);
    pc.gameFlags->Set(16, 255);

    pc.vehicle = std::make_unique<CVehicleObj>();
    CVehicleObj& boat = *pc.vehicle;
    boat.id = 1;
    boat.defId = 1;
    boat.x = 6;
    boat.y = 3;
    boat.hp = 10;
    boat.ammo = 4;
    boat.name.Replace("Punt");
    boat.cargo.reset(new CIContainer);
    ASSERT_EQ(boat.cargo->Init(), 1);
    boat.cargo->weight = 520;
    // The entries go into the container's list by node position, unlike the inventory below, where
    // they sit in numbered slots.
    CItemObjLinkedList& hold = *boat.cargo->contents;
    hold.AddPos(NewEntry(1, 1, 2), nullptr);
    hold.AddPos(NewEntry(2, 2, 30), hold.GetHead());
    static_cast<CItemObj*>(hold.GetHead()->data)->charges = 150;

    pc.spells = std::make_unique<CWListEx>();
    const uint16_t spells[] = {1, 2, 5};
    // The count passed must match the length of the array above.
    ASSERT_EQ(pc.spells->AppendArray(spells, 3), 1);

    pc.inventory->entries = std::make_unique<CItemObjList>();
    CItemObjList& items = *pc.inventory->entries;
    ASSERT_EQ(items.Init(10), 1);
    // Set counts slots from 1 and GetAt from 0, so the item set in slot 7 is reached as GetAt(6).
    // Slots 3 to 6 stay empty, which makes the round trip prove that gaps survive.
    items.Set(1, NewEntry(1, 1, 1));
    items.GetAt(0)->charges = 120;
    items.Set(2, NewEntry(2, 2, 25));
    items.Set(7, NewEntry(7, 7, 1));
    items.GetAt(6)->itemFlags = kItemObjSecCheck;
    items.GetAt(6)->vehicle = std::make_unique<CVehicleObj>();
    items.GetAt(6)->vehicle->id = 2;
    items.GetAt(6)->vehicle->defId = 3;
  }
};

TEST_F(PCFileTest, EveryFieldIsWrittenAndReadBack) {
  FillEveryField();
  const std::string text = Saved(pc);
  // Comparing with a stored file pins the format itself. A mistake made alike in writing and
  // reading would pass the two comparisons below but not this one. Any deliberate change of the
  // format needs the stored file changed too.
  EXPECT_EQ(text, testsupport::ReadFile(Fixture("every-field.dat")));
  ASSERT_EQ(Load(text), 1);
  EXPECT_EQ(Dump(*loaded), Dump(pc));
  // Saving the loaded record must give the same text again, which also catches a value that is
  // written but not covered by Dump.
  EXPECT_EQ(Saved(*loaded), text);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileTest, ValuesLeftOutReadBackAsZero) {
  pc.creature->def->name.Replace("Wren");
  pc.attrib[kAttribSTR] = 10;
  pc.creature->hp = 5;
  const std::string text = Saved(pc);
  // Optional lines such as VAC, AMMORQ, MORALE and FLAGS do not appear at all, while the basic
  // ones are written even when zero. The POS line shows what a record holds straight after Init:
  // -1 for x and y, and 255 for the facing.
  EXPECT_EQ(text,
            "QUENDALIRAFILE DATA V1\n\n!GENERAL\nBDEF: 0 0\nDEF: 0 0\nPOS: 0 -1 -1 255\n\n"
            "!CHARACTER\nNAME: Wren\nTYPE: 0 0 0\nLVLXP: 0 0\nATTRIB: 10 0 0 0 0 0\n"
            "BCSTATS: 0 0 0 0 0\nCSTATS: 0 0 0 0 0\nSAVES: 0 0 0\nHP: 5 0\n"
            "CONDITION: 0 0 0 0\nEQUIPMENT: 0 0 0\nINVWEIGHT: 0 0\n\n!INVENTORY\nINV: 0\n");
  ASSERT_EQ(Load(text), 1);
  EXPECT_EQ(Dump(*loaded), Dump(pc));
  // The text has no VAC line, so -1 is what a record holds when none was read, not 0 as for other
  // values.
  EXPECT_EQ(loaded->vehicleAC, -1);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileTest, AFileWithoutSectionKeywordsBeginsInTheGeneralOne) {
  // POS counts in the general section, where reading begins, and is passed over in the character
  // section: the 9 9 9 9 there changes nothing. The blanks before a name are dropped and those
  // after it are kept.
  ASSERT_EQ(Load("# no section yet\nPOS: 3 4 5 2\nNAME: Nobody\nVAC: 65535\n!CHARACTER\n"
                 "POS: 9 9 9 9\nVAC: 65535\nNAME:   Wren  \n"),
            1);
  EXPECT_EQ(loaded->mapID, 3);
  EXPECT_EQ(loaded->creature->x, 4);
  EXPECT_EQ(loaded->creature->facing, 2);
  EXPECT_EQ(loaded->vehicleAC, -1);  // 65535 is -1 in 16 bits
  EXPECT_STREQ(loaded->creature->def->name.Get(), "Wren  ");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PCFileTest, MissingValuesKeepTheirFieldsAndKeywordsAreReadAsNumbersToo) {
  // BDEF and DEF give a tile and then a move class. The word WATER stands for 6, and a DEF with
  // one number sets the tile alone.
  ASSERT_EQ(Load("BDEF: 6 WATER\nDEF: 7\n!CHARACTER\nATTRIB: 12 13\nAMMORQ: 4\n"
                 "SAVES: 1 x 3\nHP: 300000 -1\n"),
            1);
  EXPECT_EQ(loaded->baseMoveClass, 6);
  EXPECT_EQ(loaded->creature->def->tile, 7);
  EXPECT_EQ(loaded->attrib[1], 13);
  // Only two of the six attributes are given; the rest keep the zero they had.
  EXPECT_EQ(loaded->attrib[2], 0);
  EXPECT_EQ(loaded->ammoReq[0], 4);
  EXPECT_EQ(loaded->creature->def->refSave, 1);
  // Reading of the line ends at the "x", so the 3 behind it is not taken.
  EXPECT_EQ(loaded->creature->def->willSave, 0);  // after a value that is no number
  // The value is cut to 16 bits: 300000 - 4 * 65536 = 37856, which as a signed number is 37856 -
  // 65536 = -27680.
  EXPECT_EQ(loaded->creature->hp, int16_t(uint16_t(300000)));
  EXPECT_EQ(loaded->creature->def->maxHP, -1);
}

TEST_F(PCFileTest, VehicleLinesWithoutAVehicleAreReportedAndPassedOver) {
  // In the character section INV and INVEX describe the vehicle's cargo, up to END. The three
  // lines together give a single message, and one more follows for each of VAMMO and VNAME.
  ASSERT_EQ(Load("!CHARACTER\nINV: 0; 1 1 1\nINVEX: 2 2 2\nEND\nVAMMO: 3\nVNAME: \"Punt\"\n"
                 "HP: 5 5\n"),
            1);
  EXPECT_EQ(loaded->creature->hp, 5);  // read on after them
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{
                "ERROR (LoadPC): Could not load vehicle inventory, no vehicle object defined; "
                "ignoring",
                "ERROR (LoadPC): Could not load vehicle readied ammo, no vehicle object defined; "
                "ignoring",
                "ERROR (LoadPC): Could not load vehicle name, no vehicle object defined; "
                "ignoring",
            }));
}

TEST_F(PCFileTest, AFailingLineFailsTheLoadAndKeepsWhatWasRead) {
  struct Case {
    const char* line;
    std::vector<std::string> messages;
  };
  // The SPELLS row gives two messages, the list reader's first and then LoadPC's own. An empty V:
  // line fails without any message, so a caller has to go by the return value.
  const Case cases[] = {
      {"V: 1 0 2 2 5", {"ERROR: Must define type ID"}},
      {"V:", {}},
      {"MORALE: 12 0", {"ERROR (LoadPCMoraleOpenFile): PC morale requires at least 1 category"}},
      {"POINTCM: MT AB WHAT 2", {"ERROR (LoadPCMListOpenFile MT): Invalid token: WHAT"}},
      {"RESIST: PPOOL PT 5 ; PDEF RI 1 REF 3",
       {"ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"}},
      {"FLAGS: -1", {"ERROR (LoadCreateBListOpenFile): Invalid list size -1"}},
      {"SPELLS: 0",
       {"ERROR (ReadSizedWordArray): Invalid list size 0",
        "ERROR (LoadPC SPELLS): Failed to read list"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::PrintCapture lines;
    // HP stands before the failing line and SP after it. That hp is 5 and sp is 0 shows that
    // reading stopped exactly there and that nothing was rolled back, so a record is partly filled
    // after a failed load.
    EXPECT_EQ(Load(std::string("!CHARACTER\nHP: 5 6\n") + c.line + "\nSP: 1 2\n"), 0);
    EXPECT_EQ(loaded->creature->hp, 5);
    EXPECT_EQ(loaded->sp, 0);
    EXPECT_EQ(lines.Lines(), c.messages);
  }
}

// Ids, flag numbers and morale categories are 16-bit: a size past them is a damaged file, and
// reading it as a size would zero gigabytes.
TEST_F(PCFileTest, SizesPastWhatTheirListsCanHoldFailTheLoad) {
  struct Case {
    const char* lines;
    const char* message;
  };
  // The limit is 65535, the largest 16-bit number: 70000 fails and 65535, loaded further down,
  // passes.
  const Case cases[] = {
      {"!INVENTORY\nINV: 2000000000; 1 1 1",
       "ERROR (LoadPCInventoryList): Invalid list size 2000000000"},
      {"!CHARACTER\nFLAGS: 70000; 1 1", "ERROR (LoadCreateBListOpenFile): Invalid list size 70000"},
      {"!CHARACTER\nMORALE: 1 4000000000 1",
       "ERROR (LoadPCMoraleOpenFile): Failed to init morale categories object"},
      {"!CHARACTER\nSPELLS: 5000 1 2", "ERROR (LoadPC SPELLS): Failed to read list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testsupport::PrintCapture lines;
    EXPECT_EQ(Load(std::string(c.lines) + "\n"), 0);
    EXPECT_TRUE(lines.HasLine(c.message));
    // Whichever row failed, none of the four lists may be left behind half made.
    EXPECT_EQ(loaded->inventory->entries, nullptr);
    EXPECT_EQ(loaded->gameFlags, nullptr);
    EXPECT_EQ(loaded->moraleCategories, nullptr);
    EXPECT_EQ(loaded->spells, nullptr);
  }
  // The largest sizes are taken.
  EXPECT_EQ(Load("!CHARACTER\nFLAGS: 65535; 65535 1\nMORALE: 1 65535 1\n!INVENTORY\nINV: 65535\n"),
            1);
  EXPECT_EQ(loaded->gameFlags->GetSize(), 65535);
  EXPECT_EQ(loaded->moraleCategories->GetCount(), 65535);
  EXPECT_EQ(loaded->inventory->entries->GetSize(), 65535);
}

TEST_F(PCFileTest, AFileThatDoesNotOpenOrARecordNotInitialised) {
  // Never given its Init, unlike the fixture's record. The parameters are checked before the file:
  // loading into this record reports them, although missing.dat does not exist either.
  CPCRecord bare;
  EXPECT_EQ(LoadPC(pc, "missing.dat", 0), 0);
  EXPECT_EQ(LoadPC(bare, "missing.dat", 0), 0);
  // SavePC does not create the folders of its path.
  EXPECT_EQ(SavePC(pc, "no/such/folder/pc.dat"), 0);
  EXPECT_EQ(SavePC(bare, "pc.dat"), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (LoadPC): Could not open file: missing.dat",
                             "ERROR (LoadPC): Missing parameter(s)",
                             "ERROR (SavePC): Could not open file: no/such/folder/pc.dat",
                             "ERROR (SavePC): Missing parameter(s)",
                         }));
}

TEST_F(PCFileTest, TheSaveFolderHoldsPcDat) {
  // The slot number 3 becomes the folder Default3. The relative path keeps it inside the fixture's
  // temporary folder.
  std::filesystem::create_directories("save/Default3");
  pc.mapID = 4;
  ASSERT_EQ(SavePCToSaveDir(pc, 3), 1);
  EXPECT_TRUE(std::filesystem::exists("save/Default3/pc.dat"));
  CPCRecord again;
  ASSERT_EQ(again.Init(), 1);
  ASSERT_EQ(LoadPCFromSaveDir(again, 3, 0), 1);
  EXPECT_EQ(again.mapID, 4);
}

// The engine writes a save's character file with its inventory last, every line ended: one
// that stops before the inventory or inside a line was cut short.
TEST_F(PCFileTest, ASavedFileCutShortIsRefused) {
  // The second row is the first one cut by two characters: "2 2 1" is still a well-formed entry,
  // with a count of 1 instead of 12, and the lacking line end alone gives it away. In the last row
  // every line is complete, but no inventory follows.
  const struct {
    const char* text;
    const char* message;  // null: it loads
  } cases[] = {
      {"!CHARACTER\nHP: 5 6\n!INVENTORY\nINV: 4; 1 1 1; 2 2 12\n", nullptr},
      {"!CHARACTER\nHP: 5 6\n!INVENTORY\nINV: 4; 1 1 1; 2 2 1",
       "ERROR (LoadPC): save\\Default3\\pc.dat is cut short"},
      {"!CHARACTER\nHP: 5 6\n!INVENTORY\nINV: 4; 1 1 1\nCHARGES: 3",
       "ERROR (LoadPC): save\\Default3\\pc.dat is cut short"},
      {"!CHARACTER\nHP: 5 6\n", "ERROR (LoadPC): save\\Default3\\pc.dat ends before its inventory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dir_.Write("save/Default3/pc.dat", c.text);
    CPCRecord again;
    ASSERT_EQ(again.Init(), 1);
    testsupport::PrintCapture lines;
    // The demand for an inventory applies to loading from a save folder. LoadPC called directly
    // accepts a file without one, as the texts made by LoadCharacter show.
    EXPECT_EQ(LoadPCFromSaveDir(again, 3, 0), c.message ? 0 : 1);
    EXPECT_EQ(lines.Lines(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

}  // namespace
