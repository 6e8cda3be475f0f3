// The scenario's keymap, DATA<n>\keymap.dat: keys of map play bound to player commands. The
// file's definitions are split into two lists by whether map play has a built-in meaning for
// the key: the override keys are looked up before the built-in keys, the unused keys after them.
//
// After "LIST: <count>", one definition per line: a key token, a command word, and the modifier
// words C (Ctrl) and S (Shift) in any order. Key tokens are A to Z, 0 to 9, , - . / ' ; = [ \ ]
// and the grave accent, and the words SB, TAB, BS and RET; a line beginning with anything else
// is passed over.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

class TextInputHandler;

// Bits of CKeyDef::modifiers: what must be held for the definition to match.
constexpr uint8_t kKeyNeedsShift = 2, kKeyNeedsCtrl = 4;

struct CKeyDef {
  // The file's key character; once split, the virtual-key code of that key.
  uint8_t key = 0;
  uint8_t modifiers = 0;
  // 1 to 49; 0 for a word that is no command, which makes the illegal-command reply.
  uint8_t command = 0;
};

// Owns its definitions.
class CKeyDefList : public OwnedVPList<CKeyDef> {};

// Null without a message when the file does not open; null after an error, which is followed
// by "ERROR (LoadKeymap): Failed".
std::unique_ptr<CKeyDefList> LoadKeymap(const char* path);
std::unique_ptr<CKeyDefList> LoadScenarioKeymap(int scenarioID);
// The command word compared exactly, in capitals; 0 for any other word.
uint8_t GetKeymapCommandCode(const char* word);
// 1 for a key character of the file, with its virtual-key code (0 where it is the character
// itself) and whether the key goes to the override list; either output may be null.
int TranslateKMKey(uint8_t key, uint8_t* outVirtualKey, uint8_t* outOverride);
// The definitions moved into a new unused key list and a new override key list, each made only
// when a definition goes to it; 0 after a failure, the new lists then freed with what had moved
// into them and the rest left in the source list.
int CreateKMLists(CKeyDefList* definitions, std::unique_ptr<CKeyDefList>* outUnused,
                  std::unique_ptr<CKeyDefList>* outOverride);
// The second half of the split, into lists already made: each definition in file order to the
// next position of its list, taken out of the source list only once the new list holds it, its
// key made the virtual-key code. 0 at the first definition its list has no room for (or no
// list at all).
int MoveKMDefinitions(CKeyDefList* definitions, CKeyDefList* unusedKeys, CKeyDefList* overrideKeys);
// The scenario's keymap split into the two lists; no file or a file that fails to load leaves
// both empty and succeeds. 0 only when the split fails.
int LoadKMLists(int scenarioID, std::unique_ptr<CKeyDefList>* outUnused,
                std::unique_ptr<CKeyDefList>* outOverride);
// The first definition of the key whose required modifiers are held (more held do not matter);
// null for none or a null list.
const CKeyDef* FindKeyDef(const CKeyDefList* list, int key, const TextInputHandler* input);
