// The L section of objdefs.dat: location definitions.
#include "data/KeywordValues.h"
#include "data/ObjDefsFile.h"
#include "data/ObjDefsLoad.h"

namespace {

using Def = CLocationDef;

// The leading :: is needed: inside this namespace a plain SetFlag finds only this overload, which
// hides the shared helper that takes a pointer to the flag byte.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.locationFlags, bit); }

// A keyword with a colon reads its value from the file; a bare word sets a flag or field and
// ignores the file, so its handler leaves that parameter unnamed.
const DefKey<Def> kLocationKeys[] = {
    {"ENTER", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kLocationEnter); }},
    {"LOOK:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.lookText); }},
    {"VTILE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.vtile); }},
    {"LSOUND:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.soundBefore, &d.soundAfter); }},
    {"LFX:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.fxBefore, &d.fxAfter); }},
    {"BMESSAGE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.beforeText); }},
    {"AMESSAGE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.afterText); }},
    {"VEHICLES", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kLocationVehicles); }},
    {"WAIT:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.waitMs); }},
    {"CBUFFERING", KeyNeed::kEntry,
     [](FILE*, Def& d) {
       // Kept in a field of its own and not as a bit of locationFlags, so the handler returns 1
       // itself.
       d.buffering = 1;
       return 1;
     }},
    {"NOBASETILE", KeyNeed::kEntry, [](FILE*, Def& d) { return SetFlag(d, kLocationNoBaseTile); }},
    {"AMESSAGEDARK", KeyNeed::kEntry,
     [](FILE*, Def& d) { return SetFlag(d, kLocationAMessageDark); }},
};

// No key in the table above is a kEntryPart, so kPart is empty and HasPart answers false.
struct LocationKind {
  using Def = CLocationDef;
  static constexpr char kLetter = 'L';
  static constexpr const char* kEntry = "L:";
  static constexpr const char* kName = "location def";
  static constexpr const char* kPart = "";
  static constexpr auto& kKeys = kLocationKeys;
  static bool HasPart(const Def&) { return false; }

  // "L: <id> "<name>" <tile> <location kind> <link type> <node mark>" on one line.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    // Without a valid head the other fields are left as they were; the function returns nothing,
    // so the caller is not told.
    if (!ReadEntryHead(v, d)) return;
    std::string text;
    if (v.Word(&text)) d.kind = uint16_t(ParseLocationKind(text.c_str()));
    if (v.Word(&text)) d.linkType = uint8_t(ParseLocationType(text.c_str()));
    // The result is not looked at: a line that stops early leaves the node mark as it was.
    v.Decimal(&d.nodeMark);
  }
};

}  // namespace

// The list type alone picks the overload, and LocationKind supplies the keywords and the entry
// reader.
int LoadCreateDefs(std::unique_ptr<CLocationDefList>* outList, int scenarioId) {
  return LoadDefsSection<LocationKind>(outList, scenarioId);
}
