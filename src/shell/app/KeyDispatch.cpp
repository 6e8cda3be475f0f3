// The keys of the two play modes: the keymap's override keys, then the built-in keys, then the
// keymap's unused keys; the illegal-command reply for a letter or digit that none binds, and
// the End Menu check after every key.
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "shell/app/GameUI.h"
#include "shell/app/KeyTables.h"
#include "shell/app/Keymap.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

bool IsHeld(const CGameUI& ui, uint8_t modifier) {
  if (!ui.input) return false;
  return modifier == keysecond::SHIFT ? ui.input->IsShiftDown() : ui.input->IsCtrlDown();
}

// Only digits, letters and the codes between them answer that nothing binds them.
bool IsCommandCharacter(int key) { return key >= vk::Key0 && key <= 'Z'; }

void Paint(CGameUI& ui, uint8_t mode) {
  // Off, the text alone fills the window.
  if (!ui.displaysOn) return;
  if (mode == uimode::OVERHEAD && ui.ohDisplay) ui.ohDisplay->Display();
  if (mode == uimode::FIRSTPERSON && ui.fpDisplay) ui.fpDisplay->Display();
  if (ui.sideText) ui.sideText->Redraw();
}

// The built-in command of the key, else the unused keys, else the illegal-command reply.
int RunBuiltInKey(CGameUI& ui, int key, uint8_t mode) {
  if (const PlayKeyRow* row = FindPlayKey(key, ui.game->IsPartyAllowed())) {
    const KeyCommands& commands = mode == uimode::OVERHEAD ? row->overhead : row->firstPerson;
    const KeyCommand command = IsHeld(ui, row->second) ? commands.held : commands.plain;
    if (command) return command(ui);
  }
  int result = 1;
  if (ui.DoKeymapCommand(&result, ui.unusedKeys.get(), key, mode)) return result;
  if (IsCommandCharacter(key)) IllegalCommand(*ui.game);
  return 1;
}

int PlayKey(CGameUI& ui, uint32_t message, uintptr_t key, uint8_t mode) {
  if (!ui.game) return 1;
  if (message == plat::kMsgPaint) {
    Paint(ui, mode);
    return 1;
  }
  if (message != plat::kMsgKeyDown) return 1;
  int result = 1;
  if (!ui.DoKeymapCommand(&result, ui.overrideKeys.get(), int(key), mode))
    result = RunBuiltInKey(ui, int(key), mode);
  // Also after a command that failed, and whatever mode the command left.
  ui.CheckEndMenu();
  return int16_t(result);
}

}  // namespace

int CGameUI::OverheadKey(uint32_t message, uintptr_t key) {
  return PlayKey(*this, message, key, uimode::OVERHEAD);
}

int CGameUI::FirstPersonKey(uint32_t message, uintptr_t key) {
  return PlayKey(*this, message, key, uimode::FIRSTPERSON);
}

int CGameUI::DoKeymapCommand(int* result, const CKeyDefList* list, int key, uint8_t uiMode) {
  const CKeyDef* def = FindKeyDef(list, key, input.get());
  if (!def) return 0;
  const KeymapCommand* commands = FindKeymapCommand(def->command);
  const KeyCommand command =
      !commands ? nullptr
                : (uiMode == uimode::OVERHEAD ? commands->overhead : commands->firstPerson);
  if (command)
    *result = int16_t(command(*this));
  else
    IllegalCommand(*game);
  return 1;
}
