#include "commands/CellTestCommands.h"

#include "commands/CellArgs.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "display/Tile.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// Step results of an option chain.
enum Step { kFailed = 0, kGoOn = 1, kStop = 2, kDone = 3 };

// The cell from the position arguments; the index of the first option, or 0 after the error
// exit.
int ReadCell(const CGame& game, CScriptEngine& engine, const CScriptLine& line, const char* command,
             int* x, int* y) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, command);
  if (ReadPositionWord(game, line.GetArg(0), x, y)) return 1;
  if (count < 2) return ScriptUnderrun(engine, command);
  *x = ArgInt(line, 0);
  *y = ArgInt(line, 1);
  return 2;
}

bool IsCellEmpty(const CGame& game, int x, int y) {
  return game.qmap && game.qmap->IsCellEmpty(x, y);
}

// The definition id of the node's object, or -1 when the object cannot be found.
int NodeDefID(CGame& game, const CQNode* node) {
  int id = -1;
  switch (node->kind) {
    case kObjectCreature:
      if (const CCreatureObj* creature = game.GetNodeCreature(node)) id = creature->defId;
      break;
    case kObjectVehicle:
      if (const CVehicleObj* vehicle = game.GetNodeVehicle(node)) id = vehicle->defId;
      break;
    case kObjectLocation:
      if (const CLocationObj* location = game.GetNodeLocation(node)) id = location->defId;
      break;
    case kObjectItem:
      if (const CItemObj* item = game.GetNodeItem(node)) id = item->defId;
      break;
  }
  return id;
}

struct PosState {
  int x = 0, y = 0;
  bool condition = false, tagged = false, invert = false;
  int tag = 0;
};

int CheckMapObject(CGame& game, CScriptEngine& engine, CScriptArgs& args, const CScriptLine& line,
                   int* i, PosState& s) {
  if (!args.CheckCount("-CHECKMAPOBJ", 2)) return ScriptErrorExit(engine);
  const char* type = line.GetArg(++*i);
  const int id = ArgInt(line, ++*i);
  static constexpr char kKinds[] = {'0', 'C', 'V', 'L', 'I'};
  int kind = -1;
  for (int k = 0; k < 5; ++k) {
    if (type && *type == kKinds[k]) kind = k;
  }
  if (kind < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Pos -CHECKMAPOBJ): Invalid type %s",
                              type ? type : "");
  const CQNode* node = game.GetTopNodeAt(s.x, s.y, uint16_t(kind), true);
  if (!node) return kStop;
  if (id == 0) return kGoOn;
  const int defId = NodeDefID(game, node);
  if (defId < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Pos -CHECKMAPOBJ): Could not get object");
  return defId == id ? kGoOn : kStop;
}

int MovePC(CGame& game, CScriptEngine& engine, const PosState& s) {
  if (!CheckOnMap(engine, game, "Pos -MOVEPC", s.x, s.y)) return kFailed;
  if (!game.MoveDisplayWithLock(s.x, s.y))
    return ScriptCommandError(engine, "SCRIPT ERROR (Pos -MOVEPC): Could not move to %d %d", s.x,
                              s.y);
  game.pcX = s.x;
  game.pcY = s.y;
  if (CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr) {
    figure->x = int16_t(s.x);
    figure->y = int16_t(s.y);
    figure->facing = game.facing;
  }
  game.redrawPending = 1;
  // The trigger that ran the script then runs the triggers of the new cell.
  game.scriptTargetSet = 1;
  return kGoOn;
}

// A check: the condition holds from then on, or the chain stops.
int Check(PosState& s, bool holds) {
  if (!holds) return kStop;
  s.condition = true;
  return kGoOn;
}

int PosOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const CScriptLine& line,
              int* i, PosState& s) {
  const char* option = line.GetArg(*i);
  int value = 0;
  const char* word = nullptr;
  if (IsWord(option, "-TAG")) {
    if (!args.NextInt("-TAG", &s.tag)) return ScriptErrorExit(engine);
    s.tagged = true;
  } else if (IsWord(option, "-NOT")) {
    s.invert = true;
  } else if (IsWord(option, "-XOS") || IsWord(option, "-YOS")) {
    if (!args.NextInt(option, &value)) return ScriptErrorExit(engine);
    (option[1] == 'X' ? s.x : s.y) += value;
  } else if (IsWord(option, "-CHECKTILE")) {
    if (!args.NextInt("-CHECKTILE", &value)) return ScriptErrorExit(engine);
    return Check(s, game.GetTileAt(s.x, s.y) == uint16_t(value));
  } else if (IsWord(option, "-CHECKTERRAIN")) {
    if (!args.NextString("-CHECKTERRAIN", &word)) return ScriptErrorExit(engine);
    return Check(s, game.GetTileTerrain(game.GetTileAt(s.x, s.y)) == ParseTerrainType(word));
  } else if (IsWord(option, "-CHECKMAPOBJ")) {
    const int step = CheckMapObject(game, engine, args, line, i, s);
    return step == kGoOn ? Check(s, true) : step;
  } else if (IsWord(option, "-CHECKITEMCOL")) {
    if (!args.NextInt("-CHECKITEMCOL", &value)) return ScriptErrorExit(engine);
    return Check(s, (value != 0) == (game.IsDropBlocked(s.x, s.y) != 0));
  } else if (IsWord(option, "-CHECKEMPTY")) {
    if (!args.NextInt("-CHECKEMPTY", &value)) return ScriptErrorExit(engine);
    return Check(s, (value != 0) == IsCellEmpty(game, s.x, s.y));
  } else if (IsWord(option, "-ALTERTILE")) {
    if (!args.NextInt("-ALTERTILE", &value)) return ScriptErrorExit(engine);
    if (!CheckOnMap(engine, game, "Pos -ALTERTILE", s.x, s.y)) return kFailed;
    MapTile(game, s.x, s.y) = uint16_t(value);
    game.redrawPending = 1;
  } else if (IsWord(option, "-MOVEPC")) {
    return MovePC(game, engine, s);
  } else if (IsWord(option, "-SETTARGET")) {
    if (!CheckOnMap(engine, game, "Pos -SETTARGET", s.x, s.y)) return kFailed;
    game.scriptX = int16_t(s.x);
    game.scriptY = int16_t(s.y);
  } else if (IsWord(option, "-NB") || IsWord(option, "-EMPTY")) {
    const bool ends = option[1] == 'N' ? !IsOnMap(game, s.x, s.y) : !IsCellEmpty(game, s.x, s.y);
    if (!ends) return kGoOn;
    engine.SetState(sstate::INC);
    return kDone;
  } else if (IsWord(option, "-SETTARGETCREATURE")) {
    game.scriptCreature = game.GetCreatureAt(s.x, s.y, true);
    if (s.tagged && !game.scriptCreature) {
      s.condition = true;
      return kStop;
    }
  } else {
    return ScriptInvalidOption(engine, "Pos", option);
  }
  return kGoOn;
}

}  // namespace

int Pos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  PosState s;
  int i = ReadCell(game, engine, line, "Pos", &s.x, &s.y);
  if (!i) return 0;
  const int count = line.GetArgCount();
  CScriptArgs args;
  args.Init("Pos", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const int step = PosOption(game, engine, args, line, &i, s);
    if (step == kFailed) return 0;
    if (step == kDone) return 1;
    if (step == kStop) break;
  }
  if (s.condition == s.invert) return 1;
  return JumpToTagOrFail(engine, s.tag, "Pos");
}

namespace {

// The item's own G script, else its definition's; 0 for none.
uint16_t GScriptOf(const CItemObj& item) {
  if (item.refType == kItemRefScript && item.refId2) return item.refId2;
  return item.def ? item.def->getScript : 0;
}

struct PosItemState {
  int x = 0, y = 0;
  CItemObj* item = nullptr;
  bool condition = false, stopOnTrue = false, stopOnFalse = true;
  int tag = 0;
};

// The first item down the stack that has a G script; an item without one on the way empties
// the selection.
void SelectGScriptItem(CGame& game, PosItemState& s) {
  for (const CQNode* node = game.GetTopNodeAt(s.x, s.y, 0, false); node;
       node = node->next && game.qmap ? game.qmap->GetNode(node->next, 0) : nullptr) {
    if (node->kind != kObjectItem) continue;
    CItemObj* item = game.GetNodeItem(node);
    s.item = item && GScriptOf(*item) ? item : nullptr;
    if (s.item) return;
  }
}

// The item's G script run with SFLAG from its BPARAM; the item, which the script may have taken
// away, looked up again after it. 0 when the script could not run.
int RunGScript(CGame& game, PosItemState& s) {
  CItemObj* item = s.item;
  const uint16_t script = item ? GScriptOf(*item) : 0;
  if (!script) return 1;
  const uint16_t id = item->id, defId = item->defId;
  const uint8_t sflag = game.SFLAG, redraw = game.scriptAutoRedraw;
  game.SFLAG = item->param ? item->param : item->def->param;
  const int ran = RunScriptByID(game, script, stype::NONE);
  CItemObj* again = AtPosition(game.items.get(), id);
  s.item = again && again->defId == defId ? again : nullptr;
  if (ran && game.scriptResult == sstate::NORM && s.item) s.item->itemFlags |= kItemObjUsed;
  game.SFLAG = sflag;
  game.scriptAutoRedraw = redraw;
  return ran;
}

int PosItemCheck(CScriptEngine& engine, PosItemState& s, bool holds) {
  if (!holds) return s.stopOnFalse ? kStop : kGoOn;
  s.condition = true;
  if (!s.stopOnTrue) return kGoOn;
  return JumpToTagOrFail(engine, s.tag, "PosItem") ? kDone : kFailed;
}

int PosItemOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const char* option,
                  PosItemState& s) {
  int value = 0;
  if (IsWord(option, "-TAG")) {
    if (!args.NextInt("-TAG", &s.tag)) return ScriptErrorExit(engine);
  } else if (IsWord(option, "-XOS") || IsWord(option, "-YOS")) {
    if (!args.NextInt(option, &value)) return ScriptErrorExit(engine);
    int& axis = option[1] == 'X' ? s.x : s.y;
    axis = int16_t(axis + value);
  } else if (IsWord(option, "-GET")) {
    s.item = game.GetItemAt(s.x, s.y, true);
  } else if (IsWord(option, "-GETGI")) {
    SelectGScriptItem(game, s);
  } else if (IsWord(option, "-VERIFY")) {
    return PosItemCheck(engine, s, s.item != nullptr);
  } else if (IsWord(option, "-CHECKDEF")) {
    if (!args.NextInt("-CHECKDEF", &value)) return ScriptErrorExit(engine);
    return PosItemCheck(engine, s, s.item && s.item->defId == value);
  } else if (IsWord(option, "-CHECKUSED")) {
    if (!args.NextInt("-CHECKUSED", &value)) return ScriptErrorExit(engine);
    const uint8_t used = s.item && (s.item->itemFlags & kItemObjUsed) ? 1 : 0;
    return PosItemCheck(engine, s, s.item && used == uint8_t(value));
  } else if (IsWord(option, "-GSCRIPT")) {
    if (!RunGScript(game, s)) return ScriptErrorExit(engine);
  } else if (IsWord(option, "-STOPTRUE")) {
    s.stopOnTrue = true;
  } else if (IsWord(option, "-NOSTOPFALSE")) {
    s.stopOnFalse = false;
  } else if (IsWord(option, "-STOPTRUEONLY")) {
    s.stopOnTrue = true;
    s.stopOnFalse = false;
  } else if (IsWord(option, "-CHECKMATCH")) {
    if (!args.NextInt("-CHECKMATCH", &value)) return ScriptErrorExit(engine);
    if (uint8_t(s.condition ? 1 : 0) == uint8_t(value)) return kStop;
  } else {
    return ScriptInvalidOption(engine, "PosItem", option);
  }
  return kGoOn;
}

}  // namespace

int PosItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  PosItemState s;
  int i = ReadCell(game, engine, line, "PosItem", &s.x, &s.y);
  if (!i) return 0;
  s.x = int16_t(s.x);
  s.y = int16_t(s.y);
  const int count = line.GetArgCount();
  CScriptArgs args;
  args.Init("PosItem", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const int step = PosItemOption(game, engine, args, line.GetArg(i), s);
    if (step == kFailed) return 0;
    if (step == kDone) return 1;
    if (step == kStop) break;
  }
  return s.condition ? JumpToTagOrFail(engine, s.tag, "PosItem") : 1;
}
