/*
 * Handlers for script commands that visit map cells one at a time, put effects on rings of cells,
 * or test the active character. A start command builds an iterator and hands it to the game's
 * scriptObject slot; each later step command takes the next cell from it into scriptX and scriptY,
 * or empties the slot and jumps to a tag when the walk is over. CheckTarget tests that target
 * position between steps. Handlers return 1 to let the script go on and 0 after an error exit.
 */
#include "commands/AreaCommands.h"

#include <memory>

#include "commands/CellArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "display/CellIterators.h"
#include "display/FXParams.h"
#include "display/Tile.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/combat/VisualFX.h"

namespace {

// Ring and line iterators number their end differently, 3 against 2, so an answer must be compared
// with the constants of its own kind.
constexpr int kRingCell = 1, kRingDone = 3;
constexpr int kLineCell = 1, kLineDone = 2;
constexpr int kMaxWalkRadius = 5, kMaxFXRadius = 8;

// The centre named by "PC" or "TARGET"; 0 after the error exit for another word.
int CentreArg(const CGame& game, CScriptEngine& engine, const char* command, const char* word,
              int* x, int* y) {
  if (ReadPositionWord(game, word, x, y)) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid position %s", command,
                            TextArg(word));
}

// The walk is over: its iterator goes, and the script jumps past the loop.
int EndWalk(CGame& game, CScriptEngine& engine, int tag, const char* command) {
  // The iterator is owned by the slot, so no pointer to it may be used after this call.
  game.scriptObject.Clear();
  return JumpToTagOrFail(engine, tag, command);
}

// ---- ring walks

int StartCircleIterator(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "StartCircleIterator");
  CGame& game = GameOf(host);
  int x = 0, y = 0;
  if (!CentreArg(game, engine, "StartCircleIterator", line.GetArg(0), &x, &y)) return 0;
  const auto radius = int8_t(ArgInt(line, 1));
  if (radius < 1 || radius > kMaxWalkRadius)
    return ScriptCommandError(engine, "SCRIPT ERROR (StartCircleIterator): Invalid range %d",
                              radius);
  auto ring = std::make_unique<CRingIterator>();
  if (!ring->Init(1, uint8_t(radius)))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (StartCircleIterator): Could not init iterator");
  ring->SetCenter(int16_t(x), int16_t(y));
  // The slot takes ownership here, after every check has passed, so a refused command leaves
  // whatever the slot held before.
  game.scriptObject.SetRingIterator(std::move(ring));
  return 1;
}

// The iterator is looked up in the slot on every line: a line of the loop may have run a script
// that put something else there, which let the iterator go.
int SetTargetCircleIterator(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetTargetCircleIterator");
  CGame& game = GameOf(host);
  CRingIterator* ring = game.scriptObject.RingIterator();
  if (!ring)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetTargetCircleIterator): Iterator not created");
  // One command stores one usable cell: the loop passes over ring cells that cannot be reached on
  // the map, until a cell is stored, the ring ends or the iterator reports an error.
  for (;;) {
    int16_t x = 0, y = 0;
    const int answer = ring->Next(&x, &y);
    if (answer == kRingDone)
      return EndWalk(game, engine, ArgInt(line, 0), "SetTargetCircleIterator");
    if (answer != kRingCell)
      return ScriptCommandError(engine,
                                "SCRIPT ERROR (SetTargetCircleIterator): Error in iterator");
    // The coordinates go in by address, so the target stored below is the position as WrapMapPos
    // leaves it, not the raw ring cell.
    if (game.WrapMapPos(&x, &y, nullptr)) continue;  // beyond a border that leads nowhere
    game.scriptX = x;
    game.scriptY = y;
    return 1;
  }
}

// Ends either kind of walk early. The slot can also hold other things, such as the vehicle chosen
// by SelectCargo, and those are left in place.
int EndCircleIterator(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  CScriptObject& slot = GameOf(host).scriptObject;
  if (slot.RingIterator() || slot.LineIterator()) slot.Clear();
  return 1;
}

// ---- tests of the target position

// A condition of CheckTarget on the target position: one that fails ends the command, one that
// holds leads on to the next; -CILOS next to the ring's centre jumps at once.
struct TargetTest {
  // The game is held by reference, while x and y are copies of the script's target taken when
  // CheckTarget starts.
  CGame& game;
  int x, y;
};

// A false condition becomes kOptionDone, which CheckTarget turns into 1: no jump, and the script
// carries on.
int Holds(bool holds) { return holds ? kOptionGoOn : kOptionDone; }

int CreatureThere(OptionReader&, TargetTest& t) {
  return Holds(t.game.GetCreatureAt(t.x, t.y, false));
}

// Needs a ring walk in the slot, since the sight line runs from the ring's centre to the target; a
// line walk does not serve. A sight result of 2 fails the test, and any other value, including the
// initial 0, passes.
int InSightOfCentre(OptionReader& r, TargetTest& t) {
  CGame& game = t.game;
  const CRingIterator* ring = game.scriptObject.RingIterator();
  if (!ring)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (CheckTarget): Iterator not created");
  // At radius 1 the sight line is not computed at all.
  if (ring->GetRadius() == 1) return kOptionStop;
  int16_t centreX = 0, centreY = 0;
  ring->GetCenter(&centreX, &centreY);
  uint8_t seen = 0;
  game.CheckLineOfSight(&seen, centreX, centreY, t.x, t.y);
  return Holds(seen != 2);
}

int PartyThere(OptionReader&, TargetTest& t) {
  return Holds(t.x == t.game.pcX && t.y == t.game.pcY);
}

// Compares the vision of the tile at the target with the view type named by the option's argument;
// a missing argument is a failure, not a false condition.
int ViewIs(OptionReader& r, TargetTest& t) {
  const char* view = nullptr;
  if (!r.ReadText(&view)) return kOptionFailed;
  return Holds(t.game.GetTileVision(t.game.GetTileAt(t.x, t.y)) == ParseViewType(view));
}

// Both coordinates must match the two numbers given, x first.
int PositionIs(OptionReader& r, TargetTest& t) {
  int position[2] = {};
  if (!r.ReadNumbers(2, position)) return kOptionFailed;
  return Holds(t.x == position[0] && t.y == position[1]);
}

constexpr OptionRule<TargetTest> kCheckTargetRules[] = {
    Call("-CREATURE", CreatureThere, 0), Call("-CILOS", InSightOfCentre, 0),
    Call("-PC", PartyThere, 0),          Call("-VIEW", ViewIs, 1),
    Call("-POS", PositionIs, 2),
};

// Argument 0 is the tag and the conditions start at argument 1. They combine as a logical and: the
// jump is made only if none of them fails. A false condition returns 1 without jumping, and an
// option that cannot be read returns 0.
int CheckTarget(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CheckTarget");
  CGame& game = GameOf(host);
  TargetTest test{game, game.scriptX, game.scriptY};
  OptionReader reader("CheckTarget", engine, line, 1);
  const int step = reader.Read(kCheckTargetRules, test, OtherOptions::kRefused);
  if (step != kOptionGoOn) return step == kOptionDone;
  // The tag is passed on as text here, whereas the walk commands convert theirs to a number for
  // JumpToTagOrFail.
  const char* tag = TextArg(line.GetArg(0));
  if (!engine.GotoTag(tag))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckTarget): Invalid tag %s", tag);
  return 1;
}

// ---- ring effects

// The centre and radius of an FX command; 0 after the error exit.
int FXRings(const CGame& game, CScriptEngine& engine, const CScriptLine& line, const char* command,
            int* x, int* y, int* radius) {
  // The error exit has already been taken when CentreArg returns 0, so the caller only has to
  // return 0 itself.
  if (!CentreArg(game, engine, command, line.GetArg(0), x, y)) return 0;
  *radius = int8_t(ArgInt(line, 1));
  if (*radius >= 1 && *radius <= kMaxFXRadius) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid range %d", command, *radius);
}

// An option left out keeps its 0, and that 0 is passed on to the effect function.
struct FXSounding {
  uint16_t tile = 0;
  uint16_t sound = 0;
};

constexpr OptionRule<FXSounding> kFXCircleRules[] = {
    Ints<&FXSounding::tile>("-TILE"),
    Ints<&FXSounding::sound>("-SOUND"),
};

int FXCircleIteratorCommand(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  // Centre and radius take arguments 0 and 1 and the options start at 2, so a count of three
  // demands at least one option word.
  if (count < 3) return ScriptUnderrun(engine, "FXCircleIterator");
  CGame& game = GameOf(host);
  int x = 0, y = 0, radius = 0;
  if (!FXRings(game, engine, line, "FXCircleIterator", &x, &y, &radius)) return 0;
  FXSounding fx;
  OptionReader reader("FXCircleIterator", engine, line, 2);
  if (!reader.Read(kFXCircleRules, fx, OtherOptions::kRefused)) return 0;
  // The flag is 1 for a ring around TARGET and 0 for one around PC.
  const uint8_t centreToo = IsWord(line.GetArg(0), "TARGET");
  if (!FXCircleIterator(game, int16_t(x), int16_t(y), uint8_t(radius), centreToo, fx.tile,
                        fx.sound))
    return ScriptCommandError(engine, "SCRIPT ERROR (FXCircleIterator): Error in FX function");
  return 1;
}

// The options write straight into the CFXDef handed to the effect function; -COLOR takes three
// numbers in the order red, green, blue. Fields not named keep the defaults of CFXDef.
constexpr OptionRule<CFXDef> kFXDefRules[] = {
    Ints<&CFXDef::red, &CFXDef::green, &CFXDef::blue>("-COLOR"),
    Ints<&CFXDef::fxType>("-FXTYPE"),
    Ints<&CFXDef::type>("-TYPE"),
    Ints<&CFXDef::tile>("-TILE"),
    Ints<&CFXDef::sound>("-SOUND"),
    Ints<&CFXDef::fType>("-FTYPE"),
};

// Follows the same steps as FXCircleIteratorCommand, but passes a whole CFXDef instead of just a
// tile and a sound.
int FXCircleIteratorExCommand(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "FXCircleIteratorEx");
  CGame& game = GameOf(host);
  int x = 0, y = 0, radius = 0;
  if (!FXRings(game, engine, line, "FXCircleIteratorEx", &x, &y, &radius)) return 0;
  CFXDef fx;
  OptionReader reader("FXCircleIteratorEx", engine, line, 2);
  if (!reader.Read(kFXDefRules, fx, OtherOptions::kRefused)) return 0;
  const uint8_t centreToo = IsWord(line.GetArg(0), "TARGET");
  if (!FXCircleIteratorEx(game, int16_t(x), int16_t(y), uint8_t(radius), centreToo, &fx))
    return ScriptCommandError(engine, "SCRIPT ERROR (FXCircleIteratorEx): Error in FX function");
  return 1;
}

// ---- line walks

struct LineStart {
  // The start cell, and the step that leads one cell on in the walk's direction.
  int x, y, dx, dy;
};

// Each -NOSTART moves the start one step on.
constexpr OptionRule<LineStart> kLineStartRules[] = {
    Call<LineStart>(
        "-NOSTART",
        [](OptionReader&, LineStart& s) {
          // From 10, 10 with a step of 1, 0, two -NOSTART options move the start to 12, 10. The
          // length of the walk is not shortened.
          s.x += s.dx;
          s.y += s.dy;
          return int(kOptionGoOn);
        },
        0),
};

// Takes a centre, a direction, a length and then options. Everything is checked before the
// iterator is built, so an error leaves the slot as it was.
int StartSLineIterator(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "StartSLineIterator");
  CGame& game = GameOf(host);
  int x = 0, y = 0;
  if (!CentreArg(game, engine, "StartSLineIterator", line.GetArg(0), &x, &y)) return 0;
  const char* word = TextArg(line.GetArg(1));
  // The index in this string is the direction number: N is 0, E 1, S 2 and W 3. Only the first
  // letter is compared and it must be a capital, so "East" reads as 1 and "east" is refused.
  static constexpr char kDirections[] = "NESW";
  int direction = 0;
  while (direction < 4 && kDirections[direction] != *word) ++direction;
  if (!*word || direction == 4)
    return ScriptCommandError(engine, "SCRIPT ERROR (StartSLineIterator): Invalid direction %s",
                              word);
  int length = 0;
  if (IsWord(line.GetArg(2), "MAP")) {
    // Odd directions, E and W, run along the width of the map, and even ones along its height.
    length = direction % 2 ? game.mapWidth : game.mapHeight;
  } else {
    length = ArgInt(line, 2);
    if (length < 1)
      return ScriptCommandError(engine, "SCRIPT ERROR (StartSLineIterator): Invalid distance %d",
                                length);
  }
  int dx = 0, dy = 0;
  DirectionStep(direction, &dx, &dy);
  LineStart start{x, y, dx, dy};
  OptionReader reader("StartSLineIterator", engine, line, 3);
  // The start may be moved by these options, so they have to be read before SetStart is given the
  // position.
  if (!reader.Read(kLineStartRules, start, OtherOptions::kRefused)) return 0;
  x = start.x;
  y = start.y;
  auto walk = std::make_unique<CLineIterator>();
  if (!walk->Init(uint8_t(direction), int16_t(length)))
    return ScriptCommandError(engine, "SCRIPT ERROR (StartSLineIterator): Could not init iterator");
  walk->SetStart(int16_t(x), int16_t(y));
  game.scriptObject.SetLineIterator(std::move(walk));
  return 1;
}

// Unlike the ring command this takes just one step per call: a ring may leave the map and come
// back, but the first line cell that stays off the map finishes the walk.
int SetTargetSLineIterator(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "SetTargetSLineIterator");
  CGame& game = GameOf(host);
  CLineIterator* walk = game.scriptObject.LineIterator();
  if (!walk)
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (SetTargetSLineIterator): Iterator not created");
  int16_t x = 0, y = 0;
  const int answer = walk->Next(&x, &y);
  if (answer != kLineCell && answer != kLineDone)
    return ScriptCommandError(engine, "SCRIPT ERROR (SetTargetSLineIterator): Error in iterator");
  // A cell that stays off the map ends the line as its end does.
  if (answer == kLineDone || game.WrapMapPos(&x, &y, nullptr))
    return EndWalk(game, engine, ArgInt(line, 0), "SetTargetSLineIterator");
  // The target is written only for a usable cell, so after the walk ends it still names the last
  // cell visited.
  game.scriptX = x;
  game.scriptY = y;
  return 1;
}

// ---- the active character

int CheckIncap(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "CheckIncap");
  const CGame& game = GameOf(host);
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  // A missing active character or figure counts as awake, so then only delayTurns can cause the
  // jump.
  if (!(figure && figure->asleep) && !game.delayTurns) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 0), "CheckIncap");
}

// The option words come from the same rule table that the handler reads, so an option added to a
// table appears in both places.
constexpr ScriptCommandEntry kAreaCommands[] = {
    {100, StartCircleIterator},
    {101, SetTargetCircleIterator},
    {102, EndCircleIterator},
    {103, CheckTarget, kOptionWordsOf<kCheckTargetRules>},
    {104, FXCircleIteratorCommand, kOptionWordsOf<kFXCircleRules>},
    {105, FXCircleIteratorExCommand, kOptionWordsOf<kFXDefRules>},
    {106, StartSLineIterator, kOptionWordsOf<kLineStartRules>},
    {107, SetTargetSLineIterator},
    {108, CheckIncap},
};

}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole run.
std::span<const ScriptCommandEntry> AreaCommands() { return kAreaCommands; }
