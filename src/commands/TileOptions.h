// The options that write a tile's own values once it stands in its set, read alike by the
// overhead and the first-person tile commands.
#pragma once

#include <cstdint>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "display/Tile.h"
#include "script/ExecutorFrame.h"

// The tile is held by reference and written directly, so it must outlive the reading of the line.
// The ID travels along so that handlers can name the tile in their messages.
template <class Tile>
struct TileEdit {
  Tile& tile;
  uint16_t id;
};

template <class Tile>
int TileNameOption(OptionReader& r, TileEdit<Tile>& e) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  // A refused name fails the option; what earlier options wrote into the tile stays there.
  if (!e.tile.SetName(text))
    return ScriptCommandError(r.Engine(), "SCRIPT ERROR (%s -NAME): Could not set name \"%s\"",
                              r.Command(), TextArg(text));
  return kOptionGoOn;
}

template <class Tile>
int TileViewOption(OptionReader& r, TileEdit<Tile>& e) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  e.tile.view = ParseViewType(text);
  return kOptionGoOn;
}

template <class Tile>
int TileTerrainOption(OptionReader& r, TileEdit<Tile>& e) {
  const char* text = nullptr;
  if (!r.ReadText(&text)) return kOptionFailed;
  e.tile.terrain = ParseTerrainType(text);
  return kOptionGoOn;
}

template <class Tile>
int TileValueOption(OptionReader& r, TileEdit<Tile>& e) {
  int value = 0;
  if (!r.ReadNumber(&value)) return kOptionFailed;
  // The number is cut to 16 bits: 65537 is stored as 1, and -1 as 65535.
  e.tile.value = uint16_t(value);
  return kOptionGoOn;
}
