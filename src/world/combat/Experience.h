// Experience for one character, with the level it may bring.
#pragma once

#include <cstdint>

class CGame;
class CPCRecord;

// Adds the points and checks the character's class for a level; 1, or 0 when the record is
// missing or the check fails. A character without a class gets the points and a warning.
int ApplyXP(CGame& game, CPCRecord* pc, int32_t amount);
