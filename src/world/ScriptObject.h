// The script target object: what a running script is about, with the kind it was set as, so
// that a reader expecting one kind never takes another for it.
#pragma once

class CItemObj;
class CScriptLine;
struct CPowerScriptObject;

class CScriptObject {
 public:
  void Clear() { *this = CScriptObject(); }
  void SetItem(CItemObj* item) { Set(Kind::Item, item); }
  void SetPowerTarget(CPowerScriptObject* about) { Set(Kind::PowerTarget, about); }
  void SetScriptLine(CScriptLine* line) { Set(Kind::ScriptLine, line); }

  // Each null unless the slot holds that kind.
  CItemObj* Item() const { return Get<CItemObj>(Kind::Item); }
  CPowerScriptObject* PowerTarget() const { return Get<CPowerScriptObject>(Kind::PowerTarget); }
  CScriptLine* ScriptLine() const { return Get<CScriptLine>(Kind::ScriptLine); }
  bool IsEmpty() const { return !pointer_; }

 private:
  enum class Kind { None, Item, PowerTarget, ScriptLine };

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
