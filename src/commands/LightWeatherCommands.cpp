/*
 * Runs the script lines that change or test the carried light, the map's darkness, the party's
 * view and the wind. The table at the end ties command numbers 79 to 84 to their handlers, which
 * read their arguments from the line and work on the one CGame behind the host. The setters write
 * light, map and wind fields there; the two checks only read, and jump to the tag in argument 0
 * when their condition holds. A line with nothing to do still returns 1, while a bad argument
 * leaves through the error exit.
 */
#include "commands/LightWeatherCommands.h"

#include <cstdint>
#include <cstring>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/maps/MapGameData.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

// The jump gets the tag cut to 16 bits, the error line the number as the script gave it.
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
  // An equal number of points ends here, so the light's timer is not started over. Points of 0
  // pass even at darkness 2, so a light can still be put out there.
  if (points == game.lightPoints || (points > 0 && darkness >= 2)) {
    engine.SetState(sstate::INC);
    return 1;
  }
  // Tests the old lightPoints, so it must come before the new value is stored. Only the step from
  // no light to some lifts darkness 1: going from 3 points to 5 leaves the darkness alone.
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
  // Written before the carried light is looked at, so the map is marked dark even when the view
  // stays lit.
  map->DARK = dark ? 1 : 0;
  // Carried light keeps a darkened map in view.
  if (dark && game.lightPoints >= 1) return 1;
  game.SetDarkness(dark ? 1 : 0);
  game.redrawPending = 1;
  return 1;
}

constexpr OptionWord kCheckDarknessWords[] = {{"-NOT", 0}};

int CheckDarkness(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CheckDarkness");
  bool inverted = false;
  if (!ReadLoneFlag("CheckDarkness", engine, line, 1, kCheckDarknessWords[0].word, &inverted))
    return 0;
  // In the dark without -NOT the sides differ and the line jumps; with -NOT both are true and it
  // does not.
  if ((GameOf(host).GetMapDarkness() != 0) == inverted) return 1;
  return JumpOrFail(engine, ArgInt(line, 0), "CheckDarkness");
}

// Only the first letter counts, so "N" and "NORTH" both give 0; other text is read as a number.
// The word must not be null.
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
  // With the party at 5 5, the cell 7 4 gives 0 (north), though it lies farther to the east.
  if (y != game.pcY) return y < game.pcY ? 0 : 2;
  if (x != game.pcX) return x > game.pcX ? 1 : 3;
  return -1;
}

// The tests can only clear holds, which joins them by AND. invert is kept apart and applied after
// the last option, so the place of -NOT on the line does not matter.
struct VisTest {
  const CGame& game;
  bool holds = true, invert = false;
};

// -DARK holds in the dark, -NODARK in the light.
int DarkIs(OptionReader& r, VisTest& t) {
  if ((t.game.dark != 0) != IsWord(r.Word(), "-DARK")) t.holds = false;
  return kOptionGoOn;
}

// -POS holds on the party's cell, -DIRPOS while the party faces the cell.
int PlaceIs(OptionReader& r, VisTest& t) {
  int v[2] = {};
  if (!r.ReadNumbers(2, v)) return kOptionFailed;
  const int x = int16_t(v[0]), y = int16_t(v[1]);
  const CGame& game = t.game;
  if (IsWord(r.Word(), "-POS")) {
    if (x != game.pcX || y != game.pcY) t.holds = false;
  } else {
    // On the party's own cell the direction is -1, and -DIRPOS holds whatever the facing.
    const int direction = DirectionTo(game, x, y);
    if (direction >= 0 && direction != game.facing) t.holds = false;
  }
  return kOptionGoOn;
}

// -DIR holds while the party faces one of the directions up to the next option.
int FacingIs(OptionReader& r, VisTest& t) {
  const CScriptLine& line = r.Line();
  const int count = r.Count();
  int& i = r.Index();
  if (i + 1 >= count)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CheckVis -DIR): Argument underrun");
  bool any = false;
  // i is the reader's own index, so the words read here are used up. The call stands before "||
  // any" so that a match does not stop the reading: "-DIR N E -DARK" reads N and E and leaves
  // -DARK.
  while (i + 1 < count && !IsOptionArg(line, i + 1))
    any = FacingOfWord(line.GetArg(++i)) == t.game.facing || any;
  if (!any) t.holds = false;
  return kOptionGoOn;
}

constexpr OptionRule<VisTest> kCheckVisRules[] = {
    Call<VisTest>(
        "-NOT", [](OptionReader&, VisTest& t) { return t.invert = !t.invert, 1; }, 0),
    Call("-NODARK", DarkIs, 0),
    Call("-DARK", DarkIs, 0),
    Call("-POS", PlaceIs, 2),
    Call("-DIRPOS", PlaceIs, 2),
    Call("-DIR", FacingIs),
};

// Every test must hold; a failed one is not undone by a later one.
int CheckVis(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  VisTest test{GameOf(host)};
  if (!ReadOptionLine("CheckVis", engine, line, 1, kCheckVisRules, test)) return 0;
  if (test.holds == test.invert) return 1;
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
  // Wind numbers start at 1 for N and end at 5 for CALM, leaving 0 for no wind set; facings start
  // at 0 for north, so the two must not be mixed.
  for (int i = 0; i < 5; ++i)
    if (IsWord(word, kWinds[i])) wind = i + 1;
  if (wind < 0 && IsWord(word, "NONE")) {
    // The wind in force passes to the map before windDir is cleared; a windDir of 0 leaves the
    // map's own wind as it is.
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
    {79, SetLightSource},
    {80, SetDarkness},
    {81, CheckDarkness, kCheckDarknessWords},
    {82, CheckVis, kOptionWordsOf<kCheckVisRules>},
    {83, SetWind},
    {84, SetWindCount},
};

}  // namespace

std::span<const ScriptCommandEntry> LightWeatherCommands() { return kLightWeatherCommands; }
