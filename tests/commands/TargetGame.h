// The turn cycle's game for the target, effect and area commands: the hero of a level-9 caster
// class (CASTERSAVEMOD 2, CASTERDURMOD 3/2) on the 21 x 21 map, whose borders lead nowhere
// unless wrapped, effects for sleep (a save of 100 to resist) and leg paralysis, and a test
// command that notes each target position a script reaches.
#pragma once

#include <string>
#include <vector>

#include "TurnCommandsGame.h"
#include "data/rules/ClassDef.h"

namespace cmdtest {

// Effect 4: legs paralysed for kBindTurns turns, no save.
constexpr uint16_t kBind = 4;
constexpr uint8_t kBindTurns = 5, kSleepSave = 100;
// "PMessage" runs the test command here.
constexpr const char* kNoteTarget = "PMessage";

class TargetGame : public TurnCommandsGame {
 public:
  TargetGame();
  ~TargetGame();

  // The party and its figure on the cell, facing the way (0 north, 1 east ...).
  void StandAt(int x, int y, uint8_t facing = 0);
  // Every side's border wraps onto the opposite edge.
  void WrapBorders();
  void SetTarget(int x, int y);
  // The target position as "x,y".
  std::string Target() const;

  CClassDef caster;
  // What the test command noted, as "x,y".
  std::vector<std::string> noted;
};

}  // namespace cmdtest
