// What a running script names across its lines: the target creature and the script target
// object are let go of before what they name is destroyed, so that a later line finds nothing
// instead of freed memory.
#include "script/ScriptLine.h"
#include "world/Game.h"

void CGame::DropScriptReferences(const void* object) {
  if (!object) return;
  if (scriptCreature == object) scriptCreature = nullptr;
  const CPowerScriptObject* about = scriptObject.PowerTarget();
  if (scriptObject.Holds(object) || (about && (about->target == object || about->source == object)))
    scriptObject.Clear();
}

void CGame::DropScriptReferencesIn(const CVPList* list) {
  for (int i = 0; list && i < list->GetSize(); ++i) DropScriptReferences(list->GetAt(i));
}

void CGame::ScriptRunEnded(const CScript& script) {
  const CScriptLine* held = scriptObject.ScriptLine();
  for (int i = 0; held && i < script.GetCapacity(); ++i) {
    if (script.GetAt(i) == held) scriptObject.Clear();
  }
}
