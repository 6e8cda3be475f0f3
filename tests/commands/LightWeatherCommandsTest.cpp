// The light, darkness, visibility and wind commands run as script lines in a game without
// displays: the fields they set are the ones the turn rules and the map set-up read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "data/maps/MapGameData.h"
#include "display/TileMap.h"
#include "framework/Debug.h"
#include "script/RunScript.h"
#include "script/ScriptEngine.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

// The redraws a script asks for, counted instead of drawn.
class CountingGame : public CGame {
 public:
  // Clearing redrawPending marks the request as met, and 1 reports success to the caller.
  int RedrawAll() override {
    ++redraws;
    redrawPending = 0;
    return 1;
  }
  int redraws = 0;
};

class LightWeatherTest : public ::testing::Test {
 protected:
  // The commands read and write the map's data, so it must exist before a line runs. WIND = 1
  // keeps the wind commands from being skipped, and (5, 5) is the cell the CheckVis cases measure
  // from.
  LightWeatherTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.curMap = std::make_unique<CTileMap>();
    game.curMapData = std::make_unique<CMapGameData>();
    game.WIND = 1;
    game.pcX = 5;
    game.pcY = 5;
  }

  // The line, then "no jump" unless it jumped to the line tagged 10.
  Lines Run(const std::string& line, int expect = 1) {
    // The tested line has tag 1 and the two after it tag 0; BREAK stops a run that did not jump
    // before it reaches the line tagged 10.
    return cmdtest::RunScript5(game, dir,
                               "SCRIPT: 10\n1 " + line +
                                   "\n0 Message \"no jump\"\n0 BREAK\n"
                                   "10 Message \"at 10\"\nEND\n",
                               expect);
  }

  // The directory is declared before cd, which is built from its path; members are destroyed in
  // reverse order, so cd ends before the directory does.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  CountingGame game;
};

// DARK of the map and dark of the game are separate: DARK 1 shows as dark 1 only without light. On
// DARK 2 a light cannot be set, and SetLightSource leaves INC there, as it does when asked for the
// 30 points already burning. Lighting up from dark 1 clears it and redraws once; going from 5 to
// 20 points needs no redraw. SetDarkness DARK raises DARK 0 to 1 but keeps a 2.
TEST_F(LightWeatherTest, LightAndDarknessSetWhatTheTurnRulesRead) {
  const struct {
    uint8_t mapDark;
    int16_t lightBefore;
    uint8_t darkBefore;
    const char* line;
    uint8_t state;
    int16_t lightAfter;
    uint8_t mapDarkAfter, darkAfter;
    int redraws;
  } cases[] = {
      {1, 30, 0, "SetLightSource 30", sstate::INC, 30, 1, 0, 0},
      {2, 0, 1, "SetLightSource 20", sstate::INC, 0, 2, 1, 0},
      {2, 30, 0, "SetLightSource 0", sstate::NORM, 0, 2, 0, 0},
      {1, 0, 1, "SetLightSource 20", sstate::NORM, 20, 1, 0, 1},
      {1, 5, 0, "SetLightSource 20", sstate::NORM, 20, 1, 0, 0},
      {1, 30, 0, "SetLightSource 0", sstate::NORM, 0, 1, 0, 0},
      {0, 0, 0, "SetDarkness DARK", sstate::NORM, 0, 1, 1, 1},
      {0, 30, 0, "SetDarkness DARK", sstate::NORM, 30, 1, 0, 0},
      {2, 30, 0, "SetDarkness DARK", sstate::NORM, 30, 2, 0, 0},
      {1, 0, 1, "SetDarkness LIGHT", sstate::NORM, 0, 0, 0, 1},
      {0, 0, 0, "SetDarkness LIGHT", sstate::NORM, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + std::string(" on DARK ") + std::to_string(c.mapDark));
    game.curMapData->DARK = c.mapDark;
    game.lightPoints = c.lightBefore;
    // Power and timer start at values other than 0, so that a reset by the command can be told
    // from fields it left alone.
    game.lightPower = 3;
    game.lightTimer = 4;
    game.dark = c.darkBefore;
    game.redraws = 0;
    dir.Write("DATA1/script5.dat", std::string("SCRIPT: 1\n1 ") + c.line + "\nEND\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    ASSERT_NE(script, nullptr);
    // The command is executed by itself and not through Run, so that the state it leaves can be
    // read straight after.
    EXPECT_EQ(game.ExecScriptCommand(script->GetAt(0)), 1);
    EXPECT_EQ(game.GetScriptState(), c.state);
    EXPECT_EQ(game.lightPoints, c.lightAfter);
    // A light set by a script has no power of its own and a fresh pace.
    const bool lightSet = c.lightAfter != c.lightBefore;
    EXPECT_EQ(game.lightPower, lightSet ? 0 : 3);
    EXPECT_EQ(game.lightTimer, lightSet ? 0 : 4);
    EXPECT_EQ(game.curMapData->DARK, c.mapDarkAfter);
    EXPECT_EQ(game.dark, c.darkAfter);
    EXPECT_EQ(game.redraws, c.redraws);
  }
}

// The command clears the points but not the view: dark turns to 1 when UpdateLight finds a DARK
// map with no points left.
TEST_F(LightWeatherTest, TheNextTurnDarkensAMapWhoseLightWasPutOut) {
  game.curMapData->DARK = 1;
  game.lightPoints = 30;
  EXPECT_EQ(Run("SetLightSource 0"), Lines{"no jump"});
  EXPECT_EQ(game.dark, 0);
  testsupport::PrintCapture cap;
  game.UpdateLight();
  EXPECT_EQ(game.dark, 1);
}

// The rows set DARK and dark apart, so that a command reading the wrong one would land on the
// wrong line. A second -NOT does not cancel the first: on DARK 1 the doubled one still gives no
// jump.
TEST_F(LightWeatherTest, DarknessTestsAskTheMapAndVisibilityTheDisplay) {
  const struct {
    uint8_t mapDark, dark;
    const char* line;
    const char* landed;
  } cases[] = {
      {1, 0, "CheckDarkness 10", "at 10"},
      {0, 1, "CheckDarkness 10", "no jump"},
      {1, 0, "CheckDarkness 10 -NOT -NOT", "no jump"},
      {0, 0, "CheckDarkness 10 -NOT", "at 10"},
      {1, 0, "CheckVis 10 -DARK", "no jump"},
      {0, 1, "CheckVis 10 -DARK", "at 10"},
      {1, 0, "CheckVis 10 -NODARK", "at 10"},
      {1, 1, "CheckVis 10 -NODARK -NOT", "at 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    game.curMapData->DARK = c.mapDark;
    game.dark = c.dark;
    EXPECT_EQ(Run(c.line), Lines{c.landed});
  }
}

// Facings run from 0 for N to 3 for W. -DIR passes if one of its directions fits. -DIRPOS asks
// whether the party at (5, 5) faces a cell: (6, 4) lies as far east as north, and north wins, so
// facing 0 jumps and 1 does not; (4, 6) goes to south in the same way. The party's own cell passes
// with facing 3. Several tests on one line must all hold.
TEST_F(LightWeatherTest, VisibilityTestsThePartysPlaceAndFacing) {
  const struct {
    uint8_t facing;
    const char* line;
    const char* landed;
  } cases[] = {
      {2, "CheckVis 10", "at 10"},
      {0, "CheckVis 10 -DIR N E", "at 10"},
      {1, "CheckVis 10 -DIR N E", "at 10"},
      {2, "CheckVis 10 -DIR N E", "no jump"},
      {3, "CheckVis 10 -DIR 3", "at 10"},
      {2, "CheckVis 10 -DIR N E -NOT", "at 10"},
      {0, "CheckVis 10 -DIRPOS 6 4", "at 10"},
      {1, "CheckVis 10 -DIRPOS 6 4", "no jump"},
      {1, "CheckVis 10 -DIRPOS 6 5", "at 10"},
      {3, "CheckVis 10 -DIRPOS 4 5", "at 10"},
      {1, "CheckVis 10 -DIRPOS 4 6", "no jump"},
      {2, "CheckVis 10 -DIRPOS 4 6", "at 10"},
      {3, "CheckVis 10 -DIRPOS 5 5", "at 10"},
      {0, "CheckVis 10 -POS 5 5", "at 10"},
      {0, "CheckVis 10 -POS 5 6", "no jump"},
      {0, "CheckVis 10 -POS 5 6 -POS 5 5", "no jump"},  // a failed test stays failed
      {0, "CheckVis 10 -POS 5 5 -DIR S", "no jump"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + std::string(" facing ") + std::to_string(c.facing));
    game.facing = c.facing;
    EXPECT_EQ(Run(c.line), Lines{c.landed});
  }
}

// NONE clears windDir, while the map's WIND still has the 2 of the east wind; SetWind MAP and
// FinishMapSetUp both bring it back from there. In windDir E is 2, although as a facing E is 1.
TEST_F(LightWeatherTest, WindNoneKeepsTheWindForTheMapsNextSetUp) {
  EXPECT_EQ(Run("SetWind E"), Lines{"no jump"});
  EXPECT_EQ(game.windDir, 2);
  EXPECT_EQ(Run("SetWind NONE"), Lines{"no jump"});
  EXPECT_EQ(game.windDir, 0);
  EXPECT_EQ(game.curMapData->WIND, 2);
  EXPECT_EQ(Run("SetWind MAP"), Lines{"no jump"});
  EXPECT_EQ(game.windDir, 2);
  EXPECT_EQ(Run("SetWind NONE"), Lines{"no jump"});
  {
    testsupport::PrintCapture cap;
    EXPECT_EQ(game.FinishMapSetUp(), 1);
  }
  EXPECT_EQ(game.windDir, 2);
  EXPECT_EQ(Run("SetWind CALM"), Lines{"no jump"});
  EXPECT_EQ(game.windDir, 5);
  // The counter ends up with the low eight bits of the number: 276 - 256 = 20.
  EXPECT_EQ(Run("SetWindCount 276"), Lines{"no jump"});
  EXPECT_EQ(game.windCounter, 20);
}

// With WIND 0 the commands are skipped before their arguments are checked, so even the direction
// XYZ is no error.
TEST_F(LightWeatherTest, WithTheWindOffTheWindCommandsOnlySayTheySkip) {
  game.WIND = 0;
  game.windDir = 3;
  EXPECT_EQ(Run("SetWind XYZ"), Lines{"no jump"});
  EXPECT_EQ(Run("SetWindCount 9"), Lines{"no jump"});
  ASSERT_EQ(ToggleDBG(), 1);
  // Run puts its text into the script as it stands, so a second line with tag 0 can follow the
  // first.
  const Lines debug = Run("SetWind XYZ\n0 SetWindCount 9");
  // The debug switch does not belong to the game object, so a new fixture would not reset it; left
  // on, it would add DBG lines to the output of later tests.
  ToggleDBG();
  EXPECT_EQ(debug, (Lines{"DBG (SetWind): Skipping command (wind off)",
                          "DBG (SetWindCount): Skipping command (wind off)", "no jump"}));
  EXPECT_EQ(game.windDir, 3);
  EXPECT_EQ(game.windCounter, 0);
}

TEST_F(LightWeatherTest, FailuresReport) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"SetLightSource", "SCRIPT ERROR (SetLightSource): Argument underrun"},
      {"SetDarkness", "SCRIPT ERROR (SetDarkness): Argument underrun"},
      {"SetDarkness DIM", "SCRIPT ERROR (SetDarkness): Invalid type \"DIM\""},
      {"SetDarkness %s%n", "SCRIPT ERROR (SetDarkness): Invalid type \"%s%n\""},
      {"CheckDarkness", "SCRIPT ERROR (CheckDarkness): Argument underrun"},
      {"CheckDarkness 10 -DIM", "SCRIPT ERROR (CheckDarkness): Invalid option: -DIM"},
      {"CheckDarkness 33 -NOT", "SCRIPT ERROR (CheckDarkness): Invalid tag 33"},
      {"CheckVis", "SCRIPT ERROR (CheckVis): Argument underrun"},
      {"CheckVis 33", "SCRIPT ERROR (CheckVis): Invalid tag 33"},
      {"CheckVis 10 -POS 1", "SCRIPT ERROR (CheckVis -POS): Argument underrun"},
      {"CheckVis 10 -DIRPOS", "SCRIPT ERROR (CheckVis -DIRPOS): Argument underrun"},
      {"CheckVis 10 -DIR", "SCRIPT ERROR (CheckVis -DIR): Argument underrun"},
      {"CheckVis 10 -FOG", "SCRIPT ERROR (CheckVis): Invalid option: -FOG"},
      {"SetWind", "SCRIPT ERROR (SetWind): Argument underrun"},
      {"SetWind NE", "SCRIPT ERROR (SetWind): Invalid dir \"NE\""},
      {"SetWindCount", "SCRIPT ERROR (SetWindCount): Argument underrun"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line, 0), (Lines{c.error, "SCRIPT ERROR: Line 0"}));
  }
}

}  // namespace
