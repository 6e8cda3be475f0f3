// Reading the arguments of a script line: numbers, option values and the option scan.
#pragma once

#include <cstdint>

class CScriptLine;

// The decimal value of argument i (0-based): leading blanks, a sign, digits; 0 without digits
// or when the line has no such argument.
int ArgInt(const CScriptLine& line, int i);
// Whether argument i is an option (begins with "-").
bool IsOptionArg(const CScriptLine& line, int i);

// Reads the values that follow an option, advancing the command's own argument index.
class CScriptArgs {
 public:
  CScriptArgs() = default;
  int Init(const char* commandName, int16_t argCount, const CScriptLine* line, int* index);

  // The next argument; "SCRIPT ERROR (<command> <option>): Argument underrun" and 0 when the
  // line has no more (or a pointer is missing).
  int NextString(const char* optionName, const char** outText);
  int NextInt(const char* optionName, int* outNumber);
  // Whether n arguments (n >= 1) follow the index; the underrun line when not.
  int CheckCount(const char* optionName, int n);
  // The next argument's value without a check: only after CheckCount.
  int NextIntUnchecked();

 private:
  int Underrun(const char* optionName) const;
  int Advance(const char* optionName);

  const char* commandName_ = nullptr;
  int16_t argCount_ = 0;
  const CScriptLine* line_ = nullptr;
  int* index_ = nullptr;
};

// Moves the index while the next argument below end is not an option: it stops on the last
// argument before the next option, or on end - 1.
void SkipToNextOption(const CScriptLine& line, int end, int* index);
