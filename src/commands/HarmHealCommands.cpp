/*
 * Carries out the script commands that take or restore hit points, restore SP, cure conditions and
 * jump on rolled or tested conditions. A handler checks its argument count, fills an option struct
 * through an OptionReader and a rule table, then changes the game's creature, vehicle or character
 * record and refreshes the matching status bar field. Harm to the party goes through HarmParty or
 * KillCharacter, gains go through Restore, and rolled checks end in JumpWhenReached. A handler
 * gives 1 when the line is done, and 0 or the result of an error call when it is refused. The rule
 * tables also supply the option words of the command table at the end.
 */
#include "commands/HarmHealCommands.h"

#include <algorithm>
#include <cstdint>

#include "commands/AmountArg.h"
#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/characters/PointCounters.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"
#include "world/game/NameTables.h"

namespace {

// The modifier type of the plain attributes: morale alone.
constexpr int kModNone = 0;

// Null when there is no active character or it has no creature, so callers test the result before
// they touch hit points or the definition.
CCreatureObj* Figure(const CGame& game) {
  return game.activeChar ? game.activeChar->creature : nullptr;
}

// A creature without a definition counts as having a maximum of 0, so with positive hit points it
// is not WOUNDED, and a heal without -EXTRA gives it nothing.
int16_t MaxHP(const CCreatureObj& creature) { return creature.def ? creature.def->maxHP : 0; }

// 0 names the target creature; a position outside the list prints the list's own line.
CCreatureObj* CreatureArg(const CGame& game, int n) {
  // The target creature may be unset, so null is possible for 0 as well as for a missing list; the
  // callers turn null into a script error.
  if (!n) return game.scriptCreature;
  return game.creatures ? game.creatures->Get(n) : nullptr;
}

// DoAttackFXAt takes just a position, so the sound is handed over through game.hitSound, which has
// to be set first. CreatureDamage does the same before DoHitFX.
void AttackFX(CGame& game) {
  game.hitSound = bsound::NPCHIT;
  game.DoAttackFXAt(game.pcX, game.pcY);
}

// ---- harm of the party

struct Harm {
  // Damage fills this struct by position, messages first and deathCont second, so the order of the
  // two fields matters.
  bool messages = true;
  bool deathCont = false;
};

// A death finishes the script after this line, unless the script asked to go on.
void Killed(CScriptEngine& engine, const Harm& harm) {
  if (!harm.deathCont) engine.Finish();
}

// Used for the amount word DEATH. It goes straight to the character: a vehicle the party is in is
// neither consulted nor changed. Without a figure the message, the end of the script and the
// status bar's 0 still happen.
void KillCharacter(CGame& game, CScriptEngine& engine, const Harm& harm) {
  if (harm.messages) PrintLine("You are killed!");
  Killed(engine, harm);
  if (CCreatureObj* figure = Figure(game)) figure->hp = 0;
  game.UpdateSBField(sbfield::HP, 0);
}

// The vehicle takes the amount while it holds, else the character.
void HarmParty(CGame& game, CScriptEngine& engine, CVehicleObj* vehicle, int32_t amount,
               const Harm& harm) {
  // A vehicle already at 0 no longer shields the character. One that still has hit points absorbs
  // the whole blow: at 5 HP, a hit for 8 leaves it at 0 and the remaining 3 are not passed on to
  // the character, because this branch returns.
  if (vehicle && vehicle->hp > 0) {
    const int16_t hp = LowerHitPoints(vehicle->hp, amount);
    // LowerHitPoints has already changed the vehicle; the remaining HP is shown just while it is
    // above 0, so a destroyed vehicle is reported without a total.
    if (harm.messages && hp > 0)
      PrintLine("Your %s takes %d point(s) of damage! (HP:%d)", vehicle->GetName(), amount, hp);
    else if (harm.messages)
      PrintLine("Your %s takes %d point(s) of damage!", vehicle->GetName(), amount);
    // Losing the vehicle finishes the script just as the character's death does, unless -DEATHCONT
    // was given. The value is set to 0 before the status bar is updated, so that no negative
    // number is shown.
    if (hp <= 0) {
      Killed(engine, harm);
      vehicle->hp = 0;
    }
    game.UpdateSBField(sbfield::VHP, vehicle->hp);
    return;
  }
  CCreatureObj* figure = Figure(game);
  if (!figure) return;
  const int16_t hp = LowerHitPoints(figure->hp, amount);
  if (harm.messages) PrintLine("You take %d point(s) of damage!", amount);
  // The same order as for the vehicle: end the script if required, bring the value back to 0, then
  // show it.
  if (hp <= 0) {
    Killed(engine, harm);
    figure->hp = 0;
  }
  game.UpdateSBField(sbfield::HP, figure->hp);
}

// A borrowed pointer: the active character keeps ownership. Null means that the party is on foot
// or has no active character, and HarmParty then turns to the character.
CVehicleObj* PartyVehicle(const CGame& game) {
  return game.activeChar ? game.activeChar->vehicle.get() : nullptr;
}

// The roll of a saving throw of the letter: false after the error exit.
bool SaveTotal(CGame& game, CScriptEngine& engine, char letter, int* total) {
  // The total is a roll of 1 to 100 plus the figure's save value plus the modifier bonus of the
  // same type. A roll of 40 with a save of 15 and a bonus of 5 gives 60. A missing figure or
  // definition counts as a save of 0.
  const int roll = RandomInt(1, 100);
  const CCreatureObj* figure = Figure(game);
  const CCreatureDef* def = figure ? figure->def : nullptr;
  int value = 0, type = kModNone;
  if (letter == 'F') {
    value = def ? def->fortSave : 0;
    type = kModFORT;
  } else if (letter == 'R') {
    value = def ? def->refSave : 0;
    type = kModREF;
  } else if (letter == 'W') {
    value = def ? def->willSave : 0;
    type = kModWILL;
  } else {
    // The letters are compared exactly, so a lower-case one ends here too. The total is left
    // unset, and the caller must stop on false.
    ScriptCommandError(engine, "SCRIPT ERROR (Trap): Invalid save type \"%c\"", letter);
    return false;
  }
  *total = roll + value + game.UsePCModBonus(type, nullptr);
  if (game.VERBOSITY >= 3) PrintLine("Save: %c  Roll: %d  Modified: %d", letter, roll, *total);
  return true;
}

// The rule tables have to stand at namespace scope, before their handler, because the command
// table also takes them as template arguments to list the option words.
constexpr OptionRule<Harm> kTrapRules[] = {Flag<&Harm::deathCont>("-DEATHCONT")};

// The arguments are the amount, then optionally a save letter and its target number; options start
// at the fourth position. Both the save and the amount are settled before anything is harmed, so a
// refused line leaves hit points untouched.
int Trap(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  // A save letter without its target number makes no sense, so exactly two arguments are refused
  // while one or three are accepted.
  if (count < 1 || count == 2) return ScriptUnderrun(engine, "Trap");
  CGame& game = GameOf(host);
  Harm harm;
  OptionReader reader("Trap", engine, line, 3);
  if (!reader.Read(kTrapRules, harm, OtherOptions::kRefused)) return 0;
  // '0' stands for "no saving throw". It is used when the letter is left out, and a script may
  // write it itself to reach the option positions without a save.
  const char letter = count >= 3 ? *TextArg(line.GetArg(1)) : '0';
  if (letter != '0') {
    int total = 0;
    if (!SaveTotal(game, engine, letter, &total)) return 0;
    // Meeting the target is enough: a total of 60 against 60 evades. An evaded trap returns here,
    // so neither the damage nor the attack effect takes place.
    if (total >= ArgInt(line, 2)) {
      PrintLine("Evaded!");
      game.PlaySound(bsound::BLIP, 0);
      return 1;
    }
  }
  const char* text = TextArg(line.GetArg(0));
  if (IsWord(text, "DEATH")) {
    KillCharacter(game, engine, harm);
  } else {
    // The amount here is dice text, and text that cannot be read is a script error. Damage reads
    // its amount with ReadAmountText instead and passes over a result below 1 in silence.
    int32_t amount = 0;
    if (!ReadDiceText(text, &amount))
      return ScriptCommandError(engine, "SCRIPT ERROR (Trap): Invalid amount argument \"%s\"",
                                text);
    HarmParty(game, engine, PartyVehicle(game), amount, harm);
  }
  AttackFX(game);
  return 1;
}

// What accompanies the damage. The effect options write one field of this type, so they replace
// one another and do not add up.
enum class HarmFX { Attack, None, Sound, ZoomVehicle };

// Shared by Damage and CreatureDamage, each with its own rule table. The game is held by reference
// so that an option's callback can look things up in it; the first two fields are filled by
// position.
struct DamageOptions {
  CGame& game;
  CVehicleObj* vehicle;
  HarmFX fx = HarmFX::Attack;
  bool messages = true, deathCont = false, killCheck = true;
};

constexpr OptionRule<DamageOptions> kDamageRules[] = {
    Flag<&DamageOptions::messages, false>("-NOMESSAGE"),
    Flag<&DamageOptions::fx, HarmFX::None>("-NOFX"),
    Flag<&DamageOptions::fx, HarmFX::Sound>("-SOUND"),
    Call<DamageOptions>(
        "-ZMVEHICLE",
        [](OptionReader&, DamageOptions& o) {
          // The vehicle is swapped along with the effect. If zmVehicle is empty or has no hit
          // points left, HarmParty falls back to the character, though the effect stays the zoom
          // one.
          o.fx = HarmFX::ZoomVehicle;
          o.vehicle = o.game.zmVehicle.get();
          return int(kOptionGoOn);
        },
        0),
    Flag<&DamageOptions::deathCont>("-DEATHCONT"),
};

// No -DEATHCONT and no -ZMVEHICLE here: a creature's death does not finish the script through
// Killed, and no vehicle takes part. -NOANR instead leaves out the kill or retreat check at the
// end.
constexpr OptionRule<DamageOptions> kCreatureDamageRules[] = {
    Flag<&DamageOptions::messages, false>("-NOMESSAGE"),
    Flag<&DamageOptions::fx, HarmFX::None>("-NOFX"),
    Flag<&DamageOptions::fx, HarmFX::Sound>("-SOUND"),
    Flag<&DamageOptions::killCheck, false>("-NOANR"),
};

// Options are read before the amount because -ZMVEHICLE can change who is hit. The party's vehicle
// is the default, and with none the damage goes to the character.
int Damage(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Damage");
  CGame& game = GameOf(host);
  DamageOptions options{game, PartyVehicle(game)};
  OptionReader reader("Damage", engine, line, 1);
  if (!reader.Read(kDamageRules, options, OtherOptions::kRefused)) return 0;
  const Harm harm{options.messages, options.deathCont};
  const HarmFX fx = options.fx;
  CVehicleObj* vehicle = options.vehicle;
  const char* text = line.GetArg(0);
  if (IsWord(text, "DEATH")) {
    KillCharacter(game, engine, harm);
  } else {
    const CCreatureObj* figure = Figure(game);
    // The character's maximum is the reference for the amount text whichever of the two is then
    // hit; without a figure it is 0. An amount below 1 ends the command as a success, with no
    // message and no effect.
    const int32_t amount = ReadAmountText(text, figure ? MaxHP(*figure) : 0).amount;
    if (amount < 1) return 1;
    HarmParty(game, engine, vehicle, amount, harm);
  }
  // The effect follows the harm, so it plays for DEATH as well as for a counted amount.
  // HarmFX::None matches none of the branches.
  if (fx == HarmFX::Attack)
    AttackFX(game);
  else if (fx == HarmFX::Sound)
    game.PlaySound(bsound::NPCHIT, 0);
  else if (fx == HarmFX::ZoomVehicle)
    game.DoFX(1, bsound::NPCHIT, -1, -1);
  return 1;
}

// The creature number and the amount come first, options from the third position. The creature is
// looked up and the options are read before anything changes.
int CreatureDamage(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CreatureDamage");
  CGame& game = GameOf(host);
  const int n = ArgInt(line, 0);
  CCreatureObj* creature = CreatureArg(game, n);
  if (!creature)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreatureDamage): Could not get creature %d",
                              n);
  DamageOptions options{game, nullptr};
  OptionReader reader("CreatureDamage", engine, line, 2);
  if (!reader.Read(kCreatureDamageRules, options, OtherOptions::kRefused)) return 0;
  const bool messages = options.messages, killCheck = options.killCheck;
  const HarmFX fx = options.fx;
  const char* text = line.GetArg(1);
  const bool death = IsWord(text, "DEATH");
  // DEATH skips the amount text, sets the hit points to 0 and prints no damage message. For other
  // text an amount below 1 leaves the creature alone and plays nothing, yet the check at the end
  // still runs.
  const int32_t amount = death ? 0 : ReadAmountText(text, MaxHP(*creature)).amount;
  if (death || amount >= 1) {
    if (death) {
      creature->hp = 0;
    } else {
      LowerHitPoints(creature->hp, amount);
      if (messages) PrintLine("%s takes %d point(s) of damage!", creature->GetName(), amount);
    }
    if (fx == HarmFX::Attack) {
      game.hitSound = bsound::NPCHIT;
      game.DoHitFX(creature);
    } else if (fx == HarmFX::Sound) {
      game.PlaySound(bsound::NPCHIT, 0);
    }
  }
  // With -NOANR the creature stays where it is even at 0 hit points or below, and the script goes
  // on with it.
  if (!killCheck) return 1;
  // The kill may free the creature and clears the target creature: nothing of it is used after.
  const int result = game.CheckKillOrRetreat(creature, nullptr);
  // A result of 0 becomes the script's error exit, and 1 marks the script as concluded. Other
  // results let it carry on.
  if (result == 0) return ScriptErrorExit(engine);
  if (result == 1) game.scriptConcluded = 1;
  return 1;
}

// ---- checks

// A rolled total against the target: the jump when it is reached; false after the error exit.
bool JumpWhenReached(CScriptEngine& engine, const char* command, int total, int target, int tag) {
  // Two cases count as success: a total below the target, where the script simply continues, and a
  // jump that worked. With a target of 50, a total of 49 goes on to the next line and 50 jumps.
  // The tag is narrowed to 16 bits for the jump, and a bad tag is noticed just when the target is
  // reached.
  if (total < target || engine.JumpToTag(uint16_t(tag))) return true;
  ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %d", command, tag);
  return false;
}

struct Ability {
  const char* word;
  int modifierType;
};

// The character's value that the ability adds to the roll.
int AbilityValue(const CPCRecord& pc, const CCreatureDef* def, const char* word) {
  // The order of these words is the index order of pc.attrib, and the fixed indices used for PER
  // and PILOT below rely on it too.
  static constexpr const char* kAttributes[] = {"STR", "AGI", "STA", "INT", "WIS", "CHA"};
  for (int a = 0; a < 6; ++a)
    if (IsWord(word, kAttributes[a])) return pc.attrib[a];
  // PER and PILOT are whole-number averages: AGI 10, INT 11 and WIS 14 give 35 / 3 = 11 for PER,
  // and (11 + 10) / 2 = 10 for PILOT.
  const int agi = pc.attrib[1], intl = pc.attrib[3], wis = pc.attrib[4];
  if (IsWord(word, "PER")) return (agi + intl + wis) / 3;
  if (IsWord(word, "PILOT")) return (intl + agi) / 2;
  if (IsWord(word, "F")) return def ? def->fortSave : 0;
  if (IsWord(word, "R")) return def ? def->refSave : 0;
  // Whatever is left is taken as W without a test. That holds because AbilCheck first rejects
  // unknown words through AbilityModifierType, so a word added there needs a branch here as well.
  return def ? def->willSave : 0;
}

// Doubles as the check that a word is known: -1 means it is not. The attributes and their averages
// have no modifier type of their own, while the three saves use the same types as SaveTotal.
int AbilityModifierType(const char* word) {
  static constexpr Ability kAbilities[] = {
      {"STR", kModNone}, {"AGI", kModNone}, {"STA", kModNone}, {"INT", kModNone},
      {"WIS", kModNone}, {"CHA", kModNone}, {"PER", kModNone}, {"PILOT", kModNone},
      {"F", kModFORT},   {"R", kModREF},    {"W", kModWILL},
  };
  for (const Ability& ability : kAbilities)
    if (IsWord(word, ability.word)) return ability.modifierType;
  return -1;
}

struct Shown {
  bool silent = false, verbose = false;
};

constexpr OptionRule<Shown> kAbilCheckRules[] = {
    Flag<&Shown::silent>("-S"),
    Flag<&Shown::verbose>("-V"),
};

// The arguments are the ability word, the target and the tag to jump to when the roll succeeds; a
// failed roll just continues with the next line.
int AbilCheck(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "AbilCheck");
  CGame& game = GameOf(host);
  Shown shown;
  OptionReader reader("AbilCheck", engine, line, 3);
  if (!reader.Read(kAbilCheckRules, shown, OtherOptions::kRefused)) return 0;
  bool silent = shown.silent;
  const bool verbose = shown.verbose;
  const char* word = TextArg(line.GetArg(0));
  const int type = AbilityModifierType(word);
  // The active character is tested here because AbilityValue takes its record by reference. Its
  // absence is reported with the same message as an unknown word.
  if (type < 0 || !game.activeChar)
    return ScriptCommandError(engine, "SCRIPT ERROR (AbilCheck): Invalid type \"%s\"", word);
  const CCreatureObj* figure = Figure(game);
  const int roll = RandomInt(1, 100);
  const int total = roll + AbilityValue(*game.activeChar, figure ? figure->def : nullptr, word) +
                    game.UsePCModBonus(type, nullptr);
  const int target = ArgInt(line, 1);
  DBGPrintLine("DBG (AbilCheck): Adj roll: %d (target: %d)", total, target);
  // A PER roll is kept from the player unless -V is given. -V does no more than lift this rule:
  // together with -S the roll stays hidden, and the verbosity level still has to be 3 or more.
  if (IsWord(word, "PER") && !verbose) silent = true;
  if (game.VERBOSITY >= 3 && !silent)
    PrintLine("Abil: %s  Roll: %d  Modified: %d", word, roll, total);
  return JumpWhenReached(engine, "AbilCheck", total, target, ArgInt(line, 2));
}

// Unlike AbilCheck, the total is just the roll plus a value of the creature's definition, without
// a modifier bonus, and there are no options. A roll of 30 with a power level of 25 makes 55,
// which jumps for a target of 55 or less.
int CreatureAbilCheck(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CreatureAbilCheck");
  CGame& game = GameOf(host);
  const int n = ArgInt(line, 0);
  const CCreatureObj* creature = CreatureArg(game, n);
  if (!creature)
    return ScriptCommandError(engine, "SCRIPT ERROR (CreatureAbilCheck): Could not get creature %d",
                              n);
  const CCreatureDef* def = creature->def;
  const char* word = TextArg(line.GetArg(1));
  int value = 0;
  if (IsWord(word, "F"))
    value = def ? def->fortSave : 0;
  else if (IsWord(word, "R"))
    value = def ? def->refSave : 0;
  else if (IsWord(word, "W"))
    value = def ? def->willSave : 0;
  else if (IsWord(word, "POWER"))
    value = def ? def->powerLevel : 0;
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (CreatureAbilCheck): Invalid type \"%s\"",
                              word);
  const int total = RandomInt(1, 100) + value;
  const int target = ArgInt(line, 2);
  DBGPrintLine("DBG (CreatureAbilCheck): Adj roll: %d (target: %d)", total, target);
  return JumpWhenReached(engine, "CreatureAbilCheck", total, target, ArgInt(line, 3));
}

// Tests a state without a roll. Without a figure neither condition holds, so the script goes on to
// the next line and no error arises.
int CheckCondition(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckCondition");
  const CCreatureObj* figure = Figure(GameOf(host));
  const char* word = TextArg(line.GetArg(0));
  bool holds = false;
  if (IsWord(word, "WOUNDED"))
    holds = figure && figure->hp < MaxHP(*figure);
  else if (IsWord(word, "POISONED"))
    holds = figure && figure->poisoned != 0;
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCondition): Invalid type \"%s\"", word);
  const char* tag = TextArg(line.GetArg(1));
  // The tag is passed as text to GotoTag, not as a number to JumpToTag. It is looked up just when
  // the condition holds, so a wrong tag goes unnoticed until then.
  if (holds && !engine.GotoTag(tag))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCondition): Invalid tag %s", tag);
  return 1;
}

// ---- healing

// What a heal of amount does to hp below the maximum: the rise cut to what was missing unless
// it may pass the maximum.
int32_t CutToMaximum(int32_t amount, int32_t current, int32_t maximum, bool extra) {
  // The sum is made in 64 bits so that a very large amount cannot overflow. With 18 of 20, an
  // amount of 5 is cut to 2; with extra it stays 5. A value already above the maximum, such as 25
  // of 20, gives 0 and is not pulled down.
  if (extra || int64_t(current) + amount <= maximum) return amount;
  return std::max<int32_t>(maximum - current, 0);
}

// "MAX" fills up to the maximum, else the amount text (below 1 gives nothing), cut as above; the
// value then raised, held within its 16 bits. The amount gained.
int32_t Restore(int16_t& value, int32_t maximum, const char* text, bool extra) {
  int32_t amount = 0;
  if (IsWord(text, "MAX")) {
    // MAX pays no heed to extra. From 15 of 20 the gain is 5; from 25 of 20 the value stays and
    // the result is -5, so callers must treat zero and negative results alike as no gain.
    amount = maximum - value;
    if (value < maximum) value = int16_t(maximum);
    return amount;
  }
  amount = ReadAmountText(text, maximum).amount;
  if (amount < 1) return 0;
  amount = CutToMaximum(amount, value, maximum, extra);
  // A rise is a lowering by a negative amount, which reuses the limits that LowerHitPoints keeps.
  LowerHitPoints(value, -amount);
  return amount;
}

// The script state is set even when the message is held back, so a silent failure still leaves its
// mark on the engine.
void NoEffect(CScriptEngine& engine, bool shown) {
  if (shown) PrintLine("No effect");
  engine.SetState(sstate::INC);
}

// The creature starts as the party's own figure and -TARGET replaces it; game is there for that
// callback.
struct HealOptions {
  CGame& game;
  CCreatureObj* creature;
  bool extra = false, skipNoEffect = false, percent = false;
};

// A creature other than the party's is shown its hit points as a percentage.
int HealTarget(OptionReader& r, HealOptions& o) {
  o.creature = o.game.scriptCreature;
  if (!o.creature)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (Heal): Target creature undefined");
  // This writes percent afresh, so -SHOWHPM has an effect on the target just when it is read after
  // -TARGET.
  o.percent = !o.creature->def || o.creature->def->behavior != kBehaviorPC;
  return kOptionGoOn;
}

// The first two options are accepted with and without the dash; both spellings set the same field.
constexpr OptionRule<HealOptions> kHealRules[] = {
    Flag<&HealOptions::extra>("-EXTRA"),
    Flag<&HealOptions::extra>("EXTRA"),
    Flag<&HealOptions::skipNoEffect>("-SKIPNE"),
    Flag<&HealOptions::skipNoEffect>("SKIPNE"),
    Call("-TARGET", HealTarget, 0),
    Flag<&HealOptions::percent, false>("-SHOWHPM"),
};

int Heal(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Heal");
  CGame& game = GameOf(host);
  CCreatureObj* const figure = Figure(game);
  HealOptions options{game, figure};
  OptionReader reader("Heal", engine, line, 1);
  if (!reader.Read(kHealRules, options, OtherOptions::kRefused)) return 0;
  CCreatureObj* creature = options.creature;
  const bool extra = options.extra, skipNoEffect = options.skipNoEffect, percent = options.percent;
  // Without a figure and without -TARGET there is nobody to heal: the command succeeds silently
  // and does not set the no-effect state.
  if (!creature) return 1;
  const int16_t maximum = MaxHP(*creature);
  const int32_t amount = Restore(creature->hp, maximum, line.GetArg(0), extra);
  if (amount <= 0) {
    NoEffect(engine, !skipNoEffect);
    return 1;
  }
  // The wording follows from comparing pointers, not from whether -TARGET was given, so a target
  // that is the figure itself is still addressed as the player.
  if (creature == figure)
    PrintNoNewLine("Gained");
  else
    PrintNoNewLine("%s gained", creature->GetName());
  if (percent)
    PrintLine(" %d HP (total=%d%%)", amount, GetPercent(creature->hp, maximum));
  else
    PrintLine(" %d HP (%d/%d)", amount, creature->hp, maximum);
  // The HP field belongs to the character, so healing another creature must not write to it.
  if (creature == figure) game.UpdateSBField(sbfield::HP, creature->hp);
  return 1;
}

// The lowered flag records that -MAXP was given, so that without it the full maximum is used
// directly and no percentage is computed.
struct Repair {
  const char* tag = nullptr;
  int percent = 100;
  bool lowered = false, extra = false;
};

constexpr OptionRule<Repair> kHealVehicleRules[] = {
    Text<&Repair::tag>("-ITAG"),
    Call<Repair>(
        "-MAXP",
        [](OptionReader& r, Repair& o) {
          if (!r.ReadNumber(&o.percent)) return int(kOptionFailed);
          // The percentage is kept to 8 bits, so its range is 0 to 255.
          o.percent = uint8_t(o.percent);
          o.lowered = true;
          return int(kOptionGoOn);
        },
        1),
    Flag<&Repair::extra>("-EXTRA"),
};

// The party's vehicle comes first and zmVehicle is the fallback. With neither, or with a maximum
// of 0, the amount stays 0 and the line ends as "No effect".
int HealVehicle(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "HealVehicle");
  CGame& game = GameOf(host);
  if (!IsWord(line.GetArg(0), "PC"))
    return ScriptCommandError(engine, "SCRIPT ERROR (HealVehicle): Invalid vehicle: %s",
                              TextArg(line.GetArg(0)));
  Repair repair;
  OptionReader reader("HealVehicle", engine, line, 2);
  if (!reader.Read(kHealVehicleRules, repair, OtherOptions::kRefused)) return 0;
  const char* tag = repair.tag;
  const int percent = repair.percent;
  const bool lowered = repair.lowered, extra = repair.extra;
  CVehicleObj* vehicle = PartyVehicle(game);
  if (!vehicle) vehicle = game.zmVehicle.get();
  const int16_t full = vehicle && vehicle->def ? vehicle->def->maxHP : 0;
  int32_t amount = 0;
  if (full) {
    // -MAXP lowers the ceiling for this repair, not the vehicle's maximum. With a maximum of 80
    // and 50 percent the ceiling is 40: a vehicle at 30 told to go to MAX gains 10 and is shown as
    // 40/80.
    const int32_t maximum = lowered ? PercentOfMin1(uint16_t(full), percent) : full;
    const char* text = TextArg(line.GetArg(1));
    if (!IsWord(text, "MAX")) {
      // This first reading just refuses a lead below 1 as a script error. Restore reads the text
      // again, against the ceiling, for the amount itself.
      const int32_t lead = ReadAmountText(text, 0).lead;
      if (lead < 1)
        return ScriptCommandError(engine, "SCRIPT ERROR (HealVehicle): Invalid amount: %d", lead);
    }
    amount = Restore(vehicle->hp, maximum, text, extra);
  }
  // A positive amount implies that a vehicle was found, since it can come only from the branch
  // above; that is why the pointer is used here without a test.
  if (amount > 0) {
    PrintLine("%s gained %d HP (%d/%d)", vehicle->GetName(), amount, vehicle->hp, full);
    game.UpdateSBField(sbfield::VHP, vehicle->hp);
    return 1;
  }
  PrintLine("No effect");
  // Failure is signalled by a jump to the -ITAG tag, if given, and not by the engine state that
  // NoEffect sets for Heal, Cure and GiveSP.
  if (tag && !engine.JumpToTag(uint16_t(ParseDecimal(tag))))
    return ScriptCommandError(engine, "SCRIPT ERROR (HealVehicle): Invalid tag %s", tag);
  return 1;
}

enum class CureMode { Poison, Sleep, NoMove, NoAttack };

struct Cured {
  CGame& game;
  CCreatureObj* creature;
  CureMode mode = CureMode::Poison;
};

constexpr OptionRule<Cured> kCureRules[] = {
    Call<Cured>(
        "-TARGET",
        [](OptionReader& r, Cured& o) {
          o.creature = o.game.scriptCreature;
          if (o.creature) return int(kOptionGoOn);
          return ScriptCommandError(r.Engine(), "SCRIPT ERROR (Cure): Target creature undefined");
        },
        0),
    Flag<&Cured::mode, CureMode::Sleep>("-SLEEP"),
    Flag<&Cured::mode, CureMode::NoMove>("-NOMOVE"),
    Flag<&Cured::mode, CureMode::NoAttack>("-NOATTACK"),
};

// There are no plain arguments, so options start at the first position. Without a mode option the
// command cures poison, and one line cures one condition.
int Cure(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  CCreatureObj* const figure = Figure(game);
  Cured cured{game, figure};
  OptionReader reader("Cure", engine, line, 0);
  if (!reader.Read(kCureRules, cured, OtherOptions::kRefused)) return 0;
  CCreatureObj* creature = cured.creature;
  const CureMode mode = cured.mode;
  if (!creature) return 1;
  // The old state is noted before it is cleared, since it decides between the cured message and
  // "No effect". Counters that go with a condition are reset with it, even when the condition was
  // absent.
  bool present = false;
  switch (mode) {
    case CureMode::Poison:
      present = creature->poisoned != 0;
      creature->poisoned = 0;
      creature->poisonTimer = 0;
      break;
    case CureMode::Sleep:
      present = creature->asleep != 0;
      creature->asleep = 0;
      creature->sleepTurns = creature->sleepSaveTarget = 0;
      break;
    case CureMode::NoMove:
      present = creature->legsParalysed != 0;
      creature->legsParalysed = 0;
      break;
    case CureMode::NoAttack:
      present = creature->armsParalysed != 0;
      creature->armsParalysed = 0;
      break;
  }
  if (!present)
    NoEffect(engine, true);
  else if (creature == figure)
    PrintLine("You are cured!");
  else
    PrintLine("%s is cured!", creature->GetName());
  return 1;
}

// The no-effect message is off here unless -SHOWNE asks for it, the reverse of Heal, which shows
// it unless -SKIPNE is given.
struct Gain {
  bool extra = false, showNoEffect = false;
};

constexpr OptionRule<Gain> kGiveSPRules[] = {
    Flag<&Gain::extra>("-EXTRA"),
    Flag<&Gain::showNoEffect>("-SHOWNE"),
};

int GiveSP(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "GiveSP");
  CGame& game = GameOf(host);
  Gain gain;
  OptionReader reader("GiveSP", engine, line, 1);
  if (!reader.Read(kGiveSPRules, gain, OtherOptions::kRefused)) return 0;
  const bool extra = gain.extra, showNoEffect = gain.showNoEffect;
  CPCRecord* pc = game.activeChar.get();
  // SP lives in the character record, not in the creature, so no figure is needed. A missing
  // character or a maximum of 0 skips Restore, which means that even -EXTRA gives such a character
  // nothing.
  const int32_t amount = pc && pc->spMax ? Restore(pc->sp, pc->spMax, line.GetArg(0), extra) : 0;
  if (amount <= 0) {
    NoEffect(engine, showNoEffect);
    return 1;
  }
  PrintLine("Gained %d SP (%d/%d)", amount, pc->sp, pc->spMax);
  game.UpdateSBField(sbfield::SP, pc->sp);
  return 1;
}

// Ties command names to handlers. Option words come from the same rule tables that the handlers
// read, so an option added to a table is listed here too; the two entries without a list belong to
// handlers that read no options.
constexpr ScriptCommandEntry kHarmHealCommands[] = {
    {scmd::kTrap, Trap, kOptionWordsOf<kTrapRules>},
    {scmd::kDamage, Damage, kOptionWordsOf<kDamageRules>},
    {scmd::kCreatureDamage, CreatureDamage, kOptionWordsOf<kCreatureDamageRules>},
    {scmd::kAbilCheck, AbilCheck, kOptionWordsOf<kAbilCheckRules>},
    {scmd::kCreatureAbilCheck, CreatureAbilCheck},
    {scmd::kCheckCondition, CheckCondition},
    {scmd::kHeal, Heal, kOptionWordsOf<kHealRules>},
    {scmd::kHealVehicle, HealVehicle, kOptionWordsOf<kHealVehicleRules>},
    {scmd::kCure, Cure, kOptionWordsOf<kCureRules>},
    {scmd::kGiveSP, GiveSP, kOptionWordsOf<kGiveSPRules>},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const ScriptCommandEntry> HarmHealCommands() { return kHarmHealCommands; }
