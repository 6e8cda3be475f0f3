/*
 * Starts a game on a copy of the demo and measures a command by differences: TurnsTaken and
 * SoundTime each return the change since their last call and move their mark.
 */
#include "CommandGame.h"

#include <string>

#include "PrintCapture.h"
#include "WavFixture.h"
#include "display/MVDisplay.h"
#include "display/TileMap.h"
#include "framework/SoundSet.h"
#include "platform/Headless.h"

void CommandGameTest::SetUp() {
  CopyDemo();
  // Runs between the copy and Start, so that the game loads the changed files.
  EditScenario();
  ASSERT_EQ(Start(nullptr), 1);
  ASSERT_EQ(ui->InitGame(), 1);
  ASSERT_EQ(NewGameDChar(*ui->game), 1);
  ASSERT_EQ(ui->StartGame(), 1);
  ASSERT_EQ(game().pcX, 6);
  ASSERT_EQ(game().pcY, 7);
  game().soundSet.reset(new CSoundSet);
  ASSERT_EQ(game().soundSet->Init(4, 0), 1);
  const struct {
    uint16_t id;
    uint64_t ms;
  } sounds[] = {{2, kStepMs}, {3, kBlockedMs}};
  // The step comes to 800 samples and the blocked sound to 2400.
  for (const auto& sound : sounds) {
    // 8 samples a millisecond.
    dir.Write("sounds/" + std::to_string(sound.id) + ".wav",
              testsupport::MakeWav(testsupport::WavSpec{.samples = uint32_t(sound.ms * 8)}));
    ASSERT_EQ(LoadSoundIntoSet(game().soundSet.get(), sound.id, "sounds"), 1);
  }
  // The results are dropped on purpose: these calls set the marks, so a test does not count what
  // the setup used up.
  TurnsTaken();
  SoundTime();
}

int CommandGameTest::TurnsTaken() {
  const int taken = game().foodTimer - foodTimer_;
  foodTimer_ = game().foodTimer;
  return taken;
}

uint64_t CommandGameTest::SoundTime() {
  const uint64_t passed = plat::headless::Clock() - clock_;
  clock_ = plat::headless::Clock();
  return passed;
}

void CommandGameTest::ToFirstPerson() {
  game().displayMode = kDisplayFirstPerson;
  ASSERT_EQ(game().fpDisplay->SetMap(game().curMap.get()), 1);
  ASSERT_EQ(game().MoveDisplay(game().pcX, game().pcY), 1);
  game().stepSound = 0;
}

void CommandGameTest::StandAt(int x, int y) {
  // The game and the hero's creature each hold the position, so both have to change together.
  game().pcX = x;
  game().pcY = y;
  hero().x = int16_t(x);
  hero().y = int16_t(y);
  ASSERT_EQ(game().MoveDisplay(x, y), 1);
}

std::vector<std::string> CommandGameTest::Run(int (*command)(CGame&), const std::string& keys) {
  EXPECT_TRUE(plat::headless::SetKeyScript(keys));
  testsupport::PrintCapture cap;
  EXPECT_EQ(command(game()), 1);
  return cap.Lines();
}
