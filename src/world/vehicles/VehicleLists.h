// The map's vehicles as the vehicle menus and scripts list them: mode 1 those with hull points,
// mode 2 those with a cargo hold, any other mode all, each numbered from 1 with where it lies
// from a position.
#pragma once

#include "data/maps/MapObjects.h"

// The vehicles the mode admits, one line each; the number printed.
int ListMapVehicles(const CVehicleObjList* list, int mode, int x, int y);
// The n-th vehicle ListMapVehicles shows in the same mode; null when there is none.
CVehicleObj* GetListedMapVehicle(const CVehicleObjList* list, int mode, int n);
// One of them chosen by number; null when there are none or the answer is empty.
CVehicleObj* SelectMapVehicle(const CVehicleObjList* list, int mode, int x, int y);
