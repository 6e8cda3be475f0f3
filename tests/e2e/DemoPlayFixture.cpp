/*
 * Plays key scripts on a private copy of the scenario's data, then finds the shots and save files
 * they leave.
 */
#include "DemoPlayFixture.h"

#include <filesystem>
#include <memory>

#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace e2e {

DemoPlayFixture::DemoPlayFixture(const plat::LocalTime& start, const std::string& scenario)
    : start_(start), screen_({}, scenario) {
  // Members are built before this body, so play_ is already the working folder and a relative
  // scenario path would resolve from there.
  std::filesystem::copy(scenario + "/DATA1", play_.File("DATA1"),
                        std::filesystem::copy_options::recursive);
}

DemoPlayFixture::~DemoPlayFixture() { plat::headless::Reset(); }

int DemoPlayFixture::Run(const std::string& script, std::vector<Shot>* shots) {
  return RunWithShots(script, play_.path(), screen_, shots, &start_);
}

// Searches shots_ alone, not another vector given to Run; nth counts from 0, so 2 means the step's
// third shot.
const Shot& DemoPlayFixture::After(const std::string& step, int nth) const {
  return e2e::After(shots_, step, nth);
}

std::string DemoPlayFixture::Saved(const std::string& file) const {
  return play_.File("save/Default1/" + file);
}

void DemoPlayFixture::SaveNewGame() {
  auto ui = std::make_unique<CGameUI>();
  EXPECT_EQ(ui->Start(), 1);
  EXPECT_EQ(ui->InitGame(), 1);
  EXPECT_EQ(NewGameDChar(*ui->game), 1);
  EXPECT_EQ(ui->game->SaveGame(), 1);
  ui.reset();
  plat::headless::Reset();
}

}  // namespace e2e
