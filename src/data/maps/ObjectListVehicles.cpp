// Vehicle lists (VLIST:): V: entries and the lines that fill the vehicle before them, its
// cargo among them.
#include <memory>

#include "data/FileKeywords.h"
#include "data/items/ContainerBlock.h"
#include "data/maps/ObjectListLoad.h"
#include "data/maps/VehicleEntry.h"

namespace {

using VehicleLoad = ObjectLoad<CVehicleObj>;

int ReadVehicle(VehicleLoad& l) {
  std::unique_ptr<CVehicleObj> vehicle;
  if (!LoadVehicleEntry(l.File(), &vehicle)) return 0;
  const uint16_t given = vehicle->id;
  l.Place(std::move(vehicle), given);
  return 1;
}

// One cargo block: a second would take the place of the first, whose contents would be lost.
int ReadCargo(VehicleLoad& l) {
  if (l.current->cargo) return RefuseHeldObject();
  l.current->cargo = LoadContainerEntries(&l.reader);
  return l.current->cargo != nullptr;
}

using L = VehicleLoad;
using V = CVehicleObj;
using KeywordReads::kBlock;
using KeywordReads::kLine;
constexpr ObjNeed kStrict = ObjNeed::kObjectStrict;

const ObjRule<L> kVehicleRules[] = {
    {"V:", kLine, ObjNeed::kNothing, ReadVehicle},
    {"VDEFENDER:", kLine, kStrict, ReadShorts<L, &V::defenderGroup>},
    {"INV:", kBlock, kStrict, ReadCargo},
    {"AMMO:", kLine, kStrict, ReadShorts<L, &V::ammo>},
    {"NAME:", kLine, kStrict, ReadText<L, &V::name>},
};

}  // namespace

int ReadObjectSection(CDataFileReader& reader, CVehicleObjList& list) {
  VehicleLoad load(reader, list, "vehicle");
  return ReadObjectLines(load, kVehicleRules);
}

std::vector<KeywordWord> VehicleObjectKeywords() { return KeywordWordsOf(kVehicleRules); }
