// The traditional creation form, filled in by key scripts.
#include <gtest/gtest.h>

#include <string>

#include "CreationFixture.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "platform/Headless.h"
#include "shell/creation/CreationTraditional.h"
#include "world/GameUIControl.h"

namespace {

class TraditionalTest : public CreationTest {
 protected:
  void SetUp() override {
    CreationTest::SetUp();
    // As in a game: the main text display in play.
    SwitchTextDisplay(ui->mainText.get());
    ui->uiControl->uiMode = uimode::OVERHEAD;
  }
  int Fill(const std::string& script) {
    return Run(script, [&] { return TraditionalCreateChar(*game, pc.get()); });
  }
  // The first snapshot from start on whose field shows the text; seen.size() when none.
  size_t Showing(size_t start, const std::string& label, const std::string& text) const {
    for (size_t i = start; i < seen.size(); ++i)
      if (Field(seen[i], label) == text) return i;
    return seen.size();
  }
};

constexpr const char* kPoints = "POINTS LEFT TO DISTRIBUTE :";

TEST_F(TraditionalTest, RefusalsRestartWhatTheyMustAndYAcceptsTheEntries) {
  const uint64_t before = plat::headless::Clock();
  const int result = Fill(
      // 13 more than the 12 left: the whole form again.
      "text 18\nkey ENTER\ntext 13\nkey ENTER\n"
      "text 10\nkey ENTER\ntext 5\nkey ENTER\ntext 4\nkey ENTER\n"
      "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"
      // G is no gender's letter; race 2 is none.
      "key G\nkey F\ntext 2\nkey ENTER\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n"
      "text Ayla\nkey ENTER\n"
      // Not satisfied: all of it again, this time with every point spent.
      "key X\nkey N\n"
      "text 12\nkey ENTER\ntext 6\nkey ENTER\ntext 3\nkey ENTER\n"
      "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"
      "key M\ntext 1\nkey ENTER\ntext 1\nkey ENTER\ntext Bram\nkey ENTER\nkey Y\n");
  ASSERT_EQ(result, 1);
  EXPECT_GE(plat::headless::Clock() - before, 250u);  // the refusal sounded

  // The refused agility brought back the full points and an empty strength.
  const size_t refused = Showing(0, "AGILITY........", "13");
  ASSERT_LT(refused + 1, seen.size());
  EXPECT_EQ(Field(seen[refused + 1], kPoints), "30");
  EXPECT_EQ(Field(seen[refused + 1], "STRENGTH......."), "");
  // Before each attribute the points left.
  EXPECT_EQ(Field(seen[Showing(refused, "AGILITY........", "5")], kPoints), "20");

  // The race that is none blanked only the race.
  const size_t wrongRace = Showing(refused, "RACE-", "2");
  ASSERT_LT(wrongRace + 1, seen.size());
  const CreationTest::Rows& after = seen[wrongRace + 1];
  EXPECT_EQ(Field(after, "RACE-"), "");
  EXPECT_EQ(Field(after, "STRENGTH......."), "10");
  EXPECT_EQ(Field(after, " M/F-"), "F");
  EXPECT_EQ(Field(after, kPoints), "05");  // as shown before the last attribute

  // The last pass is what the record holds.
  EXPECT_EQ(Field("SATISFACTORY (Y/N)-"), "Y");
  const int16_t attrib[6] = {12, 6, 3, 3, 3, 3};  // STR DEX CON INT WIS CHA
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pc->attrib[i], attrib[i]) << i;
  EXPECT_EQ(pc->genderID, 1);
  EXPECT_EQ(pc->raceID, 1);
  EXPECT_EQ(pc->classID, 1);
  ASSERT_NE(pc->classDef, nullptr);
  EXPECT_STREQ(pc->classDef->name.Get(), "Warden");
  EXPECT_STREQ(pc->creature->def->name.Get(), "Bram");
  // Back on the main display in the mode the game was in.
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

TEST_F(TraditionalTest, TheFormShowsItsRowsAndTheLists) {
  ASSERT_EQ(Fill("key ESC\nkey ENTER\n"), 2);  // Escape erases the empty line; Return cancels
  const CreationTest::Rows& form = seen.front();
  ASSERT_GE(form.size(), 23u);
  const int columns = ui->fullText->GetColumns();
  auto centred = [&](const std::string& text) {
    return std::string(size_t((columns - int(text.size())) / 2), ' ') + text;
  };
  EXPECT_EQ(form[0], centred("PLAYER GENERATION :"));
  EXPECT_EQ(form[1], "");
  // The points two columns before the label's end.
  EXPECT_EQ(form[2],
            centred("POINTS LEFT TO DISTRIBUTE :   ").substr(0, form[2].size() - 2) + "30");
  EXPECT_EQ(form[3], "");
  const std::string margin(size_t((columns - 15) / 2), ' ');
  const char* labels[] = {"STRENGTH.......", "AGILITY........", "STAMINA........",
                          "CHARISMA.......", "WISDOM.........", "INTELLIGENCE..."};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(form[size_t(4 + i)], margin + labels[i]);
  EXPECT_EQ(form[10], "");
  const std::string small(size_t((columns - 5) / 2), ' ');
  EXPECT_EQ(form[11], small + " M/F-");
  EXPECT_EQ(form[12], small + "RACE-");
  EXPECT_EQ(form[13], small + "TYPE-");
  EXPECT_EQ(form[14], small + "NAME-");
  EXPECT_EQ(form[15], "");
  EXPECT_EQ(form[16], centred("SATISFACTORY (Y/N)-"));
  EXPECT_EQ(form[17], "");
  const std::string quarter(size_t(columns / 4), ' ');
  const size_t threeQuarters = size_t(columns * 3 / 4);
  auto lists = [&](const std::string& left, const std::string& right) {
    std::string row = quarter + left;
    row.resize(threeQuarters, ' ');
    return row + right;
  };
  EXPECT_EQ(form[18], lists("RACES:", "CLASSES:"));
  EXPECT_EQ(form[19], lists(" 1-Human", " 1-Warden"));
  EXPECT_EQ(form[20], lists(" 3-Marshfolk", " 2-Hedgewitch"));
}

TEST_F(TraditionalTest, ReturnAtTheGenderCancels) {
  ASSERT_EQ(Fill("text 5\nkey ENTER\ntext 5\nkey ENTER\ntext 5\nkey ENTER\n"
                 "text 5\nkey ENTER\ntext 5\nkey ENTER\ntext 5\nkey ENTER\nkey ENTER\n"),
            2);
  for (int16_t a : pc->attrib) EXPECT_EQ(a, 0);  // the record untouched
  EXPECT_EQ(pc->creature->def->name.Get(), nullptr);
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

TEST_F(TraditionalTest, WithoutTheClassListThereIsNoForm) {
  game->classes.reset();
  EXPECT_EQ(TraditionalCreateChar(*game, pc.get()), 0);
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
}

}  // namespace
