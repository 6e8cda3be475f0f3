// What a vehicle's cargo hold carries, as the character's screens show it.
#pragma once

#include <cstdint>

class CVehicleObj;

// Units of the item definition in the vehicle's cargo; 0 without vehicle or cargo. Until the
// containers are built it prints that it is not built yet and gives 0.
int32_t GetCargoItemCount(const CVehicleObj* vehicle, uint16_t id);
