// The script target object: what a running script is about, with the kind it was set as, so
// that a reader expecting one kind never takes another for it.
#pragma once

#include <memory>
#include <utility>

#include "display/CellIterators.h"

class CCreatureObj;
class CItemObj;
class CLocationObj;
class CPCRecord;
class CScriptLine;
class CVehicleObj;
struct CPowerScriptObject;
struct ZMStartInfo;

class CScriptObject {
 public:
  void Clear() { *this = CScriptObject(); }
  // An item lying in the current map's item list.
  void SetMapItem(CItemObj* item) { Set(Kind::MapItem, item); }
  // A stack in the active character's inventory.
  void SetInventoryItem(CItemObj* entry) { Set(Kind::InventoryItem, entry); }
  void SetPowerTarget(CPowerScriptObject* about) { Set(Kind::PowerTarget, about); }
  void SetCreature(CCreatureObj* creature) { Set(Kind::Creature, creature); }
  void SetCharacter(CPCRecord* character) { Set(Kind::Character, character); }
  void SetLocation(CLocationObj* location) { Set(Kind::Location, location); }
  void SetVehicle(CVehicleObj* vehicle) { Set(Kind::Vehicle, vehicle); }
  void SetZoomStart(ZMStartInfo* start) { Set(Kind::ZoomStart, start); }
  void SetScriptLine(CScriptLine* line) { Set(Kind::ScriptLine, line); }
  // An area walk's iterator, which the slot owns: copies of the slot share it, and it goes
  // when the last of them is emptied or set to anything else.
  void SetRingIterator(std::unique_ptr<CRingIterator> ring) {
    CRingIterator* walked = ring.get();
    Set(Kind::RingIterator, walked, std::move(ring));
  }
  void SetLineIterator(std::unique_ptr<CLineIterator> line) {
    CLineIterator* walked = line.get();
    Set(Kind::LineIterator, walked, std::move(line));
  }

  // Each null unless the slot holds that kind.
  CItemObj* MapItem() const { return Get<CItemObj>(Kind::MapItem); }
  CItemObj* InventoryItem() const { return Get<CItemObj>(Kind::InventoryItem); }
  // Either item kind, for readers that take an item wherever it lies.
  CItemObj* Item() const { return MapItem() ? MapItem() : InventoryItem(); }
  CPowerScriptObject* PowerTarget() const { return Get<CPowerScriptObject>(Kind::PowerTarget); }
  CCreatureObj* Creature() const { return Get<CCreatureObj>(Kind::Creature); }
  CPCRecord* Character() const { return Get<CPCRecord>(Kind::Character); }
  CLocationObj* Location() const { return Get<CLocationObj>(Kind::Location); }
  CVehicleObj* Vehicle() const { return Get<CVehicleObj>(Kind::Vehicle); }
  ZMStartInfo* ZoomStart() const { return Get<ZMStartInfo>(Kind::ZoomStart); }
  CScriptLine* ScriptLine() const { return Get<CScriptLine>(Kind::ScriptLine); }
  CRingIterator* RingIterator() const { return Get<CRingIterator>(Kind::RingIterator); }
  CLineIterator* LineIterator() const { return Get<CLineIterator>(Kind::LineIterator); }
  bool IsEmpty() const { return !pointer_; }
  // Whether the slot holds that very object, of whatever kind.
  bool Holds(const void* object) const { return pointer_ && pointer_ == object; }

 private:
  enum class Kind {
    None,
    MapItem,
    InventoryItem,
    PowerTarget,
    Creature,
    Character,
    Location,
    Vehicle,
    ZoomStart,
    ScriptLine,
    RingIterator,
    LineIterator
  };

  void Set(Kind kind, void* pointer, std::shared_ptr<void> owned = nullptr) {
    kind_ = pointer ? kind : Kind::None;
    pointer_ = pointer;
    owned_ = std::move(owned);
  }
  template <class T>
  T* Get(Kind kind) const {
    return kind_ == kind ? static_cast<T*>(pointer_) : nullptr;
  }

  Kind kind_ = Kind::None;
  void* pointer_ = nullptr;
  std::shared_ptr<void> owned_;  // only the iterators
};
