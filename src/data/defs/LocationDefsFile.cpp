// The L section of objdefs.dat: location definitions.
#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjDefsFile.h"
#include "data/defs/ObjDefsLoad.h"

namespace {

using Def = CLocationDef;
using Load = DefLoad<Def>;

using enum KeywordReads;

// This overload hides the global SetFlag, so the call needs its "::". The bit is ORed in, so a
// repeated keyword changes nothing and the other flags stay.
int SetFlag(Def& d, uint8_t bit) { return ::SetFlag(&d.locationFlags, bit); }

// Each rule needs just an entry, so a keyword before the first "L:" is passed over and the load
// goes on. For example, "LSOUND: 12 14" puts 12 in soundBefore and 14 in soundAfter.
const DefRule<Def> kLocationKeys[] = {
    {"ENTER", kNothing, KeyNeed::kEntry, [](Load& l) { return SetFlag(l.def, kLocationEnter); }},
    {"LOOK:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.lookText); }},
    {"VTILE:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.vtile); }},
    {"LSOUND:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.soundBefore, &l.def.soundAfter); }},
    {"LFX:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.fxBefore, &l.def.fxAfter); }},
    {"BMESSAGE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.beforeText); }},
    {"AMESSAGE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.afterText); }},
    {"VEHICLES", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(l.def, kLocationVehicles); }},
    {"WAIT:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.waitMs); }},
    {"CBUFFERING", kNothing, KeyNeed::kEntry,
     [](Load& l) {
       // Kept in a byte of its own, not as a bit of locationFlags.
       l.def.buffering = 1;
       return 1;
     }},
    {"NOBASETILE", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(l.def, kLocationNoBaseTile); }},
    {"AMESSAGEDARK", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(l.def, kLocationAMessageDark); }},
};

struct LocationKind {
  using Def = CLocationDef;
  static constexpr char kLetter = 'L';
  static constexpr const char* kEntry = "L:";
  static constexpr const char* kName = "location def";
  static constexpr const char* kPart = "";
  static constexpr auto& kKeys = kLocationKeys;
  // No location keyword asks for kPart or kEntryPart, so this answer refuses nothing.
  static bool HasPart(const Def&) { return false; }

  // "L: <id> "<name>" <tile> <location kind> <link type> <node mark>" on one line.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    // After this return kind, linkType and nodeMark are still 0, yet the section goes on to list
    // the entry under the id it has.
    if (!ReadEntryHead(v, d)) return;
    std::string text;
    if (v.Word(&text)) d.kind = uint16_t(ParseLocationKind(text.c_str()));
    if (v.Word(&text)) d.linkType = uint8_t(ParseLocationType(text.c_str()));
    v.Decimal(&d.nodeMark);
  }
};

}  // namespace

// The list type picks the overload and has to fit LocationKind::Def; another kind here would not
// compile.
int LoadCreateDefs(std::unique_ptr<CLocationDefList>* outList, int scenarioId) {
  return LoadDefsSection<LocationKind>(outList, scenarioId);
}

std::vector<KeywordWord> LocationDefKeywords() {
  // "L:" is added here because the section reader matches it itself, before it looks in the table.
  const KeywordWord entry[] = {{LocationKind::kEntry, KeywordReads::kLine}};
  return KeywordWordsOf(entry, kLocationKeys);
}
