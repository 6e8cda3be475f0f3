/*
 * Writes definition files into a temporary folder, loads them with LoadCreateDefs and checks both
 * the definitions and the printed lines. The fixture makes that folder the working directory, and
 * the type given to Load chooses which section of the file is read, so one text can serve several
 * loads. The tests go from well-formed entries and their sub-keywords to values without a home,
 * comments and malformed files. The last one loads the demo scenario itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjDefsFile.h"
#include "display/Tile.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

// The shape LoadCreateDefs fills. Def picks the section: CLIST for creatures, NLIST for NPCs,
// LLIST for locations, VLIST for vehicles and ILIST for items.
template <class Def>
using ListPtr = std::unique_ptr<OwnedVPList<Def>>;

// Loads one kind's section; null when the load fails.
template <class Def>
ListPtr<Def> Load() {
  ListPtr<Def> list;
  const int result = LoadCreateDefs(&list, 1);
  // Result and list have to agree: a load that reports failure may not leave a half-filled list
  // behind, nor a success come without one.
  EXPECT_EQ(result != 0, list != nullptr);
  return list;
}

std::string Fixture(const char* name) {
  // Goes through the source folder's path, because the working directory is the temporary folder
  // while a test runs.
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/objdefs/" + name);
}

class ObjDefsFileTest : public ::testing::Test {
 protected:
  ObjDefsFileTest() : cd_(dir_.path()) {}
  void Write(const std::string& text) { dir_.Write("DATA1/objdefs.dat", text); }

  // Has to stay declared before cd_, whose constructor takes its path. Members are destroyed in
  // reverse order, so the folder also outlasts the directory change and the capture.
  TempDir dir_;
  ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(ObjDefsFileTest, CreatureEntrySpreadOverLines) {
  Write(
      "CLIST: 2\n"
      "C: 2 \"Marsh rat\"\n"
      "  7 9 LAND\n"
      "  HOSTILE 65535 12\n"
      "  1 2 4\n"
      "  3 -15 6 # its treasure\n"
      "  SAVES: 1 2\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // The size comes from the CLIST: line and not from the entries; slot 1 simply has none.
  EXPECT_EQ(list->GetSize(), 2);
  // The values after C: may be spread over several lines, as the count of values and not the line
  // end closes the entry.
  const CCreatureDef* rat = list->Get(2);
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(rat->id, 2);
  EXPECT_STREQ(rat->name.Get(), "Marsh rat");
  EXPECT_EQ(rat->tile, 7);
  EXPECT_EQ(rat->kind, 9);
  EXPECT_EQ(rat->moveClass, kTerrainLand);
  EXPECT_EQ(rat->behavior, 3);
  // 65535 does not fit the signed 16-bit field and wraps to -1.
  EXPECT_EQ(rat->maxHP, -1);
  EXPECT_EQ(rat->ac, 12);
  EXPECT_EQ(rat->ab, 1);
  EXPECT_EQ(rat->damageDiceCount, 2);
  EXPECT_EQ(rat->damageDiceSides, 4);
  EXPECT_EQ(rat->damageBonus, 3);
  EXPECT_EQ(rat->experience, -15);
  EXPECT_EQ(rat->treasureTable, 6);
  // A line value stops at the line end: the WILL save keeps its default.
  EXPECT_EQ(rat->refSave, 1);
  EXPECT_EQ(rat->fortSave, 2);
  EXPECT_EQ(rat->willSave, 0);
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(ObjDefsFileTest, CreatureSubKeywords) {
  Write(
      "CLIST: 1\n"
      "C: 1 \"Wisp\" 3 0 ALL WANDER 5 5 0 0 0 0 0 0\n"
      "RANGE:\n 4\n"
      "RANGEFX: BLUE\n"
      "ATTACKDELAY: 258\n"
      "LOOK: \"A pale light\"\n"
      "VTILE: 30\n"
      "FEARLESS\nZOOMRANGED\n"
      "BOARD: 2 17\n"
      "BOARDTILE\n"
      "WIND: 2\nEGROUP: 4\nEGTREASURE: 5\nAREFFECT: 6\nEPOWER: 7\nRESISTANCE: 8\n"
      "KILLSCRIPT: 9\nREFID: 10\nTYPE: 11 268\nPLEVEL: 13\nMOVEEFFECT\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  const CCreatureDef* wisp = list->Get(1);
  ASSERT_NE(wisp, nullptr);
  EXPECT_EQ(wisp->moveClass, kTerrainAll);
  // The number stands on the line after RANGE:, so this keyword reads on past the line end, unlike
  // SAVES: in the test above.
  EXPECT_EQ(wisp->range, 4);
  // Colours may be written as words; BLUE is stored as 6.
  EXPECT_EQ(wisp->rangeFX, 6);
  // Stored in one byte, so 258 becomes 258 - 256 = 2.
  EXPECT_EQ(wisp->attackDelay, 2);
  EXPECT_STREQ(wisp->lookText.Get(), "A pale light");
  EXPECT_EQ(wisp->vtile, 30);
  // Each of these keywords adds its own bit, so neither may overwrite what the other has set.
  EXPECT_EQ(wisp->combatFlags, kCombatFearless | kCombatZoomRanged);
  // BOARD: sets one bit and brings two values; BOARDTILE adds the second bit without disturbing
  // them.
  EXPECT_EQ(wisp->boardFlags, kBoardCreature | kBoardTile);
  EXPECT_EQ(wisp->boardValue1, 2);
  EXPECT_EQ(wisp->boardValue2, 17);
  EXPECT_EQ(wisp->wind, 2);
  EXPECT_EQ(wisp->encounterGroup, 4);
  EXPECT_EQ(wisp->egTreasure, 5);
  EXPECT_EQ(wisp->attackEffect, 6);
  EXPECT_EQ(wisp->specialEffect, 7);
  EXPECT_EQ(wisp->resistanceGroup, 8);
  EXPECT_EQ(wisp->killScript, 9);
  EXPECT_EQ(wisp->triggerScript, 10);
  EXPECT_EQ(wisp->types[0], 11);
  // The second type is cut to a byte like the delay: 268 - 256 = 12.
  EXPECT_EQ(wisp->types[1], 12);
  EXPECT_EQ(wisp->powerLevel, 13);
  EXPECT_EQ(wisp->moveFlags, kMoveEffect);
}

TEST_F(ObjDefsFileTest, IdOutsideTheListIsReportedAndItsKeywordsConsumed) {
  Write(
      "CLIST: 3\n"
      "C: 1 \"Rat\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "C: 4 \"Ghost\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "  LOOK: \"Not here\"\n"
      "  POWER: \"Chill\" DAMAGE 50 1 0 0 0 0\n"
      "  POWER-SAVE: 12\n"
      "C: 0 \"Nobody\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // A list of 3 has the slots 1 to 3, so both 4 and 0 are refused. The load itself goes on and
  // succeeds.
  EXPECT_EQ(cap_.Lines(),
            (std::vector<std::string>{"ERROR (LoadCreateDefs): Could not load creature def 4",
                                      "ERROR (LoadCreateDefs): Could not load creature def 0"}));
  EXPECT_EQ(list->CountUsed(), 1);
  // The refused entry's LOOK: and POWER: lines are read but lost. They must not land on the Rat,
  // the last entry that was accepted.
  EXPECT_EQ(list->Get(1)->lookText.Get(), nullptr);
  EXPECT_EQ(list->Get(1)->power, nullptr);
}

TEST_F(ObjDefsFileTest, LaterEntryWithTheSameIdReplacesTheEarlier) {
  Write(
      "CLIST: 1\n"
      "C: 1 \"First\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "  POWER: \"Bite\" DAMAGE 50 1 0 0 0 0\n"
      "C: 1 \"Second\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // Both entries name slot 1 and the later wins. The first also brings a power, so the replaced
  // entry is one with a record of its own.
  EXPECT_STREQ(list->Get(1)->name.Get(), "Second");
}

TEST_F(ObjDefsFileTest, EachEntryKeepsItsOwnPower) {
  Write(
      "CLIST: 3\n"
      "C: 1 \"Wisp\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "  POWER: \"Doze\" DAMAGE 50 1 0 0 0 0\n"
      "  POWER: \"Sleep\" SLEEP 300 4 5 6 7 8\n"
      "  POWER-SAVE: 15\n"
      "  POWER-CHECKLOS\n"
      "  POWER-DAMAGE: 2 6 1\n"
      "  POWER-RESITEM: 3 2\n"
      "  POWER-RID: 9\n"
      "  POWER-FX: 4 11\n"
      "  POWER-RANGEFX: 5\n"
      "  POWER-RIFX: 6 12\n"
      "  POWER-IDRANGE: 50 20\n"
      "  POWER-IDRANGES: 3; 10-20 5-1\n"
      "C: 2 \"Bog\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "  POWER: \"<NULL>\" POISON 20 1 0 0 0 0\n"
      "  POWER-SAVE: 9\n"
      "  POWER-IDRANGES: 2; 0-7 8-9\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // An entry holds one power: the second POWER: line takes the place of Doze, and the POWER- lines
  // after it fill Sleep.
  const CPowerDef* sleep = list->Get(1)->power.get();
  ASSERT_NE(sleep, nullptr);
  EXPECT_STREQ(sleep->name.Get(), "Sleep");
  EXPECT_EQ(sleep->powerType, 7);
  // The chance is kept in a byte, so 300 is stored as 44.
  EXPECT_EQ(sleep->chance, 300 % 256);
  EXPECT_EQ(sleep->range, 4);
  EXPECT_EQ(sleep->duration, 5);
  EXPECT_EQ(sleep->resistItem, 3);  // POWER-RESITEM: replaced the 6 of POWER:
  EXPECT_EQ(sleep->resistItemUnits, 2);
  EXPECT_EQ(sleep->fxKind, 4);
  EXPECT_EQ(sleep->fxSound, 11);
  EXPECT_EQ(sleep->saveTarget, 15);
  EXPECT_EQ(sleep->checkLOS, 1);
  EXPECT_EQ(sleep->diceCount, 2);
  EXPECT_EQ(sleep->diceSides, 6);
  EXPECT_EQ(sleep->diceBonus, 1);
  EXPECT_EQ(sleep->resistanceId, 9);
  EXPECT_EQ(sleep->rangeFX, 5);
  EXPECT_EQ(sleep->resistedFXKind, 6);
  EXPECT_EQ(sleep->resistedFXSound, 12);
  // The range 50 20 is the wrong way round, and here the low end is brought down to the high one,
  // giving 20 to 20.
  EXPECT_EQ(sleep->param1, 20);
  EXPECT_EQ(sleep->param2, 20);
  ASSERT_EQ(sleep->idRangeCount, 3);
  EXPECT_EQ(sleep->idRanges[0].low, 10);
  EXPECT_EQ(sleep->idRanges[0].high, 20);
  EXPECT_EQ(sleep->idRanges[1].low, 5);
  // In the list of ranges a reversed pair is treated the other way: for 5-1 the high end is raised
  // to the low one, giving 5 to 5.
  EXPECT_EQ(sleep->idRanges[1].high, 5);
  // Three ranges were announced and two written, so the third keeps 0 at both ends.
  EXPECT_EQ(sleep->idRanges[2].low, 0);
  EXPECT_EQ(sleep->idRanges[2].high, 0);

  const CPowerDef* bog = list->Get(2)->power.get();
  ASSERT_NE(bog, nullptr);
  // The word <NULL> in quotes stands for no text at all, which leaves a null string and not an
  // empty one.
  EXPECT_EQ(bog->name.Get(), nullptr);
  EXPECT_EQ(bog->saveTarget, 9);
  ASSERT_EQ(bog->idRangeCount, 2);  // a low of 0 ends the list
  // The pair 0-7 ends the reading at its low end, so neither its 7 nor the 8-9 after it is stored.
  // The count stays at the announced 2.
  EXPECT_EQ(bog->idRanges[0].high, 0);
  EXPECT_EQ(bog->idRanges[1].low, 0);
  // Looked at again after Bog was read: its 9 must not have reached the first entry's power.
  EXPECT_EQ(sleep->saveTarget, 15);
}

// A POWER- keyword fails the whole load when no POWER: line has come before it in the section; one
// in a later entry, as in the second case, does not help. KILLSCRIPT: and MOVEEFFECT fail likewise
// before the first entry. After an earlier POWER: line the same mistake costs just the keyword, as
// RecordKeywordsOfAnEntryWithoutItsRecord shows.
TEST_F(ObjDefsFileTest, KeywordsWithNothingToFillFailTheLoad) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"CLIST: 1\nPOWER-SAVE: 3\n",
       "ERROR (LoadCreateDefs): POWER-SAVE: without a POWER: line in its entry"},
      // A power keyword before any POWER: line of the section, in an entry or not.
      {"CLIST: 2\nC: 1 \"A\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n  POWER-CHECKLOS\n"
       "C: 2 \"B\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n  POWER: \"P\" DAMAGE 1 1 1 1 1 1\n",
       "ERROR (LoadCreateDefs): POWER-CHECKLOS without a POWER: line in its entry"},
      {"CLIST: 1\nKILLSCRIPT: 3\n",
       "ERROR (LoadCreateDefs): KILLSCRIPT: before the first C: entry"},
      {"CLIST: 1\nMOVEEFFECT\n", "ERROR (LoadCreateDefs): MOVEEFFECT before the first C: entry"},
  };
  for (const Case& c : cases) {
    // A capture for each case, so that one case's message is not counted in the next.
    PrintCapture cap;
    Write(c.text);
    EXPECT_FALSE(Load<CCreatureDef>()) << c.text;
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.message}) << c.text;
  }
  // Other sub-keywords before the first entry are passed over.
  PrintCapture cap;
  Write("CLIST: 1\nLOOK: \"x\"\nSAVES: 1 2 3\nC: 1 \"A\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // The early LOOK: text is dropped, not saved up for the entry that follows.
  EXPECT_EQ(list->Get(1)->lookText.Get(), nullptr);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ObjDefsFileTest, CommentsEndAndSectionOrder) {
  Write(
      "ILIST: 1\nI: 1 \"Key\" 1 KEY\nEND\n"
      "/* CLIST: 9\n*/\n"
      "CLIST: 4\n"
      "C: 1 \"A\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "  LOOK: \"seen\" # LOOK: \"not\"\n"
      "  #RANGE: 3\n"
      "  /* RANGE: 4\n"
      "  RANGE: 5 */\n"
      "  */ RANGE: 6\n"
      "  ATTACKDELAY: 7 /* no comment here\n"
      "  RANGEFX: 3\n"
      "END\n"
      "C: 2 \"B\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n"
      "CLIST: 4\nC: 3 \"C\" 1 0 LAND HOSTILE 1 1 1 1 1 1 1 1\n");
  ListPtr<CCreatureDef> list = Load<CCreatureDef>();
  ASSERT_TRUE(list);
  // The 4 comes from the real CLIST: line; the 9 stands inside a comment.
  EXPECT_EQ(list->GetSize(), 4);
  // Reading stops at END, so entry 2 is not loaded, and neither is entry 3 under the second CLIST:
  // line.
  EXPECT_EQ(list->CountUsed(), 1);
  const CCreatureDef* a = list->Get(1);
  EXPECT_STREQ(a->lookText.Get(), "seen");
  // None of the four RANGE: lines counts: 3 follows a #, 4 and 5 lie in the block, and 6 shares
  // its line with a closing mark.
  EXPECT_EQ(a->range, 0);
  EXPECT_EQ(a->attackDelay, 7);
  // A block comment opens at the start of a line. The mark after ATTACKDELAY: 7 opens none, or
  // this keyword would have been swallowed.
  EXPECT_EQ(a->rangeFX, 3);
  // A file without the section: no list and no message.
  EXPECT_FALSE(Load<CVehicleDef>());
  EXPECT_TRUE(cap_.Lines().empty());
}

TEST_F(ObjDefsFileTest, NPCEntriesOffersAndGifts) {
  Write(
      "NLIST: 3\n"
      "N: 1 \"Mara\" STATIC 4 \"Welcome, traveller.\"\n"
      "  LOOK: \"The innkeeper\"\n"
      "  OFFER: ITEM 5 2 -10 300 7 \"Take this.\" \"<NULL>\"\n"
      "  OFFERONCE: 12\n"
      "  GIVE: FLAG 3 -1 8 9 \"A gift.\" \"No more.\"\n"
      "  CCONV:\n 21\n"
      "  ANCHOR: 259\n"
      "  NOCHECKREP\n  COMBATTALK\n  NOCOMBAT\n  HIDENAME\n  NOSETMET\n"
      "N: 2 \"<NULL>\" 3 0 \"<NULL>\"\n"
      "N: 3 \"Split\"\n STATIC 0 \"line\"\n");
  ListPtr<CNPCDef> list = Load<CNPCDef>();
  ASSERT_TRUE(list);
  const CNPCDef* mara = list->Get(1);
  ASSERT_NE(mara, nullptr);
  EXPECT_STREQ(mara->name.Get(), "Mara");
  // Behaviours can be given as words or numbers: STATIC is stored as 2, while the second NPC
  // writes its 3 directly.
  EXPECT_EQ(mara->behavior, 2);
  EXPECT_EQ(mara->store, 4);
  EXPECT_STREQ(mara->talkText.Get(), "Welcome, traveller.");
  EXPECT_STREQ(mara->lookText.Get(), "The innkeeper");
  ASSERT_NE(mara->offer, nullptr);
  // What is offered is named by a word that becomes a number: ITEM is 1 here, and the FLAG of the
  // gift below is 4.
  EXPECT_EQ(mara->offer->giveType, 1);
  EXPECT_EQ(mara->offer->giveId, 5);
  EXPECT_EQ(mara->offer->giveAmount, 2);
  // The gold value is signed, so -10 is kept as written.
  EXPECT_EQ(mara->offer->minGold, -10);
  EXPECT_EQ(mara->offer->chance, 300 % 256);
  EXPECT_EQ(mara->offer->requiredFlag, 7);
  EXPECT_STREQ(mara->offer->acceptedText.Get(), "Take this.");
  EXPECT_EQ(mara->offer->refusedText.Get(), nullptr);
  // OFFERONCE: fills a field of the offer, so it needs the OFFER: line before it in the same
  // entry.
  EXPECT_EQ(mara->offer->doneFlag, 12);
  // Offer and gift are separate records, and an NPC may have both at once.
  ASSERT_NE(mara->gift, nullptr);
  EXPECT_EQ(mara->gift->giveType, 4);
  EXPECT_EQ(mara->gift->giveAmount, -1);
  EXPECT_EQ(mara->gift->givenFlag, 8);
  EXPECT_EQ(mara->gift->requiredFlag, 9);
  EXPECT_STREQ(mara->gift->giftText.Get(), "A gift.");
  EXPECT_STREQ(mara->gift->refusedText.Get(), "No more.");
  // This keyword takes its number from the next line, although the N: entry itself may not be
  // split.
  EXPECT_EQ(mara->convScript, 21);
  // Kept in a byte: 259 - 256 = 3.
  EXPECT_EQ(mara->anchorDistance, 3);
  EXPECT_EQ(mara->talkFlags,
            kTalkNoCheckRep | kTalkCombatTalk | kTalkNoCombat | kTalkHideName | kTalkNoSetMet);
  const CNPCDef* nameless = list->Get(2);
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->name.Get(), nullptr);
  EXPECT_EQ(nameless->talkText.Get(), nullptr);
  EXPECT_EQ(nameless->behavior, 3);
  // An NPC entry stands on one line.
  EXPECT_EQ(list->Get(3)->behavior, 0);
  EXPECT_EQ(list->Get(3)->talkText.Get(), nullptr);
}

TEST_F(ObjDefsFileTest, LocationsAndVehicles) {
  Write(
      "LLIST: 1\n"
      "L: 1 \"Signpost\" 9 SIGN ENTER 258\n"
      "  ENTER\n  VEHICLES\n  NOBASETILE\n  AMESSAGEDARK\n  CBUFFERING\n"
      "  LOOK: \"A post\"\n  VTILE: 3\n  LSOUND: 4 5\n  LFX: 6 7\n  WAIT: 800\n"
      "  BMESSAGE: \"East: the marsh.\"\n  AMESSAGE: \"You read it.\"\n"
      "END\n"
      "VLIST: 3\n"
      "V: 1 \"Boat\" 13 0 WATER 0.5 4\n"
      "  VLTERRAIN: 5\n  VSOUND: 6 7\n  ITEMS: 8 9 10\n  HP: 30\n  AC: 2\n  WIND: 1\n"
      "  TYPE: 3\n  CARGOCAP: 20\n  ITEMDEF: 11\n"
      "V: 2 \"Raft\" 14 0 1001 2.5 0\n  ITEMDEF: 12\n  CARGOCAP: 5\n"
      "V: 3 \"Ghost ship\" 15 0 WATER nan 6\n");
  ListPtr<CLocationDef> locations = Load<CLocationDef>();
  ASSERT_TRUE(locations);
  const CLocationDef* post = locations->Get(1);
  ASSERT_NE(post, nullptr);
  EXPECT_STREQ(post->name.Get(), "Signpost");
  EXPECT_EQ(post->tile, 9);
  EXPECT_EQ(post->kind, 6);
  // The entry's own line ends with the link type, where ENTER means 2, and a mark kept in a byte,
  // so 258 becomes 2.
  EXPECT_EQ(post->linkType, 2);
  EXPECT_EQ(post->nodeMark, 2);
  // The ENTER in these flags comes from the keyword on a line of its own, not from the link type
  // of the same name on the L: line.
  EXPECT_EQ(post->locationFlags,
            kLocationEnter | kLocationVehicles | kLocationNoBaseTile | kLocationAMessageDark);
  // CBUFFERING has a field of its own and must not appear among the flags above.
  EXPECT_EQ(post->buffering, 1);
  EXPECT_STREQ(post->lookText.Get(), "A post");
  EXPECT_EQ(post->vtile, 3);
  EXPECT_EQ(post->soundBefore, 4);
  EXPECT_EQ(post->soundAfter, 5);
  EXPECT_EQ(post->fxBefore, 6);
  EXPECT_EQ(post->fxAfter, 7);
  EXPECT_EQ(post->waitMs, 800);
  EXPECT_STREQ(post->beforeText.Get(), "East: the marsh.");
  EXPECT_STREQ(post->afterText.Get(), "You read it.");

  // Reads the same file a second time. The END that closed the locations does not keep the
  // vehicles after it from being found.
  ListPtr<CVehicleDef> vehicles = Load<CVehicleDef>();
  ASSERT_TRUE(vehicles);
  const CVehicleDef* boat = vehicles->Get(1);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->moveClass, kTerrainWater);
  EXPECT_EQ(boat->speedFactor, 0.5f);
  EXPECT_EQ(boat->weapon, 4);
  EXPECT_EQ(boat->landingMoveClass, 5);
  EXPECT_EQ(boat->moveSound, 6);
  EXPECT_EQ(boat->loopSound, 7);
  EXPECT_EQ(boat->items[2], 10);
  EXPECT_EQ(boat->maxHP, 30);
  EXPECT_EQ(boat->ac, 2);
  EXPECT_EQ(boat->wind, 1);
  EXPECT_EQ(boat->vehicleType, 3);
  EXPECT_EQ(boat->cargoCapacity, 20);
  // Cargo and being portable exclude each other, and the keyword that comes first wins. The boat
  // has its 20 of cargo by then, so ITEMDEF: 11 is refused; the raft is portable first and loses
  // its cargo instead.
  EXPECT_EQ(boat->portableItem, 0);
  const CVehicleDef* raft = vehicles->Get(2);
  // A number is taken as it is where the other entries use a word such as WATER.
  EXPECT_EQ(raft->moveClass, 1001);
  EXPECT_EQ(raft->portableItem, 12);
  EXPECT_EQ(raft->cargoCapacity, 0);
  // Rates are multiplied by the speed factor: one that is no number is not taken.
  EXPECT_EQ(vehicles->Get(3)->speedFactor, 1.0f);
  // The refused speed still uses up its place on the line, so the 6 after it is read as the
  // weapon.
  EXPECT_EQ(vehicles->Get(3)->weapon, 6);
  // One line for the boat and one for the raft, in file order. The speed that is no number is
  // replaced without a message.
  EXPECT_EQ(cap_.Lines(),
            (std::vector<std::string>{
                "ERROR (LoadCreateDefs): A vehicle that holds cargo may not be portable",
                "ERROR (LoadCreateDefs): A portable vehicle may not hold cargo"}));
}

TEST_F(ObjDefsFileTest, ItemEntriesAndWeights) {
  Write(
      "ILIST: 6\n"
      "I: 1 \"Stone\" 2 TOOL 2\n"
      "I: 2 \"Feather\" 3 TOOL 500m\n"
      "I: 3 \"Idea\" 4 TOOL\n"
      "I: 4 \"Chest\" 5 ICONTAINER\n  GET: 1\n"
      "I: 5 \"Buckler\" 6 TOOL\n  SHIELD: 2\n"
      "I: 6 \"Mail\" 7 TOOL\n  ARMOR: 3\n");
  ListPtr<CItemDef> list = Load<CItemDef>();
  ASSERT_TRUE(list);
  // A plain weight is stored a thousandfold, so 2 becomes 2000. With an m behind it the number is
  // taken as it stands, so 500m is 500.
  EXPECT_EQ(list->Get(1)->weight, 2000);
  EXPECT_EQ(list->Get(2)->weight, 500);
  // The weight may be left out and is then 0, without a message.
  EXPECT_EQ(list->Get(3)->weight, 0);
  EXPECT_EQ(list->Get(1)->kind, 5);
  // Being gettable is the default for a tool; no GET: line is needed for it.
  EXPECT_EQ(list->Get(1)->itemFlags, kItemGettable);
  // A container of this kind has to stay where it is, so GET: 1 is overruled and reported instead
  // of failing the load.
  EXPECT_EQ(list->Get(4)->itemFlags & kItemGettable, 0);
  // SHIELD: changes the kind from 5 to 8 and leaves the armor flag unset, whereas ARMOR: below
  // keeps the kind and sets the flag. Both put their number in armorBonus.
  EXPECT_EQ(list->Get(5)->kind, 8);
  EXPECT_EQ(list->Get(5)->armorBonus, 2);
  EXPECT_EQ(list->Get(5)->itemFlags & kItemArmor, 0);
  EXPECT_EQ(list->Get(6)->kind, 5);
  EXPECT_EQ(list->Get(6)->armorBonus, 3);
  EXPECT_NE(list->Get(6)->itemFlags & kItemArmor, 0);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{
                "ERROR (LoadCreateDefs): GET must be 0 for an interactive container, resetting"});
}

TEST_F(ObjDefsFileTest, ItemSubKeywords) {
  Write(
      "ILIST: 3\n"
      "I: 1 \"Bow\" 2 WEAPON 1\n"
      "  WEAPON: 1 2 6 3 5 258\n  2H\n  NDMULT: 50\n  RANGEFX:\n 4\n  AMMOTYPE: 2\n"
      "  CORE\n  NODARK\n  HIDDEN\n  COVERUSE\n  VTILE: 8\n  USECHARGES: 2\n  CHARGES: -3\n"
      "  TREASURE: 9\n  EFFECT: 10\n  ISOUND: 11 12\n  IMESSAGE: \"Twang\"\n  ISCRIPT: 13\n"
      "  GSCRIPT: 14\n  MAX: 15\n  POWER: 16\n  CAPACITY: 17\n  SECURITY: SAFE\n  TYPE: 18\n"
      "  BPARAM: 19\n  GET: 0\n"
      "  RES: G4 CHANCE 40 OTHER UCHARGES 2 REPITEM 7\n  RES: 9\n"
      "I: 2 \"Scroll\" 3 TOOL\n"
      "  SPELL: LIGHT 5 6 -1 7 8 4\n  SPM: 1 2 3 -PURE\n  SPPOWER: 20\n"
      "I: 3 \"Arrow\" 4 WEAPON\n  WEAPON: 1 1 1 1 1 1\n  AMMO: 3\n  VEHICLE: 2\n  REFID: 5\n");
  ListPtr<CItemDef> list = Load<CItemDef>();
  ASSERT_TRUE(list);
  const CItemDef* bow = list->Get(1);
  // The comparison covers the whole flag word, so it also shows that GET: 0 has cleared the
  // default kItemGettable.
  EXPECT_EQ(bow->itemFlags,
            kItemCore | kItemWeapon | kItemTwoHanded | kItemNoDark | kItemHasRes | kItemHidden);
  // COVERUSE goes into a second flag word, apart from the ones above.
  EXPECT_EQ(bow->itemFlags2, kItemCoverUse);
  EXPECT_EQ(bow->attackBonus, 1);
  EXPECT_EQ(bow->damageDiceCount, 2);
  EXPECT_EQ(bow->damageDiceSides, 6);
  EXPECT_EQ(bow->damageBonus, 3);
  EXPECT_EQ(bow->range, 5);
  // One byte again: the 258 at the end of the WEAPON: line is stored as 2.
  EXPECT_EQ(bow->attackDelay, 2);
  EXPECT_EQ(bow->damageMultiplier, 50);
  EXPECT_EQ(bow->rangeFX, 4);
  EXPECT_EQ(bow->ammoType, 2);
  EXPECT_EQ(bow->vtile, 8);
  EXPECT_EQ(bow->useCharges, 2);
  // The sign is kept: a negative number of charges is accepted as it stands.
  EXPECT_EQ(bow->maxCharges, -3);
  EXPECT_EQ(bow->treasureTable, 9);
  EXPECT_EQ(bow->effect, 10);
  EXPECT_EQ(bow->sounds[1], 12);
  EXPECT_STREQ(bow->useText.Get(), "Twang");
  EXPECT_EQ(bow->useScript, 13);
  EXPECT_EQ(bow->getScript, 14);
  EXPECT_EQ(bow->maxCount, 15);
  EXPECT_EQ(bow->power, 16);
  EXPECT_EQ(bow->capacity, 17);
  // The word SAFE is stored as 101.
  EXPECT_EQ(bow->security, 101);
  EXPECT_EQ(bow->useClass, 18);
  EXPECT_EQ(bow->param, 19);
  ASSERT_NE(bow->res, nullptr);
  // The G in G4 sets this flag and the rest gives the id.
  EXPECT_EQ(bow->res->flags, 1);
  // The first RES: line wins: the later RES: 9 does not change the id.
  EXPECT_EQ(bow->res->id, 4);
  EXPECT_EQ(bow->res->chance, 40);
  // The unknown word OTHER is skipped, and the named values after it are still read.
  EXPECT_EQ(bow->res->useCharges, 2);
  EXPECT_EQ(bow->res->replacementItem, 7);

  const CItemDef* scroll = list->Get(2);
  // The SPELL: line turns the tool into kind 10, whatever its I: line said.
  EXPECT_EQ(scroll->kind, 10);
  ASSERT_NE(scroll->spell, nullptr);
  EXPECT_EQ(scroll->spell->spellType, 1);
  EXPECT_EQ(scroll->spell->sound, 5);
  EXPECT_EQ(scroll->spell->fx, 6);
  // The field is unsigned with 16 bits, so -1 is stored as 65535.
  EXPECT_EQ(scroll->spell->tileOrScript, 65535);
  EXPECT_EQ(scroll->spell->replaceTile, 7);
  EXPECT_EQ(scroll->spell->replaceVTile, 8);
  EXPECT_EQ(scroll->spell->strength, 4);
  // SPM: gives the bonus first and the dice after it: 1 2 3 means two dice of three sides plus 1.
  EXPECT_EQ(scroll->spell->diceBonus, 1);
  EXPECT_EQ(scroll->spell->diceCount, 2);
  EXPECT_EQ(scroll->spell->diceSides, 3);
  EXPECT_EQ(scroll->spell->pure, 1);
  // SPPOWER: is written to the item, not to the spell record, though it does need a SPELL: line in
  // the entry.
  EXPECT_EQ(scroll->power, 20);

  const CItemDef* arrow = list->Get(3);
  // AMMO: makes a weapon into kind 9 and takes the weapon flag away again, so the arrow itself
  // does not count as one.
  EXPECT_EQ(arrow->kind, 9);
  EXPECT_EQ(arrow->itemFlags & kItemWeapon, 0);
  EXPECT_EQ(arrow->ammoType, 3);
  EXPECT_EQ(arrow->maxCount, 1);
  EXPECT_EQ(arrow->refId, 5);
  EXPECT_TRUE(cap_.Lines().empty());
}

// A keyword that fills its entry's own power, offer or spell, in an entry without one: its
// error, its values lost, no other entry's record touched, and the rest of the section loaded.
TEST_F(ObjDefsFileTest, RecordKeywordsOfAnEntryWithoutItsRecord) {
  {
    PrintCapture cap;
    Write(Fixture("offeronce-without-offer.dat"));
    ListPtr<CNPCDef> npcs = Load<CNPCDef>();
    ASSERT_TRUE(npcs);
    EXPECT_EQ(cap.Lines(),
              std::vector<std::string>{
                  "ERROR (LoadCreateDefs): OFFERONCE: without a OFFER: line in its entry"});
    EXPECT_EQ(npcs->CountUsed(), 3);
    // The first NPC's offer keeps its 4. The stray OFFERONCE: of the second must not reach back to
    // the last offer that was read.
    EXPECT_EQ(npcs->Get(1)->offer->doneFlag, 4);
    EXPECT_EQ(npcs->Get(2)->offer, nullptr);
    // Later keywords of the faulty entry still take effect, and the entry after it loads as well.
    EXPECT_STREQ(npcs->Get(2)->lookText.Get(), "A fisher");
    EXPECT_STREQ(npcs->Get(3)->name.Get(), "Ivo");
  }
  {
    PrintCapture cap;
    Write(Fixture("sppower-without-spell.dat"));
    ListPtr<CItemDef> items = Load<CItemDef>();
    ASSERT_TRUE(items);
    EXPECT_EQ(cap.Lines(),
              (std::vector<std::string>{
                  "ERROR (LoadCreateDefs): SPPOWER: without a SPELL: line in its entry",
                  "ERROR (LoadCreateDefs): SPM: without a SPELL: line in its entry"}));
    EXPECT_EQ(items->CountUsed(), 3);
    const CItemDef* scroll = items->Get(1);
    EXPECT_EQ(scroll->power, 20);
    EXPECT_EQ(scroll->spell->diceBonus, 1);
    // Had the stray SPM: fallen onto this scroll's spell, its values would show up here.
    EXPECT_EQ(scroll->spell->pure, 0);
    const CItemDef* stick = items->Get(2);
    // The item has a power field of its own, yet the value is dropped because the entry has no
    // spell.
    EXPECT_EQ(stick->power, 0);
    EXPECT_EQ(stick->spell, nullptr);
    EXPECT_STREQ(stick->lookText.Get(), "Only wood");
  }
  {
    PrintCapture cap;
    Write(Fixture("power-without-own-power.dat"));
    ListPtr<CCreatureDef> creatures = Load<CCreatureDef>();
    ASSERT_TRUE(creatures);
    EXPECT_EQ(cap.Lines(),
              (std::vector<std::string>{
                  "ERROR (LoadCreateDefs): POWER-SAVE: without a POWER: line in its entry",
                  "ERROR (LoadCreateDefs): POWER-CHECKLOS without a POWER: line in its entry"}));
    EXPECT_EQ(creatures->CountUsed(), 3);
    EXPECT_EQ(creatures->Get(1)->power->saveTarget, 4);
    EXPECT_EQ(creatures->Get(1)->power->checkLOS, 0);
    EXPECT_EQ(creatures->Get(2)->power, nullptr);
    // The range keyword of the same creature still counts after its two power errors.
    EXPECT_EQ(creatures->Get(2)->range, 3);
  }
}

// Each malformed file: the load's result, the lines it prints and the definitions it keeps.
TEST_F(ObjDefsFileTest, MalformedFiles) {
  struct Case {
    const char* file;
    bool loads;
    // How many slots hold a definition at the end, which may be fewer than the announced size.
    int used;
    std::vector<std::string> lines;
  };
  // Cut-off or unclosed text keeps the definitions read so far and prints nothing. A load fails
  // here for a size below 0, an absent size, which stays silent, and a power keyword before any
  // POWER: line.
  const Case cases[] = {
      {"truncated-entry.dat", true, 1, {}},
      {"truncated-power.dat", true, 1, {}},
      {"unclosed-quote.dat", true, 1, {}},
      {"missing-end.dat", true, 2, {}},
      {"unclosed-comment.dat", true, 1, {}},
      {"huge-count.dat", true, 1, {}},
      {"negative-count.dat", false, 0, {"ERROR (LoadCreateDefs): Invalid list size -3"}},
      {"count-missing.dat", false, 0, {}},
      {"huge-id-ranges.dat", true, 1, {}},
      {"power-first.dat",
       false,
       0,
       {"ERROR (LoadCreateDefs): POWER-IDRANGES: without a POWER: line in its entry"}},
      {"long-token.dat", true, 1, {}},
  };
  for (const Case& c : cases) {
    PrintCapture cap;
    Write(Fixture(c.file));
    ListPtr<CCreatureDef> list = Load<CCreatureDef>();
    EXPECT_EQ(list != nullptr, c.loads) << c.file;
    // A failed load has no list, which counts as 0 definitions.
    EXPECT_EQ(list ? list->CountUsed() : 0, c.used) << c.file;
    EXPECT_EQ(cap.Lines(), c.lines) << c.file;
  }
}

// Runs without the fixture, straight in the scenario's own folder, and loads the five sections one
// after another. A single printed line fails the test, so a change to the demo data or to the
// loader's checks shows up here.
TEST(ObjDefsDemoTest, DemoScenarioLoadsWithoutAMessage) {
  ChangeDir cd(ORVEL_SCENARIO_DIR);
  PrintCapture cap;
  ListPtr<CCreatureDef> creatures = Load<CCreatureDef>();
  ListPtr<CNPCDef> npcs = Load<CNPCDef>();
  ListPtr<CLocationDef> locations = Load<CLocationDef>();
  ListPtr<CVehicleDef> vehicles = Load<CVehicleDef>();
  ListPtr<CItemDef> items = Load<CItemDef>();
  ASSERT_TRUE(creatures && npcs && locations && vehicles && items);
  EXPECT_TRUE(cap.Lines().empty()) << cap.Text();
  EXPECT_EQ(creatures->Get(1)->behavior, 3);  // the marsh rat attacks
  EXPECT_STREQ(npcs->Get(1)->name.Get(), "Mara");
  // The number itself may change with the demo; what matters is that the innkeeper has a
  // conversation script.
  EXPECT_NE(npcs->Get(1)->convScript, 0);
  EXPECT_EQ(locations->Get(1)->kind, 6);
  EXPECT_STREQ(items->Get(1)->name.Get(), "Torch");
  EXPECT_EQ(items->Get(4)->kind, kItemTypeIContainer);  // the inn's chest stays where it is
  EXPECT_EQ(items->Get(4)->itemFlags & kItemGettable, 0);
  EXPECT_STREQ(vehicles->Get(1)->name.Get(), "Boat");
}

}  // namespace
