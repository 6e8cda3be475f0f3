// The V section of objdefs.dat: vehicle definitions.
#include "data/ObjDefsFile.h"
#include "data/ObjDefsLoad.h"
#include "display/Tile.h"

namespace {

using Def = CVehicleDef;

// A vehicle is carried as an item or carries cargo, never both.
int ReadPortableItem(FILE* f, Def& d) {
  // Has no value until Short succeeds, so a line without a number must return before it is used.
  uint16_t item;
  if (!CLineScan::FromFile(f).Short(&item)) return 1;
  // Whichever of the two keywords comes first wins. After CARGOCAP: 50, the line ITEMDEF: 7 prints
  // the error and leaves portableItem alone; the result is still 1.
  if (d.cargoCapacity)
    PrintLine("ERROR (LoadCreateDefs): A vehicle that holds cargo may not be portable");
  else
    d.portableItem = item;
  return 1;
}

// The mirror of ReadPortableItem. A capacity of 0 does not count as cargo, so ITEMDEF: may still
// follow it.
int ReadCargoCapacity(FILE* f, Def& d) {
  int capacity;
  if (!CLineScan::FromFile(f).Int(&capacity)) return 1;
  if (d.portableItem)
    PrintLine("ERROR (LoadCreateDefs): A portable vehicle may not hold cargo");
  else
    d.cargoCapacity = capacity;
  return 1;
}

// ITEMDEF: and CARGOCAP: have functions of their own because each must look at the other's field;
// the rest only store what they read.
const DefKey<Def> kVehicleKeys[] = {
    {"LOOK:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineText(f, &d.lookText); }},
    {"VTILE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadValue(f, &d.vtile); }},
    {"VLTERRAIN:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadValue(f, &d.landingMoveClass); }},
    {"VSOUND:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.moveSound, &d.loopSound); }},
    {"ITEMS:", KeyNeed::kEntry,
     [](FILE* f, Def& d) { return ReadLineValues(f, &d.items[0], &d.items[1], &d.items[2]); }},
    {"ITEMDEF:", KeyNeed::kEntry, ReadPortableItem},
    {"CARGOCAP:", KeyNeed::kEntry, ReadCargoCapacity},
    {"HP:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.maxHP); }},
    {"AC:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.ac); }},
    {"WIND:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.wind); }},
    {"TYPE:", KeyNeed::kEntry, [](FILE* f, Def& d) { return ReadLineValues(f, &d.vehicleType); }},
};

// No key depends on an earlier part of the entry, hence the empty kPart and the constant HasPart.
struct VehicleKind {
  using Def = CVehicleDef;
  static constexpr char kLetter = 'V';
  static constexpr const char* kEntry = "V:";
  static constexpr const char* kName = "vehicle def";
  static constexpr const char* kPart = "";
  static constexpr auto& kKeys = kVehicleKeys;
  static bool HasPart(const Def&) { return false; }

  // "V: <id> "<name>" <tile> <vehicle kind> <move class> <speed factor> <weapon>" on one line.
  static void ReadEntry(FILE* f, Def& d) {
    CLineScan v = CLineScan::FromFile(f);
    // Without a valid head the rest of the line is not read.
    if (!ReadEntryHead(v, d)) return;
    std::string text;
    v.Short(&d.kind);
    // Only the move class goes through a word and a parser; the vehicle kind before it is a plain
    // number. The order of the calls is the order of the line, and a value that is missing leaves
    // its field unchanged.
    if (v.Word(&text)) d.moveClass = ParseTerrainType(text.c_str());
    v.Float(&d.speedFactor);
    v.Short(&d.weapon);
  }
};

}  // namespace

// VehicleKind brings the keyword table and the entry reader to the shared section loader.
int LoadCreateDefs(std::unique_ptr<CVehicleDefList>* outList, int scenarioId) {
  return LoadDefsSection<VehicleKind>(outList, scenarioId);
}
