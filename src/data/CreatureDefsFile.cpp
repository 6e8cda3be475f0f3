// The C section of objdefs.dat: creature definitions and their own powers.
#include "data/KeywordValues.h"
#include "data/ObjDefsFile.h"
#include "data/ObjDefsLoad.h"
#include "display/Tile.h"

namespace {

using Def = CCreatureDef;

// "POWER-IDRANGES: <n>; <low>-<high> ...": n pairs, those not given 0 0; a low of 0 ends the
// list, a high below its low is raised to it.
int ReadIdRanges(FILE* file, CPowerDef& power) {
  // The text is copied because the count and the pairs are both taken from it, in separate scans.
  std::string line;
  if (const char* rest = FReadRestOfLine(file)) line = rest;
  const size_t semicolon = line.find(';');
  // Without a semicolon, npos as the length takes the whole line as the count. The cut to 16 bits
  // limits the array: 65537 becomes 1.
  const uint16_t count = uint16_t(ParseDecimal(line.substr(0, semicolon).c_str()));
  power.idRangeCount = 0;
  // The old array goes before anything can fail, so a count of 0 or a failed allocation leaves an
  // empty list, with count and array in step.
  power.idRanges.reset();
  if (!count) return 1;
  // The empty parentheses value-initialise the pairs, which is what makes those not given 0 0.
  power.idRanges.reset(new (std::nothrow) CIdRange[count]());
  if (!power.idRanges) return 0;
  power.idRangeCount = count;
  CLineScan words(semicolon == std::string::npos ? "" : line.c_str() + semicolon + 1,
                  CLineScan::kFormatted);
  std::string word;
  // Ends at the count or when the words run out, whichever comes first; pairs beyond the count are
  // ignored.
  for (int i = 0; i < count && words.Word(&word); ++i) {
    CLineScan pair(word.c_str(), CLineScan::kFormatted);
    CIdRange& range = power.idRanges[i];
    pair.Short(&range.low);
    if (pair.Literal('-')) pair.Short(&range.high);
    // In "0-7" the 7 has already been stored, so it is cleared again to leave the end mark as 0 0.
    if (!range.low) {
      range.high = 0;
      break;
    }
    // A single number becomes a range of one, since its high is still 0: "5" gives 5-5. Likewise
    // "9-3" gives 9-9, while "3-9" stays as it is.
    range.high = std::max(range.high, range.low);
  }
  return 1;
}

// "POWER: "<name>" <type> <chance> <range> <duration> <resist item> <FX sound> <FX kind>".
int ReadPower(FILE* file, Def& def) {
  // The power is built apart and handed over last. A failed allocation therefore leaves an earlier
  // power in place, and a successful one frees it through the assignment.
  std::unique_ptr<CPowerDef> power(new (std::nothrow) CPowerDef);
  if (!power) return 0;
  // The results of the reads below are not checked, so a short line still makes a power.
  CLineScan v = CLineScan::FromFile(file);
  ReadText(v, &power->name);
  std::string text;
  if (v.Word(&text)) power->powerType = uint16_t(ParsePowerType(text.c_str()));
  v.Short(&power->chance);
  v.Short(&power->range);
  v.Short(&power->duration);
  v.Short(&power->resistItem);
  // The sound comes before the kind on this line, while POWER-FX: takes the kind first.
  v.Short(&power->fxSound);
  v.Short(&power->fxKind);
  def.power = std::move(power);
  return 1;
}

// Each row gives a token, what must exist before it, and the function that reads its values. The
// kPart rows dereference def.power without a test, so they must be called only when HasPart is
// true, that is, after a POWER: line. ReadPower and ReadIdRanges return 0 only when memory runs
// out.
const DefKey<Def> kCreatureKeys[] = {
    {"SAVES:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.refSave, &d.fortSave, &d.willSave); }},
    {"RANGE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.range); }},
    {"RANGEFX:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       // An empty word means that no value was found, and the colour set so far is kept.
       const std::string word = ReadValueWord(f);
       if (!word.empty()) d.rangeFX = uint16_t(ParseColor(word.c_str()));
       return 1;
     }},
    {"ATTACKDELAY:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.attackDelay); }},
    {"LOOK:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.lookText); }},
    {"VTILE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.vtile); }},
    {"FEARLESS", KeyNeed::kEntry,
     [](FILE*, Def& d) { return SetFlag(&d.combatFlags, kCombatFearless); }},
    {"ZOOMRANGED", KeyNeed::kEntry,
     [](FILE*, Def& d) { return SetFlag(&d.combatFlags, kCombatZoomRanged); }},
    {"DEFENDER", KeyNeed::kEntry,
     [](FILE*, Def& d) { return SetFlag(&d.combatFlags, kCombatDefender); }},
    {"BOARD:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       // The flag is set before the values are read, so it holds even when they are missing.
       SetFlag(&d.boardFlags, kBoardCreature);
       return ReadLineValues(f, &d.boardValue1, &d.boardValue2);
     }},
    {"VEHICLE:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       SetFlag(&d.boardFlags, kBoardLeavesVehicle);
       return ReadLineValues(f, &d.boardValue1);
     }},
    {"BOARDTILE", KeyNeed::kEntryStrict,
     [](FILE*, Def& d) { return SetFlag(&d.boardFlags, kBoardTile); }},
    {"WIND:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.wind); }},
    {"EGROUP:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.encounterGroup); }},
    {"EGTREASURE:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.egTreasure); }},
    {"AREFFECT:", KeyNeed::kEntry,
     [](FILE* f, Def& d) {
       // The outcome of the read is dropped on purpose of the return value: a line without a
       // number does not count as a failure.
       CLineScan::FromFile(f).Decimal(&d.attackEffect);
       return 1;
     }},
    {"EPOWER:", KeyNeed::kEntryStrict,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.specialEffect); }},
    {"RESISTANCE:", KeyNeed::kEntryStrict,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.resistanceGroup); }},
    {"KILLSCRIPT:", KeyNeed::kEntryStrict,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.killScript); }},
    {"REFID:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.triggerScript); }},
    {"TYPE:", KeyNeed::kEntryStrict,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.types[0], &d.types[1]); }},
    {"PLEVEL:", KeyNeed::kEntryStrict,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.powerLevel); }},
    {"MOVEEFFECT", KeyNeed::kEntryStrict,
     [](FILE*, Def& d) { return SetFlag(&d.moveFlags, kMoveEffect); }},
    {"POWER:", KeyNeed::kEntry, ReadPower},
    {"POWER-CHECKLOS", KeyNeed::kPart,
     [](FILE*, Def& d) {
       d.power->checkLOS = 1;
       return 1;
     }},
    {"POWER-IDRANGE:", KeyNeed::kPart,
     [](FILE* f, Def& d) {
       CPowerDef& p = *d.power;
       ReadLineValues(f, &p.param1, &p.param2);
       // Orders the pair by lowering the first value, so 9 3 becomes 3 3. POWER-IDRANGES: does the
       // opposite and raises the high.
       p.param1 = std::min(p.param1, p.param2);
       return 1;
     }},
    {"POWER-IDRANGES:", KeyNeed::kPart, [](FILE* f, Def& d) { return ReadIdRanges(f, *d.power); }},
    {"POWER-SAVE:", KeyNeed::kPart,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.power->saveTarget); }},
    {"POWER-DAMAGE:", KeyNeed::kPart,
     [](FILE* f, Def& d) {
       return ReadLineValues(f, &d.power->diceCount, &d.power->diceSides, &d.power->diceBonus);
     }},
    {"POWER-RESITEM:", KeyNeed::kPart,
     [](FILE* f, Def& d) {
       // Replaces the resist item already given on the POWER: line and adds its units, which that
       // line cannot carry.
       return ReadLineValues(f, &d.power->resistItem, &d.power->resistItemUnits);
     }},
    {"POWER-RID:", KeyNeed::kPart,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.power->resistanceId); }},
    {"POWER-FX:", KeyNeed::kPart,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.power->fxKind, &d.power->fxSound); }},
    {"POWER-RANGEFX:", KeyNeed::kPart,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.power->rangeFX); }},
    {"POWER-RIFX:", KeyNeed::kPart,
     [](FILE* f, Def& d) {
       return ReadLineValues(f, &d.power->resistedFXKind, &d.power->resistedFXSound);
     }},
};

// Describes creatures to the shared loader LoadDefsSection: the section letter, the tokens that
// start an entry and its part, the key table and the reader of the entry line. Everything is
// static because the loader gets only the type, as a template argument, and no object.
struct CreatureKind {
  using Def = CCreatureDef;
  static constexpr char kLetter = 'C';
  static constexpr const char* kEntry = "C:";
  static constexpr const char* kName = "creature def";
  static constexpr const char* kPart = "POWER:";
  // The reference binds to the array itself and keeps its length in the type; a plain auto would
  // decay to a pointer.
  static constexpr auto& kKeys = kCreatureKeys;
  static bool HasPart(const Def& def) { return def.power != nullptr; }

  // "C: <id> "<name>" <tile> <kind> <move class> <behaviour> <max HP> <AC> <AB> <dice count>
  // <dice sides> <damage bonus> <XP> <treasure>", over as many lines as it likes.
  static void ReadEntry(FILE* f, Def& d) {
    // Reads straight from the file instead of from a line scan, which is what lets an entry span
    // lines. A missing value ends the reading without a message, and the fields after it are not
    // touched.
    if (!FReadUShort(f, &d.id)) return;
    const char* name = FReadQuotedValue(f);
    if (!name) return;
    d.name.Replace(name);
    ReadEntryValues(f, d);
  }

  // Carries on after the name, in file order. Each step returns at the first missing value,
  // because reading on would put later values into the wrong fields.
  static void ReadEntryValues(FILE* f, Def& d) {
    if (!FReadUShort(f, &d.tile) || !FReadUShort(f, &d.kind)) return;
    std::string word = ReadValueWord(f);
    if (word.empty()) return;
    d.moveClass = ParseTerrainType(word.c_str());
    if ((word = ReadValueWord(f)).empty()) return;
    d.behavior = uint8_t(ParseBehavior(word.c_str()));
    // The order of these pointers is the order of the numbers in the file, so moving one changes
    // which field a number lands in.
    int16_t* const numbers[] = {&d.maxHP,           &d.ac,         &d.ab, &d.damageDiceCount,
                                &d.damageDiceSides, &d.damageBonus};
    for (int16_t* field : numbers) {
      // Read as unsigned and cast back when stored, so 65534 ends up as -2.
      uint16_t value;
      if (!FReadUShort(f, &value)) return;
      *field = int16_t(value);
    }
    // The experience is a full int, unlike the 16-bit numbers before it, and the treasure table is
    // tried only if it was read.
    if (FReadInt(f, &d.experience)) FReadUShort(f, &d.treasureTable);
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CCreatureDefList>* outList, int scenarioId) {
  return LoadDefsSection<CreatureKind>(outList, scenarioId);
}
