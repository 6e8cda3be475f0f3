// Talking to creatures, their gifts, and what stores, offers and gifts give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TurnGame.h"
#include "data/maps/MapGameData.h"
#include "script/CommandNames.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// The number is also part of the script's file name, script5.dat, written by Conversation; change
// both together.
constexpr uint16_t kConvScript = 5;
constexpr uint16_t kOnceFlag = 3;

// The test commands are not handed the game, so they reach it through this pointer. Each TalkGame
// sets it and clears it on destruction, so only one may be alive at a time.
CGame* g_game = nullptr;

// The hero beside a wisp that is NPC 1, the wanderer, with a talk text.
class TalkGame : public TurnGame {
 public:
  TalkGame() {
    g_game = &game;
    pc().gameFlags = std::make_unique<CBList>();
    EXPECT_EQ(pc().gameFlags->Init(8), 1);
    npc = game.npcDefs->Get(kWanderer);
    npc->talkText.Replace("Good day.");
    speaker = Creature(1, kWisp, kStart + 1, kStart);
    // The creature is tied to its NPC by id and by pointer; the row without an NPC clears only the
    // pointer.
    speaker->npcId = kWanderer;
    speaker->npc = npc;
    speaker->aiState = aistate::WANDER;
  }
  ~TalkGame() { g_game = nullptr; }

  // The conversation script that runs the test command between two messages.
  void Conversation() {
    npc->convScript = kConvScript;
    dir.Write("DATA1/script5.dat",
              "SCRIPT: 3\n10 Message \"Hello.\"\n20 CheckTriggers\n30 Message \"Bye.\"\n");
  }
  // Looks the creature up again instead of using speaker, which dangles once a script has deleted
  // it. An empty slot counts as not met.
  bool Met() const {
    const CCreatureObj* c = game.creatures->Get(1);
    return c && (c->stateFlags & kStateMet);
  }

  CNPCDef* npc = nullptr;
  CCreatureObj* speaker = nullptr;
};

class TalkTest : public ::testing::Test, public TalkGame {};

TEST(TalkTableTest, WhoAnswersAndWhoIsMet) {
  const struct {
    const char* what;
    // Runs on a freshly built TalkGame just before the talk and changes only what the row is
    // about.
    std::function<void(TalkGame&)> state;
    Lines lines;
    bool met;
  } cases[] = {
      {"no NPC", [](TalkGame& t) { t.speaker->npc = nullptr; }, {"No response"}, false},
      {"a hostile NPC",
       [](TalkGame& t) {
         t.speaker->aiState = aistate::HOSTILE;
         // A good reputation, so that the silence can come only from the hostility.
         t.game.curMapData->PCREP = 5;
       },
       {"No response"},
       false},
      {"a hostile NPC that talks in combat",
       [](TalkGame& t) {
         t.speaker->aiState = aistate::CORNERED;
         t.npc->talkFlags = kTalkCombatTalk;
       },
       {"Good day."},
       true},
      {"a bad reputation",
       [](TalkGame& t) { t.game.curMapData->PCREP = -1; },
       {"You are ignored!"},
       false},
      {"a bad reputation not checked",
       [](TalkGame& t) {
         t.game.curMapData->PCREP = -1;
         t.npc->talkFlags = kTalkNoCheckRep;
       },
       {"Good day."},
       true},
      {"a sleeper",
       [](TalkGame& t) { t.speaker->asleep = kSleep; },
       {"The target is asleep and cannot respond"},
       false},
      {"never met", [](TalkGame& t) { t.npc->talkFlags = kTalkNoSetMet; }, {"Good day."}, false},
      {"a conversation",
       [](TalkGame& t) {
         t.Conversation();
         // Returning 1 lets the script run on to its second message.
         t.game.commands.Set(scmd::kCheckTriggers,
                             [](CScriptHost&, CScriptEngine&, CScriptLine&) { return 1; });
       },
       {"Hello.", "Bye."},
       true},
      {"a conversation that changes the map",
       [](TalkGame& t) {
         t.Conversation();
         t.game.commands.Set(scmd::kCheckTriggers, [](CScriptHost&, CScriptEngine&, CScriptLine&) {
           // Stands in for a map change in mid-conversation. The script still runs to its end, but
           // the speaker is not marked as met, even though it is still in its slot.
           g_game->arrivalCheck = 1;
           return 1;
         });
       },
       {"Hello.", "Bye."},
       false},
      {"a conversation that removes the speaker",
       [](TalkGame& t) {
         t.Conversation();
         t.game.commands.Set(scmd::kCheckTriggers, [](CScriptHost&, CScriptEngine&, CScriptLine&) {
           // GetAt counts from 0 and Set from 1, so both lines address the same slot. The slot is
           // emptied after the delete, and DoTalk must not touch the speaker it was given once the
           // script returns.
           delete g_game->creatures->GetAt(0);
           g_game->creatures->Set(1, nullptr);
           return 1;
         });
       },
       {"Hello.", "Bye."},
       false},
  };
  for (const auto& c : cases) {
    TalkGame t;
    c.state(t);
    // DoTalk returns 1 for a refusal too; the lines and the met flag carry the result.
    EXPECT_EQ(t.game.DoTalk(t.speaker), 1) << c.what;
    EXPECT_EQ(t.cap.Lines(), c.lines) << c.what;
    EXPECT_EQ(t.Met(), c.met) << c.what;
  }
}

TEST_F(TalkTest, AHiddenNameShowsOnceMet) {
  npc->name.Replace("Mara");
  npc->talkFlags = kTalkHideName;
  // Until the met flag is set, GetName falls back to the creature's own name; the first talk sets
  // the flag.
  EXPECT_STREQ(speaker->GetName(), "Wisp");
  ASSERT_EQ(game.DoTalk(speaker), 1);
  EXPECT_STREQ(speaker->GetName(), "Mara");
}

TEST_F(TalkTest, AGiftWithAOnceFlagIsGivenOnce) {
  // Without a talk text, the captured lines are the gift's alone.
  npc->talkText.Replace(nullptr);
  npc->gift = std::make_unique<CNPCGift>();
  CNPCGift& gift = *npc->gift;
  gift.giveType = kGiveItem;
  gift.giveId = kRations;
  gift.giveAmount = 1;
  // The first talk gives the rations and sets this flag to 1; the second finds it set and prints
  // the refusal instead.
  gift.givenFlag = kOnceFlag;
  gift.giftText.Replace("Here, you look hungry.");
  gift.refusedText.Replace("I've nothing more to spare.");
  ASSERT_EQ(game.DoTalk(speaker), 1);
  ASSERT_EQ(game.DoTalk(speaker), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"Here, you look hungry.", "I've nothing more to spare."}));
  EXPECT_EQ(pc().inventory->GetItemCount(kRations), 1);
  uint8_t once = 0;
  EXPECT_EQ(game.GetPCFlag(kOnceFlag, &once), 1);
  EXPECT_EQ(once, 1);
}

TEST(TalkTableTest, WhatAResultGives) {
  const struct {
    const char* what;
    uint16_t type, id;
    int32_t amount;
    int given;
    // Hit points are a signed 16-bit field. A gift may pass the character's maximum, but the sum
    // is held to -32768 through 32767, so 40000 gives 32767 and does not wrap to a negative
    // number.
    int16_t hp;
  } cases[] = {
      {"nothing", 0, 0, 0, 1, kHeroHP},
      {"hit points past the maximum", kGiveXHP, 0, 5, 1, kHeroHP + 5},
      {"hit points past the field", kGiveXHP, 0, 40000, 1, 32767},
      {"hit points taken past the field", kGiveXHP, 0, -2147483647, 1, -32768},
      {"a vehicle, boarded at once", kGiveVehicle, kBoat, 1, 1, kHeroHP},
      {"a kind of no gift", 9, 0, 1, 0, kHeroHP},
  };
  for (const auto& c : cases) {
    TalkGame t;
    CStoreItem result;
    result.giveType = c.type;
    result.id = c.id;
    result.quantity = c.amount;
    EXPECT_EQ(t.game.GiveStoreItem(result), c.given) << c.what;
    EXPECT_EQ(t.hero().hp, c.hp) << c.what;
    const CVehicleObj* aboard = t.game.activeChar->vehicle.get();
    // Checked on every row: only the vehicle gift may put the character aboard anything.
    EXPECT_EQ(aboard ? aboard->defId : 0, c.type == kGiveVehicle ? kBoat : 0) << c.what;
  }
  TalkGame t;
  CStoreItem flag;
  // A flag gift needs no quantity: the flag named by id becomes 1.
  flag.giveType = kGiveFlag;
  flag.id = 2;
  ASSERT_EQ(t.game.GiveStoreItem(flag), 1);
  uint8_t value = 0;
  EXPECT_EQ(t.game.GetPCFlag(2, &value), 1);
  EXPECT_EQ(value, 1);
  CStoreItem undefined;
  undefined.giveType = 7;
  EXPECT_EQ(t.game.GiveStoreItem(undefined), 0);
  EXPECT_TRUE(t.cap.HasLine("ERROR: Item undefined"));
}

TEST_F(TalkTest, PriceFactors) {
  // The discount is a quarter of intelligence plus charisma, in percent, with mod added to each of
  // the two. 14 + 10 gives 6 percent, so 0.94; 10 and 10 with a mod of 4 count as 28, 7 percent,
  // so 0.93. An n of 50 halves the discount, 6 to 3 percent, so 0.97.
  const struct {
    int16_t intelligence, charisma, mod;
    int n;
    float factor;
  } cases[] = {
      {14, 10, 0, 0, 0.94f},
      {14, 10, 0, 50, 0.97f},
      {10, 10, 4, 0, 0.93f},
  };
  for (const auto& c : cases) {
    pc().attrib[3] = c.intelligence;
    pc().attrib[5] = c.charisma;
    // Set on every row, since the rows share one game and the modifier would otherwise carry over.
    game.PCATTRIBMOD = c.mod;
    EXPECT_FLOAT_EQ(game.GetPriceFactor(c.n), c.factor) << c.n;
  }
}

}  // namespace
