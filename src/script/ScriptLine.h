// CScriptLine: one command line of a loaded script (its tag is the ID of its slot).
#pragma once

#include <cstdint>
#include <memory>

class CScriptLine {
 public:
  CScriptLine() = default;
  ~CScriptLine();
  CScriptLine(const CScriptLine&) = delete;
  CScriptLine& operator=(const CScriptLine&) = delete;

  // n empty argument slots (none for 0), in place of what the line held. 0 when n is negative
  // or the slots cannot be allocated.
  int Init(int n);
  // Takes ownership of the heap string and frees the one it replaces; 0 (the caller keeps the
  // string) when i is not an argument slot.
  int SetArg(int i, char* text);
  // As SetArg with a heap copy of the text (null stays null); 0 when the copy fails.
  int SetArgCopy(int i, const char* text);
  const char* GetArg(int i) const;
  int GetArgCount() const { return count_; }
  // Argument i, now owned by the caller; its slot becomes empty.
  char* DetachArg(int i);
  // Frees every argument; count and command id 0.
  void Clear();

  uint16_t commandID = 0;

 private:
  bool IsArg(int i) const { return i >= 0 && i < count_; }
  void FreeArgs();

  int16_t count_ = 0;
  std::unique_ptr<char*[]> args_;
};
