// What a placed creature's state counters say of it.
#pragma once

class CCreatureObj;

// 1 for a creature running away (RETREAT, leaving over a closed edge, CORNERED); 0 for none.
int IsFleeingState(const CCreatureObj* creature);
// Prints the creature's condition as one line: " DEAD", or its paralyses, sleep and poison,
// or " GOOD".
void DisplayCondition(const CCreatureObj& creature);
