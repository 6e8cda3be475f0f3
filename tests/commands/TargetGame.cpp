/*
 * Sets up the caster's game and records the target positions its scripts reach. The constructor
 * fits out the hero and the effects, then registers NoteTarget under a script command's ID; run by
 * a script, it appends the current target to the list. Being a plain function, it finds that list
 * through one file-wide pointer, which the constructor sets and the destructor clears, so the
 * fixture built last gets the notes.
 */
#include "TargetGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/characters/PCRecord.h"
#include "data/rules/Effects.h"
#include "display/TileMap.h"
#include "script/CommandNames.h"
#include "world/Game.h"

namespace cmdtest {

namespace {

// The notes of the game being tested; command handlers carry no state of their own.
std::vector<std::string>* notes = nullptr;

int NoteTarget(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  const CGame& game = static_cast<CGame&>(host);
  if (notes) notes->push_back(std::to_string(game.scriptX) + "," + std::to_string(game.scriptY));
  return 1;
}

}  // namespace

TargetGame::TargetGame() {
  caster.casterSaveMod = 2;
  caster.casterDurMods[0] = 3;
  caster.casterDurMods[1] = 2;
  pc().classDef = &caster;
  pc().level = 9;

  game.effects->Get(worldtest::kSleep)->power->saveTarget = kSleepSave;
  auto* bind = new CGEffect;
  bind->type = kEffectPOWER;
  bind->power = std::make_unique<CPowerDef>();
  bind->power->effectId = kBind;
  bind->power->powerType = powerkind::LPARALYZE;
  bind->power->duration = kBindTurns;
  game.effects->Set(kBind, bind);

  notes = &noted;
  EXPECT_EQ(game.commands.Set(GetScriptCommandID(kNoteTarget), NoteTarget), 1);
}

TargetGame::~TargetGame() { notes = nullptr; }

// Writes the party's cell and the hero's figure together, since the game holds them separately and
// both must name the same cell.
void TargetGame::StandAt(int x, int y, uint8_t facing) {
  game.pcX = x;
  game.pcY = y;
  game.facing = facing;
  hero().x = int16_t(x);
  hero().y = int16_t(y);
}

void TargetGame::WrapBorders() {
  for (int side = 0; side < kSideCount; ++side) {
    auto* border = new CMapBorder;
    border->fillMode = kBorderFillWrap;
    border->linkType = kBorderWrap;
    map->SetBorder(side, border);
  }
}

void TargetGame::SetTarget(int x, int y) {
  game.scriptX = int16_t(x);
  game.scriptY = int16_t(y);
}

std::string TargetGame::Target() const {
  return std::to_string(game.scriptX) + "," + std::to_string(game.scriptY);
}

}  // namespace cmdtest
