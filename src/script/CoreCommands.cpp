/*
 * Maps the core command ids to their handlers and runs them on an engine instance. DoCoreCommand
 * looks the line's id up in a table built at compile time; it returns null once a handler has run,
 * or the line itself when the caller must pass it on to the executors. CoreOptionWords only
 * describes the options and takes no part in running a command.
 */
#include "script/CoreCommands.h"

#include <array>

#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

constexpr auto kCoreCommands = [] {
  // The braces set all entries to null, so an id without a command is recognised in DoCoreCommand.
  std::array<CoreCommand, scmd::kPING + 1> table{};
#define ORVEL_CORE_COMMAND(word, id) table[id] = corecmd::word;
  ORVEL_CORE_SCRIPT_COMMANDS(ORVEL_CORE_COMMAND)
#undef ORVEL_CORE_COMMAND
  return table;
}();

constexpr OptionWord kWaitTimeWords[] = {{"-SYNC", 0}, {"-ASYNC", 0}};
constexpr OptionWord kDoKeyInputWords[] = {{"-SHOW", 0}};
constexpr OptionWord kDoStringInputWords[] = {{"-PROMPT", 0}, {"-ITAG", 1},   {"-IMESSAGE", 1},
                                              {"-NNL", 0},    {"-IPAUSE", 0}, {"-ABORTNONE", 0}};
constexpr OptionWord kVerifyWords[] = {{"-NOT", 0}, {"-ND", 0}};
constexpr OptionWord kPauseWords[] = {{"-APINC", 0}, {"-DONE", 0}};

}  // namespace

std::span<const OptionWord> CoreOptionWords(uint16_t id) {
  switch (id) {
    case scmd::kWaitTime:
      return kWaitTimeWords;
    case scmd::kDoKeyInput:
      return kDoKeyInputWords;
    case scmd::kDoStringInput:
      return kDoStringInputWords;
    case scmd::kVerify:
      return kVerifyWords;
    case scmd::kPause:
      return kPauseWords;
    default:
      return {};
  }
}

CScriptLine* CScriptEngine::DoCoreCommand(CScriptLine* line) {
  if (!line) return nullptr;
  // The last command's result is saved before the reset, because CheckState tests it through
  // GetPrevState.
  prevState_ = state_;
  state_ = sstate::NORM;
  if (line->commandID >= kCoreCommands.size()) return line;
  const CoreCommand command = kCoreCommands[line->commandID];
  if (!command) return line;  // id 0
  command(*this, *line);
  return nullptr;
}
