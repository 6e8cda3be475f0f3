// The redraw of the current map display and the operations that go to the display of the mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameDisplays.h"
#include "framework/TextDisplay.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptLine.h"

namespace {

using namespace worldtest;

constexpr int kCentre = kViewCells / 2;

class MapDisplayControlTest : public ::testing::Test, public GameDisplays {
 protected:
  int PartyCells() {
    int n = 0;
    for (const std::string& row : Seen(overhead)) n += int(std::count(row.begin(), row.end(), '@'));
    return n;
  }
};

TEST_F(MapDisplayControlTest, WhileTheDisplaysAreOffNothingIsDrawn) {
  game.redrawPending = 1;
  ASSERT_EQ(game.SetDisplaysOn(0), 1);
  EXPECT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre), ' ');

  // Switched on again, the map is drawn at once.
  EXPECT_EQ(game.SetDisplaysOn(1), 1);
  EXPECT_EQ(game.redrawPending, 0);
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre), '@');
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(MapDisplayControlTest, ARedrawOfEitherModeClearsThePendingRedraw) {
  for (uint8_t mode : {1, 2}) {
    SCOPED_TRACE(int(mode));
    game.displayMode = mode;
    game.redrawPending = 1;
    EXPECT_EQ(game.RedrawAll(), 1);
    EXPECT_EQ(game.redrawPending, 0);
  }
  // Without the display of the mode the redraw fails and stays pending.
  game.SetFPDisplay(nullptr);
  game.redrawPending = 1;
  EXPECT_EQ(game.RedrawAll(), 0);
  EXPECT_EQ(game.redrawPending, 1);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR: Could not redraw"});
}

TEST_F(MapDisplayControlTest, ThePartyTile) {
  // Unlocked, the party is on the centre cell wherever it stands.
  game.pcX = 3;
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre), '@');
  EXPECT_EQ(PartyCells(), 1);

  // Locked, it is drawn on its own cell, and not at all outside the view.
  game.screenLocking = game.lockedDraw = 1;
  game.pcX = kStart + 2;
  game.pcY = kStart + 1;
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(SeenAt(overhead, kCentre + 2, kCentre + 1), '@');
  EXPECT_EQ(PartyCells(), 1);
  game.pcX = game.pcY = 0;
  EXPECT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(PartyCells(), 0);

  // Hidden, it is nowhere.
  game.lockedDraw = 0;
  game.showParty = 0;
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(PartyCells(), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{});
}

TEST_F(MapDisplayControlTest, LineOfSight) {
  // The wall stands two rows above the centre; the row beyond it is hidden only by sight.
  const struct {
    uint8_t visibility, cheat, locked;
    char beyond;
  } cases[] = {{0, 0, 0, '.'}, {1, 0, 0, ' '}, {1, 1, 0, '.'}, {1, 0, 1, ' '}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.visibility) << int(c.cheat) << int(c.locked));
    game.VISIBILITY = c.visibility;
    game.cheatMode = c.cheat;
    game.screenLocking = c.locked;
    game.lockViewX = game.lockViewY = kCentre;
    ASSERT_EQ(game.RedrawAll(), 1);
    EXPECT_EQ(SeenAt(overhead, kCentre, kCentre - 2), '#');
    EXPECT_EQ(SeenAt(overhead, kCentre, kCentre - 3), c.beyond);
  }
  // Looked at from a locked cell beyond the wall, the centre's side is what it hides.
  game.screenLocking = 1;
  game.lockViewY = kCentre - 3;
  ASSERT_EQ(game.RedrawAll(), 1);
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre - 3), '.');
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre - 1), ' ');
  // A locked cell outside the view cannot be looked from.
  game.lockViewX = kViewCells;
  EXPECT_EQ(game.RedrawAll(), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR: Could not redraw"});
}

int NeedRedraw(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  host.redrawPending = 1;
  return 1;
}

TEST_F(MapDisplayControlTest, AScriptCommandThatChangedTheMapRedrawsItOnce) {
  game.commands.Set(scmd::kNeedRedraw, NeedRedraw);
  game.redrawDebug = 1;
  CScriptLine line;
  line.Init(0);
  line.commandID = scmd::kNeedRedraw;
  EXPECT_EQ(RunScriptCommand(game, &game.scriptEngine, &line, 1), 1);
  EXPECT_EQ(game.redrawPending, 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"RedrawAll"});
  EXPECT_EQ(SeenAt(overhead, kCentre, kCentre), '@');
}

TEST_F(MapDisplayControlTest, MovingWithTheScreenLocked) {
  const struct {
    uint8_t locking;
    int x, y;
    int viewX, viewY;  // the view's map position afterwards
    int lockX, lockY;  // lockViewX, lockViewY afterwards
  } cases[] = {
      {0, 12, 11, 12, 11, 0, 0},                                     // the view follows
      {1, 12, 11, kStart, kStart, kCentre + 2, kCentre + 1},         // inside: the view stays
      {1, 2, 3, 2, 3, kCentre, kCentre},                             // outside: it recentres
      {1, kStart - 5, kStart - 5, kStart, kStart, 0, 0},             // the view's corner
      {1, kStart + 6, kStart, kStart + 6, kStart, kCentre, kCentre}  // one past its edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.locking) << " " << c.x << "," << c.y);
    ASSERT_EQ(overhead.SetPosition(kStart, kStart), 1);
    game.screenLocking = c.locking;
    game.lockViewX = game.lockViewY = 0;
    EXPECT_EQ(game.MoveDisplayWithLock(c.x, c.y), 1);
    int x, y;
    overhead.GetPosition(&x, &y);
    EXPECT_EQ(x * 100 + y, c.viewX * 100 + c.viewY);
    EXPECT_EQ(game.lockViewX * 100 + game.lockViewY, c.lockX * 100 + c.lockY);
  }
}

TEST(MapDisplayDispatchTest, OperationsGoToTheDisplayOfTheMode) {
  for (uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(int(mode));
    GameDisplays g;
    g.game.displayMode = mode;
    const bool fp = mode == 2;

    ASSERT_EQ(g.game.MoveDisplay(12, 13), 1);
    int x, y;
    uint8_t facing;
    g.overhead.GetPosition(&x, &y);
    EXPECT_EQ(x == 12 && y == 13, !fp);
    g.firstPerson.GetPosition(&x, &y, &facing);
    EXPECT_EQ(x == 12 && y == 13, fp);

    ASSERT_EQ(g.game.SetOverlayTile(3, 4, kHero), 1);
    uint16_t ohTile = 0, fpTile = 0;
    g.overhead.GetOverlay()->GetCell(&ohTile, 3, 4);
    g.firstPerson.GetOverlay()->GetCell(&fpTile, 3, 4);
    EXPECT_EQ(ohTile, fp ? 0 : kHero);
    EXPECT_EQ(fpTile, fp ? kHero : 0);
    ASSERT_EQ(g.game.MoveOverlayTile(3, 4, 5, 4), 1);
    g.overhead.GetOverlay()->GetCell(&ohTile, 5, 4);
    g.firstPerson.GetOverlay()->GetCell(&fpTile, 5, 4);
    EXPECT_EQ(ohTile | fpTile, kHero);
    ASSERT_EQ(g.game.SetOverlayTilePair(6, 6, kWall, kGlass), 1);
    g.overhead.GetOverlay()->GetCell(&ohTile, 6, 6);
    g.firstPerson.GetOverlay()->GetCell(&fpTile, 6, 6);
    EXPECT_EQ(ohTile | fpTile, fp ? kGlass : kWall);

    // A blank display shows no tiles (the first-person grid keeps the zeros it started with).
    ASSERT_EQ(g.game.SetDarkness(1), 1);
    EXPECT_EQ(g.game.dark, 1);
    ASSERT_EQ(g.overhead.CreateSTMap(), 1);
    ASSERT_EQ(g.firstPerson.CreateScreenTileMap(), 1);
    EXPECT_EQ(SeenAt(g.overhead, 0, 0) == ' ', !fp);
    EXPECT_EQ(g.firstPerson.GetViewTile(1, 1) == 0, fp);

    // Attaching the map lights it again.
    ASSERT_EQ(g.game.AttachMapToDisplay(g.map), 1);
    EXPECT_EQ(g.game.dark, 0);
    ASSERT_EQ(g.overhead.CreateSTMap(), 1);
    ASSERT_EQ(g.firstPerson.CreateScreenTileMap(), 1);
    EXPECT_EQ(SeenAt(g.overhead, 0, 0), '.');
    EXPECT_EQ(g.firstPerson.GetViewTile(1, 1), kFloor);
  }
}

TEST_F(MapDisplayControlTest, UIModeAndStepSoundByMode) {
  const struct {
    uint8_t mode, uiMode;
    int stepSound;
  } cases[] = {{1, uimode::OVERHEAD, 2}, {2, uimode::FIRSTPERSON, 0}, {0, uimode::OVERHEAD, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    game.displayMode = c.mode;
    EXPECT_EQ(game.SetPlayUIMode(), 1);
    EXPECT_EQ(control.uiMode, c.uiMode);
    EXPECT_EQ(game.SetStepSoundByMode(), c.stepSound);
    EXPECT_EQ(game.stepSound, c.stepSound);
  }
}

TEST_F(MapDisplayControlTest, AnimationFollowsTheScenarioSwitches) {
  const struct {
    uint8_t on, animate, vmAnimate;
    uint8_t map, viewMap;
  } cases[] = {{1, 1, 1, 1, 1}, {1, 1, 0, 1, 0}, {1, 0, 1, 0, 0}, {0, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.on) << int(c.animate) << int(c.vmAnimate));
    game.SetAnimate(c.animate);
    game.VMANIMATE = c.vmAnimate;
    EXPECT_EQ(game.SetDisplayAnimation(c.on), 1);
    EXPECT_EQ(overhead.GetAnimate(), c.map);
    EXPECT_EQ(firstPerson.GetAnimate(), c.map);
    EXPECT_EQ(viewMap.GetAnimate(), c.viewMap);
  }
}

TEST_F(MapDisplayControlTest, TheMainDisplayPausesAgainUnlessCheating) {
  TextDisplay main;
  game.SetTextDisplays(&main, nullptr, nullptr);
  const struct {
    uint8_t textPause, cheat;
    int pauses;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    main.SetAutoPause(0);
    game.TEXTPAUSE = c.textPause;
    game.cheatMode = c.cheat;
    game.RestoreAutoPause();
    EXPECT_EQ(main.GetAutoPause(), c.pauses) << int(c.textPause) << int(c.cheat);
  }
}

TEST_F(MapDisplayControlTest, SoundsPlayOnlyWhileSoundIsOn) {
  game.soundOn = 0;
  EXPECT_EQ(game.PlaySound(5, 0), 1);
  game.soundOn = 1;
  EXPECT_EQ(game.PlaySound(0, 0), 1);  // no sound
  EXPECT_EQ(game.PlaySound(5, 0), 0);  // not in the (missing) set
}

}  // namespace
