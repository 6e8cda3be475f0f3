// Rate timers: the paces of food, light and terrain effects from the map's food rate, aboard a
// vehicle and not, and the running timers rescaled.
#include <gtest/gtest.h>

#include <memory>

#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "world/Game.h"

namespace {

TEST(RateTimersTest, ThePacesFromTheMapsFoodRate) {
  struct Case {
    const char* what;
    int16_t mapFood, food;
    uint8_t lightRate1, lightRate2, turnRate;
    float speed;  // 0: not aboard
    // Before: the rates in force and the timers.
    int16_t foodRate, foodTimer;
    uint8_t lightRate, lightTimer;
    // After.
    int16_t newFoodRate, newFoodTimer;
    uint8_t lightBase, lightAmount, newLightRate, newLightTimer, terrainRate, terrainPRate;
  } cases[] = {
      {"FOOD 12, LIGHTRATE 2 3", 12, 30, 2, 3, 0, 0, 0, 0, 0, 0, 12, 0, 8, 1, 8, 0, 0, 0},
      {"aboard at half speed", 12, 30, 2, 3, 0, 0.5f, 12, 6, 8, 6, 6, 3, 8, 1, 4, 3, 0, 0},
      {"the scenario's FOOD", -1, 30, 0, 1, 0, 0, 15, 5, 0, 0, 30, 10, 0, 5, 0, 0, 0, 0},
      {"no eating on the map", 0, 30, 0, 1, 0, 0, 15, 5, 0, 0, 0, 5, 0, 5, 0, 0, 0, 0},
      {"no LIGHTRATE leaves the light", 12, 30, 0, 1, 0, 0, 0, 0, 9, 4, 12, 0, 9, 5, 9, 4, 0, 0},
      {"a base of 0", 0, 30, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {"300 kept to 8 bits", 100, 30, 3, 1, 0, 0, 0, 0, 0, 0, 100, 0, 44, 1, 44, 0, 0, 0},
      {"an old rate of 0", 10, 30, 0, 1, 0, 0, 0, 7, 0, 0, 10, 7, 0, 5, 0, 0, 0, 0},
      {"terrain every 6 turns", 12, 30, 0, 1, 2, 0, 0, 0, 0, 0, 12, 0, 0, 5, 0, 0, 6, 5},
      {"terrain at a base of 0", 0, 30, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGame game;
    game.curMapData = std::make_unique<CMapGameData>();
    game.curMapData->FOOD = c.mapFood;
    game.FOOD = c.food;
    game.LIGHTRATE = c.lightRate1;
    game.LIGHTRATE2 = c.lightRate2;
    game.terrainTurnRate = c.turnRate;
    game.foodRate = c.foodRate;
    game.foodTimer = c.foodTimer;
    game.lightBaseRate = c.lightRate;
    game.lightRate = c.lightRate;
    game.lightTimer = c.lightTimer;
    game.lightAmount = 5;  // what a LIGHTRATE replaces and no LIGHTRATE leaves
    CVehicleDef boat;
    boat.speedFactor = c.speed;
    game.activeChar = std::make_unique<CPCRecord>();
    if (c.speed > 0) {
      game.activeChar->vehicle = std::make_unique<CVehicleObj>();
      game.activeChar->vehicle->def = &boat;
    }
    game.SetFoodRate();
    game.SetLightRate();
    game.SetPoisonRate();
    game.SetTerrainRate();
    EXPECT_EQ(game.GetBaseFoodRate(), c.mapFood >= 0 ? c.mapFood : c.food);
    EXPECT_EQ(game.foodRate, c.newFoodRate);
    EXPECT_EQ(game.foodTimer, c.newFoodTimer);
    EXPECT_EQ(game.lightBaseRate, c.lightBase);
    EXPECT_EQ(game.lightAmount, c.lightAmount);
    EXPECT_EQ(game.lightRate, c.newLightRate);
    EXPECT_EQ(game.lightTimer, c.newLightTimer);
    EXPECT_EQ(game.terrainRate, c.terrainRate);
    EXPECT_EQ(game.terrainPRate, c.terrainPRate);
    game.activeChar->vehicle.reset();
  }
}

TEST(RateTimersTest, ThePoisonTimerOfTheActiveCharacterAndTheTerrainDelay) {
  CGame game;
  game.curMapData = std::make_unique<CMapGameData>();
  game.curMapData->FOOD = 12;
  game.POISONRATE = 1;
  game.POISONRATE2 = 4;
  game.activeChar = std::make_unique<CPCRecord>();
  ASSERT_EQ(game.activeChar->Init(), 1);
  game.poisonPCRate = 6;
  game.activeChar->creature->poisonTimer = 3;
  game.SetPoisonRate();
  EXPECT_EQ(game.poisonBaseRate, 3);  // 12 : 4 reduced
  EXPECT_EQ(game.poisonDamageMult, 1);
  EXPECT_EQ(game.poisonPCRate, 3);
  EXPECT_EQ(game.activeChar->creature->poisonTimer, 2);  // 3 x 3 / 6 + 0.5

  game.terrainDelay = 4;
  game.terrainPoints = 1;
  EXPECT_EQ(game.ApplyTerrainDelay(), 4);
  EXPECT_EQ(game.terrainPoints, 5);
  EXPECT_EQ(game.ApplyTerrainDelay(), 0);
  game.ClearTerrainRate();
  EXPECT_EQ(game.terrainTurnRate + game.terrainBaseRate + game.terrainRate + game.terrainPRate, 0);
}

}  // namespace
