// New games: the first character, the scenario's template or one the player makes, written into
// a fresh current save folder, which is then loaded like any save.
#include <memory>

#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/game/ShellServices.h"
#include "world/party/PCRecord.h"
#include "world/saves/GameDat.h"

namespace {

constexpr uint8_t kArrivalNewGame = 2;

std::unique_ptr<CPCRecord> LoadTemplate(CGame& game) {
  const ShellServices* shell = GetShellServices();
  return shell && shell->loadPCTemplate ? shell->loadPCTemplate(game) : nullptr;
}

// The creation points shared out, and the combat values, saves and carrying capacity they give.
void ApplyCreationPoints(CGame& game, CPCRecord& pc) {
  const int share = game.CCPOINTS / 6;
  for (int16_t& attrib : pc.attrib) attrib = int16_t(attrib + share);
  const int16_t* a = pc.attrib;
  int16_t* stats = pc.bcStats;
  stats[kStatAC] = int16_t(stats[kStatAC] + a[kAttribCON]);
  stats[kStatAB] = int16_t(stats[kStatAB] + TruncatedProduct(a[kAttribDEX], game.CCABMULT));
  stats[kStatDDB] = int16_t(stats[kStatDDB] + TruncatedProduct(a[kAttribSTR], game.CCDDBMULT));
  game.ClampPCCombatStats(&pc);
  if (CCreatureDef* def = pc.creature ? pc.creature->def : nullptr) {
    def->ac = stats[kStatAC];
    def->ab = stats[kStatAB];
    def->damageDiceCount = stats[kStatDiceCount];
    def->damageDiceSides = stats[kStatDiceSides];
    def->damageBonus = stats[kStatDDB];
    def->refSave = int16_t(def->refSave + game.CCSAVEMOD + a[kAttribDEX]);
    def->fortSave = int16_t(def->fortSave + game.CCSAVEMOD + a[kAttribCON]);
    def->willSave = int16_t(def->willSave + game.CCSAVEMOD + a[kAttribWIS]);
  }
  if (pc.inventory && pc.inventory->InitList(game.itemDefs.get(), game.vehicleDefs.get())) {
    SetCarryingCapacity(game, pc);
    pc.weight = uint32_t(pc.inventory->GetWeight());
  } else {
    PrintLine("WARNING (NewGameDChar): Failed to initialize inventory");
  }
}

}  // namespace

int NewGameDChar(CGame& game) {
  std::unique_ptr<CPCRecord> pc = LoadTemplate(game);
  if (!pc) {
    PrintLine("ERROR (NewGameDChar): LoadPCTemplate failed");
    return 0;
  }
  ApplyCreationPoints(game, *pc);
  // The current save is given up only now that there is a character to put in its place.
  if (!PrepNewGame(game)) {
    PrintLine("ERROR (NewGameDChar): PrepNewGame failed");
    return 0;
  }
  if (!SavePCToSaveDir(*pc, game.scenarioID)) {
    PrintLine("ERROR (NewGameDChar): SavePC failed");
    return 0;
  }
  pc.reset();
  if (!LoadCurrentGame(game)) {
    PrintLine("ERROR (NewGameDChar): LoadCurrentGame failed");
    return 0;
  }
  game.arrivalKind = kArrivalNewGame;
  return 1;
}

int CGame::NewGameCreateChar() {
  const ShellServices* shell = GetShellServices();
  std::unique_ptr<CPCRecord> pc;
  const int made = shell && shell->createCharacter ? shell->createCharacter(*this, &pc) : 0;
  if (made == 2) return 2;
  if (made != 1 || !pc || !PrepNewGame(*this) || !SavePCToSaveDir(*pc, scenarioID)) return 0;
  pc.reset();
  if (!LoadCurrentGame(*this)) return 0;
  arrivalKind = kArrivalNewGame;
  return 1;
}
