/*
 * Builds and frees a character record together with its figure and the figure's definition, raw
 * pointers that FreeCreature must release as a pair, and computes bonuses that grow with level.
 */
#include "data/characters/PCRecord.h"

#include <new>

CPCRecord::~CPCRecord() {
  spells.reset();
  inventory.reset();
  moraleCategories.reset();
  pointMods.reset();
  resists.reset();
  FreeCreature();
  vehicle.reset();
  gameFlags.reset();
}

// All three objects are made before the old figure is freed, so a failed allocation leaves the
// record as it was.
int CPCRecord::Init() {
  std::unique_ptr<CCreatureDef> def(new (std::nothrow) CCreatureDef);
  std::unique_ptr<CCreatureObj> figure(new (std::nothrow) CCreatureObj);
  std::unique_ptr<CGInventory> items(new (std::nothrow) CGInventory);
  if (!def || !figure || !items) return 0;
  def->behavior = kBehaviorPC;
  figure->Bind(0, def.get());
  FreeCreature();
  def.release();
  creature = figure.release();
  inventory = std::move(items);
  return 1;
}

void CPCRecord::FreeCreature() {
  if (!creature) return;
  CCreatureDef* def = creature->def;
  // A definition that owns this record would free it again while it is going.
  if (def && def->pcRecord == this) {
    def->pcRecord = nullptr;
    def->defFlags &= uint8_t(~kDefOwnsPCRecord);
  }
  // A private definition goes with the creature object itself.
  if (!(creature->stateFlags & kStatePrivateDef)) delete def;
  delete creature;
  creature = nullptr;
}

void DeletePCRecord(CPCRecord* record) { delete record; }

void AddLevelBonus(int16_t* accumulator, int level, int interval, int amount) {
  if (!accumulator || level < 1) return;
  // Division drops the part interval: level 7, interval 3 and amount 2 give 2 steps and add 4.
  const int steps = interval == 0 ? level : level / interval;
  *accumulator = int16_t(*accumulator + amount * steps);
}
