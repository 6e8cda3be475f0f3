// The travel commands that go through the map's locations: ENTER a door or read a sign, KLIMB
// and DESCEND by a ladder or what the ground leads to, and JUMP.
#pragma once

class CGame;

// "ENTER": a door, gate or teleporter on the party's cell is used, a sign read; the up and down
// ways are for KLIMB and DESCEND.
int EnterCommand(CGame& game);
// "KLIMB" and "DESCEND": the world's climbing rule, which ends the turn itself.
int KlimbCommand(CGame& game);
int DescendCommand(CGame& game);
// "JUMP...WHEE...": a turn passes.
int JumpCommand(CGame& game);
