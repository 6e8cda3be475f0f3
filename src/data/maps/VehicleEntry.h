// The vehicle entry line "V: id definition x y hit-points" of object lists, items and
// inventories, with the own name on a line of its own after it.
#pragma once

#include <cstdio>
#include <memory>

#include "data/maps/MapObjects.h"

// Reads the rest of the line after "V:" into a new vehicle, handed out only when the line
// holds an entry with a definition id; 0 otherwise ("ERROR: Must define type ID" for id 0).
int LoadVehicleEntry(FILE* file, std::unique_ptr<CVehicleObj>* out);
// The "V:" line, and the "VNAME:" line when the vehicle has a name of its own; 0 for none.
int SaveVehicleEntry(FILE* file, const CVehicleObj* vehicle);
int SaveVehicleName(FILE* file, const CVehicleObj* vehicle);
// The cargo's container block, when the vehicle holds cargo and its definition (once bound) has
// room for it; 1 when there is none to write, 0 for no vehicle.
int SaveVehicleCargo(FILE* file, const CVehicleObj* vehicle);
