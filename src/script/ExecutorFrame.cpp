/*
 * Sends a script line to the handler registered for its command id and provides the error exit
 * that handlers share. DoScriptCommand serves its own ids and passes the rest to
 * DoScriptCommandEx, which rejects those outside its ranges; both find the handler in the host's
 * table, which Set must have filled before. The error helpers all end in ScriptErrorExit and
 * return 0, which RunScript takes as the signal to stop the script.
 */
#include "script/ExecutorFrame.h"

#include <cstdarg>
#include <cstdio>

#include "framework/Print.h"
#include "script/ScriptEngine.h"
#include "script/ScriptHost.h"
#include "script/ScriptLine.h"

namespace {

constexpr uint16_t kLastExecutorID = 185;

// Without an engine there is no state to set, so only the message is printed.
int InvalidCommand(CScriptEngine* engine, uint16_t id) {
  PrintLine("SCRIPT ERROR: Invalid command (%d)", id);
  return engine ? ScriptErrorExit(*engine) : 0;
}

// An id that no family handles (Test) is an invalid command too.
int RunHandler(CScriptHost& host, CScriptEngine* engine, CScriptLine* line) {
  const ScriptCommandHandler handler = host.commands.Find(line->commandID);
  if (!handler || !engine) return InvalidCommand(engine, line->commandID);
  return handler(host, *engine, *line);
}

}  // namespace

bool IsDoScriptCommandID(uint16_t id) { return (id >= 23 && id <= 98) || id == 109 || id == 110; }

// Id 99 is in neither range, and nor are the core ids 1 to 22, so they end as invalid commands.
bool IsDoScriptCommandExID(uint16_t id) {
  return (id >= 100 && id <= 108) || (id >= 111 && id <= kLastExecutorID);
}

int DoScriptCommand(CScriptHost& host, CScriptEngine* engine, CScriptLine* line) {
  if (!line) return 1;
  if (!IsDoScriptCommandID(line->commandID)) return DoScriptCommandEx(host, engine, line);
  return RunHandler(host, engine, line);
}

int DoScriptCommandEx(CScriptHost& host, CScriptEngine* engine, CScriptLine* line) {
  if (!line) return 1;
  if (!IsDoScriptCommandExID(line->commandID)) return InvalidCommand(engine, line->commandID);
  return RunHandler(host, engine, line);
}

int ScriptCommandTable::Set(uint16_t id, ScriptCommandHandler handler) {
  if (!IsDoScriptCommandID(id) && !IsDoScriptCommandExID(id)) return 0;
  // The first registration sizes the table for every valid id at once; entries not yet set are
  // null. Find checks the size because the table is empty until then.
  if (handlers_.size() <= id) handlers_.resize(kLastExecutorID + 1);
  handlers_[id] = handler;
  return 1;
}

ScriptCommandHandler ScriptCommandTable::Find(uint16_t id) const {
  return id < handlers_.size() ? handlers_[id] : nullptr;
}

int ScriptCommandError(CScriptEngine& engine, const char* format, ...) {
  char text[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to the buffer. The finished text is then printed through "%s", so a
  // percent sign that came from the script is not read as a format.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PrintLine("%s", text);
  return ScriptErrorExit(engine);
}

int ScriptErrorExit(CScriptEngine& engine) {
  engine.SetState(sstate::ERROR);
  engine.PrintErrorLine();
  return 0;
}

int ScriptUnderrun(CScriptEngine& engine, const char* command) {
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Argument underrun", command);
}

int ScriptInvalidOption(CScriptEngine& engine, const char* command, const char* option) {
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid option: %s", command,
                            option ? option : "");
}
