// The End Menu of a game that has ended, which keeps the player out of play until a game is
// loaded or restarted or the player leaves; and the way back to the title screen that it shares
// with the options menu.
#include <string>

#include "data/saves/SavePrompts.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/zoom/ZoomMaps.h"

namespace {

void ShowEndMenu(const CGameUI& ui) {
  PrintLine("*** End Menu ***");
  PrintLine("Q: Quit game");
  PrintLine("M: Quit to main menu");
  PrintLine("R: Restart game (from current save)");
  PrintLine("L: Load game");
  if (ui.uiControl->saveAllowed) PrintLine("S: Save game");
  PrintNoNewLine("> ");
}

// The save folder the player names. False, after a key pause, when there is none to load.
bool ChooseSave(CGameUI& ui, std::string* path, const char** folder) {
  if (PromptSetupLoad(path, &ui.loadName, ui.scenarioID) != 1 ||
      ui.game->CheckSaveVersion(path->c_str()) != 1) {
    PressAnyKey();
    return false;
  }
  *folder = path->c_str();
  return true;
}

// Play goes on from the save (null: the current one), unless the load failed or the loaded game
// has ended already.
bool PlayFrom(CGameUI& ui, const char* folder) {
  CGameUIControl& control = *ui.uiControl;
  control.endMenuRequest = 0;
  if (!ui.game->LoadGameAndPlay(folder)) {
    control.endMenuRequest = 1;
    return false;
  }
  return !control.endMenuRequest;
}

void Save(CGameUI& ui) {
  if (!ui.uiControl->saveAllowed) {
    PrintNewLine();
    return;
  }
  PrintLine("Save Game");
  CGame& game = *ui.game;
  // A battle's own split would refuse the save, and the zoom map would be no place to load.
  if (!LeaveEndedZoomBattle(game)) {
    PrintLine("ERROR (EndMenu): Could not return from the zoom map; nothing saved");
    return;
  }
  // Also where the map forbids saving: the game is over.
  game.SetMapSaveAllowed(1);
  // The dead party is saved under its name alone: R restarts from before the death.
  SaveNamedGame(game, !game.won);
}

}  // namespace

int CGameUI::EndMenu() {
  if (!game) return 1;
  for (;;) {
    ShowEndMenu(*this);
    const int key = GetKey();
    if (IsQuitting()) return 1;
    switch (key) {
      case 'L': {
        PrintLine("Load Game");
        std::string path;
        const char* folder = nullptr;
        if (ChooseSave(*this, &path, &folder) && PlayFrom(*this, folder)) return 1;
        break;
      }
      case 'R':
        PrintLine("Restart");
        if (PlayFrom(*this, nullptr)) return 1;
        break;
      case 'S':
        Save(*this);
        break;
      case 'M':
        PrintLine("Main Menu");
        ReturnToMainMenu();
        return 1;
      case 'Q':
        PrintLine("Quit");
        QuitApp();
        return 1;
      case vk::F12:
        if (!game->IsCheatAllowed()) {
          PrintNewLine();
          break;
        }
        // What a failed load left is no game to go back to.
        if (game->noGameLoaded) {
          PrintLine("NO GAME LOADED!");
          break;
        }
        PrintLine("(DEBUG EXIT)");
        if (uiControl->uiMode == uimode::NONE) game->RefreshPlayScreen();
        return 1;
      default:
        PrintNewLine();
        break;
    }
  }
}

void CGameUI::ReturnToMainMenu() {
  game->ClearDisplay();
  if (sideText) sideText->BlankWindow();
  FreeGame();
  ShowTitleScreen();
}
