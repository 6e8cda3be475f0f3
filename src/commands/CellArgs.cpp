/*
 * Resolves cell positions from script words and turns bad positions and failed jumps into script
 * errors. A caller reads the position first, passes it through CheckOnMap or IsOnMap, and only
 * then takes the reference from MapTile, which tests no bounds itself. No state is kept here: the
 * target, the party's position and the grid are read from the game.
 */
#include "commands/CellArgs.h"

#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

bool IsOptionWord(const CScriptLine& line, int i) {
  return IsOptionArg(line, i) && ArgInt(line, i) == 0;
}

int ReadPositionWord(const CGame& game, const char* arg, int* x, int* y) {
  if (IsWord(arg, "TARGET")) {
    *x = game.scriptX;
    *y = game.scriptY;
    return 1;
  }
  if (IsWord(arg, "PC")) {
    *x = game.pcX;
    *y = game.pcY;
    return 1;
  }
  return 0;
}

bool IsOnMap(const CGame& game, int x, int y) {
  return game.curTiles && x >= 0 && y >= 0 && x < game.mapWidth && y < game.mapHeight;
}

// Rows lie one after another: on a map 64 wide, cell (3, 2) is index 2 * 64 + 3 = 131.
uint16_t& MapTile(CGame& game, int x, int y) {
  return game.curTiles[size_t(y) * size_t(game.mapWidth) + size_t(x)];
}

int CheckOnMap(CScriptEngine& engine, const CGame& game, const char* label, int x, int y) {
  // Without a grid no cell can be written, so every position is refused.
  const int width = game.curTiles ? game.mapWidth : 0;
  const int height = game.curTiles ? game.mapHeight : 0;
  if (x < 0 || x >= width)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Width out of range (%d, width %d)", label,
                              x, width);
  if (y < 0 || y >= height)
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Height out of range (%d, height %d)",
                              label, y, height);
  return 1;
}

int JumpToTagOrFail(CScriptEngine& engine, int tag, const char* command) {
  if (engine.JumpToTag(uint16_t(tag))) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %d", command, tag);
}
