/*
 * Loads scripts and runs them line by line on an engine, with the host holding the depth, the
 * script type and the result. The entry points differ in how they find the script and treat the
 * type, but all whole-script runs meet in RunScript. There the engine steps through the lines, and
 * a line it returns goes to DoScriptCommand, whose 0 ends the run. RunScriptCommand instead
 * executes a single line on an engine the caller supplies.
 */
#include "script/RunScript.h"

#include <memory>
#include <new>
#include <string>

#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/Window.h"
#include "script/ExecutorFrame.h"
#include "script/RunningScripts.h"
#include "script/ScriptEngine.h"
#include "script/ScriptHost.h"

namespace {

// A script may have switched the automatic redraw off, so it is turned on again here, as after a
// normal end.
int Refuse(CScriptHost& host) {
  host.scriptAutoRedraw = 1;
  return 0;
}

// "DATA<n>\<prefix><name><suffix>".
std::string ScenarioPath(const CScriptHost& host, const char* prefix, const char* name,
                         const char* suffix) {
  // Scenario 3 with "script", "12" and ".dat" gives DATA3\script12.dat. A null name counts as
  // empty.
  return "DATA" + std::to_string(host.scenarioID) + "\\" + prefix + (name ? name : "") + suffix;
}

int CouldNotLoadFP(const std::string& path) {
  PrintLine("ERROR (RunScriptFP): Could not load script %s", path.c_str());
  return 0;
}

// Names from data and scripts stay inside the scenario folder.
int RunScriptFPInside(CScriptHost& host, const char* name, const std::string& path, uint8_t type,
                      int optional) {
  // A name that leads out of the folder fails even when the script is optional.
  if (!StaysInsideFolder(name)) return CouldNotLoadFP(path);
  return RunScriptFP(host, path.c_str(), type, optional);
}

}  // namespace

void RedrawAfterCommand(CScriptHost& host, int redrawSwitch) {
  if (!redrawSwitch || !host.redrawPending) return;
  // A failed redraw is only reported; the command before it still counts as done.
  if (!host.RedrawAll()) PrintLine("SCRIPT ERROR (Redraw): failed");
}

int RunScript(CScriptHost& host, CScript* script) {
  if (!script) return Refuse(host);
  std::unique_ptr<CScriptEngine> nested;
  CScriptEngine* engine = &host.scriptEngine;
  // The outermost run uses the host's own engine. A nested run needs another, because the outer
  // script is still in the middle of its own. Depths 1 to 7 get a new engine and depth 8 is
  // refused, so eight scripts can be active at once.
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
    // Clears the state and pending tag that the last outermost run left for its caller.
    host.scriptEngine.Reset();
  }
  const bool levelZero = !nested;
  // Raised before the first command, since a command may itself start a script. Both exits below
  // lower it again.
  ++host.scriptDepth;
  engine->Attach(script);
  RunningScript running(script);
  while (!engine->IsFinished() && !IsQuitting()) {
    CScriptLine* line = engine->Step();
    // There is nothing for the executors to do, so the end conditions are tested again.
    if (!line) continue;
    // A failed command ends the run without updating scriptResult, which is set only after a
    // normal end.
    if (!DoScriptCommand(host, engine, line)) {
      host.ScriptRunEnded(*script);
      --host.scriptDepth;
      if (levelZero) host.scriptEngine.Reset();
      return Refuse(host);
    }
    RedrawAfterCommand(host, host.scriptAutoRedraw);
  }
  host.scriptResult = engine->GetState();
  host.ScriptRunEnded(*script);
  --host.scriptDepth;
  // The level-0 instance keeps its result state and pending tag for the caller.
  if (levelZero) host.scriptEngine.Attach(nullptr);
  host.scriptAutoRedraw = 1;
  return 1;
}

int RunScriptWithType(CScriptHost& host, CScript* script, uint8_t type, int free) {
  host.scriptType = type;
  if (!RunScript(host, script)) {
    PrintLine("ERROR (RunScript): Could not run script");
    return 0;
  }
  host.scriptType = stype::NONE;
  if (free) DeleteScript(script);
  return 1;
}

CScript* LoadScript(CScriptHost& host, uint16_t id) { return LoadScriptByID(host.scenarioID, id); }

int RunScriptByID(CScriptHost& host, uint16_t id, uint8_t type) {
  ScriptPtr script(LoadScript(host, id));
  if (!script) {
    PrintLine("ERROR (RunScript): Could not load script %d", id);
    return 0;
  }
  // The ScriptPtr owns the script, so free must be 0 here or the script would be deleted twice.
  return RunScriptWithType(host, script.get(), type, 0);
}

int RunScriptByFileName(CScriptHost& host, const char* name, int optional) {
  const std::string path = ScenarioPath(host, "", name, "");
  const bool inside = StaysInsideFolder(name);
  ScriptPtr script(inside ? LoadScriptFile(path.c_str(), host.scenarioID) : nullptr);
  if (!script) {
    // Optional excuses a script that cannot be loaded, but not a name that leaves the scenario
    // folder.
    if (optional && inside) return 1;
    PrintLine("ERROR (RunScript): Could not load script %s", path.c_str());
    return 0;
  }
  if (!RunScript(host, script.get())) {
    PrintLine("ERROR (RunScript): Could not run script");
    return 0;
  }
  return 1;
}

int RunScriptFP(CScriptHost& host, const char* path, uint8_t type, int optional) {
  // Kept so that a script which starts another one through here has its own type back afterwards.
  // The new type is set only after loading, so a missing optional script leaves it untouched.
  const uint8_t previousType = host.scriptType;
  ScriptPtr script(LoadScriptFile(path, host.scenarioID));
  if (!script) return optional ? 1 : CouldNotLoadFP(path ? path : "");
  host.scriptType = type;
  if (!RunScript(host, script.get())) {
    PrintLine("ERROR (RunScriptFP): Could not run script");
    return 0;
  }
  host.scriptType = previousType;
  return 1;
}

int RunScriptFPData(CScriptHost& host, const char* name, uint8_t type, int optional) {
  return RunScriptFPInside(host, name, ScenarioPath(host, "", name, ""), type, optional);
}

int RunScriptFPNamed(CScriptHost& host, const char* name, uint8_t type, int optional) {
  return RunScriptFPInside(host, name, ScenarioPath(host, "script", name, ".dat"), type, optional);
}

int RunScriptCommand(CScriptHost& host, CScriptEngine* instance, CScriptLine* line, int redraw) {
  if (!instance || !line) return 0;
  // Null means a core command has run. Its errors show only in the engine's state, so this
  // function still returns 1 for them, while a failed executor command returns 0 and skips the
  // redraw.
  CScriptLine* rest = instance->DoCoreCommand(line);
  if (rest && !DoScriptCommand(host, instance, rest)) return 0;
  RedrawAfterCommand(host, redraw);
  return 1;
}

int TestRoutine(CScriptHost&) { return 1; }
