#include "shell/cheat/CheatGame.h"

#include <string>

#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "script/RunScript.h"
#include "shell/app/GameUI.h"
#include "shell/cheat/CheatConsole.h"
#include "shell/cheat/CheatNames.h"
#include "world/Game.h"

namespace {

constexpr uint8_t kWindCalm = 5;
constexpr uint8_t kWindChangeTurns = 10;
constexpr int kLastSFLAG = 254;

// The wind put away as the map's setting, or brought back from it.
void ToggleWind(CGame& game) {
  if (game.windDir) {
    if (game.curMapData) game.curMapData->WIND = game.windDir;
    game.windDir = 0;
    game.WIND = 0;
    game.DisplaySideBar();
    return;
  }
  game.WIND = 1;
  game.windDir = game.curMapData ? game.curMapData->WIND : 0;
}

int CouldNotLoad() {
  PrintLine("ERROR (RunScript): Could not load script");
  return 0;
}

// A typed line; false for an empty one.
bool AskText(const char* question, std::string* text) {
  PrintNoNewLine("%s", question);
  char* typed = nullptr;
  if (!GetStringDefault(&typed, nullptr)) return false;
  *text = typed;
  return true;
}

// The path of the script the menu chooses: 1 with a path, 0 for an SFLAG value out of range, 2
// for nothing to run.
int ChooseScript(CGame& game, std::string* path) {
  const std::string folder = GetScenarioDir(game.scenarioID) + "\\";
  for (;;) {
    for (const char* line :
         {"I: By ID (script[ID].dat", "F: By filename (starting from CWD)",
          "N: By name (script-[NAME].dat)", "T: Test script (script-test.dat)", "S: Set SFLAG"})
      PrintLine("%s", line);
    std::string text;
    switch (GetKey()) {
      case 'I': {
        PrintNoNewLine("ID? ");
        uint16_t id = 0;
        if (!GetUShort(&id)) return 2;
        *path = folder + "script" + std::to_string(id) + ".dat";
        return 1;
      }
      case 'F':
        if (!AskText("Filename? ", &text)) return 2;
        // Names typed here stay inside the working folder.
        *path = TypedNameStaysInside(text.c_str()) ? text : "";
        return 1;
      case 'N':
        if (!AskText("Name? ", &text)) return 2;
        *path = TypedNameStaysInside(text.c_str()) ? folder + "script-" + text + ".dat" : "";
        return 1;
      case 'T':
        *path = folder + "script-test.dat";
        return 1;
      case 'S': {
        PrintNoNewLine("ID? ");
        int value = 0;
        if (GetInt(&value)) {
          if (value < 0 || value > kLastSFLAG) {
            PrintLine("ERROR (RunScript): Invalid SFLAG value %d", value);
            return 0;
          }
          game.SFLAG = uint8_t(value);
        }
        break;
      }
      default:
        return 2;
    }
  }
}

// The reload failed on definitions already freed: the game cannot go on, as after a failed
// load from the main menu.
void TearDown(CGameUI& ui) {
  PrintLine("ERROR: Failed to load current game");
  PressAnyKey();
  ui.FreeGame();
  ui.ShowTitleScreen();
}

}  // namespace

int CheatSetWind(CGame& game) {
  for (const char* line :
       {"T: Toggle On/Off", "N: North", "E: East", "S: South", "W: West", "C: Calm"})
    PrintLine("%s", line);
  PrintNoNewLine("? ");
  switch (AskCheatKey()) {
    case 'N':
      game.windDir = 1;
      break;
    case 'E':
      game.windDir = 2;
      break;
    case 'S':
      game.windDir = 3;
      break;
    case 'W':
      game.windDir = 4;
      break;
    case 'C':
      game.windDir = kWindCalm;
      break;
    case 'T':
      ToggleWind(game);
      break;
    default:
      return 1;
  }
  if (game.windDir) {
    game.windCounter = kWindChangeTurns;
    game.DisplaySideBar();
  }
  return 1;
}

int CheatSetAI(CGame& game) {
  PrintLine("D: Toggle diagonal (%d)", game.aiDiagonal);
  PrintLine("M: Move type (%d)", game.aiMoveType);
  PrintNoNewLine("? ");
  switch (AskCheatKey()) {
    case 'D':
      game.aiDiagonal = !game.aiDiagonal;
      break;
    case 'M': {
      PrintNoNewLine("Value? ");
      int value = 0;
      if (!GetInt(&value)) break;
      if (value > 0)
        game.aiMoveType = uint8_t(value);
      else
        PrintLine("Invalid value %d", value);
      break;
    }
    default:
      break;
  }
  return 1;
}

int CheatRunScript(CGame& game) {
  std::string path;
  const int chosen = ChooseScript(game, &path);
  if (chosen != 1) return chosen ? 1 : 0;
  if (path.empty()) return CouldNotLoad();
  ScriptPtr script(LoadScriptFile(path.c_str(), game.scenarioID));
  if (!script) return CouldNotLoad();
  return RunScript(game, script.get());
}

int CheatResetGame(CGameUI& ui) {
  CGame& game = *ui.game;
  PrintNoNewLine("Do you wish to reset the game? ");
  if (!GetYesNo()) return 2;
  if (!game.SaveGame()) return 0;
  game.FreeScenarioData();
  // As ReloadCurrentGame, but a reload the player cancels at the version warning cannot leave
  // play going on either.
  if (!game.LoadScenarioData() || game.CheckSaveVersion(nullptr) != 1 ||
      !game.LoadGameAndPlay(nullptr)) {
    TearDown(ui);
    return 0;
  }
  game.arrivalKind = arrival::NONE;
  return 1;
}
