// The enhanced creation form and its line input, driven by key scripts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CreationFixture.h"
#include "PrintCapture.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "shell/creation/CreationEnhanced.h"
#include "world/GameUIControl.h"

namespace {

// Fills in the enhanced form with key scripts and compares its result, the fields it shows and the
// record with what the rules should give. Fill gets past the instruction page and runs the form on
// the fixture's pc; the result is 1 when accepted, 2 when cancelled or quit and 0 when a list is
// missing. Field then reads a value from the screen by its label. The last test calls GetCCString,
// the line input, directly with a buffer, a length and a place for the key that ended it.
class EnhancedTest : public CreationTest {
 protected:
  void SetUp() override {
    CreationTest::SetUp();
    SwitchTextDisplay(ui->mainText.get());
    ui->uiControl->uiMode = uimode::OVERHEAD;
  }
  // The instruction page takes the first key.
  int Fill(const std::string& script) {
    // With Space put in front, a script starts in the strength field.
    return Run("key SPACE\n" + script, [&] { return CreateCharInputFSv2(*game, pc.get()); });
  }
};

// The eleven fields' rows as the form shows them, the points first.
constexpr std::array<const char*, 11> kLabels = {"POINTS LEFT TO DISTRIBUTE :",
                                                 "STRENGTH.......",
                                                 "AGILITY........",
                                                 "STAMINA........",
                                                 "CHARISMA.......",
                                                 "WISDOM.........",
                                                 "INTELLIGENCE...",
                                                 " M/F-",
                                                 "RACE-",
                                                 "TYPE-",
                                                 "NAME-"};
using FormValues = std::array<std::string, 11>;

// Refused numbers are corrected by the points at hand. 200 becomes the maximum 18 and leaves 30 -
// 18 = 12, but with 10 points 18 cannot be paid, so the field is emptied and 10 remain. 1 becomes
// the minimum 3 and the cursor stays; Backspace and 10 then replace it, and the 3 is given back,
// leaving 30 - 10 = 20.
TEST_F(EnhancedTest, FieldsTakeWhatTheRulesAllow) {
  struct Case {
    const char* what;
    int16_t points;
    const char* script;
    int result;
    // Whether the script contains an entry that the form refuses with a sound. Keys that are
    // merely passed over, such as Y with a field unset, make none.
    bool sounds;
    // In the order of kLabels, the points first and with two digits, so 6 left reads 06. In the &
    // and ( cases the 9 must land in charisma, one field below the 6: on Windows those characters
    // have the same codes as the Up and Down keys, and taking them for arrows would move it
    // elsewhere.
    FormValues shown;
  } cases[] = {
      {"above the maximum: the maximum when the points allow",
       30,
       "text 200\nkey ENTER\nkey ESC\n",
       2,
       true,
       {"12", "18", "", "", "", "", "", "", "", "", ""}},
      {"above the maximum with fewer points than it: empty",
       10,
       "text 200\nkey ENTER\nkey ESC\n",
       2,
       true,
       {"10", "", "", "", "", "", "", "", "", "", ""}},
      {"below the minimum: the minimum, and back to the field, whose old value is given back",
       30,
       "text 1\nkey ENTER\nkey BACK\ntext 10\nkey ENTER\nkey ESC\n",
       2,
       true,
       {"20", "10", "", "", "", "", "", "", "", "", ""}},
      {"a number shows as its value; 0 clears the field",
       30,
       "text 007\nkey ENTER\ntext 4\nkey ENTER\nkey UP\nkey BACK\ntext 0\nkey ENTER\nkey ESC\n",
       2,
       false,
       {"23", "7", "", "", "", "", "", "", "", "", ""}},
      {"up in the first field stays there",
       30,
       "key UP\ntext 5\nkey ENTER\nkey ESC\n",
       2,
       false,
       {"25", "5", "", "", "", "", "", "", "", "", ""}},
      {"& types into a number field",
       30,
       "key ENTER\nkey ENTER\ntext 6&\nkey ENTER\ntext 9\nkey ENTER\nkey ESC\n",
       2,
       false,
       {"15", "", "", "6", "9", "", "", "", "", "", ""}},
      {"( types into a number field",
       30,
       "key ENTER\nkey ENTER\ntext 6(\nkey ENTER\ntext 9\nkey ENTER\nkey ESC\n",
       2,
       false,
       {"15", "", "", "6", "9", "", "", "", "", "", ""}},
      {"the arrows move between fields",
       30,
       "key DOWN\ntext 8\nkey UP\ntext 4\nkey DOWN\nkey DOWN\nkey ESC\n",
       2,
       false,
       {"18", "4", "8", "", "", "", "", "", "", "", ""}},
      {"a race that is none is blanked and asked again",
       30,
       "key ENTER 6\nkey F\ntext 2\nkey ENTER\nkey BACK\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n"
       "key ESC\n",
       2,
       true,
       {"30", "", "", "", "", "", "", "F", "3", "2", ""}},
      {"Space clears the gender; a letter of none is passed over",
       30,
       "key ENTER 6\nkey X\nkey M\nkey UP\nkey SPACE\nkey ESC\n",
       2,
       false,
       {"30", "", "", "", "", "", "", "", "", "", ""}},
      {"Y with a field unset is passed over",
       30,
       "text 5\nkey ENTER\ntext 5\nkey ENTER\ntext 5\nkey ENTER\ntext 5\nkey ENTER\n"
       "text 5\nkey ENTER\ntext 5\nkey ENTER\nkey F\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n"
       "key ENTER\nkey Y\nkey ESC\n",
       2,
       false,
       {"00", "5", "5", "5", "5", "5", "5", "F", "3", "2", ""}},
      {"N clears every field and resets the points",
       30,
       "text 10\nkey ENTER 6\nkey F\ntext 3\nkey ENTER\nkey ENTER\ntext Ayla\nkey ENTER\n"
       "key N\nkey ESC\n",
       2,
       false,
       {"30", "", "", "", "", "", "", "", "", "", ""}},
      {"Y with every field set, points left over",
       30,
       "text 4\nkey ENTER\ntext 4\nkey ENTER\ntext 4\nkey ENTER\ntext 4\nkey ENTER\n"
       "text 4\nkey ENTER\ntext 4\nkey ENTER\nkey F\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n"
       "text Ayla\nkey ENTER\nkey Y\n",
       1,
       false,
       {"06", "4", "4", "4", "4", "4", "4", "F", "3", "2", "Ayla"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the form opens, which takes its points to distribute from here.
    game->CCPOINTS = c.points;
    const uint64_t before = plat::headless::Clock();
    EXPECT_EQ(Fill(c.script), c.result);
    // The headless clock stands in for the ear: a refusal must move it on by at least 250, and a
    // case without one must stay below that.
    EXPECT_EQ(plat::headless::Clock() - before >= 250, c.sounds);
    FormValues shown;
    // Read after the form has returned, so an accepted or cancelled form is judged by its last
    // state. The record is not compared here.
    for (size_t i = 0; i < kLabels.size(); ++i) shown[i] = Field(kLabels[i]);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
    EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
  }
}

TEST_F(EnhancedTest, AnAcceptedFormFillsTheRecord) {
  // 3 + 4 + 5 + 6 + 7 + 3 is 28, so the form is accepted with 2 of the 30 points unspent.
  ASSERT_EQ(
      Fill("text 3\nkey ENTER\ntext 4\nkey ENTER\ntext 5\nkey ENTER\ntext 6\nkey ENTER\n"
           "text 7\nkey ENTER\ntext 3\nkey ENTER\nkey M\ntext 1\nkey ENTER\ntext 2\nkey ENTER\n"
           "text Bram\nkey ENTER\nkey Y\n"),
      1);
  // The form asks in another order than the record keeps. Charisma, the fourth entry, goes to the
  // last place with its 6, and intelligence, the sixth, goes to the fourth place with its 3.
  const int16_t attrib[6] = {3, 4, 5, 3, 7, 6};  // STR DEX CON INT WIS CHA
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pc->attrib[i], attrib[i]) << i;
  EXPECT_EQ(pc->genderID, 1);
  EXPECT_EQ(pc->raceID, 1);
  EXPECT_EQ(pc->classID, 2);
  // The record holds the class both as a number and as a pointer to its definition, and the two
  // have to agree: 2 is Hedgewitch.
  ASSERT_NE(pc->classDef, nullptr);
  EXPECT_STREQ(pc->classDef->name.Get(), "Hedgewitch");
  EXPECT_STREQ(pc->creature->def->name.Get(), "Bram");
}

TEST_F(EnhancedTest, TheInstructionsComeFirst) {
  ASSERT_EQ(Fill("key ESC\n"), 2);
  ASSERT_GE(seen.size(), 1u);
  // The first snapshot is the page that was up before Space was taken. Its rows are counted with
  // the blank ones.
  const CreationTest::Rows& page = seen.front();
  ASSERT_GE(page.size(), 7u);
  EXPECT_EQ(page[0], "PLAYER GENERATION QUICK INSTRUCTIONS");
  EXPECT_EQ(page[3], "ATTRIBUTE POINTS: 30  MIN: 3  MAX: 18");
  EXPECT_EQ(page[5], "COMMANDS:");
  EXPECT_EQ(page[7], "BACKSPACE: Delete previous character");
  EXPECT_EQ(page[8], "ESCAPE: Cancel");
}

TEST_F(EnhancedTest, WithoutAListTheFormFails) {
  // Taken away before the form opens. The form then returns 0 rather than 2, and its error is the
  // last line on the main display.
  game->races.reset();
  EXPECT_EQ(Fill(""), 0);
  EXPECT_EQ(Main().back(), "ERROR (CreateCharInputFSv2): Failed");
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
}

TEST_F(EnhancedTest, QuittingCancels) {
  Keys("key SPACE\ntext 12\n");  // the program quits when the script is used up
  // Quitting gives the same result as Escape. The 12 was typed but not entered, and strength in
  // the record is still 0.
  EXPECT_EQ(CreateCharInputFSv2(*game, pc.get()), 2);
  EXPECT_EQ(pc->attrib[kAttribSTR], 0);
}

// The line input stops at the field's length and ends on the keys that leave a field.
TEST_F(EnhancedTest, GetCCStringEndsOnTheKeysThatLeaveAField) {
  TextInputHandler* handler = GetTextInputHandler();
  // key is what ended the input and text what the buffer holds afterwards. The limit drops the 6
  // of 123456 but does not end the input, which still waits for Return. A full field can be
  // edited: 123 at length 3 loses its 3 to Backspace.
  struct Case {
    const char* script;
    const char* initial;
    int maxLength;
    int key;
    const char* text;
  } cases[] = {
      {"text 123456\nkey ENTER\n", "", 5, vk::Return, "12345"},
      {"text 12\nkey UP\n", "", 5, vk::Up, "12"},
      {"text &(\nkey DOWN\n", "", 5, vk::Down, "&("},
      {"key BACK\ntext 9\nkey ENTER\n", "18", 5, vk::Return, "19"},
      {"text 1234\nkey ESC\n", "", 5, vk::Escape, "1234"},
      {"text 123\nkey BACK\nkey ENTER\n", "", 3, vk::Return, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    char* buffer = GetInputBuffer();
    // The input starts from what the buffer holds, with the cursor at its end, so 18, Backspace
    // and 9 give 19. The copy also replaces the text the previous case left; the extra 1 is room
    // for the terminating zero.
    std::snprintf(buffer, kInputLimit + 1, "%s", c.initial);
    Keys(c.script);
    // No key has this code, so a key that was not stored would show.
    int key = -1;
    // The result is 1 for Escape too, with the typed text left in the buffer. It is the key, not
    // the result, that tells the caller how the field was left.
    ASSERT_EQ(GetCCString(buffer, &key, handler, c.maxLength, 1), 1);
    EXPECT_EQ(key, c.key);
    EXPECT_STREQ(buffer, c.text);
  }
  testsupport::PrintCapture cap;
  int key = 0;
  // One pointer is missing at a time: the buffer, the place for the key, then the handler. Each
  // call returns 0 and prints the same error, hence three equal lines.
  EXPECT_EQ(GetCCString(nullptr, &key, handler, 5, 1), 0);
  EXPECT_EQ(GetCCString(GetInputBuffer(), nullptr, handler, 5, 1), 0);
  EXPECT_EQ(GetCCString(GetInputBuffer(), &key, nullptr, 5, 1), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>(3, "ERROR (GetCCString): Missing parameter(s)"));
}

}  // namespace
