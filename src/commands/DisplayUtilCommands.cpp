/*
 * Sets the redraw flags and the view position, runs the win and death checks, and changes parts of
 * the current map, the vehicle aboard and the display. SetRedraw, NeedRedraw and SetView take
 * their arguments by position, while TurnResults and Util walk the line through rule tables and
 * run the options in the order written. The effects land in the shared game and host objects,
 * where redrawPending asks for a later redraw. An option that fails does not undo the ones before
 * it.
 */
#include "commands/DisplayUtilCommands.h"

#include <memory>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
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

// The handler and the command table both use this entry, so the word is spelled in one place.
constexpr OptionWord kSetRedrawWords[] = {{"-SETNEED", 0}};

int SetRedraw(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetRedraw");
  // Stored before the second argument is looked at, so an invalid option still leaves the new
  // setting in force.
  host.scriptAutoRedraw = uint8_t(ArgInt(line, 0));
  if (line.GetArgCount() >= 2) {
    if (!IsWord(line.GetArg(1), kSetRedrawWords[0].word))
      return ScriptInvalidOption(engine, "SetRedraw", TextArg(line.GetArg(1)));
    // The same value is taken over: "SetRedraw 0 -SETNEED" also cancels a redraw that was pending.
    host.redrawPending = host.scriptAutoRedraw;
  }
  return 1;
}

int NeedRedraw(CScriptHost& host, CScriptEngine&, CScriptLine& line) {
  // Without an argument a redraw is requested; an argument of 0 withdraws one.
  host.redrawPending = line.GetArgCount() >= 1 ? uint8_t(ArgInt(line, 0)) : 1;
  return 1;
}

int SetView(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetView");
  CGame& game = GameOf(host);
  // A screen lock is released first, before the view and lockedDraw change.
  if (game.screenLocking) game.UnlockScreen();
  int x = game.pcX, y = game.pcY;
  if (IsWord(line.GetArg(0), "PC")) {
    // "PC" returns the view to the character's cell and clears lockedDraw, while coordinates set
    // it.
    game.lockedDraw = 0;
  } else {
    if (count < 2) return ScriptUnderrun(engine, "SetView");
    x = int16_t(ArgInt(line, 0));
    y = int16_t(ArgInt(line, 1));
    game.lockedDraw = 1;
  }
  // lockedDraw has its new value by now and keeps it if the move fails; only the redraw request
  // depends on success.
  if (!game.MoveDisplay(int16_t(x), int16_t(y)))
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetView): Failed to change view position to %d %d", x, y);
  game.redrawPending = 1;
  return 1;
}

// Either check may end the game; the command still succeeds.
constexpr OptionRule<CGame> kTurnResultsRules[] = {
    Call<CGame>(
        "-WIN", [](OptionReader&, CGame& game) { return game.CheckWin(), 1; }, 0),
    Call<CGame>(
        "-DEATH", [](OptionReader&, CGame& game) { return game.CheckPCDeath(), 1; }, 0),
};

// The options start at argument 0 and none is required, so a bare TurnResults runs neither check.
int TurnResults(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  OptionReader reader("TurnResults", engine, line, 0);
  return reader.Read(kTurnResultsRules, GameOf(host), OtherOptions::kRefused);
}

int TriggerListOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  int n = 0;
  if (!r.ReadNumber(&n)) return kOptionFailed;
  CMapGameData* data = game.curMapData.get();
  // Without map data, or with the number already in use, the option succeeds and loads nothing.
  // The comparison is made in 16 bits, as the value is stored.
  if (!data || data->TRIGGERLIST == uint16_t(n)) return 1;
  data->TRIGGERLIST = uint16_t(n);
  // 0 only stores the number. Any other value is stored before the load, which takes no argument
  // and so has to find the list through the map data.
  if (data->TRIGGERLIST && !game.LoadMapTriggers())
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -TRIGGERLIST): Create failed");
  return 1;
}

int EncTableOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  int n = 0;
  if (!r.ReadNumber(&n)) return kOptionFailed;
  CMapGameData* data = game.curMapData.get();
  if (!data || data->ENCTABLE == uint16_t(n)) return 1;
  data->ENCTABLE = uint16_t(n);
  if (!data->ENCTABLE) return 1;
  // The new table's initial encounters are placed now, as on a first visit.
  const uint8_t flags = data->flags;
  // With kMapInitDone cleared the loader treats the map as not yet set up. The saved flags return
  // before the result is tested, so a failed load does not leave the map looking unvisited.
  data->flags &= uint8_t(~kMapInitDone);
  const int loaded = game.LoadMapEncTable();
  // The map data is fetched again instead of using the earlier pointer, which the load may have
  // made stale.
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
  // The side found serves as an index into the map's borders, so the caller must reject -1 before
  // using it.
  for (const auto& s : kSides)
    if (IsWord(word, s.word)) return s.side;
  return -1;
}

int BorderTileOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  if (!r.Args().CheckCount("-SETBORDERTILE", 2)) return ScriptErrorExit(engine);
  // A reference to the reader's own index: stepping it over both values makes the reader go on
  // behind them.
  int& i = r.Index();
  const char* word = r.Line().GetArg(++i);
  const uint16_t tile = uint16_t(ArgInt(r.Line(), ++i));
  const int side = BorderSide(word);
  if (side < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -SETBORDERTILE): Invalid border: %s",
                              TextArg(word));
  // No map, or no border on that side, is passed over without a message and counts as success.
  if (CMapBorder* border = game.curMap ? game.curMap->borders[side] : nullptr)
    border->fillTile = tile;
  return 1;
}

// The vehicle aboard goes where it is decided to go before the character leaves it: one unit
// of its item in hand, else the party's cell. When neither can take it the character stays
// aboard.
int ExitVehicleOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  CPCRecord* pc = game.activeChar.get();
  // Nobody aboard is no error: there is nothing to leave.
  if (!pc || !pc->vehicle) return kOptionDone;
  const CVehicleDef* def = pc->vehicle->def;
  CItemObj* entry = nullptr;
  // A vehicle with a portableItem goes back into the inventory as one unit of that item. If one
  // more would exceed the limit, entry becomes null and the map is used instead.
  if (def && def->portableItem) {
    entry = game.GetInvItemObj(def->portableItem);
    if (!entry)
      return ScriptCommandError(
          engine,
          "SCRIPT ERROR (Util -EXITVEHICLE): Could not get item object for secondary vehicle");
    if (game.OverMaxInvItem(entry, 1)) entry = nullptr;
  }
  // The free place on the map is checked while the character is still aboard, so this failure
  // changes nothing.
  if (!entry && !game.CheckVehicleSlot())
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Could not push to map");
  std::unique_ptr<CVehicleObj> left;
  const int exited = game.ExitVehicle(&left);
  // The inventory is tried first, and the map only if there is no entry or the unit is refused.
  // The owning pointer is passed by address, so a vehicle that nobody took is still in left for
  // the way back aboard.
  if (left && !(entry && game.ApplyIncInvItem(entry, 1, 0, &left)) &&
      !game.AddVehicleToMap(&left, game.pcX, game.pcY)) {
    // The unit was refused and the list is full: back aboard, so that the vehicle stays held.
    game.BoardVehicle(&left);
    return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Could not push to map");
  }
  // Requested before the exit result is tested, so a failed exit is redrawn as well.
  game.redrawPending = 1;
  if (!exited) return ScriptCommandError(engine, "SCRIPT ERROR (Util -EXITVEHICLE): Exit failed");
  return 1;
}

int DisplayPosOption(OptionReader& r, CGame& game) {
  CScriptEngine& engine = r.Engine();
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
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

// "-SETAMOUNT" needs no handler, since its rule writes the number straight into scriptAmount.
constexpr OptionRule<CGame> kUtilRules[] = {
    Call("-TRIGGERLIST", TriggerListOption, 1),
    Call("-ENCTABLE", EncTableOption, 1),
    Call<CGame>(
        "-SETGROUPRETREAT",
        [](OptionReader&, CGame& game) { return game.SetGroupRetreatThreshold(), 1; }, 0),
    Call("-SETBORDERTILE", BorderTileOption, 2),
    Ints<&CGame::scriptAmount>("-SETAMOUNT"),
    Call("-EXITVEHICLE", ExitVehicleOption, 0),
    Call("-SETDISPPOS", DisplayPosOption, 1),
};

int Util(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Util");
  OptionReader reader("Util", engine, line, 0);
  // The comparison turns each outcome other than kOptionFailed into 1, so an option that ends
  // early without an error does not fail the command.
  return reader.Read(kUtilRules, GameOf(host), OtherOptions::kRefused) != kOptionFailed;
}

constexpr ScriptCommandEntry kDisplayUtilCommands[] = {
    {scmd::kSetRedraw, SetRedraw, kSetRedrawWords},
    {scmd::kNeedRedraw, NeedRedraw},
    {scmd::kSetView, SetView},
    {scmd::kTurnResults, TurnResults, kOptionWordsOf<kTurnResultsRules>},
    {scmd::kUtil, Util, kOptionWordsOf<kUtilRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> DisplayUtilCommands() { return kDisplayUtilCommands; }
