/*
 * Owns a line's argument strings as heap blocks released with std::free, so text handed to SetArg
 * must come from malloc or its kin. DetachArg gives a string up to the caller.
 */
#include "script/ScriptLine.h"

#include <cstdlib>
#include <new>

#include "framework/HeapString.h"

CScriptLine::~CScriptLine() { FreeArgs(); }

void CScriptLine::FreeArgs() {
  for (int i = 0; i < count_; ++i) std::free(args_[i]);
  args_.reset();
  count_ = 0;
}

int CScriptLine::Init(int n) {
  if (n < 0 || n > INT16_MAX) return 0;
  FreeArgs();
  if (n == 0) return 1;
  // The trailing () nulls the slots, so FreeArgs can run before they are filled.
  args_.reset(new (std::nothrow) char*[n]());
  if (!args_) return 0;
  count_ = int16_t(n);
  return 1;
}

int CScriptLine::SetArg(int i, char* text) {
  if (!IsArg(i)) return 0;
  // Storing the pointer already held must not free it.
  if (args_[i] != text) std::free(args_[i]);
  args_[i] = text;
  return 1;
}

int CScriptLine::SetArgCopy(int i, const char* text) {
  if (!IsArg(i)) return 0;
  char* copy = AllocString(text);
  // Null text is a valid value; a failed copy keeps the old argument.
  if (text && !copy) return 0;
  return SetArg(i, copy);
}

const char* CScriptLine::GetArg(int i) const { return IsArg(i) ? args_[i] : nullptr; }

char* CScriptLine::DetachArg(int i) {
  if (!IsArg(i)) return nullptr;
  char* text = args_[i];
  args_[i] = nullptr;
  return text;
}

void CScriptLine::Clear() {
  FreeArgs();
  commandID = 0;
}
