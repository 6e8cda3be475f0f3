// Dice of the rules and the data tables.
#pragma once

// base plus count rolls of 1..sides; 0 after an error for more than 50 dice or for dice with no
// sides. No dice give the base.
int DiceRoll(int count, int sides, int base);
// 1 when a roll of 1..100 is at most the percent: 0 never, 100 always.
int PercentChance(int percent);
