/*
 * Turns a terrain word into its class, the word's place in the list plus one, or reads a number.
 */
#include "display/TerrainType.h"

#include <cstring>

#include "framework/FileScan.h"

uint16_t ParseTerrainType(const char* word) {
  static const char* const kWords[] = {"BLOCKED", "UNBLOCKED", "ALL", "EMPTY", "LAND", "WATER"};
  for (uint16_t i = 0; word && i < 6; ++i)
    if (std::strcmp(word, kWords[i]) == 0) return uint16_t(i + 1);
  return uint16_t(WordValue(word));
}
