// The world's demo game with the script command families registered, as the shell's game has
// them, for the tests that play the demo's map scripts.
#pragma once

#include "DemoGame.h"
#include "commands/CommandFamilies.h"

namespace cmdtest {

class DemoCommandGame : public worldtest::DemoGame {
 public:
  DemoCommandGame() : DemoGame(RegisterScriptCommands) {}
};

}  // namespace cmdtest
