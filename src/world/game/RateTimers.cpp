// Rate timers: food, light, poison and terrain effects act every so many turns, all paced from
// the map's food rate, each pace a ratio reduced by its greatest common divisor and slowed or
// quickened by the speed factor of the vehicle aboard. A running timer is rescaled so that the
// share of its interval already passed stays.
#include "data/maps/MapGameData.h"
#include "framework/Arithmetic.h"
#include "world/Game.h"

namespace {

// The product with the speed factor of the active character's vehicle, truncated toward zero
// and kept in the field's width; the value itself when not aboard.
template <class T>
T AtVehicleSpeed(const CGame& game, T rate) {
  const CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  if (!vehicle || !vehicle->def) return rate;
  return T(int(float(rate) * vehicle->def->speedFactor));
}

// The base food rate times the scenario's rate, kept to 8 bits, and its partner, both reduced.
void ReduceRatio(uint8_t* rate, uint8_t* partner, int16_t base, uint8_t scenarioRate,
                 uint8_t scenarioPartner) {
  const auto product = uint8_t(base * scenarioRate);
  const int divisor = CalcGCD(product, scenarioPartner);
  *rate = uint8_t(product / divisor);
  *partner = uint8_t(scenarioPartner / divisor);
}

template <class T>
T Rescaled(T timer, int rate, int oldRate) {
  return T(int(double(timer) * rate / oldRate + 0.5));
}

}  // namespace

int16_t CGame::GetBaseFoodRate() const {
  return curMapData && curMapData->FOOD >= 0 ? curMapData->FOOD : FOOD;
}

void CGame::SetFoodRate() {
  const int16_t oldRate = foodRate;
  foodRate = AtVehicleSpeed(*this, GetBaseFoodRate());
  RescaleFoodTimer(oldRate);
}

void CGame::RescaleFoodTimer(int16_t oldRate) {
  if (oldRate >= 1 && foodRate >= 1) foodTimer = Rescaled(foodTimer, foodRate, oldRate);
}

void CGame::SetLightRate() {
  if (!LIGHTRATE) return;
  ReduceRatio(&lightBaseRate, &lightAmount, GetBaseFoodRate(), LIGHTRATE, LIGHTRATE2);
  const uint8_t oldRate = lightRate;
  lightRate = AtVehicleSpeed(*this, lightBaseRate);
  RescaleLightTimer(oldRate);
}

void CGame::RescaleLightTimer(uint8_t oldRate) {
  if (oldRate && lightRate) lightTimer = Rescaled(lightTimer, lightRate, oldRate);
}

void CGame::SetPoisonRate() {
  if (!POISONRATE) return;
  ReduceRatio(&poisonBaseRate, &poisonDamageMult, GetBaseFoodRate(), POISONRATE, POISONRATE2);
  const uint8_t oldRate = poisonPCRate;
  poisonPCRate = AtVehicleSpeed(*this, poisonBaseRate);
  RescalePoisonTimer(oldRate);
}

void CGame::RescalePoisonTimer(uint8_t oldRate) {
  CCreatureObj* creature = activeChar ? activeChar->creature : nullptr;
  if (creature && oldRate && poisonPCRate)
    creature->poisonTimer = Rescaled(creature->poisonTimer, poisonPCRate, oldRate);
}

void CGame::SetTerrainRate() {
  if (!terrainTurnRate) return;
  const auto base = uint8_t(GetBaseFoodRate());
  terrainBaseRate = uint8_t(base / CalcGCD(base, terrainTurnRate));
  const uint8_t oldRate = terrainRate;
  terrainRate = AtVehicleSpeed(*this, terrainBaseRate);
  terrainPRate = terrainRate ? uint8_t(terrainRate - 1) : 0;
  RescaleTerrainTimer(oldRate);
}

void CGame::RescaleTerrainTimer(uint8_t oldRate) {
  if (oldRate && terrainRate) terrainRatePoints = Rescaled(terrainRatePoints, terrainRate, oldRate);
}

void CGame::ClearTerrainRate() {
  terrainTurnRate = terrainBaseRate = terrainRate = terrainPRate = 0;
}

int CGame::ApplyTerrainDelay() {
  const uint8_t delay = terrainDelay;
  if (delay) {
    terrainPoints = uint8_t(terrainPoints + delay);
    terrainDelay = 0;
  }
  return delay;
}
