// The active character's attributes and what derives from them: combat values, saving throws,
// carrying capacity and the armour class aboard a vehicle; and the bonus of one roll.
#include "data/characters/PCRecord.h"

#include <algorithm>
#include <cstdint>

#include "data/rules/ClassDef.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/party/PCRecord.h"

// Keeps the values that derive from the active character's attributes in line with them.
// AdjustAttrib changes one attribute and adds the resulting differences to the stored values,
// while ResetAttribVals works the values out again from race, class, level and attributes. AC, AB
// and damage bonus are held twice, as the character's own part in bcStats and as the total in the
// figure's definition, and both methods move the two by the same amount. UsePCModBonus stands
// apart and collects the bonus for one roll from morale and point modifiers.
int TruncatedProduct(int value, float multiplier) { return int(float(value) * multiplier); }

void SetCarryingCapacity(const CGame& game, CPCRecord& pc) {
  // Were CCWEIGHTMULT 2, STR 12 and CON 10 would give 2 * 22 * 1000 = 44000.
  const int64_t sum = pc.attrib[kAttribSTR] + pc.attrib[kAttribCON];
  pc.maxWeight = uint32_t(game.CCWEIGHTMULT * sum * 1000);
}

namespace {

template <class Field>
void AddTo(Field& field, int difference) {
  field = Field(field + difference);
}

void SetVehicleAC(const CGame& game, CPCRecord& pc) {
  // A negative value means there is no vehicle armour class to keep up to date, and it must stay
  // negative.
  if (pc.vehicleAC < 0) return;
  const int vehicle = pc.vehicle && pc.vehicle->def ? pc.vehicle->def->ac : 0;
  // The average of INT and DEX is an integer division: INT 11 and DEX 14 give 12, and a vehicle
  // with 3 makes it 15 before PCATTRIBMOD.
  pc.vehicleAC =
      int16_t((pc.attrib[kAttribINT] + pc.attrib[kAttribDEX]) / 2 + vehicle + game.PCATTRIBMOD);
}

// Whether a derived difference goes the way of the change; else the refusal is printed.
bool FollowsChange(int change, int difference, const char* attrib, const char* value) {
  // A difference of 0 is accepted for a change in either direction, since truncation or the
  // attribute's limits can swallow the change.
  const bool against = change > 0 ? difference < 0 : change < 0 && difference > 0;
  if (!against) return true;
  PrintLine("ERROR (AdjustAttrib %s): Invalid %s %s %d", attrib, value,
            change > 0 ? "increase" : "decrease", difference);
  return false;
}

// Stores the new part of a combat value; the total changes by as much, so that what items and
// powers added to it stays.
void SetPart(int16_t& part, int16_t& total, int16_t value) {
  // The total has to move first, while part still holds the old value. With a part of 10 and a
  // total of 13, a new value of 12 gives a total of 15, and the 3 from elsewhere survive.
  AddTo(total, value - part);
  part = value;
}

}  // namespace

int CGame::AdjustAttrib(int type, int change) {
  if (type < kAttribSTR || type > kAttribCHA) {
    PrintLine("ERROR (AdjustAttrib): Invalid type %d", type);
    return 0;
  }
  CPCRecord* pc = activeChar.get();
  CCreatureDef* def = pc && pc->creature ? pc->creature->def : nullptr;
  if (!def) return 0;
  const int old = pc->attrib[type];
  // An attribute stays between 1 and the largest 16-bit value. The cases below therefore count now
  // - old and not change: STR 3 lowered by 5 becomes 1, a difference of -2.
  const int now = std::clamp(old + change, 1, int(INT16_MAX));
  pc->attrib[type] = int16_t(now);
  switch (type) {
    case kAttribSTR: {
      // Both products are truncated before subtracting, so that single steps add up to the same
      // bonus as one large step. Were CCDDBMULT 0.5, going from 12 to 13 would add 0 and from 13
      // to 14 would add 1.
      const int ddb = TruncatedProduct(now, CCDDBMULT) - TruncatedProduct(old, CCDDBMULT);
      if (!FollowsChange(change, ddb, "STR", "DDB")) return 0;
      AddTo(pc->bcStats[kStatDDB], ddb);
      AddTo(def->damageBonus, ddb);
      SetCarryingCapacity(*this, *pc);
      break;
    }
    case kAttribDEX: {
      const int ab = TruncatedProduct(now, CCABMULT) - TruncatedProduct(old, CCABMULT);
      if (!FollowsChange(change, ab, "DEX", "AB")) return 0;
      AddTo(pc->bcStats[kStatAB], ab);
      AddTo(def->ab, ab);
      if (!FollowsChange(change, now - old, "DEX", "REF save")) return 0;
      AddTo(def->refSave, now - old);
      // Reads the attribute from the record, so it relies on the new value having been stored
      // above.
      SetVehicleAC(*this, *pc);
      break;
    }
    // CON counts point for point in both AC and the FORT save, with no multiplier.
    case kAttribCON:
      if (!FollowsChange(change, now - old, "CON", "AC")) return 0;
      AddTo(pc->bcStats[kStatAC], now - old);
      AddTo(def->ac, now - old);
      if (!FollowsChange(change, now - old, "CON", "FORT save")) return 0;
      AddTo(def->fortSave, now - old);
      SetCarryingCapacity(*this, *pc);
      break;
    case kAttribINT:
      SetVehicleAC(*this, *pc);
      break;
    case kAttribWIS:
      if (!FollowsChange(change, now - old, "WIS", "WILL save")) return 0;
      AddTo(def->willSave, now - old);
      break;
    default:  // CHA changes nothing else
      break;
  }
  return 1;
}

// All the checks come before the first write, so a return of 0 leaves the character as it was. A
// class is required here, while creation can do without one.
int CGame::ResetAttribVals() {
  CPCRecord* pc = activeChar.get();
  if (!pc) {
    PrintLine("ERROR (ResetAttribVals): Could not get PC object");
    return 0;
  }
  const CClassDef* type = pc->classDef;
  if (!type) {
    PrintLine("ERROR (ResetAttribVals): Could not get PC class object");
    return 0;
  }
  const CClassDef* race = races ? races->GetByID(pc->raceID) : nullptr;
  if (!race) {
    PrintLine("ERROR (ResetAttribVals): Could not get race object %d", pc->raceID);
    return 0;
  }
  if (!pc->creature) {
    PrintLine("ERROR (ResetAttribVals): Could not get PC creature object");
    return 0;
  }
  CCreatureDef* def = pc->creature->def;
  if (!def) {
    PrintLine("ERROR (ResetAttribVals): Could not get PC creature definition object");
    return 0;
  }
  const int16_t* a = pc->attrib;
  const int level = pc->level;
  const CClassCombatValues& base = type->baseStats;
  const CClassCombatValues& perLevel = type->levelStats;

  auto ac = int16_t(race->baseStats.ac + base.ac + a[kAttribCON]);
  // The level's share has to be in the value before SetPart compares it with the old part;
  // otherwise the total would lose it.
  AddLevelBonus(&ac, level, type->acInterval, perLevel.ac);
  SetPart(pc->bcStats[kStatAC], def->ac, ac);
  auto ab = int16_t(TruncatedProduct(a[kAttribDEX], CCABMULT) + race->baseStats.ab + base.ab);
  AddLevelBonus(&ab, level, type->abInterval, perLevel.ab);
  SetPart(pc->bcStats[kStatAB], def->ab, ab);
  auto ddb = int16_t(TruncatedProduct(a[kAttribSTR], CCDDBMULT) + race->baseStats.damageBonus +
                     base.damageBonus);
  AddLevelBonus(&ddb, level, type->ddbInterval, perLevel.damageBonus);
  SetPart(pc->bcStats[kStatDDB], def->damageBonus, ddb);

  // The saves are recalculated whole: REF from DEX, FORT from CON, WILL from WIS.
  int16_t* saves[3] = {&def->refSave, &def->fortSave, &def->willSave};
  // The order must match that of saves above and of the class's baseSaves, saveIntervals and
  // levelSaves, as one index runs through them all.
  const int attribs[3] = {a[kAttribDEX], a[kAttribCON], a[kAttribWIS]};
  for (int i = 0; i < 3; ++i) {
    auto save = int16_t(type->baseSaves[i] + CCSAVEMOD + attribs[i]);
    AddLevelBonus(&save, level, type->saveIntervals[i], type->levelSaves[i]);
    *saves[i] = save;
  }
  // These two are computed whole from the attributes, so they need no difference and no old value.
  SetCarryingCapacity(*this, *pc);
  SetVehicleAC(*this, *pc);
  return 1;
}

int CGame::UsePCModBonus(int type, CPCRecord* pc) {
  // A null record stands for the active character.
  if (!pc) pc = activeChar.get();
  // Asking for the AC bonus spends no morale; other types lower the total with each call, so call
  // this once per roll.
  int bonus = type == kModAC ? 0 : morale.Use(pc);
  // Point modifiers are added on top of morale, and they are asked for AC as well.
  if (pc && pc->pointMods) bonus += CPointCounterModList::UsePoints(pc->pointMods.get(), type);
  return bonus;
}
