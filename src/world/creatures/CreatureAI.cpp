// Creature AI: what a creature's AI state says of it, the cells it may take, its step in the
// creature phase (its target, its reach and its attack), the map's attack type and the kill count
// at which a group of hostile creatures withdraws.
#include <algorithm>
#include <cstdlib>

#include "data/maps/MapGameData.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/combat/Combat.h"
#include "world/creatures/CreatureMoves.h"

// States not listed count as peaceful. CORNERED and LEAVING are listed, so a creature in flight
// still counts as hostile when the group threshold is worked out.
int CGame::IsPeaceful(const CCreatureObj& creature) const {
  switch (creature.aiState) {
    case aistate::HOSTILE:
    case aistate::RETREAT:
    case aistate::ENRAGED:
    case aistate::ATTACK:
    case aistate::LEAVING:
    case aistate::CORNERED:
      return 0;
  }
  return 1;
}

// Coordinates are taken as they are, not wrapped, so a cell beyond any border counts as blocked.
// The party's own cell counts as taken.
int CGame::IsCellBlockedOrTaken(uint16_t moveClass, int x, int y) {
  if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return 1;
  uint8_t empty = 0;
  if (IsCellObjectBlocking(&empty, x, y, moveClass, true)) return 1;
  // The terrain is asked only when the object check has set empty; otherwise that check alone
  // decides.
  if (empty && IsMapCellBlocked(x, y, moveClass)) return 1;
  return x == pcX && y == pcY;
}

// The map's own value wins unless it is 0 or no map is loaded. Both flags are rewritten on every
// call, so at most one is set, and any other value clears both.
void CGame::UpdateAIAttackType() {
  constexpr uint8_t kAttackClosest = 2, kAttackZoom = 3;
  const uint8_t type =
      curMapData && curMapData->AIATTACKTYPE ? curMapData->AIATTACKTYPE : AIATTACKTYPE;
  attackClosest = type == kAttackClosest;
  zoomAttack = type == kAttackZoom;
}

// The old threshold stays when all counted creatures are fearless, and also when none is counted,
// because allFearless then keeps its starting value.
int CGame::SetGroupRetreatThreshold() {
  int count = 0;
  bool allFearless = true;
  CountHostileNPCs(&count, &allFearless);
  if (!allFearless) groupRetreatThreshold = CalcGroupRetreatThreshold(count);
  return 1;
}

void CGame::CountHostileNPCs(int* count, bool* allFearless) const {
  *count = 0;
  *allFearless = true;
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(creatures.get(), slot);
    // Creatures that fight the party's enemies are left out, as they don't belong to the hostile
    // side.
    if (!creature || IsPeaceful(*creature) || (creature->attackTargets & kAttacksPCEnemies))
      continue;
    ++*count;
    // A creature without a definition counts as not fearless.
    if (!creature->def || !(creature->def->combatFlags & kCombatFearless)) *allFearless = false;
  }
}

int16_t CGame::CalcGroupRetreatThreshold(int count) const {
  return int16_t((100 - GROUPRETREAT) * count * 0.01 + 0.99);
}

namespace {

constexpr int16_t kNPCMissSound = 6, kNPCHitSound = 7;
constexpr uint8_t kMapFlagDelayedZoom = 4;

const char* DefName(const CCreatureObj& creature) {
  const char* name = creature.def ? creature.def->name.Get() : nullptr;
  return name ? name : "";
}

// What the step sets out to do once its state is read.
enum class Aim { kFollow, kAmbush, kAttack, kFlee };

// The unit step and the distance along one axis toward the goal, the short way round when the
// border that way wraps.
void Toward(const CGame& game, int from, int to, int size, int lowSide, int highSide, int* d,
            int* distance) {
  // With size 100, from 5 and to 95, e is 90; across a wrapping border the step becomes -1 and the
  // distance 10.
  int e = to - from;
  *d = (e > 0) - (e < 0);
  const CMapBorder* high = game.GetSideBorder(highSide);
  const CMapBorder* low = game.GetSideBorder(lowSide);
  if (e > 0 && e >= size / 2 && high && high->linkType == kBorderWrap) {
    *d = -1;
    e -= size;
  } else if (e < 0 && e <= -(size / 2) && low && low->linkType == kBorderWrap) {
    *d = 1;
    e += size;
  }
  *distance = e < 0 ? -e : e;
}

}  // namespace

// Returns 2 when the step is over and 0 for a state it does not handle; other results are handed
// on from the wander, power, attack and move methods. Inside the step, 3 from a power or attack
// means "not done, try the next thing".
int CGame::DoNPCTurn(CCreatureObj* creature) {
  if (!creature || !creature->def || creature->asleep) return 2;
  // An attack delay of 2 makes the creature sit out its next two steps and act on the third.
  if (creature->delay) {
    --creature->delay;
    return 2;
  }
  Aim aim = Aim::kFollow;
  switch (creature->aiState) {
    case aistate::INACTIVE:
    case aistate::STATIC:
      return 2;
    case aistate::WANDER:
      return NPCWander(creature);
    case aistate::CORNERED:
      creature->aiState = aistate::RETREAT;
      aim = Aim::kFlee;
      break;
    case aistate::RETREAT:
      aim = Aim::kFlee;
      break;
    case aistate::ENRAGED:
    case aistate::ATTACK:
      aim = Aim::kAttack;
      break;
    case aistate::HOSTILE:
      aim = Aim::kAmbush;
      break;
    case aistate::FOLLOW:
    case aistate::MERCHANT:
    case aistate::TEST:
      break;
    default:
      return 0;
  }

  CCreatureObj* target = nullptr;
  uint8_t isCharacter = 1;
  // Without an enemy in reach of FindEnemy, only creatures that attack characters go on, with the
  // active character as target; others end their step.
  if (aim != Aim::kFollow && attackClosest) {
    target = FindEnemy(creature, &isCharacter);
    if (!target && !(creature->attackTargets & (kAttacksPCs | kAttacksAll))) return 2;
  }
  if (!target) {
    if (!activeChar || !activeChar->creature) return 2;
    target = activeChar->creature;
    isCharacter = 1;
  }
  // The party's own position: the character's record does not follow its steps.
  const bool atParty = target == (activeChar ? activeChar->creature : nullptr);
  const int targetX = atParty ? pcX : target->x, targetY = atParty ? pcY : target->y;

  int goalX = targetX, goalY = targetY;
  if (creature->aiState == aistate::MERCHANT) {
    const int homeX = creature->anchorX, homeY = creature->anchorY;
    // A merchant only attends to a party within 2 cells of its anchor on both axes.
    if (std::abs(targetX - homeX) > 2 || std::abs(targetY - homeY) > 2) return NPCWander(creature);
    const int ax = std::abs(targetX - creature->x), ay = std::abs(targetY - creature->y);
    // Already in line with the party and at most 2 cells away, the merchant stays put.
    if ((ax <= 2 && ay == 0) || (ay <= 2 && ax == 0)) return 2;
    const bool counter = ((ax == 2 && ay == 1) || (ay == 2 && ax == 1)) &&
                         IsCounterToward(targetX, targetY, creature->x, creature->y);
    // Across a counter the merchant lines up with the party. With its anchor at (10, 10) and the
    // party at (12, 11), ax is 2 and ay 1, so the goal is (10, 11), straight across. In other
    // cases it heads home.
    goalX = counter && ax == 2 ? homeX : counter ? targetX : homeX;
    goalY = counter && ax == 2 ? targetY : homeY;
  }
  int dx = 0, dy = 0, adx = 0, ady = 0;
  Toward(*this, creature->x, goalX, mapWidth, 3, 1, &dx, &adx);
  Toward(*this, creature->y, goalY, mapHeight, 0, 2, &dy, &ady);
  if (creature->aiState == aistate::MERCHANT && !adx && !ady) return 2;

  if (aim == Aim::kAmbush) {
    // An aiDist of 0 sets no limit. The axes are tested apart, so with 5 a target 5 cells off on
    // both still rouses the creature.
    if (creature->aiDist && (adx > creature->aiDist || ady > creature->aiDist)) return 2;
    if (creature->creatureFlags & kCreatureAgroLOS) {
      uint8_t sight = 0;
      CheckLineOfSight(&sight, creature->x, creature->y, targetX, targetY);
      if (sight == 2) return 2;
    }
    if (creature->groupId) AngerGroup(creature->groupId, 1);
    // The new state lasts, so later steps attack without testing distance or sight here again.
    creature->aiState = aistate::ATTACK;
    aim = Aim::kAttack;
  }
  const bool attacks = aim == Aim::kAttack && !creature->armsParalysed;
  // Only the direction is reversed; adx and ady remain the distances to the target.
  if (aim == Aim::kFlee) {
    dx = -dx;
    dy = -dy;
    if (AIRETREATTYPE == 0) {
      // Two steps raise the counter and the third turns the state to ENRAGED. That third step
      // still flees, since aim was set before.
      if (creature->retreat < 2) {
        ++creature->retreat;
      } else {
        creature->retreat = 0;
        creature->aiState = aistate::ENRAGED;
      }
    }
  }

  if (attacks) {
    const int used = NPCUsePower(creature, target, isCharacter, targetX, targetY, adx, ady);
    if (used != 3) return used;
    const int step = NPCAttack(creature, target, isCharacter, targetX, targetY, adx, ady);
    if (step != 3) return step;
  }

  const CCreatureDef& def = *creature->def;
  if (!creature->legsParalysed && def.moveClass != kTerrainBlocked) {
    // Any result but 1 ends the step; 1 leads on to the vehicle attack and the cornered state.
    const int moved = NPCMoveByRule(*this, creature, dx, dy, adx, ady);
    if (moved != 1) return moved;
  }
  if (attacks && curMapData && curMapData->AIATTACKMAPVEHICLE) NPCAttackVehicle(creature, dx, dy);
  // The next step turns CORNERED back into RETREAT and tries to flee again.
  if (aim == Aim::kFlee && AIRETREATTYPE == 1) creature->aiState = aistate::CORNERED;
  return 2;
}

// Returns 3, before anything is changed, when the target is out of reach or sight, so that the
// caller moves instead. 0 means the zoom battle failed to start, 1 that it was fought or play has
// ended, 2 that the attack is done.
int CGame::NPCAttack(CCreatureObj* creature, CCreatureObj* target, uint8_t isCharacter, int targetX,
                     int targetY, int adx, int ady) {
  const CCreatureDef& def = *creature->def;
  const bool ranged = def.range > 1 && (zoomAttack ? (def.combatFlags & kCombatZoomRanged) != 0
                                                   : curMapData && curMapData->RANGEDATTACK);
  if (ranged) {
    // The distance is the longer axis plus half the shorter: 4 and 3 give 4 + 1 = 5, within a
    // range of 5 but not of 4.
    if (std::max(adx, ady) + std::min(adx, ady) / 2 > def.range) return 3;
    uint8_t sight = 0;
    CheckLineOfSight(&sight, creature->x, creature->y, targetX, targetY);
    if (sight == 2) return 3;
  } else if (adx > 1 || ady > 1 || (adx == 1 && ady == 1 && !aiDiagonal)) {
    // Hand-to-hand reaches the neighbouring cells, the diagonal ones only with aiDiagonal.
    return 3;
  }

  // Ranged attacks skip this and are resolved on the map even when zoomAttack is set.
  if (zoomAttack && !ranged) {
    if (VERBOSITY >= 4)
      PrintLine("%s attacks you!", DefName(*creature));
    else if (VERBOSITY >= 2)
      PrintLine("%s ATTACKS", DefName(*creature));
    if (delayTurns && curMapData) curMapData->flags |= kMapFlagDelayedZoom;
    if (!StartZoomBattle(creature->x, creature->y, creature, 2)) return 0;
    if (activeChar && activeChar->creature) {
      activeChar->creature->x = int16_t(pcX);
      activeChar->creature->y = int16_t(pcY);
    }
    arrivalCheck = 0;
    return 1;
  }

  if (VERBOSITY >= 4) {
    if (isCharacter && !splitSlot)
      PrintLine("%s attacks you!", DefName(*creature));
    else
      PrintLine("%s attacks %s!", DefName(*creature), DefName(*target));
  } else if (VERBOSITY >= 2) {
    if (isCharacter)
      PrintNoNewLine("%s ATTACKS--", DefName(*creature));
    else
      PrintNoNewLine("%s ATTACKS %s--", DefName(*creature), DefName(*target));
  }
  if (ranged) ShowMissilePath(creature->x, creature->y, targetX, targetY, def.rangeFX);
  missSound = kNPCMissSound;
  hitSound = kNPCHitSound;
  // Copied before the attack, since creature and target may be gone afterwards; their pointers are
  // then only compared with the slots until they prove to be still there.
  const uint16_t slot = creature->id, targetSlot = target->id;
  const uint8_t attackDelay = def.attackDelay;
  const uint8_t verbosity = VERBOSITY;
  // Level 1 is silenced for the attack alone. Other levels are not written back, so a change made
  // during the attack stays.
  if (verbosity == 1) VERBOSITY = 0;
  DoAttack(*this, creature, target);
  if (verbosity == 1) VERBOSITY = 1;
  // The attack may play turns and scripts of its own that take either of them off the map.
  if (AtPosition(creatures.get(), slot) != creature) return inPlay ? 2 : 1;
  if (!isCharacter && AtPosition(creatures.get(), targetSlot) == target) {
    if (target->aiState == aistate::HOSTILE && (creature->attackTargets & kAttacksPCEnemies))
      AngerGroup(target->groupId, 1);
    SetNPCAttacking(target);
    const int kill = CheckKillOrRetreat(target, creature);
    if (kill != 2) return kill;
    // The kill check may have removed the attacker too, so its slot is compared again before the
    // delay is written.
    if (AtPosition(creatures.get(), slot) != creature) return inPlay ? 2 : 1;
  }
  if (attackDelay) creature->delay = attackDelay;
  return inPlay ? 2 : 1;
}
