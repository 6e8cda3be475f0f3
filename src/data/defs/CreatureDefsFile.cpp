// The C section of objdefs.dat: creature definitions and their own powers.
#include <algorithm>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjDefsFile.h"
#include "data/defs/ObjDefsLoad.h"
#include "display/Tile.h"

namespace {

using Def = CCreatureDef;
using Load = DefLoad<Def>;

using enum KeywordReads;

// "POWER-IDRANGES: <n>; <low>-<high> ...": n pairs, those not given 0 0; a low of 0 ends the
// list, a high below its low is raised to it.
int ReadIdRanges(FILE* file, CPowerDef& power) {
  std::string line;
  if (const char* rest = FReadRestOfLine(file)) line = rest;
  // Without a semicolon find gives npos, so the whole line is parsed as the count and the pair
  // scan below gets an empty string.
  const size_t semicolon = line.find(';');
  const uint16_t count = uint16_t(ParseDecimal(line.substr(0, semicolon).c_str()));
  // The old ranges are dropped first, so a count of 0 clears them, and a failed allocation leaves
  // a count of 0 instead of one with no array behind it.
  power.idRangeCount = 0;
  power.idRanges.reset();
  if (!count) return 1;
  power.idRanges.reset(new (std::nothrow) CIdRange[count]());
  if (!power.idRanges) return 0;
  // This is the count the line announces, not the number of pairs found on it, so whoever walks
  // the array has to stop at a low of 0 as well.
  power.idRangeCount = count;
  CLineScan words(semicolon == std::string::npos ? "" : line.c_str() + semicolon + 1,
                  CLineScan::kFormatted);
  std::string word;
  for (int i = 0; i < count && words.Word(&word); ++i) {
    // Each word gets a scanner of its own, so a malformed pair cannot take characters from the
    // next. In "2; 5-9 12" the first pair is 5 to 9; the second has no hyphen, so its high is
    // still 0 and is raised to 12.
    CLineScan pair(word.c_str(), CLineScan::kFormatted);
    CIdRange& range = power.idRanges[i];
    pair.Short(&range.low);
    if (pair.Literal('-')) pair.Short(&range.high);
    if (!range.low) {
      range.high = 0;
      break;
    }
    range.high = std::max(range.high, range.low);
  }
  return 1;
}

// "POWER: "<name>" <type> <chance> <range> <duration> <resist item> <FX sound> <FX kind>".
int ReadPower(Load& l) {
  // The power is built apart and handed over at the end, so a failed allocation leaves the
  // definition's current one in place. A second POWER: line replaces the whole object with
  // everything POWER- lines had set in it, so those lines must follow the POWER: they extend.
  std::unique_ptr<CPowerDef> power(new (std::nothrow) CPowerDef);
  if (!power) return 0;
  CLineScan v = CLineScan::FromFile(l.file);
  ReadText(v, &power->name);
  std::string text;
  if (v.Word(&text)) power->powerType = uint16_t(ParsePowerType(text.c_str()));
  v.Short(&power->chance);
  v.Short(&power->range);
  v.Short(&power->duration);
  v.Short(&power->resistItem);
  // Sound comes before kind here, while POWER-FX: gives the same two fields in the opposite order.
  v.Short(&power->fxSound);
  v.Short(&power->fxKind);
  l.def.power = std::move(power);
  return 1;
}

// Ties each keyword to how its value is read, what it needs beforehand and the function that
// stores it. The KeyNeed::kPart functions dereference l.def.power without a test, so they rely on
// a POWER: line having created it, which is what CreatureKind::HasPart reports. A new rule that
// touches the power needs the same mark.
const DefRule<Def> kCreatureKeys[] = {
    {"SAVES:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       return ReadLineValues(l.file, &l.def.refSave, &l.def.fortSave, &l.def.willSave);
     }},
    {"RANGE:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.range); }},
    {"RANGEFX:", kValues, KeyNeed::kEntry,
     [](Load& l) {
       const std::string word = ReadValueWord(l.file);
       // A missing word keeps the color the definition already has and does not count as a
       // failure.
       if (!word.empty()) l.def.rangeFX = uint16_t(ParseColor(word.c_str()));
       return 1;
     }},
    {"ATTACKDELAY:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.attackDelay); }},
    {"LOOK:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.lookText); }},
    {"VTILE:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.vtile); }},
    {"FEARLESS", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(&l.def.combatFlags, kCombatFearless); }},
    {"ZOOMRANGED", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(&l.def.combatFlags, kCombatZoomRanged); }},
    {"DEFENDER", kNothing, KeyNeed::kEntry,
     [](Load& l) { return SetFlag(&l.def.combatFlags, kCombatDefender); }},
    {"BOARD:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       // VEHICLE: stores its number in boardValue1 too, so when a creature has both lines the
       // later one decides that value.
       SetFlag(&l.def.boardFlags, kBoardCreature);
       return ReadLineValues(l.file, &l.def.boardValue1, &l.def.boardValue2);
     }},
    {"VEHICLE:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       SetFlag(&l.def.boardFlags, kBoardLeavesVehicle);
       return ReadLineValues(l.file, &l.def.boardValue1);
     }},
    {"BOARDTILE", kNothing, KeyNeed::kEntryStrict,
     [](Load& l) { return SetFlag(&l.def.boardFlags, kBoardTile); }},
    {"WIND:", kLine, KeyNeed::kEntry, [](Load& l) { return ReadLineValues(l.file, &l.def.wind); }},
    {"EGROUP:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.encounterGroup); }},
    {"EGTREASURE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.egTreasure); }},
    {"AREFFECT:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       CLineScan::FromFile(l.file).Decimal(&l.def.attackEffect);
       return 1;
     }},
    {"EPOWER:", kLine, KeyNeed::kEntryStrict,
     [](Load& l) { return ReadLineValues(l.file, &l.def.specialEffect); }},
    {"RESISTANCE:", kLine, KeyNeed::kEntryStrict,
     [](Load& l) { return ReadLineValues(l.file, &l.def.resistanceGroup); }},
    {"KILLSCRIPT:", kLine, KeyNeed::kEntryStrict,
     [](Load& l) { return ReadLineValues(l.file, &l.def.killScript); }},
    {"REFID:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.triggerScript); }},
    {"TYPE:", kLine, KeyNeed::kEntryStrict,
     [](Load& l) { return ReadLineValues(l.file, &l.def.types[0], &l.def.types[1]); }},
    {"PLEVEL:", kLine, KeyNeed::kEntryStrict,
     [](Load& l) { return ReadLineValues(l.file, &l.def.powerLevel); }},
    {"MOVEEFFECT", kNothing, KeyNeed::kEntryStrict,
     [](Load& l) { return SetFlag(&l.def.moveFlags, kMoveEffect); }},
    {"POWER:", kLine, KeyNeed::kEntry, ReadPower},
    {"POWER-CHECKLOS", kNothing, KeyNeed::kPart,
     [](Load& l) {
       l.def.power->checkLOS = 1;
       return 1;
     }},
    {"POWER-IDRANGE:", kLine, KeyNeed::kPart,
     [](Load& l) {
       CPowerDef& p = *l.def.power;
       ReadLineValues(l.file, &p.param1, &p.param2);
       // A reversed range is cut down to its end, so 9 4 becomes 4 to 4. POWER-IDRANGES: does the
       // reverse and raises the end to the start.
       p.param1 = std::min(p.param1, p.param2);
       return 1;
     }},
    {"POWER-IDRANGES:", kLine, KeyNeed::kPart,
     [](Load& l) { return ReadIdRanges(l.file, *l.def.power); }},
    {"POWER-SAVE:", kLine, KeyNeed::kPart,
     [](Load& l) { return ReadLineValues(l.file, &l.def.power->saveTarget); }},
    {"POWER-DAMAGE:", kLine, KeyNeed::kPart,
     [](Load& l) {
       return ReadLineValues(l.file, &l.def.power->diceCount, &l.def.power->diceSides,
                             &l.def.power->diceBonus);
     }},
    {"POWER-RESITEM:", kLine, KeyNeed::kPart,
     [](Load& l) {
       // POWER: fills resistItem as well, so this line overrides the item given there and adds the
       // units.
       return ReadLineValues(l.file, &l.def.power->resistItem, &l.def.power->resistItemUnits);
     }},
    {"POWER-RID:", kLine, KeyNeed::kPart,
     [](Load& l) { return ReadLineValues(l.file, &l.def.power->resistanceId); }},
    {"POWER-FX:", kLine, KeyNeed::kPart,
     [](Load& l) { return ReadLineValues(l.file, &l.def.power->fxKind, &l.def.power->fxSound); }},
    {"POWER-RANGEFX:", kLine, KeyNeed::kPart,
     [](Load& l) { return ReadLineValues(l.file, &l.def.power->rangeFX); }},
    {"POWER-RIFX:", kLine, KeyNeed::kPart,
     [](Load& l) {
       return ReadLineValues(l.file, &l.def.power->resistedFXKind, &l.def.power->resistedFXSound);
     }},
};

// Describes the C section to the LoadDefsSection template: its letter and keywords, the rule table
// and the reader of an entry's opening values. ItemKind does the same for items under the same
// member names, so a renamed member has to change in both.
struct CreatureKind {
  using Def = CCreatureDef;
  static constexpr char kLetter = 'C';
  static constexpr const char* kEntry = "C:";
  static constexpr const char* kName = "creature def";
  static constexpr const char* kPart = "POWER:";
  static constexpr auto& kKeys = kCreatureKeys;
  static bool HasPart(const Def& def) { return def.power != nullptr; }

  // "C: <id> "<name>" <tile> <kind> <move class> <behaviour> <max HP> <AC> <AB> <dice count>
  // <dice sides> <damage bonus> <XP> <treasure>", over as many lines as it likes.
  static void ReadEntry(FILE* f, Def& d) {
    // Values are taken in file order and the first one missing ends the reading, here and in
    // ReadEntryValues, so the later fields keep what they held before.
    if (!FReadUShort(f, &d.id)) return;
    const char* name = FReadQuotedValue(f);
    if (!name) return;
    d.name.Replace(name);
    ReadEntryValues(f, d);
  }

  static void ReadEntryValues(FILE* f, Def& d) {
    if (!FReadUShort(f, &d.tile) || !FReadUShort(f, &d.kind)) return;
    std::string word = ReadValueWord(f);
    if (word.empty()) return;
    d.moveClass = ParseTerrainType(word.c_str());
    if ((word = ReadValueWord(f)).empty()) return;
    d.behavior = uint8_t(ParseBehavior(word.c_str()));
    // The order of these pointers is the order of the numbers in the file, so it cannot be
    // rearranged.
    int16_t* const numbers[] = {&d.maxHP,           &d.ac,         &d.ab, &d.damageDiceCount,
                                &d.damageDiceSides, &d.damageBonus};
    for (int16_t* field : numbers) {
      uint16_t value;
      // Each number is read as unsigned 16 bits and then converted to the signed field, so 65535
      // is stored as -1.
      if (!FReadUShort(f, &value)) return;
      *field = int16_t(value);
    }
    // The treasure table is read only once the experience has been, as it stands behind it in the
    // file.
    if (FReadInt(f, &d.experience)) FReadUShort(f, &d.treasureTable);
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CCreatureDefList>* outList, int scenarioId) {
  return LoadDefsSection<CreatureKind>(outList, scenarioId);
}

std::vector<KeywordWord> CreatureDefKeywords() {
  // The entry keyword is not in kCreatureKeys, so it is passed separately to be part of the
  // returned words.
  const KeywordWord entry[] = {{CreatureKind::kEntry, KeywordReads::kLine}};
  return KeywordWordsOf(entry, kCreatureKeys);
}
