// The definition records of objdefs.dat: creatures, NPCs, locations, vehicles and items, and
// the 1-based lists that own them (the definition with id k at position k).
#pragma once

#include <cstdint>
#include <memory>

#include "data/HeldRecords.h"
#include "data/StringObject.h"
#include "data/defs/PowerDef.h"
#include "framework/OwnedList.h"

// The head of every definition. Only the kinds below are made and freed.
class CObjectDef {
 public:
  CObjectDef(const CObjectDef&) = delete;
  CObjectDef& operator=(const CObjectDef&) = delete;

  CStringObject name;  // an NPC may have none
  uint16_t id = 0;
  CStringObject lookText;
  // Item type, location kind, vehicle kind (3 aircraft, 4 spaceship), a creature's further
  // entry value; 0 for NPCs.
  uint16_t kind = 0;
  uint16_t tile = 0;
  uint16_t vtile = 0;

 protected:
  CObjectDef() = default;
  ~CObjectDef() = default;
};

// Move flags.
constexpr uint8_t kMoveEffect = 1;
// Combat flags.
constexpr uint8_t kCombatDefender = 1;
constexpr uint8_t kCombatFearless = 2;
constexpr uint8_t kCombatZoomRanged = 4;
// Board flags.
constexpr uint8_t kBoardCreature = 1;
constexpr uint8_t kBoardLeavesVehicle = 2;
constexpr uint8_t kBoardTile = 4;
// Definition flags: the first two become a placed creature's TEMPREPDEF and TEMPDEF.
constexpr uint8_t kDefTempRepDef = 1;
constexpr uint8_t kDefTempDef = 2;
constexpr uint8_t kDefOwnsPCRecord = 4;

// The plain values of a creature definition, copied as one.
struct CreatureDefValues {
  uint16_t moveClass = 0;
  uint8_t behavior = 0;
  uint8_t moveFlags = 0;
  int16_t maxHP = 0;
  int16_t ac = 0;
  int16_t ab = 0;
  int16_t damageDiceCount = 0;
  int16_t damageDiceSides = 0;
  int16_t damageBonus = 0;
  int16_t range = 0;
  uint16_t rangeFX = 0;
  uint8_t attackDelay = 0;
  int16_t refSave = 0;
  int16_t fortSave = 0;
  int16_t willSave = 0;
  uint8_t combatFlags = 0;
  int32_t experience = 0;
  uint16_t treasureTable = 0;
  uint8_t boardFlags = 0;
  uint16_t boardValue1 = 0;  // vehicle definition id
  uint16_t boardValue2 = 0;  // item needed to board
  uint8_t wind = 0;
  uint16_t encounterGroup = 0;
  uint16_t egTreasure = 0;
  uint16_t attackEffect = 0;
  uint16_t specialEffect = 0;
  uint16_t resistanceGroup = 0;
  uint16_t killScript = 0;
  uint16_t triggerScript = 0;
  uint8_t types[2] = {0, 0};
  uint8_t powerLevel = 0;
  uint8_t defFlags = 0;
};

class CCreatureDef : public CObjectDef, public CreatureDefValues {
 public:
  CCreatureDef() = default;
  ~CCreatureDef();

  std::unique_ptr<CPowerDef> power;
  // The party character whose private definition this is; owned only with kDefOwnsPCRecord.
  CPCRecord* pcRecord = nullptr;
};

// Talk flags.
constexpr uint8_t kTalkNoCheckRep = 1;
constexpr uint8_t kTalkCombatTalk = 2;
constexpr uint8_t kTalkNoCombat = 4;
constexpr uint8_t kTalkHideName = 8;
constexpr uint8_t kTalkNoSetMet = 16;

class CNPCOffer {
 public:
  CNPCOffer() = default;
  CNPCOffer(const CNPCOffer&) = delete;
  CNPCOffer& operator=(const CNPCOffer&) = delete;

  uint16_t giveType = 0;
  uint16_t giveId = 0;
  int32_t giveAmount = 0;
  int32_t minGold = 0;
  uint8_t chance = 0;  // 0: always
  uint16_t requiredFlag = 0;
  CStringObject acceptedText;
  CStringObject refusedText;
  uint16_t doneFlag = 0;
};

class CNPCGift {
 public:
  CNPCGift() = default;
  CNPCGift(const CNPCGift&) = delete;
  CNPCGift& operator=(const CNPCGift&) = delete;

  uint16_t giveType = 0;
  uint16_t giveId = 0;
  int32_t giveAmount = 0;
  uint16_t requiredFlag = 0;
  CStringObject giftText;
  CStringObject refusedText;
  uint16_t givenFlag = 0;
};

// The plain values of an NPC definition, copied as one.
struct NPCDefValues {
  uint16_t convScript = 0;
  uint16_t store = 0;
  uint8_t behavior = 0;
  uint8_t anchorDistance = 0;
  uint8_t talkFlags = 0;
};

class CNPCDef : public CObjectDef, public NPCDefValues {
 public:
  CNPCDef() = default;

  CStringObject talkText;
  std::unique_ptr<CNPCOffer> offer;
  std::unique_ptr<CNPCGift> gift;
};

// Location flags.
constexpr uint8_t kLocationVehicles = 1;
constexpr uint8_t kLocationNoBaseTile = 2;
constexpr uint8_t kLocationAMessageDark = 4;
constexpr uint8_t kLocationEnter = 8;
// Location kinds (0 counts as NORMAL).
constexpr uint16_t kLocationKindNormal = 1;
constexpr uint16_t kLocationKindUp = 2;
constexpr uint16_t kLocationKindDown = 3;
constexpr uint16_t kLocationKindUpDown = 5;
constexpr uint16_t kLocationKindSign = 6;
// Link types of a definition and of a placed location (0: the definition's; OBJECT only for a
// placed location with OBJLINK:).
constexpr uint8_t kLinkTypeNormal = 1;
constexpr uint8_t kLinkTypeEnter = 2;
constexpr uint8_t kLinkTypeExit = 3;
constexpr uint8_t kLinkTypeBorder = 4;
constexpr uint8_t kLinkTypeEnterBorder = 5;
constexpr uint8_t kLinkTypeObject = 6;

class CLocationDef : public CObjectDef {
 public:
  CLocationDef() = default;

  uint8_t linkType = 0;
  uint8_t nodeMark = 0;
  uint8_t locationFlags = 0;
  CStringObject beforeText;
  CStringObject afterText;
  uint16_t soundBefore = 0;
  uint16_t soundAfter = 0;
  uint16_t fxBefore = 0;
  uint16_t fxAfter = 0;
  uint16_t waitMs = 0;
  uint8_t buffering = 0;
};

class CVehicleDef : public CObjectDef {
 public:
  CVehicleDef() = default;

  uint16_t moveClass = 0;
  uint16_t landingMoveClass = 0;
  uint16_t items[3] = {0, 0, 0};  // needed to board, crew armour, fuel
  float speedFactor = 1.0f;
  uint16_t weapon = 0;
  uint8_t wind = 0;
  int32_t cargoCapacity = 0;
  uint16_t portableItem = 0;
  uint16_t moveSound = 0;
  uint16_t loopSound = 0;
  int16_t maxHP = 0;
  int16_t ac = -1;  // -1: gives no armour class
  uint8_t vehicleType = 0;
};

// Item flags.
constexpr uint8_t kItemCore = 1;
constexpr uint8_t kItemWeapon = 2;
constexpr uint8_t kItemArmor = 4;
constexpr uint8_t kItemGettable = 8;
constexpr uint8_t kItemTwoHanded = 16;
constexpr uint8_t kItemNoDark = 32;
constexpr uint8_t kItemHasRes = 64;
constexpr uint8_t kItemHidden = 128;
// Item flags 2.
constexpr uint8_t kItemCoverUse = 1;
// Item types that the rules name (the keyword table has them all).
constexpr uint16_t kItemTypeCurrency = 1;
constexpr uint16_t kItemTypeFood = 2;
constexpr uint16_t kItemTypeDoor = 3;
constexpr uint16_t kItemTypeKey = 4;
constexpr uint16_t kItemTypeTool = 5;
constexpr uint16_t kItemTypeShield = 8;
constexpr uint16_t kItemTypeAmmo = 9;
constexpr uint16_t kItemTypeSpell = 10;
constexpr uint16_t kItemTypeLight = 11;
constexpr uint16_t kItemTypeContainer = 12;
constexpr uint16_t kItemTypeNegate = 13;
constexpr uint16_t kItemTypeView = 14;
constexpr uint16_t kItemTypeVehicle = 15;
constexpr uint16_t kItemTypeIContainer = 16;
constexpr uint16_t kItemTypeScript = 17;
// Security of an item definition and of a map; 1..100 is a threshold, 0 unset.
constexpr uint8_t kSecuritySafe = 101;
constexpr uint8_t kSecurityUnsafe = 102;

// CItemRes flags.
constexpr uint8_t kItemResGroup = 1;  // the id names a resistance group

struct CItemRes {
  uint8_t flags = 0;
  int16_t id = 0;
  int16_t chance = 100;
  int16_t replacementItem = 0;
  int16_t useCharges = 0;
};

struct CItemSpell {
  uint16_t spellType = 0;
  uint16_t strength = 0;
  uint16_t tileOrScript = 0;
  uint16_t replaceTile = 0;
  uint16_t replaceVTile = 0;
  uint16_t diceBonus = 0;
  uint16_t diceCount = 0;
  uint16_t diceSides = 0;
  uint8_t pure = 0;
  uint16_t sound = 0;
  uint16_t fx = 0;
};

class CItemDef : public CObjectDef {
 public:
  CItemDef() = default;

  uint8_t itemFlags = kItemGettable;
  uint8_t itemFlags2 = 0;
  int32_t weight = 0;  // thousandths of a weight unit
  CStringObject useText;
  int32_t maxCount = 0;
  uint8_t useCharges = 1;
  int16_t maxCharges = 0;
  uint16_t power = 0;
  int32_t capacity = 0;
  uint8_t security = 0;
  int16_t armorBonus = 0;
  int16_t attackBonus = 0;
  int16_t damageDiceCount = 0;
  int16_t damageDiceSides = 0;
  int16_t damageBonus = 0;
  int16_t range = 0;
  uint16_t rangeFX = 0;
  uint8_t attackDelay = 0;
  uint8_t damageMultiplier = 100;
  uint8_t ammoType = 0;
  uint16_t sounds[2] = {0, 0};
  uint16_t refId = 0;
  uint16_t treasureTable = 0;
  uint16_t effect = 0;
  uint16_t useScript = 0;
  uint16_t getScript = 0;
  uint8_t useClass = 0;
  uint8_t param = 0;
  // Always owned: kItemHasRes says that the item has one, not who frees it.
  std::unique_ptr<CItemRes> res;
  std::unique_ptr<CItemSpell> spell;
};

using CCreatureDefList = OwnedVPList<CCreatureDef>;
using CNPCDefList = OwnedVPList<CNPCDef>;
using CLocationDefList = OwnedVPList<CLocationDef>;
using CVehicleDefList = OwnedVPList<CVehicleDef>;
using CItemDefList = OwnedVPList<CItemDef>;

// All values, with copies of the name and look text; the target is left without a power and
// without a party character. 0 when a text cannot be copied.
int CopyCreatureDef(const CCreatureDef* source, CCreatureDef* target);
// All values, with copies of the name and look text; no talk text, offer or gift.
int CopyNPCDef(const CNPCDef* source, CNPCDef* target);

// Takes definition id out of its list and frees it; 0 when the position is empty or outside
// the list (which prints the list's range message).
int RemoveCreatureDef(CCreatureDefList* list, int id);
int RemoveNPCDef(CNPCDefList* list, int id);
