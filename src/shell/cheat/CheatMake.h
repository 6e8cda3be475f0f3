// The cheat console's MAKE commands: an object of a definition asked for, made on the party's
// cell. An empty answer makes nothing and gives 1; 0 when the object cannot be made.
#pragma once

class CGame;

int CheatMakeCreature(CGame& game);
// A gettable item that holds nothing is asked its quantity too.
int CheatMakeItem(CGame& game);
int CheatMakeVehicle(CGame& game);
// The party's cell gets the trigger id.
int CheatMakeTrigger(CGame& game);
