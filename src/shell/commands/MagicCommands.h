// The magic and time commands: CAST (a simple spell item readied with MAGIC, or the complex
// spells of cspells.dat when the scenario has them), MAGIC, NEGATE, REST and YELL, and the two
// casting settings of the options menu. Each gives 1 when it ran to an end of its own, refusals
// included, and 0 when an internal step failed.
#pragma once

class CGame;

// The readied spell item, one unit of it used up; with complex spells, a spell the character
// knows and affords, chosen by list position (or id) or by the beginning of its name.
int CastSSpell(CGame& game);
// Readies the n-th SPELL definition, owned or not.
int MagicCommand(CGame& game);
// A NEGATE item's value in free turns, during which the world does not act.
int NegateTimeCommand(CGame& game);
// The scenario's script-rest.dat, on a zoom-combat map only.
int Rest(CGame& game);
// The scenario's script-yell.dat; without one a typed line goes unheard.
int YellCommand(CGame& game);
// Moves one known spell to another place in the list of known spells.
int ReorderKnownSpellList(CGame& game);
// Complex spells chosen by list position (0) or by spell id (1).
int SwitchCastingMode(CGame& game);
