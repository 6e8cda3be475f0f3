/*
 * Walks a command's arguments through an index that the caller owns. Init keeps pointers to that
 * index and to the line, so both must outlive the reads. A read steps the index before it takes a
 * value, which leaves it on the last argument taken.
 */
#include "script/ScriptArgs.h"

#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/ScriptLine.h"

int ArgInt(const CScriptLine& line, int i) { return ParseDecimal(line.GetArg(i)); }

bool IsOptionArg(const CScriptLine& line, int i) {
  const char* arg = line.GetArg(i);
  // Only the first character counts, so "-5" is an option here too.
  return arg && arg[0] == '-';
}

int CScriptArgs::Init(const char* commandName, int16_t argCount, const CScriptLine* line,
                      int* index) {
  commandName_ = commandName;
  argCount_ = argCount;
  line_ = line;
  index_ = index;
  return 1;
}

int CScriptArgs::Underrun(const char* optionName) const {
  PrintLine("SCRIPT ERROR (%s %s): Argument underrun", commandName_ ? commandName_ : "",
            optionName ? optionName : "");
  return 0;
}

int CScriptArgs::Advance(const char* optionName) {
  // The index stays moved even when the step ends in an underrun.
  ++*index_;
  return (*index_ < argCount_ && line_) ? 1 : Underrun(optionName);
}

int CScriptArgs::NextString(const char* optionName, const char** outText) {
  if (!optionName || !outText || !index_) return 0;
  if (!Advance(optionName)) return 0;
  *outText = line_->GetArg(*index_);
  return 1;
}

int CScriptArgs::NextInt(const char* optionName, int* outNumber) {
  if (!optionName || !outNumber || !index_) return 0;
  if (!Advance(optionName)) return 0;
  *outNumber = ArgInt(*line_, *index_);
  return 1;
}

int CScriptArgs::CheckCount(const char* optionName, int n) {
  if (n < 1 || !index_) return 0;
  // With argCount_ 5 and the index at 2, n = 2 passes (4 < 5) and n = 3 does not.
  return *index_ + n < argCount_ ? 1 : Underrun(optionName);
}

int CScriptArgs::NextIntUnchecked() {
  if (!index_) return 0;
  ++*index_;
  return line_ ? ArgInt(*line_, *index_) : 0;
}

void SkipToNextOption(const CScriptLine& line, int end, int* index) {
  if (!index) return;
  while (*index + 1 < end && !IsOptionArg(line, *index + 1)) ++*index;
}
