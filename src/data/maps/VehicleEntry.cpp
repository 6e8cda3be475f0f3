/*
 * Reads a vehicle's entry line into a new object and writes vehicles back as text. Loading fills a
 * locally owned vehicle and hands it over only after its definition id proves nonzero. Saving is
 * split into three calls on the same open file, so the caller sets the order of entry, name and
 * cargo.
 */
#include "data/maps/VehicleEntry.h"

#include <new>

#include "data/items/ContainerBlock.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

int LoadVehicleEntry(FILE* file, std::unique_ptr<CVehicleObj>* out) {
  std::unique_ptr<CVehicleObj> vehicle(new (std::nothrow) CVehicleObj);
  if (!vehicle || !out || !file) return 0;
  const char* text = FReadRestOfLine(file);
  if (!text) return 0;
  CLineScan line(text, CLineScan::kFormatted);
  line.Short(&vehicle->id);
  line.Short(&vehicle->defId);
  line.Short(&vehicle->x);
  line.Short(&vehicle->y);
  line.Short(&vehicle->hp);
  // A line such as "5 0 10 12 30" is refused here, and *out keeps what it held.
  if (!vehicle->defId) {
    PrintLine("ERROR: Must define type ID");
    return 0;
  }
  *out = std::move(vehicle);
  return 1;
}

int SaveVehicleEntry(FILE* file, const CVehicleObj* vehicle) {
  if (!file || !vehicle) return 0;
  return std::fprintf(file, "V: %d %d %d %d %d\n", vehicle->id, vehicle->defId, vehicle->x,
                      vehicle->y, vehicle->hp) >= 0;
}

int SaveVehicleName(FILE* file, const CVehicleObj* vehicle) {
  if (!file || !vehicle) return 0;
  const char* name = vehicle->name.Get();
  // Having no name counts as success: the || skips the print and gives 1.
  return !name || std::fprintf(file, "VNAME: \"%s\"\n", name) >= 0;
}

int SaveVehicleCargo(FILE* file, const CVehicleObj* vehicle) {
  if (!file || !vehicle) return 0;
  if (!vehicle->cargo || (vehicle->def && vehicle->def->cargoCapacity <= 0)) return 1;
  return SaveContainerEntries(file, vehicle->cargo.get());
}
