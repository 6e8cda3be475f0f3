/*
 * Saves the game in play or leaves it, asking the player for confirmation before the program ends.
 */
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Window.h"
#include "shell/app/GameState.h"
#include "shell/app/GameUI.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

int CGameUI::SaveGameAndState() {
  if (!game) return 0;
  const int saved = SaveNamedGame(*game);
  if (saved != 1) return saved;
  // Read back only after a successful save, because the state goes under the game's current save
  // name.
  game->GetSaveName(&loadName);
  SaveGameState(loadName.get());
  return 1;
}

int CGameUI::QuitGame(uint8_t withoutSaving) {
  if (!game) return 0;
  if (withoutSaving) {
    PrintLine("QUIT");
  } else {
    PrintLine("QUIT AND SAVE");
    if (!game->PromptSaveGame()) return 0;
  }
  if (ConfirmQuit())
    QuitApp();
  else
    Reprompt(*game);
  return 1;
}
