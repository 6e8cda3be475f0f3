// Using a location: its script and messages, then the party taken where the location leads, on
// the same map or onto another, with the exit points of the ways in and out, a split party kept
// together, and a blocked arrival cell set right.
#include <optional>
#include <string>

#include "data/maps/MapGameData.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "framework/Window.h"
#include "script/RunScript.h"
#include "script/ScriptEngine.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/maps/CollisionShift.h"
#include "world/party/Party.h"

namespace {

constexpr uint8_t kPartySplitAlways = 3;
constexpr uint8_t kLeftAlone = 5;  // partyExit: a member left by a location
constexpr uint8_t kSplitInPlace = 5;
constexpr uint8_t kNoSide = 255;

using Text = std::optional<std::string>;

Text Copy(const char* text) { return text ? Text(text) : std::nullopt; }

// Multi-line, then a line end; nothing for no text.
void PrintText(const Text& text) {
  if (!text) return;
  PrintMultiLine(text->c_str());
  PrintNewLine();
}

// Every arrival loads the location list anew, so the location is gone with the map it stands
// on: what the use reads of it, and of its definition, is taken at the start.
struct LocationUse {
  explicit LocationUse(const CLocationObj& location) {
    const CLocationDef* def = location.def;
    type = location.linkType ? location.linkType : def ? def->linkType : 0;
    if (!type) type = kLinkTypeNormal;
    linkMap = location.linkMap;
    targetX = location.targetX;
    targetY = location.targetY;
    targetFacing = location.targetFacing;
    shift = location.collisionShift;
    posType = location.posType;
    dirType = location.dirType;
    flags = location.linkFlags;
    message = Copy(location.message.Get());
    runTriggers = location.runTriggers;
    autoSave = location.autoSave;
    targetObject = location.targetObject;
    if (!def) return;
    defFlags = def->locationFlags;
    buffering = def->buffering;
    before = Copy(def->beforeText.Get());
    after = Copy(def->afterText.Get());
    fxBefore = def->fxBefore;
    soundBefore = def->soundBefore;
    fxAfter = def->fxAfter;
    soundAfter = def->soundAfter;
    waitMs = def->waitMs;
  }
  void ShowAfter(CGame& game) const {
    game.ShowLocationAfterMessage(after ? after->c_str() : nullptr, fxAfter, soundAfter, defFlags);
  }

  uint8_t type = kLinkTypeNormal;
  uint16_t linkMap = 0;
  int16_t targetX = -1, targetY = -1;
  uint8_t targetFacing = kKeepFacing;
  uint8_t shift = 0, posType = 0, dirType = 0, flags = 0;
  Text message;
  uint8_t runTriggers = 0, autoSave = 0;
  uint16_t targetObject = 0;
  uint8_t defFlags = 0, buffering = 0;
  Text before, after;
  uint16_t fxBefore = 0, soundBefore = 0, fxAfter = 0, soundAfter = 0, waitMs = 0;
};

struct Cell {
  int x, y;
};

// Where the party goes: the map, and the position and facing when the location decides them.
struct Destination {
  uint16_t map = 0;
  std::optional<Cell> position;
  std::optional<uint8_t> facing;
};

// The three levels of exit points as they stood before the party set out.
struct ExitPoints {
  explicit ExitPoints(const CGame& game)
      : map{game.exitMap, game.exitMap2, game.exitMap3},
        x{game.exitX, game.exitX2, game.exitX3},
        y{game.exitY, game.exitY2, game.exitY3} {}
  void Restore(CGame& game) const {
    game.exitMap = map[0];
    game.exitMap2 = map[1];
    game.exitMap3 = map[2];
    game.exitX = x[0];
    game.exitX2 = x[1];
    game.exitX3 = x[2];
    game.exitY = y[0];
    game.exitY2 = y[1];
    game.exitY3 = y[2];
  }
  uint16_t map[3];
  int16_t x[3], y[3];
};

CCreatureObj* Figure(const CGame& game) {
  return game.activeChar ? game.activeChar->creature : nullptr;
}

bool OnMap(const CGame& game, int x, int y) {
  return x >= 0 && y >= 0 && x < game.mapWidth && y < game.mapHeight;
}

bool Blocked(CGame& game, int x, int y) {
  return game.IsMapCellBlocked(x, y, game.GetActiveMoveClass());
}

// Both coordinates set, and the cell on the map.
bool StartCell(const CGame& game, int16_t x, int16_t y) {
  return x >= 0 && y >= 0 && OnMap(game, x, y);
}

void RunFX(CGame& game, uint16_t fx, uint16_t sound) {
  if (fx || sound) game.DoFXAtPC(fx, sound);
}

// What the link type decides before the party leaves (the arrival decides the rest).
Destination Decide(const CGame& game, const LocationUse& use) {
  Destination to;
  to.map = use.linkMap;
  switch (use.type) {
    case kLinkTypeNormal:
      to.position =
          Cell{use.targetX < 0 ? game.pcX : use.targetX, use.targetY < 0 ? game.pcY : use.targetY};
      to.facing = use.targetFacing == kKeepFacing ? game.facing : use.targetFacing;
      break;
    case kLinkTypeExit: {
      int16_t x = 0, y = 0;
      game.GetExitPoint(&to.map, &x, &y);
      to.position = Cell{x, y};
      to.facing = game.facing;
      break;
    }
    case kLinkTypeObject:
      to.facing = use.targetFacing;
      break;
  }
  // POSTYPE and DIRTYPE change only what NORMAL and EXIT decided: ENTER takes the map's start,
  // and the border and object arrivals decide for themselves.
  if (use.type != kLinkTypeNormal && use.type != kLinkTypeExit) return to;
  switch (use.posType) {
    case kPosTypeGiven:
      to.position = Cell{use.targetX, use.targetY};
      break;
    case kPosTypeOffset:
      if (to.position)
        *to.position = Cell{to.position->x + use.targetX, to.position->y + use.targetY};
      break;
    case kPosTypeCurrent:
      to.position = Cell{game.pcX, game.pcY};
      break;
    case kPosTypeMap:
      to.position.reset();
      break;
  }
  switch (use.dirType) {
    case kPosTypeGiven:
      to.facing = use.targetFacing;
      break;
    case kPosTypeCurrent:
      to.facing = game.facing;
      break;
    case kPosTypeMap:
      to.facing.reset();
      break;
  }
  return to;
}

// The target cell on the map the party is on; no map is left.
int MoveOnThisMap(CGame& game, const LocationUse& use) {
  if (use.targetX < 0 || use.targetX >= game.mapWidth) {
    PrintLine("ERROR (Use Location): X position %d out of bounds", use.targetX);
    return 0;
  }
  if (use.targetY < 0 || use.targetY >= game.mapHeight) {
    PrintLine("ERROR (Use Location): Y position %d out of bounds", use.targetY);
    return 0;
  }
  game.pcX = use.targetX;
  game.pcY = use.targetY;
  if (use.targetFacing != kKeepFacing) game.facing = use.targetFacing;
  if (!game.MoveDisplayWithLock(game.pcX, game.pcY)) {
    PrintLine("ERROR (Use Location): Display move failed (%d, %d)", game.pcX, game.pcY);
    return 0;
  }
  if (CCreatureObj* figure = Figure(game)) {
    figure->x = int16_t(game.pcX);
    figure->y = int16_t(game.pcY);
  }
  if (!game.RedrawAll()) {
    PrintLine("ERROR (Use Location): Redraw failed");
    return 0;
  }
  use.ShowAfter(game);
  return 1;
}

// The start cell of the new map's border on the side the party comes in by: the opposite of
// the side it left by, or the down record's after climbing up, the up record's after
// descending. The map's start options for that side follow.
void ArriveByBorder(CGame& game, Destination* to) {
  const uint8_t dir = game.borderDir;
  uint8_t side = kNoSide;
  int16_t x = -1, y = -1;
  if (dir < 4) {
    side = uint8_t((dir + 2) % 4);
    if (const CMapBorder* border = game.GetSideBorder(side)) {
      x = border->startX;
      y = border->startY;
    }
  } else if (dir == 4 || dir == 5) {
    side = dir;
    if (const CUDBorder* border = dir == 4 ? game.curMap->downBorder : game.curMap->upBorder) {
      x = border->startX;
      y = border->startY;
    }
  }
  if (x >= 0 && y >= 0) to->position = Cell{x, y};
  if (game.curMapData && game.curMapData->BSTART)
    ProcessMapStartString(game, game.curMapData->BSTART.get(), side);
}

// The first border from the opposite side round the compass whose start cell the active
// character can stand on.
void ArriveByOpenBorder(CGame& game, Destination* to) {
  if (game.borderDir >= 4) return;
  for (int i = 0; i < 4; ++i) {
    const CMapBorder* border = game.GetSideBorder((game.borderDir + 2 + i) % 4);
    if (border && StartCell(game, border->startX, border->startY) &&
        !Blocked(game, border->startX, border->startY)) {
      to->position = Cell{border->startX, border->startY};
      return;
    }
  }
}

// The new map has put the party on its start; what the location decided goes over that, a
// blocked arrival is set right, and the party ends on the map. Whether a position or facing was
// set; 0 when the collision shift failed.
int PlaceArrival(CGame& game, const LocationUse& use, const Destination& to, bool* positionSet,
                 bool* facingSet) {
  const CTileMap& map = *game.curMap;
  *positionSet = to.position.has_value();
  *facingSet = false;
  if (to.position) {
    game.pcX = to.position->x;
    game.pcY = to.position->y;
  }
  if (to.facing && *to.facing != kKeepFacing && game.displayMode == kDisplayFirstPerson) {
    game.facing = *to.facing;
    *facingSet = true;
  }
  // The way back leads exactly where the party came from.
  if (use.type != kLinkTypeExit && StartCell(game, map.altStartX, map.altStartY) &&
      OnMap(game, game.pcX, game.pcY) && Blocked(game, game.pcX, game.pcY) &&
      !Blocked(game, map.altStartX, map.altStartY)) {
    game.pcX = map.altStartX;
    game.pcY = map.altStartY;
    *positionSet = true;
    if (map.altFacing != kKeepFacing) {
      game.facing = map.altFacing;
      *facingSet = true;
    }
  }
  int result = 1;
  if (use.shift && OnMap(game, game.pcX, game.pcY) &&
      game.IsCellBlocked(game.GetActiveMoveClass(), game.pcX, game.pcY)) {
    int16_t x = int16_t(game.pcX), y = int16_t(game.pcY);
    const bool byBorder = use.type == kLinkTypeBorder || use.type == kLinkTypeEnterBorder;
    if (byBorder ? BorderCollisionShift(game, &x, &y, use.shift, game.borderDir)
                 : CollisionShift(game, &x, &y, use.shift)) {
      *positionSet = *positionSet || x != game.pcX || y != game.pcY;
      game.pcX = x;
      game.pcY = y;
    } else {
      PrintLine("ERROR (Use Location): Collision shift failed");
      result = 0;
    }
  }
  CCreatureObj* figure = Figure(game);
  if (game.displayMode == kDisplayFirstPerson && !to.facing && map.startFacing == kKeepFacing &&
      figure)
    figure->facing = game.facing;
  if (*positionSet) {
    // Never beyond the grid, whatever the data said.
    if (game.pcX < 0 || game.pcX >= game.mapWidth) {
      PrintLine("WARNING (Use Location): X position %d out of bounds, using 0 instead", game.pcX);
      game.pcX = 0;
    }
    if (game.pcY < 0 || game.pcY >= game.mapHeight) {
      PrintLine("WARNING (Use Location): Y position %d out of bounds, using 0 instead", game.pcY);
      game.pcY = 0;
    }
  }
  if (*facingSet && figure) figure->facing = game.facing;
  return result;
}

}  // namespace

int CGame::UseLocation(CLocationObj* location) {
  if (!location) {
    PrintLine("ERROR (Use Location): Missing parameter");
    return 0;
  }
  if (const uint16_t script = location->script) {
    const uint32_t loads = mapLoads;
    if (!RunScriptByID(*this, script, stype::NONE)) {
      PrintLine("ERROR (UseLocation): Location script failed (%d)", script);
      return 0;
    }
    if (scriptResult == sstate::ERROR || scriptResult == sstate::ABORT ||
        scriptResult == sstate::INC)
      return 1;
    // A script that took the party to another map took the location with it: it was the use.
    if (mapLoads != loads) return 1;
  }
  const LocationUse use(*location);

  if (curMapData && curMapData->EXITSCRIPT)
    RunScriptByID(*this, curMapData->EXITSCRIPT, stype::EXIT);
  PrintText(use.before);
  RunFX(*this, use.fxBefore, use.soundBefore);
  if (use.waitMs) ASleep(use.waitMs);

  const uint16_t here = curMap ? curMap->mapID : 0;
  // A location without a map of its own that names a target cell moves the party on this map;
  // one without either is a sign.
  const bool sameMap = use.linkMap ? use.linkMap == here : use.targetX >= 0 || use.targetY >= 0;
  if (use.type == kLinkTypeNormal && sameMap) return MoveOnThisMap(*this, use);

  if (splitSlot) {
    if (!curMapData || curMapData->PARTYSPLIT != kPartySplitAlways) {
      PrintLine("You may not exit here when the party is split");
      return 2;
    }
    if (partyExit && partyExit != kLeftAlone) {
      PrintLine("You must use the same exit as the rest of your party");
      return 2;
    }
    if (CountPartyMembers(party, 0) > 1) {
      // This member goes ahead alone and waits there for the others.
      if (CCreatureObj* figure = Figure(*this)) figure->stateOff = 1;
      partyExit = kLeftAlone;
      return 1;
    }
    ReturnOffMapMembers(party);
  }
  if (party) ClearPartyDelays(party);

  Destination to = Decide(*this, use);
  if (!to.map) {
    if (use.message) {
      PrintText(use.message);
      return 1;
    }
    PrintLine("ERROR (Use Location): Illegal link map value 0");
    return 0;
  }

  // Leaving. Where the party stood and the next map's security roll are taken from the map
  // being left, before leaving hands it to a buffer.
  const int leftX = pcX, leftY = pcY;
  const uint8_t leftFacing = facing;
  const ExitPoints exitPoints(*this);
  if (use.buffering) cBuffering = 1;
  SetSecurityCheckPending();
  if (!LeaveMap(use.autoSave)) {
    cBuffering = 0;
    securityCheckPending = 0;
    return 0;
  }
  const bool entering = (use.flags & kLinkEnter) || (use.defFlags & kLocationEnter) ||
                        use.type == kLinkTypeEnter || use.type == kLinkTypeEnterBorder;
  if (entering) PushExitPoint(here, int16_t(leftX), int16_t(leftY));
  if ((use.flags & kLinkExit) || use.type == kLinkTypeExit) PopExitPoint();
  if (!LoadMap(to.map)) {
    PrintLine("ERROR (Use Location): Load/apply map failed");
    // The party stays where it was, with the way back it had.
    exitPoints.Restore(*this);
    cBuffering = 0;
    return ReturnToLeftMap(here, leftX, leftY, leftFacing, "Use Location");
  }

  int result = 1;
  switch (use.type) {
    case kLinkTypeBorder:
      ArriveByBorder(*this, &to);
      break;
    case kLinkTypeEnterBorder:
      ArriveByOpenBorder(*this, &to);
      break;
    case kLinkTypeObject:
      if (const CLocationObj* target = AtPosition(locations.get(), use.targetObject)) {
        to.position = Cell{target->x, target->y};
      } else {
        PrintLine("ERROR (Use Location): Destination object undefined");
        result = 0;
      }
      break;
  }

  bool positionSet = false, facingSet = false;
  if (!PlaceArrival(*this, use, to, &positionSet, &facingSet)) result = 0;
  CCreatureObj* figure = Figure(*this);
  if (curMap->flags & kMapLockedView) {
    if (!SetScreenLockingByMap(*this)) return 0;
  } else if ((positionSet || facingSet) && !MoveDisplay(pcX, pcY)) {
    PrintLine("ERROR (Use Location): Display move failed (%d, %d)", pcX, pcY);
    result = 0;
  }

  if (figure) {
    figure->x = int16_t(pcX);
    figure->y = int16_t(pcY);
  }
  // DOTRIGGERS: the objects of the cell act on the turn of arrival, as after such a border.
  arrivalKind = use.runTriggers ? arrival::BORDER : arrival::MAPCHANGE;
  if (curMapData && curMapData->STARTSCRIPT)
    RunScriptByID(*this, curMapData->STARTSCRIPT, stype::START);
  if (!RedrawAll()) {
    PrintLine("ERROR (Use Location): Redraw failed");
    return 0;
  }
  use.ShowAfter(*this);
  VerifyCreatureList();
  if (party && curMapData && curMapData->PARTYSPLIT == kPartySplitAlways)
    SplitPartyAndRedraw(use.type == kLinkTypeBorder && borderDir < 4 ? borderDir : kSplitInPlace);
  if (use.flags & kLinkCheckTriggers) {
    arrivalKind = arrival::BORDER;
    borderDir = kNoSide;
    CheckTriggersUnder(Figure(*this));
  }
  return result;
}

void CGame::ShowLocationAfterMessage(const char* text, uint16_t fx, uint16_t sound,
                                     uint8_t defFlags) {
  // An AMESSAGEDARK message tells of the dark: on a lit map there is nothing to say.
  if (text && !((defFlags & kLocationAMessageDark) && !dark)) {
    PrintMultiLine(text);
    PrintNewLine();
  }
  RunFX(*this, fx, sound);
}
