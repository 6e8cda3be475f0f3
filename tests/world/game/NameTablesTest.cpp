// The words of the engine's codes, and a creature's state in words.
#include <gtest/gtest.h>

#include <string>

#include "PrintCapture.h"
#include "data/maps/MapObjects.h"
#include "world/creatures/CreatureState.h"
#include "world/game/NameTables.h"

namespace {

TEST(NameTablesTest, CodesToWords) {
  const struct {
    const char* got;
    const char* expected;
  } cases[] = {
      {GetDirectionName(0), "NORTH"},      {GetDirectionName(3), "WEST"},
      {GetDirectionName(4), "NONE"},       {GetDirectionName(255), "NONE"},
      {GetDirectionName(0x102), "SOUTH"},  {GetBlockedStateName(1), "UNBLOCKED"},
      {GetBlockedStateName(2), "BLOCKED"}, {GetBlockedStateName(3), "NONE"},
      {GetBlockedStateName(0), "NONE"},    {GetBlockedStateName(0x201), "UNBLOCKED"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.got, c.expected);

  EXPECT_STREQ(GetSHMsgText(1), "No effect");
  EXPECT_STREQ(GetSHMsgText(2), "[Invalid SHMSG 2]");
  EXPECT_STREQ(GetSHMsgText(65535), "[Invalid SHMSG 65535]");
  // One shared text: the next call writes over it.
  const char* first = GetSHMsgText(5);
  GetSHMsgText(6);
  EXPECT_STREQ(first, "[Invalid SHMSG 6]");
}

TEST(NameTablesTest, SoundWords) {
  const struct {
    const char* word;
    uint16_t id;
  } cases[] = {{"INVALID", 1}, {"STEP", 2},   {"PCMISS", 4}, {"PCHIT", 5},
               {"NPCMISS", 6}, {"NPCHIT", 7}, {"BLIP", 8},   {"step", 0},
               {"STEPS", 0},   {"", 0},       {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetSoundIDByName(c.word), c.id) << (c.word ? c.word : "");
}

TEST(CreatureStateTest, Fleeing) {
  EXPECT_EQ(IsFleeingState(nullptr), 0);
  CCreatureObj creature;
  for (int state = 0; state < 14; ++state) {
    creature.aiState = uint8_t(state);
    EXPECT_EQ(IsFleeingState(&creature), state == 6 || state == 10 || state == 11) << state;
  }
}

TEST(CreatureStateTest, Condition) {
  CCreatureDef pcDef, monsterDef;
  pcDef.behavior = aistate::PC;
  monsterDef.behavior = aistate::HOSTILE;
  const struct {
    const char* what;
    CCreatureDef* def;
    int16_t hp;
    uint8_t arms, legs;
    uint16_t asleep, poisoned;
    const char* line;
  } cases[] = {
      {"well", &monsterDef, 5, 0, 0, 0, 0, " GOOD"},
      {"dead, whatever else", &monsterDef, 0, 1, 1, 3, 3, " DEAD"},
      {"a poisoned sleeper", &monsterDef, 5, 0, 0, 3, 4, " ASLEEP  POISONED"},
      {"held fast", &monsterDef, 5, 1, 1, 0, 0, " ATTACKS IMMOBILIZED  MOVEMENT IMMOBILIZED"},
      {"a character held fast", &pcDef, 5, 2, 1, 0, 0, " ARMS PARALYZED  LEGS PARALYZED"},
      {"poisoned only", nullptr, 1, 0, 0, 0, 9, " POISONED"},
      {"asleep only", nullptr, 1, 0, 0, 9, 0, " ASLEEP"},
  };
  for (const auto& c : cases) {
    testsupport::PrintCapture cap;
    CCreatureObj creature;
    creature.def = c.def;
    creature.hp = c.hp;
    creature.armsParalysed = c.arms;
    creature.legsParalysed = c.legs;
    creature.asleep = c.asleep;
    creature.poisoned = c.poisoned;
    DisplayCondition(creature);
    // One finished line.
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line}) << c.what;
  }
}

}  // namespace
