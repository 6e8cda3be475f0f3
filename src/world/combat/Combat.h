// The combat core that characters and creatures share: one attack of anybody on anybody.
#pragma once

class CCreatureObj;
class CGame;

// One attack of the attacker on the defender, either a character's own figure or a placed
// creature: the d100 roll against the armour class, critical hits and misses, the damage (taken
// by the party's vehicle for a character), the attack-result effect, and the messages the
// verbosity asks for. 0, silent, when either is missing; else 1.
int DoAttack(CGame& game, CCreatureObj* attacker, CCreatureObj* defender);
