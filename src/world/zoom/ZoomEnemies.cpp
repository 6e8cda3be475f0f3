// The enemies of a zoom battle: the group a leader brings, placed on the zoom map, and the
// counters by which the battle is won or the group withdraws.
#include <algorithm>
#include <memory>

#include "data/maps/MapGameData.h"
#include "data/rules/Dice.h"
#include "data/zoom/EGroup.h"
#include "data/zoom/ZoomPlacement.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/maps/MapBuffer.h"

namespace {

// The rows follow the map the battle began on, which waits in its buffer.
ZMRowRule RowRuleOfParent(CGame& game) {
  const CMapBuffer* parent = game.GetExitMapBuffer();
  if (!parent) return {};
  return {(parent->mapData->flags & kMapZMCBack) != 0, int8_t(parent->mapData->ZMCWOS)};
}

}  // namespace

int CGame::PlaceZMEnemies(uint16_t gdef, uint8_t egtable, int side, ZMEncInfo* saved,
                          const std::vector<ZMOffset>* formation, bool unnamedRolls) {
  if (!gdef) return 1;
  const CCreatureDef* def = AtPosition(creatureDefs.get(), gdef);
  if (!def || !creatures) return 0;
  std::unique_ptr<ZMSpecList> kinds;
  int count = 0;
  if (saved && saved->specs) {
    count = SumZMEncSpecs(saved->specs.get());
    kinds = std::move(saved->specs);
  } else if (def->encounterGroup) {
    bool named = false;
    const std::unique_ptr<CEGroup> group =
        LoadEGroup(scenarioID, egtable, def->encounterGroup, 0, &named);
    if (group && !ProcessEGroup(&kinds, &count, *group, gdef)) return 0;
    if (!group && (named || !unnamedRolls)) return 0;
  }
  // Without a kind list they are all of gdef.
  if (!kinds) count = std::max(1, DiceRoll(ZOOMENEMIESa, ZOOMENEMIESb, int8_t(ZOOMENEMIESc)));
  int made = 0;
  if (formation) {
    count = std::min(count, int(formation->size()));
    if (!PlaceZMFormation(creatures.get(), mapWidth, mapHeight, *formation, count, gdef,
                          kinds.get(), side, &made))
      return 0;
  } else if (!PlaceZMRows(creatures.get(), mapWidth, mapHeight, count, gdef, kinds.get(), side,
                          RowRuleOfParent(*this), &made)) {
    return 0;
  }
  ApplyCreatureList();
  return SetZMBattleCounters(made, kinds.get(), saved, def);
}

int CGame::SetZMBattleCounters(int count, const ZMSpecList* kinds, const ZMEncInfo* saved,
                               const CCreatureDef* leader) {
  zoomProvoked = int16_t(count);
  attackClosest = 1;
  findEnemyDist = int16_t(std::max(mapWidth, mapHeight) - 1);
  zoomKinds = int16_t(kinds ? CountZMEncSpecs(kinds) : 1);
  zoomOrigTotal = int16_t(saved ? saved->origTotal : count);
  groupRetreatThreshold = leader && (leader->combatFlags & kCombatFearless)
                              ? 0
                              : CalcGroupRetreatThreshold(zoomOrigTotal);
  return 1;
}
