// Objects placed on a map: creatures, locations, vehicles and items (an item object is also an
// inventory entry). Each kind sits in a 1-based list that owns it, the object with id k at
// position k.
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
#include "data/StringObject.h"
#include "data/defs/ObjectDefs.h"
#include "data/treasure/TreasureTable.h"
#include "framework/OwnedList.h"

// The head of every placed object.
class CMapObject {
 public:
  uint16_t id = 0;       // position in its object list
  uint8_t stateOff = 0;  // 1: switched off
  int16_t x = -1;
  int16_t y = -1;
  uint8_t facing = 255;  // unused by items

 protected:
  CMapObject() = default;
  ~CMapObject() = default;
  CMapObject(const CMapObject&) = default;
  CMapObject& operator=(const CMapObject&) = default;
};

// AI states of a placed creature (a definition's behaviour gives the first one).
namespace aistate {
enum : uint8_t {
  NONE = 0,
  INACTIVE = 1,
  STATIC = 2,
  HOSTILE = 3,
  FOLLOW = 4,
  WANDER = 5,
  RETREAT = 6,
  ENRAGED = 7,
  ATTACK = 8,
  PC = 9,        // the creature object of a party character
  LEAVING = 10,  // retreating over a closed map edge
  CORNERED = 11,
  MERCHANT = 12,
  TEST = 13
};
}

// Attack targets: what the ATTACKTARGET: line and the AI rules mean by each bit.
constexpr uint8_t kAttackTargetsSet = 1;
constexpr uint8_t kAttacksPCs = 2;
constexpr uint8_t kAttacksAll = 4;
constexpr uint8_t kAttacksPCEnemies = 8;  // an ally
constexpr uint8_t kAttacksDefenders = 16;
// Creature flags.
constexpr uint8_t kCreatureDefender = 1;
constexpr uint8_t kCreatureAgroLOS = 2;
// Creature state flags.
constexpr uint8_t kStateNoVisibleTile = 1;
constexpr uint8_t kStatePeaceful = 2;
constexpr uint8_t kStateTempDef = 4;
constexpr uint8_t kStateTempRepDef = 8;
constexpr uint8_t kStateNoGroupRewards = 16;
constexpr uint8_t kStateMet = 32;
constexpr uint8_t kStatePrivateDef = 64;
constexpr uint8_t kStateSaveSPC = 128;

class CCreatureObj : public CMapObject {
 public:
  CCreatureObj() = default;
  ~CCreatureObj();
  CCreatureObj(const CCreatureObj&) = delete;

  // Binds to the definition and fills what the placement left unset. 0 without a definition.
  int Bind(uint16_t objectId, CCreatureDef* definition);
  // The NPC's name unless it hides it from a creature not yet met; else the definition's.
  const char* GetName() const;
  // The NPC's name when it has one, else the definition's.
  const char* GetTrueName() const;

  uint16_t defId = 0;
  CCreatureDef* def = nullptr;  // owned only with kStatePrivateDef
  uint16_t npcId = 0;
  CNPCDef* npc = nullptr;
  uint8_t aiState = 0;
  uint8_t retreat = 0;
  uint8_t aiDir = 0;
  uint8_t delay = 0;
  int16_t anchorX = -1;
  int16_t anchorY = -1;
  int16_t aiDist = 0;
  uint8_t attackTargets = 0;
  uint8_t creatureFlags = 0;
  uint8_t targetGroup = 0;
  int16_t hp = 0;
  uint8_t armsParalysed = 0;
  uint8_t legsParalysed = 0;
  uint16_t asleep = 0;  // effect that put it to sleep; 0 awake
  uint8_t sleepTurns = 0;
  uint8_t sleepSaveTarget = 0;
  uint16_t poisoned = 0;  // effect that poisoned it
  uint8_t poisonTimer = 0;
  uint8_t stateFlags = 0;
  uint8_t groupId = 0;
  int16_t credit = 0;

 private:
  const char* NPCName() const;
  CCreatureObj& operator=(const CCreatureObj&) = default;
  friend int CopyCreatureObj(const CCreatureObj* source, CCreatureObj* target);
};

// Link flags of a placed location.
constexpr uint8_t kLinkEnter = 1;
constexpr uint8_t kLinkExit = 2;
constexpr uint8_t kLinkCheckTriggers = 4;
constexpr uint8_t kLinkVerifyNM = 8;
// What a placed location's target does to the arrival's position (POSTYPE) and facing
// (DIRTYPE); OFFSET only to the position.
constexpr uint8_t kPosTypeNone = 0;
constexpr uint8_t kPosTypeGiven = 1;
constexpr uint8_t kPosTypeOffset = 2;
constexpr uint8_t kPosTypeCurrent = 3;
constexpr uint8_t kPosTypeMap = 4;

class CLocationObj : public CMapObject {
 public:
  CLocationObj() = default;
  CLocationObj(const CLocationObj&) = delete;
  CLocationObj& operator=(const CLocationObj&) = delete;

  int Bind(uint16_t objectId, CLocationDef* definition);
  // The own name when set, else the definition's.
  const char* GetName() const;

  CStringObject name;
  uint16_t defId = 0;
  CLocationDef* def = nullptr;
  uint8_t linkType = 0;  // 0: the definition's; kLinkTypeObject after OBJLINK:
  uint16_t linkMap = 0;
  int16_t targetX = -1;  // -1: keep the party's
  int16_t targetY = -1;
  uint8_t targetFacing = 255;  // 255: keep
  uint8_t collisionShift = 0;
  uint8_t posType = 0;
  uint8_t dirType = 0;
  uint8_t linkFlags = 0;
  CStringObject message;
  uint16_t nextLocation = 0;
  uint8_t filledIn = 0;
  uint8_t runTriggers = 0;
  uint8_t autoSave = 0;
  uint16_t script = 0;
  uint16_t targetObject = 0;
};

class CVehicleObj : public CMapObject {
 public:
  CVehicleObj() = default;
  CVehicleObj(const CVehicleObj&) = delete;
  CVehicleObj& operator=(const CVehicleObj&) = delete;

  int Bind(uint16_t objectId, CVehicleDef* definition);
  // The own name when set, else the definition's.
  const char* GetName() const;

  uint16_t defId = 0;
  CVehicleDef* def = nullptr;
  int16_t hp = 0;
  uint8_t defenderGroup = 0;
  uint16_t ammo = 0;
  // Made for definitions with a cargo capacity; freed whenever present.
  IContainerPtr cargo;
  CStringObject name;
};

// Item object flags.
constexpr uint8_t kItemObjSecCheck = 1;
constexpr uint8_t kItemObjUsed = 2;
constexpr uint8_t kItemObjLookScript = 4;

// Reference types of an item object.
constexpr uint8_t kItemRefTrap = 1;
constexpr uint8_t kItemRefKey = 2;
constexpr uint8_t kItemRefScript = 3;

class CItemObj : public CMapObject {
 public:
  CItemObj() = default;
  CItemObj(const CItemObj&) = delete;
  CItemObj& operator=(const CItemObj&) = delete;

  int Bind(uint16_t objectId, CItemDef* definition);

  uint16_t defId = 0;
  CItemDef* def = nullptr;
  int32_t count = 0;
  int16_t charges = 0;
  uint8_t itemFlags = 0;
  uint8_t defenderGroup = 0;
  uint8_t refType = 0;
  uint16_t refId = 0;
  uint16_t refId2 = 0;
  uint8_t param = 0;
  // What the item holds: its own treasure table (CONTAINER), the vehicle it stands for
  // (VEHICLE) or its contents (ICONTAINER). Each is freed when present, whatever the
  // definition says now.
  std::unique_ptr<CTreasureTable> treasure;
  std::unique_ptr<CVehicleObj> vehicle;
  IContainerPtr contents;
};

// Copies every value of a placed creature. A private definition is copied too, so that each
// creature owns its own; 0 when that copy cannot be made (the target then has none).
int CopyCreatureObj(const CCreatureObj* source, CCreatureObj* target);

using CCreatureObjList = OwnedVPList<CCreatureObj>;
using CLocationObjList = OwnedVPList<CLocationObj>;
using CVehicleObjList = OwnedVPList<CVehicleObj>;
using CItemObjList = OwnedVPList<CItemObj>;
