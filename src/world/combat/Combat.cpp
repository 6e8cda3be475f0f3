// Combat: one attack resolved, and what follows a blow or a power that may have killed or
// routed a creature.
#include "world/combat/Combat.h"

#include <algorithm>
#include <cstdint>

#include "data/characters/PCRecord.h"
#include "data/characters/PointCounters.h"
#include "display/TileMap.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/combat/HitPoints.h"
#include "world/combat/TreasureRewards.h"

namespace {

enum class Outcome { kCriticalHit, kHit, kCriticalMiss, kMiss };

const char* Text(const char* text) { return text ? text : ""; }

// Wounds send a creature fleeing only once; one that fights on in rage never flees again.
bool IsRoutedOrRaging(const CCreatureObj& creature) {
  return creature.aiState == aistate::RETREAT || creature.aiState == aistate::ENRAGED ||
         creature.aiState == aistate::CORNERED;
}

// Goes by the definition's behavior, not the current aiState, and needs a definition, which
// DoAttack checks before building the Blow.
bool IsCharacter(const CCreatureObj& creature) { return creature.def->behavior == aistate::PC; }

// The two sides of one attack and what the messages say of them.
struct Blow {
  // References, so hit points can be lowered even through a const Blow; it must not outlive the
  // DoAttack call that made it.
  CCreatureObj& attacker;
  CCreatureObj& defender;
  bool attackerIsPC;
  bool defenderIsPC;
  bool invisible;  // the defender's name is not given away
  bool split;
  const char* name;         // the defender's definition name
  const char* displayName;  // the defender's shown name
};

// The number the modified roll must reach.
int TargetNumber(CGame& game, const Blow& blow) {
  // Only a creature attacking a character goes past this line; in every other pairing the
  // defender's plain armor class counts.
  if (blow.attackerIsPC || !blow.defenderIsPC) return blow.defender.def->ac;
  const CPCRecord* pc = game.activeChar.get();
  // A negative vehicleAC means no vehicle value. Zero or more replaces the character's armor class
  // and bonus altogether.
  if (pc && pc->vehicleAC >= 0) return pc->vehicleAC;
  // The character's own record when its figure is linked to one, else the active character's.
  return blow.defender.def->ac + game.UsePCModBonus(kModAC, blow.defender.def->pcRecord);
}

// From verbosity 2 up a hit leaves its line open, to be ended by the damage text or by DoAttack,
// while a miss ends its own line.
void PrintRollMessage(const CGame& game, const Blow& blow, Outcome outcome) {
  const bool hit = outcome == Outcome::kCriticalHit || outcome == Outcome::kHit;
  const bool critical = outcome == Outcome::kCriticalHit || outcome == Outcome::kCriticalMiss;
  switch (game.VERBOSITY) {
    case 0:
      return;
    case 1:
      PrintLine(hit ? "HIT!!!" : "MISS");
      return;
    case 2:
    case 3:
      if (hit) {
        PrintNoNewLine(critical ? "CRITICAL HIT!!!" : "HIT!!!");
      } else {
        const char* word = critical ? "CRITICAL MISS!!!" : "MISS";
        // A character is named only while the party is split, a creature only when it is visible.
        // An unseen creature gets a plain MISS even on a critical one.
        const bool named = blow.defenderIsPC ? blow.split : !blow.invisible;
        if (named)
          PrintLine("%s (%s)", word, blow.displayName);
        else
          PrintLine("%s", blow.defenderIsPC ? word : "MISS");
      }
      return;
    default:
      // A character who misses an unseen creature learns nothing, not even that something was
      // there.
      if (!hit && blow.attackerIsPC && blow.invisible) {
        PrintLine("NOTHING!");
        return;
      }
      if (blow.attackerIsPC) PrintLine("%s", blow.name);
      if (hit)
        PrintNoNewLine(critical ? "CRITICAL HIT!" : "HIT!");
      else
        PrintLine(critical ? "CRITICAL MISS!" : "MISS!");
  }
}

// What a hit leaves of the party's vehicle.
void PrintVehicleDamage(const CGame& game, const CVehicleObj& vehicle, int32_t damage) {
  if (game.VERBOSITY == 2) {
    // Either branch ends the line that PrintRollMessage left open.
    if (vehicle.hp > 0)
      PrintLine(" (HP:%d)", vehicle.hp);
    else
      PrintNewLine();
  } else if (game.VERBOSITY >= 3) {
    PrintLine("Damage: %d  HP: %d/%d", damage, vehicle.hp, vehicle.def ? vehicle.def->maxHP : 0);
  }
}

void PrintDamage(const CGame& game, const Blow& blow, int32_t damage) {
  const CCreatureObj& defender = blow.defender;
  const int maxHP = defender.def->maxHP;
  if (game.VERBOSITY < 2) return;
  // For creatures the player sees only a percentage of hit points, never the actual numbers.
  if (!blow.defenderIsPC) {
    if (game.VERBOSITY == 2)
      PrintLine(" (%d%% %s)", GetPercent(defender.hp, maxHP), blow.displayName);
    else
      PrintLine("Damage: %d  HP: %d%%", damage, GetPercent(defender.hp, maxHP));
    return;
  }
  if (game.VERBOSITY == 2) {
    if (defender.hp <= 0)
      PrintNewLine();
    else if (blow.split)
      PrintLine(" (D:%d %s)", damage, blow.displayName);
    else
      PrintLine(" (D:%d)", damage);
    return;
  }
  if (game.VERBOSITY == 3 && blow.split) PrintNoNewLine("%s: ", blow.displayName);
  PrintNoNewLine("Damage: %d", damage);
  if (defender.hp > 0)
    PrintLine("  HP: %d/%d", defender.hp, maxHP);
  else
    PrintNewLine();
}

// The damage lands on the party's vehicle for a character aboard one that still holds
// together, else on the defender.
void TakeDamage(CGame& game, const Blow& blow, int32_t damage) {
  CPCRecord* pc = game.activeChar.get();
  CVehicleObj* vehicle = pc ? pc->vehicle.get() : nullptr;
  // The vehicle takes the whole blow: with 3 hit points left and 10 damage, nothing of the excess
  // passes to the character.
  if (blow.defenderIsPC && vehicle && vehicle->hp > 0) {
    LowerHitPoints(vehicle->hp, damage);
    game.UpdateSBField(sbfield::VHP, vehicle->hp);
    PrintVehicleDamage(game, *vehicle, damage);
    return;
  }
  LowerHitPoints(blow.defender.hp, damage);
  // The HP field shows the active character, so a blow to anyone else must not touch it.
  if (pc && &blow.defender == pc->creature) game.UpdateSBField(sbfield::HP, blow.defender.hp);
  PrintDamage(game, blow, damage);
}

void ApplyAttackEffect(CGame& game, const Blow& blow) {
  const uint16_t effect = blow.attacker.def->attackEffect;
  // Runs after the damage, so a defender killed by the blow is spared the effect. A character
  // whose vehicle took the damage still gets it.
  if (!effect || blow.defender.hp <= 0) return;
  int done = 0;
  if (blow.defenderIsPC) {
    CPowerOptions options;
    options.noTargetLine = 1;
    done = DoEffect(game, effect, &blow.attacker, &blow.defender, &options);
  } else {
    // The argument order differs from DoEffect above: here the defender comes first and the
    // attacker second.
    done = game.DoEffectNPC(effect, &blow.defender, &blow.attacker, nullptr);
  }
  if (!done) PrintLine("ERROR (DoAttack): Effect %d failed", effect);
}

}  // namespace

// Resolves one attack in order: roll, messages, sound or hit effect, damage, then the attack's own
// effect. Returns 1 for a hit and a miss alike, 0 only when a creature or definition is missing.
// Death is not handled here; that is the work of CheckKillOrRetreat.
int DoAttack(CGame& game, CCreatureObj* attacker, CCreatureObj* defender) {
  if (!attacker || !defender || !attacker->def || !defender->def) return 0;
  const Blow blow{*attacker,
                  *defender,
                  IsCharacter(*attacker),
                  IsCharacter(*defender),
                  (defender->stateFlags & kStateNoVisibleTile) != 0,
                  game.splitSlot != 0,
                  Text(defender->def->name.Get()),
                  Text(defender->GetName())};
  const CCreatureDef& a = *attacker->def;
  const int target = TargetNumber(game, blow);
  const int modifier = blow.attackerIsPC ? game.UsePCModBonus(kModAB, nullptr) : 0;
  const int roll = RandomInt(1, 100);
  // Stays 0 on a roll of 1 or 100, where no sum is made, and is printed as 0 in the roll line.
  int modified = 0;
  int32_t damage = 0;
  Outcome outcome = Outcome::kMiss;
  // The bare roll decides first: 100 hits and 1 misses whatever the target number.
  if (roll == 100) {
    outcome = Outcome::kCriticalHit;
    // Dice fields are 16-bit: the doubled maximum can pass the int range.
    const int64_t most = (int64_t(a.damageDiceCount) * a.damageDiceSides + a.damageBonus) * 2;
    // A critical hit does twice the maximum without rolling dice: 2 dice of 6 sides with bonus 3
    // give (12 + 3) * 2 = 30.
    damage = int32_t(std::clamp<int64_t>(most, INT32_MIN, INT32_MAX));
  } else if (roll == 1) {
    outcome = Outcome::kCriticalMiss;
  } else {
    modified = roll + a.ab + modifier;
    // Equality hits: a roll of 40 with attack bonus 20 and modifier 5 makes 65, enough against a
    // target of 65.
    if (modified >= target) {
      outcome = Outcome::kHit;
      damage = DiceRoll(a.damageDiceCount, a.damageDiceSides, a.damageBonus);
    }
  }
  const bool hit = outcome == Outcome::kCriticalHit || outcome == Outcome::kHit;
  PrintRollMessage(game, blow, outcome);
  if (!hit) game.PlaySound(uint16_t(game.missSound), 0);
  // A hit that does no damage shows no hit effect but still goes through TakeDamage and the attack
  // effect below.
  if (hit && damage > 0) game.DoHitFX(defender);
  if (game.VERBOSITY >= 3) {
    // Ends the line PrintRollMessage left open, so that the roll and damage lines start fresh. At
    // verbosity 2 the damage text follows on the same line instead.
    if (hit) {
      if (game.VERBOSITY == 3 && !blow.defenderIsPC)
        PrintLine(" (%s)", blow.displayName);
      else
        PrintNewLine();
    }
    if (blow.attackerIsPC && !blow.invisible) PrintLine("Roll: %d  Modified: %d", roll, modified);
  }
  if (!hit) return 1;
  TakeDamage(game, blow, damage);
  ApplyAttackEffect(game, blow);
  return 1;
}

// Returns 0 on failure and 2 when play simply goes on; any other value comes from
// ZoomAttackResult.
int CGame::CheckKillOrRetreat(CCreatureObj* creature, CCreatureObj* attacker) {
  if (!creature || !creature->def) return 0;
  const CCreatureDef& def = *creature->def;
  // Both facts are taken now because the creature may not be read once it has been removed, yet
  // the range check at the end needs them.
  const bool killed = creature->hp <= 0;
  const bool wounded = creature->hp < def.maxHP;
  if (killed) {
    // A death without an attacker is credited to the party, so it brings rewards too.
    const bool byParty = !attacker || attacker->aiState == aistate::PC;
    const bool byAlly = attacker && (attacker->attackTargets & kAttacksPCEnemies);
    if (VERBOSITY == 1 && byParty)
      PrintNoNewLine("KILLED");
    else if (VERBOSITY >= 2)
      PrintLine("%s KILLED!", Text(def.name.Get()));
    // Treasure, experience and the kill result all need the creature, so they come before its
    // removal.
    if (byParty || byAlly) {
      if (!noKillRewards) {
        GiveTreasure(def.treasureTable, nullptr, kTreasureKill, nullptr);
        ApplyKillXP(*creature);
      }
      CheckKillResult(creature);
    }
    // Counted before ZoomAttackResult, which compares killCount with the number of creatures
    // provoked.
    if (!IsFriendly(*creature)) ++killCount;
    if (!RemoveCreatureLeaveVehicle(creature, nullptr)) return 0;
    const int zoom = ZoomAttackResult(*this, byParty);
    // 2 means there is no zoom fight to settle; otherwise the group and range checks below are
    // skipped.
    if (zoom != 2) return zoom;
    CheckGroupRetreat();
    redrawPending = 1;
  } else if (creature->hp <= def.maxHP / (AIRETREATTYPE == 1 ? 4 : 2) &&
             !IsRoutedOrRaging(*creature) && !(def.combatFlags & kCombatFearless)) {
    // The threshold is a quarter of maximum hit points for AIRETREATTYPE 1, else half, rounded
    // down: of 30, that is 7 or 15.
    creature->aiState = aistate::RETREAT;
    creature->attackTargets |= kAttackTargetsSet;
  }
  if (curMapData && curMapData->RANGEDRETREAT && (killed || wounded)) CheckRangeRetreat();
  return 2;
}

// Sends every creature fleeing when the active character can strike from afar and none of them can
// strike back. The result is 1 whether or not they flee.
int CGame::CheckRangeRetreat() {
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if (!figure || !figure->def || figure->def->range <= 1 || !creatures) return 1;
  for (int slot = 1; slot <= creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature || !creature->def) continue;
    // One creature with a ranged attack, or one whose move class can enter the party's cell, is
    // enough to keep them all fighting.
    if (creature->def->range > 1 || !IsMapCellBlocked(pcX, pcY, creature->def->moveClass))
      return 1;
  }
  DBGMessage("Setting all creatures to retreat due to range");
  for (int slot = 1; slot <= creatures->GetSize(); ++slot)
    if (CCreatureObj* creature = AtPosition(creatures.get(), slot))
      creature->aiState = aistate::RETREAT;
  return 1;
}

int CGame::DoHitFX(CCreatureObj* creature) {
  if (!creature) return 0;
  // A pending redraw is done first, so the effect is drawn over the current view and not a stale
  // one.
  if (redrawPending && !RedrawAll()) return 0;
  if (displayMode != kDisplayFirstPerson)
    return DoFX(uint16_t(FXATTACK), uint16_t(hitSound), creature->x, creature->y);
  // Only the character's own figure (placed id 0) is hit in the picture.
  if (creature->id == 0) return FPNegativeFX(uint16_t(hitSound));
  return PlaySound(uint16_t(hitSound), 0);
}

int CGame::DoAttackFXAt(int x, int y) {
  if (redrawPending && !RedrawAll()) return 0;
  // First person has no map cell to draw on, so only the sound is played.
  if (displayMode == kDisplayFirstPerson) return PlaySound(uint16_t(hitSound), 0);
  return DoFX(uint16_t(FXATTACK), uint16_t(hitSound), x, y);
}
