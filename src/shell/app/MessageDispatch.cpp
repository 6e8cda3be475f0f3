// Every message of the main window: what does not depend on the UI mode, the input filter,
// and the key handler of the current mode; the End Menu check and text-only mode.
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

constexpr uintptr_t kTextOnlyKey = vk::F1 + 8;  // F9

uint8_t UIMode(const CGameUI& ui) {
  return ui.uiControl ? ui.uiControl->uiMode : uint8_t(uimode::NONE);
}

bool IsMapMode(uint8_t mode) { return mode >= uimode::OVERHEAD && mode <= uimode::PICTURE; }

// The game timer's tick: the display of the mode gets the frame counter, which then runs on.
void AnimationTick(CGameUI& ui) {
  switch (UIMode(ui)) {
    case uimode::OVERHEAD:
      if (ui.ohDisplay) ui.ohDisplay->Animate(ui.frameCounter);
      break;
    case uimode::FIRSTPERSON:
      if (ui.fpDisplay) ui.fpDisplay->Animate(ui.frameCounter);
      break;
    case uimode::VIEWMAP:
      if (ui.vmDisplay) ui.vmDisplay->Animate(ui.frameCounter);
      break;
  }
  if (++ui.frameCounter > ui.frameCounterMax) ui.frameCounter = 0;
}

void RunModeKey(CGameUI& ui, uint32_t message, uintptr_t wParam) {
  uint8_t mode = UIMode(ui);
  ModeKeyHandler handler = mode < ui.modeKeys.size() ? ui.modeKeys[mode] : nullptr;
  if (!handler || handler(ui, message, wParam)) return;
  PrintLine("ERROR (GAME UI): Error in game routine");
  if (ui.game) Reprompt(*ui.game);
}

}  // namespace

int CGameUI::HandleMessage(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t,
                           MessageResult*) {
  switch (message) {
    case plat::kMsgDestroy:
      QuitApp();
      return 1;
    case plat::kMsgPaint:
      ValidateMainWindow();
      break;
    case plat::kMsgKeyDown:
      // Before the input filter, so that it works at a prompt too.
      if (wParam == kTextOnlyKey) {
        ToggleTextOnly();
        return 1;
      }
      break;
    case plat::kMsgTimer:
      AnimationTick(*this);
      return 1;
  }
  if (input && input->HandleMessage(message, wParam)) return 1;
  if (GetASleepDepth() > 0) return 1;  // no command starts inside a timed wait
  RunModeKey(*this, message, wParam);
  // The default window procedure sees it too.
  return 0;
}

void CGameUI::CheckEndMenu() {
  if (!uiControl || !uiControl->endMenuRequest) return;
  endMenu(*this);
  uiControl->endMenuRequest = 0;
}

void CGameUI::ToggleTextOnly() {
  if (!game || !IsMapMode(UIMode(*this)) || !mainText) return;
  if (!textOnly) {
    textOnly = 1;
    displaysOn = 0;
    game->SetDisplaysOn(0);
    // The side bar goes from under the text, and the game writes none until it is back.
    if (sideText) sideText->BlankWindow();
    game->sideText = nullptr;
    PlaceMainText(0, 0);
    game->SetDisplayAnimation(0);
  } else {
    textOnly = 0;
    PlaceMainText(tdX, tdY);
    displaysOn = 1;
    game->SetDisplaysOn(1);
    game->sideText = sideText.get();
    if (sideText) sideText->Redraw();
    game->DisplaySideBar();
    game->SetDisplayAnimation(1);
  }
}

void CGameUI::PlaceMainText(int x, int y) {
  TextDisplay& td = *mainText;
  td.HideCaret();
  td.BlankWindow();
  td.SetOrigin(x, y);
  if (tdAutoPosition) {
    int height = 0;
    GetClientSize(nullptr, &height);
    td.AutoTextSize(tdWidthLimit, height);
  }
  td.FitPauseLines();
  td.Redraw();
  td.ShowCaret();
}
