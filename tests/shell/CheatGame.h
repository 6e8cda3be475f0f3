// The demo's village in play with the cheat console at hand: one press of F12 played on a key
// script, and what it printed after its opening lines.
#pragma once

#include <string>
#include <vector>

#include "CommandGame.h"

class CheatGameTest : public CommandGameTest {
 protected:
  using Lines = std::vector<std::string>;
  // The console on the keys; its lines after "CHEAT" and "Press F1 for cheat help/menu".
  Lines Console(const std::string& keys);
  // A marsh rat made on the cell east of the hero.
  CCreatureObj* RatEast();
};

// Whether the line is among the lines.
bool Has(const std::vector<std::string>& lines, const std::string& line);
