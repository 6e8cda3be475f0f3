// The persistent turn script of the current map: one instance that keeps its place between
// turns, so WaitTurns pauses it across turns.
#include <memory>
#include <new>

#include "framework/Print.h"
#include "framework/Window.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/RunningScripts.h"
#include "script/ScriptEngine.h"
#include "script/ScriptHost.h"

namespace {

void RemoveTurnScript(CScriptHost& host) {
  if (!host.turnScriptEngine) return;
  if (host.optionFlags & kOptionTurnScriptDelete)
    host.turnScriptEngine.reset();
  else
    host.turnScriptEngine->Reset();
}

int InstallTurnScript(CScriptHost& host, ScriptPtr script) {
  if (host.turnScriptEngine) {
    host.turnScriptEngine->Reset();
  } else {
    host.turnScriptEngine.reset(new (std::nothrow) CScriptEngine);
    if (!host.turnScriptEngine) return 0;
  }
  host.turnScript = std::move(script);
  host.turnScriptEngine->Attach(host.turnScript.get());
  return 1;
}

}  // namespace

int SetTurnScript(CScriptHost& host, uint16_t id) {
  ScriptPtr script;
  if (id) {
    script.reset(LoadScript(host, id));
    if (!script) return 0;
  }
  if (host.turnScriptRuns_ > 0) {
    // The running instance and its lines stay as they are until the run ends.
    host.turnScriptChangePending_ = true;
    host.pendingTurnScript_ = std::move(script);
    host.turnScriptEngine->Finish();
    return 1;
  }
  if (!id) {
    RemoveTurnScript(host);
    return 1;
  }
  return InstallTurnScript(host, std::move(script));
}

int RunTurnScript(CScriptHost& host) {
  CScriptEngine* engine = host.turnScriptEngine.get();
  if (!engine || engine->IsFinished()) return 1;
  engine->ResetSafetyCount();
  int result = 1;
  {
    RunningScript running(engine->GetScript());
    ++host.turnScriptRuns_;
    while (!engine->IsFinished() && !IsQuitting()) {
      CScriptLine* line = engine->Step();
      if (engine->IsWaiting()) break;
      if (!line) continue;
      if (!DoScriptCommand(host, engine, line)) {
        result = 0;
        break;
      }
      RedrawAfterCommand(host, host.scriptAutoRedraw);
    }
    --host.turnScriptRuns_;
    if (const CScript* script = engine->GetScript()) host.ScriptRunEnded(*script);
  }
  // A command of the turn script (a Pass, say) may have run the turn script again inside this
  // run; the change waits for the outermost run.
  if (host.turnScriptChangePending_ && host.turnScriptRuns_ == 0) {
    host.turnScriptChangePending_ = false;
    ScriptPtr script = std::move(host.pendingTurnScript_);
    if (script)
      InstallTurnScript(host, std::move(script));
    else
      RemoveTurnScript(host);
  }
  host.scriptAutoRedraw = 1;
  return result;
}

int CheckRunTurnScript(CScriptHost& host) {
  if (host.extraTurns) return 1;
  if (RunTurnScript(host)) return 1;
  PrintLine("ERROR (CheckRunTurnScript): RunTurnScript failed");
  return 0;
}
