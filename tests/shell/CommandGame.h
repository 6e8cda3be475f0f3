// A game in play on the demo, made as the main menu makes a new game: the hero on the village's
// start cell (6 7, facing east) with a house wall to the west and the path to the east, and a
// sound set in which the step and the blocked sound are told apart by how long they play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "world/Game.h"

class CommandGameTest : public ShellTest {
 protected:
  static constexpr uint64_t kStepMs = 100, kBlockedMs = 300;

  void SetUp() override;
  // Changes to the copied demo before the game starts.
  virtual void EditScenario() {}
  CGame& game() { return *ui->game; }
  CCreatureObj& hero() { return *ui->game->activeChar->creature; }
  // The world's turns since the last call, as the food timer counts them.
  int TurnsTaken();
  // How long the sounds played since the last call took.
  uint64_t SoundTime();
  // The map shown in first person from the hero's cell.
  void ToFirstPerson();
  // The hero moved to a cell of the village, the view following.
  void StandAt(int x, int y);
  // What the command printed on the keys, its result expected to be 1.
  std::vector<std::string> Run(int (*command)(CGame&), const std::string& keys);

 private:
  int foodTimer_ = 0;
  uint64_t clock_ = 0;
};
