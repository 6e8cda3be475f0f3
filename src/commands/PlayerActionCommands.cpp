/*
 * Carries out the script commands that act for the player: moving the party, passing turns,
 * showing the view map, equipping, trading, picking things up and opening containers. A handler
 * checks its arguments, lets an OptionReader fill a small local struct from a rule table where it
 * takes options, and then calls CGame to do the work; View is the exception, as its options act
 * while they are being read. A handler returns 1 when the command is done or had quietly nothing
 * to do, 1 with the state set to INC when the world refuses, and takes the error exit for a bad
 * line or a failed call. State passes between commands through CGame, such as the last move kind
 * that a later Move BACK reverses. The table at the end ties the command names to the handlers.
 */
#include "commands/PlayerActionCommands.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Window.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/items/Containers.h"

namespace {

// Refusals of the world are no errors: the script can tell that nothing happened.
int Refused(CScriptEngine& engine) {
  // The state carries the refusal, since the return value is the same 1 as for a command that
  // succeeded.
  engine.SetState(sstate::INC);
  return 1;
}

// ---- Move

// The step of a direction word, or the way back from the last move action; false for another
// word.
bool StepOf(const CGame& game, const char* word, int* dx, int* dy) {
  static constexpr char kCompass[] = "NESW";  // the order of DirectionStep
  // Only the first letter counts and only in upper case, so SOUTH gives index 2 just as S does.
  // The test for an empty word is needed because strchr also finds the terminating zero, which
  // would give index 4, past the four directions.
  if (const char* at = *word ? std::strchr(kCompass, *word) : nullptr) {
    DirectionStep(int(at - kCompass), dx, dy);
    return true;
  }
  *dx = *dy = 0;
  // The step is already zeroed here, so a caller that gets false holds no stale direction. For
  // BACK after a move east the kind is 2, the index 1, and the negated step leads west.
  if (!IsWord(word, "BACK")) return false;
  // The last move action's kinds 1 to 4 are the steps north, east, south and west.
  DirectionStep(game.lastMoveKind - 1, dx, dy);
  *dx = -*dx;
  *dy = -*dy;
  return true;
}

// The party placed on the next cell without the movement rules: 1 placed, 2 the cell is off
// the map, 0 after the error exit.
int PlaceParty(CGame& game, CScriptEngine& engine, int dx, int dy) {
  const int x = game.pcX + dx, y = game.pcY + dy;
  // Tested before anything changes, so a step over the edge leaves the party where it is. With a
  // map width of 64, x may run from 0 to 63.
  if (x < 0 || x >= game.mapWidth || y < 0 || y >= game.mapHeight) return 2;
  if (!game.MoveDisplayWithLock(x, y))
    return ScriptCommandError(engine, "SCRIPT ERROR (Move): Could not move to %d %d", dx, dy);
  // The position is written only once the display has moved, so a failed move keeps the old cell.
  game.pcX = x;
  game.pcY = y;
  // Stored one above the direction index, the form StepOf expects. A BACK thus records its own
  // direction, and a second BACK returns to the cell the first one left.
  game.lastMoveKind = uint8_t(game.GetStepDirection(dx, dy) + 1);
  game.redrawPending = 1;
  return 1;
}

// The defaults describe a plain Move: by the movement rules, and with scriptTargetSet raised
// afterwards. Each option turns one of them round.
struct Step {
  bool simple = false, trigger = true;
};

constexpr OptionRule<Step> kMoveRules[] = {
    Flag<&Step::simple>("-SIMPLE"),
    Flag<&Step::trigger, false>("-NOTRIG"),
};

// Moves the party one cell, by MovePC or, with -SIMPLE, by PlaceParty, then brings the active
// character's figure along. Both routes are expected to leave the new cell in pcX and pcY, which
// the figure's position is copied from.
int Move(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Move");
  CGame& game = GameOf(host);
  const char* word = TextArg(line.GetArg(0));
  int dx = 0, dy = 0;
  if (!StepOf(game, word, &dx, &dy))
    return ScriptCommandError(engine, "SCRIPT ERROR (Move): Invalid direction %s", word);
  Step step;
  OptionReader reader("Move", engine, line, 1);
  // Reading starts at argument 1, behind the direction, and ends before the party moves, so a
  // refused option changes no position.
  if (!reader.Read(kMoveRules, step, OtherOptions::kRefused)) return 0;
  const bool simple = step.simple, trigger = step.trigger;
  if (simple) {
    const int placed = PlaceParty(game, engine, dx, dy);
    // 2 is the map edge and becomes a refusal; 0 is passed on as it is, because PlaceParty has
    // already taken the error exit.
    if (placed != 1) return placed ? Refused(engine) : 0;
  } else {
    const int result = game.MovePC(dx, dy);
    if (result == 0)
      return ScriptCommandError(engine, "SCRIPT ERROR (Move): Could not move to %d %d", dx, dy);
    // 3 is MovePC's refusal. Any other result except 0 counts as a move made.
    if (result == 3) return Refused(engine);
  }
  // There may be no active character, or one without a figure on the map; the move stands all the
  // same.
  if (CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr) {
    figure->x = int16_t(game.pcX);
    figure->y = int16_t(game.pcY);
    figure->facing = game.facing;
  }
  // Reached only after a move that took place; a refused or failed one leaves the earlier value
  // alone.
  game.scriptTargetSet = trigger ? 1 : 0;
  return 1;
}

// ---- Pass, Win, Look

int Pass(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  // Without an argument one turn passes. An explicit 0 is not the same as none: it fails the range
  // check below.
  const int turns = line.GetArgCount() < 1 ? 1 : ArgInt(line, 0);
  if (turns < 1 || turns > 31)
    return ScriptCommandError(engine, "SCRIPT ERROR (Pass): Argument out of range (%d)", turns);
  for (int turn = 1; turn <= turns; ++turn) {
    if (!game.DoGameTurn()) return ScriptErrorExit(engine);
    // Leaves before the pause after the last turn, so Pass 3 plays three turns with two pauses
    // between them. A turn that ends play also ends the loop, without an error.
    if (turn == turns || !game.inPlay) break;
    ASleep(250);
    // Asked after the pause, so that a quit during the wait starts no further turn.
    if (IsQuitting()) break;
  }
  return 1;
}

int Win(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  GameOf(host).won = 1;
  return 1;
}

// Prints the look text of the script's creature. The text of its npc record goes first and that of
// its definition stands in when there is none; with neither, or without a creature, the command
// succeeds and prints nothing.
int Look(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  const CCreatureObj* creature = GameOf(host).scriptCreature;
  if (!creature) return 1;
  const char* text = creature->npc ? creature->npc->lookText.Get() : nullptr;
  if (!text && creature->def) text = creature->def->lookText.Get();
  if (text) PrintLine("[%s]", text);
  return 1;
}

// ---- View

struct ViewLine {
  CGame& game;
  // Null until -ITAG is read, which VerifyView takes to mean that there is nowhere to jump.
  const char* tag = nullptr;
  uint8_t power = 0;
};

int ViewTag(OptionReader& r, ViewLine& v) {
  if (!r.ReadText(&v.tag)) return kOptionFailed;
  // The mark is optional: !12 and 12 both lead to tag 12, as ParseDecimal sees only what follows
  // it.
  if (*v.tag == '!') ++v.tag;
  return kOptionGoOn;
}

// Tests whether the view map may be shown here, using the tag and power read up to this moment. A
// map level of 0, or no map data, asks for no power; otherwise the power must reach the level, so
// level 3 refuses power 2 and admits power 3.
int VerifyView(OptionReader& r, ViewLine& v) {
  CGame& game = v.game;
  const uint8_t level = game.curMapData ? game.curMapData->NOVM : 0;
  const int canShow = game.CanShowViewMap();
  if (canShow && (!level || level <= v.power)) return kOptionGoOn;
  // Printed only when the level is the obstacle; when CanShowViewMap itself says no, no message is
  // added here.
  if (canShow) PrintLine("NOT HERE!");
  if (v.tag && !r.Engine().JumpToTag(uint16_t(ParseDecimal(v.tag))))
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (View): Invalid tag %s", v.tag);
  // A refusal also reports go on: it is the jump that carries the refusal, not the return value,
  // and without a tag the message is all that happens.
  return kOptionGoOn;
}

// A step of the view map; its failure takes the error exit.
template <int (CGame::*Step)()>
int ViewMapStep(OptionReader& r, ViewLine& v) {
  return (v.game.*Step)() ? int(kOptionGoOn) : ScriptErrorExit(r.Engine());
}

constexpr OptionRule<ViewLine> kViewRules[] = {
    Call("-ITAG", ViewTag, 1),
    Ints<&ViewLine::power>("-POWER"),
    Call("-VERIFY", VerifyView, 0),
    Call<ViewLine>(
        "-VIEW",
        [](OptionReader& r, ViewLine& v) {
          if (!v.game.ShowViewMap()) return ScriptErrorExit(r.Engine());
          // Set only once the map is showing; a failed ShowViewMap leaves by the error exit first.
          v.game.scriptConcluded = 1;
          // The cast gives both returns of the lambda the type int, without which its return type
          // could not be deduced.
          return int(kOptionGoOn);
        },
        0),
    Call("-REDRAW", ViewMapStep<&CGame::RedrawViewMap>, 0),
    Call("-DONE", ViewMapStep<&CGame::HideViewMap>, 0),
};

int View(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  ViewLine view{GameOf(host)};
  OptionReader reader("View", engine, line, 0);
  return reader.Read(kViewRules, view, OtherOptions::kRefused);
}

// ---- Ready, Wear

// The held stack of the item definition named by the number; null when not held.
const CItemDef* HeldItem(const CGame& game, int id) {
  const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  // The sign is tested before narrowing, since -1 would otherwise become item number 65535.
  const CItemObj* entry = inventory && id > 0 ? inventory->GetItemObj(uint16_t(id)) : nullptr;
  // An inventory entry can exist with a count of 0, and that counts as not held.
  return entry && entry->count > 0 ? entry->def : nullptr;
}

// Settles a definition and a kind for DoReady. NW, NS, NA and the number 0 give a kind with a null
// definition, 0 meaning the weapon category as NW does; another number must name a held item,
// whose definition then decides the kind.
int Ready(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Ready");
  CGame& game = GameOf(host);
  const char* word = line.GetArg(0);
  const CItemDef* def = nullptr;
  int kind = 0;
  if (IsWord(word, "NW")) {
    kind = kCategoryWeapons;
  } else if (IsWord(word, "NS")) {
    kind = kItemTypeShield;
  } else if (IsWord(word, "NA")) {
    kind = kItemTypeAmmo;
  } else if (const int id = ArgInt(line, 0); id == 0) {
    kind = kCategoryWeapons;
  } else {
    def = HeldItem(game, id);
    // An item that is not held is no error: the command ends as done and what is readied stays
    // unchanged.
    if (!def) return 1;
    // The weapon flag is tested first, so a shield or ammunition item that carries it is readied
    // as a weapon.
    if (def->kind == kCategoryWeapons || (def->itemFlags & kItemWeapon))
      kind = kCategoryWeapons;
    else if (def->kind == kItemTypeShield || def->kind == kItemTypeAmmo)
      kind = def->kind;
    else
      return 1;
  }
  if (!game.DoReady(def, kind)) return ScriptCommandError(engine, "SCRIPT ERROR (Ready): Failed");
  return 1;
}

int Wear(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Wear");
  CGame& game = GameOf(host);
  const int id = ArgInt(line, 0);
  const CItemDef* def = id ? HeldItem(game, id) : nullptr;
  // Number 0 skips this test and hands DoWear a null definition. Any other number must be a held
  // item that is armor by kind or by flag, or the command ends quietly with nothing changed.
  if (id && (!def || (def->kind != kCategoryArmor && !(def->itemFlags & kItemArmor)))) return 1;
  if (!game.DoWear(def)) return ScriptCommandError(engine, "SCRIPT ERROR (Wear): Failed");
  return 1;
}

// ---- Buy

struct Store {
  // Stays 0 when neither -BUY nor -SELL is given; DoStore receives it in each case.
  int mode = 0;
};

constexpr OptionRule<Store> kBuyRules[] = {
    Flag<&Store::mode, 1>("-BUY"),
    Flag<&Store::mode, 2>("-SELL"),
};

int Buy(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Buy");
  CGame& game = GameOf(host);
  Store store;
  OptionReader reader("Buy", engine, line, 1);
  if (!reader.Read(kBuyRules, store, OtherOptions::kRefused)) return 0;
  if (!game.DoStore(uint16_t(ArgInt(line, 0)), game.scriptCreature, store.mode))
    return ScriptErrorExit(engine);
  game.DisplaySideBar();
  return 1;
}

// ---- Get

const char* ItemName(const CItemObj& item) {
  return TextArg(item.def ? item.def->name.Get() : nullptr);
}

// The vehicle on top of the cell into the stack of the item that stands for it.
int GetVehicle(CGame& game, CScriptEngine& engine, const CQNode* node, int x, int y) {
  CVehicleObj* vehicle = game.GetNodeVehicle(node);
  // An item number of 0 marks a vehicle that cannot be carried, and it shares one error with a
  // missing vehicle.
  const uint16_t itemId = vehicle && vehicle->def ? vehicle->def->portableItem : 0;
  if (!itemId || !game.itemDefs || !game.itemDefs->Get(itemId))
    return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not get vehicle object");
  const char* name = vehicle->GetName();
  CItemObj* entry = game.GetInvItemObj(itemId);
  if (!entry)
    return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not get inventory object for %s",
                              name);
  // Asked before the list or the map is touched, so a refusal has nothing to undo.
  if (game.OverMaxInvItem(entry, 1) > 0) return Refused(engine);
  const uint16_t slot = vehicle->id;
  // Ids count from 1 and GetAt from 0: the vehicle with id 5 must be found at index 4, while Set
  // takes the 5 itself. The comparison makes sure that the slot about to be cleared really holds
  // this vehicle.
  if (!game.vehicles || game.vehicles->GetAt(slot - 1) != vehicle)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (Get): Could not remove vehicle object from list for %s", name);
  // The list lets the vehicle go to the stack, and takes it back when the stack refuses it.
  game.vehicles->Set(slot, nullptr);
  // Owns the vehicle while it is in neither the list nor the stack. ApplyIncInvItem gets the
  // address, so it can move the vehicle out, and on failure release gives it back to its slot
  // without deleting it.
  std::unique_ptr<CVehicleObj> held(vehicle);
  if (!game.ApplyIncInvItem(entry, 1, 0, &held)) {
    game.vehicles->Set(slot, held.release());
    return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not apply inventory object for %s",
                              name);
  }
  if (!game.RemoveCellNode(x, y, node))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (Get): Could not remove vehicle object from map for %s",
                              vehicle->GetName());
  game.redrawPending = 1;
  return 1;
}

// The whole stack on top of the cell into the inventory, what it holds with it.
int GetItem(CGame& game, CScriptEngine& engine, const CQNode* node, int x, int y) {
  CItemObj* item = game.GetNodeItem(node);
  if (!item) return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not get item object");
  CItemObj* entry = game.GetInvItemObj(item->defId);
  if (!entry)
    return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not get inventory object for %s",
                              ItemName(*item));
  // The stack is taken whole or not at all: if the full count does not fit, nothing is picked up.
  if (game.OverMaxInvItem(entry, item->count) > 0) return Refused(engine);
  if (!game.ApplyIncInvItem(entry, item->count, item->charges, &item->vehicle))
    return ScriptCommandError(engine, "SCRIPT ERROR (Get): Could not apply inventory object for %s",
                              ItemName(*item));
  // Contents move only into an entry that has none, so what the entry already holds is never
  // overwritten.
  if (item->contents && !entry->contents) entry->contents = std::move(item->contents);
  const uint16_t slot = item->id;
  if (!game.items || game.items->GetAt(slot - 1) != item || !game.items->Set(slot, nullptr))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (Get): Could not remove item object from list for %s",
                              ItemName(*item));
  // The list has let go of the item, so this pointer owns it and deletes it on either return
  // below. The error message can therefore still read its name.
  std::unique_ptr<CItemObj> taken(item);
  // The running script may be this item's own: nothing may go on naming it.
  game.DropScriptReferences(item);
  game.redrawPending = 1;
  if (!game.RemoveCellNode(x, y, node))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (Get): Could not remove item object from map for %s",
                              ItemName(*item));
  return 1;
}

// Starts as the party's own cell; -POS replaces both coordinates.
struct Cell {
  int x, y;
};

constexpr OptionRule<Cell> kGetRules[] = {Ints<&Cell::x, &Cell::y>("-POS")};

int Get(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  Cell cell{game.pcX, game.pcY};
  OptionReader reader("Get", engine, line, 0);
  if (!reader.Read(kGetRules, cell, OtherOptions::kRefused)) return 0;
  const int x = cell.x, y = cell.y;
  // Only the top node of the cell is considered. An empty cell is a refusal, while a top node that
  // is neither vehicle nor item is an error, even if an item lies beneath it.
  const CQNode* node = game.GetTopNodeAt(x, y, 0, false);
  if (!node) {
    DBGPrintLine("DBG (Get): Nothing to get");
    return Refused(engine);
  }
  if (node->kind == kObjectVehicle) return GetVehicle(game, engine, node, x, y);
  if (node->kind == kObjectItem) return GetItem(game, engine, node, x, y);
  return ScriptCommandError(engine, "SCRIPT ERROR (Get): Invalid type %d", node->kind);
}

// ---- SelectAmount, UseContainer

int SelectAmount(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SelectAmount");
  CGame& game = GameOf(host);
  // The prompt is the optional second argument; the first is the tag for the case that no amount
  // is chosen.
  if (const char* prompt = line.GetArg(1)) PrintNoNewLine("%s", prompt);
  int n = 0;
  if (GetInt(&n) && n > 0) {
    // Written only for an amount above 0. Failed input, 0 or a negative number leaves the earlier
    // amount standing and jumps to the tag instead.
    game.scriptAmount = n;
    return 1;
  }
  const int tag = ArgInt(line, 0);
  if (!engine.JumpToTag(uint16_t(tag)))
    return ScriptCommandError(engine, "SCRIPT ERROR (SelectAmount): Invalid tag %d", tag);
  return 1;
}

// Any option hands the container its options.
struct Opening {
  CUseContainerOpts options;
  // Tells a line without options from one with them, as UseContainer passes a null pointer in the
  // first case.
  bool given = false;
};

constexpr OptionRule<Opening> kUseContainerRules[] = {
    Call<Opening>(
        "-NOTAKE",
        [](OptionReader&, Opening& o) {
          o.options.takeAllowed = 0;
          // The assignment notes that an option was given and also yields the 1 that the rule
          // returns.
          return int(o.given = true);
        },
        0),
    Call<Opening>(
        "-ALLOWDESTROY",
        [](OptionReader&, Opening& o) {
          o.options.destroyAllowed = 1;
          return int(o.given = true);
        },
        0),
};

int UseContainer(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "UseContainer");
  CGame& game = GameOf(host);
  const int n = ArgInt(line, 0);
  CItemObj* item = game.items ? game.items->Get(n) : nullptr;
  if (!item)
    return ScriptCommandError(engine, "SCRIPT ERROR (UseContainer): Could not get item object %d",
                              n);
  // The definition is tested first because the kind is read through it; an item without one is
  // reported as no container.
  if (!item->def || item->def->kind != kItemTypeIContainer)
    return ScriptCommandError(engine, "SCRIPT ERROR (UseContainer): Item %d is not a container", n);
  Opening opening{};
  OptionReader reader("UseContainer", engine, line, 1);
  if (!reader.Read(kUseContainerRules, opening, OtherOptions::kRefused)) return 0;
  // The options live in this function's frame, so the pointer is good only for the length of this
  // call.
  if (!game.UseItemContainer(item, opening.given ? &opening.options : nullptr))
    return ScriptErrorExit(engine);
  return 1;
}

// The option words come from the same rule arrays the handlers read with, so a new rule reaches
// both at once. A new command needs its entry here, since the handlers have no linkage outside
// this file.
constexpr ScriptCommandEntry kPlayerActionCommands[] = {
    {scmd::kMove, Move, kOptionWordsOf<kMoveRules>},
    {scmd::kPass, Pass},
    {scmd::kWin, Win},
    {scmd::kLook, Look},
    {scmd::kView, View, kOptionWordsOf<kViewRules>},
    {scmd::kReady, Ready},
    {scmd::kWear, Wear},
    {scmd::kBuy, Buy, kOptionWordsOf<kBuyRules>},
    {scmd::kGet, Get, kOptionWordsOf<kGetRules>},
    {scmd::kSelectAmount, SelectAmount},
    {scmd::kUseContainer, UseContainer, kOptionWordsOf<kUseContainerRules>},
};

}  // namespace

// The span points at a constant array of static lifetime, so callers may keep it.
std::span<const ScriptCommandEntry> PlayerActionCommands() { return kPlayerActionCommands; }
