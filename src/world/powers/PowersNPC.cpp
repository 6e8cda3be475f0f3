// Powers against a placed creature: its resistance group, a saving throw with the caller's
// bonuses, and the kinds a creature can suffer.
#include <algorithm>
#include <cstdint>

#include "data/rules/Resistances.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/powers/PowerRules.h"

namespace {

// The debug line of a kind's saving throw; null for the kinds a creature does not suffer.
const char* SaveText(int kind) {
  // A text here also makes IsHandled accept the kind, so a new kind that rolls a save needs its
  // line in this switch. The two numbers are the roll and then the save needed, in the order
  // DoPowerNPC passes them.
  switch (kind) {
    case powerkind::LPARALYZE:
      return "Immoblize movement save=%d (%d)";
    case powerkind::APARALYZE:
      return "Immobilize attacks save=%d (%d)";
    case powerkind::DAMAGE:
      return "Damage save=%d (%d)";
    case powerkind::POISON:
      return "Poison save=%d (%d)";
    case powerkind::SLEEP:
      return "Sleep save=%d (%d)";
    case powerkind::STUN:
      return "Stun save=%d (%d)";
    case powerkind::TRANSFERHP:
      return "Transfer HP save=%d (%d)";
    default:
      return nullptr;
  }
}

// The three kinds named here have no save text because DoPowerNPC returns for them before it rolls
// a save; any kind that gets as far as the save has a text to print.
bool IsHandled(int kind) {
  return SaveText(kind) || kind == powerkind::SCRIPT || kind == powerkind::CIRCLE ||
         kind == powerkind::TEST;
}

// One resolution of DoPowerNPC.
struct CreaturePower {
  CGame& game;
  CPowerDef& power;
  CCreatureObj& target;
  // May be null; TransferHP dereferences it, but only after DoPowerNPC has turned a null one away.
  CCreatureObj* source;
  int saveNeeded;
  uint8_t duration;
  bool partly = false;  // the save let a part of the damage through

  const char* Name() const { return TextOrEmpty(power.name.Get()); }
  const char* TargetName() const { return TextOrEmpty(target.GetName()); }
  void FX() const { game.DoFX(power.fxKind, power.fxSound, target.x, target.y); }
};

// A creature without a def counts as group 0, and a 0 for either the group or the power's
// resistanceId means that nothing is rolled.
bool Resisted(const CreaturePower& run) {
  const uint16_t group = run.target.def ? run.target.def->resistanceGroup : 0;
  if (!group || !run.power.resistanceId) return false;
  if (!RollResistance(
          FindResistanceEntry(run.game.resistances.get(), group, run.power.resistanceId)))
    return false;
  PrintLine("%s resisted by %s", run.Name(), run.TargetName());
  return true;
}

int Damage(CreaturePower& run) {
  // Set only when the save succeeded and param1 is not 0, so the percentage printed is never 0.
  if (run.partly) {
    PrintLine("%s partially evaded by %s! (%d%% damage)", run.Name(), run.TargetName(),
              run.power.param1);
    run.game.PlaySound(kSoundEvaded, 0);
  }
  const int damage = RollPowerDamage(run.power, run.partly);
  LoseHitPoints(run.game, run.target, damage);
  PrintLine("%s causes %d damage to %s!", run.Name(), damage, run.TargetName());
  run.FX();
  return 1;
}

// Relies on DoPowerNPC having checked that the source exists and has fewer hit points than its
// maximum, which keeps the amount missing above 0.
int TransferHP(CreaturePower& run) {
  CCreatureObj& source = *run.source;
  const int missing = (source.def ? source.def->maxHP : 0) - source.hp;
  // Capped so that the source does not rise above its maximum: with 45 of 50 hit points, a roll of
  // 8 becomes 5, both for the target's loss and the source's gain.
  const int amount = std::min(RollPowerDamage(run.power, false), missing);
  LoseHitPoints(run.game, run.target, amount);
  LoseHitPoints(run.game, source, -amount);
  PrintLine("%s transfers %d HP from %s to %s!", run.Name(), amount, run.TargetName(),
            TextOrEmpty(source.GetName()));
  run.game.DoFXAtPC(run.power.fxKind, run.power.fxSound);
  return 1;
}

int Script(CreaturePower& run) {
  CGame& game = run.game;
  CPowerScriptObject about{&run.target, run.source};
  // The script object is given the address of a local, so the earlier one must be put back before
  // this function returns. That also keeps the outer object when a power's script runs inside
  // another script.
  const CScriptObject previous = game.scriptObject;
  game.scriptObject.SetPowerTarget(&about);
  RunScriptWithType(game, run.power.script.get(), stype::POWER, 0);
  game.scriptObject = previous;
  return 1;
}

// Kinds that break out of the switch share the effect shown at the target; DAMAGE and TRANSFERHP
// return directly because their functions show their own.
int ApplyKind(CreaturePower& run) {
  CCreatureObj& target = run.target;
  switch (run.power.powerType) {
    case powerkind::LPARALYZE:
      target.legsParalysed = run.duration;
      PrintLine("%s movement immobilized!", run.TargetName());
      break;
    case powerkind::APARALYZE:
      target.armsParalysed = run.duration;
      PrintLine("%s attacks immobilized!", run.TargetName());
      break;
    case powerkind::DAMAGE:
      return Damage(run);
    case powerkind::POISON:
      // The effect id doubles as the mark DoPowerNPC tests to leave a creature that is already
      // poisoned alone; asleep works the same way.
      target.poisoned = run.power.effectId;
      target.poisonTimer = 0;
      PrintLine("%s has been poisoned!", run.TargetName());
      break;
    case powerkind::SLEEP:
      target.asleep = run.power.effectId;
      target.sleepTurns = 0;
      target.sleepSaveTarget = uint8_t(run.saveNeeded);
      break;
    case powerkind::STUN:
      // A shorter stun does not cut a longer delay: a delay of 6 stays 6 under a duration of 4.
      // The two paralyses above overwrite what was left instead.
      target.delay = std::max(target.delay, run.duration);
      PrintLine("%s has been stunned!", run.TargetName());
      break;
    case powerkind::TRANSFERHP:
      return TransferHP(run);
  }
  run.FX();
  return 1;
}

}  // namespace

// Gives 0 for a missing argument, an undefined kind, a failed area power or a save that could not
// be rolled. A power that was resisted, evaded or had nothing to do still gives 1, so 1 does not
// mean that the target was affected.
int CGame::DoPowerNPC(CPowerDef* power, CCreatureObj* target, CCreatureObj* source,
                      const CNPCPowerOptions* options) {
  if (!power) {
    PrintLine("ERROR (DoPowerNPC): No power defined");
    return 0;
  }
  if (!target) {
    PrintLine("ERROR (DoPowerNPC): No target defined");
    return 0;
  }
  DBGMessage("Power: %s", TextOrEmpty(power->name.Get()));
  const uint8_t saveBonus = options ? options->saveBonus : 0;
  const uint8_t durationBonus = options ? options->durationBonus : 0;
  // The sum is made as an int and capped before it becomes a byte: a duration of 250 with a bonus
  // of 10 gives 255, where a plain cast would wrap to 4.
  CreaturePower run{*this,
                    *power,
                    *target,
                    source,
                    power->saveTarget + saveBonus,
                    uint8_t(std::min(uint8_t(power->duration) + durationBonus, 255))};
  // Comes before the kind is looked at, so a resistance also stops scripts and area powers.
  if (Resisted(run)) return 1;
  const int kind = power->powerType;
  if (!IsHandled(kind)) {
    PrintLine("ERROR (DoPowerNPC): Undefined power %d", kind);
    return 0;
  }
  switch (kind) {
    case powerkind::SCRIPT:
      return Script(run);
    case powerkind::CIRCLE:
      return DoAreaPowerCircle(2, power, target, source, nullptr) ? 1 : 0;
    case powerkind::TEST:
      PrintLine("POWER_TEST");
      return 1;
    case powerkind::POISON:
      // The poison already running keeps its effect and timer, and no save is rolled.
      if (target->poisoned) return 1;
      break;
    case powerkind::SLEEP:
      if (target->asleep) return 1;
      break;
    case powerkind::TRANSFERHP:
      // Hit points go only to a source that lacks some.
      if (!source || source->hp >= (source->def ? source->def->maxHP : 0)) return 1;
      break;
  }
  // Whether a save is rolled depends on the power's own SAVE; the sleep always takes one.
  if (power->saveTarget || kind == powerkind::SLEEP) {
    const int s = GetPowerSave(power, GetKindSave(kind), target, nullptr);
    // A result below 1 is not compared as a roll; the power ends here with nothing applied.
    if (s < 1) return 0;
    DBGMessage(SaveText(kind), s, run.saveNeeded);
    // Meeting the number is enough: a saveTarget of 12 with a bonus of 3 needs 15, so 15 evades
    // and 14 does not.
    if (s >= run.saveNeeded) {
      // Only damage with a param1 goes on after a successful save, to be dealt in part; for the
      // rest the save ends the power.
      if (kind != powerkind::DAMAGE || !power->param1) {
        PrintLine("%s evaded by %s!", run.Name(), run.TargetName());
        PlaySound(kSoundEvaded, 0);
        return 1;
      }
      run.partly = true;
    }
  }
  return ApplyKind(run);
}
