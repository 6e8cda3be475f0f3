/*
 * Runs two script commands that test and change a single map cell through a chain of options. Each
 * command reads the position, fills a state struct with it and hands that struct to an option
 * reader, whose table calls one small handler per option. Handlers pass data on only through the
 * struct and the game, so the order of options on the line matters: offsets move the cell for what
 * follows, and a check leaves its mark in the condition. After the chain, the condition decides
 * whether the script jumps to the tag.
 */
#include "commands/CellTestCommands.h"

#include "commands/CellArgs.h"
#include "commands/OptionTable.h"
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
enum Step {
  kFailed = kOptionFailed,
  kGoOn = kOptionGoOn,
  kStop = kOptionStop,
  kDone = kOptionDone
};

// The cell from the position arguments; the index of the first option, or 0 after the error
// exit.
int ReadCell(const CGame& game, CScriptEngine& engine, const CScriptLine& line, const char* command,
             int* x, int* y) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, command);
  // A position word uses one argument, so the options begin at index 1; two numbers push them to
  // index 2. Neither is 0, which leaves 0 free to mean failure.
  if (ReadPositionWord(game, line.GetArg(0), x, y)) return 1;
  if (count < 2) return ScriptUnderrun(engine, command);
  *x = ArgInt(line, 0);
  *y = ArgInt(line, 1);
  return 2;
}

// Without a map loaded the cell counts as not empty.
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
  CGame& game;
  int x = 0, y = 0;
  bool condition = false, tagged = false, invert = false;
  int tag = 0;
};

// A check: the condition holds from then on, or the chain stops.
int Check(PosState& s, bool holds) {
  if (!holds) return kStop;
  s.condition = true;
  return kGoOn;
}

// The first letter of the type selects the kind by its place in kKinds: 'C' gives 1, 'I' gives 4.
// That index goes to GetTopNodeAt as it is, so the order of the letters must not change.
int CheckMapObject(OptionReader& r, PosState& s) {
  CGame& game = s.game;
  CScriptEngine& engine = r.Engine();
  if (!r.Args().CheckCount("-CHECKMAPOBJ", 2)) return ScriptErrorExit(engine);
  // A reference to the reader's own index: the two increments below use up the type and the id, so
  // the reader does not take them for options.
  int& i = r.Index();
  const char* type = r.Line().GetArg(++i);
  const int id = ArgInt(r.Line(), ++i);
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
  // Id 0 accepts whatever object of that kind lies on top.
  if (id == 0) return kGoOn;
  const int defId = NodeDefID(game, node);
  // A node whose object cannot be found is a script error, not merely a failed test.
  if (defId < 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Pos -CHECKMAPOBJ): Could not get object");
  return defId == id ? kGoOn : kStop;
}

int CheckMapObjectHolds(OptionReader& r, PosState& s) {
  const int step = CheckMapObject(r, s);
  return step == kGoOn ? Check(s, true) : step;
}

// Moves the party to the cell. The bounds are tested first and the display has to accept the move
// before pcX and pcY are written, so a refused move leaves the party's position as it was.
int MovePC(OptionReader& r, PosState& s) {
  CGame& game = s.game;
  CScriptEngine& engine = r.Engine();
  if (!CheckOnMap(engine, game, "Pos -MOVEPC", s.x, s.y)) return kFailed;
  if (!game.MoveDisplayWithLock(s.x, s.y))
    return ScriptCommandError(engine, "SCRIPT ERROR (Pos -MOVEPC): Could not move to %d %d", s.x,
                              s.y);
  game.pcX = s.x;
  game.pcY = s.y;
  // The active character's figure holds its own copy of the position and facing, which has to
  // follow the party's.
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

int PosTag(OptionReader& r, PosState& s) {
  if (!r.ReadNumber(&s.tag)) return kFailed;
  // Kept apart from the number because 0 is itself a usable tag.
  s.tagged = true;
  return kGoOn;
}

// One handler for both axes, told apart by the option's second letter. Offsets add up: from (5,
// 7), -XOS 2 and then -XOS 1 give (8, 7). The result may lie off the map, so the handlers that
// write to the map or the target test the bounds themselves.
int PosOffset(OptionReader& r, PosState& s) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kFailed;
  (r.Word()[1] == 'X' ? s.x : s.y) += value;
  return kGoOn;
}

// A check on the option's number.
template <bool (*Holds)(const PosState&, int)>
int CheckNumber(OptionReader& r, PosState& s) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kFailed;
  return Check(s, Holds(s, value));
}

// The number is cut to 16 bits before the comparison, so -1 is compared as 65535.
bool TileIs(const PosState& s, int tile) { return s.game.GetTileAt(s.x, s.y) == uint16_t(tile); }
// Both sides are reduced to yes or no, so 5 asks the same as 1.
bool DropBlockedIs(const PosState& s, int blocked) {
  return (blocked != 0) == (s.game.IsDropBlocked(s.x, s.y) != 0);
}
bool EmptyIs(const PosState& s, int empty) { return (empty != 0) == IsCellEmpty(s.game, s.x, s.y); }

int CheckTerrain(OptionReader& r, PosState& s) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kFailed;
  CGame& game = s.game;
  return Check(s, game.GetTileTerrain(game.GetTileAt(s.x, s.y)) == ParseTerrainType(word));
}

int AlterTile(OptionReader& r, PosState& s) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kFailed;
  CGame& game = s.game;
  // Has to come before MapTile, which would index outside the grid for a position off the map.
  if (!CheckOnMap(r.Engine(), game, "Pos -ALTERTILE", s.x, s.y)) return kFailed;
  MapTile(game, s.x, s.y) = uint16_t(value);
  game.redrawPending = 1;
  return kGoOn;
}

// A position off the map is an error and leaves the earlier target in place.
int SetTarget(OptionReader& r, PosState& s) {
  CGame& game = s.game;
  if (!CheckOnMap(r.Engine(), game, "Pos -SETTARGET", s.x, s.y)) return kFailed;
  game.scriptX = int16_t(s.x);
  game.scriptY = int16_t(s.y);
  return kGoOn;
}

// -NB ends the script's line at a cell off the map, -EMPTY at an empty one.
int EndAt(OptionReader& r, PosState& s) {
  const char* option = r.Word();
  CGame& game = s.game;
  const bool ends = option[1] == 'N' ? !IsOnMap(game, s.x, s.y) : !IsCellEmpty(game, s.x, s.y);
  if (!ends) return kGoOn;
  r.Engine().SetState(sstate::INC);
  return kDone;
}

int SetTargetCreature(OptionReader&, PosState& s) {
  CGame& game = s.game;
  // The script's creature is replaced even when the cell has none, so an earlier one does not
  // linger.
  game.scriptCreature = game.GetCreatureAt(s.x, s.y, true);
  // Sees only a -TAG that was read before this option. With one, a missing creature sets the
  // condition that Pos tests for its jump.
  if (s.tagged && !game.scriptCreature) {
    s.condition = true;
    return kStop;
  }
  return kGoOn;
}

// PosOffset and EndAt each serve two words and look at the second letter to tell which; another
// word sent to them needs a letter they can distinguish. The last number is how many arguments the
// option takes.
constexpr OptionRule<PosState> kPosRules[] = {
    Call("-TAG", PosTag, 1),
    Flag<&PosState::invert>("-NOT"),
    Call("-XOS", PosOffset, 1),
    Call("-YOS", PosOffset, 1),
    Call("-CHECKTILE", CheckNumber<TileIs>, 1),
    Call("-CHECKTERRAIN", CheckTerrain, 1),
    Call("-CHECKMAPOBJ", CheckMapObjectHolds, 2),
    Call("-CHECKITEMCOL", CheckNumber<DropBlockedIs>, 1),
    Call("-CHECKEMPTY", CheckNumber<EmptyIs>, 1),
    Call("-ALTERTILE", AlterTile, 1),
    Call("-MOVEPC", MovePC, 0),
    Call("-SETTARGET", SetTarget, 0),
    Call("-NB", EndAt, 0),
    Call("-EMPTY", EndAt, 0),
    Call("-SETTARGETCREATURE", SetTargetCreature, 0),
};

}  // namespace

std::span<const OptionWord> PosOptionWords() { return kOptionWordsOf<kPosRules>; }

int Pos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  PosState s{game};
  const int first = ReadCell(game, engine, line, "Pos", &s.x, &s.y);
  if (!first) return 0;
  OptionReader reader("Pos", engine, line, first);
  const int step = reader.Read(kPosRules, s, OtherOptions::kRefused);
  // kDone ends the command successfully without the jump below.
  if (step != kGoOn) return step == kDone;
  // Without -NOT the jump needs a true condition, with -NOT a false one. A chain that only changes
  // things leaves both false and ends here.
  if (s.condition == s.invert) return 1;
  return JumpToTagOrFail(engine, s.tag, "Pos");
}

namespace {

// The item's own G script, else its definition's; 0 for none.
uint16_t GScriptOf(const CItemObj& item) {
  // A script reference with id 0 falls through to the definition's script.
  if (item.refType == kItemRefScript && item.refId2) return item.refId2;
  return item.def ? item.def->getScript : 0;
}

struct PosItemState {
  CGame& game;
  int x = 0, y = 0;
  CItemObj* item = nullptr;
  // By default a failed check ends the chain and a passed one lets it run on.
  bool condition = false, stopOnTrue = false, stopOnFalse = true;
  int tag = 0;
};

// The first item down the stack that has a G script; an item without one on the way empties
// the selection.
void SelectGScriptItem(CGame& game, PosItemState& s) {
  // Walks from the top node down through the next links. An earlier selection survives only when
  // the cell has no item node at all, because the first item node met already overwrites it.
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
  // Copied before the run, since the item may no longer exist afterwards and its pointer must not
  // be read then.
  const uint16_t id = item->id, defId = item->defId;
  const uint8_t sflag = game.SFLAG, redraw = game.scriptAutoRedraw;
  game.SFLAG = item->param ? item->param : item->def->param;
  const int ran = RunScriptByID(game, script, stype::NONE);
  // The id alone is not enough: if the place now holds an item of another definition, the
  // selection is dropped.
  CItemObj* again = AtPosition(game.items.get(), id);
  s.item = again && again->defId == defId ? again : nullptr;
  // Marked as used only when the script ran, ended normally and left the item there.
  if (ran && game.scriptResult == sstate::NORM && s.item) s.item->itemFlags |= kItemObjUsed;
  // Both values were borrowed for the nested script; the calling script gets its own back, even
  // when the run failed.
  game.SFLAG = sflag;
  game.scriptAutoRedraw = redraw;
  return ran;
}

// Turns a check's outcome into the chain's next step. With stopOnTrue the jump is made at once and
// kDone returned, so PosItem does not jump a second time at its end.
int PosItemCheck(CScriptEngine& engine, PosItemState& s, bool holds) {
  if (!holds) return s.stopOnFalse ? kStop : kGoOn;
  s.condition = true;
  if (!s.stopOnTrue) return kGoOn;
  return JumpToTagOrFail(engine, s.tag, "PosItem") ? kDone : kFailed;
}

int PosItemOffset(OptionReader& r, PosItemState& s) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kFailed;
  int& axis = r.Word()[1] == 'X' ? s.x : s.y;
  // Held to 16 bits after each offset, as PosItem does with the starting position: 32767 + 1
  // becomes -32768.
  axis = int16_t(axis + value);
  return kGoOn;
}

// A check on the selected item, with the option's number when it takes one.
template <bool (*Holds)(const CItemObj&, int), bool kTakesNumber>
int CheckItem(OptionReader& r, PosItemState& s) {
  int value = 0;
  // The number is read even when no item is selected, so that it is used up in either case; the
  // missing item then counts as a failed check.
  if (kTakesNumber && !r.ReadNumber(&value)) return kFailed;
  return PosItemCheck(r.Engine(), s, s.item && Holds(*s.item, value));
}

bool AnyItem(const CItemObj&, int) { return true; }
bool ItemDefIs(const CItemObj& item, int def) { return item.defId == def; }
bool ItemUsedIs(const CItemObj& item, int used) {
  // Only the low byte of the number counts, so 256 asks the same as 0.
  return uint8_t(item.itemFlags & kItemObjUsed ? 1 : 0) == uint8_t(used);
}

// Stops the chain when the condition so far equals the number: -CHECKMATCH 1 stops once an earlier
// check has held, -CHECKMATCH 0 while none has.
int CheckMatch(OptionReader& r, PosItemState& s) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kFailed;
  return uint8_t(s.condition ? 1 : 0) == uint8_t(value) ? kStop : kGoOn;
}

// The stop options change flags that a check reads when it runs, so they affect only the checks
// after them. In the same way -GET or -GETGI has to precede the checks and -GSCRIPT, which work on
// the selected item.
constexpr OptionRule<PosItemState> kPosItemRules[] = {
    Ints<&PosItemState::tag>("-TAG"),
    Call("-XOS", PosItemOffset, 1),
    Call("-YOS", PosItemOffset, 1),
    Call<PosItemState>(
        "-GET",
        [](OptionReader&, PosItemState& s) {
          s.item = s.game.GetItemAt(s.x, s.y, true);
          return int(kGoOn);
        },
        0),
    Call<PosItemState>(
        "-GETGI",
        [](OptionReader&, PosItemState& s) {
          SelectGScriptItem(s.game, s);
          return int(kGoOn);
        },
        0),
    Call("-VERIFY", CheckItem<AnyItem, false>, 0),
    Call("-CHECKDEF", CheckItem<ItemDefIs, true>, 1),
    Call("-CHECKUSED", CheckItem<ItemUsedIs, true>, 1),
    Call<PosItemState>(
        "-GSCRIPT",
        [](OptionReader& r, PosItemState& s) {
          return RunGScript(s.game, s) ? int(kGoOn) : ScriptErrorExit(r.Engine());
        },
        0),
    Flag<&PosItemState::stopOnTrue>("-STOPTRUE"),
    Flag<&PosItemState::stopOnFalse, false>("-NOSTOPFALSE"),
    Call<PosItemState>(
        "-STOPTRUEONLY",
        [](OptionReader&, PosItemState& s) {
          s.stopOnTrue = true;
          s.stopOnFalse = false;
          return int(kGoOn);
        },
        0),
    Call("-CHECKMATCH", CheckMatch, 1),
};

}  // namespace

std::span<const OptionWord> PosItemOptionWords() { return kOptionWordsOf<kPosItemRules>; }

int PosItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  PosItemState s{game};
  const int first = ReadCell(game, engine, line, "PosItem", &s.x, &s.y);
  if (!first) return 0;
  s.x = int16_t(s.x);
  s.y = int16_t(s.y);
  OptionReader reader("PosItem", engine, line, first);
  const int step = reader.Read(kPosItemRules, s, OtherOptions::kRefused);
  if (step != kGoOn) return step == kDone;
  // Reached when no check has jumped already: a check that held without stopOnTrue lets the
  // remaining options run and jumps here.
  return s.condition ? JumpToTagOrFail(engine, s.tag, "PosItem") : 1;
}
