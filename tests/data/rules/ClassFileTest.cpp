/*
 * Checks how a class file on disk becomes a CClassList and what is read from it afterwards. Most
 * tests write a small classes.dat into a temporary folder, load it through LoadCreateClassList,
 * and look entries up by id or by name. A PrintCapture stands before the load where printed
 * messages matter, since it has to be in place when they appear. The malformed inputs come from
 * fixture files instead, and each must give a null list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/rules/ClassDef.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/classes/" + name;
}

// The first list has no heading, while RACES and GENDER each open a further list with its own
// LIST: size. Ids start again in each section, so id 1 is Warden, Human or Male depending on the
// section asked for.
constexpr const char* kThreeSections =
    "# classes first\n"
    "LIST: 2\n"
    "C: 1 Warden 20 100\n"
    "ATTRIB: 2 0 1\n"
    "  0 0 0   # values may go on over the line end\n"
    "BCSTATS: 10 -1 2 1 6 -2\n"
    "LCSTATS: 5 1 1 0 0 1\n"
    "PLAC: 3\n"
    "PLSAVES: 0 2 259\n"
    "ITEMTYPES: 2 6 7\n"
    "CASTERDURMOD: 300 4\n"
    "CPCMMAX: -5 40000\n"
    "/*\n"
    "C: 9 Hidden 0 0\n"
    "*/\n"
    "C: 2 Hedgewitch 21 150\n"
    "LEVELTYPE: 1\n"
    "SPATTRIB: 2\n"
    "SPMOD: 0 50\n"
    "SPELLS: 3 1 2 5\n"
    "STSPELLS: 1 1\n"
    "RACES\n"
    "LIST: 1\n"
    "C: 1 Human 0 0\n"
    "GENDER\n"
    "LIST: 2\n"
    "C: 1 Male 30 0\n"
    "C: 2 Female 31 0\n";

TEST(ClassFileTest, ReadsEachSectionOfTheFile) {
  testsupport::TempDir dir;
  dir.Write("classes.dat", kThreeSections);
  testsupport::PrintCapture cap;
  const std::string path = dir.File("classes.dat");

  // A null section name selects the list at the top of the file.
  std::unique_ptr<CClassList> classes = LoadCreateClassList(path.c_str(), nullptr);
  ASSERT_NE(classes.get(), nullptr);
  EXPECT_EQ(classes->GetCapacity(), 2);
  CClassDef* warden = classes->GetByID(1);
  ASSERT_NE(warden, nullptr);
  EXPECT_STREQ(warden->name.Get(), "Warden");
  EXPECT_EQ(warden->tile, 20);
  EXPECT_EQ(warden->xpBase, 100);
  // The six ATTRIB: values are split over two lines with a comment after them, so the reader must
  // carry on past the line end until it has its count.
  EXPECT_EQ(warden->attrib[0], 2);
  EXPECT_EQ(warden->attrib[2], 1);
  EXPECT_EQ(warden->baseStats.hp, 10);
  EXPECT_EQ(warden->baseStats.ac, -1);
  EXPECT_EQ(warden->baseStats.damageBonus, -2);
  EXPECT_EQ(warden->levelStats.hp, 5);
  EXPECT_EQ(warden->acInterval, 3);
  EXPECT_EQ(warden->saveIntervals[2], 3);  // low 8 bits of 259
  // The first number of ITEMTYPES: is a count, not a type: "2 6 7" means two types, 6 and 7.
  EXPECT_EQ(warden->itemTypeCount, 2);
  EXPECT_EQ(warden->casterDurMods[0], 44);  // low 8 bits of 300
  EXPECT_EQ(warden->pcmMax[0], -5);
  EXPECT_EQ(warden->pcmMax[1], -25536);  // 40000 as a signed 16-bit value
  // Warden has no SPELLS: line, so the array is never made and stays null. IsSpellAllowed must
  // cope with that, as checked further down.
  EXPECT_EQ(warden->spells, nullptr);
  CClassDef* witch = classes->GetByID(2);
  ASSERT_NE(witch, nullptr);
  EXPECT_EQ(witch->levelType, 1);
  EXPECT_EQ(witch->spellAttrib, 2);
  EXPECT_EQ(witch->spellPercents[1], 50);
  EXPECT_EQ(witch->spellCount, 3);
  EXPECT_TRUE(witch->IsSpellAllowed(5));
  // 3 is the count at the head of "SPELLS: 3 1 2 5", not one of the ids, so it must not pass as an
  // allowed spell.
  EXPECT_FALSE(witch->IsSpellAllowed(3));
  EXPECT_FALSE(warden->IsSpellAllowed(1));  // no spell list
  EXPECT_EQ(witch->startSpellCount, 1);
  EXPECT_EQ(classes->GetByID(9), nullptr);  // commented out

  std::unique_ptr<CClassList> races = LoadCreateClassList(path.c_str(), "RACES");
  ASSERT_NE(races.get(), nullptr);
  EXPECT_STREQ(GetClassListName(races.get(), 1), "Human");
  std::unique_ptr<CClassList> genders = LoadCreateClassList(path.c_str(), "GENDER");
  ASSERT_NE(genders.get(), nullptr);
  EXPECT_EQ(genders->GetByID(2)->tile, 31);
  // An unknown section gives null without a message, which the empty capture on the next line
  // confirms.
  EXPECT_EQ(LoadCreateClassList(path.c_str(), "MOONS"), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

TEST(ClassFileTest, WithoutASectionTheFirstListIsRead) {
  testsupport::TempDir dir;
  dir.Write("classes.dat", "RACES\nLIST: 1\nC: 4 Elf 0 0\nGENDER\nLIST: 1\nC: 1 Male 0 0\n");
  std::unique_ptr<CClassList> list = LoadCreateClassList(dir.File("classes.dat").c_str(), nullptr);
  ASSERT_NE(list.get(), nullptr);
  EXPECT_STREQ(GetClassListName(list.get(), 4), "Elf");
  EXPECT_STREQ(GetClassListName(list.get(), 1), "None");  // the gender section is not read
}

TEST(ClassFileTest, EntriesBeyondTheListSizeAreRefused) {
  testsupport::TempDir dir;
  dir.Write("classes.dat",
            "LIST: 2\nC: 1 First 0 100\nC: 2 Second 0 100\nC: 3 Third 0 100\nATTRIB: 9 9 9 9 9 "
            "9\nC: 4 Fourth 0 100\n");
  testsupport::PrintCapture cap;
  // Surplus entries do not fail the load. The list comes back with the two that fit, and each of
  // the two surplus C: lines prints its own message.
  std::unique_ptr<CClassList> list = LoadCreateClassList(dir.File("classes.dat").c_str(), nullptr);
  ASSERT_NE(list.get(), nullptr);
  EXPECT_STREQ(GetClassListName(list.get(), 1), "First");
  EXPECT_STREQ(GetClassListName(list.get(), 2), "Second");
  EXPECT_STREQ(GetClassListName(list.get(), 3), "None");
  // ATTRIB: follows the refused third entry. If the reader still pointed at the last accepted
  // class, Second would end up with 9 here.
  EXPECT_EQ(list->GetByID(2)->attrib[0], 0);  // the refused entry's values go with it
  EXPECT_EQ(cap.Lines(), std::vector<std::string>(
                             2, "ERROR (LoadCreateClassList C): Too many entries for list size 2"));
}

// Each case compares the whole output, so an extra message fails it as well. Where a sized array
// is at fault, the array reader reports the bad size first and the keyword being read reports its
// failure second. A file that is not there gives null and prints nothing.
TEST(ClassFileTest, MalformedFilesFailWithTheirMessage) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"keyword-before-class.dat", {"ERROR (LoadCreateClassList ATTRIB): Class not defined"}},
      {"attrib-not-a-number.dat", {"ERROR (LoadCreateClassList ATTRIB): Failed"}},
      {"class-line-short.dat", {"ERROR (LoadCreateClassList C): Failed"}},
      {"itemtypes-empty.dat",
       {"ERROR (ReadSizedByteArray): Invalid list size 0",
        "ERROR (LoadCreateClassList ITEMTYPES): Failed"}},
      {"spells-too-long.dat",
       {"ERROR (ReadSizedWordArray): Invalid list size 4096",
        "ERROR (LoadCreateClassList SPELLS): Failed"}},
      {"start-spells-negative.dat",
       {"ERROR (ReadSizedWordArray): Invalid list size -3",
        "ERROR (LoadCreateClassList STARTSPELLS): Failed"}},
      {"list-negative.dat", {"ERROR (LoadCreateClassList): Invalid list size -1"}},
      {"cpcmmax-one-value.dat", {"ERROR (LoadCreateClassList CPCMMAX): Failed"}},
      {"bcstats-at-end.dat", {"ERROR (LoadCreateClassList BCSTATS): Failed"}},
      {"missing.dat", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture cap;
    EXPECT_EQ(LoadCreateClassList(Fixture(c.file).c_str(), nullptr), nullptr);
    EXPECT_EQ(cap.Lines(), c.lines);
  }
}

TEST(ClassFileTest, AListLargerThanIdsCanFillIsBounded) {
  testsupport::TempDir dir;
  dir.Write("classes.dat", "LIST: 2000000000\nC: 1 Warden 0 0\n");
  std::unique_ptr<CClassList> list = LoadCreateClassList(dir.File("classes.dat").c_str(), nullptr);
  ASSERT_NE(list.get(), nullptr);
  // The size of 2000000000 is cut to 65535, the largest 16-bit id, and the load still succeeds.
  EXPECT_EQ(list->GetCapacity(), 65535);
  EXPECT_STREQ(GetClassListName(list.get(), 1), "Warden");
}

TEST(ClassFileTest, ItemTypesGateReadyingAndWearing) {
  // A class with no item type list may use any type. Once ITEMTYPES: is given, only the listed
  // types pass.
  CClassDef any;
  EXPECT_TRUE(any.IsItemTypeAllowed(0));
  EXPECT_TRUE(any.IsItemTypeAllowed(255));
  testsupport::TempDir dir;
  dir.Write("classes.dat", "LIST: 1\nC: 1 Warden 0 0\nITEMTYPES: 2 6 7\n");
  std::unique_ptr<CClassList> list = LoadCreateClassList(dir.File("classes.dat").c_str(), nullptr);
  ASSERT_NE(list.get(), nullptr);
  const CClassDef* warden = list->GetByID(1);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int use = 0; use < 256; ++use)
    EXPECT_EQ(warden->IsItemTypeAllowed(uint8_t(use)), use == 6 || use == 7) << use;
}

TEST(ClassFileTest, NamesAndIdsAreLookedUp) {
  testsupport::TempDir dir;
  // Ids are out of order and 7 exceeds the list size of 3, so a lookup by id has to search the
  // slots and cannot use the id as an index.
  dir.Write("classes.dat", "LIST: 3\nC: 5 Ranger 0 0\nC: 2 Rascal 0 0\nC: 7 rook 0 0\n");
  std::unique_ptr<CClassList> list = LoadCreateClassList(dir.File("classes.dat").c_str(), nullptr);
  ASSERT_NE(list.get(), nullptr);
  EXPECT_STREQ(GetClassListName(nullptr, 5), "None");
  EXPECT_STREQ(GetClassListName(list.get(), 0), "None");
  EXPECT_STREQ(GetClassListName(list.get(), 2), "Rascal");
  // The last argument limits how many characters are compared. With 2, "Rabbit" counts as "Ra",
  // which fits both Ranger and Rascal; Ranger wins because it was read first, although its id is
  // higher.
  EXPECT_EQ(FindClassListID(list.get(), "Rabbit", 2), 5);  // the first in slot order
  EXPECT_EQ(FindClassListID(list.get(), "Rasca", 4), 2);
  EXPECT_EQ(FindClassListID(list.get(), "ro", 5), 7);    // a shorter text is all compared
  EXPECT_EQ(FindClassListID(list.get(), "Rook", 4), 0);  // case counts
  EXPECT_EQ(FindClassListID(list.get(), "Zed", 1), 0);
  EXPECT_EQ(FindClassListID(nullptr, "Ranger", 3), 0);
}

}  // namespace
