// The commands that show things to the player, run as script lines in a game without displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "ScreenTimeline.h"
#include "SightGame.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/rules/CSpells.h"
#include "framework/Debug.h"
#include "framework/SoundSet.h"
#include "platform/Headless.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

// The scripts below name these by number, as in -ICOUNT 3 for the gold.
constexpr uint16_t kGold = 3, kRope = 4;

// Wren with 37 gold, INT 20 and CHA 20 (a price factor of 0.9), complex spell 3 costing 5.
class MessageFXTest : public ::testing::Test {
 protected:
  // Checks here are EXPECT and not ASSERT, since an ASSERT returns from its function and cannot be
  // used in a constructor. The definitions come before the inventory, which is built on them.
  MessageFXTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    defs = testsupport::MakeItemDefs(8, {{kGold, "Gold", kItemTypeCurrency}, {kRope, "Rope", 5}});
    game.activeChar = std::make_unique<CPCRecord>();
    CPCRecord& pc = *game.activeChar;
    EXPECT_EQ(pc.Init(), 1);
    pc.creature->def->name.Replace("Wren");
    pc.inventory = testsupport::MakeInventory(defs.get());
    testsupport::Hold(*pc.inventory, kGold, 37);
    // These two values give the 0.9: a price of 100 is shown as 90, a selling price as 100 / 0.9 =
    // 111.
    pc.attrib[kAttribINT] = pc.attrib[kAttribCHA] = 20;
    game.complexSpells = std::make_unique<CCSpellList>();
    EXPECT_EQ(game.complexSpells->spells.Init(5), 1);
    auto* spell = new CCSpell;
    spell->cost = 5;
    spell->name.Replace("Mend");
    // Only slot 3 of the list is filled, which leaves slot 4 for the test of a spell that is not
    // there.
    EXPECT_EQ(game.complexSpells->spells.Set(3, spell), 1);
  }

  // The lines run as a script (a Def line tagged 30 after them); what the script left on the
  // text display.
  Lines Run(const std::string& body, int expect = 1) {
    cap.reset();  // the old capture gives the display back first
    cap = std::make_unique<testsupport::PrintCapture>();
    // The path is relative and works because the fixture has moved into its own directory;
    // LoadScriptByID(1, 5) reads this same file back. The two spaces before "third" are there to
    // show that -DEFARGS joins the words with single ones.
    dir.Write("DATA1/script5.dat", "SCRIPT: 40\n" + body + "30 Def first second  third\nEND\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    EXPECT_NE(script, nullptr);
    EXPECT_EQ(RunScript(game, script.get()), expect) << body;
    return cap->Lines();
  }

  // Members are destroyed in reverse order, so the working directory is given back before the
  // temporary one is removed.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  // Declared before the game so that it outlives it: the inventory inside the game points to these
  // definitions.
  std::unique_ptr<CItemDefList> defs;
  std::unique_ptr<testsupport::PrintCapture> cap;
  CGame game;
};

// Each word or option adds its piece to the line, with no space between them unless one is quoted.
// Without -NL the next CMessage goes on in the same line. Some pieces are worth tracing: -SPCOST
// 3*2 is 5 * 2 = 10, and the three counts 0, 37 and 0 join to "0370". An unknown -SHM ends the
// message, -PARTYONLY without a party prints nothing, and percent signs come out as typed instead
// of being taken as a format.
TEST_F(MessageFXTest, CMessageJoinsItsPiecesOnOneLine) {
  game.facing = 2;
  const struct {
    const char* body;
    Lines lines;
  } cases[] = {
      {"1 CMessage \"Gold: \" -CURRENCY \" left\" -NL\n", {"Gold: 37 left"}},
      {"1 CMessage \"Gold: \" -CURRENCY\n2 CMessage \" more\"\n", {"Gold: 37 more"}},
      {"1 CM -PCNAME \" faces \" -DIR\n", {"Wren faces SOUTH"}},
      {"1 CMessage -PRICE 100 / -SELLPRICE 100\n", {"90/111"}},
      {"1 CMessage -SPCOST 3*2 / -SPCOST 3 / -SPELLNAME 3\n", {"10/5/Mend"}},
      {"1 CMessage -CREDIT -CREATURE .\n", {"0."}},
      {"1 CMessage -SHM NEUSE\n", {"No effect"}},
      {"1 CMessage before -SHM XYZ after\n", {"before"}},
      {"1 CMessage -PARTYONLY x\n", {}},
      {"1 CMessage \"100% %s %n\" -UNKNOWN\n", {"100% %s %n-UNKNOWN"}},
      {"1 CMessage -DEF 30 : -DEFARGS 30\n", {"first:first second third"}},
      {"1 CMessage -ICOUNT 4 -ICOUNT 3 -ICOUNT TARGET\n", {"0370"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body), c.lines) << c.body;
  // Facing 2 was SOUTH; 7 names no direction and adds nothing between the brackets.
  game.facing = 7;
  EXPECT_EQ(Run("1 CMessage [ -DIR ]\n"), Lines{"[]"});
  EXPECT_EQ(Run("1 CMessage -SPCOST 4\n"), Lines{"0"});  // a slot without a spell
  // Four different values, so that a mix-up between the options would show; the negative one must
  // keep its sign.
  game.scriptX = 4;
  game.scriptY = -2;
  game.scriptNumber = 12;
  game.SFLAG = 9;
  EXPECT_EQ(Run("1 CMessage -TARGETX , -TARGETY , -TARGETNUMBER , -SFLAG\n"), Lines{"4,-2,12,9"});
}

TEST_F(MessageFXTest, CMessageAfterPartyOnlyPrintsWhileThereIsAParty) {
  // Nobody is put into this list: it is enough for -PARTYONLY that the game has a party at all.
  CVPList party;
  ASSERT_EQ(party.Init(2), 1);
  game.party = &party;
  EXPECT_EQ(Run("1 CMessage -PARTYONLY x\n"), Lines{"x"});
  // The list is local and goes before the game does, so the game must not keep its address.
  game.party = nullptr;
}

// The texts are compared exactly as printed, including the ones that name another option than the
// one given: -DEFARGS reports as -DEF, and -SPELLNAME as -SPNAME.
TEST_F(MessageFXTest, CMessageErrorsStopTheScript) {
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 CMessage\n", "SCRIPT ERROR (CMessage): Argument underrun"},
      {"1 CMessage -DEF 31\n", "SCRIPT ERROR (CMessage -DEF): Invalid DEF tag 31"},
      {"1 CMessage -DEFARGS 31\n", "SCRIPT ERROR (CMessage -DEF): Invalid DEF tag 31"},
      {"1 CMessage -PRICE 0\n", "SCRIPT ERROR (CMessage -PRICE): Invalid cost 0"},
      {"1 CMessage -SELLPRICE -3\n", "SCRIPT ERROR (CMessage -SELLPRICE): Invalid cost -3"},
      {"1 CMessage -PRICE\n", "SCRIPT ERROR (CMessage -PRICE): Argument underrun"},
      {"1 CMessage -SELLPRICE\n", "SCRIPT ERROR (CMessage -SELLPRICE): Argument underrun"},
      {"1 CMessage -DEF\n", "SCRIPT ERROR (CMessage -DEF): Argument underrun"},
      {"1 CMessage -DEFARGS\n", "SCRIPT ERROR (CMessage -DEF): Argument underrun"},
      {"1 CMessage -SPELLNAME\n", "SCRIPT ERROR (CMessage -SPNAME): Argument underrun"},
      {"1 CMessage -SPCOST\n", "SCRIPT ERROR (CMessage -SPCOST): Argument underrun"},
      {"1 CMessage -ICOUNT\n", "SCRIPT ERROR (CMessage -ICOUNT): Argument underrun"},
      {"1 CMessage -SHM\n", "SCRIPT ERROR (CMessage -SHM): Argument underrun"},
  };
  for (const auto& c : cases) {
    // The second line would print "never" if the script went on after the error, and the
    // comparison would then find it.
    const Lines lines = Run(std::string(c.body) + "2 CMessage never\n", 0);
    EXPECT_EQ(lines, (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.body;
  }
  // The command alone leaves the engine in the error state.
  Run("1 CMessage -DEF 31\n", 0);
  // Loads the script file that the last Run wrote, to step through it by hand without the runner.
  ScriptPtr script(LoadScriptByID(1, 5));
  game.scriptEngine.Attach(script.get());
  EXPECT_EQ(RunScriptCommand(game, &game.scriptEngine, game.scriptEngine.Step(), 0), 0);
  EXPECT_EQ(game.scriptEngine.GetState(), sstate::ERROR);
  // The engine belongs to the game and outlives the local script, so it is detached before the
  // script is freed.
  game.scriptEngine.Attach(nullptr);
}

// The results here would not fit an int. Converting such a floating point value to int is
// undefined in C++, so the commands have to stop at 2147483647, the largest int, instead.
TEST_F(MessageFXTest, PricesAndSpellCostsStayDefinedAtTheEdges) {
  game.PCATTRIBMOD = -100;  // a factor above 1
  EXPECT_EQ(Run("1 CMessage -PRICE 2147483647\n"), Lines{"2147483647"});
  game.PCATTRIBMOD = 180;  // a factor of 0: the quotient is infinite
  EXPECT_EQ(Run("1 CMessage -SELLPRICE 100\n"), Lines{"2147483647"});
  // 5 * 2147483647 = 10737418235, whose low byte is 251.
  EXPECT_EQ(Run("1 CMessage -SPCOST 3*2147483647\n"), Lines{"251"});
}

// The script's object can be a creature that a power is aimed at. That has no count and gives 0;
// the rope then gives its own 4.
TEST_F(MessageFXTest, ICountOfTheTargetTakesOnlyAnItem) {
  CItemObj* rope = game.activeChar->inventory->GetCreateItemObj(kRope);
  ASSERT_NE(rope, nullptr);
  rope->count = 4;
  // Lives on the stack of the test, so it has to stay alive until the run that looks at it is
  // over.
  CPowerScriptObject about{game.activeChar->creature, nullptr};
  game.scriptObject.SetPowerTarget(&about);
  EXPECT_EQ(Run("1 CMessage -ICOUNT TARGET\n"), Lines{"0"});
  game.scriptObject.SetInventoryItem(rope);
  EXPECT_EQ(Run("1 CMessage -ICOUNT TARGET\n"), Lines{"4"});
}

// Each mode is run with debug output off and then on. The warnings are hints for script authors
// and appear only in the second round; a null warning marks a mode that has none. The runs succeed
// although the test loads no sounds.
TEST_F(MessageFXTest, SoundModesAndTheirWarnings) {
  const struct {
    const char* option;
    const char* warning;
  } cases[] = {
      {"", nullptr},
      {" -SYNC", nullptr},
      {" -ASYNC",
       "DBG: WARNING (Script, Sound -ASYNC): Do NOT use any subsequent control calls for ASYNC "
       "mode (-WAIT, etc.)"},
      {" -CONTINUAL", nullptr},
      {" -STOP",
       "DBG: WARNING (Script, Sound -STOP): This command should only be used to stop a "
       "-CONTINUAL sound"},
      {" -USYNC",
       "DBG: WARNING (Script, Sound -USYNC): The command must be used again with the -WAIT "
       "option to complete USYNC mode"},
      {" -WAIT",
       "DBG: WARNING (Script, Sound -WAIT): This command should only be used to resolve a "
       "-USYNC sound"},
  };
  for (int debug : {0, 1}) {
    if (debug) ToggleDBG();
    for (const auto& c : cases) {
      const Lines lines = Run(std::string("1 Sound STEP") + c.option + "\n");
      // Expects the warning when debug is on and the mode has one, otherwise no output at all.
      EXPECT_EQ(lines, debug && c.warning ? Lines{c.warning} : Lines{}) << c.option;
    }
    // The switch is global, so leaving it on would add DBG lines to the tests that follow.
    if (debug) ToggleDBG();
  }
  // Options are checked even where there is nothing to play.
  EXPECT_EQ(Run("1 Sound 2 -LOUD\n", 0),
            (Lines{"SCRIPT ERROR (Sound): Invalid option: -LOUD", "SCRIPT ERROR: Line 0"}));
  EXPECT_EQ(Run("1 Sound\n", 0),
            (Lines{"SCRIPT ERROR (Sound): Argument underrun", "SCRIPT ERROR: Line 0"}));
}

// What can be refused without a display: missing numbers, unknown options and a picture that
// cannot be loaded. A number missing after an option is reported under that option.
TEST_F(MessageFXTest, ArgumentErrorsOfTheEffectsAndImages) {
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 FX\n", "SCRIPT ERROR (FX): Argument underrun"},
      {"1 TileFX 40\n", "SCRIPT ERROR (TileFX): Argument underrun"},
      {"1 TileFX 40 3 -COLOR 1 2\n", "SCRIPT ERROR (TileFX -COLOR): Argument underrun"},
      {"1 TileFX 40 3 -POS 1\n", "SCRIPT ERROR (TileFX -POS): Argument underrun"},
      {"1 TileFX 40 3 -SOUND\n", "SCRIPT ERROR (TileFX -SOUND): Argument underrun"},
      {"1 TileFX 40 3 -DELAY\n", "SCRIPT ERROR (TileFX -DELAY): Argument underrun"},
      {"1 TileFX 40 3 -WIDE\n", "SCRIPT ERROR (TileFX): Invalid option: -WIDE"},
      {"1 DrawTiles\n", "SCRIPT ERROR (DrawTiles): Argument underrun"},
      {"1 DrawTiles 3 -MPOS 4\n", "SCRIPT ERROR (DrawTiles -MPOS): Argument underrun"},
      {"1 DrawTiles 3 -SPOS 4\n", "SCRIPT ERROR (DrawTiles -SPOS): Argument underrun"},
      // Without an overhead display nothing is drawn and there is nothing to refresh.
      {"1 DrawTiles 12 -PC 13 -MPOS 4 5\n", "SCRIPT ERROR (DrawTiles): Could not redraw"},
      {"1 Image\n", "SCRIPT ERROR (Image): Argument underrun"},
      {"1 Image ..\\x.grd\n", "SCRIPT ERROR (Image): Could not display ..\\x.grd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.body, 0), (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.body;
  // Without the refresh the same command succeeds, which shows that the redraw was the step that
  // failed above, not the drawing.
  EXPECT_EQ(Run("1 DrawTiles 12 -PC -NOREDRAW\n"), Lines{});
}

}  // namespace

namespace {

// Runs the drawing commands with real displays, so that the results can be read from the view's
// tiles and from the screen.
class DrawOnDisplaysTest : public ::testing::Test, public worldtest::GameDisplays {
 protected:
  DrawOnDisplaysTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    // The view is placed on the party and drawn once, so that the tests start from a complete
    // picture.
    EXPECT_EQ(game.MoveDisplay(worldtest::kStart, worldtest::kStart), 1);
    EXPECT_EQ(game.RedrawAll(), 1);
  }
  // Returns the script's result instead of its output. What it printed stays in cap, which the
  // tests add to a failed assertion to show the reason.
  int Run(const std::string& body) {
    dir.Write("DATA1/script5.dat", "SCRIPT: 10\n" + body + "END\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    return RunScript(game, script.get());
  }
};

// A view cell is the map cell less the view's corner. The party in the centre puts the corner at
// 5, 5, so map cell 8, 7 is 8 - 5, 7 - 5 = 3, 2 and 12, 9 is 7, 4. Tile 2 goes to the party's
// cell, and 3 to the positions that come after it in the command.
TEST_F(DrawOnDisplaysTest, DrawTilesPutsTilesOnTheViewCells) {
  using worldtest::kGlass, worldtest::kWall;
  ASSERT_EQ(Run("1 DrawTiles 2 -PC 3 -MPOS 8 7 -SPOS 40 40\n"), 1) << cap.Text();
  // The party's cell is the centre (5, 5); map cell 8, 7 is shown by view cell 3, 2.
  EXPECT_EQ(worldtest::SeenAt(overhead, 5, 5), '#');
  uint16_t id = 0;
  overhead.GetSTMap()->GetCell(&id, 3, 2);
  EXPECT_EQ(id, kGlass);
  overhead.GetSTMap()->GetCell(&id, 5, 5);
  EXPECT_EQ(id, kWall);
  EXPECT_EQ(cap.Lines(), Lines{});
  // The target position: map cell 12, 9 is shown by view cell 7, 4.
  game.scriptX = 12;
  game.scriptY = 9;
  ASSERT_EQ(Run("1 DrawTiles 3 -TARGET\n"), 1) << cap.Text();
  overhead.GetSTMap()->GetCell(&id, 7, 4);
  EXPECT_EQ(id, kGlass);
}

// The view is moved two cells to the right of the party and locked, so its corner is at 7, 5. The
// party is then seen at 10 - 7, 10 - 5 = 3, 5; taking the centre 5, 5 would put the tile two cells
// off.
TEST_F(DrawOnDisplaysTest, WithTheViewHeldAwayThePartysCellIsFoundByItsMapPosition) {
  EXPECT_EQ(game.MoveDisplay(worldtest::kStart + 2, worldtest::kStart), 1);
  game.lockedDraw = 1;
  ASSERT_EQ(Run("1 DrawTiles 3 -PC -NOREDRAW\n"), 1) << cap.Text();
  uint16_t id = 0;
  overhead.GetSTMap()->GetCell(&id, 3, 5);
  EXPECT_EQ(id, worldtest::kGlass);
}

// The picture has a single colour, so it can be found on the screen by counting pixels. DONE must
// free the image, leave the picture mode and bring back what was there before.
TEST_F(DrawOnDisplaysTest, ImageShowsThePictureAndDoneFreesIt) {
  CBArray notice;
  ASSERT_EQ(notice.Init(40, 30, 4), 1);
  uint8_t color[4];
  notice.FillPattern(PackRGB(color, 200, 30, 30), 4);
  dir.Write("DATA1/notice.grd", "");
  ASSERT_EQ(notice.Save("DATA1/notice.grd"), 1);
  const auto redPixels = [] {
    const plat::headless::Frame shown = plat::headless::ReadFrame(GetMainWindow());
    // 0xC81E1E is the fill colour 200, 30, 30 written in hexadecimal.
    return std::count(shown.pixels.begin(), shown.pixels.end(), 0xC81E1Eu);
  };
  // Nothing on the screen has this colour beforehand, so what is counted later belongs to the
  // picture.
  EXPECT_EQ(redPixels(), 0);
  ASSERT_EQ(Run("1 Image notice.grd\n"), 1) << cap.Text();
  EXPECT_EQ(control.uiMode, uimode::PICTURE);
  // 40 * 30 = 1200, each pixel of the picture once: it is shown whole and not scaled.
  EXPECT_EQ(redPixels(), 40 * 30);
  ASSERT_NE(game.pictureImage, nullptr);
  int width = 0, height = 0, cellSize = 0;
  game.pictureImage->GetDims(&width, &height, &cellSize);
  EXPECT_EQ(width, 40);
  ASSERT_EQ(Run("1 Image DONE\n"), 1) << cap.Text();
  EXPECT_EQ(game.pictureImage, nullptr);
  EXPECT_NE(control.uiMode, uimode::PICTURE);
  EXPECT_EQ(redPixels(), 0);
}

// The effects on small frames, where what an effect shows can be told cell by cell while it
// holds the game on the virtual clock.
class EffectsOnViewTest : public ::testing::Test, public worldtest::SightGame {
 protected:
  // The delay is set to a fixed value, so the time an effect takes does not depend on a default.
  EffectsOnViewTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.FXDELAY = 300;
  }
  // The view cells an effect changed while it ran, at each change; none are left afterwards.
  std::vector<std::string> Shown(const std::string& body) {
    dir.Write("DATA1/script5.dat", "SCRIPT: 10\n" + body + "END\n");
    ScriptPtr script(LoadScriptByID(1, 5));
    // Taken before the script starts, since the changes are told by comparing later frames with
    // this one.
    const plat::headless::Frame before = Now();
    std::vector<std::string> shown;
    {
      worldtest::ScreenTimeline timeline(50, [&] { return ChangedCells(before, Now()); });
      EXPECT_EQ(RunScript(game, script.get()), 1) << body << cap.Text();
      for (const auto& change : timeline.changes) shown.push_back(change.second);
    }
    // An effect must put back what it covered; a cell left changed fails here for whichever test
    // called.
    EXPECT_EQ(ChangedCells(before, Now()), "") << body;
    return shown;
  }
  // Measures on the virtual clock, which moves with the game's own waiting and not with the speed
  // of the machine. That is why the lengths can be compared exactly.
  uint64_t Length(const std::string& body) {
    const uint64_t start = plat::headless::Clock();
    Shown(body);
    return plat::headless::Clock() - start;
  }
};

TEST_F(EffectsOnViewTest, FXPlaysAtThePartyOrAtItsPosition) {
  // The party stands on 10, 5, which view cell 5, 5 shows; map cell 5, 7 is view cell 0, 7.
  game.scriptX = -1;
  game.scriptY = 7;
  const struct {
    const char* body;
    std::vector<std::string> shown;
  } cases[] = {
      {"1 FX 3 0\n", {"5,5"}},
      {"1 FX 3 0 -1\n", {"5,5"}},
      {"1 FX 3 0 5 7\n", {"0,7"}},
      {"1 FX 3 0 -TARGET\n", {"5,5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.body), c.shown) << c.body;
  // Now the target is on the map: the view's corner is 5, 0, so 6, 7 appears at 1, 7.
  game.scriptX = 6;
  EXPECT_EQ(Shown("1 FX 3 0 -TARGET\n"), std::vector<std::string>{"1,7"});
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(EffectsOnViewTest, TileFXTakesItsPositionByTheByteAndItsOptionsOnlyWhenGiven) {
  // The map is wide enough to hold x = 44, which is what is left of 300 in a byte: 300 - 256.
  UseMap(60, 10, 0, 44, 2);
  // -POS 300 2 is 44, 2: the party's cell, in the middle of the view.
  const std::vector<std::string> shown = Shown("1 TileFX 7 3 -POS 300 2\n");
  // front() on an empty list would be undefined, so an effect that showed nothing has to stop the
  // test here.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "5,5");
  // Four frames a pass: 100 ms each unless -DELAY gives another; a colour keeps the 100 ms.
  const struct {
    const char* body;
    uint64_t length;
  } cases[] = {
      {"1 TileFX 7 3\n", 1200},
      {"1 TileFX 7 3 -DELAY 30\n", 360},
      {"1 TileFX 7 3 -COLOR 1 2 3\n", 1200},
      {"1 TileFX 7 3 -NOEMPTY -DELAY 0\n", 0},
      {"1 TileFX 7 1 -POS 40 2\n", 400},
      {"1 TileFX 7 1 -POS 0 2\n", 0},  // out of view
  };
  // Length is passes times four frames times the delay: 3 * 4 * 100 = 1200, with -DELAY 30 it is 3
  // * 4 * 30 = 360, and one pass takes 400. An effect out of view must not hold up the game at
  // all, hence 0.
  for (const auto& c : cases) EXPECT_EQ(Length(c.body), c.length) << c.body;
  EXPECT_EQ(cap.Lines(), Lines{});
}

// The header of the sound is what shows whether it is still in use: set while it plays, null once
// it has been stopped.
TEST_F(EffectsOnViewTest, AContinualSoundLoopsUntilStopped) {
  UseSound();
  game.soundOn = 1;
  CWaveSound* sound = GetSoundByID(game.soundSet.get(), worldtest::kSightSound);
  ASSERT_NE(sound, nullptr);
  Shown("1 Sound 5 -CONTINUAL\n");
  plat::SleepMs(1000);  // four times its length
  // A sound played once would have ended long ago, so this one must have started over.
  EXPECT_NE(sound->header, nullptr);
  Shown("1 Sound 5 -STOP\n");
  EXPECT_EQ(sound->header, nullptr);
  EXPECT_EQ(cap.Lines(), Lines{});
}

}  // namespace
