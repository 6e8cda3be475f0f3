#include "script/RunScript.h"

#include <memory>
#include <new>

#include "framework/Print.h"
#include "framework/Window.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptEngine.h"
#include "script/ScriptHost.h"

namespace {

int Refuse(CScriptHost& host) {
  host.scriptAutoRedraw = 1;
  return 0;
}

}  // namespace

void RedrawAfterCommand(CScriptHost& host, int redrawSwitch) {
  if (!redrawSwitch || !host.redrawPending) return;
  if (!host.RedrawAll()) PrintLine("SCRIPT ERROR (Redraw): failed");
}

int RunScript(CScriptHost& host, CScript* script) {
  if (!script) return Refuse(host);
  std::unique_ptr<CScriptEngine> nested;
  CScriptEngine* engine = &host.scriptEngine;
  if (host.scriptDepth >= 1) {
    if (host.scriptDepth >= kMaxScriptDepth) {
      PrintLine("ERROR (RunScript): Too many script engine instances nested (%d)",
                host.scriptDepth);
      return Refuse(host);
    }
    nested.reset(new (std::nothrow) CScriptEngine);
    if (!nested) {
      PrintLine("ERROR (RunScript): Could not allocate additional script engine instance");
      return Refuse(host);
    }
    engine = nested.get();
  } else {
    host.scriptEngine.Reset();
  }
  const bool levelZero = !nested;
  ++host.scriptDepth;
  engine->Attach(script);
  while (!engine->IsFinished() && !IsQuitting()) {
    CScriptLine* line = engine->Step();
    if (!line) continue;
    if (!DoScriptCommand(host, engine, line)) {
      --host.scriptDepth;
      if (levelZero) host.scriptEngine.Reset();
      return Refuse(host);
    }
    RedrawAfterCommand(host, host.scriptAutoRedraw);
  }
  host.scriptResult = engine->GetState();
  --host.scriptDepth;
  // The level-0 instance keeps its result state and pending tag for the caller.
  if (levelZero) host.scriptEngine.Attach(nullptr);
  host.scriptAutoRedraw = 1;
  return 1;
}

int RunScriptCommand(CScriptHost& host, CScriptEngine* instance, CScriptLine* line, int redraw) {
  if (!instance || !line) return 0;
  CScriptLine* rest = instance->DoCoreCommand(line);
  if (rest && !DoScriptCommand(host, instance, rest)) return 0;
  RedrawAfterCommand(host, redraw);
  return 1;
}
