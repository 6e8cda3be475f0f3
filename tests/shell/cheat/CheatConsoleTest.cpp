// The developer keys on the demo's village: silent without CHEAT; cheat mode on and off, the
// animation frame and the test key; the console's key tree, its menu and its ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "shell/cheat/CheatConsole.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

// The function keys have consecutive codes, so F11 lies ten after F1.
constexpr uintptr_t kF11 = vk::F1 + 10, kF12 = vk::F12;

// Printed each time F12 opens the console; Console() checks these two lines and cuts them off, so
// the tests list what follows.
const Lines kOpening = {"CHEAT", "Press F1 for cheat help/menu"};

class CheatKeysTest : public CommandGameTest {
 protected:
  // The key through the application, Shift held when asked, the console's keys from the
  // script; what it printed.
  Lines Press(uintptr_t key, const std::string& keys = "", bool shift = false) {
    // The keys must be queued before the key message goes out, because the console reads them
    // while that message is still being handled.
    EXPECT_TRUE(plat::headless::SetKeyScript(keys));
    testsupport::PrintCapture cap;
    // Shift goes down as a message of its own and is released afterwards, so that it does not
    // carry over into the next press.
    if (shift) Send(plat::kMsgKeyDown, vk::Shift);
    Send(plat::kMsgKeyDown, key);
    if (shift) Send(plat::kMsgKeyUp, vk::Shift);
    return cap.Lines();
  }
  // The console's lines after its opening.
  Lines Console(const std::string& keys) {
    Lines lines = Press(kF12, keys);
    EXPECT_GE(lines.size(), kOpening.size());
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // this return keeps the iterators below inside a list that is too short.
    if (lines.size() < kOpening.size()) return lines;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), kOpening);
    return Lines(lines.begin() + 2, lines.end());
  }
  // The party's cell at the centre of the overhead view.
  uint64_t PartyCell() {
    const plat::headless::Frame drawn = plat::headless::ReadFrame(GetMainWindow());
    // Cells are 32 pixels square and the party stands in column 5, row 4 of the view, so the
    // region starts at pixel 160, 128. A checksum is enough, as the tests just ask whether the
    // cell changed.
    return testsupport::RegionChecksum(drawn, 5 * 32, 4 * 32, 32, 32);
  }

 private:
  void Send(uint32_t message, uintptr_t key) {
    MessageResult result = 0;
    // The handler is called directly, so whatever the key sets off has finished when this returns.
    ui->HandleMessage(GetMainWindow(), message, key, 0, &result);
  }
};

class NoCheatTest : public CheatKeysTest {
 protected:
  void EditScenario() override {
    const std::string path = dir.File("DATA1/scenario1.dat");
    std::string text = testsupport::ReadFile(path);
    // Takes out the word with its line end, six characters. If the scenario had no such line, find
    // would give npos and erase would throw, so the test cannot go on with an unedited file.
    text.erase(text.find("CHEAT\n"), 6);
    dir.Write("DATA1/scenario1.dat", text);
  }
};

TEST_F(NoCheatTest, TheDeveloperKeysDoNothingButTheTestKey) {
  ASSERT_FALSE(game().IsCheatAllowed());
  // The test key does not depend on the permission: the same two lines are expected where cheating
  // is allowed.
  EXPECT_EQ(Press(kF11), (Lines{"F11: Test key", "CMD:"}));
  const struct {
    const char* what;
    uintptr_t key;
    bool shift;
  } cases[] = {
      {"Tab", vk::Tab, false},     {"F12", kF12, false},        {"Shift+F12", kF12, true},
      {"plus", vk::Equals, false}, {"minus", vk::Minus, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The queued A and D would spell a command if a console opened, so an empty capture shows that
    // none did.
    EXPECT_EQ(Press(c.key, "key A\nkey D\n", c.shift), Lines{});
    EXPECT_EQ(game().cheatMode, 0);
    EXPECT_EQ(game().showParty, 1);
  }
}

TEST_F(CheatKeysTest, TabSwitchesCheatModeAndTheDrawnParty) {
  const uint64_t drawn = PartyCell();
  EXPECT_EQ(Press(vk::Tab), (Lines{"Cheat mode on", "DBG: Position: 6 7, Facing: EAST"}));
  EXPECT_EQ(game().cheatMode, 1);
  // The drawn cell must change with cheat mode, and its checksum must return to the first one when
  // the mode ends.
  EXPECT_NE(PartyCell(), drawn);
  EXPECT_EQ(Press(vk::Tab), (Lines{"Cheat mode off", "CMD:"}));
  EXPECT_EQ(game().cheatMode, 0);
  EXPECT_EQ(PartyCell(), drawn);
}

TEST_F(CheatKeysTest, PlusAndMinusMoveTheFrameOnlyInCheatMode) {
  // Starts from a known frame, because the numbers expected below count from 0.
  ASSERT_EQ(game().ohDisplay->SetAnimFrame(0), 1);
  EXPECT_EQ(Press(vk::Equals), Lines{});
  // Outside cheat mode plus prints nothing and leaves the frame at 0.
  EXPECT_EQ(game().ohDisplay->GetSixthField(), 0);
  Press(vk::Tab);
  EXPECT_EQ(Press(vk::Equals), (Lines{"ADJUST ANIMATION FRAME: 1", "CMD:"}));
  EXPECT_EQ(Press(vk::Minus), (Lines{"ADJUST ANIMATION FRAME: 0", "CMD:"}));
  // Stepping down from frame 0 wraps round to 23.
  EXPECT_EQ(Press(vk::Minus), (Lines{"ADJUST ANIMATION FRAME: 23", "CMD:"}));
}

TEST_F(CheatKeysTest, F11RunsTheTestKey) {
  EXPECT_EQ(Press(kF11), (Lines{"F11: Test key", "CMD:"}));
}

TEST_F(CheatKeysTest, TheConsoleSpellsTheCommandAndEndsWithThePrompt) {
  const struct {
    const char* what;
    std::string keys;
    Lines printed;
  } cases[] = {
      {"Return leaves", "key ENTER\n", {">", "CMD:"}},
      {"a first key that selects nothing", "key Q\n", {"> - INVALID SELECTION", "CMD:"}},
      {"a second key that selects nothing is no failure",
       "key A\nkey Q\n",
       {"> A- INVALID SELECTION", "CMD:"}},
      {"two keys on one line", "key A\nkey D\n", {"> ANGER DEFENDERS", "CMD:"}},
      {"three keys", "key R\nkey M\nkey Q\n", {"> REMOVE - INVALID SELECTION", "CMD:"}},
      {"not yet", "key A\nkey M\n", {"> AI MOVE TYPE", "NYI", "CMD:"}},
      {"map info",
       "key M\nkey I\n",
       {"> MAP INFO", "ID: 1", "Display: OH", "Start: 6 7 EAST", "CMD:"}},
      {"a count down",
       "key T\nkey D\ntext 3\nkey ENTER\n",
       {"> TEXT DISPLAY LINES", "How many? 3", "Amount remaining: 3", "Amount remaining: 2",
        "Amount remaining: 1", "CMD:"}},
      {"nothing to count",
       "key T\nkey D\ntext 0\nkey ENTER\n",
       {"> TEXT DISPLAY LINES", "How many? 0", "CMD:"}},
      {"no map to load", "key 5\ntext 0\nkey ENTER\n", {"> Load Map", "ID? 0", "", "CMD:"}},
  };
  for (const auto& c : cases) {
    // Each case opens the console anew and runs it to its ending, so a wrong key in one does not
    // shift the keys of the next.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Console(c.keys), c.printed);
  }
}

TEST_F(CheatKeysTest, F1ListsTheMenuAndAsksAgain) {
  // The capture keeps only the menu's later lines.
  EXPECT_TRUE(plat::headless::SetKeyScript("key F1\nkey ENTER\n"));
  testsupport::PrintCapture cap;
  // Called directly rather than through F12, so the opening lines are not part of the capture.
  // Leaving with Return still gives 1.
  ASSERT_EQ(CheatConsole(*ui), 1);
  const Lines lines = cap.Lines();
  // The comparison below steps back four lines from the end and needs at least that many.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
            (Lines{"=: Script console", "(Return to exit)", ">", "CMD:"}));
  const auto spelt = std::find(lines.begin(), lines.end(), "IN: Invinsible PC");
  ASSERT_NE(spelt, lines.end());
  // Counted from this entry, itself included, to the closing prompt. A menu line added or removed
  // after it changes the number.
  EXPECT_EQ(lines.end() - spelt, 55);
  EXPECT_EQ(*(spelt + 2), "IS: Invinsible PC saving throws");
}

TEST_F(CheatKeysTest, SwitchesFlipAndComeBack) {
  const uint8_t ai = game().npcAIOn, weight = game().weightOn;
  // !ai turns 0 into 1 and 1 into 0, and the second call must print the value the test began with.
  EXPECT_EQ(Console("key A\nkey I\n"), (Lines{"> AI", "NPC AI: " + std::to_string(!ai), "CMD:"}));
  EXPECT_EQ(Console("key A\nkey I\n"), (Lines{"> AI", "NPC AI: " + std::to_string(ai), "CMD:"}));
  EXPECT_EQ(game().npcAIOn, ai);
  // Indexed by the switch's new value: with encumbrance on, !weight is 0 and the line ends in OFF,
  // joined to the name without a space.
  const char* words[] = {"OFF", "ON"};
  EXPECT_EQ(Console("key E\nkey N\n"),
            (Lines{std::string("> ENCUMBRANCE") + words[!weight], "CMD:"}));
  EXPECT_EQ(Console("key E\nkey N\n"),
            (Lines{std::string("> ENCUMBRANCE") + words[weight], "CMD:"}));
  EXPECT_EQ(game().weightOn, weight);
}

TEST_F(CheatKeysTest, TheViewMapLookTakesNoTurnAndEndsCheatMode) {
  // No prompt follows, because the console hands over to the map view, which stays open until Q is
  // pressed.
  EXPECT_EQ(Console("key V\nkey M\n"), Lines{"> VIEW MAP"});
  // The look uses the value 2, apart from the 1 that Tab sets, and leaving the view puts it back
  // to 0.
  EXPECT_EQ(game().cheatMode, 2);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::VIEWMAP);
  Press('Q');
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
  EXPECT_EQ(game().cheatMode, 0);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(CheatKeysTest, ThePictureScreenOpensTheConsole) {
  // The mode is set directly, without showing a picture; what counts is that F12 is accepted in
  // it.
  ui->uiControl->uiMode = uimode::PICTURE;
  const Lines lines = Console("key M\nkey I\n");
  // front() on an empty list is undefined, so the test stops here if nothing was printed.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "> MAP INFO");
}

}  // namespace
