// What scenario data uses of the script engine: scripts are loaded and freed by the engine's
// script files; definitions and triggers only hold them.
#pragma once

#include <memory>

#include "framework/VPIList.h"

class CScriptLine;

// A loaded script: its lines from slot 0 in file order, each slot's ID the line's tag.
using CScript = CVPIListOf<CScriptLine>;

// Frees every line, then the script; null does nothing.
void DeleteScript(CScript* script);

struct ScriptDeleter {
  void operator()(CScript* script) const { DeleteScript(script); }
};
using ScriptPtr = std::unique_ptr<CScript, ScriptDeleter>;
