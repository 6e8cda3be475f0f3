/*
 * Moves the party between maps and cells, and branches a script on where the party stands or how
 * it last moved. Teleport collects its target in a Destination while its options run, then makes
 * one map change at the end; some options also write to the game at once. CCheckPos gathers its
 * tests in a PositionTest until a tag decides them. The last move kind links the two halves:
 * Teleport's options set it and CheckMoveAction reads it. A table at the end ties command numbers
 * to handlers and their option words.
 */
#include "commands/TravelCommands.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "commands/CellArgs.h"
#include "commands/CellTestCommands.h"
#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

// These values are positions in CheckMoveAction's word list, where UP is 5, DOWN 6 and ENTER 7;
// change both together.
constexpr uint8_t kMoveUp = 5, kMoveDown = 6, kMoveEnter = 7;
// A numbering apart from the move kinds: up is 4 here but 5 there.
constexpr uint8_t kBorderUp = 4, kBorderDown = 5;

uint16_t CurrentMapID(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

// Map 0 and negative coordinates mean "not given". Options overwrite these fields in the order
// they stand on the line.
struct Destination {
  CGame& game;
  uint16_t map = 0;
  int16_t x = -1, y = -1;
  bool popExit = false;
};

// 0 north ... 3 west from the first letter, capitals only; -1 for another.
int FacingOfWord(const char* word) {
  static constexpr char kLetters[] = "NESW";
  // strchr also finds the terminating zero, so an empty word must be ruled out first or it would
  // give 4.
  const char* found = word && *word ? std::strchr(kLetters, *word) : nullptr;
  return found ? int(found - kLetters) : -1;
}

int OffsetDestination(OptionReader& r, Destination& to) {
  int d[2] = {};
  if (!r.ReadNumbers(2, d)) return kOptionFailed;
  // The offset needs a position set earlier on the line. With the party at 10,12, "-PC -OFFSET -3
  // 2" gives 7,14.
  if (to.x < 0 || to.y < 0)
    return ScriptCommandError(
        r.Engine(), "SCRIPT ERROR (Teleport -OFFSET): Cannot apply offset to undefined position");
  to.x = int16_t(to.x + d[0]);
  to.y = int16_t(to.y + d[1]);
  return kOptionGoOn;
}

int UpOrDownMap(OptionReader& r, Destination& to) {
  CGame& game = to.game;
  // One handler serves both options: the letter after the dash is U in -UPMAP and D in -DOWNMAP.
  // Without map data the target becomes 0.
  const bool up = r.Word()[1] == 'U';
  const CMapGameData* data = game.curMapData.get();
  to.map = data ? (up ? data->upMap : data->downMap) : 0;
  game.lastMoveKind = up ? kMoveUp : kMoveDown;
  game.borderDir = up ? kBorderUp : kBorderDown;
  return kOptionGoOn;
}

int FaceDirection(OptionReader& r, Destination& to) {
  const char* word = nullptr;
  if (!r.ReadText(&word)) return kOptionFailed;
  const int facing = FacingOfWord(word);
  if (facing < 0)
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (Teleport -DIR): Invalid direction");
  // The facing changes at once, not with the map change, so a later -ROTATE turns from the new
  // direction.
  to.game.facing = uint8_t(facing);
  return kOptionGoOn;
}

int Rotate(OptionReader& r, Destination& to) {
  int n = 0;
  if (!r.ReadNumber(&n)) return kOptionFailed;
  // The cast lets one test refuse negatives too: -1 becomes 255, which is above 3.
  const uint8_t turns = uint8_t(n);
  if (turns > 3)
    return ScriptCommandError(r.Engine(),
                              "SCRIPT ERROR (Teleport -ROTATE): Value out of range (%d)", turns);
  // Wraps past west: facing 3 turned by 2 gives 5 % 4 = 1, east.
  to.game.facing = uint8_t((to.game.facing + turns) % 4);
  return kOptionGoOn;
}

int RandomCell(OptionReader& r, Destination& to) {
  CGame& game = to.game;
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  // The move class falls back to 0 when there is no active character, creature or definition.
  const uint16_t moveClass = figure && figure->def ? figure->def->moveClass : 0;
  int x = 0, y = 0;
  if (!game.GetRandomFreeCell(&x, &y, moveClass)) return ScriptErrorExit(r.Engine());
  to.x = int16_t(x);
  to.y = int16_t(y);
  return kOptionGoOn;
}

constexpr OptionRule<Destination> kTeleportRules[] = {
    Call<Destination>(
        "-TARGET",
        [](OptionReader&, Destination& to) {
          to.x = to.game.scriptX;
          to.y = to.game.scriptY;
          return int(kOptionGoOn);
        },
        0),
    Call<Destination>(
        "-PC",
        [](OptionReader&, Destination& to) {
          to.x = int16_t(to.game.pcX);
          to.y = int16_t(to.game.pcY);
          return int(kOptionGoOn);
        },
        0),
    Call("-OFFSET", OffsetDestination, 2),
    Call<Destination>(
        "-ENTER",
        [](OptionReader&, Destination& to) {
          CGame& game = to.game;
          // The place being left is pushed now, while the game still holds the old map and
          // position.
          game.PushExitPoint(CurrentMapID(game), int16_t(game.pcX), int16_t(game.pcY));
          game.lastMoveKind = kMoveEnter;
          return int(kOptionGoOn);
        },
        0),
    Call<Destination>(
        "-EXIT",
        [](OptionReader&, Destination& to) {
          to.game.GetExitPoint(&to.map, &to.x, &to.y);
          // The pop waits until Teleport has changed the map, so a failed change does not use up
          // the exit point.
          to.popExit = true;
          return int(kOptionGoOn);
        },
        0),
    Call("-UPMAP", UpOrDownMap, 0),
    Call("-DOWNMAP", UpOrDownMap, 0),
    Call("-DIR", FaceDirection, 1),
    Call("-ROTATE", Rotate, 1),
    Call("-RANDOM", RandomCell, 0),
    Call<Destination>(
        "-CBUFFERING",
        [](OptionReader&, Destination& to) {
          to.game.cBuffering = 1;
          return int(kOptionGoOn);
        },
        0),
};
// The registry's counts come from the fold over the tables; a build that folds them wrong stops.
static_assert(kOptionWordsOf<kTeleportRules>[2].values == 2);

int Teleport(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Teleport");
  CGame& game = GameOf(host);
  Destination to{game};
  to.map = uint16_t(ArgInt(line, 0));
  int i = 1;
  // A coordinate may be left out: the options then begin at once.
  if (i < count && !IsOptionWord(line, i)) to.x = int16_t(ArgInt(line, i++));
  // If x was left out, i still points at the option word, so y stays -1 as well.
  if (i < count && !IsOptionWord(line, i)) to.y = int16_t(ArgInt(line, i++));
  OptionReader reader("Teleport", engine, line, i);
  if (!reader.Read(kTeleportRules, to, OtherOptions::kRefused)) return 0;
  // Map 0 stands for the current map. "Teleport 0 -DIR N" therefore turns the party without a map
  // change, while naming the current map by its own number still goes through ChangeMap.
  const bool stays =
      to.map == 0 && ((to.x < 0 && to.y < 0) || (to.x == game.pcX && to.y == game.pcY));
  if (!stays) {
    // Kept for comparison afterwards, since a move within the same map must not raise the flag or
    // clear the party's delays.
    const uint16_t before = CurrentMapID(game);
    if (!game.ChangeMap(to.map, to.x, to.y, 0)) return ScriptErrorExit(engine);
    if (CurrentMapID(game) != before) {
      game.scriptFlags |= kScriptTriggerGone;
      if (game.party) ClearPartyDelays(game.party);
    }
  }
  if (to.popExit) game.PopExitPoint();
  return 1;
}

int AutoSave(CScriptHost& host, CScriptEngine& engine, CScriptLine&) {
  if (!GameOf(host).LeaveMap(0, true)) return ScriptCommandError(engine, "SCRIPT ERROR (AutoSave)");
  return 1;
}

int CheckPos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckPos");
  const CGame& game = GameOf(host);
  const uint16_t map = uint16_t(ArgInt(line, 0));
  const int x = ArgInt(line, 1), y = ArgInt(line, 2);
  // Map 0 and negative coordinates match anything: "0 5 -1 tag" jumps whenever the party's x is 5.
  const bool holds = (map == 0 || map == CurrentMapID(game)) && (x < 0 || x == game.pcX) &&
                     (y < 0 || y == game.pcY);
  return holds ? JumpToTagOrFail(engine, ArgInt(line, 3), "CheckPos") : 1;
}

// A test of CCheckPos: not yet made, held or failed.
enum class Result { Unset, True, False };

// A success sticks and a failure counts only while nothing is recorded, so repeated tests of one
// kind are alternatives: "-MAP 3 -MAP 4" holds on either map.
void Record(Result* result, bool holds) {
  if (holds)
    *result = Result::True;
  else if (*result == Result::Unset)
    *result = Result::False;
}

// "lo-hi", a single number meaning lo..lo, and a negative lo never holding.
bool InRange(const char* text, int value) {
  short lo = 0, hi = 0;
  // For "7" only lo is read, and the next line turns 7..0 into 7..7. "6-3" likewise becomes 6..6,
  // and a null text leaves 0..0.
  if (text) std::sscanf(text, "%hd-%hd", &lo, &hi);
  if (lo > hi) hi = lo;
  return lo >= 0 && lo <= value && value <= hi;
}

// Each -TAG ends a group of tests: the jump when the group holds, else a new group.
struct PositionTest {
  const CGame& game;
  Result map = Result::Unset, pos = Result::Unset;
  bool invert = false;
};

int TestMap(OptionReader& r, PositionTest& t) {
  int m = 0;
  if (!r.ReadNumber(&m)) return kOptionFailed;
  // Unlike in CheckPos, 0 is no wildcard here; it is compared like any other ID.
  Record(&t.map, uint16_t(m) == CurrentMapID(t.game));
  return kOptionGoOn;
}

int TestPosition(OptionReader& r, PositionTest& t) {
  // The ranges are fetched as text by stepping the index directly, so the count must be checked
  // first.
  if (!r.Args().CheckCount("-POS", 2)) return ScriptErrorExit(r.Engine());
  const char* xRange = r.Line().GetArg(++r.Index());
  const char* yRange = r.Line().GetArg(++r.Index());
  Record(&t.pos, InRange(xRange, t.game.pcX) && InRange(yRange, t.game.pcY));
  return kOptionGoOn;
}

int EndTests(OptionReader& r, PositionTest& t) {
  int tag = 0;
  if (!r.ReadNumber(&tag)) return kOptionFailed;
  // An unset kind counts as held, so a -TAG without tests jumps. With -NOT the jump comes when the
  // map or the position test failed.
  const bool holds = (t.map != Result::False && t.pos != Result::False) != t.invert;
  if (holds)
    return JumpToTagOrFail(r.Engine(), tag, "CCheckPos -TAG") ? kOptionDone : kOptionFailed;
  // Only the results are cleared; invert keeps its value for the groups that follow.
  t.map = t.pos = Result::Unset;
  return kOptionGoOn;
}

constexpr OptionRule<PositionTest> kCCheckPosRules[] = {
    Call("-MAP", TestMap, 1),
    Call("-POS", TestPosition, 2),
    Flag<&PositionTest::invert>("-NOT"),
    Call("-TAG", EndTests, 1),
};

int CCheckPos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  PositionTest test{GameOf(host)};
  // A taken jump ends the reading with kOptionDone, which counts as success here like a line read
  // to its end.
  return ReadOptionLine("CCheckPos", engine, line, 0, kCCheckPosRules, test) != kOptionFailed;
}

int CheckMoveAction(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CheckMoveAction");
  static constexpr const char* kActions[] = {"NONE", "N", "E", "S", "W", "UP", "DOWN", "ENTER"};
  const uint8_t last = GameOf(host).lastMoveKind;
  // The last argument is the tag, so the words end one before it. The first word that holds jumps:
  // "!N !E" always does, as the last move cannot be both.
  for (int i = 0; i + 1 < count; ++i) {
    const char* word = line.GetArg(i);
    if (!word) word = "";
    const bool negated = *word == '!';
    if (negated) ++word;
    int code = -1;
    for (int k = 0; k < int(std::size(kActions)); ++k) {
      if (IsWord(word, kActions[k])) code = k;
    }
    if (code < 0)
      return ScriptCommandError(engine, "SCRIPT ERROR (CheckMoveAction): Invalid action: %s", word);
    // With a last move of 5, "UP" jumps and "!UP" does not.
    if ((code == last) != negated)
      return JumpToTagOrFail(engine, ArgInt(line, count - 1), "CheckMoveAction");
  }
  return 1;
}

// The option words come from the same rule tables the handlers read, so a new rule needs no second
// entry here.
const ScriptCommandEntry kTravelCommands[] = {
    {scmd::kTeleport, Teleport, kOptionWordsOf<kTeleportRules>},
    {scmd::kAutoSave, AutoSave},
    {scmd::kCheckPos, CheckPos},
    {scmd::kCCheckPos, CCheckPos, kOptionWordsOf<kCCheckPosRules>},
    {scmd::kCheckMoveAction, CheckMoveAction},
    {scmd::kPos, Pos, PosOptionWords()},
    {scmd::kPosItem, PosItem, PosItemOptionWords()},
};

}  // namespace

std::span<const ScriptCommandEntry> TravelCommands() { return kTravelCommands; }
