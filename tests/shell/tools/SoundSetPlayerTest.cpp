/*
 * Runs SoundSetPlayer from a key script against a small sound set in a temporary folder and
 * compares what it printed, line by line, with the expected text. Nothing is listened to: a sound
 * counts as played when "Done" follows its line. Keys left over in the script show how many the
 * player has used up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "WavFixture.h"
#include "framework/Prompts.h"
#include "shell/tools/SoundSetPlayer.h"

namespace {

using testsupport::RetainedLines;
using Lines = std::vector<std::string>;

class SoundSetPlayerTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    // The base comes first: it makes the window and the console and installs the input handler.
    InputTest::SetUp();
    // The set has the sounds 1 and 2, so the ID 9 chosen in a test below is one it lacks.
    dir.Write("DATA1/SSET.dat", "SS: 4\nS: 1 2\n");
    dir.Write("DATA1/1.wav", testsupport::MakeWav({}));
    dir.Write("DATA1/2.wav", testsupport::MakeWav({}));
  }
  Lines Printed() const { return RetainedLines(d); }

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
};

// Printed at each start of the player, so the expected output of both tests begins with it.
const Lines kMenu = {"*** Sound Test ***",   "RETURN: Play",        "ESCAPE: Exit",
                     "A: Play Asynchronous", "S: Play Synchronous", "C: Play Continual",
                     "X: Stop Continual",    "I: Select ID",        "L: Load data ID"};

TEST_F(SoundSetPlayerTest, EveryModePlaysTheChosenSound) {
  // After a choice with I, one ENTER ends the prompt and the next one plays. The ID 9 is accepted
  // at the prompt and fails when it is used, once to play and once to stop.
  Keys(
      "key ENTER\nkey A\nkey S\nkey C\nkey X\nkey I\ntext 2\nkey ENTER\nkey ENTER\n"
      "key I\ntext 9\nkey ENTER\nkey ENTER\nkey X\nkey ESC\n");
  SoundSetPlayer();
  Lines want = kMenu;
  for (const char* line :
       {"Playing...", "Done", "Playing asynchronous...", "Done", "Playing synchronous...", "Done",
        "Playing continual...", "Done", "Stopping continual...", "Done", "ID? 2", "Playing...",
        "Done", "ID? 9", "Playing...", "Could not play sound object", "Stopping continual...",
        "Could not stop sound object"})
    want.push_back(line);
  EXPECT_EQ(Printed(), want);
}

// Whatever scenario is chosen, the player starts on the first; another set is loaded on asking.
// A set that does not load ends the player once its line was read: a key, as the title screen
// comes back over it.
TEST_F(SoundSetPlayerTest, ASetThatDoesNotLoadEndsThePlayerAfterAKey) {
  dir.Write("DATA2/main.cfg", "TITLE: Second\n");
  // L, 2 and the first ENTER choose DATA2, which has no SSET.dat. The second ENTER is the key
  // waited for after the error, and X must be left over.
  Keys("key L\ntext 2\nkey ENTER\nkey ENTER\nkey X\n");
  SoundSetPlayer();
  Lines want = kMenu;
  for (const char* line : {"Data ID? 2", "Loading ...", "Could not create sound set"})
    want.push_back(line);
  EXPECT_EQ(Printed(), want);
  EXPECT_EQ(GetKey(), 'X') << "the line was not waited on";
  // Now the set loaded at the start is missing, so the player fails before it takes a command, and
  // ESC is the one key it uses.
  std::filesystem::remove(dir.File("DATA1/SSET.dat"));
  Keys("key ESC\nkey X\n");
  SoundSetPlayer();
  EXPECT_EQ(Printed().back(), "Could not create sound set");
  EXPECT_EQ(GetKey(), 'X') << "the line was not waited on";
}

}  // namespace
