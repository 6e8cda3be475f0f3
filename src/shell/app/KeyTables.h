// The keys of map play as data: the built-in keys of the two play modes, the commands of the
// keymap's codes, and the keys of the view map and the picture screen. A key whose command is
// still empty acts as a key that nothing binds; a keymap code without one gives the
// illegal-command reply.
#pragma once

#include <cstdint>

class CGameUI;

// What a key runs: the command's result, or 1 where the key drops it.
using KeyCommand = int (*)(CGameUI& ui);

// A key's command without the second modifier and with it; the same command twice where the
// modifier is not looked at.
struct KeyCommands {
  KeyCommand plain = nullptr;
  KeyCommand held = nullptr;
};

// Rows that hold only while the scenario lets the player lead a party, or only while not.
namespace keyparty {
enum : uint8_t { ANY, ALLOWED, NOT_ALLOWED };
}

// Which modifier chooses the second command of a row.
namespace keysecond {
enum : uint8_t { CTRL, SHIFT };
}

struct PlayKeyRow {
  int key;
  KeyCommands overhead;
  KeyCommands firstPerson;
  uint8_t party = keyparty::ANY;
  uint8_t second = keysecond::CTRL;
};

// What a keymap code runs in each play mode.
struct KeymapCommand {
  KeyCommand overhead = nullptr;
  KeyCommand firstPerson = nullptr;
};

// A key of the view map (which does not look at Ctrl) or of the picture screen.
struct ScreenKeyRow {
  int key;
  KeyCommands commands;
};

// The row of a key of map play for a scenario that allows a party or not; null for a key no
// row names.
const PlayKeyRow* FindPlayKey(int key, bool partyAllowed);
// Null for a code beyond the table.
const KeymapCommand* FindKeymapCommand(uint8_t code);
// The view map's row of every key it does not list closes it.
const ScreenKeyRow* FindViewMapKey(int key);
// Null for a key no row names.
const ScreenKeyRow* FindPictureKey(int key);
