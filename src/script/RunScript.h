// The runners of the game's scripts: every script runs through RunScript, nested at most 8
// deep. Each is an operation of the game object, which passes itself as the host.
#pragma once

#include <cstdint>

#include "data/ScriptServices.h"

class CScriptEngine;
class CScriptHost;
class CScriptLine;

constexpr int kMaxScriptDepth = 8;

// Runs a loaded script to its end (the caller keeps it); 1 when it ended normally, 0 when it
// did not start or a command failed.
int RunScript(CScriptHost& host, CScript* script);
// One line in the given instance: a core command there, else the executors; redraws when
// asked and needed. 0 for a null argument or a failed command.
int RunScriptCommand(CScriptHost& host, CScriptEngine* instance, CScriptLine* line, int redraw);
// After a command: redraws the map when the switch and the need-redraw flag are both set.
void RedrawAfterCommand(CScriptHost& host, int redrawSwitch);
