// A new game on the demo from the title screen into play, headless, through each of the three
// creation interfaces: the shell run as ExeMain runs it, on a key script that ends with a shot of
// the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "framework/BArraySet.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The key scripts of tests/e2e/keys, which ./run plays too. Each makes Ayla, a Hedgewitch of the
// Marshfolk, female, who buys STR 6, DEX 5, CON 4 and 3 for the rest, 24 of the demo's 54 points.
std::string KeyScript(const std::string& name) {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/" + name);
}

// Passes every message on to the application object; at each key it notes what the full-screen
// display showed.
struct FullScreenSnapshots : CMessageHandler {
  CGameUI* ui = nullptr;
  std::vector<Lines> seen;
  int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override {
    if (message == plat::kMsgKeyDown) seen.push_back(testsupport::RetainedLines(*ui->fullText));
    return ui->HandleMessage(w, message, wParam, lParam, result);
  }
};

// What a row shows after the label, blanks around it removed; "<none>" without the label.
std::string Field(const Lines& rows, const std::string& label) {
  for (const std::string& row : rows) {
    const size_t at = row.find(label);
    if (at == std::string::npos) continue;
    std::string rest = row.substr(at + label.size());
    const size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    rest = rest.substr(first);
    return rest.substr(0, rest.find("  "));
  }
  return "<none>";
}

class DemoNewGameTest : public ::testing::Test {
 protected:
  DemoNewGameTest() : cd_(dir_.path()) {
    plat::headless::Reset();
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", dir_.File("DATA1"),
             fs::copy_options::recursive);
  }
  ~DemoNewGameTest() override {
    ui.reset();
    plat::headless::Reset();
  }
  // The shell on the demo until the key script is used up and the window closes.
  void Play(const std::string& keys) {
    ASSERT_TRUE(plat::headless::SetKeyScript(keys + "shot " + dir_.File("shot.png") + "\n"));
    ui = std::make_unique<CGameUI>();
    ASSERT_EQ(ui->Start(), 1);
    snapshots.ui = ui.get();
    SetMessageHandler(&snapshots);
    RunMessageLoop();
    SetMessageHandler(ui.get());
    // It began on the title screen.
    ASSERT_FALSE(snapshots.seen.empty());
    bool title = false;
    for (const std::string& row : snapshots.seen.front())
      title = title || row.find("Brindlemoor") != std::string::npos;
    EXPECT_TRUE(title);
  }
  // Play on the village: the party's hero in the middle of the map drawn as the window shows
  // it, the sidebar filled, the prompt waiting and no error or warning on the way.
  void ExpectPlayOnTheVillage() {
    ASSERT_NE(ui->game, nullptr);
    EXPECT_EQ(ui->game->inPlay, 1);
    EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
    ASSERT_NE(ui->game->activeChar, nullptr);
    EXPECT_EQ(ui->game->activeChar->mapID, 1);
    const Lines main = testsupport::RetainedLines(*ui->mainText);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back(), "CMD:");
    for (const std::string& line : main) {
      EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
      EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
    ASSERT_NE(ui->sideText, nullptr);
    const Lines side = testsupport::RetainedLines(*ui->sideText);
    ASSERT_GE(side.size(), 4u);
    EXPECT_EQ(side[0].rfind("H.P.=", 0), 0u) << side[0];
    EXPECT_EQ(side[1].rfind("FOOD=", 0), 0u) << side[1];
    EXPECT_EQ(side[2].rfind("EXP.=", 0), 0u) << side[2];
    EXPECT_EQ(side[3].rfind("GOLD=", 0), 0u) << side[3];

    plat::headless::Frame shot;
    ASSERT_TRUE(testsupport::ReadPng(dir_.File("shot.png"), &shot));
    const CMDisplay& map = *ui->ohDisplay;
    int columns = 0, rows = map.GetViewSize(&columns, nullptr);
    ASSERT_EQ(columns, e2e::kColumns);
    ASSERT_EQ(rows, e2e::kRows);
    std::vector<const uint8_t*> cells;
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column)
        cells.push_back(map.GetViewFrame(column, row));
    // The hero (tile and frame 6) in the middle of the village's cells.
    EXPECT_EQ(cells[e2e::kRows / 2 * e2e::kColumns + e2e::kColumns / 2], ui->ohFrameSet->GetByID(6));
    const plat::headless::Frame drawn = testsupport::ViewPicture(cells, columns, rows, e2e::kTile,
                                                                  e2e::kTile, e2e::kScale);
    EXPECT_EQ(testsupport::RegionChecksum(shot, 0, 0, columns * e2e::kCell, rows * e2e::kCell),
              testsupport::RegionChecksum(drawn, 0, 0, columns * e2e::kCell, rows * e2e::kCell));
  }
  // The hero as save\Default1\pc.dat holds it: the name, class, race and gender typed, and
  // the attributes bought with what the class, race and gender add (Hedgewitch: +1 DEX, +1 INT,
  // +2 WIS; Marshfolk: +2 DEX, +2 CON, +1 WIS; female: +1 WIS).
  void ExpectTheHerosFile() {
    const std::string pc = testsupport::ReadFile(dir_.File("save/Default1/pc.dat"));
    EXPECT_NE(pc.find("\nNAME: Ayla\n"), std::string::npos) << pc;
    EXPECT_NE(pc.find("\nTYPE: 2 2 2\n"), std::string::npos) << pc;
    EXPECT_NE(pc.find("\nATTRIB: 6 8 6 4 7 3\n"), std::string::npos) << pc;
  }
  // The form as it stood when the player accepted it, with the points left as it shows them.
  void ExpectTheFormFilledIn(const char* pointsLeft) {
    Lines form;
    for (const Lines& rows : snapshots.seen)
      if (Field(rows, "NAME-") == "Ayla") form = rows;
    ASSERT_FALSE(form.empty());
    EXPECT_EQ(Field(form, "POINTS LEFT TO DISTRIBUTE :"), pointsLeft);
    const char* labels[] = {"STRENGTH.......", "AGILITY........", "STAMINA........",
                            "CHARISMA.......", "WISDOM.........", "INTELLIGENCE..."};
    const char* values[] = {"6", "5", "4", "3", "3", "3"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Field(form, labels[i]), values[i]) << labels[i];
    EXPECT_EQ(Field(form, " M/F-"), "F");
    EXPECT_EQ(Field(form, "RACE-"), "2");
    EXPECT_EQ(Field(form, "TYPE-"), "2");
  }

  std::unique_ptr<CGameUI> ui;
  FullScreenSnapshots snapshots;

 private:
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
};

TEST_F(DemoNewGameTest, ThePromptInterfaceMakesTheHeroAndPlayStartsOnTheVillage) {
  Play(KeyScript("new-game-prompt.txt"));
  ExpectPlayOnTheVillage();
  ExpectTheHerosFile();
}

TEST_F(DemoNewGameTest, TheTraditionalFormMakesTheSameHero) {
  Play(KeyScript("new-game-traditional.txt"));
  // The traditional form shows the points as they were before the last attribute.
  ExpectTheFormFilledIn("33");
  ExpectPlayOnTheVillage();
  ExpectTheHerosFile();
}

TEST_F(DemoNewGameTest, TheEnhancedFormMakesTheSameHero) {
  Play(KeyScript("new-game-enhanced.txt"));
  ExpectTheFormFilledIn("30");
  ExpectPlayOnTheVillage();
  ExpectTheHerosFile();
}

TEST_F(DemoNewGameTest, TheEnhancedFormShowsWhatItKeepsAsItsEntriesAreEdited) {
  Play(KeyScript("new-game-enhanced-edits.txt"));
  // What an entry showed from key to key, each change once.
  const auto shown = [this](const std::string& label) {
    Lines values;
    for (const Lines& rows : snapshots.seen) {
      const std::string value = Field(rows, label);
      if (value != "<none>" && (values.empty() || values.back() != value)) values.push_back(value);
    }
    return values;
  };
  EXPECT_EQ(shown("STRENGTH......."), (Lines{"", "6", "66", "6"}));
  // The blank name was no name: the form stayed until the name typed after it.
  EXPECT_EQ(shown("NAME-"),
            (Lines{"", "B", "Br", "Bra", "Bram", "Bra", "Br", "B", "", "A", "Ay", "Ayl", "Ayla"}));
  ExpectTheFormFilledIn("30");
  ExpectPlayOnTheVillage();
  ExpectTheHerosFile();
}

}  // namespace
