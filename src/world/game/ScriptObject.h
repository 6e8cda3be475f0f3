// The script target object: what a running script is about, with the kind it was set as, so
// that a reader expecting one kind never takes another for it. The iterators (the party's, an
// area walk's ring and line) are the kinds the slot owns: each goes when the slot is set again
// or cleared, with the last copy.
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
struct CPartyIterator;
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
  void SetPartyIterator(std::shared_ptr<CPartyIterator> iterator) {
    Set(Kind::PartyIterator, std::move(iterator));
  }
  // An area walk's iterator, which the slot owns as it owns the party's.
  void SetRingIterator(std::unique_ptr<CRingIterator> ring) {
    Set(Kind::RingIterator, std::shared_ptr<CRingIterator>(std::move(ring)));
  }
  void SetLineIterator(std::unique_ptr<CLineIterator> line) {
    Set(Kind::LineIterator, std::shared_ptr<CLineIterator>(std::move(line)));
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
  CPartyIterator* PartyIterator() const { return Get<CPartyIterator>(Kind::PartyIterator); }
  CRingIterator* RingIterator() const { return Get<CRingIterator>(Kind::RingIterator); }
  CLineIterator* LineIterator() const { return Get<CLineIterator>(Kind::LineIterator); }
  bool IsEmpty() const { return !pointer_; }
  // Whether the slot holds that very object, of whatever kind.
  bool Holds(const void* object) const { return pointer_ && pointer_.get() == object; }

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
    PartyIterator,
    RingIterator,
    LineIterator
  };

  // Borrowed: the pointer with no owner.
  void Set(Kind kind, void* pointer) {
    Set(kind, std::shared_ptr<void>(std::shared_ptr<void>(), pointer));
  }
  void Set(Kind kind, std::shared_ptr<void> pointer) {
    kind_ = pointer ? kind : Kind::None;
    pointer_ = std::move(pointer);
  }
  template <class T>
  T* Get(Kind kind) const {
    return kind_ == kind ? static_cast<T*>(pointer_.get()) : nullptr;
  }

  Kind kind_ = Kind::None;
  std::shared_ptr<void> pointer_;
};
