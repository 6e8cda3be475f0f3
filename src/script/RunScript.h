// The runners of the game's scripts: every script runs through RunScript, nested at most 8
// deep; the turn script keeps its place from turn to turn. Each is an operation of the game
// object, which passes itself as the host.
#pragma once

#include <cstdint>

#include "script/ScriptFile.h"

class CScriptEngine;
class CScriptHost;
class CScriptLine;

constexpr int kMaxScriptDepth = 8;

// Runs a loaded script to its end (the caller keeps it); 1 when it ended normally, 0 when it
// did not start or a command failed.
int RunScript(CScriptHost& host, CScript* script);
// Runs with the script type; afterwards type NONE and, with free set, the script freed.
int RunScriptWithType(CScriptHost& host, CScript* script, uint8_t type, int free);
// DATA<n>\script<id>.dat.
CScript* LoadScript(CScriptHost& host, uint16_t id);
// Loads, runs with the type and frees script<id>.dat; type NONE after a normal end.
int RunScriptByID(CScriptHost& host, uint16_t id, uint8_t type);
// DATA<n>\<name>, the script type untouched; a missing file is 1 when optional.
int RunScriptByFileName(CScriptHost& host, const char* name, int optional);
// The script at the path, run with the type; the type found before comes back after a normal end.
int RunScriptFP(CScriptHost& host, const char* path, uint8_t type, int optional);
// RunScriptFP of DATA<n>\<name> and of DATA<n>\script<name>.dat.
int RunScriptFPData(CScriptHost& host, const char* name, uint8_t type, int optional);
int RunScriptFPNamed(CScriptHost& host, const char* name, uint8_t type, int optional);
// One line in the given instance: a core command there, else the executors; redraws when
// asked and needed. 0 for a null argument or a failed command.
int RunScriptCommand(CScriptHost& host, CScriptEngine* instance, CScriptLine* line, int redraw);
// The developer test hook of the F11 key.
int TestRoutine(CScriptHost& host);

// script<id>.dat becomes the turn script; id 0 removes it. A change asked for while the turn
// script runs takes effect when that run ends.
int SetTurnScript(CScriptHost& host, uint16_t id);
// The turn script's lines for one turn, from where the last turn stopped; 0 when one failed.
int RunTurnScript(CScriptHost& host);
// RunTurnScript unless extra turns are pending.
int CheckRunTurnScript(CScriptHost& host);

// After a command: redraws the map when the switch and the need-redraw flag are both set.
void RedrawAfterCommand(CScriptHost& host, int redrawSwitch);
