#include "shell/tools/Benchmarks.h"

#include <cstdint>

#include "display/TileSet.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/System.h"
#include "shell/commands/MoveCommands.h"
#include "world/Game.h"

namespace {

// The answer to the question; false for an empty one.
bool Ask(const char* question, int* value) {
  PrintNoNewLine("%s", question);
  return GetInt(value);
}

// A tile id; false for an empty answer, and after "Invalid tile" for 0.
bool AskTile(const char* question, uint16_t* tile) {
  PrintNoNewLine("%s", question);
  if (!GetUShort(tile)) return false;
  if (*tile) return true;
  PrintLine("Invalid tile");
  return false;
}

// What the chosen benchmark repeats, as its questions set it up. The steps report their own
// failures and the loop goes on.
struct Loop {
  int count = 0;
  void (*step)(CGame& game, int i, const Loop& loop) = nullptr;
  uint16_t ids[2] = {0, 0};
};

void FreeMoveEast(CGame& game, int, const Loop&) { CheatFreeMove(game, 1, 0, "EAST"); }

void MoveEastWest(CGame& game, int i, const Loop&) {
  if (i % 2)
    MoveCommand(game, -1, 0, "WEST");
  else
    MoveCommand(game, 1, 0, "EAST");
}

void PlayTheSound(CGame& game, int, const Loop& loop) { game.PlaySound(loop.ids[0], 1); }

void LookUpTile(CGame& game, int i, const Loop& loop) {
  if (game.ohTileSet) game.ohTileSet->GetByID(loop.ids[i % 2]);
}

// False when a question was left empty or a tile was 0.
bool SetUp(int choice, Loop* loop) {
  switch (choice) {
    case 1:
    case 2:
      loop->step = choice == 1 ? FreeMoveEast : MoveEastWest;
      return Ask("Moves? ", &loop->count);
    case 3:
      loop->step = PlayTheSound;
      PrintNoNewLine("Sound? ");
      return GetUShort(&loop->ids[0]) && Ask("Repeat? ", &loop->count);
    case 4:
      loop->step = LookUpTile;
      return Ask("Iterations? ", &loop->count) && AskTile("Tile 1? ", &loop->ids[0]) &&
             AskTile("Tile 2? ", &loop->ids[1]);
  }
  return false;
}

}  // namespace

int RunBenchmarks(CGame& game) {
  PrintLine("*** Benchmarks ***");
  PrintLine("1) Multi-freemove (East)");
  PrintLine("2) Multi-move");
  PrintLine("3) Sound");
  PrintLine("4) Tileset access");
  int choice = 0;
  Loop loop;
  if (!Ask("Choice: ", &choice) || !SetUp(choice, &loop)) return 1;
  char start[64], end[64];
  GetTimeStampString(start, sizeof start);
  for (int i = 0; i < loop.count; ++i) loop.step(game, i, loop);
  GetTimeStampString(end, sizeof end);
  PrintLine("Start time: %s", start);
  PrintLine("End time: %s", end);
  return 1;
}
