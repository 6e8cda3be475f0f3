// The application object's life: its mode table and the services it gives the game at construction,
// and its tear-down.
#include "shell/app/GameUI.h"

#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArraySet.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/TextFont.h"
#include "framework/TextInputHandler.h"
#include "plugins/GamePlugIns.h"
#include "shell/app/Keymap.h"
#include "shell/commands/CommandFrame.h"
#include "shell/commands/InfoCommands.h"
#include "shell/commands/MoveCommands.h"
#include "shell/creation/CreateCharacter.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/game/PlugInService.h"
#include "world/game/ShellServices.h"

namespace {

template <int (CGameUI::*handler)(uint32_t, uintptr_t)>
int ModeKeys(CGameUI& ui, uint32_t message, uintptr_t key) {
  return (ui.*handler)(message, key);
}

void RunEndMenu(CGameUI& ui) { ui.EndMenu(); }

// What the game asks of the shell.
constexpr ShellServices kShellServices = {LoadPCTemplate, CreateCharacter, Reprompt,
                                          PassTurn,       Stats,           StatsList};

}  // namespace

CGameUI::CGameUI()
    : modeKeys{nullptr,
               ModeKeys<&CGameUI::MainMenuKey>,
               ModeKeys<&CGameUI::OverheadKey>,
               ModeKeys<&CGameUI::FirstPersonKey>,
               ModeKeys<&CGameUI::ViewMapKey>,
               ModeKeys<&CGameUI::PictureKey>},
      endMenu(RunEndMenu) {
  SetShellServices(&kShellServices);
  SetPlugInService(&GamePlugIns());
}

CGameUI::~CGameUI() {
  SetMessageHandler(nullptr);
  if (GetShellServices() == &kShellServices) SetShellServices(nullptr);
  game.reset();
  // After the game, which releases its plug-in manager through the service.
  if (GetPlugInService() == &GamePlugIns()) SetPlugInService(nullptr);
  title.reset();
  // Nothing may print through the handler or the displays once they are gone.
  if (GetTextInputHandler() == input.get()) SetTextInputHandler(nullptr);
  TextDisplay* current = GetTextDisplay();
  if (current &&
      (current == mainText.get() || current == fullText.get() || current == sideText.get()))
    SetTextDisplay(nullptr);
  input.reset();
  mainText.reset();
  fullText.reset();
  sideText.reset();
  ohDisplay.reset();
  ohFrameSet.reset();
  ohTileSet.reset();
  FreeFPEngine();
  FreeViewMap();
  FreeImageDisplay();
  // Closing the window during play must not leak them.
  unusedKeys.reset();
  overrideKeys.reset();
  uiControl.reset();
  fontSpec.reset();
  loadName.reset();
}
