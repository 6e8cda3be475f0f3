// A game for combat, looking, unlocking and rewards: the turn cycle's game with a hero who walks
// on land, of a class that levels at 1000 experience, and hits for a fixed 3, and a rat who
// does the same, both of armour class 40; coins that are currency,
// a sword, two keys and a locked door among the items; and extended treasure tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TurnGame.h"
#include "data/rules/ClassDef.h"

namespace worldtest {

// Items after the turn cycle's food.
constexpr uint16_t kKey = 7, kIronKey = 8, kLockedDoor = 9, kSword = 10;
constexpr int16_t kArmourClass = 40, kDamage = 3;
// Extended tables: coins by the dozen (SELECT of one entry) with a sword; a table of three
// picks of the purse; one that names itself; an empty one.
constexpr uint16_t kPurse = 1, kPurseAndSword = 2, kThreePurses = 3, kEndless = 4, kEmpty = 5;
constexpr int kPurseCoins = 12;

class CombatGame : public TurnGame {
 public:
  CombatGame();

  // What the call printed, on a capture of its own.
  static std::vector<std::string> Printed(const std::function<void()>& call);
  // The next d100 roll is the one given.
  static void NextRoll(int roll);

  CClassDef heroClass;
};

}  // namespace worldtest
