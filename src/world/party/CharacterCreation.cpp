// The values a new character's choices give it, and the bounds of its combat values.
#include "world/party/CharacterCreation.h"

#include <new>

#include "data/characters/PCRecord.h"
#include "data/items/Inventory.h"
#include "data/rules/ClassDef.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/party/PCRecord.h"

namespace {

// Turns the choices made for a new character into its numbers. CreateCharSetSecStats first adds
// the gender, race and class modifiers to the attributes, since combat values, saves and carrying
// capacity are computed from the sums. The combat values pass through ClampPCCombatStats and are
// then copied to the figure's definition. The modifiers go on top of what the attributes hold, so
// a second call on the same record would add them again. A missing race or gender ends the work
// before anything is changed.
template <class Field>
void Add(Field& field, int amount) {
  field = Field(field + amount);
}

// The class's tile, else the race's, else the gender's; 0 when none has one.
uint16_t FirstTile(const CClassDef& type, const CClassDef& race, const CClassDef& gender) {
  return type.tile ? type.tile : race.tile ? race.tile : gender.tile;
}

// Failures here only warn: without memory the character has no list, and when the start spells
// cannot be added the new list stays.
void SetKnownSpells(CPCRecord& pc, const CClassDef& type) {
  pc.spells.reset(new (std::nothrow) CWListEx);
  if (!pc.spells) {
    PrintLine("WARNING (CreateCharSetSecStats): Could not create known spells list");
    return;
  }
  if (!pc.spells->AppendArray(type.startSpells.get(), type.startSpellCount))
    PrintLine("WARNING (CreateCharSetSecStats): Could not set start spells for known spells list");
}

}  // namespace

int CreateCharSetSecStats(CGame& game, CPCRecord* pc) {
  if (!pc || !pc->creature || !pc->creature->def) return 0;
  const CClassDef* race = game.races ? game.races->GetByID(pc->raceID) : nullptr;
  if (!race) {
    PrintLine("ERROR (CreateCharSetSecStats): Races definition undefined (required)");
    return 0;
  }
  const CClassDef* gender = game.genders ? game.genders->GetByID(pc->genderID) : nullptr;
  if (!gender) {
    PrintLine("ERROR (CreateCharSetSecStats): Gender definition undefined (required)");
    return 0;
  }
  // Creation always picks a class; one made without gives nothing of its own.
  static const CClassDef kNoClass;
  const CClassDef& type = pc->classDef ? *pc->classDef : kNoClass;
  CCreatureDef& def = *pc->creature->def;

  // When class, race and gender all lack a tile, the record keeps its base tile, and the figure is
  // given that one.
  if (const uint16_t tile = FirstTile(type, *race, *gender)) pc->baseTile = tile;
  def.tile = pc->baseTile;

  // Modifiers are read as unsigned words; a negative one wraps back here.
  for (int i = 0; i < 6; ++i)
    Add(pc->attrib[i],
        int16_t(gender->attrib[i]) + int16_t(race->attrib[i]) + int16_t(type.attrib[i]));
  const int16_t* a = pc->attrib;
  const CClassCombatValues& own = type.baseStats;
  const CClassCombatValues& inborn = race->baseStats;
  pc->bcStats[kStatAC] = int16_t(inborn.ac + own.ac + a[kAttribCON]);
  pc->bcStats[kStatAB] =
      int16_t(TruncatedProduct(a[kAttribDEX], game.CCABMULT) + inborn.ab + own.ab);
  // The dice are the race's alone; the class adds to the damage bonus but not to the dice.
  pc->bcStats[kStatDiceCount] = int16_t(inborn.diceCount);
  pc->bcStats[kStatDiceSides] = int16_t(inborn.diceSides);
  // The STR part is cut towards zero before the bonuses are added: were CCDDBMULT 0.5, STR 13
  // would give 6.
  pc->bcStats[kStatDDB] = int16_t(TruncatedProduct(a[kAttribSTR], game.CCDDBMULT) +
                                  inborn.damageBonus + own.damageBonus);
  // Must come before the copies below, or the figure's definition would hold unclamped values.
  game.ClampPCCombatStats(pc);
  def.ac = pc->bcStats[kStatAC];
  def.ab = pc->bcStats[kStatAB];
  def.damageDiceCount = pc->bcStats[kStatDiceCount];
  def.damageDiceSides = pc->bcStats[kStatDiceSides];
  def.damageBonus = pc->bcStats[kStatDDB];

  def.refSave = int16_t(type.baseSaves[0] + game.CCSAVEMOD + a[kAttribDEX]);
  def.fortSave = int16_t(type.baseSaves[1] + game.CCSAVEMOD + a[kAttribCON]);
  def.willSave = int16_t(type.baseSaves[2] + game.CCSAVEMOD + a[kAttribWIS]);

  def.maxHP = int16_t(inborn.hp + own.hp);
  pc->creature->hp = def.maxHP;

  // For a class without a spell attribute, both spell point fields stay as they were.
  if (type.spellAttrib) {
    pc->spMax = int16_t(CalcSPBonus(pc, type.spellPercents[0]));
    pc->sp = pc->spMax;
  }
  if (type.casterType == 1 && !pc->spells) SetKnownSpells(*pc, type);

  // When this fails, capacity and weight keep their old values and creation still succeeds.
  if (pc->inventory && pc->inventory->InitList(game.itemDefs.get(), game.vehicleDefs.get())) {
    SetCarryingCapacity(game, *pc);
    pc->weight = uint32_t(pc->inventory->GetWeight());
  } else {
    PrintLine("WARNING (CreateCharSetSecStats): Failed to initialize inventory");
  }
  return 1;
}

CPCRecord* CGame::ClampPCCombatStats(CPCRecord* pc) {
  if (!pc) return pc;
  int16_t* stats = pc->bcStats;
  if (stats[kStatAC] < 0) stats[kStatAC] = 0;
  if (stats[kStatAB] < 0) stats[kStatAB] = 0;
  // A negative damage bonus may at most cancel the lowest roll: with 2 dice a bonus of -5 becomes
  // -2, so two ones come to 0. Without dice sides there is no roll to lower, and the bonus becomes
  // 0.
  if (stats[kStatDDB] < 0) {
    if (stats[kStatDiceSides] <= 0)
      stats[kStatDDB] = 0;
    else if (stats[kStatDDB] < -stats[kStatDiceCount])
      stats[kStatDDB] = int16_t(-stats[kStatDiceCount]);
  }
  return pc;
}
