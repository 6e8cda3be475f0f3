// The cheat console's party commands: a character file joining the party, a character made and
// written to a file, the party's largest size, and a split or join without the map's rules.
// Character files are named inside the save folder, or by a path of their own with a backslash;
// a name that leaves the working folder is refused.
#pragma once

class CGame;

// A character file into the first free slot, the party made when there is none.
int CheatPartyAdd(CGame& game);
// Character creation, the character saved to a file and freed; it never joins the party.
int CheatPartyCreate(CGame& game);
// A new maximum; never below a slot a member holds.
int CheatPartyMaxSize(CGame& game);
// A split party joined again, else split in a direction asked for; 0 when the split is refused.
int CheatPartySplit(CGame& game);
