// The prompt interface of character creation, answered by key scripts on the main display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CreationFixture.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "shell/creation/CreationPrompt.h"

namespace {

// Answers PromptCreateChar's questions with key scripts and checks its result, what it printed and
// the record. Answer runs a script against the fixture's pc, and InOrder looks for expected lines
// in the main display, which SetUp selects because the questions are printed there. A finished
// character gives 1, an exit 2 and a missing list 0.
class PromptTest : public CreationTest {
 protected:
  void SetUp() override {
    CreationTest::SetUp();
    SwitchTextDisplay(ui->mainText.get());
  }
  int Answer(const std::string& script) {
    return Run(script, [&] { return PromptCreateChar(*game, pc.get()); });
  }
  // Whether the lines appear on the main display in this order.
  bool InOrder(const std::vector<std::string>& expected) const {
    const std::vector<std::string> lines = Main();
    auto at = lines.begin();
    for (const std::string& line : expected) {
      // The search goes on from behind the last match, so other lines may stand between the
      // expected ones, but their order counts.
      at = std::find(at, lines.end(), line);
      if (at == lines.end()) return false;
      // Without this step one printed "Classes:" would satisfy both of the expected ones, and a
      // question that was not asked again would go unnoticed.
      ++at;
    }
    return true;
  }
};

// Name, class 1, race 3 and gender 2, then the attributes.
constexpr const char* kUpToAttributes =
    "text Ayla\nkey ENTER\ntext 1\nkey ENTER\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n";

// Refused numbers cost nothing: after STR 2 there are still 30 points, and the 3 that follows
// leaves 27. Asking for too much starts over: 18 leaves 12, 13 is more than that, and STR is asked
// again with 30. The classes take x like 0, as a wish to exit.
TEST_F(PromptTest, AnswersAreCheckedAndTaken) {
  using Attrib = std::array<int16_t, 6>;  // STR DEX CON INT WIS CHA
  struct Case {
    const char* what;
    int16_t points;
    std::string script;
    int result;
    std::vector<std::string> lines;  // among what is printed, in this order
    // In the record's order, not the order asked: 11 to 16 are typed for STR, AGI, STA, CHA, WIS
    // and INT, so INT's 16 comes fourth and CHA's 14 last. For a cancelled case it is all zeros,
    // even where STR 5 had been accepted before the exit.
    Attrib attrib;
  } cases[] = {
      {"an empty name cancels", 30, "key ENTER\n", 2, {"Name?"}, {}},
      {"class 0 cancels", 30, "text Ayla\nkey ENTER\ntext 0\nkey ENTER\n", 2, {"Class? 0"}, {}},
      {"a class that is none is asked again",
       30,
       "text Ayla\nkey ENTER\ntext 5\nkey ENTER\ntext x\nkey ENTER\n",
       2,
       {"Classes:", "1-Warden", "2-Hedgewitch", "Class? 5", "Classes:", "Class? x"},
       {}},
      {"a race that is none is asked again",
       30,
       "text Ayla\nkey ENTER\ntext 1\nkey ENTER\ntext 2\nkey ENTER\nkey ENTER\n",
       2,
       {"Races:", "1-Human", "3-Marshfolk", "Race? 2", "Races:", "Race?"},
       {}},
      {"below the minimum the same attribute again",
       30,
       std::string(kUpToAttributes) +
           "text 2\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"
           "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n",
       1,
       {"Attributes:", "Points remaining: 30", "STR? 2", "Minimum of 3; please try again.",
        "Points remaining: 30", "STR? 3", "Points remaining: 27", "AGI? 3"},
       {3, 3, 3, 3, 3, 3}},
      {"above the maximum the same attribute again",
       30,
       std::string(kUpToAttributes) +
           "text 3\nkey ENTER\ntext 19\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"
           "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n",
       1,
       {"AGI? 19", "Maximum of 18; please try again.", "Points remaining: 27", "AGI? 3"},
       {3, 3, 3, 3, 3, 3}},
      {"more than the points left starts again at STR with the full points",
       30,
       std::string(kUpToAttributes) +
           "text 18\nkey ENTER\ntext 13\nkey ENTER\n"
           "text 4\nkey ENTER\ntext 5\nkey ENTER\ntext 6\nkey ENTER\ntext 7\nkey ENTER\n"
           "text 3\nkey ENTER\ntext 3\nkey ENTER\n",
       1,
       {"Points remaining: 12", "AGI? 13", "Points remaining: 30", "STR? 4"},
       {4, 5, 6, 3, 3, 7}},
      {"0 at an attribute cancels",
       30,
       std::string(kUpToAttributes) + "text 5\nkey ENTER\ntext 0\nkey ENTER\n",
       2,
       {"AGI? 0"},
       {}},
      {"each answer into its own attribute, points left over dropped",
       90,
       std::string(kUpToAttributes) +
           "text 11\nkey ENTER\ntext 12\nkey ENTER\ntext 13\nkey ENTER\ntext 14\nkey ENTER\n"
           "text 15\nkey ENTER\ntext 16\nkey ENTER\n",
       1,
       {"STR? 11", "AGI? 12", "STA? 13", "CHA? 14", "WIS? 15", "INT? 16"},
       {11, 12, 13, 16, 15, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // InOrder searches the whole display, so lines of the case before could otherwise pass for
    // this one's.
    ui->mainText->Clear();
    game->CCPOINTS = c.points;
    // A new record for each case, as attributes from an accepted one would break the zeros that a
    // cancelled one expects.
    pc = std::make_unique<CPCRecord>();
    ASSERT_EQ(pc->Init(), 1);
    EXPECT_EQ(Answer(c.script), c.result);
    EXPECT_TRUE(InOrder(c.lines));
    // Copied into a std::array, because comparing built-in arrays would not compare their
    // elements.
    EXPECT_EQ(Attrib(std::to_array(pc->attrib)), c.attrib);
    // Name, class, race and gender are looked at only for a finished character.
    if (c.result != 1) continue;
    EXPECT_STREQ(pc->creature->def->name.Get(), "Ayla");
    EXPECT_EQ(pc->classID, 1);
    ASSERT_NE(pc->classDef, nullptr);
    EXPECT_STREQ(pc->classDef->name.Get(), "Warden");
    EXPECT_EQ(pc->raceID, 3);
    EXPECT_EQ(pc->genderID, 2);
  }
}

TEST_F(PromptTest, ItOpensWithItsTitle) {
  ASSERT_EQ(Answer("key ENTER\n"), 2);
  const std::vector<std::string> lines = Main();
  ASSERT_GE(lines.size(), 4u);
  // Just the last four lines count, so text already on the display does no harm. The name was
  // answered with Return alone, which leaves the prompt bare.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"*** Character Creation ***", "(Use return or 0 to exit)", "",
                                      "Name?"}));
}

TEST_F(PromptTest, WithoutAListNothingIsMade) {
  // The list is missed only when its question comes up: name, class and race are still answered,
  // the heading is printed, and then the result is 0.
  game->genders.reset();
  EXPECT_EQ(Answer("text Ayla\nkey ENTER\ntext 1\nkey ENTER\ntext 1\nkey ENTER\n"), 0);
  EXPECT_EQ(Main().back(), "Genders:");
}

}  // namespace
