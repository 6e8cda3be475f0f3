// The keys of the main menu, the special tools menu and the tools of the shell itself.
#include <cstdio>
#include <string>

#include "data/saves/SaveFolders.h"
#include "data/saves/SavePrompts.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "framework/System.h"
#include "framework/TextDisplay.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "shell/app/MainConfig.h"
#include "shell/tools/BitmapTools.h"
#include "shell/tools/CombinedFileTool.h"
#include "shell/tools/DataFileStripTool.h"
#include "shell/tools/SoundSetPlayer.h"
#include "shell/tools/VFDisplayTool.h"
#include "world/Game.h"

namespace {

constexpr int kKeyF2 = vk::F1 + 1, kKeyF11 = vk::F1 + 10;

// Prints "Scenario ID? " and reads the new id and that scenario's main.cfg.
void SetScenario(CGameUI& ui) {
  PrintNoNewLine("Scenario ID? ");
  int id = ParseDecimal(GetString(kInputLimit));
  if (id >= 1) {
    ui.startLines.clear();  // they were of the scenario left
    ui.ResetMainConfig();
    const std::string path = MainConfigPath(id);
    if (ui.LoadMainConfig(path.c_str())) {
      ui.scenarioID = uint16_t(id);
      ui.FreeGame();
    } else {
      PrintLine("ERROR: Failed to read config file (%s)", path.c_str());
      PressAnyKey();
      ui.scenarioID = 0;
    }
  }
  ui.ShowMainMenu();
}

// ---- the entries that make a game, and their endings

void Back(CGameUI& ui) { ui.ShowMainMenu(); }

void PauseAndBack(CGameUI& ui) {
  PressAnyKey();
  ui.ShowMainMenu();
}

// With no valid scenario no game can be made. Before its current save is used, what a kill
// left of a save or load there is settled.
bool ScenarioChosen(CGameUI& ui) {
  if (ui.scenarioID) {
    SettleInterruptedSaves(ui.scenarioID);
    return true;
  }
  PrintLine("Please select a valid scenario first");
  PauseAndBack(ui);
  return false;
}

// The game is freed again and the title screen shown after a key pause.
void TearDown(CGameUI& ui) {
  ui.FreeGame();
  PressAnyKey();
  ui.ShowTitleScreen();
}

// The set-up of a game; when it fails it has paused on its message and the menu is drawn
// again.
bool GameMade(CGameUI& ui) {
  if (!ui.InitGame()) {
    Back(ui);
    return false;
  }
  PrintNewLine();
  return true;
}

// Play on a loaded game, which may have ended already and asks for the End Menu.
void StartLoaded(CGameUI& ui) {
  if (!ui.StartGame()) return TearDown(ui);
  ui.CheckEndMenu();
}

void NewGameDefault(CGameUI& ui) {
  if (!ScenarioChosen(ui) || !GameMade(ui)) return;
  if (!NewGameDChar(*ui.game)) {
    PrintLine("ERROR: Failed to create new game");
    return TearDown(ui);
  }
  if (!ui.StartGame()) TearDown(ui);
}

void NewGameCreated(CGameUI& ui) {
  if (!ScenarioChosen(ui) || !GameMade(ui)) return;
  const int made = ui.game->NewGameCreateChar();
  if (made == 1) {
    if (!ui.StartGame()) TearDown(ui);
    return;
  }
  PrintLine(made == 2 ? "Canceled" : "ERROR: Failed to create new game");
  TearDown(ui);
}

void LoadCurrent(CGameUI& ui) {
  if (!ScenarioChosen(ui)) return;
  if (!ui.CurrentSaveExists()) {
    PrintLine("Current save does not exist");
    return PauseAndBack(ui);
  }
  if (!GameMade(ui)) return;
  const int version = ui.game->CheckSaveVersion(nullptr);
  if (version == 2) return TearDown(ui);
  if (!version || !LoadCurrentGame(*ui.game)) {
    PrintLine("ERROR: Failed to load current game");
    return TearDown(ui);
  }
  StartLoaded(ui);
}

// The save folder to load, and the save under its own name when asked for. False when the
// player chose none; the menu is then drawn again after a key pause.
bool ChooseSave(CGameUI& ui, std::string* path, const char** folder,
                std::string* chosen = nullptr) {
  if (PromptSetupLoad(path, &ui.loadName, ui.scenarioID, chosen) != 1) {
    PauseAndBack(ui);
    return false;
  }
  *folder = path->c_str();
  return true;
}

void LoadSaved(CGameUI& ui) {
  if (!ScenarioChosen(ui)) return;
  std::string path;
  const char* folder = nullptr;
  if (!ChooseSave(ui, &path, &folder) || !GameMade(ui)) return;
  const int version = ui.game->CheckSaveVersion(folder);
  if (version == 2) return TearDown(ui);
  if (!version || !ui.game->LoadGame(folder)) {
    PrintLine("ERROR: Failed to load saved game");
    return TearDown(ui);
  }
  StartLoaded(ui);
}

constexpr int kAdvancedBlockRows = 9;

void AdvancedOptions(CGameUI& ui) {
  TextDisplay& fs = *ui.fullText;
  fs.Clear();
  fs.SetCursorRowFraction(0.5, kAdvancedBlockRows);
  fs.PrintAligned(0.5, "Advanced Options Menu", 1);
  fs.NewLine();
  fs.PrintAlignedMargin(0.5, "1: Convert and load from old save", 1);
  fs.NewLine();
  fs.Print("CHOICE: ");
  if (GetKey() != '1') {
    PrintLine("NONE");
    return PauseAndBack(ui);
  }
  PrintLine("1");
  std::string path, chosen;
  const char* folder = nullptr;
  if (!ChooseSave(ui, &path, &folder, &chosen) || !GameMade(ui)) return;
  if (ui.game->ConvertOldSave(folder, chosen.c_str()) != 1) return TearDown(ui);
  StartLoaded(ui);
}

void Quit(CGameUI& ui) {
  if (ConfirmQuit())
    QuitApp();
  else
    ui.ShowMainMenu();
}

void TestRoutine(CGameUI& ui) {
  PrintLine("Test Routine");
  ui.RunTestRoutine();
  ui.ShowMainMenu();
}

// ---- the special tools menu

struct ToolEntry {
  int key;
  const char* text;
  void (*run)(CGameUI& ui);
};

void VFDisplay(CGameUI& ui) { VFDisplayTool(ui.scenarioID); }
void SoundPlayer(CGameUI&) { SoundSetPlayer(); }
void BitmapConversion(CGameUI&) { BitmapConversionTool(); }
void Viewer(CGameUI&) { ImageViewer(); }
void DataFileStrip(CGameUI&) { UIDataFileStripTool(); }
void CombinedFiles(CGameUI&) { CombinedFileTool(); }
void Benchmarks(CGameUI& ui) { ui.RunTextBenchmarks(); }
void DebugOptions(CGameUI& ui) { ui.DebugOptionsMenu(); }

constexpr ToolEntry kTools[] = {
    {'A', "A: Vector Frame Display", VFDisplay},
    {'B', "B: Sound Set Player", SoundPlayer},
    {'C', "C: Bitmap Conversion Tool", BitmapConversion},
    {'D', "D: Image Viewer", Viewer},
    {'E', "E: Data File Strip Tool", DataFileStrip},
    {'F', "F: Combine File Tool", CombinedFiles},
    {'Z', "Z: Benchmarks", Benchmarks},
    {kKeyF2, nullptr, DebugOptions},
};
constexpr int kToolsBlockRows = 11;

void SpecialTools(CGameUI& ui) {
  TextDisplay& fs = *ui.fullText;
  fs.Clear();
  fs.SetCursorRowFraction(0.5, kToolsBlockRows);
  fs.PrintAligned(0.5, "Special Options Menu", 1);
  fs.NewLine();
  bool first = true;
  for (const ToolEntry& tool : kTools) {
    if (!tool.text) continue;
    if (first)
      fs.PrintAlignedMargin(0.5, tool.text, 1);
    else
      fs.PrintClipped(tool.text, 1);
    first = false;
  }
  fs.NewLine();
  fs.Print("CHOICE: ");
  const int key = GetKey();
  SwitchTextDisplay(ui.mainText.get());
  for (const ToolEntry& tool : kTools)
    if (tool.key == key) tool.run(ui);
  SwitchTextDisplay(ui.fullText.get());
  ui.ShowMainMenu();
}

// ---- the main menu's keys

struct MenuKey {
  int key;
  bool echo;  // the key's character on its own line first
  void (*run)(CGameUI& ui);
};

// The digits are those of the main row: the keypad's are other keys.
constexpr MenuKey kMenuKeys[] = {
    {'1', true, NewGameDefault},   {'2', true, NewGameCreated},
    {'3', true, LoadCurrent},      {'4', true, LoadSaved},
    {'S', true, SetScenario},      {'D', true, SetScenario},
    {'A', false, AdvancedOptions}, {'Q', true, Quit},
    {vk::F1, false, Back},         {kKeyF2, false, SpecialTools},
    {kKeyF11, false, TestRoutine},
};

}  // namespace

int CGameUI::MainMenuKey(uint32_t message, uintptr_t key) {
  if (message != plat::kMsgKeyDown) return 1;
  for (const MenuKey& entry : kMenuKeys) {
    if (uintptr_t(entry.key) != key) continue;
    if (entry.echo) PrintLine("%c", char(entry.key));
    entry.run(*this);
    break;
  }
  return 1;
}

int CGameUI::CurrentSaveExists() {
  const std::string folder = MakeSaveDirPath(scenarioID);
  return AFileExists(folder.c_str()) && AFileExists(JoinPath(folder, GetPCFileName()).c_str());
}

void CGameUI::DebugOptionsMenu() {
  PrintLine("OPTIONS MENU");
  PrintNewLine();
  PrintLine("*** Options Menu ***");
  PrintLine("D: Toggle Debug Messages");
  PrintNoNewLine("> ");
  if (GetKey() == 'D') {
    PrintLine("Toggle DBG");
    PrintLine(ToggleDBG() ? "DBG ON" : "DBG OFF");
    PressAnyKey();
  } else {
    PrintNewLine();
  }
}

void CGameUI::RunTextBenchmarks() {
  for (;;) {
    PrintLine("*** Benchmarks ***");
    PrintLine("0: Exit");
    PrintLine("1) TextDisplay");
    PrintLine("2) TD");
    PrintNoNewLine("Choice: ");
    const int choice = ParseDecimal(GetString(kInputLimit));
    if (choice == 0) return;
    PrintNoNewLine("Iterations: ");
    const int count = ParseDecimal(GetString(kInputLimit));
    char stamp[64];
    GetTimeStampString(stamp, sizeof stamp);
    for (int i = 0; i < count && choice == 1; ++i) PrintLine("TEST LINE");
    for (int i = 0; i < count && choice == 2; ++i) PrintLine("TEST LINE %d", i);
    PrintLine("Start time: %s", stamp);
    GetTimeStampString(stamp, sizeof stamp);
    PrintLine("End time: %s", stamp);
  }
}

void CGameUI::RunTestRoutine() { PressAnyKey(); }
