// The cheat console's commands on the active character: name, carried weight, saving throws,
// morale, the creation form, invincibility and the kit, statistics, flags, light and
// inventory, a script that improves it, and its life given back. Each 0 without a character.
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
// Combat values and hit points of 10000, then the scenario's script-chtinv.dat with
// encumbrance off; without that script every gettable item, encumbrance staying off.
int CheatInvincible(CGame& game);
// 10000 more units of every gettable item; 0 without item definitions.
int CheatGiveAllItems(CGame& game);
// "Suffix? " and one key: the scenario's script-chtipc<key>.dat; 1 whatever the script did.
int CheatImprovePC(CGame& game);
// A menu of seven values, each set to a number typed (16-bit values keep their low bits);
// L adds experience and checks for up to so many levels.
int CheatSetStat(CGame& game);
// A flag, or one bit of it, set to a typed value; 0 for a flag the list lacks, a bit above 8 or
// a bit value above 1.
int CheatSetFlag(CGame& game);
// A light that burns put out, the dark coming back at once; else a light of the points typed.
int CheatSetLight(CGame& game);
// The stack of an item definition given the quantity typed.
int CheatSetInventory(CGame& game);
// The dead character alive again with full hit points, and play going on.
int CheatResurrect(CGame& game);
