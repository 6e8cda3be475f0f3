// A game without displays for the script control and trigger commands: the hero standing on
// 4, 4 of a 10 x 10 cell grid, the command families registered, and scripts run from its
// scenario folder with what they print captured and the player's answers typed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "world/Game.h"

namespace commandtest {

using Lines = std::vector<std::string>;

class ScriptCommandGame : public ::testing::Test {
 protected:
  ScriptCommandGame();

  // DATA1\script<id>.dat with the lines between its SCRIPT: and END lines.
  void WriteScript(int id, const std::string& body) const;
  // Script 5 of the lines run as the game runs a script, the keys typed at its questions; what
  // it printed.
  Lines Run(const std::string& body, int expect = 1, const std::string& keys = "");
  // The map's trigger list from the text of a triglist1.dat, its cells marked on the grid.
  void UseTriggers(const std::string& text);

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  // Made anew for each run, the answers after the capture they answer on.
  std::unique_ptr<testsupport::PrintCapture> cap;
  std::unique_ptr<worldtest::KeyAnswers> answers;
  CGame game;
};

}  // namespace commandtest
