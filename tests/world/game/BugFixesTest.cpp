// The repairs of a damaged save on the demo's hero: each refuses where it does not apply,
// changes nothing when declined, does its one repair when agreed to, and ends at the prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoGame.h"
#include "KeyAnswers.h"
#include "framework/VPList.h"
#include "world/game/ShellServices.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

int PromptAgain(CGame& game) { return game.PromptCommand(); }
constexpr ShellServices kShell = {nullptr, nullptr, PromptAgain, nullptr, nullptr, nullptr};

// Two explanations, each with its key pause, before the question.
constexpr const char* kTwoPauses = "key SPACE\nkey SPACE\n";

class BugFixesTest : public ::testing::Test, public DemoGame {
 protected:
  BugFixesTest() {
    SetShellServices(&kShell);
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
  }
  ~BugFixesTest() override { SetShellServices(nullptr); }
  void SetExits(uint16_t map1, uint16_t map2, uint16_t map3) {
    game.exitMap = map1;
    game.exitMap2 = map2;
    game.exitMap3 = map3;
    game.exitX2 = 3;
    game.exitY2 = 4;
    game.exitX3 = 5;
    game.exitY3 = 6;
  }
  // What the repair printed, and whether it ended at the prompt.
  Lines Run(int option, const std::string& keys) {
    answers.Type(keys);
    testsupport::PrintCapture printed;
    EXPECT_EQ(game.DoBugFixOption(option), 1);
    Lines lines = printed.Lines();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
      EXPECT_EQ(lines.back(), "CMD:");
      lines.pop_back();
    }
    return lines;
  }
  static bool Has(const Lines& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }

  KeyAnswers answers;
};

TEST_F(BugFixesTest, AnExitPointIsRemovedOnlyWhereMoreThanOneIsSet) {
  const struct {
    const char* what;
    uint16_t exits[3];
    std::string keys;
    uint16_t left[3];
    Lines says;
  } cases[] = {
      {"none",
       {0, 0, 0},
       "",
       {0, 0, 0},
       {"You have no exit maps defined; this fix does not apply to this save"}},
      {"only the first",
       {4, 0, 0},
       "",
       {4, 0, 0},
       {"You have only 1 exit map defined; this fix does not apply to this save"}},
      {"two, declined",
       {4, 7, 0},
       std::string(kTwoPauses) + "key N\n",
       {4, 7, 0},
       {"Map 7 at position 3 4"}},
      {"two, agreed",
       {4, 7, 0},
       std::string(kTwoPauses) + "key Y\n",
       {4, 0, 0},
       {"Map 7 at position 3 4", "DONE"}},
      {"three, the second declined",
       {4, 7, 9},
       std::string(kTwoPauses) + "key Y\nkey N\n",
       {4, 7, 0},
       {"Map 9 at position 5 6",
        "There is still an additional exit value:", "Map 7 at position 3 4"}},
      {"three, both agreed",
       {4, 7, 9},
       std::string(kTwoPauses) + "key Y\nkey Y\n",
       {4, 0, 0},
       {"Map 9 at position 5 6", "Map 7 at position 3 4", "DONE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetExits(c.exits[0], c.exits[1], c.exits[2]);
    const Lines printed = Run(1, c.keys);
    ASSERT_GE(printed.size(), 2u);
    EXPECT_EQ(printed[0], "!!! BUG FIX OPTION: REMOVE INVALID EXIT POINT !!!");
    EXPECT_EQ(printed[1], "");
    for (const std::string& line : c.says) EXPECT_TRUE(Has(printed, line)) << line;
    // A second removal is offered only while a second level stays after the first.
    EXPECT_EQ(Has(printed, "There is still an additional exit value:"), c.exits[2] != 0);
    EXPECT_EQ(game.exitMap, c.left[0]);
    EXPECT_EQ(game.exitMap2, c.left[1]);
    EXPECT_EQ(game.exitMap3, c.left[2]);
  }
}

TEST_F(BugFixesTest, TheAttributeValuesAreWorkedOutAgain) {
  // The template holds the class's and the race's part; worked out again, the CON is added.
  const CPCRecord& pc = *game.activeChar;
  const auto ac = int16_t(pc.bcStats[kStatAC] + pc.attrib[kAttribCON]);
  game.activeChar->bcStats[kStatAC] = 0;
  EXPECT_FALSE(Has(Run(2, "key SPACE\nkey N\n"), "DONE"));
  EXPECT_EQ(game.activeChar->bcStats[kStatAC], 0);
  const Lines printed = Run(2, "key SPACE\nkey Y\n");
  EXPECT_EQ(printed[0], "!!! BUG FIX OPTION: RECALCULATE ATTRIBUTE-RELATED VALUES !!!");
  EXPECT_EQ(printed.back(), "DONE");
  EXPECT_EQ(game.activeChar->bcStats[kStatAC], ac);
  // A character without a class cannot be worked out.
  game.activeChar->classDef = nullptr;
  EXPECT_EQ(Run(2, "key SPACE\nkey Y\n").back(), "FAILED");
}

TEST_F(BugFixesTest, FlagsCanBeRestoredOnlyFromAParty) {
  EXPECT_EQ(Run(3, ""), (Lines{"!!! BUG FIX OPTION: RESTORE LOST FLAGS FROM PARTY MEMBER !!!", "",
                               "There is no party.  You may need to reload from a save prior to "
                               "disbanding a party then try this option again (or reload from a "
                               "save prior to losing the flags in the first place)."}));
  // The hero without flags set, and a companion who holds the lost ones.
  CPCRecord companion;
  ASSERT_EQ(companion.Init(), 1);
  companion.creature->def->name.Replace("Tamsin");
  companion.gameFlags = std::make_unique<CBList>();
  ASSERT_EQ(companion.gameFlags->Init(8), 1);
  companion.gameFlags->Set(3, 1);
  companion.gameFlags->Set(7, 2);
  CBList* lost = companion.gameFlags.get();
  CVPList party;
  ASSERT_EQ(party.Init(3), 1);
  party.Set(1, game.activeChar.get());
  party.Set(2, &companion);
  game.party = &party;
  const std::string which = "text 2\nkey ENTER\n";
  // The active character is no choice; declined at the last question, nothing moves.
  Lines printed = Run(3, std::string(kTwoPauses) + "text 1\nkey ENTER\nkey SPACE\n" + which +
                             "key SPACE\nkey Y\nkey N\n");
  EXPECT_TRUE(Has(printed, "1: Wren (no flags)"));
  EXPECT_TRUE(Has(printed, "2: Tamsin (has flags)"));
  EXPECT_TRUE(Has(printed, "Invalid character"));
  EXPECT_TRUE(Has(printed, "Flags (Tamsin): 3 1  7 2"));
  EXPECT_TRUE(Has(printed, "Total set: 2"));
  EXPECT_TRUE(Has(printed, "This will swap the flags between Wren and Tamsin"));
  EXPECT_FALSE(Has(printed, "DONE"));
  EXPECT_EQ(companion.gameFlags.get(), lost);
  printed = Run(3, std::string(kTwoPauses) + which + "key SPACE\nkey Y\nkey Y\n");
  EXPECT_EQ(printed.back(), "DONE");
  EXPECT_EQ(game.activeChar->gameFlags.get(), lost);
  // An empty answer leaves at once.
  EXPECT_EQ(Run(3, std::string(kTwoPauses) + "key ENTER\n").back(), "Which?");
  game.party = nullptr;
}

TEST_F(BugFixesTest, TheCarriedWeightIsCountedAgain) {
  CPCRecord& hero = *game.activeChar;
  const uint32_t carried = hero.weight;  // the torch, the coins and the rations
  ASSERT_EQ(carried, 3120u);
  hero.weight = 999;
  EXPECT_FALSE(Has(Run(4, "key SPACE\nkey N\n"), "DONE"));
  EXPECT_EQ(hero.weight, 999u);
  EXPECT_EQ(
      Run(4, "key SPACE\nkey Y\n"),
      (Lines{"!!! BUG FIX OPTION: RECALCULATE ENCUMBRANCE !!!", "",
             "Counts the weight each character carries again from the inventory. Harmless "
             "when the weight is already right.",
             "Do you wish to proceed? YES", "Current weight: 999", "New weight: 3120", "DONE"}));
  EXPECT_EQ(hero.weight, carried);
  // In a party every member with a name is named; an empty slot is passed over.
  CVPList party;
  ASSERT_EQ(party.Init(2), 1);
  ASSERT_EQ(party.Set(2, &hero), 1);
  game.party = &party;
  const Lines printed = Run(4, "key SPACE\nkey Y\n");
  game.party = nullptr;
  EXPECT_EQ(Lines(printed.end() - 4, printed.end()),
            (Lines{"Wren:", "Current weight: 3120", "New weight: 3120", "DONE"}));
}

TEST_F(BugFixesTest, AnyOtherOptionDoesNothing) {
  for (int option : {0, 5, -1}) {
    SCOPED_TRACE(option);
    testsupport::PrintCapture printed;
    EXPECT_EQ(game.DoBugFixOption(option), 0);
    EXPECT_EQ(printed.Lines(), Lines{});
  }
}

}  // namespace
}  // namespace worldtest
