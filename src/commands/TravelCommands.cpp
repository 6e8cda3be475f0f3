#include "commands/TravelCommands.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "commands/CellArgs.h"
#include "commands/CellTestCommands.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

constexpr uint8_t kMoveUp = 5, kMoveDown = 6, kMoveEnter = 7;
constexpr uint8_t kBorderUp = 4, kBorderDown = 5;

uint16_t CurrentMapID(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

struct Destination {
  uint16_t map = 0;
  int16_t x = -1, y = -1;
  bool popExit = false;
};

// 0 north ... 3 west from the first letter, capitals only; -1 for another.
int FacingOfWord(const char* word) {
  static constexpr char kLetters[] = "NESW";
  const char* found = word && *word ? std::strchr(kLetters, *word) : nullptr;
  return found ? int(found - kLetters) : -1;
}

// One option of Teleport: 1 to go on, 0 after the error exit.
int TeleportOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const char* option,
                   Destination& to) {
  if (IsWord(option, "-TARGET")) {
    to.x = game.scriptX;
    to.y = game.scriptY;
  } else if (IsWord(option, "-PC")) {
    to.x = int16_t(game.pcX);
    to.y = int16_t(game.pcY);
  } else if (IsWord(option, "-OFFSET")) {
    if (!args.CheckCount("-OFFSET", 2)) return ScriptErrorExit(engine);
    const int dx = args.NextIntUnchecked(), dy = args.NextIntUnchecked();
    if (to.x < 0 || to.y < 0)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (Teleport -OFFSET): Cannot apply offset to undefined position");
    to.x = int16_t(to.x + dx);
    to.y = int16_t(to.y + dy);
  } else if (IsWord(option, "-ENTER")) {
    game.PushExitPoint(CurrentMapID(game), int16_t(game.pcX), int16_t(game.pcY));
    game.lastMoveKind = kMoveEnter;
  } else if (IsWord(option, "-EXIT")) {
    game.GetExitPoint(&to.map, &to.x, &to.y);
    to.popExit = true;
  } else if (IsWord(option, "-UPMAP") || IsWord(option, "-DOWNMAP")) {
    const bool up = option[1] == 'U';
    const CMapGameData* data = game.curMapData.get();
    to.map = data ? (up ? data->upMap : data->downMap) : 0;
    game.lastMoveKind = up ? kMoveUp : kMoveDown;
    game.borderDir = up ? kBorderUp : kBorderDown;
  } else if (IsWord(option, "-DIR")) {
    const char* word = nullptr;
    if (!args.NextString("-DIR", &word)) return ScriptErrorExit(engine);
    const int facing = FacingOfWord(word);
    if (facing < 0)
      return ScriptCommandError(engine, "SCRIPT ERROR (Teleport -DIR): Invalid direction");
    game.facing = uint8_t(facing);
  } else if (IsWord(option, "-ROTATE")) {
    int n = 0;
    if (!args.NextInt("-ROTATE", &n)) return ScriptErrorExit(engine);
    const uint8_t turns = uint8_t(n);
    if (turns > 3)
      return ScriptCommandError(engine, "SCRIPT ERROR (Teleport -ROTATE): Value out of range (%d)",
                                turns);
    game.facing = uint8_t((game.facing + turns) % 4);
  } else if (IsWord(option, "-RANDOM")) {
    const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
    const uint16_t moveClass = figure && figure->def ? figure->def->moveClass : 0;
    int x = 0, y = 0;
    if (!game.GetRandomFreeCell(&x, &y, moveClass)) return ScriptErrorExit(engine);
    to.x = int16_t(x);
    to.y = int16_t(y);
  } else if (IsWord(option, "-CBUFFERING")) {
    game.cBuffering = 1;
  } else {
    return ScriptInvalidOption(engine, "Teleport", option);
  }
  return 1;
}

int Teleport(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Teleport");
  CGame& game = GameOf(host);
  Destination to;
  to.map = uint16_t(ArgInt(line, 0));
  int i = 1;
  // A coordinate may be left out: the options then begin at once.
  if (i < count && !IsOptionWord(line, i)) to.x = int16_t(ArgInt(line, i++));
  if (i < count && !IsOptionWord(line, i)) to.y = int16_t(ArgInt(line, i++));
  CScriptArgs args;
  args.Init("Teleport", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    if (!TeleportOption(game, engine, args, line.GetArg(i), to)) return 0;
  }
  const bool stays =
      to.map == 0 && ((to.x < 0 && to.y < 0) || (to.x == game.pcX && to.y == game.pcY));
  if (!stays) {
    const uint16_t before = CurrentMapID(game);
    if (!game.ChangeMap(to.map, to.x, to.y, 0)) return ScriptErrorExit(engine);
    if (CurrentMapID(game) != before) {
      game.scriptFlags |= kScriptTriggerGone;
      if (game.party) ClearPartyDelays(game.party);
    }
  }
  if (to.popExit) game.PopExitPoint();
  return 1;
}

int AutoSave(CScriptHost& host, CScriptEngine& engine, CScriptLine&) {
  if (!GameOf(host).LeaveMap(0, true)) return ScriptCommandError(engine, "SCRIPT ERROR (AutoSave)");
  return 1;
}

int CheckPos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckPos");
  const CGame& game = GameOf(host);
  const uint16_t map = uint16_t(ArgInt(line, 0));
  const int x = ArgInt(line, 1), y = ArgInt(line, 2);
  const bool holds = (map == 0 || map == CurrentMapID(game)) && (x < 0 || x == game.pcX) &&
                     (y < 0 || y == game.pcY);
  return holds ? JumpToTagOrFail(engine, ArgInt(line, 3), "CheckPos") : 1;
}

// A test of CCheckPos: not yet made, held or failed.
enum class Result { Unset, True, False };

void Record(Result* result, bool holds) {
  if (holds)
    *result = Result::True;
  else if (*result == Result::Unset)
    *result = Result::False;
}

// "lo-hi", a single number meaning lo..lo, and a negative lo never holding.
bool InRange(const char* text, int value) {
  short lo = 0, hi = 0;
  if (text) std::sscanf(text, "%hd-%hd", &lo, &hi);
  if (lo > hi) hi = lo;
  return lo >= 0 && lo <= value && value <= hi;
}

int CCheckPos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CCheckPos");
  const CGame& game = GameOf(host);
  Result map = Result::Unset, pos = Result::Unset;
  bool invert = false;
  int i = 0;
  CScriptArgs args;
  args.Init("CCheckPos", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    if (IsWord(arg, "-MAP")) {
      int m = 0;
      if (!args.NextInt("-MAP", &m)) return ScriptErrorExit(engine);
      Record(&map, uint16_t(m) == CurrentMapID(game));
    } else if (IsWord(arg, "-POS")) {
      if (!args.CheckCount("-POS", 2)) return ScriptErrorExit(engine);
      const char* xRange = line.GetArg(++i);
      const char* yRange = line.GetArg(++i);
      Record(&pos, InRange(xRange, game.pcX) && InRange(yRange, game.pcY));
    } else if (IsWord(arg, "-NOT")) {
      invert = true;
    } else if (IsWord(arg, "-TAG")) {
      int tag = 0;
      if (!args.NextInt("-TAG", &tag)) return ScriptErrorExit(engine);
      const bool holds = (map != Result::False && pos != Result::False) != invert;
      if (holds) return JumpToTagOrFail(engine, tag, "CCheckPos -TAG");
      map = pos = Result::Unset;
    } else {
      return ScriptInvalidOption(engine, "CCheckPos", arg);
    }
  }
  return 1;
}

int CheckMoveAction(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CheckMoveAction");
  static constexpr const char* kActions[] = {"NONE", "N", "E", "S", "W", "UP", "DOWN", "ENTER"};
  const uint8_t last = GameOf(host).lastMoveKind;
  for (int i = 0; i + 1 < count; ++i) {
    const char* word = line.GetArg(i);
    if (!word) word = "";
    const bool negated = *word == '!';
    if (negated) ++word;
    int code = -1;
    for (int k = 0; k < int(std::size(kActions)); ++k) {
      if (IsWord(word, kActions[k])) code = k;
    }
    if (code < 0)
      return ScriptCommandError(engine, "SCRIPT ERROR (CheckMoveAction): Invalid action: %s", word);
    if ((code == last) != negated)
      return JumpToTagOrFail(engine, ArgInt(line, count - 1), "CheckMoveAction");
  }
  return 1;
}

constexpr ScriptCommandEntry kTravelCommands[] = {
    {scmd::kTeleport, Teleport},
    {scmd::kAutoSave, AutoSave},
    {scmd::kCheckPos, CheckPos},
    {scmd::kCCheckPos, CCheckPos},
    {scmd::kCheckMoveAction, CheckMoveAction},
    {scmd::kPos, Pos},
    {scmd::kPosItem, PosItem},
};

}  // namespace

std::span<const ScriptCommandEntry> TravelCommands() { return kTravelCommands; }
