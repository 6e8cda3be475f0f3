// The V section of objdefs.dat: vehicle definitions.
#include "data/FileKeywords.h"
#include "data/defs/ObjDefsFile.h"
#include "data/defs/ObjDefsLoad.h"
#include "display/Tile.h"

namespace {

using Def = CVehicleDef;
using Load = DefLoad<Def>;

using enum KeywordReads;

// A vehicle is carried as an item or carries cargo, never both.
int ReadPortableItem(Load& l) {
  // Whichever of ITEMDEF: and CARGOCAP: comes first with a value other than 0 stands and the later
  // one is refused, so this check and the one in ReadCargoCapacity have to stay a pair.
  uint16_t item;
  if (!CLineScan::FromFile(l.file).Short(&item)) return 1;
  if (l.def.cargoCapacity)
    PrintLine("ERROR (LoadCreateDefs): A vehicle that holds cargo may not be portable");
  else
    l.def.portableItem = item;
  // A refused or unreadable value also gives 1; the field just keeps what it had.
  return 1;
}

int ReadCargoCapacity(Load& l) {
  int capacity;
  if (!CLineScan::FromFile(l.file).Int(&capacity)) return 1;
  // Only a nonzero item blocks cargo: after ITEMDEF: 12 a CARGOCAP: 500 is dropped, after ITEMDEF:
  // 0 it is stored.
  if (l.def.portableItem)
    PrintLine("ERROR (LoadCreateDefs): A portable vehicle may not hold cargo");
  else
    l.def.cargoCapacity = capacity;
  return 1;
}

const DefRule<Def> kVehicleKeys[] = {
    {"LOOK:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineText(l.file, &l.def.lookText); }},
    {"VTILE:", kValues, KeyNeed::kEntry, [](Load& l) { return ReadValue(l.file, &l.def.vtile); }},
    {"VLTERRAIN:", kValues, KeyNeed::kEntry,
     [](Load& l) { return ReadValue(l.file, &l.def.landingMoveClass); }},
    {"VSOUND:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.moveSound, &l.def.loopSound); }},
    {"ITEMS:", kLine, KeyNeed::kEntry,
     [](Load& l) {
       return ReadLineValues(l.file, &l.def.items[0], &l.def.items[1], &l.def.items[2]);
     }},
    {"ITEMDEF:", kLine, KeyNeed::kEntry, ReadPortableItem},
    {"CARGOCAP:", kLine, KeyNeed::kEntry, ReadCargoCapacity},
    {"HP:", kLine, KeyNeed::kEntry, [](Load& l) { return ReadLineValues(l.file, &l.def.maxHP); }},
    {"AC:", kLine, KeyNeed::kEntry, [](Load& l) { return ReadLineValues(l.file, &l.def.ac); }},
    {"WIND:", kLine, KeyNeed::kEntry, [](Load& l) { return ReadLineValues(l.file, &l.def.wind); }},
    {"TYPE:", kLine, KeyNeed::kEntry,
     [](Load& l) { return ReadLineValues(l.file, &l.def.vehicleType); }},
};

struct VehicleKind {
  using Def = CVehicleDef;
  static constexpr char kLetter = 'V';
  static constexpr const char* kEntry = "V:";
  static constexpr const char* kName = "vehicle def";
  static constexpr const char* kPart = "";
  // A reference keeps the array type, and with it the number of rules, which a pointer would lose.
  static constexpr auto& kKeys = kVehicleKeys;
  static bool HasPart(const Def&) { return false; }

  // "V: <id> "<name>" <tile> <vehicle kind> <move class> <speed factor> <weapon>" on one line.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    // Without a readable head the rest of the line is not read, and the fields below keep the
    // values they had.
    if (!ReadEntryHead(v, d)) return;
    std::string text;
    v.Short(&d.kind);
    // The move class stands in the file as a word and is stored as what ParseTerrainType makes of
    // it; a missing word leaves it unchanged.
    if (v.Word(&text)) d.moveClass = ParseTerrainType(text.c_str());
    v.Float(&d.speedFactor);
    v.Short(&d.weapon);
  }
};

}  // namespace

int LoadCreateDefs(std::unique_ptr<CVehicleDefList>* outList, int scenarioId) {
  return LoadDefsSection<VehicleKind>(outList, scenarioId);
}

std::vector<KeywordWord> VehicleDefKeywords() {
  // V: opens an entry and is no rule of the table, so it has to be added here to appear among the
  // section's keywords.
  const KeywordWord entry[] = {{VehicleKind::kEntry, KeywordReads::kLine}};
  return KeywordWordsOf(entry, kVehicleKeys);
}
