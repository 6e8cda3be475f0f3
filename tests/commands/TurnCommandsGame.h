// The turn cycle's game in play on the displays' map, for the display, utility and inventory
// selection commands: the command families registered, each test's lines run as a numbered
// script with the player's answers typed from a key script.
#pragma once

#include <string>
#include <vector>

#include "TurnGame.h"

namespace cmdtest {

using Lines = std::vector<std::string>;

// The lines run on the game as TurnCommandsGame::Exec runs them.
Lines ExecScript(worldtest::TurnGame& on, const std::string& body, int expect,
                 const std::vector<std::string>& answers);
// The same with the keys given as a key script.
Lines ExecScriptWithKeys(worldtest::TurnGame& on, const std::string& body, const std::string& keys,
                         int expect);

class TurnCommandsGame : public worldtest::TurnGame {
 public:
  TurnCommandsGame();

  // The lines run as script 60 (a failed run gives 0), the answers typed from the text lines
  // given ("key ..." pressed as it is); what it printed. The redraw switch and the need-redraw
  // flag are as the run left them.
  Lines Exec(const std::string& body, int expect = 1,
             const std::vector<std::string>& answers = {}) {
    return ExecScript(*this, body, expect, answers);
  }
  // The same with the keys given as a key script.
  Lines ExecWithKeys(const std::string& body, const std::string& keys, int expect = 1) {
    return ExecScriptWithKeys(*this, body, keys, expect);
  }
};

}  // namespace cmdtest
