// The conversation keyword list and the commands that fill and use it.
#include <new>

#include "framework/HeapString.h"
#include "framework/Print.h"
#include "framework/TextOps.h"
#include "script/CoreCommands.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

// A size of zero or less selects the default. The new array is allocated before the old one is
// released, so a failed allocation leaves the present list and its capacity as they were. Success
// replaces the whole list, and every keyword added earlier is gone.
int CScriptEngine::InitKWList(int n) {
  if (n <= 0) n = kDefaultKeyWords;
  std::unique_ptr<CKeyWord[]> slots(new (std::nothrow) CKeyWord[n]);
  if (!slots) return 0;
  keywords_ = std::move(slots);
  kwCapacity_ = n;
  return 1;
}

// Slots are tried in order and the first match wins, so a word such as "*" hides all words stored
// after it. The result 0 means no match, so a keyword stored with tag 0 looks to the callers like
// an unknown one.
uint16_t CScriptEngine::FindKeyWord(const char* text) const {
  if (!text) return 0;
  for (int i = 0; i < kwCapacity_; ++i) {
    const CKeyWord& k = keywords_[i];
    if (k.word && MatchKeyWord(text, k.word.get())) return k.tag;
  }
  return 0;
}

// Creates the list on first use, then either updates a word already stored, which keeps its slot
// and so its rank in FindKeyWord, or takes the first free slot.
int AddKeyWord(CScriptEngine* instance, const char* word, uint16_t tag) {
  if (!instance || !word) return 0;
  if (!instance->kwCapacity_ && !instance->InitKWList(CScriptEngine::kDefaultKeyWords)) {
    PrintLine("ERROR (AddKeyWord): Init failed");
    return 0;
  }
  for (int i = 0; i < instance->kwCapacity_; ++i) {
    CKeyWord& k = instance->keywords_[i];
    if (k.word && EqualNoCase(k.word.get(), word, 0)) {
      k.tag = tag;
      return 1;
    }
    if (!k.word) {
      k.word.reset(AllocString(word));
      if (!k.word) {
        PrintLine("ERROR (AddKeyWord): Could not create new keyword object");
        return 0;
      }
      k.tag = tag;
      return 1;
    }
  }
  PrintLine("ERROR (AddKeyWord): List full, could not add keyword");
  return 0;
}

namespace {

// Only a to z are changed; every other character is compared as it is.
int Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

// A '*' in the word accepts whatever text is left, even none: "HEL*" matches "hel" and "hello".
// That is why it is tested before the end of the text. Without it both strings must end together,
// so "HI" does not match "HIT".
int MatchKeyWord(const char* text, const char* word) {
  if (!text || !word) return 0;
  for (;; ++text, ++word) {
    if (*word == '*') return 1;
    if (!*text) return !*word;
    if (!*word) return 0;
    if (Upper(*text) != Upper(*word)) return 0;
  }
}

namespace corecmd {

void AddKeyWords(CScriptEngine& engine, const CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) {
    ScriptUnderrun(engine, "AddKeyWords");
    return;
  }
  int i = 0;
  // Arguments come in pairs of word and tag. With five arguments the loop stores the pairs at 0
  // and 2 and stops with i at 4, which is below the count and reported as an underrun. Pairs
  // stored before an error stay in the list.
  for (; i + 1 < count; i += 2) {
    const char* word = line.GetArg(i);
    if (!word || !*word) {
      ScriptCommandError(engine, "SCRIPT ERROR (AddKeyWords): Empty argument (argument %d)", i + 1);
      return;
    }
    if (!AddKeyWord(&engine, word, uint16_t(ArgInt(line, i + 1)))) {
      ScriptCommandError(engine, "SCRIPT ERROR (AddKeyWords): Could not add keyword \"%s\"", word);
      return;
    }
  }
  if (i < count) ScriptUnderrun(engine, "AddKeyWords");  // a last word without its tag
}

void DoKeyWord(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "DoKeyWord");
    return;
  }
  const uint16_t tag = engine.FindKeyWord(line.GetArg(0));
  if (tag && engine.JumpToTag(tag)) return;
  // Without a successful jump the script ends here, whether the word was unknown or its tag was
  // invalid.
  engine.Finish();
  if (tag)
    ScriptCommandError(engine, "SCRIPT ERROR (DoKeyWord): Invalid tag %d", tag);
  else
    ScriptCommandError(engine, "SCRIPT ERROR (DoKeyWord): Invalid tag for \"%s\"",
                       line.GetArg(0) ? line.GetArg(0) : "");
}

void InitKWList(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "InitKWList");
    return;
  }
  // The size is narrowed before the check, so 40000 becomes -25536 and is refused. The check also
  // keeps zero from reaching the engine, which would take it as a request for the default size.
  const auto n = int16_t(ArgInt(line, 0));
  if (n <= 0) {
    ScriptCommandError(engine, "SCRIPT ERROR (InitKWList): Keyword list size %d out of range", n);
    return;
  }
  if (!engine.InitKWList(n)) ScriptCommandError(engine, "SCRIPT ERROR (InitKWList): Init failed");
}

}  // namespace corecmd
