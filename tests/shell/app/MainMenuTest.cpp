/*
 * Drives the main menu of a headless shell by key presses and checks the text left on its
 * displays. A test usually queues scripted answers with Keys and then sends the menu key with Key,
 * so that the prompts inside the chosen entry find their input waiting. The fixture installs a
 * recorder as message handler, and its stored screens show prompts and pauses that the redrawn
 * title screen has since replaced. What a finished entry leaves behind is read from the live
 * displays, the fields of ui and the quit flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "WavFixture.h"
#include "data/saves/SaveChecks.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Removes leading spaces only, which undoes the centring of the title screen. The npos test is
// needed because substr(npos) throws; a row of nothing but spaces gives an empty string.
std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

// The menu line "Scenario ID: %d" as shown.
std::string ScenarioLine(const CGameUI& ui) {
  for (const std::string& line : testsupport::RetainedLines(*ui.fullText))
    if (Trim(line).starts_with("Scenario ID:")) return Trim(line);
  return "";
}

class MainMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start("TITLE: Brindlemoor\nFSFONTSIZE: 1\n"), 1);
    snapshots.ui = ui.get();
    SetMessageHandler(&snapshots);
  }
  // The recorder is a member of this class and is destroyed before the base class's members, so
  // the handler goes back to ui first; otherwise the framework would keep a pointer to a destroyed
  // object.
  void TearDown() override { SetMessageHandler(ui.get()); }
  // After a key the title screen is up again, on the full-screen display.
  void ExpectMenu() {
    EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
    EXPECT_EQ(Trim(FullLines(*ui).at(0)), "Orvel Engine");
    EXPECT_EQ(Trim(FullLines(*ui).back()), "CHOICE:");
  }
  Snapshots snapshots;
};

// An empty answer, a zero and text with no leading digit are all refused: scenario 1 and its title
// stay as they were after the start, and the menu returns.
TEST_F(MainMenuTest, SetScenarioWithNoAnswerOrZeroChangesNothing) {
  for (const char* script : {"key ENTER\n", "text 0\nkey ENTER\n", "text x3\nkey ENTER\n"}) {
    SCOPED_TRACE(script);
    Keys(script);
    EXPECT_EQ(Key('S'), 0);
    EXPECT_EQ(ui->scenarioID, 1);
    ASSERT_TRUE(ui->title);
    EXPECT_STREQ(ui->title.get(), "Brindlemoor");
    ExpectMenu();
  }
  // The question, after the key on its own line.
  ASSERT_FALSE(snapshots.seen.empty());
  // The loop ended with the x3 script, so the latest stored screen holds that answer behind the
  // question.
  const Lines& asked = snapshots.seen.back();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(Trim(asked[asked.size() - 2]), "CHOICE: S");
  EXPECT_EQ(Trim(asked.back()), "Scenario ID? x3");
}

TEST_F(MainMenuTest, SetScenarioWithoutItsConfigLeavesNoValidScenario) {
  Keys("text 7\nkey ENTER\nkey SPACE\n");
  EXPECT_EQ(Key('D'), 0);
  // Neither the old 1 nor the requested 7 survives; 0 is the value that entries 1 to 4 turn away
  // as no valid scenario.
  EXPECT_EQ(ui->scenarioID, 0);
  EXPECT_FALSE(ui->title);  // the defaults were put back first
  ExpectMenu();
  EXPECT_EQ(ScenarioLine(*ui), "Scenario ID: 0");
  // The key pause came after the message.
  ASSERT_FALSE(snapshots.seen.empty());
  const Lines& paused = snapshots.seen.back();
  ASSERT_GE(paused.size(), 2u);
  EXPECT_EQ(Trim(paused[paused.size() - 2]), "ERROR: Failed to read config file (DATA7\\main.cfg)");
  EXPECT_EQ(Trim(paused.back()), "[Press any key to continue]");
}

TEST_F(MainMenuTest, SetScenarioTakesTheIdWhateverTheFileSays) {
  dir.Write("DATA2/main.cfg", "DATASET: 5\nTITLE: Sedge Marsh\n");
  // The timer is started on purpose: KillGameTimer answering 0 at the end then shows that setting
  // the scenario stopped it.
  ASSERT_EQ(SetGameTimer(100), 1);
  Keys("text 2\nkey ENTER\n");
  Key('S');
  EXPECT_EQ(ui->scenarioID, 2);
  ASSERT_TRUE(ui->title);
  EXPECT_STREQ(ui->title.get(), "Sedge Marsh");
  EXPECT_EQ(ScenarioLine(*ui), "Scenario ID: 2");
  // No game timer runs without a game.
  EXPECT_EQ(KillGameTimer(), 0);
}

TEST_F(MainMenuTest, QuitAsksFirst) {
  Keys("key N\n");
  Key('Q');
  EXPECT_EQ(IsQuitting(), 0);
  ExpectMenu();
  Keys("key Y\n");
  Key('Q');
  EXPECT_EQ(IsQuitting(), 1);
  // After YES the title screen is not drawn again, so the question is still on the live display
  // and no stored screen is needed.
  const Lines shown = FullLines(*ui);
  EXPECT_EQ(Trim(shown.back()), "Are you sure you want to quit? YES");
  EXPECT_EQ(Trim(shown[shown.size() - 2]), "CHOICE: Q");
}

TEST_F(MainMenuTest, OtherKeysAndOtherMessagesAreIgnored) {
  const Lines before = testsupport::RetainedLines(*ui->fullText);
  for (uintptr_t key :
       {uintptr_t(vk::Numpad0 + 1), uintptr_t(vk::Numpad0 + 2), uintptr_t(vk::Numpad0 + 3),
        uintptr_t(vk::Numpad0 + 4), uintptr_t('X'), uintptr_t(vk::F1 + 2)})
    EXPECT_EQ(ui->MainMenuKey(plat::kMsgKeyDown, key), 1);
  EXPECT_EQ(ui->MainMenuKey(plat::kMsgKeyUp, 'Q'), 1);
  EXPECT_EQ(testsupport::RetainedLines(*ui->fullText), before);
  EXPECT_EQ(IsQuitting(), 0);
}

// Every row stops before a game object is made. Under scenario 0 the entries 1 to 4 fail the
// scenario check; under scenario 1 the entries 3 and 4 get further, to the test for an existing
// save or to the name prompt, which refuses an empty name and Default1. The A rows pass through
// the advanced menu first, where 1 leads to a name prompt.
TEST_F(MainMenuTest, TheEntriesThatMakeAGameStopAtTheirChecks) {
  struct Case {
    uintptr_t key;
    uint16_t scenario;
    const char* keys;   // what the entry reads, then the key of its pause
    const char* above;  // the line before the message
    const char* message;
  } cases[] = {
      {'1', 0, "key SPACE\n", "CHOICE: 1", "Please select a valid scenario first"},
      {'2', 0, "key SPACE\n", "CHOICE: 2", "Please select a valid scenario first"},
      {'3', 0, "key SPACE\n", "CHOICE: 3", "Please select a valid scenario first"},
      {'4', 0, "key SPACE\n", "CHOICE: 4", "Please select a valid scenario first"},
      // No save\Default1\pc.dat.
      {'3', 1, "key SPACE\n", "CHOICE: 3", "Current save does not exist"},
      {'4', 1, "key ENTER\nkey SPACE\n", "Please enter save name:", "Cancelled"},
      {'4', 1, "text Default1\nkey ENTER\nkey SPACE\n", "Please enter save name: Default1",
       "Invalid save name, cancelled"},
      {'A', 1, "key 2\nkey SPACE\n", "", "CHOICE: NONE"},
      // Only the main row's digits choose.
      {'A', 1, "key NUM1\nkey SPACE\n", "", "CHOICE: NONE"},
      {'A', 1, "key 1\nkey ENTER\nkey SPACE\n", "Please enter save name:", "Cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)) + " " + c.keys);
    ui->scenarioID = c.scenario;
    ui->ShowMainMenu();
    // Screens stored for the previous row are dropped, so an old pause cannot satisfy the checks
    // of this row.
    snapshots.seen.clear();
    Keys(c.keys);
    Key(c.key);
    ASSERT_FALSE(snapshots.seen.empty());
    const Lines& paused = snapshots.seen.back();
    ASSERT_GE(paused.size(), 3u);
    EXPECT_EQ(Trim(paused.back()), "[Press any key to continue]");
    EXPECT_EQ(Trim(paused[paused.size() - 2]), c.message);
    EXPECT_EQ(Trim(paused[paused.size() - 3]), c.above);
    // No game was begun.
    EXPECT_EQ(ui->game, nullptr);
    EXPECT_FALSE(Has(MainLines(*ui), "Initializing game ..."));
    ExpectMenu();
  }
}

// Without its character file a current save is none, whatever else it holds: a checked save.dat
// with its list too.
TEST_F(MainMenuTest, ACurrentSaveWithoutItsCharacterFileDoesNotExist) {
  // The list names pc.dat but the test writes no such file, and the check line is made from this
  // very text, so the missing character file is what the entry has to notice.
  const std::string game = "BORDERDIR: 0\nSAVEFILE: pc.dat 10 0123abcd\n";
  dir.Write("save/Default1/save.dat", game + MakeCheckLine(game));
  Keys("key SPACE\n");
  Key('3');
  ASSERT_FALSE(snapshots.seen.empty());
  const Lines& paused = snapshots.seen.back();
  ASSERT_GE(paused.size(), 2u);
  EXPECT_EQ(Trim(paused[paused.size() - 2]), "Current save does not exist");
  EXPECT_EQ(ui->game, nullptr);
  ExpectMenu();
}

TEST_F(MainMenuTest, TheAdvancedOptionsMenuOffersTheConversion) {
  Keys("key X\nkey SPACE\n");
  Key('A');
  ASSERT_GE(snapshots.seen.size(), 1u);
  Lines menu;
  for (const std::string& line : snapshots.seen.front())
    if (!line.empty()) menu.push_back(Trim(line));
  EXPECT_EQ(menu, (Lines{"Advanced Options Menu", "1: Convert and load from old save", "CHOICE:"}));
  ExpectMenu();
}

TEST_F(MainMenuTest, F1DrawsTheMenuAgain) {
  // Dropping the title makes the redraw visible: with a title the screen has 18 rows and the first
  // entry at index 9, without one it has 15 rows and that entry at index 6.
  ui->title.reset();
  Key(vk::F1);
  ExpectMenu();
  EXPECT_EQ(Trim(FullLines(*ui).at(6)), "1: Start new game (default character)");  // no title
}

TEST_F(MainMenuTest, F11PausesAndComesBack) {
  Keys("key SPACE\n");
  Key(vk::F1 + 10);
  ASSERT_FALSE(snapshots.seen.empty());
  const Lines& paused = snapshots.seen.back();
  EXPECT_EQ(Trim(paused[paused.size() - 2]), "CHOICE: Test Routine");
  EXPECT_EQ(Trim(paused.back()), "[Press any key to continue]");
  ExpectMenu();
}

TEST_F(MainMenuTest, TheSpecialToolsMenuRunsItsToolsOnTheMainTextDisplay) {
  // The F2 sent below opens the special menu; the scripted F2 opens the options menu from there, D
  // toggles debug messages, and SPACE, which is no option, ends it.
  Keys("key F2\nkey D\nkey SPACE\n");
  Key(vk::F1 + 1);
  // The menu, as it stood when the tool was chosen.
  ASSERT_GE(snapshots.seen.size(), 1u);
  Lines menu;
  for (const std::string& line : snapshots.seen.front())
    if (!line.empty()) menu.push_back(Trim(line));
  EXPECT_EQ(menu, (Lines{"Special Options Menu", "A: Vector Frame Display", "B: Sound Set Player",
                         "C: Bitmap Conversion Tool", "D: Image Viewer", "E: Data File Strip Tool",
                         "F: Combine File Tool", "Z: Benchmarks", "CHOICE:"}));
  Lines main = MainLines(*ui);
  EXPECT_TRUE(Has(main, "OPTIONS MENU"));
  EXPECT_TRUE(Has(main, "*** Options Menu ***"));
  EXPECT_TRUE(Has(main, "D: Toggle Debug Messages"));
  EXPECT_TRUE(Has(main, "> Toggle DBG"));
  EXPECT_TRUE(Has(main, "DBG ON"));
  // The call toggles as well as tells: 0 means the messages were on until now, and they are off
  // afterwards.
  EXPECT_EQ(ToggleDBG(), 0);
  ExpectMenu();

  // Any other key of the options menu ends it.
  Keys("key F2\nkey X\n");
  Key(vk::F1 + 1);
  EXPECT_EQ(MainLines(*ui).back(), ">");
  // Answering 1 shows that the messages were still off, so X changed nothing when it ended the
  // menu.
  EXPECT_EQ(ToggleDBG(), 1);
  ExpectMenu();

  // A tool runs on the main text display until it ends; the menu comes back after it.
  Keys("key A\nkey ESC\n");
  Key(vk::F1 + 1);
  const Lines tool = MainLines(*ui);
  ASSERT_GE(tool.size(), 3u);
  EXPECT_EQ(Lines(tool.end() - 3, tool.end()),
            (Lines{"*** Vector Frame Display ***", "RETURN: Display", "ESCAPE: Exit"}));
  ExpectMenu();
}

// The sound player plays the first scenario's sounds whatever scenario the menu chose.
TEST_F(MainMenuTest, TheSoundPlayerStartsOnTheFirstScenariosSet) {
  dir.Write("DATA1/SSET.dat", "SS: 2\nS: 1\n");
  dir.Write("DATA1/1.wav", testsupport::MakeWav({}));
  dir.Write("DATA2/main.cfg", "TITLE: Second\n");
  Keys("text 2\nkey ENTER\n");
  Key('S');
  ASSERT_EQ(ui->scenarioID, 2);
  Keys("key B\nkey ENTER\nkey ESC\n");
  Key(vk::F1 + 1);
  const Lines main = MainLines(*ui);
  ASSERT_GE(main.size(), 2u);
  EXPECT_EQ(Lines(main.end() - 2, main.end()), (Lines{"Playing...", "Done"}));
  ExpectMenu();
}

TEST_F(MainMenuTest, TheTextBenchmarksPrintTheirLinesBetweenTwoTimes) {
  // Z opens the benchmarks; then come choice 2 with 3 iterations, choice 1 with 2, and an empty
  // choice that leaves.
  Keys(
      "key Z\ntext 2\nkey ENTER\ntext 3\nkey ENTER\ntext 1\nkey ENTER\ntext 2\nkey ENTER\n"
      "key ENTER\n");
  Key(vk::F1 + 1);
  Lines main = MainLines(*ui);
  auto first = std::find(main.begin(), main.end(), "*** Benchmarks ***");
  ASSERT_NE(first, main.end());
  const Lines menu = {"*** Benchmarks ***", "0: Exit", "1) TextDisplay", "2) TD"};
  // The fixed offsets below rest on these 26 lines: menu 4, answers and output 5, times 2, menu 4,
  // answers and output 4, times 2, menu 4, and the last prompt.
  ASSERT_GE(main.end() - first, 26);
  EXPECT_EQ(Lines(first, first + 4), menu);
  EXPECT_EQ(Lines(first + 4, first + 9),
            (Lines{"Choice: 2", "Iterations: 3", "TEST LINE 0", "TEST LINE 1", "TEST LINE 2"}));
  EXPECT_TRUE(first[9].starts_with("Start time: H:")) << first[9];
  EXPECT_TRUE(first[10].starts_with("End time: H:")) << first[10];
  EXPECT_EQ(Lines(first + 11, first + 15), menu);
  EXPECT_EQ(Lines(first + 15, first + 19),
            (Lines{"Choice: 1", "Iterations: 2", "TEST LINE", "TEST LINE"}));
  EXPECT_EQ(main.back(), "Choice:");
  ExpectMenu();
}

}  // namespace
