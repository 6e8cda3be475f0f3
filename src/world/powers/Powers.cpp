// Powers against the party side: the effects of the table applied, the saving throw, the
// resistances of the target, each kind's effect with its messages and FX, and the terrain
// effects that strike at a rate.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/characters/PointCounters.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "framework/Window.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"
#include "world/powers/PowerRules.h"

namespace {

// Bounds the loop in Sleep: a sleeper who keeps failing the save is let go after 64 turns, whose
// waits of 250 ms add up to 16 seconds.
constexpr int kMaxSleepTurns = 64;
constexpr uint32_t kSleepWaitMs = 250;
// Results of DoPower.
constexpr int kApplied = 1, kResisted = 2, kFailedSave = 3, kInEffect = 4;

int DefinitionSave(const CCreatureDef* def, int type) {
  if (!def) return 0;
  switch (type) {
    case kSaveFORT:
      return def->fortSave;
    case kSaveREF:
      return def->refSave;
    default:
      return def->willSave;
  }
}

int ModifierType(int type) {
  switch (type) {
    case kSaveFORT:
      return kModFORT;
    case kSaveREF:
      return kModREF;
    default:
      return kModWILL;
  }
}

// The debug line of a kind's saving throw.
const char* SaveText(int kind) {
  // Each text is handed to DBGMessage as a format, so it needs exactly two %d: the save rolled,
  // then the save target. The sleep kinds share the default.
  switch (kind) {
    case powerkind::LPARALYZE:
      return "Immobilize movement save=%d (%d)";
    case powerkind::APARALYZE:
      return "Immobilize attacks save=%d (%d)";
    case powerkind::DAMAGE:
      return "Damage save=%d (%d)";
    case powerkind::POISON:
      return "Poison save=%d (%d)";
    case powerkind::STUN:
      return "Stun save=%d (%d)";
    case powerkind::TRANSFERHP:
      return "Take HP save=%d (%d)";
    case powerkind::PENALTY:
      return "Apply penalty save=%d (%d)";
    default:
      return "Sleep save=%d (%d)";
  }
}

bool IsSleepKind(int kind) { return kind == powerkind::SLEEP || kind == powerkind::SLEEPEX; }

// A message of the data with its first "%d" standing for the number and "%%" for "%"; any other
// conversion is printed as written, so that the text never reads arguments it does not have.
std::string FormatWithNumber(const char* text, int number) {
  std::string out;
  bool numberDone = false;
  // The number 7 turns "%d HP, 50%% off" into "7 HP, 50% off", and "%d of %d" into "7 of %d". A
  // lone % at the end is copied, since c[1] is then the terminator.
  for (const char* c = text; *c; ++c) {
    if (c[0] == '%' && c[1] == '%') {
      out += '%';
      ++c;
    } else if (c[0] == '%' && c[1] == 'd' && !numberDone) {
      out += std::to_string(number);
      numberDone = true;
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

enum class Save { None, Evaded, Failed, Error };

// One resolution of DoPower.
struct PartyPower {
  CGame& game;
  CPowerDef& power;
  CCreatureObj* source;
  CCreatureObj& target;
  CPCRecord* pc;
  // Kept apart from power.powerType so that DoPower can turn SLEEP into SLEEPEX for one run
  // without changing the definition.
  int kind;
  int fxX = 0, fxY = 0;
  Save save = Save::None;

  const char* Name() const { return TextOrEmpty(power.name.Get()); }
  void FX() const { game.DoFX(power.fxKind, power.fxSound, fxX, fxY); }
  void ResistedFX() const { game.DoFX(power.resistedFXKind, power.resistedFXSound, fxX, fxY); }
  int Result() const { return save == Save::Failed ? kFailedSave : kApplied; }
  // PMESSAGE as it stands, else the kind's own line.
  void Message(const std::string& fallback) const {
    const char* text = power.message.Get();
    PrintLine("%s", text ? text : fallback.c_str());
  }
  void Evaded() const {
    PrintLine("%s evaded!", Name());
    game.PlaySound(kSoundEvaded, 0);
  }
  void TargetLine(const CPowerOptions* options) const {
    if (game.party && !(options && options->noTargetLine))
      PrintLine("%s:", TextOrEmpty(target.GetName()));
  }
  // The kind's saving throw when it takes one: the sleep kinds always, the others with a SAVE.
  Save RollSave() {
    const int type = GetKindSave(kind);
    if (type == kSaveNone || (!power.saveTarget && !IsSleepKind(kind))) return save = Save::None;
    const int s = game.GetPowerSave(&power, type, &target, pc);
    if (s < 1) return save = Save::Error;
    DBGMessage(SaveText(kind), s, power.saveTarget);
    // Meeting the save target is enough: against 60, a roll of 45 with 15 in bonuses evades, and
    // with 14 it fails.
    return save = s >= power.saveTarget ? Save::Evaded : Save::Failed;
  }
};

// The resist item held in the amount the power asks uses that amount up and brings its
// replacement.
bool ResistedByItem(PartyPower& run) {
  CGame& game = run.game;
  const CPowerDef& power = run.power;
  CGInventory* inventory = run.pc ? run.pc->inventory.get() : nullptr;
  CItemObj* item =
      power.resistItem && inventory ? inventory->GetItemObj(power.resistItem) : nullptr;
  // The test for less than 1 matters when resistItemUnits is 0, as an empty stack would otherwise
  // resist. A stack of 3 against 5 units is left untouched.
  if (!item || item->count < 1 || item->count < power.resistItemUnits) return false;
  game.ApplyDecInvItem(item, power.resistItemUnits);
  PrintNoNewLine("%s resisted by %s", run.Name(),
                 TextOrEmpty(item->def ? item->def->name.Get() : nullptr));
  if (game.party)
    PrintLine(" (%s)", TextOrEmpty(run.target.GetName()));
  else
    PrintNewLine();
  run.ResistedFX();
  if (power.replacementItem) game.GiveInvItem(power.replacementItem, power.resistItemUnits, run.pc);
  return true;
}

int Darkness(PartyPower& run) {
  CGame& game = run.game;
  if (!game.GetMapDarkness() || game.lightPoints <= 0) return kApplied;
  game.lightPoints = 0;
  game.SetDarkness(1);
  game.redrawPending = 1;
  PrintLine("It is dark!");
  run.FX();
  return kApplied;
}

int Damage(PartyPower& run) {
  CGame& game = run.game;
  const bool partly = run.save == Save::Evaded;
  if (partly) {
    PrintLine("%s partially evaded! (%d%% damage)", run.Name(), run.power.param1);
    game.PlaySound(kSoundEvaded, 0);
  }
  const int damage = RollPowerDamage(run.power, partly);
  // Aboard a vehicle that still holds together, the vehicle takes the blow; neither goes below 0.
  CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  if (vehicle && vehicle->hp > 0) {
    // A blow of 12 on a vehicle with 5 left takes 5; the other 7 do not pass on to the target.
    LowerHitPoints(vehicle->hp, std::min<int32_t>(damage, vehicle->hp));
    game.UpdateSBField(sbfield::VHP, vehicle->hp);
  } else {
    // The inner max keeps hit points already below 0 from making the loss negative, which would
    // heal: at -3 the loss is 0, not -3.
    LoseHitPoints(game, run.target, std::min<int32_t>(damage, std::max<int16_t>(run.target.hp, 0)));
  }
  if (const char* text = run.power.message.Get())
    PrintLine("%s", FormatWithNumber(text, damage).c_str());
  else
    PrintLine("%s causes %d damage!", run.Name(), damage);
  run.FX();
  return run.Result();
}

int Poison(PartyPower& run, const CPowerOptions* options) {
  CCreatureObj& target = run.target;
  const bool already = target.poisoned != 0;
  run.TargetLine(options);
  // Poison rolls its own save because an earlier dose may end it first: a target already poisoned
  // answers kInEffect without a roll unless kPowerDoSave is set.
  if (already && !(run.power.optionFlags & kPowerDoSave)) return kInEffect;
  switch (run.RollSave()) {
    case Save::Error:
      return 0;
    case Save::Evaded:
      run.Evaded();
      return already ? kInEffect : kApplied;
    default:
      break;
  }
  // A running poison keeps its effect id and timer; a further dose that gets through brings just
  // the message and the FX.
  if (!already) {
    target.poisoned = run.power.effectId;
    target.poisonTimer = 0;
  }
  run.Message("Poison!");
  // For this kind param1 and param2 are the FX kind and sound, in place of the power's own pair.
  if (run.power.param1 || run.power.param2)
    run.game.DoFX(run.power.param1, run.power.param2, run.fxX, run.fxY);
  if (run.save == Save::Failed) return kFailedSave;
  return already ? kInEffect : kApplied;
}

// The sleep played out at once: game turns pass until a save wakes the sleeper.
int Sleep(PartyPower& run) {
  CGame& game = run.game;
  CCreatureObj& target = run.target;
  target.asleep = run.power.effectId;
  run.FX();
  // Waking, running out of turns, the end of play, quitting and a target out of hit points all
  // answer kFailedSave; a save that comes back below 1 or a turn script that fails answers 0.
  int result = kFailedSave;
  for (int turn = 0; turn < kMaxSleepTurns; ++turn) {
    PrintLine("You are asleep!");
    game.DoGameTurn();
    if (!game.inPlay) break;
    ASleep(kSleepWaitMs);
    if (IsQuitting() || target.hp <= 0) break;
    const int s = game.GetPowerSave(&run.power, kSaveWILL, &target, run.pc);
    if (s < 1) {
      result = 0;
      break;
    }
    DBGMessage(SaveText(powerkind::SLEEP), s, run.power.saveTarget);
    if (s >= run.power.saveTarget) {
      PrintLine("You wake up!");
      break;
    }
    if (!CheckRunTurnScript(game)) {
      result = 0;
      break;
    }
  }
  // Cleared on every way out of the loop: DoPower drops a further sleep on a target whose asleep
  // is still set.
  target.asleep = 0;
  return result;
}

// The sleep the turn cycle counts.
int SleepEx(PartyPower& run) {
  CCreatureObj& target = run.target;
  // Unlike Sleep, this returns with asleep still set. The save target is copied to the creature,
  // so it stays there once the run has ended.
  target.sleepTurns = 0;
  target.asleep = run.power.effectId;
  target.sleepSaveTarget = run.power.saveTarget;
  if (run.pc) run.pc->pcFlags |= kPCAsleep;
  run.FX();
  return kFailedSave;
}

int Stun(PartyPower& run) {
  CGame& game = run.game;
  const auto turns = uint8_t(run.power.duration);
  const bool active = game.activeChar && game.activeChar->creature == &run.target;
  // The active character's delay is held in the game, anyone else's on the creature; the reference
  // lets the next line serve both.
  uint8_t& delay = active ? game.delayTurns : run.target.delay;
  // Stuns do not add up: 3 turns on top of 5 leave 5, and 7 on top of 5 make 7.
  delay = std::max(delay, turns);
  PrintLine("Stunned!");
  run.FX();
  return run.Result();
}

int MaxHP(const CCreatureObj& creature) { return creature.def ? creature.def->maxHP : 0; }

int HealSelf(PartyPower& run) {
  CCreatureObj* source = run.source;
  if (!source) {
    PrintLine("ERROR (DoPower/HEALSELF): No user defined");
    return 0;
  }
  const int missing = MaxHP(*source) - source->hp;
  if (missing <= 0) return kApplied;
  const int heal = std::min(RollPowerDamage(run.power, false), missing);
  LoseHitPoints(run.game, *source, -heal);
  PrintLine("%s heals %d damage!", TextOrEmpty(source->GetName()), heal);
  // Plays at the source, whose cell may differ from fxX and fxY, which were worked out for the
  // target.
  if (run.power.fxKind) run.game.DoFX(run.power.fxKind, run.power.fxSound, source->x, source->y);
  return kApplied;
}

int TransferHP(PartyPower& run) {
  CCreatureObj* source = run.source;
  // DoPower lets this run just for a source below its maximum, so missing is above 0. With 2
  // missing, a roll of 7 moves 2.
  const int missing = MaxHP(*source) - source->hp;
  const int amount = std::min(RollPowerDamage(run.power, false), missing);
  LoseHitPoints(run.game, run.target, amount);
  LoseHitPoints(run.game, *source, -amount);
  PrintLine("%s transfers %d HP to %s!", run.Name(), amount, TextOrEmpty(source->GetName()));
  run.FX();
  return run.Result();
}

int Penalty(PartyPower& run) {
  const CPowerDef& power = run.power;
  std::unique_ptr<CPointCounterModList>* list = run.pc ? &run.pc->pointMods : nullptr;
  if (!CheckCreatePointCMList(list)) return 0;
  const uint8_t type = power.param2 ? uint8_t(power.param2) : kModALL;
  // Duration 10 at level 3 gives -30. The floor keeps the cast to 16 bits from wrapping: 255 at
  // level 200 would be -51000 and becomes -32768.
  const int points = std::max(-int(uint8_t(power.duration)) * power.powerLevel, int(INT16_MIN));
  switch (CPointCounterModList::AddOrReplace(list->get(), type, power.param1, int16_t(points),
                                             power.powerLevel)) {
    case 0:
      PrintLine("ERROR (DoPower/PENALTY): Could not add new point counter mod");
      return 0;
    case 3:  // a stronger modifier of the group stays
      return kInEffect;
  }
  run.Message(std::string(run.Name()) + "!");
  run.FX();
  return run.Result();
}

int Script(PartyPower& run) {
  CGame& game = run.game;
  // This is a local, so the earlier scriptObject has to be back in place before the function
  // returns. The script runs with the target's record as the active one, and that switch is undone
  // as well.
  CPowerScriptObject about{&run.target, run.source};
  const CScriptObject previous = game.scriptObject;
  game.scriptObject.SetPowerTarget(&about);
  CPCRecord* active = game.activeChar.get();
  const bool other = run.pc && run.pc != active;
  if (other) game.SwitchActiveRecord(run.pc);
  RunScriptWithType(game, run.power.script.get(), stype::POWER, 0);
  if (other) game.SwitchActiveRecord(active);
  game.scriptObject = previous;
  return kApplied;
}

// The kinds after the target line and the saving throw.
int ApplyKind(PartyPower& run) {
  CCreatureObj& target = run.target;
  switch (run.kind) {
    case powerkind::LPARALYZE:
      // Paralysis overwrites what is left, where Stun keeps the longer: 2 over a remaining 5
      // leaves 2.
      target.legsParalysed = uint8_t(run.power.duration);
      PrintLine("Legs paralyzed!");
      break;
    case powerkind::APARALYZE:
      target.armsParalysed = uint8_t(run.power.duration);
      PrintLine("Arms paralyzed!");
      break;
    case powerkind::DAMAGE:
      return Damage(run);
    case powerkind::SLEEP:
      return Sleep(run);
    case powerkind::STUN:
      return Stun(run);
    case powerkind::TRANSFERHP:
      return TransferHP(run);
    case powerkind::SLEEPEX:
      return SleepEx(run);
    case powerkind::PENALTY:
      return Penalty(run);
  }
  run.FX();
  return run.Result();
}

}  // namespace

int CGame::GetPowerSave(const CPowerDef* power, int defaultType, const CCreatureObj* creature,
                        CPCRecord* pc) {
  if (!power || !creature) {
    PrintLine("ERROR (GetPowerSave): Missing parameter");
    return 0;
  }
  // A save type named by the power goes before the kind's default. Either way it must be one of
  // the three, since type - 1 indexes "FRW" below.
  const int type = power->saveType ? power->saveType : defaultType;
  if (type != kSaveFORT && type != kSaveREF && type != kSaveWILL) {
    PrintLine("ERROR (GetPowerSave): Invalid save type (%d)", type);
    return 0;
  }
  const int roll = RandomInt(1, 100);
  int modified = roll + DefinitionSave(creature->def, type);
  if (pc) modified += UsePCModBonus(ModifierType(type), pc);
  if (VERBOSITY >= 3 && creature->aiState == aistate::PC)
    PrintLine("Save: %c  Roll: %d  Modified: %d", "FRW"[type - 1], roll, modified);
  // A natural 100 meets any save target and a natural 1 misses any above 1, whatever the bonuses.
  // Callers take results below 1 as errors, so the critical failure is 1, not 0.
  if (roll == 100) {
    PrintLine("Critical success!");
    return INT32_MAX;
  }
  if (roll == 1) {
    PrintLine("Critical failure!");
    return 1;
  }
  return modified;
}

// Resolves one power, starting from one target: resistances come first, then the kinds that skip
// the shared save return from the first switch, and the rest go through TargetLine, RollSave and
// ApplyKind. Answers 0 on errors, else one of the four results above; a null power counts as
// applied.
int CGame::DoPower(CPowerDef* power, CCreatureObj* source, CCreatureObj* target,
                   const CPowerOptions* options) {
  if (!power) return kApplied;
  if (!target && activeChar) target = activeChar->creature;
  if (!target) {
    PrintLine("ERROR (DoPower): No target defined");
    return 0;
  }
  PartyPower run{*this, *power, source, *target, GetPowerRecord(*this, *target), power->powerType};
  GetPowerFXPos(*this, *target, &run.fxX, &run.fxY);
  DBGMessage("Power: %s", run.Name());
  if (redrawPending && !RedrawAll()) return 0;
  if (ResistedByItem(run)) return kResisted;
  if (run.pc && run.pc->resists && power->resistanceId &&
      CheckPCResistance(power->resistanceId, power->name.Get(), run.pc)) {
    run.ResistedFX();
    return kResisted;
  }
  // A split party's turns go on around the sleeper.
  if (splitSlot && run.kind == powerkind::SLEEP) run.kind = powerkind::SLEEPEX;

  switch (run.kind) {
    case powerkind::DARKNESS:
      return Darkness(run);
    case powerkind::POISON:
      return Poison(run, options);
    case powerkind::HEALSELF:
      return HealSelf(run);
    case powerkind::SCRIPT:
      return Script(run);
    case powerkind::CIRCLE:
      // Side 1 marks the centre as a party target. Any nonzero answer becomes kApplied, so a save
      // failed inside the circle does not show in the result.
      return DoAreaPowerCircle(1, power, target, source, nullptr) ? kApplied : 0;
    case powerkind::TEST:
      PrintLine("POWER_TEST");
      return kApplied;
    case powerkind::THEFT:  // the theft rolls its own save
      run.TargetLine(options);
      return DoPowerTheft(power, source, target) ? kApplied : 0;
    case powerkind::SLEEP:
    case powerkind::SLEEPEX:
      // Tested before the target line and the roll, so a sleeper is neither named nor given a
      // fresh save.
      if (target->asleep) return kApplied;
      break;
    case powerkind::TRANSFERHP:
      if (!source) {
        PrintLine("ERROR (DoPower/TRANSFERHP): No user defined");
        return 0;
      }
      if (source->hp >= MaxHP(*source)) return kApplied;
      break;
    case powerkind::LPARALYZE:
    case powerkind::APARALYZE:
    case powerkind::DAMAGE:
    case powerkind::STUN:
    case powerkind::PENALTY:
      break;
    default:
      PrintLine("ERROR (DoPower): Undefined power %d", run.kind);
      return 0;
  }
  run.TargetLine(options);
  switch (run.RollSave()) {
    case Save::Error:
      return 0;
    case Save::Evaded:
      // A partial evasion still takes some damage.
      if (run.kind == powerkind::DAMAGE && power->param1) break;
      run.Evaded();
      return kApplied;
    default:
      break;
  }
  return ApplyKind(run);
}

int CGame::DoTerrainEffect(uint16_t id, CCreatureObj* source, CCreatureObj* target) {
  CGEffect* entry = GetEffect(id);
  if (!entry) {
    PrintLine("ERROR (DoTerrainEffect): No effect defined");
    return 0;
  }
  CPowerDef* power = GetEffectRecordPower(entry);
  if (!power) return 1;
  // With a frequency of 2 a strike is followed by two calls that just count down. This runs before
  // the id is compared, so a wait begun on one terrain carries over to the next.
  if (terrainDelay > 0) {
    --terrainDelay;
    return 1;
  }
  // Set before the two skips below, so a strike skipped there costs a full wait as well.
  terrainDelay = power->frequency;
  if (terrainEffect == id) {
    // Turns the party was held up on this terrain count toward the wait.
    if (terrainPoints >= power->frequency + 1) {
      // One cycle is the strike plus its wait: at frequency 2 that is 3 points, so 7 points drop
      // to 4 and this strike is skipped.
      terrainPoints = uint8_t(terrainPoints - (power->frequency + 1));
      return 1;
    }
    if (terrainRatePoints > 0) {
      --terrainRatePoints;
      return 1;
    }
  } else {
    // Points are dropped when another terrain was in force; coming from none, those already
    // gathered are kept.
    if (terrainEffect) terrainPoints = terrainRatePoints = 0;
    terrainEffect = id;
    terrainTurnRate = power->turnRate;
    if (terrainTurnRate)
      SetTerrainRate();
    else
      ClearTerrainRate();
  }
  // Starting from 0 points with terrainPRate at 2, the next two strikes due are skipped and the
  // third one lands.
  terrainRatePoints = uint8_t(terrainRatePoints + terrainPRate);
  if (party && !splitSlot) return ApplyPowerToParty(power, source);
  return DoPower(power, source, target, nullptr);
}

int CGame::DoEffectRecord(CGEffect* entry, CCreatureObj* source) {
  if (!entry) {
    PrintLine("ERROR (DoEffect): Effect undefined");
    return 0;
  }
  if (entry->type != kEffectPOWER) return 1;
  // The null target makes DoPower fall back on the active character's creature.
  return DoPower(entry->power.get(), source, nullptr, nullptr);
}

int CGame::DoEffectNPC(uint16_t effect, CCreatureObj* creature, CCreatureObj* source,
                       const CNPCPowerOptions* options) {
  CGEffect* entry = GetEffect(effect);
  if (!entry) return 0;
  if (entry->type != kEffectPOWER) return 1;
  return DoPowerNPC(entry->power.get(), creature, source, options);
}

// Passes on DoPower's full result, so callers can tell 2, 3 and 4 from a plain 1; an entry of
// another type also gives 1, with nothing done.
int DoEffect(CGame& game, uint16_t effect, CCreatureObj* source, CCreatureObj* target,
             const CPowerOptions* options) {
  CGEffect* entry = game.GetEffect(effect);
  if (!entry) {
    PrintLine("ERROR (DoEffect): Effect %d undefined", effect);
    return 0;
  }
  if (entry->type != kEffectPOWER) return 1;
  return game.DoPower(entry->power.get(), source, target, options);
}
