// Boarding and leaving a vehicle: the character takes the vehicle's move class, tile, armour
// class and sounds, and the rates in force follow its speed factor, each running countdown
// keeping its share of the interval.
#include <memory>

#include "data/maps/QMap.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kSoundLoop = 3, kSoundStop = 4;

struct Rates {
  int16_t food;
  uint8_t light, poison, terrain;
};

Rates RatesInForce(const CGame& game) {
  return {game.foodRate, game.lightRate, game.poisonPCRate, game.terrainRate};
}

// Truncated toward zero and kept in the field's width.
template <class T>
T AtSpeed(T rate, float speed) {
  return T(int(float(rate) * speed));
}

// Each countdown from the rate it ran at, in the order food, light, poison, terrain; the
// terrain's pace one turn shorter than its rate.
void RescaleTimers(CGame& game, const Rates& old) {
  game.RescaleFoodTimer(old.food);
  game.RescaleLightTimer(old.light);
  game.RescalePoisonTimer(old.poison);
  game.terrainPRate = game.terrainRate ? uint8_t(game.terrainRate - 1) : 0;
  game.RescaleTerrainTimer(old.terrain);
}

}  // namespace

int CGame::BoardVehicle(std::unique_ptr<CVehicleObj>* vehicle) {
  CPCRecord* pc = activeChar.get();
  CCreatureDef* figure = pc && pc->creature ? pc->creature->def : nullptr;
  if (!figure || !vehicle || !*vehicle || !(*vehicle)->def) return 0;
  const Rates old = RatesInForce(*this);
  if (pc->vehicle) {
    // Asked while still aboard: a full list refuses before anything changes.
    if (!CheckVehicleSlot()) return 0;
    std::unique_ptr<CVehicleObj> left;
    const int exited = ExitVehicle(&left);
    if (!AddVehicleToMap(&left, pcX, pcY) || !exited) return 0;
  }
  const CVehicleDef& def = *(*vehicle)->def;
  pc->vehicle = std::move(*vehicle);
  figure->moveClass = def.moveClass;
  figure->tile = def.tile;
  pcTile = def.tile;
  if (def.ac >= 0)
    pc->vehicleAC =
        int16_t(def.ac + PCATTRIBMOD + (pc->attrib[kAttribDEX] + pc->attrib[kAttribINT]) / 2);
  foodRate = AtSpeed(foodRate, def.speedFactor);
  lightRate = AtSpeed(lightRate, def.speedFactor);
  poisonPCRate = AtSpeed(poisonPCRate, def.speedFactor);
  terrainRate = AtSpeed(terrainRate, def.speedFactor);
  RescaleTimers(*this, old);
  stepSound = int16_t(def.moveSound);
  return !def.loopSound || PlaySound(def.loopSound, kSoundLoop);
}

int CGame::ExitVehicle(std::unique_ptr<CVehicleObj>* left) {
  CPCRecord* pc = activeChar.get();
  if (!left || !pc || !pc->vehicle) return 0;
  const Rates old = RatesInForce(*this);
  *left = std::move(pc->vehicle);
  if (CCreatureDef* figure = pc->creature ? pc->creature->def : nullptr) {
    figure->moveClass = pc->baseMoveClass;
    figure->tile = pc->baseTile;
  }
  pcTile = pc->baseTile;
  pc->vehicleAC = -1;
  foodRate = GetBaseFoodRate();
  lightRate = lightBaseRate;
  poisonPCRate = poisonBaseRate;
  terrainRate = terrainBaseRate;
  RescaleTimers(*this, old);
  SetStepSoundByMode();
  const uint16_t loop = (*left)->def ? (*left)->def->loopSound : 0;
  return !loop || PlaySound(loop, kSoundStop);
}

std::unique_ptr<CVehicleObj> CGame::TakeMapVehicle(CVehicleObj* vehicle) {
  if (!vehicle || !vehicles || AtPosition(vehicles.get(), vehicle->id) != vehicle) return nullptr;
  if (!RemoveCellObject(vehicle->x, vehicle->y, kObjectVehicle, vehicle->id)) return nullptr;
  vehicles->Set(vehicle->id, nullptr);
  return std::unique_ptr<CVehicleObj>(vehicle);
}

int CGame::BoardMapVehicle(CVehicleObj* vehicle) {
  std::unique_ptr<CVehicleObj> held = TakeMapVehicle(vehicle);
  if (!held) return 0;
  const int x = held->x, y = held->y;
  if (BoardVehicle(&held)) return 1;
  // Refused before the character took it: back on its cell.
  if (held) AddVehicleToMap(&held, x, y);
  return 0;
}

int CGame::ForceBoard() {
  const CPCRecord* pc = activeChar.get();
  if (!pc || pc->vehicle) return 1;
  CVehicleObj* vehicle = GetVehicleAt(pcX, pcY, false);
  if (!vehicle || !IsMapCellBlocked(pcX, pcY, pc->baseMoveClass)) return 1;
  if (!BoardMapVehicle(vehicle)) {
    PrintLine("ERROR (ForceBoard): Failed");
    return 0;
  }
  return 2;
}
