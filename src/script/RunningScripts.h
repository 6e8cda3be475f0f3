// Scripts being run. A script freed by a command of its own run (a map change freeing the
// triggers or the turn script, say) stays in memory until that run ends.
#pragma once

#include "script/ScriptFile.h"

// Marks the script as running for the guard's lifetime; runs may nest.
class RunningScript {
 public:
  explicit RunningScript(CScript* script);
  ~RunningScript();
  RunningScript(const RunningScript&) = delete;
  RunningScript& operator=(const RunningScript&) = delete;

 private:
  CScript* script_;
};

// For DeleteScript: true when the script is running, in which case its last run frees it.
bool DeferScriptDelete(CScript* script);
