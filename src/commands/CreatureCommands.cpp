/*
 * Runs the script commands that test creatures, change one creature or a map area of them, and
 * provoke them. Handlers find their creatures through the game behind the host, then either act on
 * them or jump to a tag. They keep no state of their own: the current creature and the target
 * position are read from the game, so those have to be set before a command that refers to them.
 * The return value says whether the command ran, with 0 after an error; a condition that does not
 * hold is still a successful run and returns 1.
 */
#include "commands/CreatureCommands.h"

#include <climits>
#include <cstring>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/combat/HitPoints.h"
#include "world/creatures/CreatureState.h"

namespace {

bool StartsWith(const char* arg, const char* prefix) {
  return arg && std::strncmp(arg, prefix, std::strlen(prefix)) == 0;
}

// The creature at a list position; a position outside the list prints the list's own line.
CCreatureObj* Listed(const CGame& game, int position) {
  return game.creatures ? game.creatures->Get(position) : nullptr;
}

// 0 names the target creature.
CCreatureObj* CreatureArg(const CGame& game, int n) {
  // The current creature may itself be null, as may a list position's, so callers have to test the
  // result either way.
  return n ? Listed(game, n) : game.scriptCreature;
}

bool Fearless(const CCreatureObj& creature) {
  return creature.def && (creature.def->combatFlags & kCombatFearless);
}

int CheckCreature(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckCreature");
  CGame& game = GameOf(host);
  // Listed is called directly here, so 0 is looked up as a list position and does not name the
  // current creature as it does in CheckCreatureEx.
  const CCreatureObj* creature = Listed(game, ArgInt(line, 1));
  bool inverted = false;
  const char* condition = ConditionArg(line.GetArg(0), &inverted);
  bool holds = false;
  if (IsWord(condition, "GONE"))
    holds = !creature;
  else if (IsWord(condition, "PEACEFUL"))
    holds = creature && game.IsPeaceful(*creature);
  else if (IsWord(condition, "RETREAT"))
    holds = IsFleeingState(creature);
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCreature): Invalid type \"%s\"",
                              condition);
  const int tag = ArgInt(line, 2);
  // The jump is made when a plain condition holds or an inverted one fails: "!PEACEFUL" on a
  // missing creature has holds false and inverted true, so it jumps.
  if (holds != inverted && !engine.JumpToTag(uint16_t(tag)))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCreature): Invalid tag %d", tag);
  return 1;
}

// One condition of CheckCreatureEx at argument *i (a DEFID or TYPE value after it moves *i on):
// 1 holds, 0 does not, -1 after the error exit.
int CreatureCondition(const CGame& game, CScriptEngine& engine, const CScriptLine& line, int* i,
                      const CCreatureObj* creature) {
  bool inverted = false;
  const char* condition = ConditionArg(line.GetArg(*i), &inverted);
  bool holds = false;
  if (IsWord(condition, "GONE")) {
    holds = !creature;
  } else if (IsWord(condition, "PEACEFUL")) {
    holds = creature && game.IsPeaceful(*creature);
  } else if (IsWord(condition, "ENEMY")) {
    holds = creature && !game.IsFriendly(*creature);
  } else if (IsWord(condition, "RETREAT")) {
    holds = IsFleeingState(creature);
  } else if (IsWord(condition, "FEARLESS")) {
    holds = creature && Fearless(*creature);
  } else if (IsWord(condition, "DEFID") || IsWord(condition, "TYPE")) {
    // The value may not be the tag, which is the last argument.
    if (*i + 2 >= line.GetArgCount()) {
      ScriptUnderrun(engine, "CheckCreatureEx TYPE");
      return -1;
    }
    // In "3 DEFID 12 tag" *i is 1 and the count 4, so the check passes and *i moves to 2; the
    // caller's loop then steps to 3, the tag, and stops. In "3 DEFID tag" 1 + 2 reaches the count
    // of 3 and the command fails.
    const int value = ArgInt(line, ++*i);
    if (IsWord(condition, "DEFID"))
      holds = creature && creature->defId == uint16_t(value);
    else
      holds =
          creature && creature->def &&
          (creature->def->types[0] == uint8_t(value) || creature->def->types[1] == uint8_t(value));
  } else if (IsWord(condition, "MET")) {
    holds = creature && (creature->stateFlags & kStateMet);
  } else if (IsWord(condition, "PC")) {
    holds = creature && creature->def && creature->def->behavior == aistate::PC;
  } else {
    ScriptCommandError(engine, "SCRIPT ERROR (CheckCreatureEx): Invalid condition: %s", condition);
    return -1;
  }
  // A condition that first asks for a creature is false for a missing one, so its inverted form
  // holds: "!ENEMY" is met by a creature that is gone.
  return holds != inverted;
}

int CheckCreatureEx(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CheckCreatureEx");
  CGame& game = GameOf(host);
  const CCreatureObj* creature = IsWord(line.GetArg(0), "TARGET")
                                     ? game.GetCreatureAt(game.scriptX, game.scriptY, true)
                                     : CreatureArg(game, ArgInt(line, 0));
  const char* tag = TextArg(line.GetArg(count - 1));
  // The conditions are joined by "or": the first that holds jumps, and the words after it are not
  // read or checked. The index is passed by address because DEFID and TYPE use up a second
  // argument.
  for (int i = 1; i < count - 1; ++i) {
    const int holds = CreatureCondition(game, engine, line, &i, creature);
    if (holds < 0) return 0;
    if (!holds) continue;
    if (!engine.GotoTag(tag))
      return ScriptCommandError(engine, "SCRIPT ERROR (CheckCreatureEx): Invalid tag %s", tag);
    return 1;
  }
  return 1;
}

int CheckCreatures(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CheckCreatures");
  CGame& game = GameOf(host);
  const ScriptRange range = ArgRange(line, 0);
  const char* tag = TextArg(line.GetArg(count - 1));
  // The counter is an int, so the loop still ends when last is 65535; a 16-bit counter would wrap
  // to 0 and never pass it.
  for (int p = range.first; p <= range.last; ++p) {
    const CCreatureObj* creature = Listed(game, p);
    for (int i = 1; i < count - 1; ++i) {
      bool inverted = false;
      const char* condition = ConditionArg(line.GetArg(i), &inverted);
      bool holds = false;
      if (IsWord(condition, "ENEMY")) {
        holds = creature && !game.IsFriendly(*creature);
      } else if (IsWord(condition, "ATTACKINGPC")) {
        holds = creature && !game.IsFriendly(*creature) && !IsFleeingState(creature);
      } else if (IsWord(condition, "RETREAT")) {
        holds = IsFleeingState(creature);
      } else if (IsWord(condition, "SKIPGONE")) {
        // Leaves the condition loop and goes on with the next position. The word shields the
        // conditions after it: in "1-3 SKIPGONE !ENEMY tag" a missing creature 2 is passed over,
        // while without SKIPGONE "!ENEMY" would hold for it and jump.
        if (!creature) break;
      } else {
        return ScriptCommandError(engine, "SCRIPT ERROR (CheckCreatures): Invalid condition: %s",
                                  condition);
      }
      if (holds == inverted) continue;
      if (!engine.GotoTag(tag))
        return ScriptCommandError(engine, "SCRIPT ERROR (CheckCreatures): Invalid tag %s", tag);
      return 1;
    }
  }
  return 1;
}

// ---- SetCreature

struct Behaviour {
  const char* word;
  uint8_t state;
};
constexpr Behaviour kBehaviours[] = {
    {"STATIC", aistate::STATIC},     {"FOLLOW", aistate::FOLLOW},   {"WANDER", aistate::WANDER},
    {"ATTACK", aistate::ATTACK},     {"HOSTILE", aistate::HOSTILE}, {"RETREAT", aistate::RETREAT},
    {"MERCHANT", aistate::MERCHANT}, {"TEST", aistate::TEST},
};

// The attack-target bits that each -TARGET word sets and clears.
struct TargetChange {
  const char* word;
  uint8_t set, clear;
};
constexpr TargetChange kTargetChanges[] = {
    {"PC", kAttacksPCs, 0},
    {"NOTPC", 0, kAttacksPCs},
    {"PCENEMIES", kAttacksPCEnemies, 0},
    {"NOTPCENEMIES", 0, kAttacksPCEnemies},
    {"SETALLY", kAttacksPCEnemies, kAttacksPCs},
    {"SETENEMY", kAttacksPCs, kAttacksPCEnemies},
};

// The array is taken by reference so that its size is deduced and the loop covers the whole table.
// The result points into the table; null means no entry has the word, which the callers report as
// an invalid value.
template <class Entry, size_t n>
const Entry* FindWord(const Entry (&table)[n], const char* word) {
  for (const Entry& entry : table)
    if (IsWord(word, entry.word)) return &entry;
  return nullptr;
}

// "+n" adds (wrapping), "MIN<n>" raises to n, anything else sets.
uint8_t NewDelay(uint8_t delay, const char* value) {
  // A delay of 250 with "+10" gives 260, which the 8-bit cast turns into 4. Further down, "MIN5"
  // lifts a delay of 3 to 5 and leaves one of 8 alone.
  if (*value == '+') return uint8_t(delay + ParseDecimal(value + 1));
  if (StartsWith(value, "MIN")) {
    const auto least = uint8_t(ParseDecimal(value + 3));
    return delay < least ? least : delay;
  }
  return uint8_t(ParseDecimal(value));
}

// One option of SetCreature at argument *i, its value read; 0 after the error exit.
struct CreatureEdit {
  CGame& game;
  CCreatureObj& creature;
};

// The options that take one value, given as it stands.
template <int (*Apply)(OptionReader&, CreatureEdit&, const char*)>
int Valued(OptionReader& r, CreatureEdit& e) {
  // Reading the value here means that the Apply functions get text that is never null and may look
  // at its first character unchecked. Apply is a template argument, so each option gets its own
  // function with the signature the rule table needs.
  const char* value = nullptr;
  if (!r.ReadText(&value)) return kOptionFailed;
  return Apply(r, e, TextArg(value));
}

int SetBehaviour(OptionReader& r, CreatureEdit& e, const char* value) {
  const Behaviour* behaviour = FindWord(kBehaviours, value);
  if (!behaviour)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (SetCreature -BEHAVIOR): Invalid value: %s",
                              value);
  e.creature.aiState = behaviour->state;
  return kOptionGoOn;
}

int SetTargets(OptionReader& r, CreatureEdit& e, const char* value) {
  const TargetChange* change = FindWord(kTargetChanges, value);
  if (!change)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (SetCreature -TARGET): Invalid value: %s",
                              value);
  CCreatureObj& creature = e.creature;
  // Bits are set first and then cleared, and bits in neither mask stay as they are: SETALLY turns
  // kAttacksPCEnemies on and kAttacksPCs off in one step, whichever of them the creature had
  // before.
  creature.attackTargets = uint8_t((creature.attackTargets | change->set) & ~change->clear);
  // A creature that joins the enemy side counts among a running zoom battle's enemies.
  if (IsWord(value, "SETENEMY") && e.game.zoomProvoked) ++e.game.zoomProvoked;
  return kOptionGoOn;
}

int SetHitPoints(OptionReader&, CreatureEdit& e, const char* value) {
  if (*value == '+') {
    // Held within the 16-bit range: a large gain leaves the creature at its most, not dead.
    const int gain = ParseDecimal(value + 1);
    // "+5" is passed on as a loss of -5. INT_MIN has no positive counterpart in an int, so
    // negating it would overflow; INT_MAX is passed as the loss in its place.
    LowerHitPoints(e.creature.hp, gain == INT_MIN ? INT_MAX : -gain);
  } else {
    e.creature.hp = int16_t(ParseDecimal(value));
  }
  return kOptionGoOn;
}

// The last number of each rule is the count of values its option takes. The command's option words
// are derived from this same table through kOptionWordsOf, so an option added here needs no second
// entry.
constexpr OptionRule<CreatureEdit> kSetCreatureRules[] = {
    Call<CreatureEdit>(
        "-MET",
        [](OptionReader&, CreatureEdit& e) {
          e.creature.stateFlags |= kStateMet;
          return int(kOptionGoOn);
        },
        0),
    Call("-BEHAVIOR", Valued<SetBehaviour>, 1),
    Call("-TARGET", Valued<SetTargets>, 1),
    Call("-GROUP", Valued<[](OptionReader&, CreatureEdit& e, const char* value) {
           e.creature.groupId = uint8_t(ParseDecimal(value));
           return int(kOptionGoOn);
         }>,
         1),
    Call("-TGROUP", Valued<[](OptionReader&, CreatureEdit& e, const char* value) {
           e.creature.targetGroup = uint8_t(ParseDecimal(value));
           return int(kOptionGoOn);
         }>,
         1),
    Call("-DELAY", Valued<[](OptionReader&, CreatureEdit& e, const char* value) {
           e.creature.delay = NewDelay(e.creature.delay, value);
           return int(kOptionGoOn);
         }>,
         1),
    Call("-HP", Valued<SetHitPoints>, 1),
};

int SetCreature(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "SetCreature");
  CGame& game = GameOf(host);
  const auto n = uint16_t(ArgInt(line, 0));
  CCreatureObj* creature = CreatureArg(game, n);
  if (!creature)
    return ScriptCommandError(engine, "SCRIPT ERROR (SetCreature): Could not get creature %d", n);
  CreatureEdit edit{game, *creature};
  OptionReader reader("SetCreature", engine, line, 1);
  return reader.Read(kSetCreatureRules, edit, OtherOptions::kRefused);
}

// ---- SetMapCreatures

enum class AreaMode { ResetPos, Static, Wander, ShiftPos };

// Both ends are inclusive: the whole of a map 50 wide and 40 high is 0, 0 to 49, 39, and a single
// cell has equal start and end.
struct Area {
  int startX, startY, endX, endY;
};

// The area arguments from argument i; each check of a position taken from numbers before
// anything changes. 0 after the error exit.
int ReadArea(const CGame& game, CScriptEngine& engine, const CScriptLine& line, int i, Area* area) {
  const int count = line.GetArgCount();
  const int width = game.mapWidth, height = game.mapHeight;
  *area = {0, 0, width - 1, height - 1};
  bool numericStart = false, numericEnd = false, endGiven = false;
  bool startCell = false;
  if (i < count) {
    if (IsWord(line.GetArg(i), "TARGET")) {
      area->startX = game.scriptX;
      area->startY = game.scriptY;
      startCell = true;
      ++i;
    } else {
      numericStart = true;
      // A lone X sets both X ends and leaves Y at the full height, so "5" on a map 40 high is
      // column 5 from 0 to 39. A Y after it narrows the area to one cell, unless an end follows.
      area->startX = area->endX = ArgInt(line, i++);
      if (i < count) {
        area->startY = area->endY = ArgInt(line, i++);
        startCell = true;
      }
    }
  }
  if (startCell && i < count) {
    endGiven = true;
    if (IsWord(line.GetArg(i), "TARGET")) {
      area->endX = game.scriptX;
      area->endY = game.scriptY;
    } else {
      numericEnd = true;
      area->endX = ArgInt(line, i++);
      // Without an end Y the earlier value stays: the start's row after a numeric start, the map's
      // last row after TARGET. "5 3 8" is thus X 5 to 8 on row 3.
      if (i < count) area->endY = ArgInt(line, i);
    }
  }
  const char* kError = "SCRIPT ERROR (SetMapCreatures): ";
  if (numericStart && (area->startX < 0 || area->startX >= width))
    return ScriptCommandError(engine, "%sStart X %d out of range (width %d)", kError, area->startX,
                              width);
  if (numericStart && (area->startY < 0 || area->startY >= height))
    return ScriptCommandError(engine, "%sStart Y %d out of range (height %d)", kError, area->startY,
                              height);
  if (numericEnd && (area->endX < 0 || area->endX >= width))
    return ScriptCommandError(engine, "%sEnd X %d out of range (width %d)", kError, area->endX,
                              width);
  if (numericEnd && (area->endY < 0 || area->endY >= height))
    return ScriptCommandError(engine, "%sEnd Y %d out of range (height %d)", kError, area->endY,
                              height);
  if (endGiven && int16_t(area->endX) < int16_t(area->startX))
    return ScriptCommandError(engine, "%sEnd X %d less than start X %d", kError,
                              int16_t(area->endX), int16_t(area->startX));
  if (endGiven && int16_t(area->endY) < int16_t(area->startY))
    return ScriptCommandError(engine, "%sEnd Y %d less than start Y %d", kError,
                              int16_t(area->endY), int16_t(area->startY));
  return 1;
}

// The creature on top of (x, y) moved to (toX, toY) with its node and overlay tile; 0 after the
// error exit.
int MoveCreature(CGame& game, CScriptEngine& engine, CCreatureObj& creature, int x, int y, int toX,
                 int toY) {
  // The node taken off the old cell is the same one that is pushed onto the new cell; 0 counts as
  // no node taken.
  const uint16_t node = game.qmap->PopNode(x, y, false);
  if (!node)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetMapCreatures): Could not remove object from %d %d", x, y);
  if (!game.qmap->PushNode(toX, toY, node))
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetMapCreatures): Could not place object at %d %d", toX, toY);
  if (!game.MoveOverlayTile(x, y, toX, toY))
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetMapCreatures): Could not move object from %d %d to %d %d", x, y,
        toX, toY);
  // The creature has already been moved by now, so a failure to draw what is left on the old cell
  // is printed and the command goes on, unlike the steps above.
  if (!game.UpdateCellOverlay(x, y))
    PrintLine("SCRIPT ERROR (SetMapCreatures): Could not draw next object at %d %d", x, y);
  // The creature holds its own copy of its position, which has to agree with the cell that now
  // holds its node.
  creature.x = int16_t(toX);
  creature.y = int16_t(toY);
  game.redrawPending = 1;
  return 1;
}

// Read by hand: the first word says what is done.
constexpr OptionWord kSetMapCreaturesWords[] = {
    {"RESETPOS", 0}, {"BEHAVIOR-STATIC", 0}, {"BEHAVIOR-WANDER", 0}, {"SHIFTPOS", 2}};

int SetMapCreatures(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetMapCreatures");
  CGame& game = GameOf(host);
  const char* word = line.GetArg(0);
  AreaMode mode;
  // The area's arguments begin at first: 1 after a lone mode word, 3 after SHIFTPOS and its two
  // offsets.
  int dx = 0, dy = 0, first = 1;
  if (IsWord(word, "RESETPOS")) {
    mode = AreaMode::ResetPos;
  } else if (IsWord(word, "BEHAVIOR-STATIC")) {
    mode = AreaMode::Static;
  } else if (IsWord(word, "BEHAVIOR-WANDER")) {
    mode = AreaMode::Wander;
  } else if (IsWord(word, "SHIFTPOS")) {
    if (count < 3) return ScriptUnderrun(engine, "SetMapCreatures");
    mode = AreaMode::ShiftPos;
    dx = ArgInt(line, 1);
    dy = ArgInt(line, 2);
    first = 3;
  } else {
    return ScriptInvalidOption(engine, "SetMapCreatures", word);
  }
  Area area{};
  if (!ReadArea(game, engine, line, first, &area)) return 0;
  for (int y = area.startY; y <= area.endY; ++y) {
    for (int x = area.startX; x <= area.endX; ++x) {
      CCreatureObj* creature = game.GetCreatureAt(x, y, false);
      if (!creature) continue;
      if (mode == AreaMode::Static || mode == AreaMode::Wander) {
        creature->aiState = mode == AreaMode::Static ? aistate::STATIC : aistate::WANDER;
        continue;
      }
      // RESETPOS aims at the creature's anchor, SHIFTPOS counts from the cell: at 10, 7 with
      // offsets -2 and 3 the destination is 8, 10.
      const int toX = mode == AreaMode::ResetPos ? creature->anchorX : x + dx;
      const int toY = mode == AreaMode::ResetPos ? creature->anchorY : y + dy;
      // A creature already in place, bound for a point off the map or for a cell that holds a
      // creature stays where it is, without an error. Contains is asked before GetTopNode so that
      // the cell lookup gets a position on the map.
      if ((toX == x && toY == y) || !game.qmap->Contains(toX, toY) ||
          game.qmap->GetTopNode(toX, toY, kObjectCreature))
        continue;
      if (!MoveCreature(game, engine, *creature, x, y, toX, toY)) return 0;
    }
  }
  return 1;
}

// ---- Anger

int Anger(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  const char* word = line.GetArg(0);
  if (line.GetArgCount() < 1 || IsWord(word, "CURRENT")) {
    if (!game.scriptCreature)
      return ScriptCommandError(engine, "SCRIPT ERROR (Anger): Current creature undefined");
    game.ProvokeCreature(game.scriptCreature);
  } else if (IsWord(word, "ID")) {
    const auto n = uint8_t(ArgInt(line, 1));
    if (line.GetArgCount() < 2 || !n)
      return ScriptCommandError(engine, "SCRIPT ERROR (Anger): Invalid ID");
    // An ID with no creature behind it is no error, unlike in SetCreature: nothing is provoked and
    // the command returns 1.
    if (CCreatureObj* creature = Listed(game, n)) game.ProvokeCreature(creature);
  } else if (IsWord(word, "DEFENDERS")) {
    game.AngerGroup(uint8_t(ArgInt(line, 1)), 0);
  } else {
    return ScriptCommandError(engine, "SCRIPT ERROR (Anger): Invalid type \"%s\"", TextArg(word));
  }
  return 1;
}

// The numbers are the ids under which RegisterScriptCommands enters the handlers, so each must be
// one that the host's table accepts. The two commands that read option words list them here; the
// others leave the span empty.
constexpr ScriptCommandEntry kCreatureCommands[] = {
    {48, CheckCreature},
    {49, CheckCreatureEx},
    {50, CheckCreatures},
    {52, SetCreature, kOptionWordsOf<kSetCreatureRules>},
    {53, SetMapCreatures, kSetMapCreaturesWords},
    {55, Anger},
};

}  // namespace

std::span<const ScriptCommandEntry> CreatureCommands() { return kCreatureCommands; }
