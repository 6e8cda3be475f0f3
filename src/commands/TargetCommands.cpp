/*
 * Lets a script ask the player for a target square and then act on what stands there. The choosing
 * commands leave the position in scriptX and scriptY, and the acting commands read it from there,
 * so a script has to choose or set a position before it shoots, strikes or creates. A creature
 * that later commands should work on is handed over in scriptCreature. A refused or abandoned
 * choice jumps to a tag of the script, while a command that fails takes the error exit and returns
 * 0. The attacks end by asking whether the target died or fled, which can mark the script as
 * concluded.
 */
#include "commands/TargetCommands.h"

#include <cstdio>

#include "commands/CellArgs.h"
#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/KeywordValues.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/rules/ClassDef.h"
#include "display/Tile.h"
#include "display/TileMap.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Dice.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"

namespace {

constexpr int16_t kMissSound = 4, kAttackSound = 5;

// Null without an active character and also when that character has no creature; the attack
// commands pass the null on to DoEffectNPC as it is.
CCreatureObj* ActiveFigure(const CGame& game) {
  return game.activeChar ? game.activeChar->creature : nullptr;
}

// ---- choosing the target position

// The square ahead (Up) or the party's own (Space) in first person, as it lies: a square off
// the map is the commands' to refuse, as they refuse any position a script gives them.
bool ChooseAheadOrHere(CGame& game) {
  PrintNoNewLine("-");
  const int key = GetKey();
  // Other keys give up before the position is touched, so the earlier script position survives.
  if (key != vk::Up && key != vk::Space) {
    PrintLine("NOTHING!");
    return false;
  }
  // The step depends on the facing. With the party at (10, 12), a step of (0, -1) gives (10, 11),
  // and a step of (0, 0) stays on the party's own square. The cancelled output is not read,
  // because the key was already tested above.
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  KeyToRelativeDir(dx, dy, cancelled, key, game.facing);
  game.scriptX = int16_t(game.pcX + dx);
  game.scriptY = int16_t(game.pcY + dy);
  return true;
}

// The choice of SelectTarget and SelectTargetEx; nothing chosen jumps to the tag with the result
// state ABORT, so that the caller of the script can tell that the player gave up.
int ChooseTarget(CGame& game, CScriptEngine& engine, const char* command, int tag, int range,
                 bool aheadOrHere) {
  bool chosen = false;
  // A range above 0 wins over aheadOrHere; with 0 or less the choice is made without a range.
  if (range > 0) {
    if (game.displayMode == kDisplayFirstPerson)
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Range unsupported for FP", command);
    PrintLine("-");
    // The current script position goes in as the starting value. The locals are needed because the
    // call takes pointers to 32-bit numbers, while the position is kept in 16 bits.
    int32_t x = game.scriptX, y = game.scriptY;
    uint8_t cancelled = 0;
    // A false result is a failure and takes the error exit; a player who gives up is reported
    // through cancelled instead.
    if (!game.GetRangedTarget(&x, &y, &cancelled, int16_t(range))) return ScriptErrorExit(engine);
    chosen = !cancelled;
    game.scriptX = int16_t(x);
    game.scriptY = int16_t(y);
  } else if (aheadOrHere) {
    chosen = ChooseAheadOrHere(game);
  } else {
    int x = 0, y = 0;
    chosen = game.PromptTargetSquare(&x, &y) != 0;
    // Written even when nothing was chosen, so giving up at this prompt overwrites the earlier
    // script position, unlike giving up in ChooseAheadOrHere.
    game.scriptX = int16_t(x);
    game.scriptY = int16_t(y);
  }
  if (chosen) return 1;
  if (!JumpToTagOrFail(engine, tag, command)) return 0;
  // Set only after the jump has succeeded: a tag that cannot be reached returns above with its
  // error exit and without ABORT.
  engine.SetState(sstate::ABORT);
  return 1;
}

// Returns the result of the jump, so 1 means that the refusal went well and the script continues
// at the tag.
int RefuseOnZoomMap(CScriptEngine& engine, int tag, const char* command) {
  PrintLine("-NOT HERE!");
  return JumpToTagOrFail(engine, tag, command);
}

int SelectTarget(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SelectTarget");
  CGame& game = GameOf(host);
  const int tag = ArgInt(line, 0);
  // The word is looked for only as the third argument, and the test comes before any prompt. On a
  // zoom map "5 3 NOZOOM 9" jumps to tag 9, and "5 3 NOZOOM" falls back to tag 5.
  if (count > 2 && IsWord(line.GetArg(2), "NOZOOM") && game.zoomAttack)
    return RefuseOnZoomMap(engine, count > 3 ? ArgInt(line, 3) : tag, "SelectTarget");
  return ChooseTarget(game, engine, "SelectTarget", tag, ArgInt(line, 1), false);
}

// Filled by the option reader; what the line leaves out stays 0, which means tag 0 and a choice
// without a range. The game comes first because the struct is built from it alone.
struct Choice {
  const CGame& game;
  int tag = 0, range = 0, mode = 0;
};

constexpr OptionRule<Choice> kSelectTargetExRules[] = {
    Ints<&Choice::tag>("-TAG"),
    Ints<&Choice::range>("-RANGE"),
    Ints<&Choice::mode>("-FPMODE"),
    // On a zoom map the command ends with the jump to the option's tag.
    Call<Choice>(
        "-NOZOOM",
        [](OptionReader& r, Choice& c) {
          // The tag is read before the map is tested, so a missing one fails on every kind of map.
          int refusal = 0;
          if (!r.ReadNumber(&refusal)) return int(kOptionFailed);
          // Off a zoom map the option has no effect, and the reader goes on to the next one. The
          // casts make the lambda return int, as the named option handlers do.
          if (!c.game.zoomAttack) return int(kOptionGoOn);
          return RefuseOnZoomMap(r.Engine(), refusal, "SelectTargetEx -NOZOOM")
                     ? int(kOptionDone)
                     : int(kOptionFailed);
        },
        1),
};

int SelectTargetEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  Choice choice{game};
  OptionReader reader("SelectTargetEx", engine, line, 0);
  const int step = reader.Read(kSelectTargetExRules, choice, OtherOptions::kRefused);
  // A refusal that has already jumped counts as success and returns 1 without any prompt; a failed
  // option returns 0.
  if (step != kOptionGoOn) return step == kOptionDone;
  const int tag = choice.tag, range = choice.range, mode = choice.mode;
  // -FPMODE counts only in first person, and only its low byte is compared. It does not lift the
  // refusal of a range there, since ChooseTarget tests the range first.
  const bool aheadOrHere = game.displayMode == kDisplayFirstPerson && uint8_t(mode) == 1;
  return ChooseTarget(game, engine, "SelectTargetEx", tag, range, aheadOrHere);
}

// ---- acting on the target position

int RangeFX(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "RangeFX");
  CGame& game = GameOf(host);
  // The path runs from the party's square to the script position, so a target must have been
  // chosen before.
  game.ShowMissilePath(game.pcX, game.pcY, game.scriptX, game.scriptY,
                       uint16_t(ParseColor(line.GetArg(0))));
  return 1;
}

int SetAttackTargetCreature(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetAttackTargetCreature");
  CGame& game = GameOf(host);
  // The 0 stands where AttackedCreature passes its quiet flag, so a miss is not kept quiet here.
  CCreatureObj* creature = game.AcquireTarget(game.scriptX, game.scriptY, 0);
  // When nothing is found, the script continues at the tag, and scriptCreature keeps its earlier
  // value.
  if (!creature) return JumpToTagOrFail(engine, ArgInt(line, 0), "SetAttackTargetCreature");
  game.scriptCreature = creature;
  return 1;
}

// The creature on the target position, angered, with the party's combat sounds; null after the
// miss unless quiet.
CCreatureObj* AttackedCreature(CGame& game, bool quiet) {
  // AcquireTarget takes no sounds as arguments, so they are left in the game before the call, and
  // they remain set after it.
  game.missSound = kMissSound;
  game.hitSound = kAttackSound;
  return game.AcquireTarget(game.scriptX, game.scriptY, quiet);
}

// Called after the hit points were lowered, so the percentage is what the creature has left. A
// creature without a def passes a maximum of 0.
void ReportHit(const CGame& game, const CCreatureObj& creature, int damage) {
  const char* name = TextArg(creature.GetName());
  const int percent = GetPercent(creature.hp, creature.def ? creature.def->maxHP : 0);
  // Level 2 adds the percentage and the name to the one line, higher levels print a second line
  // with the damage, and lower levels show only the hit.
  if (game.VERBOSITY == 2) {
    PrintLine("--HIT!!! (%d%% %s)", percent, name);
  } else if (game.VERBOSITY > 2) {
    PrintLine("--HIT!!! (%s)", name);
    PrintLine("Damage: %d (HP:%d%%)", damage, percent);
  } else {
    PrintLine("--HIT!!!");
  }
}

// An effect of 0 means that none was asked for.
struct Hit {
  int effect = 0;
};

constexpr OptionRule<Hit> kDamageTargetRules[] = {Ints<&Hit::effect>("-EFFECT")};

int DamageSelectedTarget(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "DamageSelectedTarget");
  CGame& game = GameOf(host);
  int dice = 0, sides = 0, base = 0;
  const char* amount = TextArg(line.GetArg(0));
  // "2d6+3" fills all three numbers. "2d6" fills two and leaves the base at 0, which is why two
  // are enough. "7" fills one and is refused.
  if (std::sscanf(amount, "%dd%d+%d", &dice, &sides, &base) < 2)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (DamageSelectedTarget): Invalid amount argument \"%s\"", amount);
  Hit hit;
  OptionReader reader("DamageSelectedTarget", engine, line, 1);
  // The options are read before the target is sought, so a line with a wrong option does no
  // damage.
  if (!reader.Read(kDamageTargetRules, hit, OtherOptions::kRefused)) return 0;
  const int effect = hit.effect;
  CCreatureObj* creature = AttackedCreature(game, false);
  // A miss is a normal outcome: the command succeeds, and the script simply goes on.
  if (!creature) return 1;
  const int damage = DiceRoll(dice, sides, base);
  LowerHitPoints(creature->hp, damage);
  ReportHit(game, *creature, damage);
  game.DoHitFX(creature);
  // The extra effect is only for a creature that survived the damage.
  if (effect && creature->hp > 0 &&
      !game.DoEffectNPC(uint16_t(effect), creature, ActiveFigure(game), nullptr))
    return ScriptCommandError(engine, "SCRIPT ERROR (DamageSelectedTarget): Effect %d failed",
                              effect);
  // Asked after both the damage and the effect, so that either can decide the outcome. A result of
  // 0 is a failure, 1 concludes the script, and other values just let it go on.
  const int result = game.CheckKillOrRetreat(creature, nullptr);
  if (!result) return ScriptErrorExit(engine);
  if (result == 1) game.scriptConcluded = 1;
  return 1;
}

// The caster modifiers of the active character's level and class, the level held to the cap
// (0: none); each level beyond it adds a little less. Byte arithmetic throughout.
CNPCPowerOptions CasterModifiers(const CGame& game, uint8_t cap) {
  CNPCPowerOptions modifiers;
  const CPCRecord* pc = game.activeChar.get();
  const CClassDef* def = pc ? pc->classDef : nullptr;
  // Without a character or a class, the modifiers keep their default values.
  if (!def) return modifiers;
  const int level = int16_t(pc->level);
  // With a cap of 10, level 12 counts as 10 full levels, and the 2 left over go through
  // CountGrowingSteps. With a cap of 0, all 12 count in full, so a save modifier of 2 gives 24.
  const int capped = cap && level > cap ? cap : level;
  const int steps = level > capped ? CountGrowingSteps(int16_t(level - capped), 1.0f) : 0;
  auto save = uint8_t(def->casterSaveMod * capped);
  auto duration = uint8_t(def->casterDurMods[0] * capped);
  save = uint8_t(save + def->casterSaveMod * steps);
  duration = uint8_t(duration + def->casterDurMods[0] * steps);
  // The division comes last, on the sum: duration numbers 3 and 2 at level 10 without a cap give
  // 30 and then 15. A divisor of 0 leaves the sum undivided.
  if (def->casterDurMods[1]) duration = uint8_t(duration / def->casterDurMods[1]);
  modifiers.saveBonus = save;
  modifiers.durationBonus = duration;
  return modifiers;
}

// Collects what the line orders before anything happens to the target. The modified flag tells
// modifiers that were given as 0 from modifiers that were not given, and winTag is a borrowed
// pointer.
struct EffectOrder {
  const CGame& game;
  int effect = 0;
  bool quiet = false;
  uint8_t cap = 0;
  bool modified = false;
  CNPCPowerOptions modifiers{};
  const char* winTag = nullptr;
};

// A modifier given by number replaces the caster's.
template <uint8_t CNPCPowerOptions::*Field>
int SetModifier(OptionReader& r, EffectOrder& order) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  // The member to set is a template argument, so one body serves both options. The value is cut to
  // a byte: 300 is stored as 44.
  order.modifiers.*Field = uint8_t(value);
  order.modified = true;
  return kOptionGoOn;
}

constexpr OptionRule<EffectOrder> kEffectRules[] = {
    Flag<&EffectOrder::quiet>("-QUIET"),
    Ints<&EffectOrder::cap>("-CMTL"),
    Call<EffectOrder>(
        "-CASTERMOD",
        [](OptionReader&, EffectOrder& order) {
          // Computed at once from the cap read so far, so -CMTL must stand before -CASTERMOD to
          // count. The whole set is replaced, so -SAVEMOD and -DURMOD last only when they come
          // after it.
          order.modifiers = CasterModifiers(order.game, order.cap);
          order.modified = true;
          return int(kOptionGoOn);
        },
        0),
    Call("-SAVEMOD", SetModifier<&CNPCPowerOptions::saveBonus>, 1),
    Call("-DURMOD", SetModifier<&CNPCPowerOptions::durationBonus>, 1),
    Text<&EffectOrder::winTag>("-DTAG"),
};

int DoEffectSelectedTarget(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "DoEffectSelectedTarget");
  CGame& game = GameOf(host);
  EffectOrder order{game};
  order.effect = ArgInt(line, 0);
  OptionReader reader("DoEffectSelectedTarget", engine, line, 1);
  if (!reader.Read(kEffectRules, order, OtherOptions::kRefused)) return 0;
  CCreatureObj* creature = AttackedCreature(game, order.quiet);
  if (!creature) return 1;
  if (!order.quiet) PrintLine("--HIT!!!");
  // Null is passed when the line gave no modifiers, which differs from passing a set of zeros.
  if (!game.DoEffectNPC(uint16_t(order.effect), creature, ActiveFigure(game),
                        order.modified ? &order.modifiers : nullptr))
    return ScriptCommandError(engine, "SCRIPT ERROR (DoEffectSelectedTarget): Effect %d failed",
                              order.effect);
  const int result = game.CheckKillOrRetreat(creature, nullptr);
  if (!result) return ScriptErrorExit(engine);
  if (result != 1) return 1;
  game.scriptConcluded = 1;
  // The -DTAG tag is used only when the result is 1, so a wrong tag goes unreported until then.
  if (order.winTag && !engine.GotoTag(order.winTag))
    return ScriptCommandError(engine, "SCRIPT ERROR (DoEffectSelectedTarget): Invalid tag %s",
                              order.winTag);
  return 1;
}

// ---- allies and effects

int SelectCreateAlly(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "SelectCreateAlly");
  CGame& game = GameOf(host);
  const char* kind = TextArg(line.GetArg(0));
  uint16_t moveClass = 0;
  // "C12" takes the move class of creature definition 12; a kind that does not begin with a
  // capital C is read as a terrain type.
  if (*kind == 'C') {
    const int id = ParseDecimal(kind + 1);
    const CCreatureDef* def = game.creatureDefs ? game.creatureDefs->Get(id) : nullptr;
    if (!def)
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (SelectCreateAlly): Could not get creature %d", id);
    moveClass = def->moveClass;
  } else {
    moveClass = ParseTerrainType(kind);
  }
  const int tag = ArgInt(line, 1);
  // Tested before the prompt, so the player is not asked for a square that could not be used.
  if (!game.attackClosest) {
    PrintLine("-NOT HERE!");
    return JumpToTagOrFail(engine, tag, "SelectCreateAlly");
  }
  int x = 0, y = 0;
  const bool chosen = game.PromptTargetSquare(&x, &y) != 0;
  // Stored before the answer is tested, so the position changes even when the choice is given up
  // or the square is blocked. CreateAlly later places its creature at this position.
  game.scriptX = int16_t(x);
  game.scriptY = int16_t(y);
  if (!chosen) return JumpToTagOrFail(engine, tag, "SelectCreateAlly");
  // The move class decides which terrain blocks, so a square may be refused for one kind of ally
  // and accepted for another.
  if (game.IsCellBlockedOrTaken(moveClass, x, y)) {
    PrintLine("-BLOCKED!");
    return JumpToTagOrFail(engine, tag, "SelectCreateAlly");
  }
  PrintNewLine();
  return 1;
}

struct Ally {
  int npc = 0;
  bool target = false, hostile = false;
};

constexpr OptionRule<Ally> kCreateAllyRules[] = {
    Ints<&Ally::npc>("-NPC"),
    Flag<&Ally::target>("-SETTARGET"),
    Flag<&Ally::hostile>("-SETHOSTILE"),
};

int CreateAlly(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CreateAlly");
  CGame& game = GameOf(host);
  Ally made;
  OptionReader reader("CreateAlly", engine, line, 1);
  // A wrong option is refused before the creature exists, so the map stays unchanged.
  if (!reader.Read(kCreateAllyRules, made, OtherOptions::kRefused)) return 0;
  const int npc = made.npc;
  const bool target = made.target, hostile = made.hostile;
  CCreatureObj* ally = game.CreateApplyCreature(uint16_t(ArgInt(line, 0)), game.scriptX,
                                                game.scriptY, uint16_t(npc));
  if (!ally)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateAlly): Failed to create and apply creature to map");
  // Only kAttacksPCs is taken out; the creature's other target bits stay, and the two new ones are
  // added to them.
  ally->attackTargets =
      uint8_t((ally->attackTargets & ~kAttacksPCs) | kAttacksPCEnemies | kAttackTargetsSet);
  // Changes the state alone: a hostile ally keeps the target bits set just above.
  if (hostile) ally->aiState = aistate::HOSTILE;
  game.redrawPending = 1;
  if (target) game.scriptCreature = ally;
  return 1;
}

int Effect(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Effect");
  // The effect number is all Effect reads: any option after it is refused.
  static constexpr OptionRule<CScriptHost> kNoOptions[] = {
      Plain<CScriptHost>([](OptionReader&, CScriptHost&) { return int(kOptionGoOn); }),
  };
  OptionReader reader("Effect", engine, line, 1);
  // Read before the effect runs, so a refused line has no effect at all.
  if (!reader.Read(kNoOptions, host, OtherOptions::kRefused)) return 0;
  const int effect = ArgInt(line, 0);
  if (!DoEffect(GameOf(host), uint16_t(effect), nullptr, nullptr, nullptr))
    return ScriptCommandError(engine, "SCRIPT ERROR (Effect): Effect %d failed", effect);
  return 1;
}

// Only commands whose options go through a table list their words. SelectTarget has none here
// because it finds NOZOOM by its position on the line.
constexpr ScriptCommandEntry kTargetCommands[] = {
    {89, SelectTarget},
    {90, SelectTargetEx, kOptionWordsOf<kSelectTargetExRules>},
    {91, RangeFX},
    {92, SetAttackTargetCreature},
    {93, DamageSelectedTarget, kOptionWordsOf<kDamageTargetRules>},
    {94, DoEffectSelectedTarget, kOptionWordsOf<kEffectRules>},
    {95, SelectCreateAlly},
    {96, CreateAlly, kOptionWordsOf<kCreateAllyRules>},
    {97, Effect},
};

}  // namespace

std::span<const ScriptCommandEntry> TargetCommands() { return kTargetCommands; }
