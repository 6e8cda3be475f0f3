// The words the engine prints for its codes, and the codes of script words.
#pragma once

#include <cstdint>

// The engine's own sounds, under these ids in a scenario's sound set.
namespace bsound {
enum : uint16_t {
  INVALID = 1,
  STEP = 2,
  BLOCKED = 3,  // has no word
  PCMISS = 4,
  PCHIT = 5,
  NPCMISS = 6,
  NPCHIT = 7,
  BLIP = 8
};
}

// "NORTH", "EAST", "SOUTH", "WEST" for 0-3 of the low byte, else "NONE".
const char* GetDirectionName(int facing);
// "UNBLOCKED" 1, "BLOCKED" 2 of the low byte, else "NONE".
const char* GetBlockedStateName(int state);
// The built-in sound of the word, matched exactly; 0 for another word or none.
uint16_t GetSoundIDByName(const char* word);
// "No effect" for 1; any other code is formatted into one shared text that the next call
// overwrites.
const char* GetSHMsgText(uint16_t code);
