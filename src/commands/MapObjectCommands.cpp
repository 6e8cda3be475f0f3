/*
 * Runs the script lines that show, make, move, remove, test and change the creatures, vehicles,
 * locations and items of the current map. An object stands both in its kind's list and as a node
 * in a cell of game.qmap, so much of the work lies in keeping the two in step and in undoing a
 * first step when the next one fails. Options go through an OptionReader and a rule table, either
 * into a small struct that the handler applies afterwards or straight into the object. Commands
 * that change the map's look set redrawPending once their work is done.
 */
#include "commands/MapObjectCommands.h"

#include <memory>
#include <new>
#include <string>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/treasure/TreasureTable.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

const char* DefName(const CObjectDef* def) { return def ? TextArg(def->name.Get()) : ""; }

// The object at a position of the kind's list; a position outside the list prints the list's
// own line.
CMapObject* ListedObject(const CGame& game, uint16_t kind, int position) {
  // A list that is not there, or a kind outside these four, gives null, which MoveMapObj reports
  // as an object it could not get.
  switch (kind) {
    case kObjectCreature:
      return game.creatures ? game.creatures->Get(position) : nullptr;
    case kObjectVehicle:
      return game.vehicles ? game.vehicles->Get(position) : nullptr;
    case kObjectLocation:
      return game.locations ? game.locations->Get(position) : nullptr;
    case kObjectItem:
      return game.items ? game.items->Get(position) : nullptr;
  }
  return nullptr;
}

// The script target object as a map item, only while the current list holds that very item at
// its position: an item of another list, or one taken away, is no item 0.
CItemObj* ScriptMapItem(const CGame& game) {
  CItemObj* item = game.scriptObject.MapItem();
  // The id alone would not do: position 3 may by now hold another item, so the pointers themselves
  // are compared.
  return item && AtPosition(game.items.get(), item->id) == item ? item : nullptr;
}

// True also means that game.qmap is set; CellFree and MoveMapObj use it without a further test
// after this call.
bool OnMap(const CGame& game, int x, int y) { return game.qmap && game.qmap->Contains(x, y); }

int PlaceMapObj(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "PlaceMapObj");
  CGame& game = GameOf(host);
  const ScriptRange range = ArgRange(line, 1);
  const uint16_t kind = ObjectKindArg(line.GetArg(0));
  if (!kind)
    return ScriptCommandError(engine, "SCRIPT ERROR (PlaceMapObj): Invalid type \"%s\"",
                              TextArg(line.GetArg(0)));
  // Both ends of the range count: 3 to 5 shows 3, 4 and 5. The first failure ends the command, so
  // if 4 fails, 3 stays shown and 5 is not tried.
  for (int p = range.first; p <= range.last; ++p) {
    if (!game.ShowObject(kind, uint16_t(p)))
      return ScriptCommandError(engine, "SCRIPT ERROR (PlaceMapObj): Placement failed");
  }
  game.redrawPending = 1;
  return 1;
}

// Starts as the item's present cell, so a line without -POS puts the item back where it last was.
struct ItemCell {
  int16_t x, y;
};

// -POS x y; a coordinate below 0 keeps the item's own.
int MoveItemCell(OptionReader& r, ItemCell& cell) {
  int position[2] = {};
  if (!r.ReadNumbers(2, position)) return kOptionFailed;
  const auto x = int16_t(position[0]), y = int16_t(position[1]);
  if (x >= 0) cell.x = x;
  if (y >= 0) cell.y = y;
  return kOptionGoOn;
}

constexpr OptionRule<ItemCell> kPlaceMapItemRules[] = {Call("-POS", MoveItemCell, 2)};

int PlaceMapItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "PlaceMapItem");
  CGame& game = GameOf(host);
  const ScriptRange range = ArgRange(line, 0);
  for (int p = range.first; p <= range.last; ++p) {
    CItemObj* item = game.items ? game.items->Get(p) : nullptr;
    if (!item)
      return ScriptCommandError(engine, "SCRIPT ERROR (PlaceMapItem): Could not get item object %d",
                                p);
    ItemCell cell{item->x, item->y};
    // The options are read anew for each item, because the cell they start from is that item's
    // own. With "-POS -1 7", items at 4 2 and 9 3 go to 4 7 and 9 7.
    OptionReader reader("PlaceMapItem", engine, line, 1);
    if (!reader.Read(kPlaceMapItemRules, cell, OtherOptions::kRefused)) return 0;
    const int16_t x = cell.x, y = cell.y;
    // A cell beyond the map would leave the item, and the map's saved list, off the map.
    const int16_t oldX = item->x, oldY = item->y;
    // PushItemToMap is given only the item, so the new cell has to be in it beforehand. When the
    // cell is off the map or the push fails, the old one is put back.
    item->x = x;
    item->y = y;
    if (!OnMap(game, x, y) || !game.PushItemToMap(item)) {
      item->x = oldX;
      item->y = oldY;
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (PlaceMapItem): Could not push item %d to map", p);
    }
    // Cleared only after the push has worked: CheckMapItemEx takes an item with stateOff 1 as
    // gone.
    item->stateOff = 0;
  }
  game.redrawPending = 1;
  return 1;
}

// Position 0: the running script's own creature or item, which leave their lists either way.
int RemoveScriptObject(CGame& game, CScriptEngine& engine, uint16_t kind, const char* kindWord) {
  if (kind == kObjectCreature) {
    CCreatureObj* creature = game.scriptCreature;
    if (!creature)
      return ScriptCommandError(engine, "SCRIPT ERROR (RemoveMapObj): Could not get creature 0");
    // The name is copied first, so that the error line does not have to reach into the creature
    // after RemoveCreature has been called on it.
    const std::string name = DefName(creature->def);
    if (!game.RemoveCreature(creature))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (RemoveMapObj): Could not remove current creature object (%s)",
          name.c_str());
    return 1;
  }
  if (kind == kObjectItem) {
    const CItemObj* item = ScriptMapItem(game);
    if (!item)
      return ScriptCommandError(engine, "SCRIPT ERROR (RemoveMapObj): Could not get item 0");
    const std::string name = DefName(item->def);
    // Out of its slot nothing holds it, so it goes as with -DELETE.
    if (!game.RemoveMapObject(kObjectItem, item->id, true))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (RemoveMapObj): Could not remove current item object from map (%s)",
          name.c_str());
    return 1;
  }
  // Vehicles and locations have no current object here, so position 0 ends in an error for them.
  return ScriptCommandError(
      engine, "SCRIPT ERROR (RemoveMapObj): Removal of current object unsupported for type %s",
      kindWord);
}

// remove is handed on to RemoveMapObject, while failOK only keeps its failure from ending the
// command. Neither has a say in position 0.
struct ObjectRemoval {
  bool remove = false, failOK = false;
};

constexpr OptionRule<ObjectRemoval> kRemoveMapObjRules[] = {
    Flag<&ObjectRemoval::remove>("-DELETE"),
    Flag<&ObjectRemoval::failOK>("-FAILOK"),
};

int RemoveMapObj(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "RemoveMapObj");
  CGame& game = GameOf(host);
  const char* kindWord = TextArg(line.GetArg(0));
  const uint16_t kind = ObjectKindArg(kindWord);
  if (!kind)
    return ScriptCommandError(engine, "SCRIPT ERROR (RemoveMapObj): Invalid type \"%s\"", kindWord);
  ScriptRange range;
  if (IsWord(line.GetArg(1), "CPOS")) {
    const CQNode* top = game.GetTopNodeAt(game.pcX, game.pcY, 0, false);
    // Only the top node of the party's cell is looked at. With a creature standing on an item, a
    // line that names the item kind fails instead of reaching below the creature.
    if (!top || top->kind != kind)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (RemoveMapObj): Could not remove current pos object for type %s",
          kindWord);
    // A range of one, so the object found goes through the same loop as numbered ones.
    range.first = range.last = top->objectId;
  } else {
    range = ArgRange(line, 1);
  }
  ObjectRemoval removal;
  // The options are read before the loop, so a refused one ends the command with nothing removed.
  OptionReader reader("RemoveMapObj", engine, line, 2);
  if (!reader.Read(kRemoveMapObjRules, removal, OtherOptions::kRefused)) return 0;
  const bool remove = removal.remove, failOK = removal.failOK;
  for (int p = range.first; p <= range.last; ++p) {
    if (!p) {
      // A range from 0 to 2 takes the script's own object first, then 1 and 2. A failure here ends
      // the command even with -FAILOK.
      if (!RemoveScriptObject(game, engine, kind, kindWord)) return 0;
    } else if (!game.RemoveMapObject(kind, uint16_t(p), remove) && !failOK) {
      return ScriptCommandError(engine, "SCRIPT ERROR (RemoveMapObj): Could not remove object %d",
                                p);
    }
  }
  game.redrawPending = 1;
  return 1;
}

// ---- MakeMapObj

struct MakeKind {
  char letter;
  const char* name;
};
// MakeMapObj compares only the first letter of its type argument, so "C" and "CREATURE" choose the
// same entry. The name serves the debug line alone.
constexpr MakeKind kMakeKinds[] = {
    {'C', "Creature"}, {'V', "Vehicle"}, {'L', "Location"}, {'I', "Item"}};

// Whether the new object may go on the cell: no creature on top for a creature, no creature or
// location on top for an item, nothing at all for a vehicle or a location. No cell off the map
// takes anything.
bool CellFree(const CGame& game, char letter, int x, int y) {
  if (!OnMap(game, x, y)) return false;
  // Only the top node decides. An item may therefore join another item or a vehicle, and a
  // creature may step on anything but a creature.
  const CQNode* top = game.qmap->GetTopNode(x, y, 0);
  switch (letter) {
    case 'C':
      return !top || top->kind != kObjectCreature;
    case 'I':
      return !top || (top->kind != kObjectCreature && top->kind != kObjectLocation);
  }
  return !top;
}

// -D and -ENEMY write straight into the creature, which is not on the map yet. The slot waits here
// until the list is touched; 0 means that the list picks the position.
struct NewCreature {
  CCreatureObj& creature;
  int slot = 0;
};

// Adds up when repeated: "-D -DELAY" raises the delay by 2.
int DelayCreature(OptionReader&, NewCreature& n) {
  ++n.creature.delay;
  return kOptionGoOn;
}

constexpr OptionRule<NewCreature> kMakeCreatureRules[] = {
    Call("-D", DelayCreature, 0),
    Call("-DELAY", DelayCreature, 0),
    Call<NewCreature>(
        "-ENEMY",
        [](OptionReader&, NewCreature& n) {
          n.creature.aiState = aistate::ATTACK;
          // Adds the party to the targets the creature already has instead of replacing them.
          n.creature.attackTargets |= kAttacksPCs;
          return int(kOptionGoOn);
        },
        0),
    Ints<&NewCreature::slot>("-ID"),
};

int MakeCreature(CGame& game, CScriptEngine& engine, const CScriptLine& line, uint16_t id, int x,
                 int y) {
  const int count = line.GetArgCount();
  int first = 4;
  uint16_t npc = 0;
  // Argument 4 may be the npc number or already the first option. In "C 12 5 6 40 -D" the 40 is
  // the npc and the options start at argument 5; without it they start at 4 and npc stays 0.
  if (count > 4 && !IsOptionArg(line, 4)) {
    npc = uint16_t(ArgInt(line, 4));
    first = 5;
  }
  // The unique_ptr owns the creature until it is in the list, so the error exits up to there free
  // it.
  std::unique_ptr<CCreatureObj> creature = game.CreateCreature(id, npc);
  if (!creature)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (MakeMapObj Creature): Failed to create object");
  game.SetCreaturePos(creature.get(), x, y);
  NewCreature options{*creature};
  OptionReader reader("MakeMapObj Creature", engine, line, first);
  if (!reader.Read(kMakeCreatureRules, options, OtherOptions::kRefused)) return 0;
  int slot = options.slot;
  if (!game.creatures)
    return ScriptCommandError(engine, "SCRIPT ERROR (MakeMapObj Creature): Could not add to list");
  if (slot) {
    // Positions run from 1 to the size of the list; a negative one fails here, as 0 has already
    // gone the other way.
    if (slot < 1 || slot > game.creatures->GetSize())
      return ScriptCommandError(
          engine, "SCRIPT ERROR (MakeMapObj Creature): Could not add to list at %d", slot);
    // The creature it replaces goes as a creature goes: with its node, which would otherwise
    // name the new one, its saved group and its count as an encounter.
    if (CCreatureObj* replaced = AtPosition(game.creatures.get(), slot))
      game.RemoveCreature(replaced);
    if (!game.creatures->Set(slot, creature.get()))
      return ScriptCommandError(
          engine, "SCRIPT ERROR (MakeMapObj Creature): Could not add to list at %d", slot);
    // The id must equal the list position, because nodes name their object by it. In the other
    // branch the position comes from AddCreatureToList, where 0 stands for failure.
    creature->id = uint16_t(slot);
  } else {
    slot = game.AddCreatureToList(creature.get());
    if (!slot)
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (MakeMapObj Creature): Could not add to list");
  }
  // From here on the list's pointer keeps the creature, so a failure below has to undo the entry
  // by hand.
  CCreatureObj* made = creature.release();
  if (!game.PushCreatureToMap(made)) {
    // A creature in the list on no cell is one that nothing shows or removes.
    game.creatures->Set(slot, nullptr);
    // Nothing else frees it after the release above. The slot is emptied first so that the list
    // never points at a deleted creature.
    delete made;
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MakeMapObj Creature): Could not push to map at %d %d", x, y);
  }
  return 1;
}

int MakeLocation(CGame& game, CScriptEngine& engine, const CScriptLine& line, uint16_t id, int x,
                 int y) {
  CLocationObj* location = game.CreateApplyLocation(id, x, y);
  if (!location)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MakeMapObj Location): Failed to apply location to map");
  const int count = line.GetArgCount();
  // Arguments 4 to 6 each fill one field, and a field whose argument is left out keeps what
  // CreateApplyLocation gave it.
  if (count > 4) location->linkMap = uint16_t(ArgInt(line, 4));
  if (count > 5) location->targetX = int16_t(ArgInt(line, 5));
  if (count > 6) location->targetY = int16_t(ArgInt(line, 6));
  // Printed only: the location stands, leading to map 0.
  if (count > 4 && count < 7 && ArgInt(line, 4) == 0)
    PrintLine("SCRIPT ERROR (MakeMapObj Location): Argument underrun");
  return 1;
}

// The sub-list of "-TRTAB": TYPE t into type, A id n entries into the table, up to the first
// argument that is neither; i ends on the last argument read. 0 after the error exit.
int TreasureEntries(CScriptEngine& engine, const CScriptLine& line, int* i, CTreasureTable& table,
                    uint8_t* type) {
  const int count = line.GetArgCount();
  int position = 0;
  // *i stays on the last argument used, so the next word is at *i + 1. With the size at argument
  // 5, "A 12 2" fills 6 to 8: the test asks for *i + 3, which is 8, and *i then moves to 8.
  while (*i + 1 < count) {
    const char* word = line.GetArg(*i + 1);
    if (IsWord(word, "TYPE")) {
      if (*i + 2 >= count) return ScriptUnderrun(engine, "MakeMapObj Item TRTAB TYPE");
      *type = uint8_t(ParseTreasureTableType(line.GetArg(*i + 2)));
      *i += 2;
    } else if (IsWord(word, "A")) {
      if (*i + 3 >= count) return ScriptUnderrun(engine, "MakeMapObj Item TRTAB A");
      std::unique_ptr<CTreasureExEntry> entry(new (std::nothrow) CTreasureExEntry);
      if (!entry)
        return ScriptCommandError(
            engine, "SCRIPT ERROR (MakeMapObj Item TRTAB A): Could not create entry object");
      // Kept in a local because the error line below needs the number after the entry has been
      // moved away.
      const auto defId = uint16_t(ArgInt(line, *i + 2));
      entry->type = kTreasureFixedItem;
      entry->id = defId;
      entry->amount = ArgInt(line, *i + 3);
      if (!table.Add(position++, std::move(entry)))
        return ScriptCommandError(
            engine, "SCRIPT ERROR (MakeMapObj Item TRTAB A): Could not add entry object for ID %d",
            defId);
      *i += 3;
    } else {
      // The word is left unread, so an option such as -Q after the sub-list goes back to the
      // option reader.
      return 1;
    }
  }
  return 1;
}

// "-TRTAB" size and its sub-list: the item's own treasure table; i ends on the last argument
// read. 0 after the error exit.
int TreasureTableOption(CScriptEngine& engine, const CScriptLine& line, int* i, CItemObj& item) {
  // Asks for three more arguments: the size and the shortest sub-list, TYPE with its word. With
  // -TRTAB at argument 4 the line must have at least 8.
  if (*i + 3 >= line.GetArgCount()) return ScriptUnderrun(engine, "MakeMapObj Item TRTAB");
  // An item carries only one of the three. A second -TRTAB on the same line is refused here too,
  // as the first has set treasure.
  if (item.treasure || item.vehicle || item.contents)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MakeMapObj Item TRTAB): Object reference already in use");
  const int size = ArgInt(line, ++*i);
  if (size < 1)
    return ScriptCommandError(engine, "SCRIPT ERROR (MakeMapObj Item TRTAB): Invalid size %d",
                              size);
  std::unique_ptr<CTreasureTable> table(new (std::nothrow) CTreasureTable);
  if (!table)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MakeMapObj Item TRTAB): Could not create table object");
  if (!table->Init(size))
    return ScriptCommandError(engine, "SCRIPT ERROR (MakeMapObj Item TRTAB): Could not init table");
  // The move on the next line empties the unique_ptr but leaves the table at its address, so this
  // reference stays good while the item owns it.
  CTreasureTable& own = *table;
  item.treasure = std::move(table);
  // The table takes its type once its entries are in: an A entry has no chance, which a SELECT
  // table's add refuses.
  uint8_t type = own.type;
  const int read = TreasureEntries(engine, line, i, own, &type);
  own.type = type;
  return read;
}

// Most options write straight into the item. The quantity is held back and stored by MakeItem once
// the whole line has been read.
struct NewItem {
  CItemObj& item;
  int32_t quantity = 1;
};

// The item options that take one number.
template <void (*Apply)(NewItem&, int)>
int ItemNumber(OptionReader& r, NewItem& n) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  Apply(n, value);
  return kOptionGoOn;
}

// The setters cut a number to the width of its field: "-BPARAM 300" stores 44.
void SetRef(NewItem& n, int value) { n.item.refId = uint16_t(value); }
void SetParam(NewItem& n, int value) { n.item.param = uint8_t(value); }
// -TRAP and -CONSCRIPT share refType and refId2, so the later one on a line replaces the earlier.
// -REF has its own field and can stand beside either.
template <uint8_t RefType>
void SetSecondRef(NewItem& n, int value) {
  n.item.refType = RefType;
  n.item.refId2 = uint16_t(value);
}

// Passes the reader's own index, so that the reader goes on after the sub-list and does not take
// its words for options.
int TreasureTable(OptionReader& r, NewItem& n) {
  return TreasureTableOption(r.Engine(), r.Line(), &r.Index(), n.item);
}

constexpr OptionRule<NewItem> kMakeItemRules[] = {
    Call("-TRTAB", TreasureTable),
    Ints<&NewItem::quantity>("-Q"),
    Call("-REF", ItemNumber<SetRef>, 1),
    Call("-BPARAM", ItemNumber<SetParam>, 1),
    Call("-TRAP", ItemNumber<SetSecondRef<kItemRefTrap>>, 1),
    Call("-CONSCRIPT", ItemNumber<SetSecondRef<kItemRefScript>>, 1),
};

int MakeItem(CGame& game, CScriptEngine& engine, const CScriptLine& line, uint16_t id, int x,
             int y) {
  // Unlike a new creature, the item is already on the map when its options are read, so they
  // change it in place.
  CItemObj* item = game.CreateApplyItem(id, x, y);
  if (!item)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (MakeMapObj Item): Failed to apply item to map");
  NewItem made{*item};
  OptionReader reader("MakeMapObj Item", engine, line, 4);
  if (!reader.Read(kMakeItemRules, made, OtherOptions::kRefused)) return 0;
  // Written even without -Q, so a new item then gets a count of 1 whatever its creation set.
  item->count = made.quantity;
  return 1;
}

int MakeMapObj(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "MakeMapObj");
  CGame& game = GameOf(host);
  const auto id = uint16_t(ArgInt(line, 1));
  const int x = PositionArg(line, 2, game.scriptX);
  const int y = PositionArg(line, 3, game.scriptY);
  const char* kindArg = TextArg(line.GetArg(0));
  const MakeKind* kind = nullptr;
  for (const MakeKind& known : kMakeKinds)
    if (*kindArg == known.letter) kind = &known;
  if (!kind)
    return ScriptCommandError(engine, "SCRIPT ERROR (MakeMapObj): Invalid type: %s", kindArg);
  // A cell that is taken or off the map is no script error: the command returns 1 with the state
  // INC, before anything has been made.
  if (!CellFree(game, kind->letter, x, y)) {
    DBGPrintLine("DBG (MakeMapObj %s): Could not complete operation, %d %d not empty", kind->name,
                 x, y);
    engine.SetState(sstate::INC);
    return 1;
  }
  int made = 0;
  switch (kind->letter) {
    case 'C':
      made = MakeCreature(game, engine, line, id, x, y);
      break;
    case 'V':
      made = game.CreateApplyVehicle(id, x, y)
                 ? 1
                 : ScriptCommandError(
                       engine, "SCRIPT ERROR (MakeMapObj Vehicle): Failed to apply vehicle to map");
      break;
    case 'L':
      made = MakeLocation(game, engine, line, id, x, y);
      break;
    // Only 'I' is left, since the kind was found in kMakeKinds.
    default:
      made = MakeItem(game, engine, line, id, x, y);
  }
  if (made) game.redrawPending = 1;
  return made;
}

// ---- MoveMapObj

int MoveMapObj(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "MoveMapObj");
  CGame& game = GameOf(host);
  const char* kindWord = TextArg(line.GetArg(0));
  const uint16_t kind = ObjectKindArg(kindWord);
  if (!kind)
    return ScriptCommandError(engine, "SCRIPT ERROR (MoveMapObj): Invalid type \"%s\"", kindWord);
  const auto position = uint16_t(ArgInt(line, 1));
  const auto x = int16_t(ArgInt(line, 2)), y = int16_t(ArgInt(line, 3));
  CMapObject* object = ListedObject(game, kind, position);
  if (!object)
    return ScriptCommandError(engine, "SCRIPT ERROR (MoveMapObj): Could not get object %d",
                              position);
  const int oldX = object->x, oldY = object->y;
  // Tested first: a node taken off its cell must have a cell to go to.
  if (!OnMap(game, x, y))
    return ScriptCommandError(engine, "SCRIPT ERROR (MoveMapObj): Could not place object at %d %d",
                              x, y);
  // The object's own node, wherever it lies in its cell: what lies on top of it stays.
  int depth = 0;
  // Finds the node by kind and position and reports how deep it lay, 0 being the top. The same
  // node is pushed on the new cell, so none is made or freed.
  const uint16_t node = game.qmap->RemoveObjectAt(&depth, oldX, oldY, kind, position, false);
  if (!node)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MoveMapObj): Could not remove object from %d %d", oldX, oldY);
  if (!game.qmap->PushNode(x, y, node)) {
    // Back to the old cell, or the object would stay in its list with no cell holding it.
    game.qmap->PushNode(oldX, oldY, node);
    return ScriptCommandError(engine, "SCRIPT ERROR (MoveMapObj): Could not place object at %d %d",
                              x, y);
  }
  // The overlay tile moves with the node only when it was the one shown.
  const int moved =
      depth == 0 ? game.MoveOverlayTile(oldX, oldY, x, y) : game.UpdateCellOverlay(x, y);
  if (!moved)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (MoveMapObj): Could not move object from %d %d to %d %d", oldX, oldY,
        x, y);
  // The old cell has lost a node, so its overlay is worked out again. The object has moved by now,
  // so a failure is printed and the command goes on.
  if (!game.UpdateCellOverlay(oldX, oldY))
    PrintLine("SCRIPT ERROR (MoveMapObj): Could not draw next object at %d %d", oldX, oldY);
  game.redrawPending = 1;
  // The object's own position must match the cell of its node: the next move looks for the node at
  // these coordinates.
  object->x = x;
  object->y = y;
  return 1;
}

// ---- CheckMapItemEx and SetItem

int CheckMapItemEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CheckMapItemEx");
  CGame& game = GameOf(host);
  // Null is no error here: an empty position counts as GONE and fails the POS and DEFID tests.
  const CItemObj* item = game.items ? game.items->Get(ArgInt(line, 0)) : nullptr;
  // The tag is the last argument whatever the condition, which is why POS needs 5 arguments, with
  // x and y before the tag, and DEFID 4.
  const int tag = ArgInt(line, count - 1);
  bool inverted = false;
  const char* condition = ConditionArg(line.GetArg(1), &inverted);
  bool holds = false;
  if (IsWord(condition, "GONE")) {
    holds = !item || item->stateOff == 1;
  } else if (IsWord(condition, "POS")) {
    if (count < 5) return ScriptUnderrun(engine, "CheckMapItemEx POS");
    // An item that is switched off ends the POS test without a jump, also in the inverted form. An
    // empty position merely fails the test, so there the inverted form jumps.
    if (item && item->stateOff == 1) return 1;
    const auto x = int16_t(ArgInt(line, 2)), y = int16_t(ArgInt(line, 3));
    // -1 stands for any value of that coordinate: "POS -1 7" holds for an item anywhere in row 7.
    holds = item && (x == -1 || x == item->x) && (y == -1 || y == item->y);
  } else if (IsWord(condition, "DEFID")) {
    if (count < 4) return ScriptUnderrun(engine, "CheckMapItemEx DEFID");
    holds = item && item->defId == uint16_t(ArgInt(line, 2));
  } else {
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckMapItemEx): Invalid condition \"%s\"",
                              condition);
  }
  if (holds != inverted && !engine.JumpToTag(uint16_t(tag)))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckMapItemEx): Invalid tag %d", tag);
  return 1;
}

constexpr OptionRule<CItemObj> kSetItemRules[] = {
    // "MAX": the definition's full charges.
    Call<CItemObj>(
        "-CHARGES",
        [](OptionReader& r, CItemObj& it) {
          const char* value = nullptr;
          if (!r.ReadText(&value)) return int(kOptionFailed);
          it.charges = IsWord(value, "MAX") ? (it.def ? it.def->maxCharges : it.charges)
                                            : int16_t(ParseDecimal(value));
          return int(kOptionGoOn);
        },
        1),
    Ints<&CItemObj::count>("-QUANTITY"),
};

int SetItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetItem");
  CGame& game = GameOf(host);
  const char* which = line.GetArg(0);
  CItemObj* item = nullptr;
  // The first option's argument: 1 after TARGET, 2 after INV and its item number.
  int i = 1;
  if (IsWord(which, "TARGET")) {
    item = ScriptMapItem(game);
    if (!item)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (SetItem TARGET): Could not get item from script target object");
  } else if (IsWord(which, "INV")) {
    if (count < 2) return ScriptUnderrun(engine, "SetItem INV");
    // No active character, no inventory and no such item all come out as null and share the one
    // error line below.
    const CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
    item = inventory ? inventory->GetItemObj(uint16_t(ArgInt(line, 1))) : nullptr;
    if (!item)
      return ScriptCommandError(engine, "SCRIPT ERROR (SetItem INV): Could not get item %s",
                                TextArg(line.GetArg(1)));
    i = 2;
  } else {
    return ScriptCommandError(engine, "SCRIPT ERROR (SetItem): Invalid item option: %s",
                              TextArg(which));
  }
  OptionReader reader("SetItem", engine, line, i);
  // The item itself is what the rules write to, so an option takes effect as it is read, and the
  // reader's result becomes the command's.
  return reader.Read(kSetItemRules, *item, OtherOptions::kRefused);
}

// MakeMapObj lists the words of both its rule tables, although a single line is read with only the
// one for its kind.
constexpr ScriptCommandEntry kMapObjectCommands[] = {
    {43, PlaceMapObj},
    {44, PlaceMapItem, kOptionWordsOf<kPlaceMapItemRules>},
    {45, RemoveMapObj, kOptionWordsOf<kRemoveMapObjRules>},
    {46, MakeMapObj, kOptionWordsOf<kMakeCreatureRules, kMakeItemRules>},
    {47, MoveMapObj},
    {51, CheckMapItemEx},
    {54, SetItem, kOptionWordsOf<kSetItemRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> MapObjectCommands() { return kMapObjectCommands; }
