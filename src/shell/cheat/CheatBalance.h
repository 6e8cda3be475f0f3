// The combat balance of the cheat console: how two creatures would fare against each other on
// average, blow for blow.
#pragma once

class CCreatureObj;

// The percent chance that the attacker hits the defender in a round: 1 to 99.
int GetHitChance(const CCreatureObj& attacker, const CCreatureObj& defender);
// The damage of one round at that chance; never below 0.
double GetAverageDamage(const CCreatureObj& creature, int percent);
// Rounds of the two average damages until one side has no hit points left, the first side
// struck first in each; no round when neither side does damage.
void SimulateCombat(double* hp1, double* hp2, int* rounds, double damage1, double damage2);
// The hit chances, the average damages and the simulated fight printed; 1.
int CheatCombatBalance(const CCreatureObj& attacker, const CCreatureObj& defender);
