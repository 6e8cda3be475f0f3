// CPCRecord: one player character, the single hero of a game or a member of a party.
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
#include "data/characters/PCResistances.h"
#include "data/characters/PointCounters.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "framework/TypedArrays.h"

class CClassDef;

// The behaviour value of a character's own figure.
constexpr uint8_t kBehaviorPC = 9;
// Attributes, in the order of attrib.
constexpr int kAttribSTR = 0, kAttribDEX = 1, kAttribCON = 2, kAttribINT = 3, kAttribWIS = 4,
              kAttribCHA = 5;
// The parts of the combat values, in the order of bcStats.
constexpr int kStatAC = 0, kStatAB = 1, kStatDiceCount = 2, kStatDiceSides = 3, kStatDDB = 4;
// pcFlags.
constexpr uint8_t kPCAsleep = 1, kPCWaiting = 2;

class CPCRecord {
 public:
  CPCRecord() = default;
  ~CPCRecord();
  CPCRecord(const CPCRecord&) = delete;
  CPCRecord& operator=(const CPCRecord&) = delete;

  // The figure's own definition (behaviour kBehaviorPC), the figure bound to it with id 0 and an
  // empty inventory, in place of any the record had; 0 when one cannot be made.
  int Init();

  uint16_t mapID = 0;
  uint16_t baseTile = 0;  // the figure's tile when it leaves a vehicle
  uint16_t baseMoveClass = 0;
  uint16_t classID = 0;
  CClassDef* classDef = nullptr;  // not owned
  uint16_t raceID = 0;
  uint8_t genderID = 0;
  int16_t attrib[6] = {};  // STR, DEX, CON, INT, WIS, CHA; never below 1 after a change
  // The parts of AC, attack bonus, dice count, dice sides and damage bonus that attributes,
  // class, race and level give; the figure's definition holds the totals.
  int16_t bcStats[5] = {};
  int32_t level = 0;
  int32_t xp = 0;
  int16_t sp = 0;
  int16_t spMax = 0;  // 0: no spell points
  std::unique_ptr<CWListEx> spells;
  std::unique_ptr<CGInventory> inventory;
  uint16_t weapon = 0;
  uint16_t armour = 0;
  uint16_t shield = 0;
  uint16_t ammo = 0;
  uint16_t readySpell = 0;
  uint32_t maxWeight = 0;  // thousandths of a weight unit, as weight
  uint32_t weight = 0;
  int16_t moraleTotal = 0;
  // Morale per category (16-bit values); their sum is kept equal to moraleTotal.
  std::unique_ptr<CCountedArray> moraleCategories;
  std::unique_ptr<CPointCounterModList> pointMods;
  std::unique_ptr<CPCResList> resists;
  int16_t vehicleAC = -1;  // -1 when not aboard; kept up to date only while 0 or more
  // The ammunition type the readied weapon needs (0 none), then that of the readied ammunition.
  uint8_t ammoReq[2] = {};
  uint16_t charID = 0;  // 0 for a main character
  // A split-party member's parked turn state.
  uint8_t lastMove = 0;
  uint8_t terrainWait = 0;
  uint16_t terrainEffect = 0;
  uint8_t terrainCount = 0;
  uint8_t terrainCount2 = 0;
  uint8_t pcFlags = 0;
  // The item whose stack the meals come from, found at the first meal; 0 until then.
  uint16_t foodItem = 0;
  // The figure on the map with its own definition; both owned.
  CCreatureObj* creature = nullptr;
  std::unique_ptr<CVehicleObj> vehicle;  // the vehicle aboard
  std::unique_ptr<CBList> gameFlags;

 private:
  void FreeCreature();
};

// Adds amount for every interval levels reached (every level for interval 0); nothing below
// level 1.
void AddLevelBonus(int16_t* accumulator, int level, int interval, int amount);
