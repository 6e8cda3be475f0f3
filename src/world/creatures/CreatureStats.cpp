// A creature's full statistics, as the cheat console shows them.
#include "data/rules/Resistances.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/creatures/CreatureState.h"

namespace {

// The %s formats need a real string, so a missing name becomes an empty one.
const char* Text(const CStringObject& text) { return text.Get() ? text.Get() : ""; }

// Prints nothing for null, so callers can pass in a power without testing it first.
void PrintPower(const char* label, const CPowerDef* power) {
  if (power) PrintLine("%s: %s", label, Text(power->name));
}

}  // namespace

int CGame::DisplayCreatureStats(const CCreatureObj& creature) {
  const CCreatureDef* def = creature.def;
  const char* defName = def ? Text(def->name) : "";
  if (creature.npc && creature.npc->name.Get() && *creature.npc->name.Get())
    PrintLine("NAME: %s (%s)", creature.npc->name.Get(), defName);
  else
    PrintLine("NAME: %s", defName);
  PrintNoNewLine("Condition:");
  DisplayCondition(creature);
  if (creature.delay) PrintLine("Delay: %d", creature.delay);
  // All that follows needs the definition; without one the display ends here, still with 1.
  if (!def) {
    PrintNewLine();
    return 1;
  }
  PrintLine("HP: %d/%d", creature.hp, def->maxHP);
  // Two dice of six sides with a bonus of 3 print as 2d6+3.
  PrintLine("AC: %d  Attack: %d (%dd%d+%d)", def->ac, def->ab, def->damageDiceCount,
            def->damageDiceSides, def->damageBonus);
  if (def->range || def->attackDelay)
    PrintLine("Range: %d  Delay: %d", def->range, def->attackDelay);
  PrintLine("Saves: %d %d %d", def->refSave, def->fortSave, def->willSave);
  if (def->resistanceGroup) {
    PrintLine("Resistance: %d", def->resistanceGroup);
    PrintResistanceGroup(resistances.get(), def->resistanceGroup);
  }
  PrintPower("Attack result power", GetEffectPower(def->attackEffect));
  PrintPower("Special power", def->power.get());
  // Both lines can appear for one creature: the power above hangs on the definition itself, this
  // one is found through its special effect.
  PrintPower("Special power", GetEffectPower(def->specialEffect));
  PrintNewLine();
  return 1;
}
