/*
 * Makes a new character from the scenario's template, the interface picked in a menu and a last
 * step that sets the derived values. The new record is owned here throughout and moved to the
 * caller only when each step has succeeded, so a cancelled or failed creation leaves the caller's
 * pointer as it was. The display mode saved on entering the creation screen passes through the
 * menu, which puts it back on the way out.
 */
#include "shell/creation/CreateCharacter.h"

#include <string>

#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextDisplay.h"
#include "shell/creation/CreationEnhanced.h"
#include "shell/creation/CreationPrompt.h"
#include "shell/creation/CreationScreen.h"
#include "shell/creation/CreationTraditional.h"
#include "world/Game.h"
#include "world/GameUIControl.h"
#include "world/party/ActiveCharacter.h"
#include "world/party/CharacterCreation.h"

namespace {

// The menu's left margin is worked out from this text, so it has to stay the longest entry for the
// block to sit centred.
constexpr const char* kMenuWidest = "2: Quick instructions, traditional";
constexpr const char* kMenuEntries[] = {
    "E: Enhanced interface",
    "T: Traditional interface",
    "P: Prompt interface",
    "1: Quick instructions, enhanced",
    kMenuWidest,
    "(Any other key to cancel)",
};
constexpr int kMenuBlockRows = 11;

int ShowCreationMenu(TextDisplay& fs) {
  fs.Clear();
  fs.SetCursorRowFraction(0.25, kMenuBlockRows);
  fs.PrintAligned(0.5, "Character Creation", 1);
  fs.NewLine();
  fs.SetMarginForText(0.5, kMenuWidest);
  for (const char* entry : kMenuEntries) fs.PrintClipped(entry, 1);
  fs.NewLine();
  fs.Print("CHOICE: ");
  return GetKey();
}

// The chosen interface's result; 2 for a key that chooses none.
int RunCreationMenu(CGame& game, CPCRecord* pc, uint8_t mode) {
  for (;;) {
    const int key = ShowCreationMenu(*game.fullText);
    if (key == '1') {
      ShowCreateInstructionsEnhanced(game);
    } else if (key == '2') {
      ShowCreateInstructionsTraditional(game);
    } else if (key == 'P') {
      // The prompt interface asks on the main display.
      LeaveCreationScreen(game, mode);
      return PromptCreateChar(game, pc);
    } else if (key == 'T' || key == 'E') {
      const int result =
          key == 'T' ? TraditionalCreateChar(game, pc) : CreateCharInputFSv2(game, pc);
      // The enhanced form saves the mode itself, but by then entering the screen has set it to
      // NONE, so the value saved first is put back here.
      if (game.uiControl) game.uiControl->uiMode = mode;
      return result;
    } else {
      LeaveCreationScreen(game, mode);
      return 2;
    }
  }
}

}  // namespace

std::unique_ptr<CPCRecord> LoadPCTemplate(CGame& game) {
  const std::string path = GetScenarioDir(game.scenarioID) + "\\pc.dat";
  int loaded = 0;
  std::unique_ptr<CPCRecord> pc = LoadNewPCRecord(game, path.c_str(), &loaded);
  if (pc && !loaded)
    PrintLine("WARNING (LoadPCTemplate): Could not load PC template file; using internal defaults");
  return pc;
}

int CreateCharacter(CGame& game, std::unique_ptr<CPCRecord>* pc) {
  if (!pc) {
    PrintLine("ERROR (CreateCharacter): Missing param(s)");
    return 0;
  }
  // Six attributes of at least one point each need 6 points, so a form with a total of 5 or less
  // could never be completed.
  if (game.CCPOINTS <= 5) {
    PrintLine("ERROR (CreateCharacter): Invalid point total defined: %d", game.CCPOINTS);
    return 0;
  }
  std::unique_ptr<CPCRecord> made = LoadPCTemplate(game);
  if (!made || !game.fullText) return 0;
  const int result = RunCreationMenu(game, made.get(), EnterCreationScreen(game));
  if (result != 1) return result == 2 ? 2 : 0;
  if (!CreateCharSetSecStats(game, made.get())) return 0;
  *pc = std::move(made);
  return 1;
}
