// The keys of the two screens the game shows over play: the view map, which scrolls and
// centres, and the picture, which only lets the player quit. Neither consults the keymap.
#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/Platform.h"
#include "shell/app/GameUI.h"
#include "shell/app/KeyTables.h"

namespace {

// Not while the text alone fills the window.
void RedrawSidebar(CGameUI& ui) {
  if (ui.sideText && ui.displaysOn) ui.sideText->Redraw();
}

}  // namespace

int CGameUI::ViewMapKey(uint32_t message, uintptr_t key) {
  if (!game) return 1;
  if (message == plat::kMsgPaint) {
    if (displaysOn && vmDisplay) vmDisplay->DisplayFSB();
    RedrawSidebar(*this);
    return 1;
  }
  if (message != plat::kMsgKeyDown) return 1;
  const ScreenKeyRow* row = FindViewMapKey(int(key));
  if (!row || !row->commands.plain) return 1;
  return row->commands.plain(*this);
}

int CGameUI::PictureKey(uint32_t message, uintptr_t key) {
  if (message == plat::kMsgPaint) {
    if (displaysOn && imageDisplay) imageDisplay->Display();
    RedrawSidebar(*this);
  } else if (message == plat::kMsgKeyDown) {
    if (const ScreenKeyRow* row = FindPictureKey(int(key))) {
      const KeyCommand command =
          input && input->IsCtrlDown() ? row->commands.held : row->commands.plain;
      if (command) command(*this);
    }
  }
  return 1;
}
