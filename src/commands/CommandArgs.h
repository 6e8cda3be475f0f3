// The argument forms that the script commands on the game share: the game behind the host, a
// range of list positions, the kind words of placed objects, an inverted condition and a
// coordinate that may name the target position.
#pragma once

#include <cstdint>

class CGame;
class CScriptHost;
class CScriptLine;

// Every host that runs these commands is a game.
CGame& GameOf(CScriptHost& host);

// Whether the argument is the word, compared exactly.
bool IsWord(const char* arg, const char* word);

// "first-last" or one number, each unsigned 16-bit; a missing last, or one below first, counts
// as first.
struct ScriptRange {
  uint16_t first = 0;
  uint16_t last = 0;
};
ScriptRange ArgRange(const CScriptLine& line, int i);

// "Creature" 1, "Vehicle" 2, "Location" 3, "Item" 4, compared exactly; 0 for any other word.
uint16_t ObjectKindArg(const char* word);

// A condition word: a leading "!" inverts it and is skipped. Never null.
const char* ConditionArg(const char* arg, bool* inverted);

// The coordinate given by argument i, or the target's when the argument begins with "T".
int16_t PositionArg(const CScriptLine& line, int i, int16_t target);

// The text itself, or "" for none: what the messages print of a missing argument.
const char* TextArg(const char* text);
