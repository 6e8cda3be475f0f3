// The save and quit commands of map play on the demo: the quit question after the offered save
// or its refusal, a failed save that ends the command as an internal failure, the load name
// and game.dat that only a save that answered 1 changes, and no save of any kind from what a
// failed load left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/consoles/ScriptConsole.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Escape comes before the text so that the typed name stands alone in the question. Escape and
// Enter with no text between them give no name, which is how the test of the load name cancels a
// save.
std::string Name(const std::string& name) { return "key ESC\ntext " + name + "\nkey ENTER\n"; }

class SaveQuitTest : public CommandGameTest {
 protected:
  std::string GameDat() { return testsupport::ReadFile(dir.File("save/game.dat")); }
};

TEST_F(SaveQuitTest, QuitAsksAfterTheOfferedSaveOrItsRefusal) {
  // The first two cases leave withoutSaving at 0 and differ in whether the map allows a save, so
  // one prints the refusal and the other needs a further N for the offered save. With
  // withoutSaving at 1 no save is offered, although the map allows it.
  const struct {
    const char* what;
    uint8_t withoutSaving, save;
    const char* keys;
    Lines printed;
    bool quits;
  } cases[] = {
      {"Q, no saving here",
       0,
       0,
       "key N\n",
       {"QUIT AND SAVE", "SAVE: NOT HERE!", "Are you sure you want to quit? NO", "CMD:"},
       false},
      {"Q, the save declined",
       0,
       1,
       "key N\nkey N\n",
       {"QUIT AND SAVE", "Do you wish to save the game? NO", "Are you sure you want to quit? NO",
        "CMD:"},
       false},
      {"Ctrl+Q", 1, 1, "key Y\n", {"QUIT", "Are you sure you want to quit? YES"}, true},
  };
  // QuitGame answers 1 for a YES and for a NO, so only IsQuitting tells them apart. The case that
  // quits stands last because the loop does not reset that state between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().SetMapSaveAllowed(c.save);
    Keys(c.keys);
    testsupport::PrintCapture cap;
    EXPECT_EQ(ui->QuitGame(c.withoutSaving), 1);
    EXPECT_EQ(cap.Lines(), c.printed);
    EXPECT_EQ(IsQuitting(), c.quits ? 1 : 0);
    EXPECT_EQ(game().inPlay, 1);
  }
  // Checked once after the loop: neither the refused save, the declined one nor the quit without
  // saving may leave a map file.
  EXPECT_FALSE(fs::exists(dir.File("save/Default1/map1.dat")));
}

TEST_F(SaveQuitTest, QuitSavesWhenAskedTo) {
  // The first Y accepts the offered save, the second answers the quit question.
  Keys("key Y\nkey Y\n");
  testsupport::PrintCapture cap;
  EXPECT_EQ(ui->QuitGame(0), 1);
  EXPECT_TRUE(fs::exists(dir.File("save/Default1/map1.dat")));
  EXPECT_EQ(cap.Lines().back(), "Are you sure you want to quit? YES");
  EXPECT_EQ(IsQuitting(), 1);
}

TEST_F(SaveQuitTest, AFailedSaveEndsTheQuitAsAFailureWithoutTheQuestion) {
  // A folder standing at the map file's path cannot be opened as a file for writing, so the save
  // fails after it was accepted.
  fs::create_directories(dir.File("save/Default1/map1.dat"));
  // The second Y would answer the quit question if it were asked after all. The YES line would
  // then be printed and the game would be quitting, and both are checked below.
  Keys("key Y\nkey Y\n");
  testsupport::PrintCapture cap;
  // The command goes in as a key press, not as a call of QuitGame, so that the error line and the
  // new prompt after a failed command are printed too.
  Key('Q');
  const Lines printed = cap.Lines();
  // Guards the fixed indexes and the step back from the end. What the failed save prints between
  // the first two and the last two lines is left open.
  ASSERT_GE(printed.size(), 4u);
  EXPECT_EQ(printed[0], "QUIT AND SAVE");
  EXPECT_EQ(printed[1], "Do you wish to save the game? YES");
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()),
            (Lines{"ERROR (GAME UI): Error in game routine", "CMD:"}));
  EXPECT_FALSE(cap.HasLine("Are you sure you want to quit? YES"));
  EXPECT_EQ(IsQuitting(), 0);
}

TEST_F(SaveQuitTest, OnlyASaveThatWentThroughChangesTheLoadName) {
  ASSERT_EQ(ui->loadName, nullptr);
  // Cancelled at the name.
  Keys("key ESC\nkey ENTER\n");
  // 2 stands for a save the player gave up, here and at the declined overwrite; 1 stands for a
  // save that was made.
  EXPECT_EQ(ui->SaveGameAndState(), 2);
  EXPECT_EQ(ui->loadName, nullptr);
  EXPECT_FALSE(fs::exists(dir.File("save/game.dat")));

  Keys(Name("alpha"));
  EXPECT_EQ(ui->SaveGameAndState(), 1);
  ASSERT_NE(ui->loadName, nullptr);
  EXPECT_STREQ(ui->loadName.get(), "alpha");
  EXPECT_EQ(GameDat(), "QUENDALIRAFILE DATA V1\n\nLOADNAME: alpha\n");

  // An overwrite declined.
  fs::copy_file(dir.File("save/alpha.cf"), dir.File("save/beta.cf"));
  // The copied beta.cf makes beta a name already taken, so the save asks before it overwrites and
  // takes one more key.
  Keys(Name("beta") + "key N\n");
  EXPECT_EQ(ui->SaveGameAndState(), 2);
  EXPECT_STREQ(ui->loadName.get(), "alpha");
  EXPECT_EQ(GameDat(), "QUENDALIRAFILE DATA V1\n\nLOADNAME: alpha\n");

  Keys(Name("beta") + "key Y\n");
  EXPECT_EQ(ui->SaveGameAndState(), 1);
  EXPECT_STREQ(ui->loadName.get(), "beta");
  EXPECT_EQ(GameDat(), "QUENDALIRAFILE DATA V1\n\nLOADNAME: beta\n");
}

// A restart from a current save of a release without checks whose character file is gone fails
// once the running game was reset; were play to go on from there, nothing of it is saved.
TEST_F(SaveQuitTest, NoSavePathSavesWhatAFailedLoadLeft) {
  ASSERT_EQ(RegisterScriptCommands(game()), 1);
  ASSERT_EQ(game().SaveGame(), 1);
  // With the checks gone, the missing pc.dat comes to light in the load itself, after the reset.
  testsupport::RemoveChecks(dir.File("save/Default1"));
  fs::remove(dir.File("save/Default1/pc.dat"));
  {
    testsupport::PrintCapture failed;
    ASSERT_EQ(game().ReloadCurrentGame(), 0);
  }
  ASSERT_EQ(ui->uiControl->endMenuRequest, 1);
  // The failed load asked for play to end. Clearing the request and setting the overhead mode by
  // hand lets the keys below act as if play went on.
  ui->uiControl->endMenuRequest = 0;
  ui->uiControl->uiMode = uimode::OVERHEAD;
  // Taken after pc.dat was removed, so the comparison after each case shows a file that was added,
  // changed or deleted anywhere under save.
  const auto saves = testsupport::ReadTree(dir.File("save"));
  const struct {
    const char* what;
    std::function<void()> run;
    const char* refused;
  } cases[] = {
      {"Q",
       [&] {
         Keys("key N\n");
         // The N fed beforehand answers the quit question, which still follows the refused save.
         Key('Q');
       },
       "SAVE: NO GAME LOADED!"},
      {"F3", [&] { Key(vk::F1 + 2); }, "NO GAME LOADED!"},
      {"the options menu's save",
       [&] {
         Keys("key S\n");
         Key(vk::F1 + 1);
       },
       "NO GAME LOADED!"},
      {"a script's AutoSave",
       [&] {
         Keys("text AutoSave\nkey ENTER\nkey ENTER\n");
         ScriptConsole(game());
       },
       "ERROR (SaveGame): No game loaded to save; save\\Default1 is as it was"},
      {"the cheat's reset",
       [&] {
         Keys("key R\nkey E\nkey Y\n");
         Key(vk::F12);
       },
       "ERROR (SaveGame): No game loaded to save; save\\Default1 is as it was"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture cap;
    c.run();
    EXPECT_TRUE(cap.HasLine(c.refused)) << cap.Text();
    EXPECT_EQ(testsupport::ReadTree(dir.File("save")), saves);
    EXPECT_EQ(IsQuitting(), 0);
  }
}

}  // namespace
