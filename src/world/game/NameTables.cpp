/*
 * Turns engine codes into fixed words by table or switch, and script words into sound ids by a
 * linear search. No function needs another to be called first.
 */
#include "world/game/NameTables.h"

#include <cstdio>
#include <cstring>

const char* GetDirectionName(int facing) {
  static const char* const kNames[] = {"NORTH", "EAST", "SOUTH", "WEST"};
  // Only the low byte counts: -1 becomes 255 and gives "NONE", while 256 becomes 0 and gives
  // "NORTH".
  const uint8_t code = uint8_t(facing);
  return code < 4 ? kNames[code] : "NONE";
}

const char* GetBlockedStateName(int state) {
  switch (uint8_t(state)) {
    case 1:
      return "UNBLOCKED";
    case 2:
      return "BLOCKED";
    default:
      return "NONE";
  }
}

uint16_t GetSoundIDByName(const char* word) {
  static const struct {
    const char* word;
    uint16_t id;
  } kSounds[] = {{"INVALID", bsound::INVALID}, {"STEP", bsound::STEP},
                 {"PCMISS", bsound::PCMISS},   {"PCHIT", bsound::PCHIT},
                 {"NPCMISS", bsound::NPCMISS}, {"NPCHIT", bsound::NPCHIT},
                 {"BLIP", bsound::BLIP}};
  if (!word) return 0;
  for (const auto& sound : kSounds)
    if (!std::strcmp(word, sound.word)) return sound.id;
  return 0;
}

const char* GetSHMsgText(uint16_t code) {
  if (code == 1) return "No effect";
  // The longest text, for 65535, takes 22 bytes with its terminator.
  static char text[32];
  std::snprintf(text, sizeof text, "[Invalid SHMSG %d]", code);
  return text;
}
