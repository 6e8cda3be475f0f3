#include "script/CoreCommands.h"

#include <array>

#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

constexpr auto kCoreCommands = [] {
  std::array<CoreCommand, scmd::kPING + 1> table{};
  table[scmd::kNOOP] = corecmd::NOOP;
  table[scmd::kBREAK] = corecmd::BREAK;
  table[scmd::kGOTO] = corecmd::GOTO;
  table[scmd::kWaitTurns] = corecmd::WaitTurns;
  table[scmd::kWaitTime] = corecmd::WaitTime;
  table[scmd::kMessage] = corecmd::Message;
  table[scmd::kDBG] = corecmd::DBG;
  table[scmd::kAddKeyWords] = corecmd::AddKeyWords;
  table[scmd::kDoKeyWord] = corecmd::DoKeyWord;
  table[scmd::kDoConvInput] = corecmd::DoConvInput;
  table[scmd::kDoKeyInput] = corecmd::DoKeyInput;
  table[scmd::kDoStringInput] = corecmd::DoStringInput;
  table[scmd::kVerify] = corecmd::Verify;
  table[scmd::kPause] = corecmd::Pause;
  table[scmd::kRandom] = corecmd::Random;
  table[scmd::kCRandom] = corecmd::CRandom;
  table[scmd::kCheckState] = corecmd::CheckState;
  table[scmd::kSetSafety] = corecmd::SetSafety;
  table[scmd::kInitKWList] = corecmd::InitKWList;
  table[scmd::kDef] = corecmd::NOOP;
  table[scmd::kTime] = corecmd::Time;
  table[scmd::kPING] = corecmd::PING;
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
