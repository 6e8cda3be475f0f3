/*
 * Steps through a borrowed script one line at a time. Step counts down a wait, checks the safety
 * limit, then passes what NextLine fetches to DoCoreCommand. Jumps only move nextPos_ and
 * currentPos_, so they take effect at the next fetch. Def lines serve as variables: their
 * arguments are read and overwritten in the script itself. Once finished_ is set, Step and
 * NextLine give null until Reset.
 */
#include "script/ScriptEngine.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/CommandNames.h"
#include "script/ScriptLine.h"

namespace {

constexpr const char* kStateNames[] = {"NORM", "ERROR", "ABORT", "INC", "TRM", "RESTART", "END"};

}  // namespace

int ParseScriptState(const char* text) {
  if (!text) return sstate::NORM;
  for (size_t i = 0; i < std::size(kStateNames); ++i) {
    if (std::strcmp(text, kStateNames[i]) == 0) return int(i);
  }
  return ParseDecimal(text);
}

void CScriptEngine::Reset() {
  // The script is borrowed, so it is dropped here and not freed.
  script_ = nullptr;
  lineCount_ = nextPos_ = currentPos_ = 0;
  finished_ = 0;
  linesRun_ = 0;
  safety_ = kDefaultSafety;
  waitTurns_ = 0;
  ClearConversation();
  state_ = prevState_ = sstate::NORM;
  pendingTag_ = 0;
}

void CScriptEngine::ClearConversation() {
  keywords_.reset();
  kwCapacity_ = 0;
  reply_ = kDefaultReply;
}

void CScriptEngine::Attach(CScript* script) {
  script_ = script;
  if (!script) {
    // A line run alone after this (the script console's) is at no script's position.
    lineCount_ = nextPos_ = currentPos_ = 0;
    ClearConversation();
    return;
  }
  lineCount_ = script->GetCapacity();
  // The limit is 16-bit; a longer script runs as far as the limit reaches.
  const int limit = lineCount_ > INT16_MAX ? INT16_MAX : lineCount_;
  // The limit is only ever raised here: 300 slots lift 100 to 300, while 40 slots leave 100.
  if (safety_ < limit) safety_ = int16_t(limit);
}

void CScriptEngine::SetSafety(int16_t n) {
  safety_ = n;
  linesRun_ = 0;
}

CScriptLine* CScriptEngine::Step() {
  if (finished_) return nullptr;
  if (waitTurns_ > 0) {
    // A wait of 3 gives null for two steps and runs a line on the third; a wait of 1 delays
    // nothing.
    const int16_t w = waitTurns_--;
    if (w != 1) return nullptr;
  }
  if (linesRun_ < safety_) {
    // Lines are counted as they run, not by slot, so a script looping through backward jumps
    // reaches the limit too.
    ++linesRun_;
    return DoCoreCommand(NextLine());
  }
  PrintLine("SCRIPT ERROR (Safety Mechanism): Reached safety value of %d", safety_);
  finished_ = 1;
  return nullptr;
}

CScriptLine* CScriptEngine::NextLine() {
  if (finished_) return nullptr;
  CScriptLine* line = (script_ && nextPos_ < lineCount_) ? script_->GetAt(nextPos_) : nullptr;
  if (!line) {
    // An empty slot ends the script even if later slots hold lines.
    finished_ = 1;
    return nullptr;
  }
  // currentPos_ stays on the line being run, for PrintErrorLine and for the searches of GotoTag.
  currentPos_ = nextPos_++;
  return line;
}

int CScriptEngine::JumpToSlot(int found, int slot) {
  if (!found) return 0;
  nextPos_ = currentPos_ = slot;
  return 1;
}

int CScriptEngine::JumpToTag(uint16_t n) {
  if (n == 0) {
    finished_ = 1;
    return 1;
  }
  if (!script_) {
    // With no script to search, the tag is kept for whoever reads GetPendingTag.
    pendingTag_ = n;
    return 1;
  }
  int slot = 0;
  const int found = script_->GetPos(n, &slot);
  return JumpToSlot(found, slot);
}

int CScriptEngine::GotoTag(const char* text) {
  if (!text) return 0;
  const char direction = (*text == 'N' || *text == 'P') ? *text : 0;
  const auto n = uint16_t(ParseDecimal(direction ? text + 1 : text));
  // "N12" searches forward for 12, but "N0" goes to JumpToTag as 0 and finishes the script.
  if (!direction || n == 0 || !script_) return JumpToTag(n);
  // The search starts on the current line, which a script without lines never had.
  if (currentPos_ >= script_->GetCapacity()) return 0;
  int slot = 0;
  const int found = direction == 'N' ? script_->GetPosLSForward(n, &slot, currentPos_)
                                     : script_->GetPosLSBackward(n, &slot, currentPos_);
  return JumpToSlot(found, slot);
}

CScriptLine* CScriptEngine::GetLineByTag(uint16_t n) const {
  if (n == 0 || !script_) return nullptr;
  int slot = 0;
  return script_->GetPos(n, &slot) ? script_->GetAt(slot) : nullptr;
}

void CScriptEngine::PrintErrorLine() const { PrintLine("SCRIPT ERROR: Line %d", currentPos_); }

CScriptLine* CScriptEngine::DefLine(uint16_t n, int i) const {
  CScriptLine* line = GetLineByTag(n);
  // A tag whose found line is another command is no variable, so its arguments cannot be read or
  // replaced through here.
  if (!line || line->commandID != scmd::kDef || i < 0 || i >= line->GetArgCount()) return nullptr;
  return line;
}

const char* CScriptEngine::GetDefValue(uint16_t n, int i) const {
  const CScriptLine* line = DefLine(n, i);
  return line ? line->GetArg(i) : nullptr;
}

int CScriptEngine::SetDefValue(uint16_t n, int i, char* text, int copy) {
  CScriptLine* line = DefLine(n, i);
  if (!line) return 0;
  return copy ? line->SetArgCopy(i, text) : line->SetArg(i, text);
}

const char* CScriptEngine::ResolveArg(const CScriptLine& line, int i) const {
  const char* arg = line.GetArg(i);
  if (!arg || arg[0] != '$') return arg;
  const auto n = uint16_t(ParseDecimal(arg + 1));
  // "$7" gives argument 0 of the Def line tagged 7. The value is not resolved again, and without
  // one the text "$7" itself is returned.
  const char* value = n ? GetDefValue(n, 0) : nullptr;
  return value ? value : arg;
}
