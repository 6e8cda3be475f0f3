/*
 * Answers what a class permits, finds class records by id or name, and raises a character by a
 * level. Levelling changes the character record, its creature and the creature's definition
 * together, so combat values held in two places move by the same gain. The new level is stored
 * before the gains are worked out, because the interval tests depend on it.
 */
#include "data/rules/ClassDef.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"

bool CClassDef::IsItemTypeAllowed(uint8_t useClass) const {
  // A missing list means opposite things here and in IsSpellAllowed: all item types are allowed,
  // but no spells.
  if (!itemTypes) return true;
  const uint8_t* begin = itemTypes.get();
  return std::find(begin, begin + itemTypeCount, useClass) != begin + itemTypeCount;
}

bool CClassDef::IsSpellAllowed(uint16_t spellId) const {
  if (!spells) return false;
  const uint16_t* begin = spells.get();
  return std::find(begin, begin + spellCount, spellId) != begin + spellCount;
}

const char* GetClassListName(CClassList* list, uint16_t id) {
  const CClassDef* record = list ? list->GetByID(id) : nullptr;
  return record && record->name.Get() ? record->name.Get() : "None";
}

uint16_t FindClassListID(const CClassList* list, const char* text, int n) {
  if (!list || !text) return 0;
  // Cutting the length at the text's end lets "Fig" with n = 7 still match "Fighter". A length of
  // 0, also the result of a negative n, matches the first record that has a name.
  const size_t length = strnlen(text, size_t(std::max(n, 0)));
  for (int slot = 0; slot < list->GetCapacity(); ++slot) {
    const CClassDef* record = list->GetAt(slot);
    if (record && record->name.Get() && std::strncmp(record->name.Get(), text, length) == 0)
      return list->GetIDAt(slot);
  }
  return 0;
}

// What a character's class gives it as it rises in level.
namespace {

constexpr int kINT = 3, kWIS = 4;
constexpr int kAC = 0, kAB = 1, kDiceCount = 2, kDiceSides = 3, kDDB = 4;

// An interval of 3 gives gains at levels 3, 6, 9; testing for 0 first also avoids a division by
// zero.
bool GainsAt(int level, uint8_t interval) { return interval == 0 || level % interval == 0; }

// Adds to a 16-bit total, which keeps its low bits as the engine's totals always have.
template <class Field>
void Add(Field* total, int gain) {
  *total = Field(*total + gain);
}

}  // namespace

int CalcSPBonus(const CPCRecord* pc, int percent) {
  if (!pc || !pc->classDef) return 0;
  int attribute = 0;
  if (pc->classDef->spellAttrib == kSpellAttribINT)
    attribute = pc->attrib[kINT];
  else if (pc->classDef->spellAttrib == kSpellAttribWIS)
    attribute = pc->attrib[kWIS];
  else
    return 0;
  // Multiplying before dividing keeps the precision, and the fraction is dropped: 50 percent of 15
  // gives 7.
  return (percent ? percent : 100) * attribute / 100;
}

int CClassDef::CheckLevelUp(CPCRecord* pc, int partyFlag) {
  if (xpBase == 0 || !pc) return 0;
  CCreatureObj* creature = pc->creature;
  CCreatureDef* def = creature ? creature->def : nullptr;
  if (!def) return 0;
  const int64_t next = int64_t(pc->level) + 1;
  int64_t needed = int64_t(xpBase) * next;
  // With xpBase 1000, going from level 1 to 2 takes 2000 experience, or 1000 * 2 * 3 = 6000 on the
  // quadratic scale. The 64-bit product keeps high levels from overflowing.
  if (levelType == kLevelTypeQuadratic) needed *= next + 1;
  // Too little experience also returns 1, so the result does not tell whether a level was gained.
  if (pc->xp < needed) return 1;
  const int level = pc->level = int32_t(next);

  Add(&def->maxHP, levelStats.hp);
  // Current hit points rise by the same amount as the maximum, so wounds already taken remain.
  Add(&creature->hp, levelStats.hp);
  const int ac = GainsAt(level, acInterval) ? levelStats.ac : 0;
  const int ab = GainsAt(level, abInterval) ? levelStats.ab : 0;
  const int ddb = GainsAt(level, ddbInterval) ? levelStats.damageBonus : 0;
  Add(&pc->bcStats[kAC], ac);
  // The gain goes into the creature's definition itself, so any other creature pointing to that
  // definition would share it.
  Add(&def->ac, ac);
  Add(&pc->bcStats[kAB], ab);
  Add(&def->ab, ab);
  // Dice count and sides have no interval and grow at every level.
  Add(&pc->bcStats[kDiceCount], levelStats.diceCount);
  Add(&def->damageDiceCount, levelStats.diceCount);
  Add(&pc->bcStats[kDiceSides], levelStats.diceSides);
  Add(&def->damageDiceSides, levelStats.diceSides);
  Add(&pc->bcStats[kDDB], ddb);
  Add(&def->damageBonus, ddb);
  int16_t* saves[3] = {&def->refSave, &def->fortSave, &def->willSave};
  for (int i = 0; i < 3; ++i)
    if (GainsAt(level, saveIntervals[i])) Add(saves[i], levelSaves[i]);

  if (spellAttrib != 0) {
    // The percent comes from this record, but CalcSPBonus picks the attribute through
    // pc->classDef.
    const int bonus = CalcSPBonus(pc, spellPercents[1]);
    Add(&pc->spMax, bonus);
    Add(&pc->sp, bonus);
  }
  if (partyFlag) {
    const char* name = creature->GetName();
    PrintLine("%s has reached level %d!", name ? name : "", level);
  } else {
    PrintLine("You have reached level %d!", level);
    PressAnyKey();
  }
  return 1;
}
