#include "commands/LightWeatherCommands.h"

#include <cstdint>
#include <cstring>

#include "commands/CommandArgs.h"
#include "data/maps/MapGameData.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

int JumpOrFail(CScriptEngine& engine, int tag, const char* command) {
  if (engine.JumpToTag(uint16_t(tag))) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %d", command, tag);
}

// A script's light has level 0: it cannot light a map that needs a stronger one.
int SetLightSource(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetLightSource");
  CGame& game = GameOf(host);
  const int16_t points = int16_t(ArgInt(line, 0));
  const uint8_t darkness = game.GetMapDarkness();
  if (points == game.lightPoints || (points > 0 && darkness >= 2)) {
    engine.SetState(sstate::INC);
    return 1;
  }
  if (points > 0 && darkness == 1 && game.lightPoints < 1) {
    game.SetDarkness(0);
    game.redrawPending = 1;
  }
  game.lightPoints = points;
  game.lightPower = 0;
  game.lightTimer = 0;
  return 1;
}

int SetDarkness(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetDarkness");
  CGame& game = GameOf(host);
  const char* type = line.GetArg(0);
  const bool dark = IsWord(type, "DARK");
  if (!dark && !IsWord(type, "LIGHT"))
    return ScriptCommandError(engine, "SCRIPT ERROR (SetDarkness): Invalid type \"%s\"",
                              type ? type : "");
  CMapGameData* map = game.curMapData.get();
  if (!map || (map->DARK != 0) == dark) return 1;
  map->DARK = dark ? 1 : 0;
  // Carried light keeps a darkened map in view.
  if (dark && game.lightPoints >= 1) return 1;
  game.SetDarkness(dark ? 1 : 0);
  game.redrawPending = 1;
  return 1;
}

int CheckDarkness(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CheckDarkness");
  bool invert = false;
  for (int i = 1; i < line.GetArgCount(); ++i) {
    if (!IsWord(line.GetArg(i), "-NOT"))
      return ScriptInvalidOption(engine, "CheckDarkness", line.GetArg(i));
    invert = true;
  }
  if ((GameOf(host).GetMapDarkness() != 0) == invert) return 1;
  return JumpOrFail(engine, ArgInt(line, 0), "CheckDarkness");
}

int FacingOfWord(const char* word) {
  switch (word[0]) {
    case 'N':
      return 0;
    case 'E':
      return 1;
    case 'S':
      return 2;
    case 'W':
      return 3;
    default:
      return ParseDecimal(word);
  }
}

// The vertical direction wins for a diagonal cell; -1 for the party's own cell.
int DirectionTo(const CGame& game, int x, int y) {
  if (y != game.pcY) return y < game.pcY ? 0 : 2;
  if (x != game.pcX) return x > game.pcX ? 1 : 3;
  return -1;
}

// Every test must hold; a failed one is not undone by a later one.
int CheckVis(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CheckVis");
  const CGame& game = GameOf(host);
  bool holds = true, invert = false;
  for (int i = 1; i < count; ++i) {
    const char* arg = line.GetArg(i);
    if (IsWord(arg, "-NOT")) {
      invert = !invert;
    } else if (IsWord(arg, "-NODARK") || IsWord(arg, "-DARK")) {
      if ((game.dark != 0) != IsWord(arg, "-DARK")) holds = false;
    } else if (IsWord(arg, "-POS") || IsWord(arg, "-DIRPOS")) {
      if (i + 2 >= count)
        return ScriptCommandError(engine, "SCRIPT ERROR (CheckVis %s): Argument underrun", arg);
      const int x = int16_t(ArgInt(line, i + 1)), y = int16_t(ArgInt(line, i + 2));
      i += 2;
      if (IsWord(arg, "-POS")) {
        if (x != game.pcX || y != game.pcY) holds = false;
      } else {
        const int direction = DirectionTo(game, x, y);
        if (direction >= 0 && direction != game.facing) holds = false;
      }
    } else if (IsWord(arg, "-DIR")) {
      if (i + 1 >= count)
        return ScriptCommandError(engine, "SCRIPT ERROR (CheckVis -DIR): Argument underrun");
      bool any = false;
      while (i + 1 < count && !IsOptionArg(line, i + 1))
        any = FacingOfWord(line.GetArg(++i)) == game.facing || any;
      if (!any) holds = false;
    } else {
      return ScriptInvalidOption(engine, "CheckVis", arg);
    }
  }
  if (holds == invert) return 1;
  return JumpOrFail(engine, ArgInt(line, 0), "CheckVis");
}

// With the scenario's wind off the wind commands do nothing, and say so only while debugging.
int WindOff(const CGame& game, const char* command) {
  if (game.WIND) return 0;
  DBGPrintLine("DBG (%s): Skipping command (wind off)", command);
  return 1;
}

int SetWind(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetWind");
  CGame& game = GameOf(host);
  if (WindOff(game, "SetWind")) return 1;
  static const char* const kWinds[] = {"N", "E", "S", "W", "CALM"};
  const char* word = line.GetArg(0);
  CMapGameData* map = game.curMapData.get();
  int wind = -1;
  for (int i = 0; i < 5; ++i)
    if (IsWord(word, kWinds[i])) wind = i + 1;
  if (wind < 0 && IsWord(word, "NONE")) {
    if (game.windDir && map) map->WIND = game.windDir;
    wind = 0;
  } else if (wind < 0 && IsWord(word, "MAP")) {
    wind = map ? map->WIND : 0;
  }
  if (wind < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (SetWind): Invalid dir \"%s\"",
                              word ? word : "");
  game.windDir = uint8_t(wind);
  game.DisplaySideBar();
  return 1;
}

int SetWindCount(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetWindCount");
  CGame& game = GameOf(host);
  if (WindOff(game, "SetWindCount")) return 1;
  game.windCounter = uint8_t(ArgInt(line, 0));
  return 1;
}

constexpr ScriptCommandEntry kLightWeatherCommands[] = {
    {79, SetLightSource}, {80, SetDarkness}, {81, CheckDarkness},
    {82, CheckVis},       {83, SetWind},     {84, SetWindCount},
};

}  // namespace

std::span<const ScriptCommandEntry> LightWeatherCommands() { return kLightWeatherCommands; }
