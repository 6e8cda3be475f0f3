/*
 * Changes and tests the tiles of the current map for scripts, including the tile that shows the
 * party. The commands that write map cells settle and check their rectangle first, so a refused
 * line changes nothing, and they ask for a redraw instead of drawing. The tests let the script go
 * on with its next line or jump to the tag given on the line. Options are gathered in a small
 * struct by the option reader, and the command acts once they have been read.
 */
#include "commands/TileCommands.h"

#include <algorithm>

#include "commands/CellArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/maps/QMap.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/Tile.h"
#include "framework/BArray.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

// Both corners belong to the rectangle: x1 2 and x2 4 cover three columns, and equal corners cover
// one cell.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The overlay grid of the display of the current mode; null when it has none.
CBArray* CurrentOverlay(const CGame& game) {
  if (game.displayMode == kDisplayFirstPerson)
    return game.fpDisplay ? game.fpDisplay->GetOverlay() : nullptr;
  return game.ohDisplay ? game.ohDisplay->GetOverlay() : nullptr;
}

// Every cell of the rectangle (empty when a corner lies below the other) gets the tile; the
// rectangle lies on the map.
void FillTiles(CGame& game, const Rect& r, uint16_t tile, CBArray* overlay) {
  int width = 0, height = 0;
  // The overlay has its own size. Without one, width and height stay 0 and are not used.
  if (overlay) overlay->GetDims(&width, &height, nullptr);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      MapTile(game, x, y) = tile;
      // A cell beyond the overlay's edge is still written to the map and only left out of the
      // overlay.
      if (overlay && x < width && y < height) overlay->SetCell(&tile, x, y);
    }
  game.redrawPending = 1;
}

// Without a map no cell counts as empty.
bool IsCellEmpty(const CGame& game, int x, int y) {
  return game.qmap && game.qmap->IsCellEmpty(x, y);
}

int AlterTiles(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "AlterTiles");
  CGame& game = GameOf(host);
  Rect r{ArgInt(line, 1), ArgInt(line, 2), 0, 0};
  if (!CheckOnMap(engine, game, "AlterTiles", r.x1, r.y1)) return 0;
  // Missing end coordinates repeat the start: "7 3 4" sets the one cell (3, 4) to tile 7, and "7 3
  // 4 6" sets columns 3 to 6 of row 4.
  r.x2 = count > 3 ? ArgInt(line, 3) : r.x1;
  r.y2 = count > 4 ? ArgInt(line, 4) : r.y1;
  // A corner below the other writes nothing, so only the far side of the map is refused.
  if (!CheckOnMap(engine, game, "AlterTiles", std::max(r.x2, 0), std::max(r.y2, 0))) return 0;
  // AlterTiles changes the map only, hence no overlay.
  FillTiles(game, r, uint16_t(ArgInt(line, 0)), nullptr);
  return 1;
}

// x or y of a CAlterTiles corner: a number, not an option word, on the map.
int CornerArg(CScriptEngine& engine, const CGame& game, const CScriptLine& line, int i, bool isX,
              int* value) {
  // Catches an option word written where a coordinate belongs, before it is taken for a number.
  if (IsOptionWord(line, i))
    return ScriptCommandError(engine,
                              "SCRIPT ERROR (CAlterTiles): Arg must be %s coordinate, invalid: %s",
                              isX ? "X" : "Y", line.GetArg(i));
  *value = ArgInt(line, i);
  // One axis is tested at a time with 0 for the other, so that only the coordinate just read can
  // be at fault.
  return CheckOnMap(engine, game, "CAlterTiles", isX ? *value : 0, isX ? 0 : *value);
}

// A corner of CAlterTiles from argument i on: 1, or 0 after the error exit.
int ReadCorner(CScriptEngine& engine, const CGame& game, const CScriptLine& line, int i, int* x,
               int* y) {
  if (line.GetArgCount() < i + 2) return ScriptUnderrun(engine, "CAlterTiles");
  // The first coordinate refused stops the reading, so only one error is reported.
  return CornerArg(engine, game, line, i, true, x) &&
         CornerArg(engine, game, line, i + 1, false, y);
}

// The corners of CAlterTiles; the index of its first option, or 0 after the error exit. A
// party or target word gives one corner.
int ReadCorners(CScriptEngine& engine, const CGame& game, const CScriptLine& line, Rect* r,
                bool* fromWord) {
  *fromWord = ReadPositionWord(game, line.GetArg(1), &r->x1, &r->y1);
  if (!*fromWord && !ReadCorner(engine, game, line, 1, &r->x1, &r->y1)) return 0;
  // Argument 0 is the tile. A position word takes up argument 1 alone, while a pair of numbers
  // takes up 1 and 2.
  const int next = *fromWord ? 2 : 3;
  // In "7 3 4 -OL", argument 3 is an option, so the area is the single cell (3, 4). In "7 3 4 6 8
  // -OL", it starts the second corner, and the options begin at 5.
  if (*fromWord || next >= line.GetArgCount() || IsOptionWord(line, next)) {
    r->x2 = r->x1;
    r->y2 = r->y1;
    return next;
  }
  // A valid index is at least 2, which leaves 0 free to report the failure.
  return ReadCorner(engine, game, line, next, &r->x2, &r->y2) ? next + 2 : 0;
}

// The rectangle goes in as the corners gave it, and the options change it in place.
struct Area {
  Rect r;
  bool offset = false, overlay = false;
};

constexpr OptionRule<Area> kCAlterTilesRules[] = {
    // One offset moves both corners; a second pair moves the second corner.
    Call<Area>("-OFFSET",
               [](OptionReader& r, Area& a) {
                 // With corners (3, 4) and (6, 8), "-OFFSET 1 2" gives (4, 6) and (7, 10), while
                 // "-OFFSET 1 2 0 0" moves the first corner only and gives (4, 6) and (6, 8).
                 int d[4] = {};
                 if (!r.ReadNumbers(2, d)) return int(kOptionFailed);
                 d[2] = d[0];
                 d[3] = d[1];
                 // After the first pair the index stands on its second number, so the next
                 // argument is either the start of a second pair or an option word.
                 const int next = r.Index() + 1;
                 if (next < r.Count() && !IsOptionWord(r.Line(), next) && !r.ReadNumbers(2, d + 2))
                   return int(kOptionFailed);
                 a.r = {a.r.x1 + d[0], a.r.y1 + d[1], a.r.x2 + d[2], a.r.y2 + d[3]};
                 // Tells the command that the corners have moved since they were checked and must
                 // be fitted to the map again.
                 a.offset = true;
                 return int(kOptionGoOn);
               }),
    Flag<&Area::overlay>("-OL"),
};
// The count of a Call that reads its own, as the registry folds it.
static_assert(kOptionWordsOf<kCAlterTilesRules>[0].values == kOwnValues);

int CAlterTiles(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CAlterTiles");
  CGame& game = GameOf(host);
  Rect r;
  bool fromWord = false;
  int i = ReadCorners(engine, game, line, &r, &fromWord);
  // The error exit has already been taken, so nothing is left to report.
  if (!i) return 0;
  Area area{r};
  OptionReader reader("CAlterTiles", engine, line, i);
  if (!reader.Read(kCAlterTilesRules, area, OtherOptions::kRefused)) return 0;
  r = area.r;
  const bool offset = area.offset, overlay = area.overlay;
  // Moved corners are pulled back to the map's edge instead of being refused: on a map 20 wide,
  // columns 17 to 19 moved by 2 become 19 to 21 and then just 19.
  if (offset) {
    // Holding the limits at 0 or more keeps the clamp valid for a map without a size, since its
    // upper limit must not lie below the lower one.
    const int right = std::max(game.mapWidth - 1, 0), bottom = std::max(game.mapHeight - 1, 0);
    r = {std::clamp(r.x1, 0, right), std::clamp(r.y1, 0, bottom), std::clamp(r.x2, 0, right),
         std::clamp(r.y2, 0, bottom)};
  }
  // A party or target corner was not read as a number: it is tested here, before any write.
  if ((offset || fromWord) && !CheckOnMap(engine, game, "CAlterTiles", r.x1, r.y1)) return 0;
  // The overlay is written only with -OL, and only if the current display has one.
  FillTiles(game, r, uint16_t(ArgInt(line, 0)), overlay ? CurrentOverlay(game) : nullptr);
  return 1;
}

int ReplaceTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "ReplaceTile");
  CGame& game = GameOf(host);
  // Without tiles the size is 0: the default rectangle is then empty, and any coordinate on the
  // line is out of range.
  const int width = game.curTiles ? game.mapWidth : 0, height = game.curTiles ? game.mapHeight : 0;
  // The whole map is the default, and the arguments narrow it from the front.
  Rect r{0, 0, width - 1, height - 1};
  // Arguments 2-5 in order, each on the map and an end not before its start.
  const struct {
    int* value;
    const char* name;
    const char* side;
    int size;
    const int* start;
  } corners[] = {{&r.x1, "Start X", "width", width, nullptr},
                 {&r.y1, "Start Y", "height", height, nullptr},
                 {&r.x2, "End X", "width", width, &r.x1},
                 {&r.y2, "End Y", "height", height, &r.y1}};
  // Arguments left out keep their default, so a line with only a start runs to the far edge of the
  // map.
  for (int k = 0; k < 4 && 2 + k < count; ++k) {
    const auto& c = corners[k];
    // Stored before it is tested, because a later end coordinate is compared with the start
    // through a pointer into the rectangle.
    const int value = *c.value = ArgInt(line, 2 + k);
    if (value < 0 || value >= c.size)
      return ScriptCommandError(engine, "SCRIPT ERROR (ReplaceTile): %s %d out of range (%s %d)",
                                c.name, value, c.side, c.size);
    // Only the end rows have a start. Their names begin with "End ", so the character at index 4
    // is the axis letter for the message.
    if (c.start && value < *c.start)
      return ScriptCommandError(engine, "SCRIPT ERROR (ReplaceTile): %s %d less than start %c %d",
                                c.name, value, c.name[4], *c.start);
  }
  const uint16_t from = uint16_t(ArgInt(line, 0)), to = uint16_t(ArgInt(line, 1));
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      // A reference into the map, so the assignment below changes the cell itself. A cell is
      // visited once, so a tile just written is not replaced again.
      uint16_t& tile = MapTile(game, x, y);
      if (tile == from) tile = to;
    }
  game.redrawPending = 1;
  return 1;
}

// The cell as the options have moved it so far. The moved flag is kept apart from the coordinates
// because it also decides how the tile is looked up.
struct TileCheck {
  const CGame& game;
  int x, y;
  bool invert = false, moved = false;
};

int MoveCheckedCell(OptionReader& r, TileCheck& c) {
  // Serves -XOS and -YOS; the letter after the dash picks the axis. Offsets add up, so "-XOS 2
  // -XOS 3" moves five columns, and even an offset of 0 marks the cell as moved.
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  (r.Word()[1] == 'X' ? c.x : c.y) += value;
  c.moved = true;
  return kOptionGoOn;
}

// -NB ends the line at a cell off the map, -EMPTY at an empty one.
int EndAtCell(OptionReader& r, TileCheck& c) {
  const bool ends =
      r.Word()[1] == 'N' ? !IsOnMap(c.game, c.x, c.y) : !IsCellEmpty(c.game, c.x, c.y);
  if (!ends) return kOptionGoOn;
  // Ends the command as a success without using the tag. The test applies to the cell reached so
  // far, so "-XOS 1 -NB" tests the moved cell and "-NB -XOS 1" the original one.
  r.Engine().SetState(sstate::INC);
  return kOptionDone;
}

constexpr OptionRule<TileCheck> kCheckTileRules[] = {
    Flag<&TileCheck::invert>("-NOT"), Call("-XOS", MoveCheckedCell, 1),
    Call("-YOS", MoveCheckedCell, 1), Call("-NB", EndAtCell, 0),
    Call("-EMPTY", EndAtCell, 0),
};

int CheckTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 3) return ScriptUnderrun(engine, "CheckTile");
  CGame& game = GameOf(host);
  int x = 0, y = 0, i = 2;
  // A position word puts the tag at argument 2; with two numbers it moves to argument 3, which is
  // why the count is tested again.
  if (!ReadPositionWord(game, line.GetArg(1), &x, &y)) {
    if (count < 4) return ScriptUnderrun(engine, "CheckTile");
    x = ArgInt(line, 1);
    y = ArgInt(line, 2);
    i = 3;
  }
  const int tag = ArgInt(line, i++);
  TileCheck check{game, x, y};
  OptionReader reader("CheckTile", engine, line, i);
  const int step = reader.Read(kCheckTileRules, check, OtherOptions::kRefused);
  // An option that ended the line gives 1 and a failed one gives 0; in neither case is the tile
  // compared.
  if (step != kOptionGoOn) return step == kOptionDone;
  x = check.x;
  y = check.y;
  const bool invert = check.invert, moved = check.moved;
  // The cell's own tile needs a cell of the map; off it the border shows what lies there.
  const uint16_t shown =
      !moved && IsOnMap(game, x, y) ? game.GetMapCellTile(x, y) : game.GetTileAt(x, y);
  // Without -NOT a matching tile jumps and a different one goes on; -NOT swaps the two.
  if ((shown == uint16_t(ArgInt(line, 0))) == invert) return 1;
  return JumpToTagOrFail(engine, tag, "CheckTile");
}

constexpr OptionWord kAlterPCTileWords[] = {{"-SETDEF", 0}};

int AlterPCTile(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "AlterPCTile");
  bool setDef = false;
  // The word comes from the registered table, so the reader and the registry cannot drift apart.
  if (!ReadLoneFlag("AlterPCTile", engine, line, 1, kAlterPCTileWords[0].word, &setDef)) return 0;
  CGame& game = GameOf(host);
  CPCRecord* pc = game.activeChar.get();
  // BASE returns to the active character's own tile; without such a character the party's tile
  // stays as it is.
  if (IsWord(line.GetArg(0), "BASE"))
    game.pcTile = pc ? pc->baseTile : game.pcTile;
  else
    game.pcTile = uint16_t(ArgInt(line, 0));
  CCreatureObj* figure = pc ? pc->creature : nullptr;
  // This writes to the def and not to the figure alone, so a creature that points at the same def
  // gets the tile too. Without a figure or a def the flag does nothing.
  if (setDef && figure && figure->def) figure->def->tile = game.pcTile;
  game.redrawPending = 1;
  return 1;
}

int CheckCollision(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 4) return ScriptUnderrun(engine, "CheckCollision");
  // EMPTY is the only type accepted, and it is tested before the coordinates are read.
  if (!IsWord(line.GetArg(0), "EMPTY"))
    return ScriptCommandError(engine, "SCRIPT ERROR (CheckCollision): Invalid type \"%s\"",
                              line.GetArg(0));
  // An empty cell lets the script go on, and any other jumps to the tag.
  if (IsCellEmpty(GameOf(host), ArgInt(line, 1), ArgInt(line, 2))) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 3), "CheckCollision");
}

int CheckPCTerrainCollision(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckPCTerrainCap");
  CGame& game = GameOf(host);
  const CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  // Without a figure or a def the test runs with move class 0.
  const uint16_t moveClass = figure && figure->def ? figure->def->moveClass : 0;
  // The argument is a tile number and not a place on the map, so the question is whether that kind
  // of tile would stop the party.
  const uint16_t terrain = game.GetTileTerrain(uint16_t(ArgInt(line, 0)));
  if (!game.IsTerrainBlocked(terrain, moveClass)) return 1;
  if (engine.GotoTag(line.GetArg(1))) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (CheckPCTerrainCollision): Invalid tag %s",
                            line.GetArg(1));
}

struct Cell {
  int x, y;
  bool moved = false;
};

int MoveCell(OptionReader& r, Cell& c) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  int& axis = r.Word()[1] == 'X' ? c.x : c.y;
  // Held to 16 bits after each step, unlike the offsets of CheckTile: 32767 moved by 1 becomes
  // -32768.
  axis = int16_t(axis + value);
  c.moved = true;
  return kOptionGoOn;
}

constexpr OptionRule<Cell> kCheckPCTerrainRules[] = {Call("-XOS", MoveCell, 1),
                                                     Call("-YOS", MoveCell, 1)};

int CheckPCTerrain(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CheckPCTerrain");
  CGame& game = GameOf(host);
  // Starts on the party's square, so without options the terrain under the party is tested.
  Cell cell{int16_t(game.pcX), int16_t(game.pcY)};
  OptionReader reader("CheckPCTerrain", engine, line, 2);
  if (!reader.Read(kCheckPCTerrainRules, cell, OtherOptions::kRefused)) return 0;
  const int x = cell.x, y = cell.y;
  const bool moved = cell.moved;
  // The lookup follows the rule of CheckTile: an unmoved cell on the map gives its own tile, and
  // any other goes through GetTileAt, which also answers for places off the map.
  const uint16_t tile =
      !moved && IsOnMap(game, x, y) ? game.GetMapCellTile(x, y) : game.GetTileAt(x, y);
  // The script goes on while the terrain differs and jumps when it is the one named.
  if (game.GetTileTerrain(tile) != ParseTerrainType(line.GetArg(0))) return 1;
  return JumpToTagOrFail(engine, ArgInt(line, 1), "CheckPCTerrain");
}

// The option words come from the same tables that the commands read with, so a new option needs no
// second entry here.
constexpr ScriptCommandEntry kTileCommands[] = {
    {scmd::kAlterTiles, AlterTiles},
    {scmd::kCAlterTiles, CAlterTiles, kOptionWordsOf<kCAlterTilesRules>},
    {scmd::kReplaceTile, ReplaceTile},
    {scmd::kCheckTile, CheckTile, kOptionWordsOf<kCheckTileRules>},
    {scmd::kAlterPCTile, AlterPCTile, kAlterPCTileWords},
    {scmd::kCheckCollision, CheckCollision},
    {scmd::kCheckPCTerrainCollision, CheckPCTerrainCollision},
    {scmd::kCheckPCTerrain, CheckPCTerrain, kOptionWordsOf<kCheckPCTerrainRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> TileCommands() { return kTileCommands; }
