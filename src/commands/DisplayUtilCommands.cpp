#include "commands/DisplayUtilCommands.h"

#include <memory>

#include "commands/CommandArgs.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

int SetRedraw(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetRedraw");
  host.scriptAutoRedraw = uint8_t(ArgInt(line, 0));
  if (line.GetArgCount() >= 2) {
    if (!IsWord(line.GetArg(1), "-SETNEED"))
      return ScriptInvalidOption(engine, "SetRedraw", TextArg(line.GetArg(1)));
    host.redrawPending = host.scriptAutoRedraw;
  }
  return 1;
}

int NeedRedraw(CScriptHost& host, CScriptEngine&, CScriptLine& line) {
  host.redrawPending = line.GetArgCount() >= 1 ? uint8_t(ArgInt(line, 0)) : 1;
  return 1;
}

int SetView(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetView");
  CGame& game = GameOf(host);
  if (game.screenLocking) game.UnlockScreen();
  int x = game.pcX, y = game.pcY;
  if (IsWord(line.GetArg(0), "PC")) {
    game.lockedDraw = 0;
  } else {
    if (count < 2) return ScriptUnderrun(engine, "SetView");
    x = int16_t(ArgInt(line, 0));
    y = int16_t(ArgInt(line, 1));
    game.lockedDraw = 1;
  }
  if (!game.MoveDisplay(int16_t(x), int16_t(y)))
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetView): Failed to change view position to %d %d", x, y);
  game.redrawPending = 1;
  return 1;
}

int TurnResults(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  for (int i = 0; i < line.GetArgCount(); ++i) {
    const char* arg = line.GetArg(i);
    // Either check may end the game; the command still succeeds.
    if (IsWord(arg, "-WIN"))
      game.CheckWin();
    else if (IsWord(arg, "-DEATH"))
      game.CheckPCDeath();
    else
      return ScriptInvalidOption(engine, "TurnResults", TextArg(arg));
  }
  return 1;
}

// Util's options: 1 to go on, 0 after the error exit, kUtilEnd to end with success.
constexpr int kUtilEnd = 2;

int TriggerListOption(CGame& game, CScriptEngine& engine, CScriptArgs& args) {
  int n = 0;
  if (!args.NextInt("-TRIGGERLIST", &n)) return ScriptErrorExit(engine);
  CMapGameData* data = game.curMapData.get();
  if (!data || data->TRIGGERLIST == uint16_t(n)) return 1;
  data->TRIGGERLIST = uint16_t(n);
  if (data->TRIGGERLIST && !game.LoadMapTriggers())
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -TRIGGERLIST): Create failed");
  return 1;
}

int EncTableOption(CGame& game, CScriptEngine& engine, CScriptArgs& args) {
  int n = 0;
  if (!args.NextInt("-ENCTABLE", &n)) return ScriptErrorExit(engine);
  CMapGameData* data = game.curMapData.get();
  if (!data || data->ENCTABLE == uint16_t(n)) return 1;
  data->ENCTABLE = uint16_t(n);
  if (!data->ENCTABLE) return 1;
  // The new table's initial encounters are placed now, as on a first visit.
  const uint8_t flags = data->flags;
  data->flags &= uint8_t(~kMapInitDone);
  const int loaded = game.LoadMapEncTable();
  if (game.curMapData) game.curMapData->flags = flags;
  if (!loaded) return ScriptCommandError(engine, "SCRIPT ERROR (Util -ENCTABLE): Create failed");
  return 1;
}

// The border record of a direction word; -1 for another word.
int BorderSide(const char* word) {
  static constexpr struct {
    const char* word;
    MapSide side;
  } kSides[] = {{"N", kSideN}, {"NE", kSideNE}, {"E", kSideE}, {"SE", kSideSE},
                {"S", kSideS}, {"SW", kSideSW}, {"W", kSideW}, {"NW", kSideNW}};
  for (const auto& s : kSides)
    if (IsWord(word, s.word)) return s.side;
  return -1;
}

int BorderTileOption(CGame& game, CScriptEngine& engine, const CScriptLine& line, CScriptArgs& args,
                     int* i) {
  if (!args.CheckCount("-SETBORDERTILE", 2)) return ScriptErrorExit(engine);
  const char* word = line.GetArg(++*i);
  const uint16_t tile = uint16_t(ArgInt(line, ++*i));
  const int side = BorderSide(word);
  if (side < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -SETBORDERTILE): Invalid border: %s",
                              TextArg(word));
  if (CMapBorder* border = game.curMap ? game.curMap->borders[side] : nullptr)
    border->fillTile = tile;
  return 1;
}

// The vehicle aboard goes where it is decided to go before the character leaves it: one unit
// of its item in hand, else the party's cell. When neither can take it the character stays
// aboard.
int ExitVehicleOption(CGame& game, CScriptEngine& engine) {
  CPCRecord* pc = game.activeChar.get();
  if (!pc || !pc->vehicle) return kUtilEnd;
  const CVehicleDef* def = pc->vehicle->def;
  CItemObj* entry = nullptr;
  if (def && def->portableItem) {
    entry = game.GetInvItemObj(def->portableItem);
    if (!entry)
      return ScriptCommandError(
          engine,
          "SCRIPT ERROR (Util -EXITVEHICLE): Could not get item object for secondary vehicle");
    if (game.OverMaxInvItem(entry, 1)) entry = nullptr;
  }
  if (!entry && !game.CheckVehicleSlot())
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Could not push to map");
  std::unique_ptr<CVehicleObj> left;
  const int exited = game.ExitVehicle(&left);
  if (left && !(entry && game.ApplyIncInvItem(entry, 1, 0, &left)) &&
      !game.AddVehicleToMap(&left, game.pcX, game.pcY)) {
    // The unit was refused and the list is full: back aboard, so that the vehicle stays held.
    game.BoardVehicle(&left);
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Could not push to map");
  }
  game.redrawPending = 1;
  if (!exited) return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Exit failed");
  return 1;
}

int DisplayPosOption(CGame& game, CScriptEngine& engine, CScriptArgs& args) {
  const char* word = nullptr;
  if (!args.NextString("-SETDISPPOS", &word)) return ScriptErrorExit(engine);
  // Only "PC" names a position: another word is reported and moves nothing.
  if (!IsWord(word, "PC")) {
    PrintLine("SCRIPT ERROR (Util -SETDISPPOS): Invalid position arg: %s", TextArg(word));
    return 1;
  }
  if (!game.MoveDisplayWithLock(game.pcX, game.pcY))
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -SETDISPPOS): Could not set to %d %d",
                              game.pcX, game.pcY);
  return 1;
}

int UtilOption(CGame& game, CScriptEngine& engine, const CScriptLine& line, CScriptArgs& args,
               int* i) {
  const char* option = line.GetArg(*i);
  if (IsWord(option, "-TRIGGERLIST")) return TriggerListOption(game, engine, args);
  if (IsWord(option, "-ENCTABLE")) return EncTableOption(game, engine, args);
  if (IsWord(option, "-SETGROUPRETREAT")) return game.SetGroupRetreatThreshold(), 1;
  if (IsWord(option, "-SETBORDERTILE")) return BorderTileOption(game, engine, line, args, i);
  if (IsWord(option, "-SETAMOUNT")) {
    int n = 0;
    if (!args.NextInt("-SETAMOUNT", &n)) return ScriptErrorExit(engine);
    game.scriptAmount = n;
    return 1;
  }
  if (IsWord(option, "-EXITVEHICLE")) return ExitVehicleOption(game, engine);
  if (IsWord(option, "-SETDISPPOS")) return DisplayPosOption(game, engine, args);
  return ScriptInvalidOption(engine, "Util", TextArg(option));
}

int Util(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Util");
  CGame& game = GameOf(host);
  int i = 0;
  CScriptArgs args;
  args.Init("Util", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const int result = UtilOption(game, engine, line, args, &i);
    if (result != 1) return result ? 1 : 0;
  }
  return 1;
}

constexpr ScriptCommandEntry kDisplayUtilCommands[] = {
    {scmd::kSetRedraw, SetRedraw}, {scmd::kNeedRedraw, NeedRedraw},
    {scmd::kSetView, SetView},     {scmd::kTurnResults, TurnResults},
    {scmd::kUtil, Util},
};

}  // namespace

std::span<const ScriptCommandEntry> DisplayUtilCommands() { return kDisplayUtilCommands; }
