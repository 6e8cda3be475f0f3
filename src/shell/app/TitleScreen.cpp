// Start-up: main.cfg, the main window, the main and full-screen text displays, the UI
// control, game.dat; then the title screen with the main menu.
#include <cstdio>
#include <new>
#include <string>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/RetainedLines.h"
#include "framework/System.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "shell/app/GameState.h"
#include "shell/app/GameUI.h"
#include "shell/app/MainConfig.h"
#include "world/GameUIControl.h"

namespace {

// Kept short: a window of 800 pixels may hold no more than 53 columns of the title's face.
constexpr const char* kCreditLine = "A small engine for tiled worlds and their tales";
constexpr const char* kMenuFirstEntry = "1: Start new game (default character)";
constexpr const char* kMenuEntries[] = {
    "2: Start new game (create character)",
    "3: Load and start current game",
    "4: Load and start saved game",
    "S: Set scenario ID",
    "A: Advanced options",
    "Q: Quit",
};
constexpr int kMenuBlockRows = 18;

// A failure once the main text display exists: printed there, and in a message box, since
// no key can reach a pause before the message handler is registered.
int FailStart(const char* message) {
  PrintStringLine(message);
  ShowMessageBox(message);
  return 0;
}

}  // namespace

int CGameUI::Start() {
  const std::string tried = configPath ? configPath : MainConfigPath(scenarioID);
  const int configRead = LoadMainConfig(configPath);
  ApplyRelWindowSize();
  if (!CreateMainWindow(0, fullScreen, windowWidth, windowHeight)) {
    ShowMessageBox("ERROR: Could not create main window");
    return 0;
  }
  // Before the main text display exists a line can only go to a message box.
  if (const std::string tooFar = PlaceTooFarOut("Main text display", tdX, tdY); !tooFar.empty()) {
    ShowMessageBox(tooFar.c_str());
    return 0;
  }
  if (!CreateMainTextDisplay()) {
    ShowMessageBox("ERROR: Could not create text display");
    return 0;
  }
  if (!CreateFSTextDisplay()) return FailStart("ERROR: Could not create FS text display");
  uiControl.reset(new (std::nothrow) CGameUIControl);
  if (!uiControl) return FailStart("ERROR: Could not create CGameUIControl object");
  SetMessageHandler(this);
  // The title screen covers the main text display: what start-up has to say is printed on the
  // title's display, and kept for every drawing of it.
  SwitchTextDisplay(fullText.get());
  if (!configRead) PrintLine("ERROR: Unable to read config file \"%s\"", tried.c_str());
  LoadGameState(&loadName);
  startLines = RetainedLines(*fullText);
  ShowTitleScreen();
  return 1;
}

int CGameUI::SetupTextDisplay(TextDisplay* display, int x, int y, int columns, int rows,
                              int bufferLines) {
  return display && display->SetWindow(GetMainWindow(), x, y) && display->SetSize(columns, rows) &&
         display->InitBuffer(bufferLines);
}

int CGameUI::CreateMainTextDisplay() {
  mainText.reset(new (std::nothrow) TextDisplay);
  if (!mainText) return 0;
  input.reset(new (std::nothrow) TextInputHandler(mainText.get()));
  if (!input) return 0;
  // Without its font no line could be read, as for the full-screen display.
  if (!SetupTextDisplay(mainText.get(), tdX, tdY, tdColumns, tdRows, tdBufferLines) ||
      !SetTextDisplayFont(mainText.get(), tdFontSize))
    return 0;
  if (tdAutoPosition) mainText->AutoTextSize(0, 0);
  mainText->SetPauseCallback(OnTextDisplayPause, 0);
  mainText->SetCaretEnabled(1);
  mainText->CreateCaret();
  SetTextInputHandler(input.get());
  return 1;
}

int CGameUI::CreateFSTextDisplay() {
  fullText.reset(new (std::nothrow) TextDisplay);
  if (!fullText || !SetupTextDisplay(fullText.get(), 0, 0, fsColumns, fsRows, fsBufferLines) ||
      !SetTextDisplayFont(fullText.get(), fsFontSize) || !fullText->AutoTextSize(0, 0) ||
      !fullText->AllocAttributes())
    return 0;
  fullText->SetCaretEnabled(1);
  return 1;
}

void CGameUI::ShowTitleScreen() {
  uiControl->uiMode = uimode::MAINMENU;
  fullText->SetCaretEnabled(1);
  SwitchTextDisplay(fullText.get());
  ShowMainMenu();
}

void CGameUI::ShowMainMenu() {
  // On a display too short for all of it the menu goes without its heading, so that no entry
  // scrolls away; what start-up said still comes first.
  PrintMainMenu(true);
  if (fullText->GetLinesUsed() > fullText->GetRows()) PrintMainMenu(false);
}

void CGameUI::PrintMainMenu(bool heading) {
  TextDisplay& fs = *fullText;
  fs.Clear();
  for (const std::string& line : startLines) fs.PrintClipped(line.c_str(), 1);
  if (!startLines.empty() && heading) fs.NewLine();
  if (heading) {
    // A quarter of the way down, unless what start-up said reaches further.
    if (fs.GetCursorLine() < int(double(fs.GetRows() - kMenuBlockRows) * 0.25))
      fs.SetCursorRowFraction(0.25, kMenuBlockRows);
    fs.PrintAligned(0.5, "Orvel Engine", 1);
    fs.NewLine();
    fs.PrintAligned(0.5, kCreditLine, 1);
    fs.NewLine();
    fs.NewLine();
    char scenarioLine[32];
    std::snprintf(scenarioLine, sizeof scenarioLine, "Scenario ID: %d", scenarioID);
    fs.PrintAligned(0.5, scenarioLine, 1);
    if (title) {
      fs.SetMarginFraction(0.05);
      fs.PrintAlignedWrap(0.5, title.get(), 1);
      fs.NewLine();
      fs.NewLine();
    }
  }
  fs.PrintAlignedMargin(0.5, kMenuFirstEntry, 1);
  for (const char* entry : kMenuEntries) fs.PrintClipped(entry, 1);
  if (heading) fs.NewLine();
  fs.Print("CHOICE: ");
}
