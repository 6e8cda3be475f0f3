/*
 * Runs the script commands for zoom map battles: tests on creatures, battle state and encounter
 * tables, setting up and placing enemies, entering and leaving the map, and leaving a leader
 * creature on the buffered parent map. Handlers get the CGame from the host and return 1 to let
 * the script go on; the tests jump to a tag taken from the line instead when their condition is
 * met. Commands with options pass the line to an OptionReader, which applies a rule table to a
 * small struct of choices. Some options act as soon as they are read, so their order on the line
 * matters.
 */
#include "commands/ZoomCommands.h"

#include <memory>
#include <vector>

#include "commands/CellArgs.h"
#include "commands/OptionTable.h"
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
  // Narrowed to a byte before the zero test: 0 picks the script's current creature, as 256 would,
  // while 3 picks position 3 of the creature list.
  const auto n = uint8_t(ArgInt(line, 0));
  const CCreatureObj* creature = n ? AtPosition(game.creatures.get(), n) : game.scriptCreature;
  // Only a missing current creature is an error. An empty numbered position counts as no combat
  // and lets the script go on.
  if (!n && !creature)
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCombat): Current creature undefined");
  if (!creature || game.IsPeaceful(*creature)) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 1), "CheckCombat");
}

// Jumps to the tag in argument 1 when the state named in argument 0 holds, or when it does not
// hold if ConditionArg reports the word as inverted.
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
  // Equal flags mean no jump: a false state asked for plainly, or a true one asked for inverted.
  // The jump needs exactly one of the two to be true.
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
  // The three fields share one 16-bit variable, so a single comparison below serves every accepted
  // word.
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
  // The script's number is cut to 16 bits like the field, so -1 on the line matches a stored
  // 65535.
  if (value != uint16_t(ArgInt(line, 1))) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 2), "CheckZM");
}

// Compares the parent map's encounter table number with argument 1 and jumps to the tag in
// argument 2 when they are equal. ETAB is the one field it accepts.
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
  CGame& game;
  // Borrowed, never freed through this pointer: it points at the game's table, the parent map's,
  // or the one held by loaded.
  const CEncTable* table = nullptr;
  std::unique_ptr<CEncTable> loaded{};  // a table of "-ETAB" n, for this test only
  // Each stays 0 when its option is not on the line, and is passed to the match as 0.
  uint16_t kind = 0, id = 0, terrain = 0;
  // Tells a line with criteria from one without; without any, VerifyRE only asks whether there is
  // a table at all.
  bool criteria = false;
  bool inverted = false;
};

// Handles -ETAB by replacing the table under test, so with several on one line the last one
// counts.
int TestTable(OptionReader& r, TableTest& test) {
  CScriptEngine& engine = r.Engine();
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  // Frees the table of an earlier -ETAB. Both paths that succeed set test.table afresh, and a
  // failure ends the command before the old pointer is used.
  test.loaded.reset();
  // With no parent map, or a parent without a table, the pointer becomes null. That is a test that
  // does not hold, not a script error.
  if (IsWord(word, "OMAP")) {
    const CMapBuffer* parent = test.game.GetExitMapBuffer();
    test.table = parent ? parent->encTable.get() : nullptr;
    return kOptionGoOn;
  }
  // The index stands on the word just read, so the same argument is now taken as a number.
  const int number = ArgInt(r.Line(), r.Index());
  if (!number) return ScriptCommandError(engine, "SCRIPT ERROR (VerifyRE -ETAB): Invalid value 0");
  if (!LoadEncTableByID(&test.loaded, test.game.scenarioID, number))
    return ScriptCommandError(engine, "SCRIPT ERROR (VerifyRE -ETAB): Could not load table %d",
                              number);
  test.table = test.loaded.get();
  return kOptionGoOn;
}

// A criterion the drawn encounter must meet.
template <auto Field, auto Parse>
int Criterion(OptionReader& r, TableTest& test) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  // The member and the parser are template arguments, so one body serves type, id and terrain. The
  // criteria flag is set even if the parsed value is 0.
  test.*Field = uint16_t(Parse(word));
  test.criteria = true;
  return kOptionGoOn;
}

constexpr OptionRule<TableTest> kVerifyRERules[] = {
    Call("-ETAB", TestTable, 1),
    Call("-TYPE", Criterion<&TableTest::kind, ParseObjectType>, 1),
    Call("-ID", Criterion<&TableTest::id, ParseDecimal>, 1),
    Call("-TERRAIN", Criterion<&TableTest::terrain, ParseTerrainType>, 1),
    Flag<&TableTest::inverted>("-NOT"),
};

// Argument 0 is the tag to jump to, so the options are read from argument 1 on.
int VerifyRE(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "VerifyRE");
  CGame& game = GameOf(host);
  TableTest test{game};
  // The current map's table is the default; it has to be set before the options are read, or it
  // would overwrite the choice of -ETAB.
  test.table = game.encTable.get();
  OptionReader reader("VerifyRE", engine, line, 1);
  if (!reader.Read(kVerifyRERules, test, OtherOptions::kRefused)) return 0;
  // A null table fails the test before any match is tried, so with -NOT a missing table leads to
  // the jump.
  bool holds = test.table != nullptr;
  if (holds && test.criteria)
    holds = game.GetRandomEncMatch(test.table, test.kind, test.id, test.terrain) != nullptr;
  // The result is already in holds. From here on test.table may point at freed memory and must not
  // be read.
  test.loaded.reset();
  // Without -NOT a match jumps and a miss goes on; with -NOT, inverted is true, so a match goes on
  // and a miss jumps.
  if (holds == test.inverted) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 0), "VerifyRE");
}

// ---- the battle's enemies

struct Counts {
  CGame& game;
  // 0 stands for no -TYPECOUNT and leaves game.zoomKinds to the counters call.
  int kinds = 0;
};

// -CREATURE writes straight into game.scriptNumber while the line is being read, so it has taken
// effect even if a later option is refused. -TYPECOUNT only fills the struct.
constexpr OptionRule<Counts> kInitZMEnemiesRules[] = {
    Call<Counts>(
        "-CREATURE", [](OptionReader& r, Counts& c) { return r.ReadNumber(&c.game.scriptNumber); },
        1),
    Ints<&Counts::kinds>("-TYPECOUNT"),
};

int InitZMEnemies(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "InitZMEnemies");
  CGame& game = GameOf(host);
  int enemies = 0;
  if (IsWord(line.GetArg(0), "COUNT")) {
    // Positions run from 1 up to and including GetSize(). Without a creature list the loop never
    // starts and the count stays 0.
    for (int slot = 1; game.creatures && slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
      // Adds 1 for a creature whose attackTargets lacks the kAttacksPCEnemies bit. Empty positions
      // and creatures with the bit add 0.
      enemies += creature && !(creature->attackTargets & kAttacksPCEnemies);
    }
  } else {
    enemies = uint16_t(ArgInt(line, 0));
  }
  Counts counts{game};
  OptionReader reader("InitZMEnemies", engine, line, 1);
  if (!reader.Read(kInitZMEnemiesRules, counts, OtherOptions::kRefused)) return 0;
  const int kinds = counts.kinds;
  game.SetZMBattleCounters(enemies, nullptr, nullptr, nullptr);
  // Written after SetZMBattleCounters, so a number given by the script stands over whatever that
  // call leaves here.
  if (kinds) game.zoomKinds = int16_t(kinds);
  return 1;
}

// What the options of CreateZMEnemies have chosen so far.
struct EnemyChoice {
  CGame& game;
  // 0 means no creature chosen yet, or one dropped again by -NOCDFTYPE. The table, type and filter
  // options all look at this to decide what they may do.
  uint16_t creature = 0;
  uint8_t egtable = 0;
  // Index into the order N, E, S, W, so without -DIRPOS the enemies are placed with side 0, north.
  int side = 0;
  // Read at the moment of the draw, so -TERRAIN has effect only on an -ETAB that comes after it.
  uint16_t terrain = 0;
  bool positioned = false;
  std::vector<ZMOffset> positions{};
};

// The values from..to-1 of the line as x y pairs; 0 after the error exit.
int ReadPositions(CScriptEngine& engine, const CScriptLine& line, int from, int to,
                  const char* option, EnemyChoice& choice) {
  // -POS and -POSDEF both come through here and share this flag, so a line may have one of them,
  // once.
  if (choice.positioned)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateZMEnemies %s): Pos list only allowed once", option);
  // At least one whole pair is needed: 4 values make two positions, while 0, 1 or 3 values are
  // refused.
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
  // Refuses to draw over a creature already chosen. After a draw that gave 0, or one dropped by
  // type, another -ETAB is accepted.
  if (choice.creature)
    return ScriptCommandError(
        engine, "SCRIPT ERROR (CreateZMEnemies -ETAB): Creature type already defined");
  if (!IsWord(line.GetArg(i), "OMAP")) {
    // A result of 0 is still a success here; the choice stays open for a later option to fill.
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
  // With no creature there is nothing to filter, so the option passes without looking at its
  // value.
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
  // Either of the definition's two types is enough. Clearing the choice lets a later option fill
  // it: with -ETAB 5 -NOCDFTYPE 3 -CTYPE 12, a drawn creature of type 3 gives way to creature 12.
  if (def->types[0] == uint8_t(type) || def->types[1] == uint8_t(type)) choice.creature = 0;
  return 1;
}

int EnemyGroupTable(OptionReader& r, EnemyChoice& choice) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  if (!IsWord(word, "OMAP")) {
    choice.egtable = uint8_t(ArgInt(r.Line(), r.Index()));
    return kOptionGoOn;
  }
  const CMapBuffer* parent = choice.game.GetExitMapBuffer();
  if (!parent)
    return ScriptCommandError(
        r.Engine(), "SCRIPT ERROR (CreateZMEnemies -EGTAB OMAP): Could not get map from buffer");
  // OMAP takes the group table number stored with the parent map, in place of one written on the
  // line.
  choice.egtable = parent->mapData->EGTABLE;
  return kOptionGoOn;
}

int EnemyTable(OptionReader& r, EnemyChoice& choice) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  return DrawEnemy(choice.game, r.Engine(), r.Line(), r.Index(), choice);
}

int EnemyType(OptionReader& r, EnemyChoice& choice) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  // Works as a fallback: the value is used only when no creature is chosen at this point, so a
  // successful earlier draw wins.
  if (!choice.creature) choice.creature = uint16_t(value);
  return kOptionGoOn;
}

int EnemySide(OptionReader& r, EnemyChoice& choice) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  static constexpr const char* kSides[] = {"N", "E", "S", "W"};
  int side = -1;
  // The position in kSides is the side number, so "S" gives 2; -1 remains when no word matches.
  for (int s = 0; s < 4; ++s) {
    if (IsWord(word, kSides[s])) side = s;
  }
  if (side < 0)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CreateZMEnemies -DIRPOS): Invalid dir: %s",
                              word);
  choice.side = side;
  return kOptionGoOn;
}

int EnemyPositions(OptionReader& r, EnemyChoice& choice) {
  const CScriptLine& line = r.Line();
  // A reference to the reader's own index, so assigning to it below moves the reader along the
  // line.
  int& i = r.Index();
  int end = i + 1;
  while (end < line.GetArgCount() && !IsOptionArg(line, end)) ++end;
  if (!ReadPositions(r.Engine(), line, i + 1, end, "-POS", choice)) return kOptionFailed;
  // Leaves the reader on the last value used. With -POS at index 2 and four values at 3 to 6, end
  // is 7 and the index becomes 6.
  i = end - 1;
  return kOptionGoOn;
}

// Takes the positions from another script line, found by its tag; all of that line's arguments are
// read as x y pairs.
int EnemyDefPositions(OptionReader& r, EnemyChoice& choice) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  const CScriptLine* def = r.Engine().GetLineByTag(uint16_t(value));
  if (!def)
    return ScriptCommandError(r.Engine(),
                              "SCRIPT ERROR (CreateZMEnemies -POSDEF): Invalid DEF tag %d", value);
  return ReadPositions(r.Engine(), *def, 0, def->GetArgCount(), "-POSDEF", choice);
}

int NotOfType(OptionReader& r, EnemyChoice& choice) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  return DropOfType(choice.game, r.Engine(), value, choice);
}

// -POS has no value count here because its list can be of any even length; EnemyPositions finds
// the end itself.
constexpr OptionRule<EnemyChoice> kEnemyRules[] = {
    Call("-EGTAB", EnemyGroupTable, 1),
    Call("-ETAB", EnemyTable, 1),
    Call<EnemyChoice>(
        "-TERRAIN",
        [](OptionReader& r, EnemyChoice& choice) {
          const char* word = nullptr;
          if (!r.ReadText(&word)) return int(kOptionFailed);
          choice.terrain = ParseTerrainType(word);
          return int(kOptionGoOn);
        },
        1),
    Call("-CTYPE", EnemyType, 1),
    Call("-DIRPOS", EnemySide, 1),
    Call("-POS", EnemyPositions),
    Call("-POSDEF", EnemyDefPositions, 1),
    Call("-NOCDFTYPE", NotOfType, 1),
};

int CreateZMEnemies(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "CreateZMEnemies");
  CGame& game = GameOf(host);
  EnemyChoice choice{game};
  OptionReader reader("CreateZMEnemies", engine, line, 0);
  if (!reader.Read(kEnemyRules, choice, OtherOptions::kRefused)) return 0;
  // A table without the creature's group is no fault here: the group is rolled.
  if (choice.creature &&
      !game.PlaceZMEnemies(choice.creature, choice.egtable, choice.side, nullptr,
                           choice.positioned ? &choice.positions : nullptr, true))
    return ScriptCommandError(engine, "SCRIPT ERROR (CreateZMEnemies): Create failed");
  // Set to 0 too when nothing was chosen. SetZMRetreat -CREATURE TARGET reads this number, so a
  // script can reuse the creature just placed.
  game.scriptNumber = choice.creature;
  // Ending without a creature is not a script error: the engine is put in the INC state, no redraw
  // is asked for, and the command still returns 1.
  if (!choice.creature)
    engine.SetState(sstate::INC);
  else
    game.redrawPending = 1;
  return 1;
}

// ---- entering and leaving

struct Entry {
  // Reaches only the static start; the first-person branch of EnterZM does not use it.
  int file = 0;
  ZMOptions options;
};

// The -REDRAW lambda uses the comma operator: it clears noRedraw and then returns 1 so that
// reading goes on.
constexpr OptionRule<Entry> kEnterZMRules[] = {
    Ints<&Entry::file>("-DEFFILE"),
    Call<Entry>(
        "-ETERRAIN",
        [](OptionReader& r, Entry& e) {
          const char* word = nullptr;
          if (!r.ReadText(&word)) return int(kOptionFailed);
          e.options.enemyTerrain = ParseTerrainType(word);
          return int(kOptionGoOn);
        },
        1),
    Call<Entry>(
        "-REDRAW", [](OptionReader&, Entry& e) { return e.options.noRedraw = 0, 1; }, 0),
};

int EnterZM(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  if (!game.zoomAttack)
    return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): ZM not enabled on this map");
  Entry entry{};
  // Redrawing is off unless asked for, so this must be set before the options are read and -REDRAW
  // can clear it.
  entry.options.noRedraw = 1;
  OptionReader reader("EnterZM", engine, line, 0);
  if (!reader.Read(kEnterZMRules, entry, OtherOptions::kRefused)) return 0;
  const int file = entry.file;
  const ZMOptions& options = entry.options;
  // Forgets the leader id that SetZMRetreat may have stored for an earlier battle. It is cleared
  // even if the start below fails.
  game.zoomLeader = 0;
  // The first-person start builds its own options and takes over only noRedraw, so -ETERRAIN has
  // no effect on this branch.
  if (game.displayMode == kDisplayFirstPerson) {
    // The arena's sides as a start with the enemy ahead takes them.
    const ZMOptions arena{options.noRedraw, 0};
    if (!DoDynamicZoomMap(game, game.pcX, game.pcY, 0, 2, 0, &arena))
      return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): Could not start dynamic ZM");
  } else if (StartStaticZoomMap(game, game.pcX, game.pcY, 0, 0, 0, file, &options) !=
             ZMStartOutcome::kStarted) {
    // The rest of the script is written for the zoom map, which it is not on.
    return ScriptCommandError(engine, "SCRIPT ERROR (EnterZM): Could not start static ZM");
  }
  game.arrivalCheck = 0;
  return 1;
}

int ExitZM(CScriptHost& host, CScriptEngine& engine, CScriptLine&) {
  CGame& game = GameOf(host);
  // Done before the exit, while the zoom map is still the current one; it has already happened if
  // ExitZoomMap then fails.
  RestoreZoomFacing(game);
  if (!game.ExitZoomMap())
    return ScriptCommandError(engine, "SCRIPT ERROR (ExitZM): ZoomMapExit failed");
  game.DisplaySideBar();
  // After the exit curMapData is that of the map returned to, so it is this map's start script
  // that runs.
  if (game.curMapData && game.curMapData->STARTSCRIPT) {
    // The start script may change the auto-redraw setting. Putting the old value back keeps the
    // calling script's choice in force for its remaining lines.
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
  // Needs buffer.map to be set; PlaceRetreatLeader checks that before making one. The old mode is
  // saved before the body overwrites it.
  BufferedDisplayMode(CGame& game, const CMapBuffer& buffer)
      : game_(game), saved_(game.displayMode) {
    game.displayMode = buffer.map->displayMode;
  }
  ~BufferedDisplayMode() { game_.displayMode = saved_; }
  // A copy would put the saved mode back a second time, at the end of its own life, so copying is
  // ruled out.
  BufferedDisplayMode(const BufferedDisplayMode&) = delete;
  BufferedDisplayMode& operator=(const BufferedDisplayMode&) = delete;

 private:
  CGame& game_;
  uint8_t saved_;
};

// One creature of the definition at the party's cell of the parent map; 0 after the error exit.
int PlaceRetreatLeader(CGame& game, CScriptEngine& engine, uint16_t defId) {
  // The unique_ptr owns the creature until every step that can be undone has passed, so the error
  // exits before release() free it.
  std::unique_ptr<CCreatureObj> creature = game.CreateCreature(defId, 0);
  if (!creature)
    return ScriptCommandError(
        engine,
        "SCRIPT ERROR (SetZMRetreat -CREATURE): Could not create creature object for type %d",
        defId);
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  // Gives the parent map and the party's cell on it; a map number of 0 means there is no exit to
  // place the creature at.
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
  // The id is the list slot, and the grid node and game.zoomLeader both refer to the creature by
  // it, so it must be set before AddObject.
  creature->id = uint16_t(slot);
  // Until it has its node and tile the creature is taken out again on failure, so that the
  // parent map never comes back with a creature its AI cannot find on the grid.
  const auto withdraw = [&](const char* message) {
    // Empties the slot only; the object still belongs to the unique_ptr, which frees it on return.
    // Without this the list would keep a dangling pointer.
    buffer->creatures->Set(slot, nullptr);
    return ScriptCommandError(engine, "SCRIPT ERROR (SetZMRetreat -CREATURE): %s", message);
  };
  if (!buffer->qmap->AddObject(x, y, kObjectCreature, creature->id))
    return withdraw("Could not add to qmap");
  uint16_t tile = 0;
  {
    // The tile has to suit the mode the parent map was shown in, not the zoom map's. The block
    // ends the switch right after the lookup.
    const BufferedDisplayMode mode(game, *buffer);
    tile = game.GetVisibleTile(creature->def->tile, creature->def->vtile);
  }
  if (!buffer->overlay->SetCell(&tile, x, y)) {
    // Undoes the steps in reverse: first the grid node, then the list slot through withdraw, so no
    // node is left naming an empty slot.
    int depth = 0;
    buffer->qmap->RemoveObjectAt(&depth, x, y, kObjectCreature, creature->id, true);
    return withdraw("Could not add to overlay map");
  }
  // From here the buffer's list holds the creature for good. The errors below still end the
  // command, but leave the leader in place with a delay of 1.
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
    // Terrain is looked up under the parent map's mode as well, since the ground tile comes from
    // that map's grid.
    const BufferedDisplayMode mode(game, *buffer);
    terrain = game.GetTileTerrain(ground);
  }
  // Adds the terrain's value for the creature's movement class to the starting 1: a value of 3
  // gives a delay of 4, stored in a byte.
  leader->delay = uint8_t(leader->delay + GetTerrainGroupValue(game.terrainInfo.get(),
                                                               leader->def->moveClass, terrain));
  leader->stateFlags |= kStateNoGroupRewards;
  return 1;
}

// The rules work on the CGame itself, with no struct of choices, because the option places the
// creature as soon as it is read.
constexpr OptionRule<CGame> kSetZMRetreatRules[] = {
    Call<CGame>(
        "-CREATURE",
        [](OptionReader& r, CGame& g) {
          const char* value = nullptr;
          if (!r.ReadText(&value)) return int(kOptionFailed);
          // TARGET stands for the number in scriptNumber, such as the one CreateZMEnemies left
          // there; other words are parsed as a decimal definition number.
          const uint16_t defId =
              IsWord(value, "TARGET") ? uint16_t(g.scriptNumber) : uint16_t(ParseDecimal(value));
          return PlaceRetreatLeader(g, r.Engine(), defId);
        },
        1),
};

int SetZMRetreat(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "SetZMRetreat");
  CGame& game = GameOf(host);
  OptionReader reader("SetZMRetreat", engine, line, 0);
  return reader.Read(kSetZMRetreatRules, game, OtherOptions::kRefused);
}

// Commands with options list their words from the same rule table the handler reads, so a new rule
// reaches both places at once.
constexpr ScriptCommandEntry kZoomCommands[] = {
    {56, CheckCombat},
    {57, CheckZoom},
    {58, CheckZM},
    {59, InitZMEnemies, kOptionWordsOf<kInitZMEnemiesRules>},
    {60, ExitZM},
    {61, CreateZMEnemies, kOptionWordsOf<kEnemyRules>},
    {62, VerifyRE, kOptionWordsOf<kVerifyRERules>},
    {63, CheckExitMapBuffer},
    {64, EnterZM, kOptionWordsOf<kEnterZMRules>},
    {65, SetZMRetreat, kOptionWordsOf<kSetZMRetreatRules>},
};

}  // namespace

// The span refers to a constant array with static storage, so callers may keep it for the whole
// run.
std::span<const ScriptCommandEntry> ZoomCommands() { return kZoomCommands; }
