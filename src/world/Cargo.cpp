/*
 * Gives 0 for any vehicle and item id, reading neither argument.
 */
#include "world/Cargo.h"

#include "framework/Print.h"

int32_t GetCargoItemCount(const CVehicleObj*, uint16_t) {
  PrintLine("ERROR (GetCargoItemCount): not built yet");
  return 0;
}
