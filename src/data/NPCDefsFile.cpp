// The N section of objdefs.dat: NPC definitions with their offers and gifts.
#include "data/KeywordValues.h"
#include "data/ObjDefsFile.h"
#include "data/ObjDefsLoad.h"

namespace {

using Def = CNPCDef;

// Qualified, as the plain name would find this overload and not the shared helper.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.talkFlags, bit); }

// "OFFER: <give type> <id> <amount> <minimum gold> <chance> <required flag> "<accepted>"
// "<refused>"".
int ReadOffer(FILE* f, Def& d) {
  // The nothrow form gives null when memory runs out, which becomes the result 0 instead of an
  // exception.
  std::unique_ptr<CNPCOffer> offer(new (std::nothrow) CNPCOffer);
  if (!offer) return 0;
  CLineScan v = CLineScan::FromFile(f);
  std::string word;
  // The values are taken from one scan in the order of the line, so these calls must not be
  // reordered. A missing value is no failure: its field keeps what the new offer began with.
  if (v.Word(&word)) offer->giveType = uint16_t(ParseGiveType(word.c_str()));
  v.Short(&offer->giveId);
  v.Decimal(&offer->giveAmount);
  v.Decimal(&offer->minGold);
  v.Short(&offer->chance);
  v.Short(&offer->requiredFlag);
  ReadText(v, &offer->acceptedText);
  ReadText(v, &offer->refusedText);
  // The offer is attached only once it is filled. A second OFFER: line replaces the first one
  // whole, so a doneFlag read by OFFERONCE: for the earlier offer goes with it.
  d.offer = std::move(offer);
  return 1;
}

// "GIVE: <give type> <id> <amount> <given flag> <required flag> "<gift text>" "<refused>"".
int ReadGift(FILE* f, Def& d) {
  std::unique_ptr<CNPCGift> gift(new (std::nothrow) CNPCGift);
  if (!gift) return 0;
  // Differs from an offer line after the amount: two flags follow, with no minimum gold or chance
  // between them.
  CLineScan v = CLineScan::FromFile(f);
  std::string word;
  if (v.Word(&word)) gift->giveType = uint16_t(ParseGiveType(word.c_str()));
  v.Short(&gift->giveId);
  v.Decimal(&gift->giveAmount);
  v.Short(&gift->givenFlag);
  v.Short(&gift->requiredFlag);
  ReadText(v, &gift->giftText);
  ReadText(v, &gift->refusedText);
  // As with offers, a later GIVE: line takes the place of the gift already held.
  d.gift = std::move(gift);
  return 1;
}

// OFFERONCE: alone is a kEntryPart: its handler writes through d.offer, which is null until an
// OFFER: line has been read for the same NPC.
const DefKey<Def> kNPCKeys[] = {
    {"LOOK:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.lookText); }},
    {"OFFER:", KeyNeed::kEntry, ReadOffer},
    {"OFFERONCE:", KeyNeed::kEntryPart,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.offer->doneFlag); }},
    {"GIVE:", KeyNeed::kEntry, ReadGift},
    {"CCONV:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.convScript); }},
    {"ANCHOR:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.anchorDistance); }},
    {"NOCHECKREP", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kTalkNoCheckRep); }},
    {"COMBATTALK", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kTalkCombatTalk); }},
    {"NOCOMBAT", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kTalkNoCombat); }},
    {"HIDENAME", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kTalkHideName); }},
    {"NOSETMET", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kTalkNoSetMet); }},
};

// kPart and HasPart describe what the kEntryPart key depends on: the keyword that makes the part,
// and the test whether this definition has it.
struct NPCKind {
  using Def = CNPCDef;
  static constexpr char kLetter = 'N';
  static constexpr const char* kEntry = "N:";
  static constexpr const char* kName = "NPC def";
  static constexpr const char* kPart = "OFFER:";
  static constexpr auto& kKeys = kNPCKeys;
  static bool HasPart(const Def& def) { return def.offer != nullptr; }

  // "N: <id> "<name>" <behaviour> <store> "<talk text>"" on one line; "<NULL>" gives no name
  // or talk text.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    std::string text;
    // The id and the quoted name are both required, and the id is already stored when the name
    // turns out to be missing. This line has no tile.
    if (!v.Short(&d.id) || !v.Quoted(&text)) return;
    d.name.Replace(TextOrNone(text));
    // From here on the values are optional; text is used again as the buffer for the behaviour
    // word.
    if (v.Word(&text)) d.behavior = uint8_t(ParseBehavior(text.c_str()));
    v.Short(&d.store);
    ReadText(v, &d.talkText);
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CNPCDefList>* outList, int scenarioId) {
  return LoadDefsSection<NPCKind>(outList, scenarioId);
}
