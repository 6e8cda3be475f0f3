// TALK and OFFER on the demo's village: the guard by the gate, Mara across a path made a shop
// counter, gold offered coin by coin and in hundreds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "ForcedRolls.h"
#include "PrintCapture.h"
#include "data/rules/Effects.h"
#include "display/TileSet.h"
#include "platform/Headless.h"
#include "shell/commands/TalkCommands.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kCoins = 2, kRations = 5, kPathTile = 5, kCounterEffect = 8;
// Both lie within the 8 flags that SetUp makes room for.
constexpr uint16_t kDoneFlag = 4, kRequiredFlag = 5;

class TalkCommandsTest : public CommandGameTest {
 protected:
  void SetUp() override {
    CommandGameTest::SetUp();
    ASSERT_EQ(game().activeChar->gameFlags->Init(8), 1);
  }
  // The count is written directly, past the code that gives and takes items, so the carried weight
  // has to be worked out again here.
  void Gold(int32_t count) {
    CPCRecord& pc = *game().activeChar;
    pc.inventory->GetCreateItemObj(kCoins)->count = count;
    pc.weight = uint32_t(pc.inventory->GetWeight());
  }
  // Looked up on every call, by the square where the guard stands.
  CCreatureObj* Guard() { return game().GetCreatureAt(22, 6, false); }
};

TEST_F(TalkCommandsTest, TalkReachesAcrossACounterOnly) {
  StandAt(21, 6);
  EXPECT_EQ(Run(TalkCommand, "key RIGHT\n"),
            (Lines{"TALK -- EAST -- Guard", "Move along. The marsh is no place for a stroll.",
                   "Here, you look hungry.", "CMD:"}));
  EXPECT_EQ(game().activeChar->inventory->GetItemCount(kRations), 11);
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_TRUE(Guard()->stateFlags & kStateMet);

  // An empty square asked in a direction costs a turn; the party's own square does not.
  StandAt(10, 4);
  EXPECT_EQ(Run(TalkCommand, "key LEFT\n"), (Lines{"TALK -- WEST", "FUNNY, NO RESPONSE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Run(TalkCommand, "key SPACE\n"), (Lines{"TALK -- NOT HERE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);

  // The path east of the hero made a counter: Mara stands behind it.
  auto* counter = new CGEffect;
  counter->type = kEffectCOUNTER;
  // GetAt counts from zero while ids count from one: effect 8 lies at index 7. The old effect is
  // freed before its place is given to the new one.
  delete game().effects->GetAt(kCounterEffect - 1);
  game().effects->Set(kCounterEffect, counter);
  // The value belongs to the tile, not to one square, so every path square on the map becomes a
  // counter.
  game().ohTileSet->GetByID(kPathTile)->value = kCounterEffect;
  // Mara stands at 12, 4, two squares from the hero at 10, 4; the counter at 11, 4 is what carries
  // the talk across.
  const Lines lines = Run(TalkCommand, "key RIGHT\ntext BYE\nkey ENTER\n");
  // Keeps the index size - 2 below from running past the front of a short list.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "TALK -- EAST -- Mara");
  EXPECT_EQ(lines[lines.size() - 2], "Safe roads, traveller.");
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(TalkCommandsTest, MaraAnswersByKeyword) {
  StandAt(12, 5);
  // Each keyword is typed and closed with ENTER; BYE ends the talk. WEATHER is a word she does not
  // know and brings the shrug.
  const Lines lines = Run(TalkCommand,
                          "key UP\ntext NAME\nkey ENTER\ntext JOB\nkey ENTER\ntext MARSH\nkey "
                          "ENTER\ntext WEATHER\nkey ENTER\ntext BYE\nkey ENTER\n");
  // The lines are looked for one by one, so neither their order nor the prompts between them
  // matter.
  for (const char* line : {"TALK -- NORTH -- Mara", "I'm Mara. This inn was my mother's before me.",
                           "I keep the inn: beds, stew and news from the road.",
                           "The Sedge Marsh lies east of the gate. Keep away from the pale lights.",
                           "Mara shrugs and polishes a mug.", "Safe roads, traveller.", "CMD:"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  for (const std::string& line : lines) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  EXPECT_TRUE(game().GetCreatureAt(12, 4, false)->stateFlags & kStateMet);
}

TEST_F(TalkCommandsTest, TheSmithIsTalkedToAcrossHisCounter) {
  StandAt(16, 10);
  // Five wares are listed, so 9 picks none of them and ends the trade; the talk still costs its
  // turn.
  EXPECT_EQ(Run(TalkCommand, "key DOWN\nkey B\ntext 9\nkey ENTER\n"),
            (Lines{"TALK -- SOUTH -- Smith", "The forge is hot. What do you need?",
                   "Buy or sell? BUY", "The smith's wares:", "1: 1 Dagger for 10",
                   "2: 1 Buckler for 11", "3: 1 Leather jerkin for 14", "4: 1 Torch for 6",
                   "5: 1 Rations for 4", "? 9", "Come back when you need something.", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(TalkCommandsTest, OfferedGold) {
  const Lines asked = {"OFFER GOLD DIRECT-EAST -- Guard"};
  // The typed number is multiplied by the factor: 3 in hundreds takes 300 of 500. 30000000 in
  // hundreds is 3,000,000,000, more than a signed 32-bit number holds, and must still be refused
  // as too much. A chance of 40 is met by a roll of 40 and missed by 41.
  const struct {
    const char* what;
    uint8_t factor;
    const char* answer;
    bool withOffer;
    uint8_t doneFlag, requiredFlag;
    int chance, roll;  // the roll forced when a chance is set
    int32_t goldAfter;
    std::string reply;  // empty: none, only the prompt
    int16_t hpGained;
    int turns;
  } cases[] = {
      {"in hundreds", 100, "3", false, 0, 0, 0, 0, 200, "Thank you very much!", 0, 1},
      {"nothing", 100, "0", false, 0, 0, 0, 0, 500, "", 0, 0},
      {"less than nothing", 100, "-2", false, 0, 0, 0, 0, 500, "", 0, 0},
      {"more than held", 100, "30000000", false, 0, 0, 0, 0, 500, "You don't have that much!", 0,
       0},
      {"below the minimum", 1, "4", true, 0, 0, 0, 0, 496, "Thank you very much!", 0, 1},
      {"accepted", 1, "5", true, 0, 0, 0, 0, 495, "Here, some stew.", 5, 1},
      {"given before", 1, "5", true, 1, 0, 0, 0, 495, "Thank you very much!", 0, 1},
      {"a flag not yet earned", 1, "5", true, 0, 1, 0, 0, 495, "Not from you.", 0, 1},
      {"a chance met", 1, "5", true, 0, 0, 40, 40, 495, "Here, some stew.", 5, 1},
      {"a chance missed", 1, "5", true, 0, 0, 40, 41, 495, "Not from you.", 0, 1},
  };
  for (const auto& c : cases) {
    StandAt(21, 6);
    game().OFFER = c.factor;
    Gold(500);
    CNPCDef* npc = Guard()->npc;
    // The guard's definition outlives the pass, so the last case's offer is removed before a new
    // one is set.
    npc->offer.reset();
    if (c.withOffer) {
      npc->offer = std::make_unique<CNPCOffer>();
      npc->offer->giveType = kGiveXHP;
      npc->offer->giveAmount = 5;
      // 4 coins fall short of this: they are taken with plain thanks, and the offer is not looked
      // at further.
      npc->offer->minGold = 5;
      npc->offer->doneFlag = kDoneFlag;
      // 0 means that no flag is required. The test does not set the required flag itself, so
      // asking for it brings the refusal.
      npc->offer->requiredFlag = c.requiredFlag ? kRequiredFlag : 0;
      npc->offer->chance = uint8_t(c.chance);
      npc->offer->acceptedText.Replace("Here, some stew.");
      npc->offer->refusedText.Replace("Not from you.");
    }
    game().activeChar->gameFlags->Set(kDoneFlag, c.doneFlag);
    const int16_t hp = hero().hp;
    Lines expected = asked;
    expected.push_back("How much (*" + std::to_string(c.factor) + ")? " + c.answer);
    if (!c.reply.empty()) expected.push_back(c.reply);
    expected.push_back("CMD:");
    if (c.chance) {
      // Forced right before the command, so that the offer's chance is the next roll drawn.
      ASSERT_TRUE(worldtest::NextRollIs(c.roll)) << c.what;
    }
    EXPECT_EQ(Run(OfferGoldCommand, "key RIGHT\ntext " + std::string(c.answer) + "\nkey ENTER\n"),
              expected)
        << c.what;
    EXPECT_EQ(game().activeChar->inventory->GetItemCount(kCoins), c.goldAfter) << c.what;
    EXPECT_EQ(hero().hp - hp, c.hpGained) << c.what;
    EXPECT_EQ(TurnsTaken(), c.turns) << c.what;
    uint8_t done = 0;
    game().GetPCFlag(kDoneFlag, &done);
    // The condition reads as (doneFlag || hpGained) ? 1 : 0: the flag is set if it was before or
    // if the gift was given now; a refusal leaves it clear.
    EXPECT_EQ(done, c.doneFlag || c.hpGained ? 1 : 0) << c.what;
    // Put back so that the next case's gift starts from the same health.
    hero().hp = hp;
  }
}

TEST_F(TalkCommandsTest, OfferSwitchedOffAndNoOneToOfferTo) {
  game().OFFER = 0;
  // With a factor of 0 the command prints nothing at all, not even the prompt.
  EXPECT_EQ(Run(OfferGoldCommand, "key RIGHT\n"), Lines{});
  game().OFFER = 1;
  StandAt(10, 4);
  EXPECT_EQ(Run(OfferGoldCommand, "key LEFT\n"),
            (Lines{"OFFER GOLD DIRECT-WEST", "OFFER TO WHOM?", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

}  // namespace
