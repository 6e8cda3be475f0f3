/*
 * Keeps a run count per script so that a delete asked for during a run waits: the guard's
 * constructor adds or raises an entry, DeferScriptDelete marks it, and the destructor that brings
 * the count to zero acts on the mark.
 */
#include "script/RunningScripts.h"

#include <algorithm>
#include <vector>

namespace {

struct Running {
  CScript* script;
  int runs;
  bool freeAtEnd;
};

// A handful at most: one per nesting level and the turn script.
std::vector<Running> g_running;

std::vector<Running>::iterator FindRunning(CScript* script) {
  return std::find_if(g_running.begin(), g_running.end(),
                      [script](const Running& r) { return r.script == script; });
}

}  // namespace

RunningScript::RunningScript(CScript* script) : script_(script) {
  if (!script) return;
  auto it = FindRunning(script);
  if (it != g_running.end())
    ++it->runs;
  else
    g_running.push_back({script, 1, false});
}

RunningScript::~RunningScript() {
  if (!script_) return;
  auto it = FindRunning(script_);
  if (it == g_running.end() || --it->runs > 0) return;
  const bool freeNow = it->freeAtEnd;
  // The entry goes first: DeleteScript asks DeferScriptDelete, which would otherwise still find it
  // and put the delete off again.
  g_running.erase(it);
  if (freeNow) DeleteScript(script_);
}

bool DeferScriptDelete(CScript* script) {
  auto it = FindRunning(script);
  if (it == g_running.end()) return false;
  it->freeAtEnd = true;
  return true;
}
