// Items held by other items: stacks made in a chest, a bag or a cargo hold, and a vehicle's
// cargo hold reached, counted and filled. These are what the scripts and the treasure give
// through; the containers' own menus are operations of the game.
#pragma once

#include <cstdint>

class CGame;
class CIContainer;
class CItemObj;
class CVehicleObj;

// What the container menu lets the player do beyond listing, putting and sorting.
struct CUseContainerOpts {
  uint8_t takeAllowed = 1;
  uint8_t destroyAllowed = 0;
};

// Where a map item lies, kept before a script that may take it away runs for it: Gone tells
// afterwards whether its slot still holds it. An item in no map slot is never gone.
class MapItemWatch {
 public:
  MapItemWatch(const CGame& game, const CItemObj* item);
  bool Gone() const;

 private:
  const CGame& game_;
  const CItemObj* item_;
  uint16_t slot_ = 0;  // 0: not on the map
};

// A new stack of count units of the item, with full charges, at the head of the container;
// null, the failure printed, when it cannot be made, the count is negative or it does not fit
// within the capacity.
CItemObj* CreateContainerItem(CGame& game, CIContainer* container, int32_t capacity, uint16_t defId,
                              int32_t count);
// The vehicle's cargo hold, made empty when it has none; null without a vehicle or when it
// cannot be made.
CIContainer* GetVehicleContainer(CVehicleObj* vehicle);
// The units of the item in the vehicle's cargo; 0 without a vehicle or cargo.
int32_t GetCargoItemCount(const CVehicleObj* vehicle, uint16_t defId);
// n units of the item as one new stack in the vehicle's cargo: 1 given, 2 when they do not all
// fit within its CARGOCAP (nothing given), 0 on a failure.
int GiveCargo(CGame& game, CVehicleObj* vehicle, uint16_t defId, int32_t n);
