#include "shell/cheat/CheatMode.h"

#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// The frame after the step in the current display, shown at once; -1 when a step failed.
int StepFrame(CGame& game, int step) {
  if (game.displayMode == kDisplayFirstPerson) {
    CMVDisplay* display = game.fpDisplay;
    if (!display || !display->AdjustAnimFrame(step) || !display->Render() || !display->Display())
      return -1;
    return display->GetAnimFrame();
  }
  CMDisplay* display = game.ohDisplay;
  if (!display || !display->AdjustAnimFrame(step) || !display->CreateSTMap() ||
      !display->CreateSFMap() || !display->RenderFSBuffer() || !display->Display())
    return -1;
  return display->GetSixthField();
}

// The developer's own test; nothing yet.
int TestRoutine(CGame&) { return 1; }

}  // namespace

int ToggleCheatMode(CGame& game) {
  if (!game.IsCheatAllowed()) return 1;
  if (!game.cheatMode) {
    game.cheatMode = 1;
    PrintLine("Cheat mode on");
    PrintPositionLine(game);
    game.showParty = 0;
    // RestoreAutoPause leaves it off for as long as cheat mode lasts.
    if (game.mainText) game.mainText->SetAutoPause(0);
    return game.RedrawAll();
  }
  game.cheatMode = 0;
  PrintLine("Cheat mode off");
  game.showParty = 1;
  game.RestoreAutoPause();
  Reprompt(game);
  return game.RedrawAll();
}

int AdjustAnimationFrame(CGame& game, int step) {
  if (!game.cheatMode || !game.displaysOn) return 1;
  const int frame = StepFrame(game, step);
  if (frame < 0) return 0;
  PrintLine("ADJUST ANIMATION FRAME: %d", frame);
  Reprompt(game);
  return 1;
}

int RunTestKey(CGame& game) {
  const int result = TestRoutine(game);
  Reprompt(game);
  return result;
}
