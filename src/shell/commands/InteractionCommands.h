// The commands aimed at a neighbouring square: LOOK, which takes no game time, UNLOCK, and
// STEAL, which is only a word so far.
#pragma once

class CGame;

// Overhead: a compass direction, the party's own square allowed.
int LookCommand(CGame& game);
// First person: a direction from the facing; behind is refused.
int LookAheadCommand(CGame& game);
// Overhead: a compass direction, the party's own square refused.
int UnlockCommand(CGame& game);
// First person: the square ahead.
int UnlockAheadCommand(CGame& game);
// Overhead: says it is not there yet; no game time.
int StealCommand(CGame& game);
