// The key tables of map play. An empty command stands for one that a later part of the game
// brings; the comment says which.
#include "shell/KeyTables.h"

#include <iterator>

#include "framework/Print.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/GameUI.h"
#include "world/Game.h"

namespace {

template <int (CGame::*command)()>
int Game(CGameUI& ui) {
  return (ui.game.get()->*command)();
}

int ShowHelp(CGameUI& ui) { return ui.ShowHelp(); }

int LoadGame(CGameUI& ui) {
  PrintLine("Load Game");
  ui.game->PromptLoadGame();
  return 1;
}

int QuitAtOnce(CGameUI&) {
  QuitApp();
  return 1;
}

constexpr int kF2 = vk::F1 + 1, kF3 = vk::F1 + 2, kF4 = vk::F1 + 3, kF8 = vk::F1 + 7,
              kF11 = vk::F1 + 10;

constexpr PlayKeyRow kPlayKeys[] = {
    // key, overhead {plain, Ctrl}, first person {plain, Ctrl}
    {vk::Left, {}, {}},   // the movement commands
    {vk::Up, {}, {}},     // the movement commands
    {vk::Right, {}, {}},  // the movement commands
    {vk::Down, {}, {}},   // the movement commands
    {vk::Space, {}, {}},  // the movement commands
    {'A', {}, {}},        // combat: attack, ahead in first person
    {'B', {}, {}},        // vehicles: board
    {'C', {}, {}},        // magic: cast
    {'D', {}, {}},        // locations: descend; Ctrl, items in hand: drop
    {'E', {}, {}},        // locations: enter
    {'F', {}, {}},        // interaction and use: fire (overhead only)
    {'G', {}, {}},        // items in hand: get
    {'I', {}, {}},        // items in hand: ignite; Ctrl, character information: inventory
    {'J', {}, {}},        // locations: jump
    {'K', {}, {}},        // locations: klimb
    {'L', {}, {}},        // vehicles: launch; Ctrl, combat: look (ahead in first person)
    {'M', {}, {}},        // magic; Ctrl overhead, interaction: move NPC
    {'N', {}, {}},        // magic: negate time
    {'O', {}, {}},        // talk: offer gold (overhead only)
    {'P', {}, {}, keyparty::NOT_ALLOWED},  // the movement commands: pass
    {'P', {}, {}, keyparty::ALLOWED},      // the party menu
    {'Q', {}, {}},                         // the save and quit commands
    {'R', {}, {}},                         // items in hand: ready; Ctrl, magic: rest
    {'S', {}, {}},                         // interaction: steal (overhead only)
    {'T', {}, {}},                         // talk (overhead only)
    {'U', {}, {}},                         // combat: unlock (ahead in first person); Ctrl, use: use
    {'V', {}, {}},                         // interaction: view
    {'W', {}, {}},                         // items in hand: wear
    {'X', {}, {}},                         // vehicles: exit
    {'Y', {}, {}},                         // magic: yell
    {'Z', {}, {}},                         // character information: stats; Ctrl, the list
    {vk::Return, {}, {}},                  // character information: object state (overhead only)
    {vk::F1, {ShowHelp, Game<&CGame::QuickHelp>}, {ShowHelp, Game<&CGame::QuickHelp>}},
    {kF2, {}, {}},  // the option menus
    {kF3, {}, {}},  // the save and quit commands
    {kF4, {LoadGame, LoadGame}, {LoadGame, LoadGame}},
    {kF8, {}, {}},                                       // screen locking (overhead only)
    {kF11, {}, {}},                                      // cheat mode: the test key
    {vk::F12, {}, {}, keyparty::ANY, keysecond::SHIFT},  // cheat mode: the consoles
    {vk::Tab, {}, {}},                                   // cheat mode: on and off
    {vk::Minus, {}, {}},                                 // cheat mode: animation frame back
    {vk::Equals, {}, {}},                                // cheat mode: animation frame on
};

// By code.
constexpr KeymapCommand kKeymapCommands[] = {
    /* 0 any other word */ {},
    /* 1 LEFT */ {},         // the movement commands
    /* 2 RIGHT */ {},        // the movement commands
    /* 3 UP */ {},           // the movement commands
    /* 4 DOWN */ {},         // the movement commands
    /* 5 ATTACK */ {},       // combat
    /* 6 BOARD */ {},        // vehicles
    /* 7 CAST */ {},         // magic
    /* 8 DESCEND */ {},      // locations
    /* 9 DROP */ {},         // items in hand
    /* 10 ENTER */ {},       // locations
    /* 11 FIRE */ {},        // interaction and use (overhead only)
    /* 12 GET */ {},         // items in hand
    /* 13 HYPERWARP */ {},   // in neither mode
    /* 14 IGNITE */ {},      // items in hand
    /* 15 INVENTORY */ {},   // character information
    /* 16 JUMP */ {},        // locations
    /* 17 KLIMB */ {},       // locations
    /* 18 LAUNCH */ {},      // vehicles
    /* 19 LOOK */ {},        // combat
    /* 20 MAGIC */ {},       // magic
    /* 21 MOVENPC */ {},     // interaction
    /* 22 NEGATE */ {},      // magic
    /* 23 OFFER */ {},       // talk (overhead only)
    /* 24 PASS */ {},        // the movement commands
    /* 25 QUITSAVE */ {},    // the save and quit commands
    /* 26 QUITNOSAVE */ {},  // the save and quit commands
    /* 27 READY */ {},       // items in hand
    /* 28 REST */ {},        // magic
    /* 29 STEAL */ {},       // interaction (overhead only)
    /* 30 TALK */ {},        // talk (overhead only)
    /* 31 UNLOCK */ {},      // combat
    /* 32 USE */ {},         // use
    /* 33 USEINV */ {},      // use
    /* 34 USEVEH */ {},      // use
    /* 35 VIEW */ {},        // interaction
    /* 36 WEAR */ {},        // items in hand
    /* 37 EXIT */ {},        // vehicles
    /* 38 YELL */ {},        // magic
    /* 39 STATS */ {},       // character information
    /* 40 STATSLIST */ {},   // character information
    /* 41 SGO */ {},         // character information, the object states (overhead only)
    /* 42 SGOSELECT */ {},
    /* 43 SGONMET */ {},
    /* 44 SGONATTACK */ {},
    /* 45 SGOHP */ {},
    /* 46 SGODISABLED */ {},
    /* 47 SGODELAY */ {},
    /* 48 SGOALLY */ {},
    /* 49 SGOCREATURE */ {},
};
static_assert(std::size(kKeymapCommands) == 50);

// Stands for every key the view map does not list.
constexpr int kAnyOtherKey = -1;

constexpr ScreenKeyRow kViewMapKeys[] = {
    {vk::Space, {}},     // the movement commands: centre
    {vk::Left, {}},      // the movement commands: scroll
    {vk::Up, {}},        // the movement commands: scroll
    {vk::Right, {}},     // the movement commands: scroll
    {vk::Down, {}},      // the movement commands: scroll
    {kAnyOtherKey, {}},  // interaction: close the view map
};

constexpr ScreenKeyRow kPictureKeys[] = {
    {'Q', {nullptr, QuitAtOnce}}, {vk::F12, {}},  // cheat mode: the console
};

template <class Row, size_t n>
const Row* FindRow(const Row (&rows)[n], int key) {
  for (const Row& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace

const PlayKeyRow* FindPlayKey(int key, bool partyAllowed) {
  const uint8_t party = partyAllowed ? keyparty::ALLOWED : keyparty::NOT_ALLOWED;
  for (const PlayKeyRow& row : kPlayKeys)
    if (row.key == key && (row.party == keyparty::ANY || row.party == party)) return &row;
  return nullptr;
}

const KeymapCommand* FindKeymapCommand(uint8_t code) {
  return code < std::size(kKeymapCommands) ? &kKeymapCommands[code] : nullptr;
}

const ScreenKeyRow* FindViewMapKey(int key) {
  const ScreenKeyRow* row = FindRow(kViewMapKeys, key);
  return row ? row : FindRow(kViewMapKeys, kAnyOtherKey);
}

const ScreenKeyRow* FindPictureKey(int key) { return FindRow(kPictureKeys, key); }
