// The command executors and the error exit that every script command takes.
#pragma once

#include <cstdint>

class CScriptEngine;
class CScriptHost;
class CScriptLine;

// The first executor: ids 23-98, 109 and 110; every other id goes to the second. A null line
// succeeds and does nothing.
int DoScriptCommand(CScriptHost& host, CScriptEngine* engine, CScriptLine* line);
// The second executor: ids 100-108 and 111-185; any other id is an invalid command.
int DoScriptCommandEx(CScriptHost& host, CScriptEngine* engine, CScriptLine* line);
bool IsDoScriptCommandID(uint16_t id);
bool IsDoScriptCommandExID(uint16_t id);

// The error exit after the message: result state ERROR, "SCRIPT ERROR: Line %d"; 0.
int ScriptErrorExit(CScriptEngine& engine);
// The message line, then the error exit.
int ScriptCommandError(CScriptEngine& engine, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// "SCRIPT ERROR (<command>): Argument underrun" as an error exit.
int ScriptUnderrun(CScriptEngine& engine, const char* command);
// "SCRIPT ERROR (<command>): Invalid option: <option>" as an error exit.
int ScriptInvalidOption(CScriptEngine& engine, const char* command, const char* option);
