/*
 * Builds or replaces creature and NPC definitions in the game's lists while scripts run, and
 * points the map's creatures at the result. A Create line is read twice: the first pass collects
 * the switches, then the object is allocated, perhaps copied, and put in the list, and the second
 * pass sets its fields there in the order given. Creatures refer to definitions by list position,
 * counted from 1, so the walks over the map compare defId or npcId with the command's id.
 * CreatureKind and NPCKind supply what differs between the two kinds to the shared templates.
 */
#include "commands/DefinitionCommands.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"

namespace {

// A lookup without the list's range message.
template <class T>
T* AtPosition(const CVPListOf<T>* list, int position) {
  return list && position >= 1 && position <= list->GetSize() ? list->Get(position) : nullptr;
}

// The current map's creatures in list order, without the party characters' own records; stops
// at the first visit that gives 0, and gives it.
template <class Visit>
int ForEachMapCreature(CGame& game, Visit visit) {
  // A missing list counts as a completed walk and gives 1, and an empty position is passed over
  // without a visit. The slot handed to the visit is the number the creature's map node carries as
  // objectId.
  CCreatureObjList* list = game.creatures.get();
  for (int slot = 1; list && slot <= list->GetSize(); ++slot) {
    CCreatureObj* creature = list->Get(slot);
    if (creature && !(creature->stateFlags & kStatePrivateDef) && !visit(*creature, uint16_t(slot)))
      return 0;
  }
  return 1;
}

// Bound again and shown; one already on the map leaves its node first, so it is not shown
// twice.
void BindCreature(CGame& game, CCreatureObj& creature, CCreatureDef* def, uint16_t slot) {
  // A switched-off creature has no node to take away, and without a map there is nothing to
  // search. The node is found by cell, kind and slot, so this must come before anything that could
  // move the creature.
  if (!creature.stateOff && game.qmap) {
    int depth = 0;
    game.qmap->RemoveObjectAt(&depth, creature.x, creature.y, kObjectCreature, slot, true);
  }
  // Binding also brings back a creature that was off: the mark is cleared before ApplyCreature
  // runs.
  creature.stateOff = 0;
  game.ApplyCreature(&creature, def, slot);
}

// ---- the Create commands' options

// Setters print their failure and give the error exit.
template <class Def>
int SetName(OptionReader& r, Def& def) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  if (def.name.Replace(text)) return kOptionGoOn;
  return ScriptCommandError(r.Engine(), "SCRIPT ERROR (%s %s): Could not set name \"%s\"",
                            r.Command(), r.Word(), text);
}

// A text with a failure message that does not repeat it.
template <class Def, auto Field>
int SetText(OptionReader& r, Def& def, const char* failure) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  if ((def.*Field).Replace(text)) return kOptionGoOn;
  return ScriptCommandError(r.Engine(), "SCRIPT ERROR (%s %s): %s", r.Command(), r.Word(), failure);
}

template <class Def, auto Field, auto Parse>
int SetWord(OptionReader& r, Def& def) {
  // The word goes through Parse and the result is converted to the field's own type, so one body
  // serves "-TCAP" and "-AI".
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  def.*Field = optiontable::TypeOf<Field>(Parse(text));
  return kOptionGoOn;
}

// A bit among the flags the definition may have from its copy.
template <class Def, auto Field, uint8_t Bit>
int SetFlag(OptionReader&, Def& def) {
  // The bit is added with OR because a plain assignment would drop the flags that "-COPY" or an
  // earlier option had put there.
  def.*Field |= Bit;
  return kOptionGoOn;
}

// Count, sides and bonus as in 2d6+1; the parts not given are 0.
int SetDamage(OptionReader& r, CCreatureDef& def) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  int count = 0, sides = 0, bonus = 0;
  // Only the count is required: "2d6+1" gives 2, 6 and 1, "2d6" gives 2, 6 and 0, and "5" gives 5,
  // 0 and 0. A text that does not start with a number converts nothing and is refused.
  if (std::sscanf(text, "%dd%d+%d", &count, &sides, &bonus) < 1)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (%s %s): Could not set damage \"%s\"",
                              r.Command(), r.Word(), text);
  def.damageDiceCount = int16_t(count);
  def.damageDiceSides = int16_t(sides);
  def.damageBonus = int16_t(bonus);
  return kOptionGoOn;
}

int SetType(OptionReader& r, CCreatureDef& def) {
  int number = 0;
  if (!r.ReadNumber(&number)) return kOptionFailed;
  // Only the first entry of types changes; the others keep what the definition had. The number is
  // cut to its low byte, so 258 is stored as 2.
  def.types[0] = uint8_t(number);
  return kOptionGoOn;
}

// "-APPLY" halts the reading: the command binds the creatures and reads on.
template <class Def>
int HaltToApply(OptionReader&, Def&) {
  // The reader stays on the "-APPLY" word, and SetOptions steps over it before reading on.
  return kOptionStop;
}

// What decides how the definition is made, read before it is made.
struct Switches {
  // 0 means no copy, which is free to use because list positions start at 1.
  uint16_t copy = 0;
  bool replace = false;
  // When false, the displaced definition is disposed of at once instead of being handed over for
  // the reversal.
  bool record = true;
  bool repUpdate = true;
};

// Each reading passes over the words that the other one reads.
template <class Kind>
int PassOverSettings(OptionReader& r, Switches&) {
  // Switches may stand anywhere on the line: in "-HP 12 -COPY 3" the first pass has to get past
  // "-HP" and its value to find the copy, and it has no definition yet to set them on.
  return r.PassOver(Kind::kSettings);
}

// The counterpart for the second pass, where the switches have already had their effect and must
// not be taken for unknown options.
template <class Kind>
int PassOverSwitches(OptionReader& r, typename Kind::Def&) {
  return r.PassOver(Kind::kSwitches);
}

// ---- what differs between the two kinds of definition

struct CreatureKind {
  using Def = CCreatureDef;
  static constexpr const char* kCreate = "CreateCreatureDef";
  static constexpr const char* kDelete = "DeleteCreatureDef";
  // Tells RecordTempChange which kind of definition a displaced pointer is.
  static constexpr uint8_t kRevKind = tcrev::CREATUREDEF;
  // The bounds here and below must equal the number of rules in the tables that follow the
  // classes, the closing Plain rule included, so adding an option means raising one of them.
  static const OptionRule<Switches> kSwitches[5];
  static const OptionRule<Def> kSettings[26];
  static CCreatureDefList* List(CGame& game) { return game.creatureDefs.get(); }
  static int Copy(const Def* source, Def* target) { return CopyCreatureDef(source, target); }
  static void Dispose(CGame& game, Def* def) { game.DisposeCreatureDef(def); }

  // The visit gives 1 for matching and other creatures alike, so applying a creature definition
  // goes through the whole list and does not fail, unlike the NPC form.
  static int Apply(CGame& game, CScriptEngine&, Def& def, uint16_t id) {
    return ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t slot) {
      if (creature.defId == id) BindCreature(game, creature, &def, slot);
      return 1;
    });
  }

  // A creature takes the replacing definition's hit points once.
  static void Update(CGame& game, Def& def, uint16_t id) {
    ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t) {
      if (creature.defId != id) return 1;
      creature.def = &def;
      // The mark keeps damage from being healed by a second replacement: a creature raised to 20
      // by the first one and since hurt down to 7 stays at 7 when the definition is replaced
      // again.
      if (!(creature.stateFlags & kStateTempRepDef)) {
        creature.hp = def.maxHP;
        creature.stateFlags |= kStateTempRepDef;
      }
      return 1;
    });
    // The definition is marked even if no creature on the map uses it.
    def.defFlags |= kDefTempRepDef;
  }
};

// A creature carries an NPC definition beside its creature definition. So npcId picks the
// creatures here, while defId still has to be followed to get the definition that BindCreature
// takes.
struct NPCKind {
  using Def = CNPCDef;
  static constexpr const char* kCreate = "CreateNPCDef";
  static constexpr const char* kDelete = "DeleteNPCDef";
  static constexpr uint8_t kRevKind = tcrev::NPCDEF;
  static const OptionRule<Switches> kSwitches[4];
  static const OptionRule<Def> kSettings[13];
  static CNPCDefList* List(CGame& game) { return game.npcDefs.get(); }
  static int Copy(const Def* source, Def* target) { return CopyNPCDef(source, target); }
  static void Dispose(CGame& game, Def* def) { game.DisposeNPCDef(def); }

  static int Apply(CGame& game, CScriptEngine& engine, Def&, uint16_t id) {
    return ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t slot) {
      if (creature.npcId != id) return 1;
      // A creature whose definition is missing ends the walk and fails the command. Creatures at
      // earlier positions have been bound by then and stay so.
      CCreatureDef* def = AtPosition(game.creatureDefs.get(), creature.defId);
      if (!def)
        return ScriptCommandError(engine,
                                  "SCRIPT ERROR (CreateNPCDef -APPLY): Could not get definition %d",
                                  creature.defId);
      BindCreature(game, creature, def, slot);
      return 1;
    });
  }

  // Only the pointer moves. Hit points come from the creature definition, so there is nothing to
  // reset and no mark to set.
  static void Update(CGame& game, Def& def, uint16_t id) {
    ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t) {
      if (creature.npcId == id) creature.npc = &def;
      return 1;
    });
  }
};

using C = CCreatureDef;
// "-NOREPUPDATE" is in this table alone, so for NPCs repUpdate keeps its starting value of true.
// The closing Plain rule takes the words that the rules before it do not name.
constexpr OptionRule<Switches> CreatureKind::kSwitches[] = {
    Ints<&Switches::copy>("-COPY"),           Flag<&Switches::replace>("-REPLACE"),
    Flag<&Switches::record, false>("-NOREV"), Flag<&Switches::repUpdate, false>("-NOREPUPDATE"),
    Plain(PassOverSettings<CreatureKind>),
};
// The number that ends a Call is how many values follow the word. Ints takes one value for each
// field in the order listed: "-SAVES 1 2 3" sets refSave to 1, fortSave to 2 and willSave to 3.
constexpr OptionRule<C> CreatureKind::kSettings[] = {
    Call("-APPLY", HaltToApply<C>, 0),
    Call("-NAME", SetName<C>, 1),
    Ints<C, &C::tile>("-TILE"),
    Ints<C, &C::vtile>("-VTILE"),
    Call("-TCAP", SetWord<C, &C::moveClass, ParseTerrainType>, 1),
    Call("-AI", SetWord<C, &C::behavior, ParseBehavior>, 1),
    Ints<C, &C::maxHP>("-HP"),
    Ints<C, &C::ac>("-AC"),
    Ints<C, &C::ab>("-AB"),
    Call("-DAMAGE", SetDamage, 1),
    Ints<C, &C::experience>("-XP"),
    Ints<C, &C::treasureTable>("-TREASURE"),
    Ints<C, &C::refSave, &C::fortSave, &C::willSave>("-SAVES"),
    Ints<C, &C::resistanceGroup>("-RESISTANCE"),
    Ints<C, &C::attackEffect>("-AREFFECT"),
    Ints<C, &C::range>("-RANGE"),
    Ints<C, &C::rangeFX>("-RANGEFX"),
    Ints<C, &C::attackDelay>("-ADELAY"),
    Call("-FEARLESS", SetFlag<C, &C::combatFlags, kCombatFearless>, 0),
    Call("-TYPE", SetType, 1),
    Ints<C, &C::powerLevel>("-PLEVEL"),
    Ints<C, &C::specialEffect>("-EPOWER"),
    Ints<C, &C::killScript>("-KILLSCRIPT"),
    Ints<C, &C::encounterGroup>("-EGROUP"),
    Call("-TEMPDEF", SetFlag<C, &C::defFlags, kDefTempDef>, 0),
    Plain(PassOverSwitches<CreatureKind>),
};

using N = CNPCDef;
constexpr OptionRule<Switches> NPCKind::kSwitches[] = {
    Ints<&Switches::copy>("-COPY"),
    Flag<&Switches::replace>("-REPLACE"),
    Flag<&Switches::record, false>("-NOREV"),
    Plain(PassOverSettings<NPCKind>),
};
// The two texts go through lambdas because SetText needs its failure message as a third argument,
// which a rule's function does not receive.
constexpr OptionRule<N> NPCKind::kSettings[] = {
    Call("-APPLY", HaltToApply<N>, 0),
    Call("-NAME", SetName<N>, 1),
    Call<N>(
        "-LOOK",
        [](OptionReader& r, N& n) {
          return SetText<N, &N::lookText>(r, n, "Could not set look field");
        },
        1),
    Call<N>(
        "-SCONV",
        [](OptionReader& r, N& n) {
          return SetText<N, &N::talkText>(r, n, "Could not set simple conv");
        },
        1),
    Ints<N, &N::convScript>("-CCONV"),
    Ints<N, &N::store>("-STORE"),
    Call("-AI", SetWord<N, &N::behavior, ParseBehavior>, 1),
    Ints<N, &N::anchorDistance>("-ANCHOR"),
    Call("-NOCHECKREP", SetFlag<N, &N::talkFlags, kTalkNoCheckRep>, 0),
    Call("-COMBATTALK", SetFlag<N, &N::talkFlags, kTalkCombatTalk>, 0),
    Call("-NOCOMBAT", SetFlag<N, &N::talkFlags, kTalkNoCombat>, 0),
    Call("-HIDENAME", SetFlag<N, &N::talkFlags, kTalkHideName>, 0),
    Plain(PassOverSwitches<NPCKind>),
};

// The options in order on the definition in the list; applied tells whether "-APPLY" ran.
template <class Kind>
int SetOptions(CGame& game, CScriptEngine& engine, const CScriptLine& line, typename Kind::Def& def,
               uint16_t id, bool* applied) {
  // Reading starts at argument 1, since argument 0 is the definition's id.
  OptionReader reader(Kind::kCreate, engine, line, 1);
  // Read succeeds both at the end of the line and at "-APPLY", and the index tells the two apart.
  // With "-HP 5 -APPLY -HP 9" the creatures are bound while maxHP is 5, and the definition ends
  // with 9.
  while (reader.Read(Kind::kSettings, def, OtherOptions::kPlain)) {
    if (reader.Index() >= reader.Count()) return 1;
    if (!Kind::Apply(game, engine, def, id)) return 0;
    *applied = true;
    ++reader.Index();
  }
  return 0;
}

// Every Create displaces what the position held, so the reversal puts it back; "-REPLACE"
// only insists that there is one and re-points the creatures.
template <class Kind>
int CreateDef(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  using Def = typename Kind::Def;
  const char* command = Kind::kCreate;
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, command);
  CGame& game = GameOf(host);
  // The id is cut to 16 bits before any use, so 65537 addresses position 1.
  const uint16_t id = uint16_t(ArgInt(line, 0));
  Switches switches;
  OptionReader reader(command, engine, line, 1);
  // The switches come first because they decide on the copy, the displaced definition and the
  // update. A failure here leaves the list untouched.
  if (!reader.Read(Kind::kSwitches, switches, OtherOptions::kPlain)) return 0;
  // Until the release below, the new object belongs to this pointer, so each early error return
  // frees it.
  std::unique_ptr<Def> made(new (std::nothrow) Def);
  if (!made)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not create def object", command);
  auto* list = Kind::List(game);
  if (switches.copy) {
    const Def* source = list ? list->Get(switches.copy) : nullptr;
    if (!source)
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get copy def %d", command,
                                switches.copy);
    if (!Kind::Copy(source, made.get()))
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not copy def %d", command,
                                switches.copy);
  }
  // Set after the copy, so that a copied definition carries its own id and not that of its source.
  made->id = id;
  // Fetched before Set overwrites the position. Creating at an empty position is normal, hence the
  // lookup that gives null quietly.
  Def* displaced = AtPosition(list, id);
  // Tested before the list changes: a "-REPLACE" with nothing to replace leaves everything as it
  // was.
  if (switches.replace && !(list && list->Get(id)))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get replace def %d", command,
                              id);
  if (!list || !list->Set(id, made.get()))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not add def %d to list", command,
                              id);
  // The list holds the object from here on, so ownership is given up only after Set has succeeded.
  Def& def = *made.release();
  const char* failure = nullptr;
  // The displaced definition goes one of two ways, to the record or to disposal, and is not used
  // here afterwards. It may be null when the position was empty.
  if (switches.record)
    failure = game.RecordTempChange(Kind::kRevKind, id, displaced);
  else
    Kind::Dispose(game, displaced);
  if (failure) return ScriptCommandError(engine, "SCRIPT ERROR (%s): %s", command, failure);
  bool applied = false;
  // The options work on the definition in the list, so when one fails, those before it remain in
  // effect.
  if (!SetOptions<Kind>(game, engine, line, def, id, &applied)) return 0;
  // For creatures a "-APPLY" on the line takes the place of the update, so the hit point reset and
  // the marks in CreatureKind::Update are left out. For NPCs the update runs after "-APPLY" too.
  if (switches.replace && (!applied || std::is_same_v<Kind, NPCKind>)&&switches.repUpdate)
    Kind::Update(game, def, id);
  return 1;
}

// Unlike the Create commands, this records nothing for the reversal.
template <class Kind>
int DeleteDef(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, Kind::kDelete);
  CGame& game = GameOf(host);
  const int id = ArgInt(line, 0);
  auto* list = Kind::List(game);
  auto* def = list ? list->Get(id) : nullptr;
  if (!def)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not delete ID %d", Kind::kDelete,
                              id);
  // The position is emptied before the disposal, so that the list does not hold a pointer to a
  // definition that is gone.
  list->Set(id, nullptr);
  Kind::Dispose(game, def);
  return 1;
}

// Binds again those creatures whose state has kStateTempDef, each to the definition now at its
// defId. A missing definition is only printed, so the remaining creatures are still handled and
// the command succeeds.
int ApplyCreatureTempDefs(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  CGame& game = GameOf(host);
  ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t slot) {
    if (!(creature.stateFlags & kStateTempDef)) return 1;
    CCreatureDef* def = AtPosition(game.creatureDefs.get(), creature.defId);
    if (def)
      BindCreature(game, creature, def, slot);
    else
      PrintLine("SCRIPT ERROR (ApplyCreatureTempDefs): Could not get definition %d",
                creature.defId);
    return 1;
  });
  return 1;
}

// The creature's own node: its cell may stack an item or a vehicle over it, or another
// creature.
CQNode* OwnNode(const CGame& game, const CCreatureObj* creature, uint16_t position) {
  // Null stands for no creature, no map or no matching node. Kind and number must both match,
  // since an item in the same cell can have the same number.
  if (!creature || !game.qmap) return nullptr;
  for (CQNode* node : game.qmap->GetStack(creature->x, creature->y))
    if (node->kind == kObjectCreature && node->objectId == position) return node;
  return nullptr;
}

// A position beyond the list leaves both creatures where they are: the other one would leave
// the list with nothing owning it.
int SwapCreatureID(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "SwapCreatureID");
  CGame& game = GameOf(host);
  const uint16_t a = uint16_t(ArgInt(line, 0));
  const uint16_t b = uint16_t(ArgInt(line, 1));
  CCreatureObjList* list = game.creatures.get();
  CCreatureObj* first = list ? list->Get(a) : nullptr;
  CCreatureObj* second = list ? list->Get(b) : nullptr;
  // Both nodes are looked up before any number changes. If creatures 3 and 5 share a cell and the
  // first had already become 5, a search for 5 could find the wrong node.
  CQNode* firstNode = OwnNode(game, first, a);
  CQNode* secondNode = OwnNode(game, second, b);
  // Both positions are tested before either Set, so the swap happens in full or not at all.
  const bool inA = list && a >= 1 && a <= list->GetSize();
  const bool inB = list && b >= 1 && b <= list->GetSize();
  if (!inB) PrintLine("SCRIPT ERROR (SwapCreatureID): Could not set creature 1 to %d", b);
  if (!inA) PrintLine("SCRIPT ERROR (SwapCreatureID): Could not set creature 2 to %d", a);
  bool failed = !inA || !inB;
  if (!failed) {
    // One of the two may be null: the other creature then moves to the empty position and leaves
    // its old one empty.
    list->Set(b, first);
    list->Set(a, second);
    const struct {
      CCreatureObj* creature;
      CQNode* node;
      uint16_t position;
    } moves[] = {{first, firstNode, b}, {second, secondNode, a}};
    for (int n = 0; n < 2; ++n) {
      if (!moves[n].creature) continue;
      moves[n].creature->id = moves[n].position;
      if (moves[n].node) {
        // The node must carry the new position, or later lookups by number would miss this
        // creature or find the other one.
        moves[n].node->objectId = moves[n].position;
      } else {
        // The creature has its new position and id even without a node. The failure is only noted,
        // so that the second creature is still renumbered before the error exit.
        PrintLine("SCRIPT ERROR (SwapCreatureID): Could not change position of creature %d", n + 1);
        failed = true;
      }
    }
  }
  return failed ? ScriptErrorExit(engine) : 1;
}

// The Create commands register the words of both tables, because switches and settings share one
// line.
constexpr ScriptCommandEntry kDefinitionCommands[] = {
    {168, CreateDef<CreatureKind>,
     kOptionWordsOf<CreatureKind::kSwitches, CreatureKind::kSettings>},
    {169, DeleteDef<CreatureKind>},
    {170, ApplyCreatureTempDefs},
    {171, CreateDef<NPCKind>, kOptionWordsOf<NPCKind::kSwitches, NPCKind::kSettings>},
    {172, DeleteDef<NPCKind>},
    {178, SwapCreatureID},
};

}  // namespace

std::span<const ScriptCommandEntry> DefinitionCommands() { return kDefinitionCommands; }
