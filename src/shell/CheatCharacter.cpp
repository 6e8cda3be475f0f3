/*
 * Console commands that change the active character in place, each returning 0 when there is none.
 * Name and saving throws live in the creature definition reached through FigureDef, while weight,
 * morale and creation work on the character record.
 */
#include "shell/CheatCharacter.h"

#include "data/PCRecord.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/CreationTraditional.h"
#include "world/CharacterCreation.h"
#include "world/Game.h"

namespace {

// The character's own creature definition, which holds its name and saving throws.
CCreatureDef* FigureDef(const CGame& game) {
  const CPCRecord* pc = game.activeChar.get();
  return pc && pc->creature ? pc->creature->def : nullptr;
}

constexpr int kInvincibleSave = 1000;

}  // namespace

int CheatNameChange(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  PrintNoNewLine("Name? ");
  char* text = nullptr;
  // With no answer the command still counts as handled, and the name stays.
  if (!GetStringDefault(&text, nullptr)) return 1;
  PrintLine(def->name.Replace(text) ? "Done" : "Set failed");
  return 1;
}

int CheatRecalcWeight(CGame& game) {
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 0;
  PrintLine("Current weight: %d", int(pc->weight));
  // Without an inventory the weight becomes 0.
  pc->weight = uint32_t(pc->inventory ? pc->inventory->GetWeight() : 0);
  PrintLine("New weight: %d", int(pc->weight));
  return 1;
}

int CheatInvinciblePCSaves(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  def->refSave = def->fortSave = def->willSave = kInvincibleSave;
  return 1;
}

int CheatClearMorale(CGame& game) { return game.morale.Clear(game.activeChar.get()); }

int CheatCreateCharacter(CGame& game) {
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 0;
  const int result = TraditionalCreateChar(game, pc);
  // Only 1 goes on to the derived values and the redraw; 0 is passed on as failure, and another
  // result, 2 say, returns 1 here.
  if (result != 1) return result ? 1 : 0;
  if (!CreateCharSetSecStats(game, pc)) return 0;
  game.DisplaySideBar();
  return game.RedrawAll();
}
