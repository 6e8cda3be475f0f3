// The attack keys of map play: a direction (or, where the map lets the character shoot, a cell
// within its range) overhead, the square ahead in first person.
#pragma once

class CGame;

int AttackCommand(CGame& game);
int AttackAheadCommand(CGame& game);
