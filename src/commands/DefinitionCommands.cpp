#include "commands/DefinitionCommands.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "commands/CommandArgs.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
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
  if (!creature.stateOff && game.qmap) {
    int depth = 0;
    game.qmap->RemoveObjectAt(&depth, creature.x, creature.y, kObjectCreature, slot, true);
  }
  creature.stateOff = 0;
  game.ApplyCreature(&creature, def, slot);
}

// ---- the Create commands' options

template <class Def>
struct DefPass {
  const char* command;
  const char* option;
  CScriptArgs& args;
  Def& def;
};

// What an option passes over in the first pass and sets in the second; a null setter sets
// nothing. Setters print their failure and give 0.
template <class Def>
struct DefOption {
  const char* name;
  int values;
  int (*set)(DefPass<Def>&);
};

template <class Def>
int SkipValue(DefPass<Def>& pass) {
  int ignored = 0;
  return pass.args.NextInt(pass.option, &ignored);
}

template <class Def, auto Field>
int SetNumber(DefPass<Def>& pass) {
  int number = 0;
  if (!pass.args.NextInt(pass.option, &number)) return 0;
  pass.def.*Field = std::remove_reference_t<decltype(pass.def.*Field)>(number);
  return 1;
}

template <class Def, auto Field, auto Parse>
int SetWord(DefPass<Def>& pass) {
  const char* text = nullptr;
  if (!pass.args.NextString(pass.option, &text)) return 0;
  pass.def.*Field = std::remove_reference_t<decltype(pass.def.*Field)>(Parse(text));
  return 1;
}

template <class Def, auto Field, uint8_t Bit>
int SetFlag(DefPass<Def>& pass) {
  pass.def.*Field |= Bit;
  return 1;
}

template <class Def>
int SetName(DefPass<Def>& pass) {
  const char* text = nullptr;
  if (!pass.args.NextString(pass.option, &text)) return 0;
  if (pass.def.name.Replace(text)) return 1;
  PrintLine("SCRIPT ERROR (%s %s): Could not set name \"%s\"", pass.command, pass.option, text);
  return 0;
}

// A text with a failure message that does not repeat it.
template <class Def, auto Field>
int SetText(DefPass<Def>& pass, const char* failure) {
  const char* text = nullptr;
  if (!pass.args.NextString(pass.option, &text)) return 0;
  if ((pass.def.*Field).Replace(text)) return 1;
  PrintLine("SCRIPT ERROR (%s %s): %s", pass.command, pass.option, failure);
  return 0;
}

// Count, sides and bonus as in 2d6+1; the parts not given are 0.
int SetDamage(DefPass<CCreatureDef>& pass) {
  const char* text = nullptr;
  if (!pass.args.NextString(pass.option, &text)) return 0;
  int count = 0, sides = 0, bonus = 0;
  if (std::sscanf(text, "%dd%d+%d", &count, &sides, &bonus) < 1) {
    PrintLine("SCRIPT ERROR (%s %s): Could not set damage \"%s\"", pass.command, pass.option, text);
    return 0;
  }
  pass.def.damageDiceCount = int16_t(count);
  pass.def.damageDiceSides = int16_t(sides);
  pass.def.damageBonus = int16_t(bonus);
  return 1;
}

int SetSaves(DefPass<CCreatureDef>& pass) {
  if (!pass.args.CheckCount(pass.option, 3)) return 0;
  pass.def.refSave = int16_t(pass.args.NextIntUnchecked());
  pass.def.fortSave = int16_t(pass.args.NextIntUnchecked());
  pass.def.willSave = int16_t(pass.args.NextIntUnchecked());
  return 1;
}

int SetType(DefPass<CCreatureDef>& pass) {
  int number = 0;
  if (!pass.args.NextInt(pass.option, &number)) return 0;
  pass.def.types[0] = uint8_t(number);
  return 1;
}

using C = CCreatureDef;
const DefOption<C> kCreatureOptions[] = {
    {"-COPY", 1, SkipValue<C>},
    {"-REPLACE", 0, nullptr},
    {"-NOREV", 0, nullptr},
    {"-NOREPUPDATE", 0, nullptr},
    {"-APPLY", 0, nullptr},
    {"-NAME", 1, SetName<C>},
    {"-TILE", 1, SetNumber<C, &C::tile>},
    {"-VTILE", 1, SetNumber<C, &C::vtile>},
    {"-TCAP", 1, SetWord<C, &C::moveClass, ParseTerrainType>},
    {"-AI", 1, SetWord<C, &C::behavior, ParseBehavior>},
    {"-HP", 1, SetNumber<C, &C::maxHP>},
    {"-AC", 1, SetNumber<C, &C::ac>},
    {"-AB", 1, SetNumber<C, &C::ab>},
    {"-DAMAGE", 1, SetDamage},
    {"-XP", 1, SetNumber<C, &C::experience>},
    {"-TREASURE", 1, SetNumber<C, &C::treasureTable>},
    {"-SAVES", 3, SetSaves},
    {"-RESISTANCE", 1, SetNumber<C, &C::resistanceGroup>},
    {"-AREFFECT", 1, SetNumber<C, &C::attackEffect>},
    {"-RANGE", 1, SetNumber<C, &C::range>},
    {"-RANGEFX", 1, SetNumber<C, &C::rangeFX>},
    {"-ADELAY", 1, SetNumber<C, &C::attackDelay>},
    {"-FEARLESS", 0, SetFlag<C, &C::combatFlags, kCombatFearless>},
    {"-TYPE", 1, SetType},
    {"-PLEVEL", 1, SetNumber<C, &C::powerLevel>},
    {"-EPOWER", 1, SetNumber<C, &C::specialEffect>},
    {"-KILLSCRIPT", 1, SetNumber<C, &C::killScript>},
    {"-EGROUP", 1, SetNumber<C, &C::encounterGroup>},
    {"-TEMPDEF", 0, SetFlag<C, &C::defFlags, kDefTempDef>},
};

using N = CNPCDef;
const DefOption<N> kNPCOptions[] = {
    {"-COPY", 1, SkipValue<N>},
    {"-REPLACE", 0, nullptr},
    {"-NOREV", 0, nullptr},
    {"-APPLY", 0, nullptr},
    {"-NAME", 1, SetName<N>},
    {"-LOOK", 1,
     [](DefPass<N>& p) { return SetText<N, &N::lookText>(p, "Could not set look field"); }},
    {"-SCONV", 1,
     [](DefPass<N>& p) { return SetText<N, &N::talkText>(p, "Could not set simple conv"); }},
    {"-CCONV", 1, SetNumber<N, &N::convScript>},
    {"-STORE", 1, SetNumber<N, &N::store>},
    {"-AI", 1, SetWord<N, &N::behavior, ParseBehavior>},
    {"-ANCHOR", 1, SetNumber<N, &N::anchorDistance>},
    {"-NOCHECKREP", 0, SetFlag<N, &N::talkFlags, kTalkNoCheckRep>},
    {"-COMBATTALK", 0, SetFlag<N, &N::talkFlags, kTalkCombatTalk>},
    {"-NOCOMBAT", 0, SetFlag<N, &N::talkFlags, kTalkNoCombat>},
    {"-HIDENAME", 0, SetFlag<N, &N::talkFlags, kTalkHideName>},
};

// ---- what differs between the two kinds of definition

struct CreatureKind {
  using Def = CCreatureDef;
  static constexpr const char* kCreate = "CreateCreatureDef";
  static constexpr const char* kDelete = "DeleteCreatureDef";
  static constexpr uint8_t kRevKind = tcrev::CREATUREDEF;
  static std::span<const DefOption<Def>> Options() { return kCreatureOptions; }
  static CCreatureDefList* List(CGame& game) { return game.creatureDefs.get(); }
  static int Copy(const Def* source, Def* target) { return CopyCreatureDef(source, target); }
  static void Dispose(CGame& game, Def* def) { game.DisposeCreatureDef(def); }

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
      if (!(creature.stateFlags & kStateTempRepDef)) {
        creature.hp = def.maxHP;
        creature.stateFlags |= kStateTempRepDef;
      }
      return 1;
    });
    def.defFlags |= kDefTempRepDef;
  }
};

struct NPCKind {
  using Def = CNPCDef;
  static constexpr const char* kCreate = "CreateNPCDef";
  static constexpr const char* kDelete = "DeleteNPCDef";
  static constexpr uint8_t kRevKind = tcrev::NPCDEF;
  static std::span<const DefOption<Def>> Options() { return kNPCOptions; }
  static CNPCDefList* List(CGame& game) { return game.npcDefs.get(); }
  static int Copy(const Def* source, Def* target) { return CopyNPCDef(source, target); }
  static void Dispose(CGame& game, Def* def) { game.DisposeNPCDef(def); }

  static int Apply(CGame& game, CScriptEngine& engine, Def&, uint16_t id) {
    return ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t slot) {
      if (creature.npcId != id) return 1;
      CCreatureDef* def = AtPosition(game.creatureDefs.get(), creature.defId);
      if (!def)
        return ScriptCommandError(engine,
                                  "SCRIPT ERROR (CreateNPCDef -APPLY): Could not get definition %d",
                                  creature.defId);
      BindCreature(game, creature, def, slot);
      return 1;
    });
  }

  static void Update(CGame& game, Def& def, uint16_t id) {
    ForEachMapCreature(game, [&](CCreatureObj& creature, uint16_t) {
      if (creature.npcId == id) creature.npc = &def;
      return 1;
    });
  }
};

template <class Kind>
const DefOption<typename Kind::Def>* FindOption(const char* arg) {
  for (const DefOption<typename Kind::Def>& option : Kind::Options())
    if (IsWord(arg, option.name)) return &option;
  return nullptr;
}

struct Switches {
  uint16_t copy = 0;
  bool replace = false;
  bool record = true;
  bool repUpdate = true;
};

// Only "-COPY" is read here; the other values are passed over unchecked.
template <class Kind>
int ReadSwitches(CScriptEngine& engine, const CScriptLine& line, Switches* switches) {
  const int count = line.GetArgCount();
  int i = 1;
  CScriptArgs args;
  args.Init(Kind::kCreate, int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* arg = line.GetArg(i);
    const auto* option = FindOption<Kind>(arg);
    if (!option) return ScriptInvalidOption(engine, Kind::kCreate, TextArg(arg));
    if (IsWord(arg, "-COPY")) {
      int copy = 0;
      if (!args.NextInt("-COPY", &copy)) return ScriptErrorExit(engine);
      switches->copy = uint16_t(copy);
    } else if (IsWord(arg, "-REPLACE")) {
      switches->replace = true;
    } else if (IsWord(arg, "-NOREV")) {
      switches->record = false;
    } else if (IsWord(arg, "-NOREPUPDATE")) {
      switches->repUpdate = false;
    } else {
      i += option->values;
    }
  }
  return 1;
}

// The options in order on the definition in the list; applied tells whether "-APPLY" ran.
template <class Kind>
int SetOptions(CGame& game, CScriptEngine& engine, const CScriptLine& line, typename Kind::Def& def,
               uint16_t id, bool* applied) {
  const int count = line.GetArgCount();
  int i = 1;
  CScriptArgs args;
  args.Init(Kind::kCreate, int16_t(count), &line, &i);
  DefPass<typename Kind::Def> pass{Kind::kCreate, nullptr, args, def};
  for (; i < count; ++i) {
    const auto* option = FindOption<Kind>(line.GetArg(i));
    if (!option) continue;  // refused by the first pass
    pass.option = option->name;
    if (IsWord(option->name, "-APPLY")) {
      if (!Kind::Apply(game, engine, def, id)) return 0;
      *applied = true;
    } else if (option->set && !option->set(pass)) {
      return ScriptErrorExit(engine);
    }
  }
  return 1;
}

// Every Create displaces what the position held, so the reversal puts it back; "-REPLACE"
// only insists that there is one and re-points the creatures.
template <class Kind>
int CreateDef(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  using Def = typename Kind::Def;
  const char* command = Kind::kCreate;
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, command);
  CGame& game = GameOf(host);
  const uint16_t id = uint16_t(ArgInt(line, 0));
  Switches switches;
  if (!ReadSwitches<Kind>(engine, line, &switches)) return 0;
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
  made->id = id;
  Def* displaced = AtPosition(list, id);
  if (switches.replace && !(list && list->Get(id)))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not get replace def %d", command,
                              id);
  if (!list || !list->Set(id, made.get()))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Could not add def %d to list", command,
                              id);
  Def& def = *made.release();
  const char* failure = nullptr;
  if (switches.record)
    failure = game.RecordTempChange(Kind::kRevKind, id, displaced);
  else
    Kind::Dispose(game, displaced);
  if (failure) return ScriptCommandError(engine, "SCRIPT ERROR (%s): %s", command, failure);
  bool applied = false;
  if (!SetOptions<Kind>(game, engine, line, def, id, &applied)) return 0;
  if (switches.replace && (!applied || std::is_same_v<Kind, NPCKind>)&&switches.repUpdate)
    Kind::Update(game, def, id);
  return 1;
}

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
  list->Set(id, nullptr);
  Kind::Dispose(game, def);
  return 1;
}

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
  CQNode* firstNode = OwnNode(game, first, a);
  CQNode* secondNode = OwnNode(game, second, b);
  const bool inA = list && a >= 1 && a <= list->GetSize();
  const bool inB = list && b >= 1 && b <= list->GetSize();
  if (!inB) PrintLine("SCRIPT ERROR (SwapCreatureID): Could not set creature 1 to %d", b);
  if (!inA) PrintLine("SCRIPT ERROR (SwapCreatureID): Could not set creature 2 to %d", a);
  bool failed = !inA || !inB;
  if (!failed) {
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
        moves[n].node->objectId = moves[n].position;
      } else {
        PrintLine("SCRIPT ERROR (SwapCreatureID): Could not change position of creature %d", n + 1);
        failed = true;
      }
    }
  }
  return failed ? ScriptErrorExit(engine) : 1;
}

constexpr ScriptCommandEntry kDefinitionCommands[] = {
    {168, CreateDef<CreatureKind>}, {169, DeleteDef<CreatureKind>}, {170, ApplyCreatureTempDefs},
    {171, CreateDef<NPCKind>},      {172, DeleteDef<NPCKind>},      {178, SwapCreatureID},
};

}  // namespace

std::span<const ScriptCommandEntry> DefinitionCommands() { return kDefinitionCommands; }
