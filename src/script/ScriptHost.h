// What the script runners need of the game: its script state, its redraw and the executors of
// every command that is not a core command. The game object derives from CScriptHost; each
// command family fills the host's command table with its handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/ScriptEngine.h"
#include "script/ScriptFile.h"

class CScriptLine;

// What started the running script.
namespace stype {
enum : uint8_t {
  NONE = 0,
  CONV = 1,
  TRIGGER = 2,
  START = 3,
  EXIT = 4,
  USE = 5,
  LOOK = 6,
  RENC = 7,
  POWER = 8
};
}

// Bit of CScriptHost::optionFlags: removing the turn script destroys its instance.
constexpr uint8_t kOptionTurnScriptDelete = 2;

class CScriptHost;

// Runs one executor command on the host that runs the script; 1, or 0 after the command's
// error exit. A handler reaches its game only through the host it is given.
using ScriptCommandHandler = int (*)(CScriptHost& host, CScriptEngine& engine, CScriptLine& line);

// The executor of each command id; ids without one end in the invalid-command error.
class ScriptCommandTable {
 public:
  // 0 for an id that no executor runs (the core commands, 99, 186 and above).
  int Set(uint16_t id, ScriptCommandHandler handler);
  // Null when the id has no handler.
  ScriptCommandHandler Find(uint16_t id) const;

 private:
  std::vector<ScriptCommandHandler> handlers_;
};

class CScriptHost {
 public:
  CScriptHost() = default;
  virtual ~CScriptHost() = default;
  CScriptHost(const CScriptHost&) = delete;
  CScriptHost& operator=(const CScriptHost&) = delete;

  // Redraws the current map display and clears redrawPending; 0 when it cannot.
  virtual int RedrawAll() = 0;
  // A run of the script has ended, normally or not: what the host keeps of its lines goes.
  virtual void ScriptRunEnded(const CScript&) {}

  uint16_t scenarioID = 1;
  uint8_t optionFlags = 0;
  // Something changed on the map; the next redraw point draws it.
  uint8_t redrawPending = 0;
  // The level-0 instance; nested runs get instances of their own.
  CScriptEngine scriptEngine;
  // The persistent turn script and the instance that runs it.
  ScriptPtr turnScript;
  std::unique_ptr<CScriptEngine> turnScriptEngine;
  // Result state of the last run that ended normally.
  uint8_t scriptResult = sstate::NORM;
  uint8_t scriptType = stype::NONE;
  // A running script redraws after each command that left redrawPending set; 1 after every run.
  uint8_t scriptAutoRedraw = 1;
  // Runs in progress (at most 8).
  uint8_t scriptDepth = 0;
  // Turns of a negated time: the world does not act and no turn script runs.
  uint8_t extraTurns = 0;
  ScriptCommandTable commands;

 private:
  friend int SetTurnScript(CScriptHost& host, uint16_t id);
  friend int RunTurnScript(CScriptHost& host);

  // While the turn script runs, a change of it waits for the end of the run.
  int turnScriptRuns_ = 0;
  bool turnScriptChangePending_ = false;
  ScriptPtr pendingTurnScript_;  // null: the change removes the turn script
};
