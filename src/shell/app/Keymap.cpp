/*
 * Reads a scenario's key definitions from text and splits them into two lists that can be searched
 * by key. LoadKMLists drives the work: LoadKeymap turns each definition line into a CKeyDef with a
 * file character, a modifier mask and a command code, CreateKMLists counts how many go to each
 * list, and MoveKMDefinitions hands them over and changes their characters to virtual-key codes.
 * FindKeyDef then searches a finished list, so it has to be given a virtual-key code and not a
 * file character. List positions start at 1 throughout.
 */
#include "shell/app/Keymap.h"

#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"

namespace {

// Command code n is the word at index n - 1.
constexpr const char* kCommandWords[] = {
    "LEFT",      "RIGHT",      "UP",     "DOWN",        "ATTACK",     "BOARD",     "CAST",
    "DESCEND",   "DROP",       "ENTER",  "FIRE",        "GET",        "HYPERWARP", "IGNITE",
    "INVENTORY", "JUMP",       "KLIMB",  "LAUNCH",      "LOOK",       "MAGIC",     "MOVENPC",
    "NEGATE",    "OFFER",      "PASS",   "QUITSAVE",    "QUITNOSAVE", "READY",     "REST",
    "STEAL",     "TALK",       "UNLOCK", "USE",         "USEINV",     "USEVEH",    "VIEW",
    "WEAR",      "EXIT",       "YELL",   "STATS",       "STATSLIST",  "SGO",       "SGOSELECT",
    "SGONMET",   "SGONATTACK", "SGOHP",  "SGODISABLED", "SGODELAY",   "SGOALLY",   "SGOCREATURE",
};
// A code is a word's place in the table, so LEFT is 1 and SGOCREATURE is 49. Inserting or
// reordering words would renumber the commands that FindKeymapCommand looks up by code.
static_assert(std::size(kCommandWords) == 49);

// The keys other than letters and digits: their virtual key where it differs from the
// character, and whether map play has a built-in meaning for them.
struct KeyTranslation {
  uint8_t key;
  // 0 means that the character is its own virtual-key code; MoveKMDefinitions then leaves the key
  // as it is.
  uint8_t virtualKey;
  bool toOverride;
};
constexpr KeyTranslation kOtherKeys[] = {
    {' ', 0, true},
    {'\t', 0, true},
    {'\r', 0, true},
    {'\b', 0, false},
    {'-', vk::Minus, true},
    {'=', vk::Equals, true},
    {'\'', vk::Quote, false},
    {',', vk::Comma, false},
    {'.', vk::Period, false},
    {'/', vk::Slash, false},
    {';', vk::Semicolon, false},
    {'[', vk::LeftBracket, false},
    {'\\', vk::Backslash, false},
    {']', vk::RightBracket, false},
    {'`', vk::Backquote, false},
};

// The words that stand for keys without a printable character.
struct KeyWord {
  const char* word;
  uint8_t key;
};
constexpr KeyWord kKeyWords[] = {{"SB", ' '}, {"TAB", '\t'}, {"BS", '\b'}, {"RET", '\r'}};

// TranslateKMKey without its message.
bool LookUpKey(uint8_t key, uint8_t* virtualKey, bool* toOverride) {
  *virtualKey = 0;
  // Lower-case letters are not keys of the file. Capitals and digits are their own virtual-key
  // codes, and digits sort below 'A', so '7' goes to the unused keys and 'L' to the override keys.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    *toOverride = key >= 'A';
    return true;
  }
  for (const KeyTranslation& other : kOtherKeys) {
    if (other.key != key) continue;
    *virtualKey = other.virtualKey;
    *toOverride = other.toOverride;
    return true;
  }
  return false;
}

// The key character of a key token; 0 for a token that names no key.
uint8_t KeyOfToken(const char* token) {
  // The words cannot hide a single-character key, as each has at least two characters: a lone S is
  // still the letter key.
  for (const KeyWord& word : kKeyWords)
    if (std::strcmp(token, word.word) == 0) return word.key;
  const uint8_t c = uint8_t(token[0]);
  uint8_t virtualKey;
  bool toOverride;
  // The comparison with the blank turns away an empty token, whose first character is 0, and raw
  // control characters; those keys can be given only by their words.
  if (c > ' ' && !token[1] && LookUpKey(c, &virtualKey, &toOverride)) return c;
  return 0;
}

// The built-in keys hold then: the line naming the file tells the author why.
std::unique_ptr<CKeyDefList> Fail(const char* path, const std::string& what) {
  PrintLine("ERROR (LoadKeymap): %s", what.c_str());
  PrintLine("ERROR (LoadKeymap): Failed");
  PrintLine("WARNING (LoadKeymap): %s not loaded, the built-in keys hold", path);
  return nullptr;
}

// The modifier words after the command word, to the line end.
bool ReadModifiers(CDataFileReader& reader, uint8_t* modifiers, char* invalid) {
  while (const char* word = reader.ReadWord()) {
    if (word[0] && word[1]) continue;  // longer words are passed over
    // Bits are joined, so "C S" gives 4 | 2 = 6 in either order and a repeated letter changes
    // nothing.
    if (word[0] == 'C') {
      *modifiers |= kKeyNeedsCtrl;
    } else if (word[0] == 'S') {
      *modifiers |= kKeyNeedsShift;
    } else {
      *invalid = word[0];
      return false;
    }
  }
  return true;
}

int MakeKeyList(std::unique_ptr<CKeyDefList>* out, int size, const char* name) {
  out->reset(new (std::nothrow) CKeyDefList);
  if (!*out) {
    PrintLine("ERROR (CreateKMLists): Could not create %s key list object", name);
    return 0;
  }
  if (!(*out)->Init(size)) {
    PrintLine("ERROR (CreateKMLists): Could not init %s key list object size %d", name, size);
    // A list that could not be sized is dropped, so a set pointer means a list that was
    // initialised.
    out->reset();
    return 0;
  }
  return 1;
}

}  // namespace

std::unique_ptr<CKeyDefList> LoadKeymap(const char* path) {
  CDataFileReader reader;
  if (!reader.Open(path)) {
    // Without the file the built-in keys hold unsaid; one that is there is named.
    if (AEntryExists(path)) PrintLine("WARNING: Could not open file: %s", path);
    return nullptr;
  }
  std::unique_ptr<CKeyDefList> list(new (std::nothrow) CKeyDefList);
  if (!list) return Fail(path, "Could not create list object");
  reader.TryInitVPListFromLIST(list.get());
  // Advances only when a definition is stored, so lines that are passed over leave no gaps.
  int position = 1;
  while (const char* token = reader.NextToken()) {
    const uint8_t key = KeyOfToken(token);
    if (key) {
      const char* word = reader.ReadWord();
      if (!word) return Fail(path, "Could not read command token");
      const uint8_t command = GetKeymapCommandCode(word);
      uint8_t modifiers = 0;
      char invalid = 0;
      if (!ReadModifiers(reader, &modifiers, &invalid))
        return Fail(path, std::string("Invalid token: ") + invalid);
      std::unique_ptr<CKeyDef> def(new (std::nothrow) CKeyDef{key, modifiers, command});
      if (!def) return Fail(path, "Could not create definition object");
      // def keeps ownership until Set has accepted the pointer: a refused definition is freed here
      // with def, and an accepted one must be released or it would be freed twice.
      if (!list->Set(position, def.get())) return Fail(path, "Could not add object to list");
      def.release();  // the list's now
      ++position;
    }
    reader.SkipLine();
  }
  return list;
}

std::unique_ptr<CKeyDefList> LoadScenarioKeymap(int scenarioID) {
  return LoadKeymap((GetScenarioDir(scenarioID) + "\\keymap.dat").c_str());
}

uint8_t GetKeymapCommandCode(const char* word) {
  // A null word ends the loop before the first comparison and gives 0, like an unknown word.
  for (size_t i = 0; word && i < std::size(kCommandWords); ++i)
    if (std::strcmp(word, kCommandWords[i]) == 0) return uint8_t(i + 1);
  return 0;
}

// A rejected key leaves both outputs as they were.
int TranslateKMKey(uint8_t key, uint8_t* outVirtualKey, uint8_t* outOverride) {
  uint8_t virtualKey;
  bool toOverride;
  if (!LookUpKey(key, &virtualKey, &toOverride)) {
    PrintLine("ERROR (TranslateKMKey): Invalid key %d", key);
    return 0;
  }
  if (outVirtualKey) *outVirtualKey = virtualKey;
  if (outOverride) *outOverride = toOverride;
  return 1;
}

int CreateKMLists(CKeyDefList* definitions, std::unique_ptr<CKeyDefList>* outUnused,
                  std::unique_ptr<CKeyDefList>* outOverride) {
  if (!definitions || !outUnused || !outOverride) {
    PrintLine("ERROR (CreateKMLists): Missing param(s)");
    return 0;
  }
  int overrideCount = 0, unusedCount = 0;
  // Counting first lets each list be made at its exact size, and an invalid key is found before
  // any definition has moved. Definitions for A, 5 and TAB give two override keys and one unused
  // key.
  for (int position = 1; position <= definitions->GetSize(); ++position) {
    const CKeyDef* def = definitions->Get(position);
    uint8_t toOverride = 0;
    if (!def) continue;
    if (!TranslateKMKey(def->key, nullptr, &toOverride)) return 0;
    ++(toOverride ? overrideCount : unusedCount);
  }
  // The lists are built in locals, so the caller's pointers change only after the whole split has
  // succeeded. A list that would have no definitions arrives as null, which FindKeyDef accepts.
  std::unique_ptr<CKeyDefList> overrideKeys, unusedKeys;
  if (overrideCount && !MakeKeyList(&overrideKeys, overrideCount, "override")) return 0;
  if (unusedCount && !MakeKeyList(&unusedKeys, unusedCount, "unused")) return 0;
  // On failure the new lists free what moved into them; the rest stays in the source list.
  if (!MoveKMDefinitions(definitions, unusedKeys.get(), overrideKeys.get())) return 0;
  *outUnused = std::move(unusedKeys);
  *outOverride = std::move(overrideKeys);
  return 1;
}

int MoveKMDefinitions(CKeyDefList* definitions, CKeyDefList* unusedKeys,
                      CKeyDefList* overrideKeys) {
  int nextOverride = 1, nextUnused = 1;
  for (int position = 1; position <= definitions->GetSize(); ++position) {
    CKeyDef* def = definitions->Get(position);
    uint8_t virtualKey = 0, toOverride = 0;
    if (!def) continue;
    if (!TranslateKMKey(def->key, &virtualKey, &toOverride)) return 0;
    CKeyDefList* list = toOverride ? overrideKeys : unusedKeys;
    // A reference, so that the increment below advances the counter of the list that took the
    // definition.
    int& next = toOverride ? nextOverride : nextUnused;
    if (!list || !list->Set(next, def)) {
      PrintLine(
          "ERROR (CreateKMLists): Could not add def object to %s key list object at position %d",
          toOverride ? "override" : "unused", next);
      return 0;
    }
    // def is written to below, so emptying its old slot must not free it; leaving the slot filled
    // would give the definition two owners.
    definitions->Set(position, nullptr);
    ++next;
    // Changed last, because TranslateKMKey expects file characters: a definition that stays behind
    // after a failure still has its original key.
    if (virtualKey) def->key = virtualKey;
  }
  return 1;
}

int LoadKMLists(int scenarioID, std::unique_ptr<CKeyDefList>* outUnused,
                std::unique_ptr<CKeyDefList>* outOverride) {
  std::unique_ptr<CKeyDefList> definitions = LoadScenarioKeymap(scenarioID);
  // The outputs are not written on this path, so they are empty afterwards only if they came in
  // empty.
  if (!definitions) return 1;
  return CreateKMLists(definitions.get(), outUnused, outOverride);
}

const CKeyDef* FindKeyDef(const CKeyDefList* list, int key, const TextInputHandler* input) {
  if (!list) return nullptr;
  // Without an input handler both modifiers count as released, so only definitions that need none
  // can match.
  const bool shift = input && input->IsShiftDown(), ctrl = input && input->IsCtrlDown();
  for (int position = 1; position <= list->GetSize(); ++position) {
    const CKeyDef* def = list->Get(position);
    if (!def || def->key != key) continue;
    // List order decides between several matches: a plain L listed before L with C also matches
    // while Ctrl is held, so the one with the modifier has to come first to be found.
    if ((def->modifiers & kKeyNeedsShift) && !shift) continue;
    if ((def->modifiers & kKeyNeedsCtrl) && !ctrl) continue;
    return def;
  }
  return nullptr;
}
