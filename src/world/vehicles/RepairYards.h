// The repair yard's dialog: one of the party's vehicles chosen, priced and mended.
#pragma once

#include <cstdint>

#include "data/maps/MapObjects.h"
#include "data/stores/Stores.h"

// Lists the map's vehicles and the held VEHICLE entries of the inventory that the yard serves,
// then mends the chosen one as far as the currency (null: none) pays. Always 1: every end of
// the dialog is an answer.
int RepairAtYard(const CGRepairStore& yard, int32_t* currency, float modifier,
                 CVehicleObjList* vehicles, CItemObjList* inventory, int x, int y);
