#include "script/CoreCommands.h"

#include <array>

#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

constexpr auto kCoreCommands = [] {
  std::array<CoreCommand, scmd::kPING + 1> table{};
#define ORVEL_CORE_COMMAND(word, id) table[id] = corecmd::word;
  ORVEL_CORE_SCRIPT_COMMANDS(ORVEL_CORE_COMMAND)
#undef ORVEL_CORE_COMMAND
  return table;
}();

}  // namespace

CScriptLine* CScriptEngine::DoCoreCommand(CScriptLine* line) {
  if (!line) return nullptr;
  prevState_ = state_;
  state_ = sstate::NORM;
  if (line->commandID >= kCoreCommands.size()) return line;
  const CoreCommand command = kCoreCommands[line->commandID];
  if (!command) return line;  // id 0
  command(*this, *line);
  return nullptr;
}
