#include "shell/cheat/CheatMap.h"

#include <strings.h>

#include <cstdio>

#include "data/maps/MapGameData.h"
#include "data/maps/QMap.h"
#include "data/saves/ForgetSavedMap.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"
#include "script/RunScript.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/game/NameTables.h"
#include "world/maps/TileInfo.h"
#include "world/zoom/ZoomMaps.h"

namespace {

uint16_t CurrentMapID(const CGame& game) { return game.curMap ? game.curMap->mapID : 0; }

// ChangeMap puts the party at a position before it moves the display, so a position outside the
// map it lands on is refused here: on another map the party stays on its start, on this one
// where it stood.
int MovePartyInside(CGame& game, uint16_t mapID, int x, int y) {
  if (mapID != CurrentMapID(game) && !game.ChangeMap(mapID, -1, -1, 0)) return 0;
  if (x < 0 || y < 0 || x >= game.mapWidth || y >= game.mapHeight) {
    PrintLine("ERROR (cheat): Position %d %d outside map %d", x, y, mapID);
    return 0;
  }
  return game.ChangeMap(mapID, x, y, 0);
}

// The side of a border letter, without regard to case; -1 for another word.
int SideOfLetter(const char* word) {
  static const struct {
    const char* letter;
    MapSide side;
  } kSides[] = {{"N", kSideN}, {"E", kSideE}, {"S", kSideS}, {"W", kSideW}};
  for (const auto& side : kSides)
    if (!strcasecmp(word, side.letter)) return side.side;
  return -1;
}

void PlaceParty(CGame& game, int x, int y) {
  game.pcX = x;
  game.pcY = y;
  if (game.activeChar && game.activeChar->creature) {
    game.activeChar->creature->x = int16_t(x);
    game.activeChar->creature->y = int16_t(y);
  }
}

int JumpToCell(CGame& game, const char* word, int x, int y) {
  PrintLine("%s", word);
  PlaceParty(game, x, y);
  PrintPositionLine(game);
  if (!game.MoveDisplayWithLock(x, y)) PrintLine("ERROR (cheat jump): Display move failed");
  game.redrawPending = 1;
  return 1;
}

// The map above (up) or below, by the map's own setting, else by the tile map's link.
uint16_t LinkedMap(const CGame& game, bool up) {
  const uint16_t set = !game.curMapData ? 0
                       : up             ? game.curMapData->upMap
                                        : game.curMapData->downMap;
  if (set) return set;
  const CUDBorder* link = up ? game.curMap->upBorder : game.curMap->downBorder;
  return link ? link->targetMap : 0;
}

int JumpToMap(CGame& game, bool up) {
  PrintLine(up ? "UP" : "DOWN");
  const uint16_t target = LinkedMap(game, up);
  if (!target)
    PrintLine("NOT HERE!");
  else if (!MovePartyInside(game, target, game.pcX, game.pcY))
    PrintLine("ERROR (cheat jump): Map change failed");
  game.arrivalCheck = 0;
  return 1;
}

int AskCoordinate(const char* question, int* value) {
  PrintNoNewLine("%s", question);
  return GetInt(value);
}

}  // namespace

int CheatAlterTile(CGame& game) {
  if (!game.curMap) return 0;
  PrintNoNewLine("Tile ID? ");
  char* text = nullptr;
  if (!GetStringDefault(&text, nullptr)) return 1;
  unsigned short tile = 0;
  char word[32] = "";
  if (std::sscanf(text, "%hu %31s", &tile, word) == 2) {
    const int side = SideOfLetter(word);
    if (side < 0) {
      PrintLine("ERROR (CheatAlterTile): Unknown position: %s", word);
      return 0;
    }
    if (CMapBorder* border = game.curMap->borders[side]) border->fillTile = tile;
  } else if (game.curTiles && game.pcX >= 0 && game.pcY >= 0 && game.pcX < game.mapWidth &&
             game.pcY < game.mapHeight) {
    game.curTiles[size_t(game.pcY) * size_t(game.mapWidth) + size_t(game.pcX)] = tile;
  }
  game.redrawPending = 1;
  return 1;
}

int CheatJump(CGame& game) {
  if (!game.curMap) return 0;
  const int w = game.mapWidth, h = game.mapHeight;
  switch (GetKey()) {
    case vk::Space:
      return JumpToCell(game, "CENTER", w / 2, h / 2);
    case vk::Left:
      return JumpToCell(game, "WEST", 0, game.pcY);
    case vk::Up:
      return JumpToCell(game, "NORTH", game.pcX, 0);
    case vk::Right:
      return JumpToCell(game, "EAST", w - 1, game.pcY);
    case vk::Down:
      return JumpToCell(game, "SOUTH", game.pcX, h - 1);
    case 'U':
      return JumpToMap(game, true);
    case 'D':
      return JumpToMap(game, false);
    default:
      PrintLine("NONE");
      return 1;
  }
}

int CheatTeleport(CGame& game) {
  PrintNoNewLine("Map? ");
  uint16_t mapID = 0;
  if (!GetUShort(&mapID)) return 1;
  int x = game.pcX, y = game.pcY;
  const bool typed = AskCoordinate("X? ", &x);
  if (typed && !AskCoordinate("Y? ", &y)) return 1;
  if (!MovePartyInside(game, mapID, x, y)) return 0;
  if (!typed && game.curMap->startFacing != kKeepFacing) {
    game.facing = game.curMap->startFacing;
    if (game.activeChar && game.activeChar->creature)
      game.activeChar->creature->facing = game.facing;
  }
  game.arrivalCheck = 0;
  return game.VerifyCreatureList();
}

int CheatExit(CGame& game) {
  uint16_t mapID = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&mapID, &x, &y);
  if (!mapID) return MovePartyInside(game, CurrentMapID(game), x, y);
  return MovePartyInside(game, mapID, x, y) && game.PopExitPoint();
}

int CheatReloadMap(CGame& game) {
  if (!game.curMap) return 0;
  const uint16_t mapID = game.curMap->mapID;
  const int x = game.pcX, y = game.pcY;
  const uint16_t triggerList = game.curMapData ? game.curMapData->TRIGGERLIST : 0;
  // Loaded while the save is being made without the map's files, so that it comes from the
  // scenario; a save that held the map gets the fresh map's files, as its current map must
  // have them to load.
  bool loaded = false;
  const auto reload = [&](bool held) {
    game.mapFlags &= uint8_t(~kMapFlagRestored);
    loaded = game.LoadMap(mapID);
    return loaded && (!held || game.SaveMapFiles()) ? 1 : 0;
  };
  const int saved = ForgetSavedMap(game.scenarioID, mapID, triggerList, reload);
  if (!loaded) return 0;
  // Play goes on on the fresh map also when the save could not be replaced: it is the old one
  // then, and the command reports the failure.
  PlaceParty(game, x, y);
  if (!game.MoveDisplayWithLock(x, y)) return 0;
  if (game.curMapData && game.curMapData->STARTSCRIPT)
    RunScriptByID(game, game.curMapData->STARTSCRIPT, stype::START);
  game.redrawPending = 1;
  return saved;
}

int CheatZoomEnter(CGame& game) {
  // No creature starts this battle, so none leads it.
  game.zoomLeader = 0;
  PrintNoNewLine("Def file ID (return for 0)? ");
  uint16_t file = 0;
  GetUShort(&file);
  if (game.displayMode == kDisplayFirstPerson)
    return game.StartDynamicZoomMap(game.pcX, game.pcY, 0, 0);
  return DoStaticZoomMap(game, game.pcX, game.pcY, 0, 0, 0, file, nullptr);
}

int CheatTileInfo(CGame& game) {
  const bool onMap =
      game.pcX >= 0 && game.pcY >= 0 && game.pcX < game.mapWidth && game.pcY < game.mapHeight;
  const uint16_t tile = onMap ? game.GetMapCellTile(game.pcX, game.pcY) : 0;
  PrintLine("Tile ID: %d", tile);
  if (tile) {
    CTileInfo info;
    if (!game.GetTileInfo(tile, info)) {
      PrintLine("Tile object undefined");
      return 1;
    }
    PrintLine("Name: %s, View: %s, Terrain: %d", info.name ? info.name : "",
              GetBlockedStateName(info.vision), info.terrain);
  }
  const CBArray* overlay = game.displayMode == kDisplayFirstPerson
                               ? (game.fpDisplay ? game.fpDisplay->GetOverlay() : nullptr)
                               : (game.ohDisplay ? game.ohDisplay->GetOverlay() : nullptr);
  int width = 0, height = 0, cellSize = 0;
  uint16_t overlayTile = 0;
  if (overlay && onMap && overlay->GetDims(&width, &height, &cellSize) &&
      cellSize == sizeof overlayTile && overlay->GetCell(&overlayTile, game.pcX, game.pcY) &&
      overlayTile)
    PrintLine("OL tile ID: %d", overlayTile);
  return 1;
}
