#include "commands/ZoomCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "commands/CellArgs.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/rules/TerrainInfo.h"
#include "data/zoom/EncTable.h"
#include "data/zoom/ZoomPlacement.h"
#include "display/Tile.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/maps/MapBuffer.h"
#include "world/zoom/ZoomMaps.h"

namespace {

// ---- tests

int CheckCombat(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckCombat");
  CGame& game = GameOf(host);
  const auto n = uint8_t(ArgInt(line, 0));
  const CCreatureObj* creature = n ? AtPosition(game.creatures.get(), n) : game.scriptCreature;
  if (!n && !creature)
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCombat): Current creature undefined");
  if (!creature || game.IsPeaceful(*creature)) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 1), "CheckCombat");
}

int CheckZoom(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckZoom");
  const CGame& game = GameOf(host);
  bool inverted = false;
  const char* condition = ConditionArg(line.GetArg(0), &inverted);
  bool holds = false;
  if (IsWord(condition, "ATTACKTYPE"))
    holds = game.zoomAttack != 0;
  else if (IsWord(condition, "ACTIVE"))
    holds = game.zoomProvoked != 0;
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckZoom): Invalid type \"%s\"", condition);
  if (holds == inverted) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 1), "CheckZoom");
}

// Only the start record of a zoom map: an item, a power pair or anything else set as the target
// object is not read as one.
int CheckZM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckZM");
  const ZMStartInfo* start = GameOf(host).scriptObject.ZoomStart();
  if (!start)
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckZM): Script target object undefined");
  const char* field = line.GetArg(0);
  uint16_t value = 0;
  if (IsWord(field, "ETerrain"))
    value = start->enemyTerrain;
  else if (IsWord(field, "PTerrain"))
    value = start->partyTerrain;
  else if (IsWord(field, "TTile"))
    value = start->targetTile;
  else
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckZM): Invalid type \"%s\"",
                              TextArg(field));
  if (value != uint16_t(ArgInt(line, 1))) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 2), "CheckZM");
}

int CheckExitMapBuffer(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "CheckExitMapBuffer");
  const CMapBuffer* parent = GameOf(host).GetExitMapBuffer();
  if (!parent)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (CheckExitMapBuffer): Could not get map from buffer");
  const char* type = line.GetArg(0);
  if (!IsWord(type, "ETAB"))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckExitMapBuffer): Invalid type \"%s\"",
                              TextArg(type));
  if (parent->mapData->ENCTABLE != uint16_t(ArgInt(line, 1))) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 2), "CheckExitMapBuffer");
}

// ---- random encounter tables

struct TableTest {
  const CEncTable* table = nullptr;
  std::unique_ptr<CEncTable> loaded;  // a table of "-ETAB" n, for this test only
  uint16_t kind = 0, id = 0, terrain = 0;
  bool criteria = false;
  bool inverted = false;
};

// One option of VerifyRE at argument *i; 0 after the error exit.
int VerifyREOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const CScriptLine& line,
                   int* i, TableTest& test) {
  const char* option = line.GetArg(*i);
  const char* word = nullptr;
  if (IsWord(option, "-ETAB")) {
    if (!args.NextString("-ETAB", &word)) return ScriptErrorExit(engine);
    test.loaded.reset();
    if (IsWord(word, "OMAP")) {
      const CMapBuffer* parent = game.GetExitMapBuffer();
      test.table = parent ? parent->encTable.get() : nullptr;
      return 1;
    }
    const int number = ArgInt(line, *i);
    if (!number)
      return ScriptCommandError(engine, "SCRIPT ERROR (VerifyRE -ETAB): Invalid value 0");
    if (!LoadEncTableByID(&test.loaded, game.scenarioID, number))
      return ScriptCommandError(engine, "SCRIPT ERROR (VerifyRE -ETAB): Could not load table %d",
                                number);
    test.table = test.loaded.get();
  } else if (IsWord(option, "-TYPE")) {
    if (!args.NextString("-TYPE", &word)) return ScriptErrorExit(engine);
    test.kind = uint16_t(ParseObjectType(word));
    test.criteria = true;
  } else if (IsWord(option, "-ID")) {
    int id = 0;
    if (!args.NextInt("-ID", &id)) return ScriptErrorExit(engine);
    test.id = uint16_t(id);
    test.criteria = true;
  } else if (IsWord(option, "-TERRAIN")) {
    if (!args.NextString("-TERRAIN", &word)) return ScriptErrorExit(engine);
    test.terrain = ParseTerrainType(word);
    test.criteria = true;
  } else if (IsWord(option, "-NOT")) {
    test.inverted = true;
  } else {
    return ScriptInvalidOption(engine, "VerifyRE", TextArg(option));
  }
  return 1;
}

int VerifyRE(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "VerifyRE");
  CGame& game = GameOf(host);
  TableTest test;
  test.table = game.encTable.get();
  int i = 1;
  CScriptArgs args;
  args.Init("VerifyRE", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    if (!VerifyREOption(game, engine, args, line, &i, test)) return 0;
  }
  bool holds = test.table != nullptr;
  if (holds && test.criteria)
    holds = game.GetRandomEncMatch(test.table, test.kind, test.id, test.terrain) != nullptr;
  test.loaded.reset();
  if (holds == test.inverted) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 0), "VerifyRE");
}

// ---- the battle's enemies

int InitZMEnemies(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "InitZMEnemies");
  CGame& game = GameOf(host);
  int enemies = 0;
  if (IsWord(line.GetArg(0), "COUNT")) {
    for (int slot = 1; game.creatures && slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
      enemies += creature && !(creature->attackTargets & kAttacksPCEnemies);
    }
  } else {
    enemies = uint16_t(ArgInt(line, 0));
  }
  int kinds = 0;
  int i = 1;
  CScriptArgs args;
  args.Init("InitZMEnemies", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* option = line.GetArg(i);
    if (IsWord(option, "-CREATURE")) {
      int value = 0;
      if (!args.NextInt("-CREATURE", &value)) return ScriptErrorExit(engine);
      game.scriptNumber = value;
    } else if (IsWord(option, "-TYPECOUNT")) {
      if (!args.NextInt("-TYPECOUNT", &kinds)) return ScriptErrorExit(engine);
    } else {
      return ScriptInvalidOption(engine, "InitZMEnemies", TextArg(option));
    }
  }
  game.SetZMBattleCounters(enemies, nullptr, nullptr, nullptr);
  if (kinds) game.zoomKinds = int16_t(kinds);
  return 1;
}

// What the options of CreateZMEnemies have chosen so far.
struct EnemyChoice {
  uint16_t creature = 0;
  int egtable = -1;  // none named: there is no file to read a group from
  int side = 0;
  uint16_t terrain = 0;
  bool positioned = false;
  std::vector<ZMOffset> positions;
};

// The values from..to-1 of the line as x y pairs; 0 after the error exit.
int ReadPositions(CScriptEngine& engine, const CScriptLine& line, int from, int to,
                  const char* option, EnemyChoice& choice) {
  if (choice.positioned)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateZMEnemies %s): Pos list only allowed once", option);
  const int values = to - from;
  if (values < 2 || values % 2)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (CreateZMEnemies %s): Low or uneven number of args: %d",
                              option, values);
  for (int i = from; i < to; i += 2)
    choice.positions.push_back({int16_t(ArgInt(line, i)), int16_t(ArgInt(line, i + 1))});
  choice.positioned = true;
  return 1;
}

// The creature drawn for "-ETAB" from a table by number or from the parent map's; 0 after the
// error exit.
int DrawEnemy(CGame& game, CScriptEngine& engine, const CScriptLine& line, int i,
              EnemyChoice& choice) {
  if (choice.creature)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateZMEnemies -ETAB): Creature type already defined");
  if (!IsWord(line.GetArg(i), "OMAP")) {
    choice.creature = game.GetRandomEncCreatureByID(uint16_t(ArgInt(line, i)), choice.terrain);
    return 1;
  }
  CMapBuffer* parent = game.GetExitMapBuffer();
  if (!parent)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateZMEnemies -ETAB OMAP): Could not get map from buffer");
  if (!parent->encTable)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (CreateZMEnemies -ETAB OMAP): Missing RE table");
  choice.creature = game.GetRandomEncCreature(parent->encTable.get(), choice.terrain);
  // The draw is no encounter of the parent map's own.
  parent->encTable->DecEncCount();
  return 1;
}

// A chosen creature whose definition has the type is dropped; 0 after the error exit.
int DropOfType(CGame& game, CScriptEngine& engine, int type, EnemyChoice& choice) {
  if (!choice.creature) return 1;
  if (!type)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (CreateZMEnemies -NOCDFTYPE): Given value 0 invalid");
  const CCreatureDef* def = AtPosition(game.creatureDefs.get(), choice.creature);
  if (!def)
    return ScriptCommandError(
        engine,
        "SCRIPT ERROR (CreateZMEnemies -NOCDFTYPE): Could not get def object for creature %d",
        choice.creature);
  if (def->types[0] == uint8_t(type) || def->types[1] == uint8_t(type)) choice.creature = 0;
  return 1;
}

// One option of CreateZMEnemies at argument *i; 0 after the error exit.
int EnemyOption(CGame& game, CScriptEngine& engine, CScriptArgs& args, const CScriptLine& line,
                int* i, EnemyChoice& choice) {
  const char* option = line.GetArg(*i);
  const char* word = nullptr;
  int value = 0;
  if (IsWord(option, "-EGTAB")) {
    if (!args.NextString("-EGTAB", &word)) return ScriptErrorExit(engine);
    if (!IsWord(word, "OMAP")) {
      choice.egtable = uint8_t(ArgInt(line, *i));
      return 1;
    }
    const CMapBuffer* parent = game.GetExitMapBuffer();
    if (!parent)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateZMEnemies -EGTAB OMAP): Could not get map from buffer");
    choice.egtable = parent->mapData->EGTABLE;
  } else if (IsWord(option, "-ETAB")) {
    if (!args.NextString("-ETAB", &word)) return ScriptErrorExit(engine);
    return DrawEnemy(game, engine, line, *i, choice);
  } else if (IsWord(option, "-TERRAIN")) {
    if (!args.NextString("-TERRAIN", &word)) return ScriptErrorExit(engine);
    choice.terrain = ParseTerrainType(word);
  } else if (IsWord(option, "-CTYPE")) {
    if (!args.NextInt("-CTYPE", &value)) return ScriptErrorExit(engine);
    if (!choice.creature) choice.creature = uint16_t(value);
  } else if (IsWord(option, "-DIRPOS")) {
    if (!args.NextString("-DIRPOS", &word)) return ScriptErrorExit(engine);
    static constexpr const char* kSides[] = {"N", "E", "S", "W"};
    int side = -1;
    for (int s = 0; s < 4; ++s) {
      if (IsWord(word, kSides[s])) side = s;
    }
    if (side < 0)
      return ScriptCommandError(engine, "SCRIPT ERROR (CreateZMEnemies -DIRPOS): Invalid dir: %s",
                                word);
    choice.side = side;
  } else if (IsWord(option, "-POS")) {
    int end = *i + 1;
    while (end < line.GetArgCount() && !IsOptionArg(line, end)) ++end;
    if (!ReadPositions(engine, line, *i + 1, end, "-POS", choice)) return 0;
    *i = end - 1;
  } else if (IsWord(option, "-POSDEF")) {
    if (!args.NextInt("-POSDEF", &value)) return ScriptErrorExit(engine);
    const CScriptLine* def = engine.GetLineByTag(uint16_t(value));
    if (!def)
      return ScriptCommandError(
          engine, "SCRIPT ERROR (CreateZMEnemies -POSDEF): Invalid DEF tag %d", value);
    return ReadPositions(engine, *def, 0, def->GetArgCount(), "-POSDEF", choice);
  } else if (IsWord(option, "-NOCDFTYPE")) {
    if (!args.NextInt("-NOCDFTYPE", &value)) return ScriptErrorExit(engine);
    return DropOfType(game, engine, value, choice);
  } else {
    return ScriptInvalidOption(engine, "CreateZMEnemies", TextArg(option));
  }
  return 1;
}

int CreateZMEnemies(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CreateZMEnemies");
  CGame& game = GameOf(host);
  EnemyChoice choice;
  int i = 0;
  CScriptArgs args;
  args.Init("CreateZMEnemies", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    if (!EnemyOption(game, engine, args, line, &i, choice)) return 0;
  }
  if (choice.creature &&
      !game.PlaceZMEnemies(choice.creature, uint8_t(std::max(choice.egtable, 0)), choice.side,
                           nullptr, choice.positioned ? &choice.positions : nullptr,
                           choice.egtable >= 0))
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateZMEnemies): Create failed");
  game.scriptNumber = choice.creature;
  if (!choice.creature)
    engine.SetState(sstate::INC);
  else
    game.redrawPending = 1;
  return 1;
}

// ---- entering and leaving

int EnterZM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (!game.zoomAttack)
    return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): ZM not enabled on this map");
  const int count = line.GetArgCount();
  int file = 0;
  ZMOptions options;
  options.noRedraw = 1;
  int i = 0;
  CScriptArgs args;
  args.Init("EnterZM", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* option = line.GetArg(i);
    const char* word = nullptr;
    if (IsWord(option, "-DEFFILE")) {
      if (!args.NextInt("-DEFFILE", &file)) return ScriptErrorExit(engine);
    } else if (IsWord(option, "-ETERRAIN")) {
      if (!args.NextString("-ETERRAIN", &word)) return ScriptErrorExit(engine);
      options.enemyTerrain = ParseTerrainType(word);
    } else if (IsWord(option, "-REDRAW")) {
      options.noRedraw = 0;
    } else {
      return ScriptInvalidOption(engine, "EnterZM", TextArg(option));
    }
  }
  game.zoomLeader = 0;
  if (game.displayMode == kDisplayFirstPerson) {
    // The arena's sides as a start with the enemy ahead takes them.
    const ZMOptions arena{options.noRedraw, 0};
    if (!DoDynamicZoomMap(game, game.pcX, game.pcY, 0, 2, 0, &arena))
      return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): Could not start dynamic ZM");
  } else if (!DoStaticZoomMap(game, game.pcX, game.pcY, 0, 0, 0, file, &options)) {
    return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): Could not start static ZM");
  }
  game.arrivalCheck = 0;
  return 1;
}

int ExitZM(CScriptHost& host, CScriptEngine& engine, CScriptLine&) {
  CGame& game = GameOf(host);
  if (game.zoomFacing != 255) {
    game.facing = game.zoomFacing;
    game.zoomFacing = 255;
  }
  if (!game.ExitZoomMap())
    return ScriptCommandError(engine, "SCRIPT ERROR (ExitZM): ZoomMapExit failed");
  game.DisplaySideBar();
  if (game.curMapData && game.curMapData->STARTSCRIPT) {
    const uint8_t autoRedraw = game.scriptAutoRedraw;
    RunScriptByID(game, game.curMapData->STARTSCRIPT, stype::START);
    game.scriptAutoRedraw = autoRedraw;
  }
  game.redrawPending = 1;
  return 1;
}

// ---- the group's leader on the parent map

// The game's display mode as the buffered map was shown, for as long as it lives.
class BufferedDisplayMode {
 public:
  BufferedDisplayMode(CGame& game, const CMapBuffer& buffer)
      : game_(game), saved_(game.displayMode) {
    game.displayMode = buffer.map->displayMode;
  }
  ~BufferedDisplayMode() { game_.displayMode = saved_; }
  BufferedDisplayMode(const BufferedDisplayMode&) = delete;
  BufferedDisplayMode& operator=(const BufferedDisplayMode&) = delete;

 private:
  CGame& game_;
  uint8_t saved_;
};

// One creature of the definition at the party's cell of the parent map; 0 after the error exit.
int PlaceRetreatLeader(CGame& game, CScriptEngine& engine, uint16_t defId) {
  std::unique_ptr<CCreatureObj> creature = game.CreateCreature(defId, 0);
  if (!creature)
    return ScriptCommandError(
        engine,
        "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not create creature object for type %d",
        defId);
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  if (!map)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not get exit map");
  game.SetCreaturePos(creature.get(), x, y);
  CMapBuffer* buffer = game.memBufferedMaps ? game.memBufferedMaps->FindBuffer(map) : nullptr;
  if (!buffer)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not get map buffer");
  if (!buffer->map || !buffer->qmap || !buffer->overlay || !buffer->creatures)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (SetZMRetreat -CREATURE): Map buffer missing required object");
  int slot = 0;
  if (!buffer->creatures->AddToFreeSlot(&slot, creature.get()))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not add to list");
  creature->id = uint16_t(slot);
  // Until it has its node and tile the creature is taken out again on failure, so that the
  // parent map never comes back with a creature its AI cannot find on the grid.
  const auto withdraw = [&](const char* message) {
    buffer->creatures->Set(slot, nullptr);
    return ScriptCommandError(engine, "SCRIPT ERROR (SetZMRetreat -CREATURE): %s", message);
  };
  if (!buffer->qmap->AddObject(x, y, kObjectCreature, creature->id))
    return withdraw("Could not add to qmap");
  uint16_t tile = 0;
  {
    const BufferedDisplayMode mode(game, *buffer);
    tile = game.GetVisibleTile(creature->def->tile, creature->def->vtile);
  }
  if (!buffer->overlay->SetCell(&tile, x, y)) {
    int depth = 0;
    buffer->qmap->RemoveObjectAt(&depth, x, y, kObjectCreature, creature->id, true);
    return withdraw("Could not add to overlay map");
  }
  CCreatureObj* leader = creature.release();
  game.zoomLeader = leader->id;
  leader->delay = 1;
  if (!buffer->map->grid)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not get map from OMap");
  uint16_t ground = 0;
  if (!buffer->map->grid->GetCell(&ground, x, y))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not get OMap tile");
  uint16_t terrain = 0;
  {
    const BufferedDisplayMode mode(game, *buffer);
    terrain = game.GetTileTerrain(ground);
  }
  leader->delay = uint8_t(leader->delay + GetTerrainGroupValue(game.terrainInfo.get(),
                                                               leader->def->moveClass, terrain));
  leader->stateFlags |= kStateNoGroupRewards;
  return 1;
}

int SetZMRetreat(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetZMRetreat");
  CGame& game = GameOf(host);
  int i = 0;
  CScriptArgs args;
  args.Init("SetZMRetreat", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* option = line.GetArg(i);
    if (!IsWord(option, "-CREATURE"))
      return ScriptInvalidOption(engine, "SetZMRetreat", TextArg(option));
    const char* value = nullptr;
    if (!args.NextString("-CREATURE", &value)) return ScriptErrorExit(engine);
    const uint16_t defId =
        IsWord(value, "TARGET") ? uint16_t(game.scriptNumber) : uint16_t(ArgInt(line, i));
    if (!PlaceRetreatLeader(game, engine, defId)) return 0;
  }
  return 1;
}

constexpr ScriptCommandEntry kZoomCommands[] = {
    {56, CheckCombat}, {57, CheckZoom},       {58, CheckZM},  {59, InitZMEnemies},
    {60, ExitZM},      {61, CreateZMEnemies}, {62, VerifyRE}, {63, CheckExitMapBuffer},
    {64, EnterZM},     {65, SetZMRetreat},
};

}  // namespace

std::span<const ScriptCommandEntry> ZoomCommands() { return kZoomCommands; }
