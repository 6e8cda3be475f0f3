// The script target object: what a running script is about, with the kind it was set as, so
// that a reader expecting one kind never takes another for it.
#pragma once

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
  void SetItem(CItemObj* item) { Set(Kind::Item, item); }
  void SetPowerTarget(CPowerScriptObject* about) { Set(Kind::PowerTarget, about); }
  void SetCreature(CCreatureObj* creature) { Set(Kind::Creature, creature); }
  void SetCharacter(CPCRecord* character) { Set(Kind::Character, character); }
  void SetLocation(CLocationObj* location) { Set(Kind::Location, location); }
  void SetVehicle(CVehicleObj* vehicle) { Set(Kind::Vehicle, vehicle); }
  void SetZoomStart(ZMStartInfo* start) { Set(Kind::ZoomStart, start); }
  void SetScriptLine(CScriptLine* line) { Set(Kind::ScriptLine, line); }

  // Each null unless the slot holds that kind.
  CItemObj* Item() const { return Get<CItemObj>(Kind::Item); }
  CPowerScriptObject* PowerTarget() const { return Get<CPowerScriptObject>(Kind::PowerTarget); }
  CCreatureObj* Creature() const { return Get<CCreatureObj>(Kind::Creature); }
  CPCRecord* Character() const { return Get<CPCRecord>(Kind::Character); }
  CLocationObj* Location() const { return Get<CLocationObj>(Kind::Location); }
  CVehicleObj* Vehicle() const { return Get<CVehicleObj>(Kind::Vehicle); }
  ZMStartInfo* ZoomStart() const { return Get<ZMStartInfo>(Kind::ZoomStart); }
  CScriptLine* ScriptLine() const { return Get<CScriptLine>(Kind::ScriptLine); }
  bool IsEmpty() const { return !pointer_; }

 private:
  enum class Kind {
    None,
    Item,
    PowerTarget,
    Creature,
    Character,
    Location,
    Vehicle,
    ZoomStart,
    ScriptLine
  };

  void Set(Kind kind, void* pointer) {
    kind_ = pointer ? kind : Kind::None;
    pointer_ = pointer;
  }
  template <class T>
  T* Get(Kind kind) const {
    return kind_ == kind ? static_cast<T*>(pointer_) : nullptr;
  }

  Kind kind_ = Kind::None;
  void* pointer_ = nullptr;
};
