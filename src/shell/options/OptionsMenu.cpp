// The options menu of play (F2), its advanced options and the bug-fix repairs. Each reads one
// key or one line and acts at once; none takes a game turn.
#include <cstdint>

#include "display/MDisplay.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "shell/app/Help.h"
#include "shell/commands/CommandFrame.h"
#include "shell/commands/InfoCommands.h"
#include "shell/commands/MagicCommands.h"
#include "world/Game.h"

namespace {

constexpr int kF2 = vk::F1 + 1;

// A menu entry: its key, the word echoed after "> " (null when the entry prints its own), what
// it does, and whether the prompt follows.
struct MenuEntry {
  int key;
  const char* word;
  void (*run)(CGameUI& ui);
  bool prompt;
};

// A menu longer than the text area pauses a window-full at a time, as any long text does, so
// that its first entries are read before they scroll away.
template <size_t n>
void ShowMenu(const char* const (&lines)[n]) {
  for (const char* line : lines) PrintStringLine(line);
  PrintNoNewLine("> ");
}

template <size_t n>
void RunEntry(CGameUI& ui, const MenuEntry (&entries)[n], int key) {
  for (const MenuEntry& entry : entries) {
    if (entry.key != key) continue;
    if (entry.word) PrintStringLine(entry.word);
    entry.run(ui);
    if (entry.prompt) Reprompt(*ui.game);
    return;
  }
  PrintNewLine();
  Reprompt(*ui.game);
}

// The low byte of the number typed on a line.
uint8_t AskByte() { return uint8_t(ParseDecimal(GetString(kInputLimit))); }

// ---- the options

void Quit(CGameUI& ui) {
  if (ConfirmQuit())
    QuitApp();
  else
    Reprompt(*ui.game);
}

void MainMenu(CGameUI& ui) {
  if (!ConfirmQuit()) {
    Reprompt(*ui.game);
    return;
  }
  PrintNewLine();
  ui.ReturnToMainMenu();
}

void Save(CGameUI& ui) { ui.SaveGameAndState(); }

void Load(CGameUI& ui) { ui.game->PromptLoadGame(); }

void Restart(CGameUI& ui) {
  PrintNoNewLine("Are you sure you want to restart? ");
  if (!GetYesNo()) {
    Reprompt(*ui.game);
    return;
  }
  PrintNewLine();
  ui.game->ReloadCurrentGame();
}

void Sound(CGameUI& ui) { ToggleSound(*ui.game); }

void Animation(CGameUI& ui) {
  CGame& game = *ui.game;
  game.SetAnimate(!game.GetAnimate());
  // With the displays off, turning them on again gives them the new setting.
  if (ui.displaysOn) game.SetDisplayAnimation(1);
  PrintLine("Animation: %d", game.GetAnimate());
}

void TextPause(CGameUI& ui) { ToggleTextPause(*ui.game); }

void Verbosity(CGameUI& ui) {
  CGame& game = *ui.game;
  PrintLine("Set Verbosity (current %d)", GetVerbosity(game));
  PrintLine("1: Minimum messages");
  PrintLine("2: Standard messages");
  PrintLine("3: Extra messages");
  PrintLine("4: Advanced messages");
  PrintNoNewLine("Level? ");
  const uint8_t level = AskByte();
  if (level < 1 || level > 4) return;
  SetVerbosity(game, level);
  PrintLine("Done");
}

void Inventory(CGameUI& ui) { InventoryOptions(*ui.game); }

void SpellOrder(CGameUI& ui) { ReorderKnownSpellList(*ui.game); }

void Casting(CGameUI& ui) { SwitchCastingMode(*ui.game); }

void HelpFile(CGameUI& ui) { OutputHelpToFile(*ui.game); }

// ---- the advanced options

void BugFixes(CGameUI& ui) { ui.BugFixOptionsMenu(); }

void Debug(CGameUI&) { PrintLine(ToggleDBG() ? "DBG ON" : "DBG OFF"); }

void RedrawDebug(CGameUI& ui) { ToggleRedrawDebug(*ui.game); }

// A failure ends the menu without the prompt.
void DrawMode(CGameUI& ui) {
  CMDisplay& overhead = *ui.ohDisplay;
  if (!overhead.SetFSBMode(!overhead.GetFSBMode())) {
    PrintLine("Failed to initialize FSB mode");
    return;
  }
  PrintLine(overhead.GetFSBMode() ? "FSB Mode" : "Standard Mode");
  Reprompt(*ui.game);
}

constexpr const char* kAdvancedLines[] = {
    "ADVANCED OPTIONS",         "*** Advanced Options ***",    "B: Bug fix options",
    "D: Toggle Debug Messages", "R: Toggle Redraw Debug Mode", "W: Toggle Draw Mode",
};

constexpr MenuEntry kAdvancedEntries[] = {
    {'B', nullptr, BugFixes, false},
    {'D', "Toggle DBG", Debug, true},
    {'R', "Toggle Redraw DBG", RedrawDebug, true},
    {'W', "Toggle Draw Mode", DrawMode, false},
};

void Advanced(CGameUI& ui) {
  ShowMenu(kAdvancedLines);
  RunEntry(ui, kAdvancedEntries, GetKey());
}

constexpr const char* kOptionLines[] = {
    "OPTIONS",
    "*** Options ***",
    "Q: Quit Game",
    "M: Quit to Main Menu",
    "S: Save Game",
    "L: Load Game",
    "R: Restart Game (from current save)",
    "N: Toggle Sound",
    "A: Toggle Animation",
    "P: Toggle Text Pause",
    "V: Set Verbosity",
    "I: Inventory options",
    "K: Reorder Known Spell List",
    "C: Casting options",
    "F1: Output help to text file",
    "F2: Advanced options",
};

constexpr MenuEntry kOptionEntries[] = {
    {'Q', "Quit", Quit, false},
    {'M', "Main Menu", MainMenu, false},
    {'S', "Save Game", Save, false},
    {'L', "Load Game", Load, false},
    {'R', "Restart", Restart, false},
    {'N', "Toggle Sound On/Off", Sound, true},
    {'A', "Toggle Animation", Animation, true},
    {'P', "Toggle Text Pause On/Off", TextPause, true},
    {'V', nullptr, Verbosity, true},
    {'I', "Inventory options", Inventory, false},
    {'K', "Reorder Known Spell List", SpellOrder, false},
    {'C', "Casting options", Casting, false},
    {vk::F1, "Output help to text file", HelpFile, false},
    {kF2, nullptr, Advanced, false},
};

constexpr const char* kBugFixLines[] = {
    "BUG FIX OPTIONS",
    "*** Bug Fix Options ***",
    "1: Remove invalid exit point",
    "2: Recalculate attribute-related values",
    "3: Restore lost flags from party member",
    "4: Recalculate encumbrance",
};

}  // namespace

void CGameUI::OptionsMenu() {
  ShowMenu(kOptionLines);
  RunEntry(*this, kOptionEntries, GetKey());
}

void CGameUI::BugFixOptionsMenu() {
  ShowMenu(kBugFixLines);
  const uint8_t option = AskByte();
  if (option >= 1 && option <= 4)
    game->DoBugFixOption(option);
  else
    Reprompt(*game);
}
