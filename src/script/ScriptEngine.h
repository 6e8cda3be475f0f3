// CScriptEngine: one running script. A runner steps it; core commands run inside the step and
// every other line comes back to the runner for the command executors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/HeapString.h"
#include "script/ScriptFile.h"

class CScriptLine;

// Result states of a line and, at the end, of the script.
namespace sstate {
enum : uint8_t { NORM = 0, ERROR = 1, ABORT = 2, INC = 3, TRM = 4, RESTART = 5, END = 6 };
}

// The value of a state name (exact, with case), else the text's number.
int ParseScriptState(const char* text);

// A conversation keyword: its own copy of the word, so that it outlives the line that added it.
struct CKeyWord {
  HeapStringPtr word;
  uint16_t tag = 0;
};

class CScriptEngine {
 public:
  static constexpr int16_t kDefaultSafety = 100;
  static constexpr int kDefaultKeyWords = 64;

  CScriptEngine() { Reset(); }
  CScriptEngine(const CScriptEngine&) = delete;
  CScriptEngine& operator=(const CScriptEngine&) = delete;

  // Detached, positions 0, safety 100, no keywords, reply "Huh?", state NORM, pending tag 0.
  void Reset();
  // Borrows the script (null only detaches, dropping the keywords, the reply and the line
  // position). The safety limit rises to the script's capacity, as far as it reaches.
  void Attach(CScript* script);

  void SetSafety(int16_t n);
  void ResetSafetyCount() { linesRun_ = 0; }

  // Runs at most one line: the line when it is not a core command, else null.
  CScriptLine* Step();
  // The next line, or null (and finished) at the end or an empty slot.
  CScriptLine* NextLine();
  // Runs a core command (null back) or hands the line back for the executors.
  CScriptLine* DoCoreCommand(CScriptLine* line);

  // 1 on success (also tag 0, which finishes, and any tag while detached, which becomes the
  // pending tag); 0 when no line has the tag.
  int JumpToTag(uint16_t n);
  // As JumpToTag for a tag text: "N<n>" searches forward and "P<n>" backward from the current
  // line (included), a plain number from the first slot.
  int GotoTag(const char* text);
  CScriptLine* GetLineByTag(uint16_t n) const;

  void Finish() { finished_ = 1; }
  int IsFinished() const { return finished_; }
  int IsWaiting() const { return waitTurns_ != 0; }
  // A negative count waits not at all.
  void SetWaitTurns(int16_t n) { waitTurns_ = n < 0 ? 0 : n; }
  // "SCRIPT ERROR: Line %d" with the current position.
  void PrintErrorLine() const;

  // ---- keywords
  // n empty slots (64 for n <= 0) in place of the list; 0 when they cannot be allocated.
  int InitKWList(int n);
  // The tag of the first keyword matching the text; 0 for none or a null text.
  uint16_t FindKeyWord(const char* text) const;
  friend int AddKeyWord(CScriptEngine* instance, const char* word, uint16_t tag);

  // ---- Def variables: argument i of the Def line tagged n.
  const char* GetDefValue(uint16_t n, int i) const;
  // Stores a copy of the text (copy set) or takes the heap string itself (copy clear); on 0
  // (no such value) the caller keeps it.
  int SetDefValue(uint16_t n, int i, char* text, int copy);
  // Argument i, or for "$<n>" the first value of variable n when it exists.
  const char* ResolveArg(const CScriptLine& line, int i) const;

  // ---- state
  uint8_t GetState() const { return state_; }
  void SetState(uint8_t state) { state_ = state; }
  uint8_t GetPrevState() const { return prevState_; }
  uint16_t GetPendingTag() const { return pendingTag_; }
  void SetPendingTag(uint16_t tag) { pendingTag_ = tag; }
  CScript* GetScript() const { return script_; }
  // The attached script's slots; 0 while detached.
  int GetLineCount() const { return lineCount_; }
  int GetCurrentPos() const { return currentPos_; }
  int16_t GetSafety() const { return safety_; }
  int16_t GetLinesRun() const { return linesRun_; }
  int16_t GetWaitTurns() const { return waitTurns_; }

  static constexpr const char* kPrompt = "> ";
  const char* GetReply() const { return reply_.c_str(); }
  void SetReply(const char* text) { reply_ = text ? text : kDefaultReply; }

 private:
  static constexpr const char* kDefaultReply = "Huh?";

  CScriptLine* DefLine(uint16_t n, int i) const;
  void ClearConversation();
  // Slot found for the jump: the tagged line runs next.
  int JumpToSlot(int found, int slot);

  CScript* script_ = nullptr;
  int lineCount_ = 0;
  int nextPos_ = 0;
  int currentPos_ = 0;
  uint8_t finished_ = 0;
  int16_t linesRun_ = 0;
  int16_t safety_ = kDefaultSafety;
  int16_t waitTurns_ = 0;
  int kwCapacity_ = 0;
  std::unique_ptr<CKeyWord[]> keywords_;
  std::string reply_;
  uint8_t state_ = sstate::NORM;
  uint8_t prevState_ = sstate::NORM;
  uint16_t pendingTag_ = 0;
};

// Adds the word with its tag, or retags an entry with the same word (ignoring case); a list of
// 64 is made when there is none. 0 after its error line.
int AddKeyWord(CScriptEngine* instance, const char* word, uint16_t tag);
// Case-insensitive; a "*" in the word matches any rest of the text.
int MatchKeyWord(const char* text, const char* word);
// The conversation loop of DoConvInput; always 1.
int ConvInput(CScriptEngine* instance);
