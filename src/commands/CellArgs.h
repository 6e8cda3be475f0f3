// What the travel, cell and tile commands share: the position words, the map's bounds and the
// conditional jump.
#pragma once

#include <cstdint>

#include "commands/CommandArgs.h"

class CGame;
class CScriptEngine;
class CScriptLine;

// An argument that begins with "-" and reads as 0: "-3" is a number, "-OL" an option.
bool IsOptionWord(const CScriptLine& line, int i);

// "TARGET" gives the target position, "PC" the party's; 0 for any other word.
int ReadPositionWord(const CGame& game, const char* arg, int* x, int* y);

bool IsOnMap(const CGame& game, int x, int y);
// The cell of the current map's tile grid; the position must lie on the map.
uint16_t& MapTile(CGame& game, int x, int y);
// "SCRIPT ERROR (<label>): Width out of range (x, width w)", then the same for the height, as
// an error exit; 1 for a position on the map.
int CheckOnMap(CScriptEngine& engine, const CGame& game, const char* label, int x, int y);

// Jumps to the numeric tag (0 finishes the script); "SCRIPT ERROR (<command>): Invalid tag %d"
// as an error exit when no line has it.
int JumpToTagOrFail(CScriptEngine& engine, int tag, const char* command);
