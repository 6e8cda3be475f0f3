/*
 * Turns a script object into a short text and back. Writing asks the object for one kind after
 * another and finds its place in the current map's lists, the active character's inventory or the
 * party. Reading parses a kind word and its numbers, looks that place up again and accepts what it
 * finds only if the definition or character ID agrees. Both directions work from the game's state
 * at the time of the call, so a text for a map object yields nothing while another map is current.
 */
#include "commands/ScriptObjectText.h"

#include <cstdint>
#include <initializer_list>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/maps/MapObjects.h"
#include "display/TileMap.h"
#include "framework/LineScan.h"
#include "framework/OwnedList.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

constexpr const char* kNone = "NONE";
// The most numbers any form has.
constexpr size_t kMaxNumbers = 3;

// Without a current map both directions use 0, so the map numbers still agree.
int MapOf(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

const CGInventory* ActiveInventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

std::string Text(const char* kind, std::initializer_list<int> numbers) {
  std::string text = kind;
  // Each number gets a blank before it: "ITEM" with 4, 2 and 17 gives "ITEM 4 2 17".
  for (int n : numbers) text += " " + std::to_string(n);
  return text;
}

// The object's position in the list, 0 when it is not there.
template <class T>
int PositionIn(const OwnedVPList<T>* list, const T* object) {
  // A null list ends the loop before its first step. Positions count from 1, which leaves 0 free
  // to mean absent.
  for (int i = 0; list && i < list->GetSize(); ++i)
    if (list->GetAt(i) == object) return i + 1;
  return 0;
}

// "<kind> <map> <position> <definition>", or none for an object outside the list.
template <class T>
std::string MapText(const char* kind, const CGame& game, const OwnedVPList<T>* list,
                    const T& object) {
  const int position = PositionIn(list, &object);
  return position ? Text(kind, {MapOf(game), position, object.defId}) : kNone;
}

// The object at the position when it is of that definition.
template <class T>
T* Defined(const OwnedVPList<T>* list, int position, int definition) {
  // Position 1 is index 0. The definition is compared because the list may have shifted since the
  // text was written, putting another object at this position.
  T* object = list && position >= 1 ? list->GetAt(position - 1) : nullptr;
  return object && object->defId == definition ? object : nullptr;
}

std::string ItemText(const CGame& game, const CItemObj& item) {
  if (PositionIn(game.items.get(), &item)) return MapText("ITEM", game, game.items.get(), item);
  const CGInventory* inventory = ActiveInventory(game);
  // The address is compared, not just the definition, so a separate item object of the same kind
  // is not written as the inventory's entry.
  if (inventory && inventory->GetItemObj(item.defId) == &item)
    return Text("INVENTORY", {item.defId});
  return kNone;
}

std::string CharacterText(const CGame& game, const CPCRecord& pc) {
  // Slot 0 means not in the party. A member who is also the active character is written as PARTY,
  // because this test comes first.
  if (const uint8_t slot = GetPartyMemberSlot(game.party, &pc))
    return Text("PARTY", {slot, pc.charID});
  if (&pc == game.activeChar.get()) return Text("ACHAR", {pc.charID});
  return kNone;
}

CScriptObject OnMap(const CGame& game, const std::string& kind, int map, int position,
                    int definition) {
  CScriptObject object;
  // The map must match before a list is searched, as the same position on another map belongs to a
  // different object.
  if (map != MapOf(game)) return object;
  if (kind == "CREATURE") {
    object.SetCreature(Defined(game.creatures.get(), position, definition));
  } else if (kind == "LOCATION") {
    object.SetLocation(Defined(game.locations.get(), position, definition));
  } else if (kind == "VEHICLE") {
    object.SetVehicle(Defined(game.vehicles.get(), position, definition));
  } else if (kind == "ITEM") {
    object.SetMapItem(Defined(game.items.get(), position, definition));
  }
  return object;
}

CItemObj* InventoryEntry(const CGame& game, int definition) {
  const CGInventory* inventory = ActiveInventory(game);
  // The range is tested on the full number before it is narrowed: 65537 would turn into 1 as a
  // uint16_t.
  if (!inventory || definition < 1 || definition > UINT16_MAX) return nullptr;
  CItemObj* entry = inventory->GetItemObj(uint16_t(definition));
  return entry && entry->defId == definition ? entry : nullptr;
}

CPCRecord* Member(const CGame& game, int slot, int charID) {
  CPCRecord* member = GetPartyMember(game.party, slot);
  return member && member->charID == charID ? member : nullptr;
}

CPCRecord* ActiveOutsideParty(const CGame& game, int charID) {
  CPCRecord* pc = game.activeChar.get();
  // A party member is refused here, matching CharacterText, which writes ACHAR only for a
  // character without a party slot.
  return pc && !GetPartyMemberSlot(game.party, pc) && pc->charID == charID ? pc : nullptr;
}

}  // namespace

std::string ScriptObjectText(const CGame& game, const CScriptObject& object) {
  if (const CCreatureObj* creature = object.Creature())
    return MapText("CREATURE", game, game.creatures.get(), *creature);
  if (const CLocationObj* location = object.Location())
    return MapText("LOCATION", game, game.locations.get(), *location);
  if (const CVehicleObj* vehicle = object.Vehicle())
    return MapText("VEHICLE", game, game.vehicles.get(), *vehicle);
  if (const CItemObj* item = object.Item()) return ItemText(game, *item);
  if (const CPCRecord* pc = object.Character()) return CharacterText(game, *pc);
  return kNone;
}

CScriptObject ScriptObjectOfText(const CGame& game, const char* text) {
  CLineScan scan(text);
  const std::string kind = scan.Word();
  // One place more than the longest form needs, so that a surplus number is counted: "ITEM 1 2 3
  // 4" gives a count of 4, which fits no form and yields no object.
  int n[kMaxNumbers + 1] = {};
  size_t count = 0;
  while (count <= kMaxNumbers && scan.Int(&n[count])) ++count;
  scan.SkipBlanks();
  CScriptObject object;
  // Leftover text voids the whole entry, even when the part before it was well formed.
  if (!scan.AtEnd()) return object;
  if (count == 3) return OnMap(game, kind, n[0], n[1], n[2]);
  if (count == 2 && kind == "PARTY") object.SetCharacter(Member(game, n[0], n[1]));
  if (count == 1 && kind == "ACHAR") object.SetCharacter(ActiveOutsideParty(game, n[0]));
  if (count == 1 && kind == "INVENTORY") object.SetInventoryItem(InventoryEntry(game, n[0]));
  return object;
}
