// Whom a creature may attack: the target at a cell, the ring search for the nearest one, the
// counter a merchant faces the character across, the attack on the party's held vehicle, and
// the creature that fled off the map.
#include <cstdlib>

#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "data/rules/Dice.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

constexpr uint16_t kBlipSound = 8;
constexpr int16_t kNPCHitSound = 7;

const char* DefName(const CCreatureObj& creature) {
  const char* name = creature.def ? creature.def->name.Get() : nullptr;
  return name ? name : "";
}

int Sign(int value) { return (value > 0) - (value < 0); }

// A position brought onto the map across WRAP borders; false when it stays off.
bool WrapOnto(const CGame& game, int* x, int* y) {
  // Corrects by one map size at most: with a width of 40, -3 becomes 37, but -45 becomes -5 and is
  // refused. A position off a corner needs both borders to wrap.
  auto across = [&](int* value, int size, int lowSide, int highSide) {
    if (*value < 0) {
      const CMapBorder* border = game.GetSideBorder(lowSide);
      if (!border || border->linkType != kBorderWrap) return false;
      *value += size;
    } else if (*value >= size) {
      const CMapBorder* border = game.GetSideBorder(highSide);
      if (!border || border->linkType != kBorderWrap) return false;
      *value -= size;
    }
    // A ring wider than the map is still off it after one wrap.
    return *value >= 0 && *value < size;
  };
  return across(x, game.mapWidth, 3, 1) && across(y, game.mapHeight, 0, 2);
}

// Whether the attacker may attack the other creature, in the order the rules are weighed.
bool IsEnemyOf(const CGame& game, const CCreatureObj& attacker, const CCreatureObj& other) {
  // The first four tests go by what the attacker is out for and hold even against a peaceful
  // creature; the three after IsPeaceful answer what the other one attacks.
  const uint8_t targets = attacker.attackTargets;
  const bool ally = targets & kAttacksPCEnemies;
  const bool otherAlly = other.attackTargets & kAttacksPCEnemies;
  const bool defender = attacker.creatureFlags & kCreatureDefender;
  if ((targets & kAttacksAll) && !(other.attackTargets & kAttacksAll)) return true;
  if ((targets & kAttacksDefenders) && (other.creatureFlags & kCreatureDefender)) return true;
  if ((targets & kAttacksPCs) && otherAlly) return true;
  if (attacker.targetGroup && attacker.targetGroup == other.groupId) return true;
  if (game.IsPeaceful(other)) return false;
  if (other.attackTargets & kAttacksAll) return true;
  if (defender && (other.attackTargets & kAttacksDefenders)) return true;
  return ally && (other.attackTargets & kAttacksPCs);
}

// False only when no ring up to limit around the attacker holds a target, so that most
// creatures skip the ring search; rings reaching across a WRAP border are searched whole.
bool EnemyMayBeWithin(CGame& game, const CCreatureObj& attacker, int limit) {
  // Must agree with GetEnemyAt on who is a target: an enemy missed here is never searched for,
  // while a needless true only costs the ring search.
  const int cx = attacker.x, cy = attacker.y;
  const int x1 = cx - limit, y1 = cy - limit, x2 = cx + limit, y2 = cy + limit;
  auto wraps = [&](int side) {
    const CMapBorder* border = game.GetSideBorder(side);
    return border && border->linkType == kBorderWrap;
  };
  // Cells past a wrapping border lie at the far side of the map, outside this plain box, so the
  // quick test cannot speak for them.
  if ((x1 < 0 && wraps(3)) || (x2 >= game.mapWidth && wraps(1)) || (y1 < 0 && wraps(0)) ||
      (y2 >= game.mapHeight && wraps(2)))
    return true;
  auto inRings = [&](int x, int y) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2 && !(x == cx && y == cy);
  };
  // Characters are tested by their positions, apart from the creature nodes, and as in GetEnemyAt
  // only for attackers of PCs or of all.
  if (attacker.attackTargets & (kAttacksPCs | kAttacksAll)) {
    if (game.activeChar && game.activeChar->creature && inRings(game.pcX, game.pcY)) return true;
    for (int slot = 1; game.splitSlot && game.party && slot <= game.party->GetSize(); ++slot) {
      const CPCRecord* member = GetPartyMember(game.party, slot);
      if (IsMemberUsable(member) && inRings(member->creature->x, member->creature->y)) return true;
    }
  }
  return game.qmap && game.qmap->AnyTopNode(
                          x1, y1, x2, y2, kObjectCreature, [&](int x, int y, const CQNode& node) {
                            if (x == cx && y == cy) return false;
                            const CCreatureObj* other = game.GetNodeCreature(&node);
                            return other && IsEnemyOf(game, attacker, *other);
                          });
}

}  // namespace

CCreatureObj* CGame::GetEnemyAt(CCreatureObj* attacker, int x, int y, uint8_t* isCharacter) {
  *isCharacter = 0;
  if (!attacker || !WrapOnto(*this, &x, &y)) return nullptr;
  const uint8_t targets = attacker->attackTargets;
  // A character found here is returned without IsEnemyOf being asked: the attacker's flags alone
  // decide. isCharacter tells the caller which kind of target it got.
  if (targets & (kAttacksPCs | kAttacksAll)) {
    if (x == pcX && y == pcY && activeChar && activeChar->creature) {
      *isCharacter = 1;
      return activeChar->creature;
    }
    if (splitSlot) {
      if (CPCRecord* member = GetPartyMemberAt(x, y)) {
        // A reference only: the record stays the party's.
        if (member->creature->def) member->creature->def->pcRecord = member;
        *isCharacter = 1;
        return member->creature;
      }
    }
  }
  CCreatureObj* other = GetCreatureAt(x, y, false);
  return other && IsEnemyOf(*this, *attacker, *other) ? other : nullptr;
}

CCreatureObj* CGame::FindEnemy(CCreatureObj* creature, uint8_t* isCharacter) {
  *isCharacter = 0;
  int limit = findEnemyDist;
  // aiDist can only shorten the search of a HOSTILE creature, never stretch it past findEnemyDist.
  if (creature->aiState == aistate::HOSTILE && creature->aiDist && creature->aiDist < limit)
    limit = creature->aiDist;
  const int cx = creature->x, cy = creature->y;
  if (!EnemyMayBeWithin(*this, *creature, limit)) return nullptr;
  CCreatureObj* found = nullptr;
  auto at = [&](int x, int y) { return (found = GetEnemyAt(creature, x, y, isCharacter)); };
  for (int r = 1; r <= limit; ++r) {
    // The nearest ring wins, and within a ring north, east, south and west come before the rest,
    // so an adjacent enemy straight ahead is preferred to a diagonal one.
    if (at(cx, cy - r) || at(cx + r, cy) || at(cx, cy + r) || at(cx - r, cy)) return found;
    // Each side of the ring whole from its corner, clockwise from the north-west; the middles
    // were tried first.
    const int corners[4][2] = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int side = 0; side < 4; ++side) {
      // Each side stops short of the next corner, so no corner is tried twice. In ring 2 the sides
      // have 4 cells each, 16 in all; i 2 is the middle, already tried, which leaves 12.
      for (int i = 0; i < 2 * r; ++i) {
        if (i != r && at(cx + corners[side][0] + i * steps[side][0],
                         cy + corners[side][1] + i * steps[side][1]))
          return found;
      }
    }
  }
  return nullptr;
}

int CGame::IsCounterToward(int targetX, int targetY, int x, int y) {
  // The cell looked at is the one beside x, y on the way to the target: from 5, 5 toward 8, 3 it
  // is 6, 4.
  const CGEffect* effect = GetCellEffect(x + Sign(targetX - x), y + Sign(targetY - y));
  return effect && effect->type == kEffectCOUNTER;
}

// Gives 1 whether or not it attacks. The creature must have a definition, which supplies its move
// class and damage dice.
int CGame::NPCAttackVehicle(CCreatureObj* creature, int dx, int dy) {
  CVehicleObj* vehicle = zmVehicle.get();
  if (!vehicle || !vehicle->def || vehicle->def->maxHP <= 0 || vehicle->hp <= 0 ||
      (creature->attackTargets & kAttacksPCEnemies))
    return 1;
  const int cx = creature->x, cy = creature->y;
  // Only a cell on the map that bars the creature's way counts, so a creature whose path is open
  // does not attack the vehicle.
  auto blocks = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight &&
           IsMapCellBlocked(x, y, creature->def->moveClass);
  };
  int x = 0, y = 0;
  if (aiDiagonal && blocks(cx + dx, cy + dy)) {
    x = cx + dx, y = cy + dy;
  } else if (blocks(cx + dx, cy)) {
    x = cx + dx, y = cy;
  } else if (blocks(cx, cy + dy)) {
    x = cx, y = cy + dy;
  } else {
    return 1;
  }
  const char* name = vehicle->GetName();
  if (VERBOSITY >= 4)
    PrintNoNewLine("%s attacks %s!", DefName(*creature), name ? name : "");
  else if (VERBOSITY >= 2)
    PrintNoNewLine("%s ATTACKS %s", DefName(*creature), name ? name : "");
  hitSound = kNPCHitSound;
  DoAttackFXAt(x, y);
  const CCreatureDef& def = *creature->def;
  const int damage = DiceRoll(def.damageDiceCount, def.damageDiceSides, def.damageBonus);
  // Hit points may fall below 0; the messages then leave them out, and the vehicle itself is not
  // removed here.
  vehicle->hp = int16_t(vehicle->hp - damage);
  // At 2 the hit points end the attack line; from 3 up the damage goes on its own line; below 2
  // nothing is printed.
  if (VERBOSITY == 2) {
    if (vehicle->hp > 0)
      PrintLine(" (HP:%d)", vehicle->hp);
    else
      PrintNewLine();
  } else if (VERBOSITY >= 3) {
    PrintNewLine();
    PrintNoNewLine("Damage: %d", damage);
    if (vehicle->hp > 0)
      PrintLine("  HP: %d/%d", vehicle->hp, vehicle->def->maxHP);
    else
      PrintNewLine();
  }
  return 1;
}

int CGame::NPCRetreated(CCreatureObj* creature) {
  PrintLine("%s retreated!", DefName(*creature));
  PlaySound(kBlipSound, 0);
  // RemoveCreature deletes the creature, so the name, this answer, the experience and the kill
  // check all come before it. One that is not friendly earns experience and adds to killCount as
  // if killed.
  const bool friendly = IsFriendly(*creature);
  if (!friendly) ApplyKillXP(*creature);
  CheckKillResult(creature);
  if (!friendly) ++killCount;
  if (!RemoveCreature(creature)) return 0;
  const int zoom = ZoomAttackResult(*this, 0);
  // Any result but 2 is handed on at once, without the group check or the redraw.
  if (zoom != 2) return zoom;
  CheckGroupRetreat();
  redrawPending = 1;
  return 2;
}
