/*
 * Estimates a fight between two creatures from averages instead of dice rolls: the hit chance
 * scales each side's average damage, and those two fixed amounts are then taken off in turn until
 * one side falls. Only copies of the hit points change, so the creatures stay as they were.
 */
#include "shell/cheat/CheatBalance.h"

#include <algorithm>

#include "data/maps/MapObjects.h"
#include "framework/Print.h"
#include "shell/cheat/CheatObjects.h"
#include "world/Dice.h"

int GetHitChance(const CCreatureObj& attacker, const CCreatureObj& defender) {
  const int ac = defender.def ? defender.def->ac : 0, ab = attacker.def ? attacker.def->ab : 0;
  // The clamp bounds the result at 1 and 99: ac 15 against ab 5 gives 101 - 10 = 91.
  return 101 - std::clamp(ac - ab, 2, 100);
}

double GetAverageDamage(const CCreatureObj& creature, int percent) {
  const CCreatureDef* def = creature.def;
  if (!def) return 0;
  const double damage =
      percent * DiceAverage(def->damageDiceCount, def->damageDiceSides, def->damageBonus) / 100.0;
  // A negative damageBonus could otherwise make a blow add hit points in SimulateCombat.
  return std::max(damage, 0.0);
}

void SimulateCombat(double* hp1, double* hp2, int* rounds, double damage1, double damage2) {
  *rounds = 0;
  // Neither side would ever fall.
  if (damage1 <= 0 && damage2 <= 0) return;
  while (*hp1 > 0 && *hp2 > 0) {
    *hp1 -= damage2;
    ++*rounds;
    // A first side that has just fallen does not strike back. With 10 hit points each, damage1 4
    // and damage2 3, the rounds leave 7/6, 4/2 and 1/-2: three rounds.
    if (*hp1 > 0) *hp2 -= damage1;
  }
}

int CheatCombatBalance(const CCreatureObj& attacker, const CCreatureObj& defender) {
  const char *a = CreatureDefName(attacker), *d = CreatureDefName(defender);
  PrintLine("*** Combat Balance ***");
  const int chanceA = GetHitChance(attacker, defender), chanceD = GetHitChance(defender, attacker);
  PrintLine("Chance for %s to hit per round: %d%%", a, chanceA);
  PrintLine("Chance for %s to hit per round: %d%%", d, chanceD);
  PrintNewLine();
  const double damageA = GetAverageDamage(attacker, chanceA);
  const double damageD = GetAverageDamage(defender, chanceD);
  PrintLine("Average damage for %s per round: %f", a, damageA);
  PrintLine("Average damage for %s per round: %f", d, damageD);
  PrintNewLine();
  double hpA = attacker.hp, hpD = defender.hp;
  int rounds = 0;
  SimulateCombat(&hpA, &hpD, &rounds, damageA, damageD);
  PrintLine("Average combat results:");
  PrintLine("Rounds: %d", rounds);
  PrintLine("HP for %s: %d -> %d", a, int(attacker.hp), int(hpA + 0.5));
  PrintLine("HP for %s: %d -> %d", d, int(defender.hp), int(hpD + 0.5));
  PrintNewLine();
  return 1;
}
