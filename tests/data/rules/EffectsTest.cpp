/*
 * Covers the loading of effects.dat into a CEffectList, the search for an effect by type and the
 * freeing of a single effect. The fixture class writes each text into a temporary DATA1 folder,
 * makes that folder's parent current and loads it by number, keeping the list in owner_. In the
 * file format DEF: opens an entry, later keywords fill it, and POWER: or MULTI: hangs a power or a
 * member list on it. Malformed files bypass the fixture class and go straight to LoadEffectTable
 * by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/KeywordValues.h"
#include "data/rules/Effects.h"
#include "script/ScriptLine.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/effects/" + name;
}

// Loads the text as DATA1\effects.dat of a scenario folder of its own.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : cd_(dir_.path()) {}
  // The returned pointer is only borrowed: owner_ keeps the list, so it is valid until the next
  // Load or a reset of owner_.
  CEffectList* Load(const std::string& text) {
    dir_.Write("DATA1/effects.dat", text);
    EXPECT_EQ(LoadEffectsDat(&owner_, 1), 1);
    return owner_.get();
  }
  // The order of these members matters. cd_ is built from the path of dir_, so dir_ has to come
  // first, and in reverse order the list goes before the folder does.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  std::unique_ptr<CEffectList> owner_;
};

TEST_F(EffectsTest, EntriesTheirMessagesAndReferences) {
  testsupport::PrintCapture cap;
  CEffectList* list = Load(
      "# effects of Brindlemoor\n"
      "LIST: 5\n"
      "DEF: 1 COUNTER\n"
      "DEF: 2 USE\n"
      "  MESSAGE: \"A dusty well.\"\n"
      "  SCRIPT: 14\n"
      "/*\n"
      "DEF: 3 GET\n"
      "*/\n"
      "DEF: 4 GET\n"
      "  MESSAGE: \"<NULL>\"\n"
      "  REFID: 9\n"
      "  TRAPMULTI\n"
      "DEF: 5 7\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSize(), 5);
  EXPECT_EQ(list->Get(1)->type, kEffectCOUNTER);
  EXPECT_EQ(list->Get(1)->power, nullptr);
  const CGEffect* well = list->Get(2);
  EXPECT_EQ(well->type, kEffectUSE);
  EXPECT_STREQ(well->message.Get(), "A dusty well.");
  // SCRIPT: and REFID: both store their number in reference; hasScript tells which kind of number
  // it is. Entry 4 below shows the other case, with 9 and no script.
  EXPECT_EQ(well->hasScript, 1);
  EXPECT_EQ(well->reference, 14);
  // Entry 3 stands inside a block comment, so its slot exists in the list of 5 but holds null.
  EXPECT_EQ(list->Get(3), nullptr);
  const CGEffect* get = list->Get(4);
  // The text <NULL> stands for no message and becomes a null pointer, not a string of six
  // characters.
  EXPECT_EQ(get->message.Get(), nullptr);
  EXPECT_EQ(get->hasScript, 0);
  EXPECT_EQ(get->reference, 9);
  EXPECT_EQ(get->flags, kEffectTrapMulti);
  EXPECT_EQ(list->Get(5)->type, kEffectUSE);  // a number for the keyword
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(EffectsTest, PowerAndMultiLinesSetTheEntryType) {
  CEffectList* list = Load(
      "LIST: 3\n"
      "DEF: 1 COUNTER\n"
      "POWER: POISON \"Marsh fever\"\n"
      "DEF: 2 COUNTER\n"
      "MULTI: 1 3 1\n"
      "DEF: 3 USE\n"
      "MULTI:\n");
  ASSERT_NE(list, nullptr);
  const CGEffect* fever = list->Get(1);
  // DEF: said COUNTER, but the POWER: line that follows turns the entry into a power. MULTI: does
  // the same for entries 2 and 3.
  EXPECT_EQ(fever->type, kEffectPOWER);
  ASSERT_NE(fever->power, nullptr);
  EXPECT_EQ(fever->power->powerType, ParsePowerType("POISON"));
  EXPECT_STREQ(fever->power->name.Get(), "Marsh fever");
  EXPECT_EQ(fever->power->effectId, 1);
  const CGEffect* group = list->Get(2);
  EXPECT_EQ(group->type, kEffectMULTI);
  ASSERT_NE(group->members, nullptr);
  ASSERT_EQ(group->members->GetCount(), 3);
  EXPECT_EQ(group->members->GetData()[1], 3);
  EXPECT_EQ(list->Get(3)->type, kEffectMULTI);
  // MULTI: without ids still creates a member list, an empty one. An entry merely declared MULTI
  // by DEF: has none at all, which the lookup test further down relies on.
  EXPECT_EQ(list->Get(3)->members->GetCount(), 0);
}

// Power keywords go to the power made last, not to the current entry. DEF: 13 makes no power, so
// its RANGE: 9 and DAMAGE: 4 still change the one of entry 12.
TEST_F(EffectsTest, PowerKeywordsFillTheLatestPower) {
  testsupport::PrintCapture cap;
  CEffectList* list = Load(
      "LIST: 13\n"
      "DEF: 12 POWER\n"
      "POWER: DAMAGE \"Sting\" 40\n"
      "SAVE: 270\n"
      "RESITEM: 4 2\n"
      "RESREPITEM: 5\n"
      "RID\n"
      "DAMAGE: 2 6 1\n"
      "FREQUENCY: 3\n"
      "TURNRATE: 258\n"
      "DURATION: 9\n"
      "PLEVEL: 2\n"
      "FX: 3 7\n"
      "RIFX: 4 8\n"
      "CHANCE: 35\n"
      "RANGE: 6\n"
      "CHECKLOS\n"
      "IDRANGE: 50 20\n"
      "RANGEFX: 5\n"
      "SAVETYPE: REF\n"
      "PMESSAGE: \"You are stung!\"\n"
      "SAVERED: 40\n"
      "SAVERED: 100\n"
      "DOINITIALFX\n"
      "DOSAVE\n"
      "FLAG1\n"
      "DEF: 13 USE\n"
      "RANGE: 9   # still the power of entry 12\n"
      "DAMAGE: 4\n");
  ASSERT_NE(list, nullptr);
  const CPowerDef* p = list->Get(12)->power.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->saveTarget, 14);  // low 8 bits of 270
  EXPECT_EQ(p->resistItem, 4);
  EXPECT_EQ(p->resistItemUnits, 2);
  EXPECT_EQ(p->replacementItem, 5);
  // RID without a number takes the id of its entry, here 12.
  EXPECT_EQ(p->resistanceId, 12);
  // A lone value replaces only the dice count, so 2 6 1 becomes 4 6 1.
  EXPECT_EQ(p->diceCount, 4);  // the later DAMAGE: with one value
  EXPECT_EQ(p->diceSides, 6);
  EXPECT_EQ(p->diceBonus, 1);
  EXPECT_EQ(p->frequency, 3);
  // Kept in 8 bits, so 258 becomes 258 - 256 = 2.
  EXPECT_EQ(p->turnRate, 2);
  EXPECT_EQ(p->duration, 9);
  EXPECT_EQ(p->powerLevel, 2);
  EXPECT_EQ(p->fxKind, 3);
  EXPECT_EQ(p->fxSound, 7);
  EXPECT_EQ(p->resistedFXKind, 4);
  EXPECT_EQ(p->resistedFXSound, 8);
  EXPECT_EQ(p->chance, 35);
  EXPECT_EQ(p->range, 9);
  EXPECT_EQ(p->checkLOS, 1);
  // param1 is shared between keywords: IDRANGE: put 50 there first and SAVERED: 40 replaced it.
  // The refused 100 prints a message but neither changes the value nor stops the load.
  EXPECT_EQ(p->param1, 40);  // SAVERED: 100 is refused
  EXPECT_EQ(p->param2, 20);  // no order put on IDRANGE:
  EXPECT_EQ(p->rangeFX, 5);
  EXPECT_EQ(p->saveType, ParseSaveType("REF"));
  EXPECT_STREQ(p->message.Get(), "You are stung!");
  EXPECT_EQ(p->optionFlags, kPowerDoInitialFX | kPowerDoSave | kPowerFlag1);
  EXPECT_EQ(list->Get(13)->power, nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{"ERROR (LoadEffectTable): Invalid save reduction 100"});
}

TEST_F(EffectsTest, ResistanceIdAndParameters) {
  CEffectList* list = Load(
      "LIST: 3\n"
      "DEF: 2 POWER\nPOWER: THEFT \"Pickpocket\"\nRID: 7\nIDRANGE: 50 20\nMODTYPE: AC\n"
      "DEF: 3 POWER\nPOWER: PENALTY \"Weakness\"\nWPARAM: 1 2\nRID\n");
  ASSERT_NE(list, nullptr);
  const CPowerDef* theft = list->Get(2)->power.get();
  EXPECT_EQ(theft->resistanceId, 7);
  EXPECT_EQ(theft->param1, 50);
  // IDRANGE: had set this to 20. MODTYPE: writes to the same field and comes later, so it wins; in
  // a file, the order of such lines decides.
  EXPECT_EQ(theft->param2, ParseModType("AC"));
  const CPowerDef* penalty = list->Get(3)->power.get();
  EXPECT_EQ(penalty->resistanceId, 3);
  EXPECT_EQ(penalty->param1, 1);
  EXPECT_EQ(penalty->param2, 2);
}

TEST_F(EffectsTest, PowerScriptsAreLoadedByIdAndFreedWhateverThePowerType) {
  // The script lies in the same DATA1 folder as the effects, which is where PSCRIPT: 5 looks for
  // script5.dat.
  dir_.Write("DATA1/script5.dat", "SCRIPT: 2\n10 NOOP\n20 BREAK\n");
  testsupport::PrintCapture cap;
  CEffectList* list = Load(
      "LIST: 4\n"
      "DEF: 1 POWER\nPOWER: SCRIPT \"Glow\"\nPSCRIPT: 5\n"
      "DEF: 2 POWER\nPOWER: DAMAGE \"Scald\"\nPSCRIPT: 5\n"  // a script under another type
      "DEF: 3 POWER\nPOWER: SCRIPT \"Nothing\"\nPSCRIPT: 0\nPSCRIPT:\n"
      "DEF: 4 POWER\nPOWER: SCRIPT \"Lost\"\nPSCRIPT: 6\n");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->Get(1)->power->script, nullptr);
  EXPECT_EQ(list->Get(1)->power->script->GetAt(0)->commandID, 1);
  EXPECT_NE(list->Get(2)->power->script, nullptr);
  // Neither an id of 0 nor a missing one asks for a script, so entry 3 adds nothing to the
  // messages compared below.
  EXPECT_EQ(list->Get(3)->power->script, nullptr);
  // A script that cannot be found is reported with its id and the effect's, yet the rest of the
  // table loads and the power simply has no script.
  EXPECT_EQ(list->Get(4)->power->script, nullptr);
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (LoadEffectTable): Could not load external script 6 (effect 4)"});
  // Freed under the sanitizers: the DAMAGE power's script goes as a script.
  owner_.reset();
}

TEST_F(EffectsTest, AListLargerThanIdsCanFillIsBounded) {
  CEffectList* list = Load("LIST: 2000000000\nDEF: 65535 GET\n");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSize(), 65535);
  // The last id that still fits after the size is cut to 65535; it lands in the final slot.
  EXPECT_EQ(list->Get(65535)->type, kEffectGET);
}

TEST_F(EffectsTest, EmptyAndMissingFiles) {
  dir_.Write("DATA1/effects.dat", "");
  // Starting with a list in place shows that an empty file clears the old one. It still counts as
  // success with 1, so a caller must test the pointer too; a missing file gives 0.
  auto list = std::make_unique<CEffectList>();
  EXPECT_EQ(LoadEffectsDat(&list, 1), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(LoadEffectsDat(&list, 2), 0);
}

TEST_F(EffectsTest, LookupByTypeOpensOneMultiLevel) {
  CEffectList* list = Load(
      "LIST: 6\n"
      "DEF: 1 USE\nDEF: 2 GET\nDEF: 3 LDOOR\n"
      "DEF: 4 MULTI\nMULTI: 1 9 2\n"
      "DEF: 5 MULTI\nMULTI: 4\n"
      "DEF: 6 MULTI\n");
  ASSERT_NE(list, nullptr);
  CGEffect* multi = list->Get(4);
  CGEffect* found = multi;
  testsupport::PrintCapture cap;
  // The group holds 1, 9 and 2. Id 9 is beyond the list of 6 and is reported by its zero-based
  // position 8, but the search goes on and finds the GET effect 2.
  EXPECT_EQ(GetEffectByGID(&found, multi, kEffectGET, list), 1);
  EXPECT_EQ(found, list->Get(2));
  EXPECT_TRUE(cap.HasLine("ERROR (CVPList::Get): Position out of range: 8"));  // member 9
  // A group asked for its own type gives itself back without its members being looked at for a
  // match.
  EXPECT_EQ(GetEffectByGID(&found, multi, kEffectMULTI, list), 1);
  EXPECT_EQ(found, multi);
  // Effect 3 is an LDOOR but not a member of the group. Finding nothing is still success: the
  // result is 1 and found is set to null.
  EXPECT_EQ(GetEffectByGID(&found, multi, kEffectLDOOR, list), 1);
  EXPECT_EQ(found, nullptr);
  // Entry 5 contains group 4, which contains GET effect 2. Groups inside groups are not opened, so
  // nothing is found.
  EXPECT_EQ(GetEffectByGID(&found, list->Get(5), kEffectGET, list), 1);  // only one level
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(GetEffectByGID(&found, list->Get(1), kEffectGET, list), 1);
  EXPECT_EQ(found, nullptr);
  // Filled on purpose, to show that a null effect overwrites the old result instead of leaving it.
  found = multi;
  EXPECT_EQ(GetEffectByGID(&found, nullptr, kEffectGET, list), 1);
  EXPECT_EQ(found, nullptr);

  // A fresh capture keeps the position errors of the searches above out of the exact comparison
  // below.
  testsupport::PrintCapture errors;
  EXPECT_EQ(GetEffectByGID(nullptr, multi, kEffectGET, list), 0);
  // Entry 6 has the MULTI type but no MULTI: line, hence no member list. This gives 0, unlike a
  // search that merely finds nothing.
  EXPECT_EQ(GetEffectByGID(&found, list->Get(6), kEffectGET, list), 0);
  CGEffect emptyList;
  emptyList.type = kEffectMULTI;
  emptyList.members = std::make_unique<CWList>();
  EXPECT_EQ(GetEffectByGID(&found, &emptyList, kEffectGET, list), 0);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(errors.Lines(),
            (std::vector<std::string>{"ERROR (GetEffectByGID): Missing param(s)",
                                      "ERROR (GetEffectByGID): MULTI effect missing list",
                                      "ERROR (GetEffectByGID): MULTI effect missing list array"}));
}

TEST(EffectEntryTest, FreeingReportsAReferenceHeldUnderTheWrongType) {
  testsupport::PrintCapture cap;
  {
    // Each effect lives in a block of its own, so its destructor has run by the time the capture
    // is compared.
    CGEffect counter;
    counter.type = kEffectCOUNTER;
  }
  {
    CGEffect power;
    power.type = kEffectPOWER;
    power.power = std::make_unique<CPowerDef>();
  }
  EXPECT_EQ(cap.Text(), "");
  {
    CGEffect changed;
    changed.type = kEffectUSE;
    // A power under the USE type is a mismatch. The destructor names the type number, 7, which is
    // the same number that stands for USE in a DEF: line.
    changed.power = std::make_unique<CPowerDef>();  // freed all the same
  }
  EXPECT_EQ(cap.Lines(),
            std::vector<std::string>{
                "ERROR (CGEffect destructor): No delete for ref object with game ID 7"});
}

TEST(EffectsFileTest, MalformedFilesFailWithTheirMessage) {
  struct Case {
    const char* file;
    const char* line;
  } cases[] = {
      {"def-before-list.dat", "ERROR (LoadEffectTable DEF): List not defined"},
      {"def-beyond-list.dat", "ERROR (LoadEffectTable DEF): Invalid effect id 3"},
      {"def-id-zero.dat", "ERROR (LoadEffectTable DEF): Invalid effect id 0"},
      {"message-before-def.dat", "ERROR (LoadEffectTable MESSAGE): Effect not defined"},
      {"flag-before-def.dat", "ERROR (LoadEffectTable TRAPMULTI): Effect not defined"},
      {"power-before-def.dat", "ERROR (LoadEffectTable POWER): Effect not defined"},
      {"power-keyword-before-power.dat", "ERROR (LoadEffectTable DAMAGE): Power not defined"},
      {"power-of-replaced-entry.dat", "ERROR (LoadEffectTable RANGE): Power not defined"},
      {"power-replaced-by-members.dat", "ERROR (LoadEffectTable CHANCE): Power not defined"},
      {"list-negative.dat", "ERROR (LoadEffectTable LIST): Invalid list size -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture cap;
    // The list is filled beforehand to show that a failed load leaves null rather than the old
    // table or a half-read one.
    auto list = std::make_unique<CEffectList>();  // what was there goes
    EXPECT_EQ(LoadEffectTable(&list, Fixture(c.file).c_str(), 1), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
