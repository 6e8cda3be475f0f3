// The N section of objdefs.dat: NPC definitions with their offers and gifts.
#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjDefsFile.h"
#include "data/defs/ObjDefsLoad.h"

namespace {

using Def = CNPCDef;
using Load = DefLoad<Def>;

using enum KeywordReads;

// Bits add up within an entry: NOCOMBAT (4) and HIDENAME (8) together give 12.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.talkFlags, bit); }

// "OFFER: <give type> <id> <amount> <minimum gold> <chance> <required flag> "<accepted>"
// "<refused>"".
int ReadOffer(Load& l) {
  // The offer is filled apart and moved in at the end. A second "OFFER:" in an entry thus frees
  // the first and starts again with doneFlag 0, so "OFFERONCE:" has to come after the offer it
  // belongs to.
  std::unique_ptr<CNPCOffer> offer(new (std::nothrow) CNPCOffer);
  // 0 ends the whole load, and the caller's list stays as it was.
  if (!offer) return 0;
  CLineScan v = CLineScan::FromFile(l.file);
  std::string word;
  if (v.Word(&word)) offer->giveType = uint16_t(ParseGiveType(word.c_str()));
  v.Short(&offer->giveId);
  v.Decimal(&offer->giveAmount);
  v.Decimal(&offer->minGold);
  v.Short(&offer->chance);
  v.Short(&offer->requiredFlag);
  ReadText(v, &offer->acceptedText);
  ReadText(v, &offer->refusedText);
  l.def.offer = std::move(offer);
  return 1;
}

// "GIVE: <give type> <id> <amount> <given flag> <required flag> "<gift text>" "<refused>"".
int ReadGift(Load& l) {
  std::unique_ptr<CNPCGift> gift(new (std::nothrow) CNPCGift);
  if (!gift) return 0;
  CLineScan v = CLineScan::FromFile(l.file);
  std::string word;
  if (v.Word(&word)) gift->giveType = uint16_t(ParseGiveType(word.c_str()));
  v.Short(&gift->giveId);
  v.Decimal(&gift->giveAmount);
  // The line has the given flag before the required one, the reverse of their order in CNPCGift:
  // with the numbers 12 1 40 7, giveId is 12, giveAmount 1, givenFlag 40 and requiredFlag 7.
  v.Short(&gift->givenFlag);
  v.Short(&gift->requiredFlag);
  ReadText(v, &gift->giftText);
  ReadText(v, &gift->refusedText);
  l.def.gift = std::move(gift);
  return 1;
}

// "OFFERONCE:" alone uses kEntryPart, because its handler dereferences the offer without a check.
// The section asks HasPart first: in an entry with no offer the keyword prints a message, its
// value is skipped and the load continues.
const DefRule<Def> kNPCKeys[] = {
    {"LOOK:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.lookText); }},
    {"OFFER:", kLine, KeyNeed::kEntry, ReadOffer},
    {"OFFERONCE:", kLine, KeyNeed::kEntryPart,
     [](Load& l) { return ReadLineValues(l.file, &l.def.offer->doneFlag); }},
    {"GIVE:", kLine, KeyNeed::kEntry, ReadGift},
    {"CCONV:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.convScript); }},
    {"ANCHOR:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.anchorDistance); }},
    {"NOCHECKREP", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(l.def, kTalkNoCheckRep); }},
    {"COMBATTALK", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(l.def, kTalkCombatTalk); }},
    {"NOCOMBAT", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kTalkNoCombat); }},
    {"HIDENAME", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kTalkHideName); }},
    {"NOSETMET", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kTalkNoSetMet); }},
};

struct NPCKind {
  using Def = CNPCDef;
  static constexpr char kLetter = 'N';
  static constexpr const char* kEntry = "N:";
  static constexpr const char* kName = "NPC def";
  static constexpr const char* kPart = "OFFER:";
  static constexpr auto& kKeys = kNPCKeys;
  // The gift does not count here, since no keyword adds to it after its "GIVE:" line.
  static bool HasPart(const Def& def) { return def.offer != nullptr; }

  // "N: <id> "<name>" <behaviour> <store> "<talk text>"" on one line; "<NULL>" gives no name
  // or talk text.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    std::string text;
    // NPC lines carry no tile, so ReadEntryHead does not fit. A missing id or name stops the
    // reading here, with behavior, store and talk text left at their defaults.
    if (!v.Short(&d.id) || !v.Quoted(&text)) return;
    d.name.Replace(TextOrNone(text));
    if (v.Word(&text)) d.behavior = uint8_t(ParseBehavior(text.c_str()));
    v.Short(&d.store);
    ReadText(v, &d.talkText);
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CNPCDefList>* outList, int scenarioId) {
  return LoadDefsSection<NPCKind>(outList, scenarioId);
}

std::vector<KeywordWord> NPCDefKeywords() {
  // The entry keyword is not in kNPCKeys, so a word list made from the table alone would lack it.
  const KeywordWord entry[] = {{NPCKind::kEntry, KeywordReads::kLine}};
  return KeywordWordsOf(entry, kNPCKeys);
}
