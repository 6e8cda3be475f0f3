// The cheat console's commands on the active character that the console itself describes:
// name, carried weight, saving throws, morale and the creation form. Each 0 without a
// character.
#pragma once

class CGame;

// "Name? ": the figure's name, "Done" or "Set failed"; an empty answer keeps it.
int CheatNameChange(CGame& game);
// The carried weight counted again from the inventory, before and after printed.
int CheatRecalcWeight(CGame& game);
// Every saving throw becomes 1000.
int CheatInvinciblePCSaves(CGame& game);
int CheatClearMorale(CGame& game);
// The traditional creation form on the character; accepted, its derived values follow.
int CheatCreateCharacter(CGame& game);
