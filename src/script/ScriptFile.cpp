#include "data/ScriptServices.h"
#include "script/ScriptLine.h"

void DeleteScript(CScript* script) {
  if (!script) return;
  for (int slot = 0; slot < script->GetCapacity(); ++slot) delete script->GetAt(slot);
  delete script;
}
