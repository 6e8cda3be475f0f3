// A game in play on the displays' map for the triggers and the turn cycle: the hero with 10 hit
// points on the start cell, rats and wisps of 20, bread and rations among the item definitions,
// effects for poison and sleep, empty map game data, a main text display, and an input handler that
// answers the questions from a key script. Trigger lists and scripts go into the scenario folder.
#pragma once

#include <string>

#include "ConsoleSupport.h"
#include "MapObjectsGame.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"

namespace worldtest {

// Food items after the displays' four.
constexpr uint16_t kBread = 5, kRations = 6;
constexpr int16_t kHeroHP = 10, kCreatureHP = 20;
// Effects: poison of 2 points a strike, sleep, and an entry that is no power. Effect 7 is the
// wall tile's, effect 8 the first-person wall's.
constexpr uint16_t kPoison = 1, kSleep = 2, kCounter = 3, kWallEffect = 7, kRockEffect = 8;
constexpr int kPoisonDamage = 2;

// The shell's stand-in, counting the keys pressed.
struct CountingShell : consoletest::ShellStandIn {
  int keysPressed = 0;
  int HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override;
};

class TurnGame : public MapObjectsGame {
 public:
  TurnGame();
  ~TurnGame();

  CPCRecord& pc() { return *game.activeChar; }
  CCreatureObj& hero() { return *game.activeChar->creature; }
  // A creature of the definition in the slot, bound and shown.
  CCreatureObj* Creature(int slot, uint16_t def, int x, int y);
  // DATA1\triglist1.dat with the text, loaded into the game's lists and grid.
  void LoadTriggers(const std::string& text);
  void Keys(const std::string& script);
  // Printed lines equal to the text.
  int Count(const std::string& line);

  TextDisplay mainText;
  TextInputHandler input;
  CountingShell shell;
};

}  // namespace worldtest
