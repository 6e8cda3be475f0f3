/*
 * Turns the words of a script line into the plain values that command handlers work with, keeping
 * no state and treating a null argument as ordinary input where text is compared or scanned.
 */
#include "commands/CommandArgs.h"

#include <cstring>

#include "framework/FileScan.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

CGame& GameOf(CScriptHost& host) { return static_cast<CGame&>(host); }

bool IsWord(const char* arg, const char* word) { return arg && std::strcmp(arg, word) == 0; }

ScriptRange ArgRange(const CScriptLine& line, int i) {
  const char* text = line.GetArg(i);
  ScriptRange range;
  range.first = range.last = uint16_t(ParseDecimal(text));
  // The hyphen after the first number; a sign in front of it is part of that number.
  const char* dash = text && *text ? std::strchr(text + 1, '-') : nullptr;
  // With "5-9" the range is 5 to 9; with "9-4" the next line pulls last up to 9. "-3" has no
  // hyphen after its first character, so both ends keep the one parsed number.
  if (dash) range.last = uint16_t(ParseDecimal(dash + 1));
  if (range.last < range.first) range.last = range.first;
  return range;
}

uint16_t ObjectKindArg(const char* word) {
  static constexpr const char* kWords[] = {"Creature", "Vehicle", "Location", "Item"};
  for (uint16_t kind = 0; kind < 4; ++kind)
    if (word && std::strcmp(word, kWords[kind]) == 0) return uint16_t(kind + 1);
  return 0;
}

const char* ConditionArg(const char* arg, bool* inverted) {
  arg = TextArg(arg);
  *inverted = *arg == '!';
  return *inverted ? arg + 1 : arg;
}

int16_t PositionArg(const CScriptLine& line, int i, int16_t target) {
  const char* text = line.GetArg(i);
  return text && *text == 'T' ? target : int16_t(ArgInt(line, i));
}

const char* TextArg(const char* text) { return text ? text : ""; }
